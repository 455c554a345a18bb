// Menus and accelerator tables: the main menu 128, the three pop-ups of menu 157 and accelerators 128.
#include "res/res_tables.h"
#include "res/resource.h"

namespace {
// Text of a separator row. English is null as well, so the fallback for a missing translation
// finds nothing either and the row stays without text in each language. The null text matters,
// because id 0 alone does not make a separator: the depth 0 rows have id 0 too, but carry a title.
constexpr ResText kSeparator = {nullptr, nullptr, nullptr};
}

// Row order is the menu structure: a depth 1 row belongs to the nearest depth 0 row above it, so
// moving a row can move it to another menu. The pop-ups are numbered by their depth 0 rows within
// IDR_POPUP_MENUS, and a new one put before the last would renumber those after it. Text behind
// '\t' only shows a shortcut; the key itself is bound in g_accelTable. Access keys must differ
// within one pop-up: pop-up 1 has "A&uthentication" because "&Add Group" already uses A, and
// "Settin&gs" because "&System Options" uses S.
const MenuRow g_menuTable[] = {
    {IDR_MAINFRAME, 0, 0, {"&Device", "設備(&D)", "设备(&D)"}},
    {IDR_MAINFRAME,
     1,
     ID_ENUMERATE_DEVICE,
     {"&Enume&rate Device\tF5", "搜尋設備(&R)\tF5", "搜索设备(&R)\tF5"}},
    {IDR_MAINFRAME, 1, ID_ADD_GROUP, {"&Add Group...\tF6", "新增群組(&A)...\tF6", "添加组(&A)...\tF6"}},
    {IDR_MAINFRAME,
     1,
     ID_ADD_DEVICE,
     {"Add Dev&ice...\tIns", "新增設備(&I)...\tIns", "添加设备(&I)...\tIns"}},
    {IDR_MAINFRAME, 1, ID_DELETE, {"&Delete\tDel", "刪除(&D)\tDel", "删除(&D)\tDel"}},
    {IDR_MAINFRAME, 1, ID_BROWSE_DEVICE, {"&Browse Device...", "瀏覽設備(&B)...", "浏览设备(&B)..."}},
    {IDR_MAINFRAME, 1, 0, kSeparator},
    {IDR_MAINFRAME, 1, ID_APP_EXIT, {"&Quit", "結束(&Q)", "退出(&Q)"}},
    {IDR_MAINFRAME, 0, 0, {"&Tools", "工具(&T)", "工具(&T)"}},
    {IDR_MAINFRAME, 1, ID_AUTHENTICATION, {"&Authentication...", "認證(&A)...", "认证(&A)..."}},
    {IDR_MAINFRAME, 1, ID_SETTINGS, {"&Settings...", "設定(&S)...", "设置(&S)..."}},
    {IDR_MAINFRAME, 0, 0, {"&View", "檢視(&V)", "视图(&V)"}},
    {IDR_MAINFRAME, 1, ID_LARGE_ICONS, {"&Large Icons", "大圖示(&L)", "大图标(&L)"}},
    {IDR_MAINFRAME, 1, ID_SMALL_ICONS, {"&Small Icons", "小圖示(&S)", "小图标(&S)"}},
    {IDR_MAINFRAME, 1, ID_MAP_BACKGROUND, {"&Map Background", "地圖背景(&M)", "地图背景(&M)"}},
    {IDR_MAINFRAME, 0, 0, {"&System", "系統(&S)", "系统(&S)"}},
    {IDR_MAINFRAME, 1, ID_SYSTEM_OPTIONS, {"&System Options...", "系統選項(&S)...", "系统选项(&S)..."}},
    {IDR_MAINFRAME, 0, 0, {"&Help", "說明(&H)", "帮助(&H)"}},
    {IDR_MAINFRAME, 1, ID_APP_ABOUT, {"&About Pembrosk...", "關於 Pembrosk(&A)...", "关于 Pembrosk(&A)..."}},

    // Pop-up 0: the group tree.
    {IDR_POPUP_MENUS, 0, 0, {"PopMenu", "PopMenu", "PopMenu"}},
    {IDR_POPUP_MENUS, 1, ID_ADD_GROUP, {"&Add Group...", "新增群組(&A)...", "添加组(&A)..."}},
    {IDR_POPUP_MENUS, 1, ID_DELETE_GROUP, {"&Delete Group", "刪除群組(&D)", "删除组(&D)"}},
    {IDR_POPUP_MENUS, 1, ID_RENAME, {"&Rename", "重新命名(&R)", "重命名(&R)"}},
    {IDR_POPUP_MENUS, 1, 0, kSeparator},
    {IDR_POPUP_MENUS, 1, ID_CHANGE_MAP, {"&Change Map...", "變更地圖(&C)...", "更改地图(&C)..."}},
    {IDR_POPUP_MENUS, 1, ID_GROUP_PROPERTY, {"&Property...", "內容(&P)...", "属性(&P)..."}},

    // Pop-up 1: the device list with a selection.
    {IDR_POPUP_MENUS, 0, 0, {"PopMenu2", "PopMenu2", "PopMenu2"}},
    {IDR_POPUP_MENUS, 1, ID_ENUMERATE_DEVICE, {"&Enumerate Device", "搜尋設備(&E)", "搜索设备(&E)"}},
    {IDR_POPUP_MENUS, 1, ID_ADD_GROUP, {"&Add Group...", "新增群組(&A)...", "添加组(&A)..."}},
    {IDR_POPUP_MENUS, 1, ID_ADD_DEVICE, {"Add Dev&ice...", "新增設備(&I)...", "添加设备(&I)..."}},
    {IDR_POPUP_MENUS, 1, ID_DELETE, {"&Delete", "刪除(&D)", "删除(&D)"}},
    {IDR_POPUP_MENUS, 1, ID_BROWSE_DEVICE, {"&Browse Device(s)...", "瀏覽設備(&B)...", "浏览设备(&B)..."}},
    {IDR_POPUP_MENUS, 1, 0, kSeparator},
    {IDR_POPUP_MENUS, 1, ID_AUTHENTICATION, {"A&uthentication...", "認證(&U)...", "认证(&U)..."}},
    {IDR_POPUP_MENUS, 1, ID_SETTINGS, {"Settin&gs...", "設定(&G)...", "设置(&G)..."}},
    {IDR_POPUP_MENUS, 1, 0, kSeparator},
    {IDR_POPUP_MENUS, 1, ID_LARGE_ICONS, {"&Large Icons", "大圖示(&L)", "大图标(&L)"}},
    {IDR_POPUP_MENUS, 1, ID_SMALL_ICONS, {"Small Ic&ons", "小圖示(&O)", "小图标(&O)"}},
    {IDR_POPUP_MENUS, 1, ID_MAP_BACKGROUND, {"&Map Background", "地圖背景(&M)", "地图背景(&M)"}},
    {IDR_POPUP_MENUS, 1, 0, kSeparator},
    {IDR_POPUP_MENUS, 1, ID_CHANGE_MAP, {"&Change Map...", "變更地圖(&C)...", "更改地图(&C)..."}},
    {IDR_POPUP_MENUS, 1, ID_SYSTEM_OPTIONS, {"&System Options...", "系統選項(&S)...", "系统选项(&S)..."}},
    {IDR_POPUP_MENUS, 1, ID_PROPERTY, {"&Property", "內容(&P)", "属性(&P)"}},

    // Pop-up 2: the device list without a selection.
    {IDR_POPUP_MENUS, 0, 0, {"PopMenu3", "PopMenu3", "PopMenu3"}},
    {IDR_POPUP_MENUS, 1, ID_ENUMERATE_DEVICE, {"&Enumerate Device", "搜尋設備(&E)", "搜索设备(&E)"}},
    {IDR_POPUP_MENUS, 1, ID_ADD_GROUP, {"&Add Group...", "新增群組(&A)...", "添加组(&A)..."}},
    {IDR_POPUP_MENUS, 1, ID_ADD_DEVICE, {"Add Dev&ice...", "新增設備(&I)...", "添加设备(&I)..."}},
    {IDR_POPUP_MENUS, 1, ID_DELETE, {"&Delete", "刪除(&D)", "删除(&D)"}},
    {IDR_POPUP_MENUS, 1, 0, kSeparator},
    {IDR_POPUP_MENUS, 1, ID_LARGE_ICONS, {"&Large Icons", "大圖示(&L)", "大图标(&L)"}},
    {IDR_POPUP_MENUS, 1, ID_SMALL_ICONS, {"Small Ic&ons", "小圖示(&O)", "小图标(&O)"}},
    {IDR_POPUP_MENUS, 1, ID_MAP_BACKGROUND, {"&Map Background", "地圖背景(&M)", "地图背景(&M)"}},
    {IDR_POPUP_MENUS, 1, 0, kSeparator},
    {IDR_POPUP_MENUS, 1, ID_CHANGE_MAP, {"&Change Map...", "變更地圖(&C)...", "更改地图(&C)..."}},
    {IDR_POPUP_MENUS, 1, ID_SYSTEM_OPTIONS, {"&System Options...", "系統選項(&S)...", "系统选项(&S)..."}},
    {IDR_POPUP_MENUS, 1, ID_PROPERTY, {"&Property", "內容(&P)", "属性(&P)"}},
};
// Counts rows, not menus: titles and separators are included, and both menu resources share the
// one array, so a reader has to select by the menu field.
const size_t g_menuTableSize = sizeof(g_menuTable) / sizeof(g_menuTable[0]);

// Binds the keys that the main menu shows behind '\t': Del, F5, F6 and Ins. The two tables are not
// linked, so a changed shortcut needs its vkey here and its text in all three languages there. The
// commands are the same ids as in the menu rows, so key and menu item raise the same command. A
// row has no field for Ctrl, Shift or Alt.
const AccelRow g_accelTable[] = {
    {IDR_MAINFRAME, VK_DELETE, ID_DELETE},
    {IDR_MAINFRAME, VK_F5, ID_ENUMERATE_DEVICE},
    {IDR_MAINFRAME, VK_F6, ID_ADD_GROUP},
    {IDR_MAINFRAME, VK_INSERT, ID_ADD_DEVICE},
};
// Taken from the array itself, so it is 4 for the rows above and needs no upkeep.
const size_t g_accelTableSize = sizeof(g_accelTable) / sizeof(g_accelTable[0]);
