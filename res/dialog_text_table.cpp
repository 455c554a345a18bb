// Dialog captions and control texts of the main window's own parts, in three languages.
#include "res/res_tables.h"
#include "res/resource.h"

const DialogTextRow g_dialogTextTable[] = {
    {IDD_FLOW_BAR, 0, {"Flow Control Bar", "Flow Control Bar", "Flow Control Bar"}},
};
const size_t g_dialogTextTableSize = sizeof(g_dialogTextTable) / sizeof(g_dialogTextTable[0]);
