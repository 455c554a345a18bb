// The "UPS Configuration" page: its control table (which names each value's field of the UPS settings
// record), its texts in three languages and the test-type rule.
#include "config/ups_config_page.h"

#include "config/cfg_page_ids.h"
#include "webcfg/cfg_data.h"

namespace {

using R = _CfgUPS;

// These ids repeat numbers used in kRows and kTexts, because the test-type rule has to address
// single controls. Renumbering a row there means changing the constant here too. 1021 is the apply
// box of both the test type list and the minutes field.
constexpr UINT IDC_TEST_TYPE_APPLY = 1021;
// The list whose selection decides whether the minutes field can be used; OnSelChange reacts to
// this id alone.
constexpr UINT IDC_TEST_TYPE = 1022;
// The minutes field. Its row names 1021 as its apply box, like the list's row, but the tick alone
// is not enough to enable it; EnableTestMinutes adds the condition on the chosen test.
constexpr UINT IDC_TEST_MINUTES = 1023;
// Position of the deep battery test in list D of kTexts, counted from 0: 0 is the 10-second test,
// 1 the test until battery low, 2 the deep test. It must follow any reordering of that list.
constexpr int kDeepBatteryTest = 2;

using P = CUPSConfigPage;

// Group boxes: 0 "UPS Properties", 1 "UPS Recorded", 2 "Test UPS", 3 "Warning Threshold Value"; inside
// each, a row is apply box, label, value control and unit.
// clang-format off
const ControlRow kRows[] = {
    {CtrlKind::Group,  0,    kNoMember,                          0, 0, 0,    {-1, 0, 0, 1}},
    {CtrlKind::Group,  1,    kNoMember,                          0, 0, 0,    {-1, 1, 0, 1}},
    {CtrlKind::Group,  2,    kNoMember,                          0, 0, 0,    {-1, 0, 1, 1}},
    {CtrlKind::Group,  3,    kNoMember,                          0, 0, 0,    {-1, 1, 1, 1}},

    {CtrlKind::Check,  1004, Member<&P::m_bUpsType>(),           0, 0, 0,    {0, 0, 0, 1}, kNoMember, Member<&R::m_bUpsType>()},
    {CtrlKind::Label,  1004, kNoMember,                          0, 0, 0,    {0, 0, 1, 1}},
    {CtrlKind::List,   1005, Member<&P::m_nUpsType>(),           0, 0, 1004, {0, 0, 2, 2}, kNoMember, Member<&R::m_nUpsType>()},
    {CtrlKind::Check,  1006, Member<&P::m_bBatteryCount>(),      0, 0, 0,    {0, 1, 0, 1}, kNoMember, Member<&R::m_bBatteryCount>()},
    {CtrlKind::Label,  1006, kNoMember,                          0, 0, 0,    {0, 1, 1, 1}},
    {CtrlKind::Edit,   1100, Member<&P::m_strBatteryCount>(),    0, 0, 1006, {0, 1, 2, 1}, kNoMember, Member<&R::m_strBatteryCount>()},
    {CtrlKind::Check,  1007, Member<&P::m_bFullChargeVolt>(),    0, 0, 0,    {0, 2, 0, 1}, kNoMember, Member<&R::m_bFullChargeVolt>()},
    {CtrlKind::Label,  1007, kNoMember,                          0, 0, 0,    {0, 2, 1, 1}},
    {CtrlKind::Edit,   1003, Member<&P::m_strFullChargeVolt>(),  0, 0, 1007, {0, 2, 2, 1}, kNoMember, Member<&R::m_strFullChargeVolt>()},
    {CtrlKind::Check,  1009, Member<&P::m_bLowChargeVolt>(),     0, 0, 0,    {0, 3, 0, 1}, kNoMember, Member<&R::m_bLowChargeVolt>()},
    {CtrlKind::Label,  1009, kNoMember,                          0, 0, 0,    {0, 3, 1, 1}},
    {CtrlKind::Edit,   1010, Member<&P::m_strLowChargeVolt>(),   0, 0, 1009, {0, 3, 2, 1}, kNoMember, Member<&R::m_strLowChargeVolt>()},
    {CtrlKind::Check,  1011, Member<&P::m_bBatteryDate>(),       0, 0, 0,    {0, 4, 0, 1}, kNoMember, Member<&R::m_bBatteryDate>()},
    {CtrlKind::Label,  1011, kNoMember,                          0, 0, 0,    {0, 4, 1, 1}},
    {CtrlKind::Edit,   1012, Member<&P::m_strBatteryDate>(),     0, 0, 1011, {0, 4, 2, 1}, kNoMember, Member<&R::m_strBatteryDate>()},

    {CtrlKind::Check,  1013, Member<&P::m_bDataLog>(),           0, 0, 0,    {1, 0, 0, 1}, kNoMember, Member<&R::m_bDataLog>()},
    {CtrlKind::Label,  1013, kNoMember,                          0, 0, 0,    {1, 0, 1, 1}},
    {CtrlKind::Edit,   1102, Member<&P::m_strDataLog>(),         0, 0, 1013, {1, 0, 2, 1}, kNoMember, Member<&R::m_strDataLog>()},
    {CtrlKind::Unit,   1102, kNoMember,                          0, 0, 0,    {1, 0, 3, 1}},

    {CtrlKind::Check,  1015, Member<&P::m_bTestPeriod>(),        0, 0, 0,    {2, 0, 0, 1}, kNoMember, Member<&R::m_bTestPeriod>()},
    {CtrlKind::Label,  1015, kNoMember,                          0, 0, 0,    {2, 0, 1, 1}},
    {CtrlKind::List,   1016, Member<&P::m_nTestPeriod>(),        0, 0, 1015, {2, 0, 2, 2}, kNoMember, Member<&R::m_nTestPeriod>()},
    {CtrlKind::Check,  1017, Member<&P::m_bTestWeekday>(),       0, 0, 0,    {2, 1, 0, 1}, kNoMember, Member<&R::m_bTestWeekday>()},
    {CtrlKind::Label,  1017, kNoMember,                          0, 0, 0,    {2, 1, 1, 1}},
    {CtrlKind::List,   1018, Member<&P::m_nTestWeekday>(),       0, 0, 1017, {2, 1, 2, 2}, kNoMember, Member<&R::m_nTestWeekday>()},
    {CtrlKind::Check,  1019, Member<&P::m_bTestTime>(),          0, 0, 0,    {2, 2, 0, 1}, kNoMember, Member<&R::m_bTestTime>()},
    {CtrlKind::Label,  1019, kNoMember,                          0, 0, 0,    {2, 2, 1, 1}},
    {CtrlKind::Edit,   1103, Member<&P::m_strTestTime>(),        0, 0, 1019, {2, 2, 2, 1}, kNoMember, Member<&R::m_strTestTime>()},
    {CtrlKind::Check,  1021, Member<&P::m_bTestType>(),          0, 0, 0,    {2, 3, 0, 1}, kNoMember, Member<&R::m_bTestType>()},
    {CtrlKind::Label,  1021, kNoMember,                          0, 0, 0,    {2, 3, 1, 1}},
    {CtrlKind::List,   1022, Member<&P::m_nTestType>(),          0, 0, 1021, {2, 3, 2, 2}, kNoMember, Member<&R::m_nTestType>()},
    {CtrlKind::Edit,   1023, Member<&P::m_strTestMinutes>(),     0, 0, 1021, {2, 4, 2, 1}, kNoMember, Member<&R::m_strTestMinutes>()},
    {CtrlKind::Unit,   1023, kNoMember,                          0, 0, 0,    {2, 4, 3, 1}},

    {CtrlKind::Check,  1024, Member<&P::m_bTimeout>(),           0, 0, 0,    {3, 0, 0, 1}, kNoMember, Member<&R::m_bTimeout>()},
    {CtrlKind::Label,  1024, kNoMember,                          0, 0, 0,    {3, 0, 1, 1}},
    {CtrlKind::List,   1025, Member<&P::m_nTimeout>(),           0, 0, 1024, {3, 0, 2, 2}, kNoMember, Member<&R::m_nTimeout>()},
    {CtrlKind::Check,  1026, Member<&P::m_bCriticalLoad>(),      0, 0, 0,    {3, 1, 0, 1}, kNoMember, Member<&R::m_bCriticalLoad>()},
    {CtrlKind::Label,  1026, kNoMember,                          0, 0, 0,    {3, 1, 1, 1}},
    {CtrlKind::Edit,   1027, Member<&P::m_strCriticalLoad>(),    0, 0, 1026, {3, 1, 2, 1}, kNoMember, Member<&R::m_strCriticalLoad>()},
    {CtrlKind::Check,  1028, Member<&P::m_bCriticalTemp>(),      0, 0, 0,    {3, 2, 0, 1}, kNoMember, Member<&R::m_bCriticalTemp>()},
    {CtrlKind::Label,  1028, kNoMember,                          0, 0, 0,    {3, 2, 1, 1}},
    {CtrlKind::Edit,   1029, Member<&P::m_strCriticalTemp>(),    0, 0, 1028, {3, 2, 2, 1}, kNoMember, Member<&R::m_strCriticalTemp>()},
    {CtrlKind::Check,  1030, Member<&P::m_bCriticalCapacity>(),  0, 0, 0,    {3, 3, 0, 1}, kNoMember, Member<&R::m_bCriticalCapacity>()},
    {CtrlKind::Label,  1030, kNoMember,                          0, 0, 0,    {3, 3, 1, 1}},
    {CtrlKind::Edit,   1031, Member<&P::m_strCriticalCapacity>(),0, 0, 1030, {3, 3, 2, 1}, kNoMember, Member<&R::m_strCriticalCapacity>()},
};

// The key in the second column selects the text's role: 0 is the page title, kGroupBox + n the
// title of group n, a bare id the caption of a check box or the entries of a list, kLabelOf | id
// the label and kUnitOf | id the unit beside a field. List entries are separated by \n and the
// record stores their position, so all three languages need the same entries in the same order.
// Where a list is split over several literals, each piece but the last must end in \n, or two
// entries merge and the later positions shift by one.
const DialogTextRow kTexts[] = {
    {IDD_CFG_UPS, 0,               {"UPS Configuration", "UPS 設定", "UPS 配置"}},
    {IDD_CFG_UPS, kGroupBox + 0,   {"UPS Properties", "UPS 屬性", "UPS 属性"}},
    {IDD_CFG_UPS, kGroupBox + 1,   {"UPS Recorded", "UPS 記錄", "UPS 记录"}},
    {IDD_CFG_UPS, kGroupBox + 2,   {"Test UPS", "UPS 測試", "UPS 测试"}},
    {IDD_CFG_UPS, kGroupBox + 3,   {"Warning Threshold Value", "警告臨界值", "警告阈值"}},

    {IDD_CFG_UPS, 1004,            {"&B.", "&B.", "&B."}},
    {IDD_CFG_UPS, 1006,            {"&C.", "&C.", "&C."}},
    {IDD_CFG_UPS, 1007,            {"&D.", "&D.", "&D."}},
    {IDD_CFG_UPS, 1009,            {"&E.", "&E.", "&E."}},
    {IDD_CFG_UPS, 1011,            {"&F.", "&F.", "&F."}},
    {IDD_CFG_UPS, 1013,            {"&G.", "&G.", "&G."}},
    {IDD_CFG_UPS, 1015,            {"&H.", "&H.", "&H."}},
    {IDD_CFG_UPS, 1017,            {"&I.", "&I.", "&I."}},
    {IDD_CFG_UPS, 1019,            {"&J.", "&J.", "&J."}},
    {IDD_CFG_UPS, 1021,            {"&K.", "&K.", "&K."}},
    {IDD_CFG_UPS, 1024,            {"&L.", "&L.", "&L."}},
    {IDD_CFG_UPS, 1026,            {"&M.", "&M.", "&M."}},
    {IDD_CFG_UPS, 1028,            {"&N.", "&N.", "&N."}},
    {IDD_CFG_UPS, 1030,            {"&O.", "&O.", "&O."}},

    {IDD_CFG_UPS, kLabelOf | 1004, {"UPS Communication Type", "UPS 通訊類型", "UPS 通信类型"}},
    {IDD_CFG_UPS, kLabelOf | 1006, {"Number of Batteries", "電池數量", "电池数量"}},
    {IDD_CFG_UPS, kLabelOf | 1007, {"Battery Full Charge Voltage (V)", "電池充飽電壓 (V)", "电池充满电压 (V)"}},
    {IDD_CFG_UPS, kLabelOf | 1009, {"Battery Exhausted Charge Voltage (V)", "電池耗盡電壓 (V)",
                                    "电池耗尽电压 (V)"}},
    {IDD_CFG_UPS, kLabelOf | 1011, {"Date of last battery replacement (yyyy/mm/dd)",
                                    "上次更換電池日期 (yyyy/mm/dd)", "上次更换电池日期 (yyyy/mm/dd)"}},
    {IDD_CFG_UPS, kLabelOf | 1013, {"UPS Data Log", "UPS 資料記錄", "UPS 数据记录"}},
    {IDD_CFG_UPS, kLabelOf | 1015, {"Test UPS every", "UPS 測試週期", "UPS 测试周期"}},
    {IDD_CFG_UPS, kLabelOf | 1017, {"Test UPS on Weekday", "UPS 測試星期", "UPS 测试星期"}},
    {IDD_CFG_UPS, kLabelOf | 1019, {"Start Time of UPS Test (hh:mm)", "UPS 測試開始時間 (hh:mm)",
                                    "UPS 测试开始时间 (hh:mm)"}},
    {IDD_CFG_UPS, kLabelOf | 1021, {"UPS Test Type", "UPS 測試類型", "UPS 测试类型"}},
    {IDD_CFG_UPS, kLabelOf | 1024, {"Time out after loss of connection", "失去連線後逾時", "失去连接后超时"}},
    {IDD_CFG_UPS, kLabelOf | 1026, {"Critical Load (%)", "臨界負載 (%)", "临界负载 (%)"}},
    {IDD_CFG_UPS, kLabelOf | 1028, {"Critical Temperature (Celsius)", "臨界溫度 (攝氏)", "临界温度 (摄氏)"}},
    {IDD_CFG_UPS, kLabelOf | 1030, {"Critical Capacity (%)", "臨界容量 (%)", "临界容量 (%)"}},
    {IDD_CFG_UPS, kUnitOf | 1102,  {"minute(s)", "分鐘", "分钟"}},
    {IDD_CFG_UPS, kUnitOf | 1023,  {"minute(s)", "分鐘", "分钟"}},

    // List A: the UPS communication types.
    {IDD_CFG_UPS, 1005, {"Contact Closure\nOmbrisk\nPhoenixtec\nSEC 2400\nSEC 9600\nOmbrisk Three Phase\n"
                         "Powerware\nSmart APC\nEMERSON\nPyramid-Mono\nPyramid-Tri\nOnline-Mono\nOnline-Tri",
                         "乾接點\nOmbrisk\nPhoenixtec\nSEC 2400\nSEC 9600\nOmbrisk Three Phase\n"
                         "Powerware\nSmart APC\nEMERSON\nPyramid-Mono\nPyramid-Tri\nOnline-Mono\nOnline-Tri",
                         "干接点\nOmbrisk\nPhoenixtec\nSEC 2400\nSEC 9600\nOmbrisk Three Phase\n"
                         "Powerware\nSmart APC\nEMERSON\nPyramid-Mono\nPyramid-Tri\nOnline-Mono\nOnline-Tri"}},
    // List B: the test period.
    {IDD_CFG_UPS, 1016, {"None\nWeek\n2 Weeks", "無\n每週\n每兩週", "无\n每周\n每两周"}},
    // List C: the test weekday.
    {IDD_CFG_UPS, 1018, {"Sunday\nMonday\nTuesday\nWednesday\nThursday\nFriday\nSaturday",
                         "星期日\n星期一\n星期二\n星期三\n星期四\n星期五\n星期六",
                         "星期日\n星期一\n星期二\n星期三\n星期四\n星期五\n星期六"}},
    // List D: the test type.
    {IDD_CFG_UPS, 1022, {"10-Second Test\nTest Until Battery Low\nDeep battery test until pre-set schedule",
                         "10 秒測試\n測試至電池電量低\n深度電池測試至預設時間",
                         "10 秒测试\n测试至电池电量低\n深度电池测试至预设时间"}},
    // List E: the time-out after loss of connection.
    {IDD_CFG_UPS, 1025, {"30 seconds\n1 minute\n2 minutes\n3 minutes\n4 minutes\n5 minutes\n6 minutes\n"
                         "7 minutes\n8 minutes\n9 minutes\n10 minutes",
                         "30 秒\n1 分鐘\n2 分鐘\n3 分鐘\n4 分鐘\n5 分鐘\n6 分鐘\n7 分鐘\n8 分鐘\n9 分鐘\n10 分鐘",
                         "30 秒\n1 分钟\n2 分钟\n3 分钟\n4 分钟\n5 分钟\n6 分钟\n7 分钟\n8 分钟\n9 分钟\n10 分钟"}},
};
// clang-format on

const ControlTable kTable = MakeControlTable(IDD_CFG_UPS, kRows, kTexts);

}  // namespace

CUPSConfigPage::CUPSConfigPage(QWidget* parent) : CCfgSheetPage(CFGPAGE_UPS, parent) {
    InitControls(kTable, this);
}

void CUPSConfigPage::EnableSetting(UINT applyId, bool ticked) {
    CCfgSheetPage::EnableSetting(applyId, ticked);
    if (applyId == IDC_TEST_TYPE_APPLY) EnableTestMinutes();
}

// Keeps the minutes field in step with the test type when the user picks another entry; other
// lists need no such follow-up.
void CUPSConfigPage::OnSelChange(UINT id) {
    if (id != IDC_TEST_TYPE) return;
    // Brings the controls' values into the members first, because EnableTestMinutes reads
    // m_nTestType. Without it, a change from entry 0 to entry 2 would be judged by the old 0 and
    // the field would stay disabled. The transfer covers the page's other bound members as well.
    UpdateData(true);
    EnableTestMinutes();
}

// Both conditions must hold: box ticked with entry 2 enables the field, while box ticked with
// entry 1, or box unticked with entry 2, disables it. With nothing chosen, m_nTestType is -1 and
// the field is disabled too. Only the enabled state changes; minutes already typed are kept.
void CUPSConfigPage::EnableTestMinutes() {
    // The tick is read from the control but the test type from the member, so a caller that
    // follows a new selection must refresh the members first. If the field does not exist, nothing
    // is done.
    if (QWidget* minutes = GetDlgItem(IDC_TEST_MINUTES))
        minutes->setEnabled(Binder().IsChecked(IDC_TEST_TYPE_APPLY) && m_nTestType == kDeepBatteryTest);
}
