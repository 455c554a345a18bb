// The pictures drawn for the program (res/icons/<id>.png, made by make_icons.py) and the cursors' hot spots.
#include "res/res_tables.h"
#include "res/resource.h"

// Lists the ids that have a picture, cursors included, and gives each cursor its hot spot in a
// second table.
const UINT g_pictureIds[] = {
    IDR_MAINFRAME,       IDC_BAR_RESIZE,        IDI_TB_ENUMERATE,     IDI_TB_DEVICE,    IDI_TB_DEVICE_SETTING,
    IDI_TB_ADD_GROUP,    IDI_TB_SYSTEM_SETTING, IDI_BAR_CLOSE,        IDI_TB_DELETE,    IDI_TREE_GROUP,
    IDI_TREE_ROOT,       IDI_TREE_CURRENT,      IDC_MAP_NODE,         IDI_TB_GROUP,     IDI_TB_ADD_DEVICE,
    IDI_TB_BROWSE,       IDI_LIST_UPS,          IDI_LIST_UPS_WARNING, IDI_LIST_GROUP,   IDI_LIST_UPS_BATTERY,
    IDI_LIST_UPS_BYPASS, IDI_LIST_UPS_OUTPUT,   IDI_LIST_UPS_TEST,    IDI_LIST_UPS_OFF, IDI_LIST_UPS_LOST,
    IDI_LIST_UPS_SLEEP,  IDI_TB_VIEW,           IDI_MAP_UPS_LOST,     IDI_MAP_UPS,      IDI_MAP_GROUP,
    IDI_MAP_GROUP_ALARM,
};
const size_t g_pictureIdsSize = sizeof(g_pictureIds) / sizeof(g_pictureIds[0]);

// Hot spots are pixels from the top left: 16, 16 is the centre of a 32 x 32 picture, 12, 3 lies
// near its top edge. Both ids also stand in g_pictureIds, as a new cursor's must.
const CursorRow g_cursorTable[] = {
    {IDC_BAR_RESIZE, 16, 16},
    {IDC_MAP_NODE, 12, 3},
};
const size_t g_cursorTableSize = sizeof(g_cursorTable) / sizeof(g_cursorTable[0]);
