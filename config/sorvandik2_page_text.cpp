// Texts of the environment sensor page (thresholds and security labels) in three languages.
#include "config/sorvandik2_page_text.h"

// clang-format off
const DialogTextRow g_sorvandik2PageText[] = {
    {106, 0, {"Sorvandik II", "Sorvandik II", "Sorvandik II"}},
    {106, kGroupBox + 0, {"Sorvandik II", "Sorvandik II", "Sorvandik II"}},
    {106, kGroupBox + 1, {"Security Label", "安全標籤", "安全标签"}},
    {106, 3000, {"Critical UnderRun", "臨界下限", "临界下限"}},
    {106, 3001, {"Critical OverRun", "臨界上限", "临界上限"}},
    {106, 1035, {"&B", "&B", "&B"}},
    {106, kLabelOf | 1035, {"Humidity (%)", "濕度 (%)", "湿度 (%)"}},
    {106, 1091, {"&C", "&C", "&C"}},
    {106, kLabelOf | 1091, {"Temperature (°C)", "溫度 (°C)", "温度 (°C)"}},
    {106, 1092, {"&D", "&D", "&D"}},
    {106, kLabelOf | 1092, {"Label 1", "標籤 1", "标签 1"}},
    {106, 1093, {"&E", "&E", "&E"}},
    {106, kLabelOf | 1093, {"Label 2", "標籤 2", "标签 2"}},
    {106, 1094, {"&F", "&F", "&F"}},
    {106, kLabelOf | 1094, {"Label 3", "標籤 3", "标签 3"}},
    {106, 1095, {"&G", "&G", "&G"}},
    {106, kLabelOf | 1095, {"Label 4", "標籤 4", "标签 4"}},
    {106, 1096, {"&H", "&H", "&H"}},
    {106, kLabelOf | 1096, {"Label 5", "標籤 5", "标签 5"}},
    {106, 1097, {"&I", "&I", "&I"}},
    {106, kLabelOf | 1097, {"Label 6", "標籤 6", "标签 6"}},
    {106, 1098, {"&J", "&J", "&J"}},
    {106, kLabelOf | 1098, {"Label 7", "標籤 7", "标签 7"}},
};
// clang-format on
const size_t g_sorvandik2PageTextSize = sizeof(g_sorvandik2PageText) / sizeof(g_sorvandik2PageText[0]);
