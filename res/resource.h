// Resource ids of the program: menus, accelerators, strings, commands, icons, cursors and dialogs.
// The numbers are fixed; texts and pictures are looked up by them (see res_tables.h).
#pragma once

#include "platform/win_types.h"

// Menu, accelerator table and frame icon of the main window; the pop-up menus of the tree and list.
constexpr UINT IDR_MAINFRAME = 128;
// One id covers several pop-up menus: LoadPopup takes it together with an index, and indexes 0 to
// 2 give a menu while 3 gives null. The number 157 is also IDI_TREE_CURRENT, which causes no clash
// because ids have to differ only within one kind of resource.
constexpr UINT IDR_POPUP_MENUS = 157;

// Message texts.
constexpr UINT IDS_QUIT_QUESTION = 129;
// String ids must stay unique among the strings; gaps between them do no harm. An id without a row
// in the string table loads as an empty text and raises no error, so a wrong number shows up as a
// blank caption or message.
constexpr UINT IDS_CANNOT_FIND_HOST = 130;
constexpr UINT IDS_GROUP_NAME_EXISTS = 131;
constexpr UINT IDS_APP_TITLE = 57344;
constexpr UINT IDS_TB_ENUMERATE = 57345;
constexpr UINT IDS_TB_DELETE = 57346;
constexpr UINT IDS_TB_BROWSE = 57348;
constexpr UINT IDS_TB_DEVICE_SETTING = 57349;
constexpr UINT IDS_TB_SYSTEM_SETTING = 57350;
constexpr UINT IDS_GROUP = 57676;
constexpr UINT IDS_CLOSE = 57677;
constexpr UINT IDS_WARNING = 57678;
constexpr UINT IDS_JPG_TOO_LARGE = 57679;
// The text holds one capital A followed by one capital B, which the program replaces with numbers.
// A translation must keep both in this order and use neither letter anywhere else.
constexpr UINT IDS_SELECTION_STATUS = 57680;
constexpr UINT IDS_PANE_BLANK = 57681;
// Two counts are written into this text by replacement: first the "  0" with two spaces, then the
// " 0" that is left. In the opposite order the search for " 0" would also match the end of "  0".
constexpr UINT IDS_DEVICE_COUNT_STATUS = 57682;
// Reads "00:00:00" in all three languages, so the text needs no translation.
constexpr UINT IDS_PANE_CLOCK = 57683;
constexpr UINT IDS_AGENT_NO_UPS = 57685;
constexpr UINT IDS_COL_UPS_IP = 57698;
constexpr UINT IDS_COL_HOST_NAME = 57699;
constexpr UINT IDS_COL_MANAGER = 57701;
constexpr UINT IDS_COL_LOCATION = 57702;
constexpr UINT IDS_TB_ADD_DEVICE = 57710;
constexpr UINT IDS_DOC_TITLE = 57711;
constexpr UINT IDS_TB_VIEW = 57712;
constexpr UINT IDS_EVT_COMM_RESTORED = 57713;
constexpr UINT IDS_EVT_AGENT_UPS_RESTORED = 57716;
constexpr UINT IDS_EVT_COMM_LOST = 57717;
constexpr UINT IDS_EVT_ON_BATTERY = 57718;
constexpr UINT IDS_EVT_SELFTEST_FAILED = 57719;
constexpr UINT IDS_EVT_BATTERY_LOW_SHUTDOWN = 57720;
constexpr UINT IDS_EVT_COMM_ESTABLISHED = 57721;
constexpr UINT IDS_EVT_UTILITY_RESTORED = 57722;
constexpr UINT IDS_EVT_SELFTEST_PASSED = 57723;
constexpr UINT IDS_EVT_BATTERY_RETURNED = 57724;
constexpr UINT IDS_EVT_TURNED_OFF = 57725;
constexpr UINT IDS_EVT_SLEEP = 57726;
constexpr UINT IDS_EVT_REBOOT = 57727;
constexpr UINT IDS_EVT_BATTERY_EXHAUSTED = 57728;
constexpr UINT IDS_EVT_OVERHEAT = 57729;
constexpr UINT IDS_EVT_BYPASS_ON = 57730;
constexpr UINT IDS_EVT_BYPASS_OFF = 57731;
constexpr UINT IDS_EVT_UPS_TEST = 57732;
constexpr UINT IDS_EVT_TEMPERATURE_NORMAL = 57734;
constexpr UINT IDS_EVT_LOAD_OVERRUN = 57735;
constexpr UINT IDS_EVT_LOAD_NORMAL = 57736;
constexpr UINT IDS_EVT_BOOST = 57737;
constexpr UINT IDS_EVT_NETWORK_LOST = 57738;
constexpr UINT IDS_DELETE_GROUP_QUESTION = 57742;
// Filled in like IDS_SELECTION_STATUS: A becomes the number of groups and B the number of devices,
// as in "Contains 1 Groups and 2 UPS".
constexpr UINT IDS_GROUP_CONTENTS = 57743;
constexpr UINT IDS_UPS_OFFLINE = 57744;
constexpr UINT IDS_DELETE_DEVICE_QUESTION = 57753;
constexpr UINT IDS_UPS = 57755;
constexpr UINT IDS_PANE_PROGRESS = 57756;
constexpr UINT IDS_CONFIGURE = 57760;
constexpr UINT IDS_LOGIN_ERROR = 57761;
constexpr UINT IDS_HTTP_PORT_ERROR = 57762;
constexpr UINT IDS_COL_SETTING_PROGRESS = 57764;
constexpr UINT IDS_SETTING_FINISHED = 57765;
constexpr UINT IDS_SETTING_STARTED = 57766;
// Shown in place of a device search while g_bConfiguring is set.
constexpr UINT IDS_CONFIGURING_RETRY = 57767;

// Commands of the menus, toolbar and accelerators.
constexpr UINT ID_ENUMERATE_DEVICE = 32771;
// Needs at least one selected row. The same command serves device rows and group rows, and the
// question it asks depends on what is selected.
constexpr UINT ID_DELETE = 32772;
constexpr UINT ID_BROWSE_DEVICE = 32773;
constexpr UINT ID_SETTINGS = 32774;
constexpr UINT ID_SYSTEM_OPTIONS = 32776;
constexpr UINT ID_ADD_GROUP = 32777;
// Works on the current group of the tree, whereas ID_DELETE works on the selected rows of the
// list. It is disabled while the root, node 0, is current.
constexpr UINT ID_DELETE_GROUP = 32778;
constexpr UINT ID_AUTHENTICATION = 32780;
constexpr UINT ID_MAP_BACKGROUND = 32783;
constexpr UINT ID_ADD_DEVICE = 32784;
constexpr UINT ID_RENAME = 32785;
// Enabled with no row selected or with exactly one group row; a device in the selection or a
// second group disables it.
constexpr UINT ID_CHANGE_MAP = 32786;
constexpr UINT ID_GROUP_PROPERTY = 32787;
constexpr UINT ID_LARGE_ICONS = 32788;
constexpr UINT ID_SMALL_ICONS = 32790;
// Describes the selected row, while ID_GROUP_PROPERTY describes the current group of the tree.
constexpr UINT ID_PROPERTY = 32791;
constexpr UINT ID_FILE_NEW = 57600;
constexpr UINT ID_FILE_OPEN = 57601;
constexpr UINT ID_FILE_PRINT_SETUP = 57606;
constexpr UINT ID_APP_ABOUT = 57664;
constexpr UINT ID_APP_EXIT = 57665;
constexpr UINT ID_VIEW_BUTTON = 57713;
constexpr UINT ID_GROUP_BUTTON = 57714;

// Status-bar indicators (their strings give each pane's initial text).
constexpr UINT ID_INDICATOR_BLANK = 57681;
// Equal to IDS_SELECTION_STATUS, as the other indicators equal the strings of their panes;
// changing one number of such a pair without the other would part the pane from its text.
constexpr UINT ID_INDICATOR_SELECTION = 57680;
constexpr UINT ID_INDICATOR_DEVICES = 57682;
constexpr UINT ID_INDICATOR_CLOCK = 57683;
constexpr UINT ID_INDICATOR_PROGRESS = 57756;

// Icons.
constexpr UINT IDI_TB_ENUMERATE = 138;
constexpr UINT IDI_TB_DEVICE = 139;
constexpr UINT IDI_TB_ADD_DEVICE = 164;
constexpr UINT IDI_TB_ADD_GROUP = 142;
constexpr UINT IDI_TB_DEVICE_SETTING = 141;
constexpr UINT IDI_TB_BROWSE = 165;
constexpr UINT IDI_TB_SYSTEM_SETTING = 143;
constexpr UINT IDI_TB_DELETE = 151;
constexpr UINT IDI_TB_GROUP = 163;
constexpr UINT IDI_TB_VIEW = 179;
constexpr UINT IDI_BAR_CLOSE = 149;
constexpr UINT IDI_TREE_GROUP = 153;
constexpr UINT IDI_TREE_ROOT = 155;
constexpr UINT IDI_TREE_CURRENT = 157;
constexpr UINT IDI_LIST_UPS = 166;
constexpr UINT IDI_LIST_UPS_WARNING = 167;
constexpr UINT IDI_LIST_GROUP = 168;
constexpr UINT IDI_LIST_UPS_BATTERY = 169;
constexpr UINT IDI_LIST_UPS_BYPASS = 170;
constexpr UINT IDI_LIST_UPS_OUTPUT = 171;
constexpr UINT IDI_LIST_UPS_TEST = 172;
constexpr UINT IDI_LIST_UPS_OFF = 173;
constexpr UINT IDI_LIST_UPS_LOST = 174;
constexpr UINT IDI_LIST_UPS_SLEEP = 176;
constexpr UINT IDI_MAP_UPS_LOST = 246;
constexpr UINT IDI_MAP_UPS = 247;
constexpr UINT IDI_MAP_GROUP = 252;
constexpr UINT IDI_MAP_GROUP_ALARM = 253;

// Cursors.
constexpr UINT IDC_BAR_RESIZE = 137;
constexpr UINT IDC_MAP_NODE = 160;

// Messages of the dialogs' field checks (%1 and %2 stand for the limits).
constexpr UINT IDS_VALIDATE_INT = 61712;
constexpr UINT IDS_VALIDATE_UINT = 61713;
constexpr UINT IDS_VALIDATE_INT_RANGE = 61714;
constexpr UINT IDS_VALIDATE_STRING_SIZE = 61715;

// Dialog templates.
constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDD_ADD_GROUP = 161;
constexpr UINT IDD_ADD_DEVICE = 162;
constexpr UINT IDD_CHANGE_MAP = 180;
constexpr UINT IDD_PROPERTY = 181;
constexpr UINT IDD_SYSTEM_OPTIONS = 182;
constexpr UINT IDD_WEB_AUTHENTICATION = 186;

// Dialog templates and controls of the main window's own parts.
constexpr UINT IDD_FLOW_BAR = 136;
constexpr UINT IDC_GROUP_TREE = 1000;
// Shares the value 100 with IDD_ABOUTBOX without conflict, since one names a control and the other
// a dialog template.
constexpr UINT IDC_FLOW_BAR = 100;
constexpr UINT IDC_PROGRESS = 123;

// Virtual-key codes of the accelerator tables.
constexpr UINT VK_INSERT = 0x2D;
// These keys work without modifiers: Delete runs ID_DELETE, Insert ID_ADD_DEVICE, F5
// ID_ENUMERATE_DEVICE and F6 ID_ADD_GROUP. Function keys count up from 0x70 for F1, so F5 is 0x70
// + 4 = 0x74.
constexpr UINT VK_DELETE = 0x2E;
constexpr UINT VK_F5 = 0x74;
constexpr UINT VK_F6 = 0x75;

// The About box: its animation (GIF resource 147) and its controls.
constexpr UINT IDR_ABOUT_GIF = 147;
constexpr UINT IDC_ABOUT_PICTURE = 1008;
constexpr UINT IDC_ABOUT_VERSION = 1009;
constexpr UINT IDC_ABOUT_TEXT1 = 1010;
constexpr UINT IDC_ABOUT_TEXT2 = 1011;
