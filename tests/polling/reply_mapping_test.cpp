// Reply mappings, one table of cases per tag: the values an agent puts into the bindings of a reply,
// found by OID in the real request list of the tag, and the record fields they must end up in.
#include "core/reply_mapping.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/request_lists.h"

namespace {

// The tail is completed to a whole OID, so U("3.2.1") gives ".1.3.6.1.4.1.935.1.1.1.3.2.1.0". The
// leading dot and the final ".0" matter because BuildReply compares complete strings with
// m_strOid.
std::string U(const char* abc) { return std::string(".1.3.6.1.4.1.935.1.1.1.") + abc + ".0"; }
// Same scheme for the 13409 branch: E("2.2") gives ".1.3.6.1.4.1.13409.1.2.2.0".
std::string E(const char* ab) { return std::string(".1.3.6.1.4.1.13409.1.") + ab + ".0"; }
// Time ticks are hundredths of a second, while the cases expect whole seconds in the record: 12345
// becomes 123, 9999 becomes 99 and -150 becomes -1, so the fraction is dropped and not rounded.
const std::string kUpTime = ".1.3.6.1.2.1.1.3.0";
const std::string kContact = ".1.3.6.1.2.1.1.4.0";
const std::string kName = ".1.3.6.1.2.1.1.5.0";
const std::string kLocation = ".1.3.6.1.2.1.1.6.0";
const std::string kManufacturer = ".1.3.6.1.2.1.33.1.1.1.0";
const std::string kInputFreq = ".1.3.6.1.2.1.33.1.9.2.0";

// One binding of a reply. bText decides which of the two values counts: N() fills n and leaves s
// empty, T() fills s and leaves n at 0, and BuildReply reads just the chosen one.
struct Value {
    std::string oid;
    bool bText;
    int n;
    std::string s;
};
Value N(const std::string& oid, int n) { return {oid, false, n, ""}; }
Value T(const std::string& oid, const std::string& s) { return {oid, true, 0, s}; }

// The overload is picked by the type of the field that a kFields reader passes in. An accessor
// returning double would not compile here, because its conversion to int and to float would be
// equally good.
std::string Fmt(int n) { return std::to_string(n); }
// "%g" prints six significant digits without trailing zeros. That hides the rounding of a float,
// so 230.1f reads "230.1", and a float holding a whole number, such as 2150, reads "2150".
// Expected texts must be written in this form.
std::string Fmt(float f) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(f));
    return buf;
}

// Every field a reply can write, read back as text so one table holds ints, floats and texts.
const std::map<std::string, std::function<std::string(const _CSmartUPSINF&)>> kFields = {
    {"upTime", [](const _CSmartUPSINF& r) { return Fmt(r.m_Status.m_nAgentUpTime); }},
    {"contact", [](const _CSmartUPSINF& r) { return r.m_BasicInfo.m_strSysContact; }},
    {"name", [](const _CSmartUPSINF& r) { return r.m_BasicInfo.m_strSysName; }},
    {"location", [](const _CSmartUPSINF& r) { return r.m_BasicInfo.m_strSysLocation; }},
    {"model", [](const _CSmartUPSINF& r) { return r.m_BasicInfo.m_strModel; }},
    {"modelFlag", [](const _CSmartUPSINF& r) { return Fmt(r.m_BasicInfo.m_bModelFlag); }},
    {"threePhase", [](const _CSmartUPSINF& r) { return Fmt(r.m_BasicInfo.m_bThreePhase); }},
    {"oid1_2_1", [](const _CSmartUPSINF& r) { return r.m_BasicInfo.m_strOid1_2_1; }},
    {"manufacturer", [](const _CSmartUPSINF& r) { return r.m_BasicInfo.m_strManufacturer; }},
    {"inputVoltage", [](const _CSmartUPSINF& r) { return Fmt(r.m_Status.InputVoltage()); }},
    {"outputVoltage", [](const _CSmartUPSINF& r) { return Fmt(r.m_Status.OutputVoltage()); }},
    {"outputLoad", [](const _CSmartUPSINF& r) { return Fmt(r.m_Status.OutputLoad()); }},
    {"temperature", [](const _CSmartUPSINF& r) { return Fmt(r.m_Status.Temperature()); }},
    {"oid3_2_4", [](const _CSmartUPSINF& r) { return Fmt(r.m_Status.Oid3_2_4()); }},
    {"batteryStatus", [](const _CSmartUPSINF& r) { return Fmt(r.m_Status.BatteryStatus()); }},
    {"outputStatus", [](const _CSmartUPSINF& r) { return Fmt(r.m_Status.OutputStatus()); }},
    {"batteryVoltage", [](const _CSmartUPSINF& r) { return Fmt(r.m_Status.BatteryVoltage()); }},
    {"batteryCapacity", [](const _CSmartUPSINF& r) { return Fmt(r.m_Status.BatteryCapacity()); }},
    {"oid2_1_2", [](const _CSmartUPSINF& r) { return Fmt(r.m_Status.Oid2_1_2()); }},
    {"oid5_2_1", [](const _CSmartUPSINF& r) { return Fmt(r.m_Rating.m_nOid5_2_1); }},
    {"oid2_2_6", [](const _CSmartUPSINF& r) { return Fmt(r.m_Rating.m_nOid2_2_6); }},
    {"inputFreq", [](const _CSmartUPSINF& r) { return Fmt(r.m_Rating.m_nConfigInputFreq); }},
    {"oid7_2_3", [](const _CSmartUPSINF& r) { return Fmt(r.m_Status.m_nOid7_2_3); }},
    {"oid5_2_10", [](const _CSmartUPSINF& r) { return Fmt(r.m_Status.m_nOid5_2_10); }},
    {"oid5_2_11", [](const _CSmartUPSINF& r) { return Fmt(r.m_Status.m_nOid5_2_11); }},
    {"oid7_2_1", [](const _CSmartUPSINF& r) { return Fmt(r.m_Status.m_nOid7_2_1); }},
    {"envTemperature", [](const _CSmartUPSINF& r) { return Fmt(r.m_fEnvTemperature); }},
    {"envHumidity", [](const _CSmartUPSINF& r) { return Fmt(r.m_nEnvHumidity); }},
    {"e1_2_2", [](const _CSmartUPSINF& r) { return Fmt(r.m_fOid13409_1_2_2); }},
    {"e1_2_3", [](const _CSmartUPSINF& r) { return Fmt(r.m_fOid13409_1_2_3); }},
    {"e1_2_4", [](const _CSmartUPSINF& r) { return Fmt(r.m_nOid13409_1_2_4); }},
    {"e1_2_5", [](const _CSmartUPSINF& r) { return Fmt(r.m_nOid13409_1_2_5); }},
    {"e1_1_8", [](const _CSmartUPSINF& r) { return Fmt(r.m_fOid13409_1_1_8); }},
    {"e1_1_9", [](const _CSmartUPSINF& r) { return Fmt(r.m_fOid13409_1_1_9); }},
    {"e1_1_10", [](const _CSmartUPSINF& r) { return Fmt(r.m_fOid13409_1_1_10); }},
    {"inputType", [](const _CSmartUPSINF& r) { return Fmt(r.m_nInputType); }},
};

// Three-phase places are read through the three-phase layout.
std::string Place3(const _CSmartUPSINF& r, int place) { return Fmt(r.m_Status.GetInt(place)); }

// clang-format off
struct Case {
    const char* name;
    // The tag picks both halves of the case: the request list that the reply is built from and the
    // map that stores it.
    int tag;
    std::function<void(_CSmartUPSINF&)> before;  // state of the record before the reply
    std::vector<Value> values;                    // bindings not named here read as 0 / ""
    // Pairs of field and expected text. The field is a key of kFields, or "3p:" and a place number
    // for the three-phase layout. A field left out here is not compared, so a case that wants to
    // prove a value stays unchanged has to list it.
    std::vector<std::pair<std::string, std::string>> expect;
    // Cases that leave this out keep SIZE_MAX, which BuildReply takes as a reply of full length.
    size_t nBindings = SIZE_MAX;                  // a reply cut after this many bindings
};
// clang-format on

// The reply of tag's real request list, with the given values put into the bindings of those OIDs.
void BuildReply(const Case& c, COIDMib& reply) {
    // The ASSERT macros need a function that returns void, which is why the reply is handed back
    // through a parameter.
    ASSERT_TRUE(BuildRequestList(c.tag, reply));
    for (const Value& v : c.values) {
        bool found = false;
        for (CAOIDStruct* o : reply) {
            // The search goes on after a match, so if a list asks for one OID twice, both bindings
            // get the value.
            if (o->m_strOid != v.oid) continue;
            found = true;
            // The whole area is cleared first because the copies below write just the bytes of the
            // new value. A short text thus ends in a zero byte, and nothing from the request
            // remains behind an integer.
            std::memset(o->m_value, 0, sizeof o->m_value);
            if (v.bText) {
                o->m_byType = 0x04;
                // The text is copied without a terminator and without a length check, so a case
                // must keep it within the size of m_value. The case with 100 bytes relies on no
                // terminator being added.
                std::memcpy(o->m_value, v.s.data(), v.s.size());
            } else {
                o->m_byType = 0x02;
                // The number is stored as a plain int in the machine's own byte order, not in its
                // encoded wire form, so -2205 keeps its sign.
                std::memcpy(o->m_value, &v.n, sizeof v.n);
            }
        }
        // A mistyped OID would otherwise leave its binding at the default, and the failure would
        // show up later as a wrong field, looking like an error in the mapping.
        ASSERT_TRUE(found) << c.name << ": " << v.oid << " is not in the list of tag " << c.tag;
    }
    // The cut comes after the values are placed, so a case may give a value to a binding that is
    // then dropped. In the case with five bindings the input frequency 50 is lost this way and the
    // record keeps its earlier 60.
    if (c.nBindings != SIZE_MAX) {
        COIDMib cut;
        // The second bound keeps the index inside the list when nBindings is larger than the
        // reply.
        for (size_t i = 0; i < c.nBindings && i < reply.GetCount(); ++i) cut.AddCopy(*reply.GetAt(i));
        // The kept bindings had to be copied out first, because reply is both the source and the
        // result.
        reply.RemoveAll();
        for (CAOIDStruct* o : cut) reply.AddCopy(*o);
    }
}

void RunCases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a new record, so no value stored by one case can satisfy the expectations
        // of the next.
        _CSmartUPSINF r;
        // A case with nullptr here holds an empty std::function, and calling that would throw.
        if (c.before) c.before(r);
        COIDMib reply;
        BuildReply(c, reply);
        const ReplyMap* map = FindReplyMap(c.tag);
        // The map is dereferenced on the next line, so a tag without one has to stop the run here.
        ASSERT_NE(map, nullptr);
        StoreReply(*map, reply, r);
        for (const auto& [field, want] : c.expect) {
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix test. "3p:10" then gives substr(3) = "10", and the value is read with
            // GetInt(10).
            if (field.rfind("3p:", 0) == 0) {
                EXPECT_EQ(Place3(r, std::stoi(field.substr(3))), want) << field;
                continue;
            }
            auto it = kFields.find(field);
            // An unknown field name ends the run before the end iterator could be dereferenced, so
            // new names used in a case must first be added to kFields.
            ASSERT_NE(it, kFields.end()) << field;
            EXPECT_EQ(it->second(r), want) << field;
        }
    }
}

// Texts that are not empty let a case tell the two policies apart: the full status and discovery
// replies replace them, while the reduced and three-phase ones must leave them alone.
void SetTexts(_CSmartUPSINF& r) {
    r.m_BasicInfo.m_strSysContact = "old contact";
    r.m_BasicInfo.m_strSysName = "old name";
    r.m_BasicInfo.m_strSysLocation = "old location";
}

// clang-format off
TEST(ReplyMapping, SinglePhaseStatus) {
    // Voltages, temperature and oid3_2_4 arrive in tenths, so 2301 is stored as 230.1 and 255 as
    // 25.5, while load 37 and capacity 98 are kept unscaled. Values such as 723 or 5210 repeat the
    // tail of their OID, so two swapped fields show up at once.
    RunCases({
        {"every field",
         SNMPTAG_STATUS,
         SetTexts,
         {N(kUpTime, 12345), T(kContact, "ops"), T(kName, "ups-a"), T(kLocation, "rack 4"),
          T(U("1.1.1"), "Ix1000"), N(U("3.2.1"), 2301), N(U("4.2.1"), 2205), N(U("4.2.3"), 37),
          N(U("2.2.3"), 255), N(U("3.2.4"), 499), N(U("2.1.1"), 2), N(U("4.1.1"), 3), N(U("2.2.2"), 273),
          N(U("2.2.1"), 98), N(U("5.2.1"), 230), T(U("1.2.1"), "fw 1.2"), N(U("7.2.3"), 723),
          N(U("5.2.10"), 5210), N(U("5.2.11"), 5211), N(U("7.2.1"), 721), N(U("2.2.6"), 226),
          N(kInputFreq, 50), T(kManufacturer, "Quillfen")},
         {{"upTime", "123"},        {"contact", "ops"},         {"name", "ups-a"},
          {"location", "rack 4"},   {"model", "Ix1000"},        {"modelFlag", "1"},
          {"inputVoltage", "230.1"}, {"outputVoltage", "220.5"}, {"outputLoad", "37"},
          {"temperature", "25.5"},  {"oid3_2_4", "49.9"},       {"batteryStatus", "2"},
          {"outputStatus", "3"},    {"batteryVoltage", "27.3"}, {"batteryCapacity", "98"},
          {"oid5_2_1", "230"},      {"oid1_2_1", "fw 1.2"},     {"oid7_2_3", "723"},
          {"oid5_2_10", "5210"},    {"oid5_2_11", "5211"},      {"oid7_2_1", "721"},
          {"oid2_2_6", "226"},      {"inputFreq", "50"},        {"manufacturer", "Quillfen"},
          {"threePhase", "0"}}},
        {"negative up-time truncates toward zero", SNMPTAG_STATUS, nullptr, {N(kUpTime, -150)},
         {{"upTime", "-1"}}},
        {"negative voltage", SNMPTAG_STATUS, nullptr, {N(U("4.2.1"), -2205)}, {{"outputVoltage", "-220.5"}}},
        {"model with a small i clears the flag", SNMPTAG_STATUS, nullptr, {T(U("1.1.1"), "ix1000")},
         {{"modelFlag", "0"}}},
        {"empty model clears the flag", SNMPTAG_STATUS, nullptr, {}, {{"model", ""}, {"modelFlag", "0"}}},
        {"model flag comes back with an I model",
         SNMPTAG_STATUS,
         [](_CSmartUPSINF& r) { r.m_BasicInfo.m_bModelFlag = FALSE; },
         {T(U("1.1.1"), "I2000")},
         {{"modelFlag", "1"}}},
        {"a text of 100 bytes without terminator stays within the value area",
         SNMPTAG_STATUS,
         nullptr,
         {T(kName, std::string(100, 'n'))},
         {{"name", std::string(100, 'n')}}},
        {"reply cut after five bindings stores those five only",
         SNMPTAG_STATUS,
         [](_CSmartUPSINF& r) { r.m_Rating.m_nConfigInputFreq = 60; },
         {N(kUpTime, 500), T(U("1.1.1"), "Icut"), N(U("3.2.1"), 2301), N(kInputFreq, 50)},
         {{"upTime", "5"}, {"model", "Icut"}, {"inputVoltage", "0"}, {"inputFreq", "60"}},
         5},
    });
}
// clang-format on

TEST(ReplyMapping, ReducedStatusKeepsSystemTexts) {
    RunCases({
        {"system texts only if empty, model always",
         SNMPTAG_STATUS_REDUCED,
         [](_CSmartUPSINF& r) {
             SetTexts(r);
             // The model gets an old value too, which proves that it is replaced even when it is
             // not empty, unlike the three system texts.
             r.m_BasicInfo.m_strModel = "old model";
         },
         {N(kUpTime, 9999), T(kContact, "ops"), T(kName, "new"), T(kLocation, "hall"), T(U("1.1.1"), "Smart"),
          N(U("2.1.1"), 3), N(U("4.1.1"), 4), N(U("2.1.2"), 212), N(U("5.2.1"), 521)},
         {{"upTime", "99"},
          {"contact", "old contact"},
          {"name", "old name"},
          {"location", "old location"},
          {"model", "Smart"},
          {"modelFlag", "0"},
          {"batteryStatus", "3"},
          {"outputStatus", "4"},
          {"oid2_1_2", "212"},
          {"oid5_2_1", "521"}}},
        {"empty system texts are filled",
         SNMPTAG_STATUS_REDUCED,
         nullptr,
         {T(kContact, "ops"), T(kName, "new"), T(kLocation, "hall"), T(U("1.1.1"), "Iabc")},
         {{"contact", "ops"}, {"name", "new"}, {"location", "hall"}, {"modelFlag", "1"}}},
    });
}

// clang-format off
TEST(ReplyMapping, ThreePhaseStatus) {
    // Places do not follow the OID order: 8.1.2 goes to place 10 and 8.2.2 to place 0. Voltages
    // stay unscaled here, 2301 at place 3. Positions in the case names count from 0, so 35
    // bindings end at position 34 and the flag is not yet updated; with 36 the output status is
    // still absent.
    RunCases({
        {"every field, and the record becomes three-phase",
         SNMPTAG_STATUS_3PHASE,
         [](_CSmartUPSINF& r) {
             SetTexts(r);
             // The old model begins with I, as do the models that set the flag in other cases. The
             // flag must follow the new model, "Tri", and end as 0.
             r.m_BasicInfo.m_strModel = "Iold";
         },
         {N(U("8.1.2"), 812),  N(U("8.1.5"), 815),  N(U("8.2.1"), 821),  N(U("8.2.2"), 822),
          N(U("8.2.3"), 823),  N(U("8.2.4"), 824),  N(U("8.3.1"), 831),  N(U("8.3.2"), 2301),
          N(U("8.3.3"), 2302), N(U("8.3.4"), 2303), N(U("8.3.5"), 41),   N(U("8.3.6"), 42),
          N(U("8.3.7"), 43),   N(U("8.4.1"), 841),  N(U("8.4.2"), 842),  N(U("8.4.3"), 843),
          N(U("8.4.4"), 844),  N(U("8.6.1"), 861),  N(U("8.6.2"), 862),  N(U("8.6.3"), 863),
          N(U("8.6.4"), 864),  N(U("8.6.5"), 865),  N(U("5.2.10"), 5210), N(U("5.2.11"), 5211),
          N(U("7.2.1"), 721),  N(U("7.2.3"), 723),  T(U("1.2.1"), "fw 3"), N(kUpTime, 360000),
          T(kContact, "x"),    T(kName, "y"),       T(kLocation, "z"),    T(U("1.1.1"), "Tri"),
          N(U("8.1.3"), 813),  N(U("8.1.4"), 814),  N(U("8.1.1"), 811),  N(U("2.1.1"), 2),
          N(U("4.1.1"), 3),    T(kManufacturer, "Quillfen")},
         {{"3p:10", "812"},       {"3p:14", "815"},       {"3p:15", "821"},        {"3p:0", "822"},
          {"3p:1", "823"},        {"3p:2", "824"},        {"3p:16", "831"},        {"3p:3", "2301"},
          {"3p:4", "2302"},       {"3p:5", "2303"},       {"3p:11", "41"},         {"3p:12", "42"},
          {"3p:13", "43"},        {"3p:17", "841"},       {"3p:6", "842"},         {"3p:7", "843"},
          {"3p:8", "844"},        {"3p:19", "864"},       {"oid5_2_10", "5210"},   {"oid5_2_11", "5211"},
          {"oid7_2_1", "721"},    {"oid7_2_3", "723"},    {"oid1_2_1", "fw 3"},    {"upTime", "3600"},
          {"contact", "old contact"}, {"name", "old name"}, {"location", "old location"},
          {"model", "Tri"},       {"3p:20", "813"},       {"3p:21", "814"},        {"3p:9", "811"},
          {"3p:18", "2"},         {"3p:22", "3"},         {"modelFlag", "0"},      {"threePhase", "1"},
          {"manufacturer", "Quillfen"}}},
        {"the model at position 31 waits for position 35 to update the flag",
         SNMPTAG_STATUS_3PHASE,
         [](_CSmartUPSINF& r) { r.m_BasicInfo.m_bModelFlag = TRUE; },
         {T(U("1.1.1"), "Tri")},
         {{"model", "Tri"}, {"modelFlag", "1"}, {"threePhase", "0"}},
         35},
        {"a reply cut before the output status leaves the record single-phase",
         SNMPTAG_STATUS_3PHASE,
         nullptr,
         {N(U("8.1.2"), 812)},
         {{"3p:10", "812"}, {"threePhase", "0"}},
         36},
    });
}
// clang-format on

TEST(ReplyMapping, Enterprise13409Status) {
    // e1_2_2 and e1_2_3 arrive in hundredths, 2534 giving 25.34 and -1210 giving -12.1, but
    // envTemperature keeps 2150 as it came. The name alone starts filled and so survives. In the
    // second list a number is read up to the first character that does not fit: "  12.5V" gives
    // 12.5, "3,75" gives 3 and "abc" gives 0.
    RunCases({
        {"status list",
         SNMPTAG_STATUS_13409,
         [](_CSmartUPSINF& r) { r.m_BasicInfo.m_strSysName = "kept"; },
         {N(kUpTime, 12345), T(kContact, "ops"), T(kName, "new"), T(kLocation, "hall"), N(E("1.1"), 2150),
          N(E("1.2"), 45), N(E("2.2"), 2534), N(E("2.3"), -1210), N(E("2.4"), 24), N(E("2.5"), 25)},
         {{"upTime", "123"},
          {"contact", "ops"},
          {"name", "kept"},
          {"location", "hall"},
          {"envTemperature", "2150"},
          {"envHumidity", "45"},
          {"e1_2_2", "25.34"},
          {"e1_2_3", "-12.1"},
          {"e1_2_4", "24"},
          {"e1_2_5", "25"}}},
        {"second list, numbers read from text in the C locale",
         SNMPTAG_READINGS_13409,
         nullptr,
         {T(E("1.8"), "  12.5V"), T(E("1.9"), "abc"), T(E("1.10"), "3,75"), N(E("2.1"), 2)},
         {{"e1_1_8", "12.5"}, {"e1_1_9", "0"}, {"e1_1_10", "3"}, {"inputType", "2"}}},
    });
}

// clang-format off
TEST(ReplyMapping, DiscoveryReplies) {
    RunCases({
        {"enterprise 935: the single-phase status behind sysObjectID.0, texts always",
         SNMPTAG_DISCOVER_935,
         [](_CSmartUPSINF& r) {
             SetTexts(r);
             // A single-phase reply must not clear this flag, so the case expects it to be 1
             // afterwards.
             r.m_BasicInfo.m_bThreePhase = TRUE;
             // The case supplies no input frequency, and 60 has to survive the reply.
             r.m_Rating.m_nConfigInputFreq = 60;
         },
         {N(kUpTime, 12345), T(kContact, "ops"), T(kName, "ups-a"), T(kLocation, "rack 4"),
          T(U("1.1.1"), "smart"), N(U("3.2.1"), 2301), N(U("4.2.1"), 2205), N(U("4.2.3"), 37),
          N(U("2.2.3"), 255), N(U("3.2.4"), 499), N(U("2.1.1"), 2), N(U("4.1.1"), 3), N(U("2.2.2"), 273),
          N(U("2.2.1"), 98), N(U("5.2.1"), 230), T(U("1.2.1"), "fw 1.2"), N(U("7.2.3"), 723),
          N(U("5.2.10"), 5210), N(U("5.2.11"), 5211), N(U("7.2.1"), 721)},
         {{"upTime", "123"},        {"contact", "ops"},         {"name", "ups-a"},
          {"location", "rack 4"},   {"model", "smart"},         {"modelFlag", "0"},
          {"inputVoltage", "230.1"}, {"outputVoltage", "220.5"}, {"outputLoad", "37"},
          {"temperature", "25.5"},  {"oid3_2_4", "49.9"},       {"batteryStatus", "2"},
          {"outputStatus", "3"},    {"batteryVoltage", "27.3"}, {"batteryCapacity", "98"},
          {"oid5_2_1", "230"},      {"oid1_2_1", "fw 1.2"},     {"oid7_2_3", "723"},
          {"oid5_2_10", "5210"},    {"oid5_2_11", "5211"},      {"oid7_2_1", "721"},
          {"inputFreq", "60"},      {"threePhase", "1"}}},
        {"enterprise 13409: texts always",
         SNMPTAG_DISCOVER_13409,
         SetTexts,
         {N(kUpTime, 4200), T(kContact, "ops"), T(kName, "env-1"), T(kLocation, "hall"), N(E("1.1"), 2150),
          N(E("1.2"), 45), N(E("2.1"), 3)},
         {{"upTime", "42"},
          {"contact", "ops"},
          {"name", "env-1"},
          {"location", "hall"},
          {"envTemperature", "2150"},
          {"envHumidity", "45"},
          {"inputType", "3"}}},
    });
}
// clang-format on

TEST(ReplyMapping, TagsWithoutFieldMapping) {
    // These two replies steer identification, moving the state and family of a device, and fill no
    // fields through a map. Callers of FindReplyMap must therefore expect a null result, also for
    // a number such as 7 that has no map.
    EXPECT_EQ(FindReplyMap(SNMPTAG_IDENTIFY), nullptr);
    EXPECT_EQ(FindReplyMap(SNMPTAG_PHASES), nullptr);
    EXPECT_EQ(FindReplyMap(7), nullptr);
}

}  // namespace
