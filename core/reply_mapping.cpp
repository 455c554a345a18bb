// The reply mapping tables, one per request tag, row by row in binding order, and the walk over them.
#include "core/reply_mapping.h"

#include "core/request_lists.h"
#include "platform/text.h"

namespace {

// Turns one SNMP reply into field values of a device record, driven by tables. A request tag
// selects a map, the walk in StoreReply pairs the reply's bindings with the map's rows by
// position, and StoreRow converts each value and hands it to StoreInt, StoreFloat or a text
// accessor. A target is either a numbered place of the readings block or a member reached through
// a function pointer. OIDs are not compared, so a table has to follow the binding order of the
// request list with the same tag. Nothing is kept between replies.
constexpr ReplyTarget IntField(int& (*p)(_CSmartUPSINF&)) { return {p, nullptr, nullptr, -1}; }
constexpr ReplyTarget FloatField(float& (*p)(_CSmartUPSINF&)) { return {nullptr, p, nullptr, -1}; }
constexpr ReplyTarget TextField(CString& (*p)(_CSmartUPSINF&)) { return {nullptr, nullptr, p, -1}; }
constexpr ReplyTarget Place(int nPlace) { return {nullptr, nullptr, nullptr, nPlace}; }

// The lambdas capture nothing, so they convert to the plain function pointers of ReplyTarget. The
// reference return type makes the compiler check the field: INT_F on a float member does not
// compile, because an int& cannot bind to it.
#define INT_F(m) IntField([](_CSmartUPSINF& r) -> int& { return r.m; })
#define FLOAT_F(m) FloatField([](_CSmartUPSINF& r) -> float& { return r.m; })
#define TEXT_F(m) TextField([](_CSmartUPSINF& r) -> CString& { return r.m; })

// Tag 1, single-phase status; positions 0 to 19 are also the discovery reply of tag 20 (after its
// sysObjectID.0).
const ReplyField kStatus[] = {
    {0, CONV_DIV100, INT_F(m_Status.m_nAgentUpTime), AFTER_NONE},          // sysUpTime.0
    {1, CONV_ALWAYS, TEXT_F(m_BasicInfo.m_strSysContact), AFTER_NONE},     // sysContact.0
    {2, CONV_ALWAYS, TEXT_F(m_BasicInfo.m_strSysName), AFTER_NONE},        // sysName.0
    {3, CONV_ALWAYS, TEXT_F(m_BasicInfo.m_strSysLocation), AFTER_NONE},    // sysLocation.0
    {4, CONV_ALWAYS, TEXT_F(m_BasicInfo.m_strModel), AFTER_MODEL_FLAG},    // U(1.1.1)
    {5, CONV_DIV10F, Place(SP_INPUT_VOLTAGE), AFTER_NONE},                 // U(3.2.1)
    {6, CONV_DIV10F, Place(SP_OUTPUT_VOLTAGE), AFTER_NONE},                // U(4.2.1)
    {7, CONV_FLOAT, Place(SP_OUTPUT_LOAD), AFTER_NONE},                    // U(4.2.3)
    {8, CONV_DIV10F, Place(SP_TEMPERATURE), AFTER_NONE},                   // U(2.2.3)
    {9, CONV_DIV10F, Place(SP_OID3_2_4), AFTER_NONE},                      // U(3.2.4)
    {10, CONV_RAW, Place(SP_BATTERY_STATUS), AFTER_NONE},                  // U(2.1.1)
    {11, CONV_RAW, Place(SP_OUTPUT_STATUS), AFTER_NONE},                   // U(4.1.1)
    {12, CONV_DIV10F, Place(SP_BATTERY_VOLTAGE), AFTER_NONE},              // U(2.2.2)
    {13, CONV_FLOAT, Place(SP_BATTERY_CAPACITY), AFTER_NONE},              // U(2.2.1)
    {14, CONV_RAW, INT_F(m_Rating.m_nOid5_2_1), AFTER_NONE},               // U(5.2.1)
    {15, CONV_ALWAYS, TEXT_F(m_BasicInfo.m_strOid1_2_1), AFTER_NONE},      // U(1.2.1)
    {16, CONV_RAW, INT_F(m_Status.m_nOid7_2_3), AFTER_NONE},               // U(7.2.3)
    {17, CONV_RAW, INT_F(m_Status.m_nOid5_2_10), AFTER_NONE},              // U(5.2.10)
    {18, CONV_RAW, INT_F(m_Status.m_nOid5_2_11), AFTER_NONE},              // U(5.2.11)
    {19, CONV_RAW, INT_F(m_Status.m_nOid7_2_1), AFTER_NONE},               // U(7.2.1)
    {20, CONV_RAW, INT_F(m_Rating.m_nOid2_2_6), AFTER_NONE},               // U(2.2.6)
    {21, CONV_RAW, INT_F(m_Rating.m_nConfigInputFreq), AFTER_NONE},        // upsConfigInputFreq.0
    {22, CONV_ALWAYS, TEXT_F(m_BasicInfo.m_strManufacturer), AFTER_NONE},  // upsIdentManufacturer.0
};
// Discovery reuses rows 0 to 19 of kStatus, matching the 20 OIDs behind sysObjectID.0 in the tag
// 20 list. Rows 20 to 22 stay out because that list does not ask for them. Inserting or moving a
// row among the first 20 changes both replies.
constexpr size_t kDiscover935Rows = 20;

// Tag 101, reduced status of a model whose text does not begin with "I".
// clang-format off
const ReplyField kStatusReduced[] = {
    {0, CONV_DIV100, INT_F(m_Status.m_nAgentUpTime), AFTER_NONE},         // sysUpTime.0
    {1, CONV_IF_EMPTY, TEXT_F(m_BasicInfo.m_strSysContact), AFTER_NONE},  // sysContact.0
    {2, CONV_IF_EMPTY, TEXT_F(m_BasicInfo.m_strSysName), AFTER_NONE},     // sysName.0
    {3, CONV_IF_EMPTY, TEXT_F(m_BasicInfo.m_strSysLocation), AFTER_NONE}, // sysLocation.0
    {4, CONV_ALWAYS, TEXT_F(m_BasicInfo.m_strModel), AFTER_MODEL_FLAG},   // U(1.1.1)
    {5, CONV_RAW, Place(SP_BATTERY_STATUS), AFTER_NONE},                  // U(2.1.1)
    {6, CONV_RAW, Place(SP_OUTPUT_STATUS), AFTER_NONE},                   // U(4.1.1)
    {7, CONV_RAW, Place(SP_OID2_1_2), AFTER_NONE},                        // U(2.1.2)
    {8, CONV_RAW, INT_F(m_Rating.m_nOid5_2_1), AFTER_NONE},               // U(5.2.1)
};
// clang-format on

// Tag 100, three-phase status; positions 17, 18, 19 and 21 are not stored.
// clang-format off
const ReplyField kStatus3Phase[] = {
    {0, CONV_RAW, Place(TP_BATTERY_CAPACITY), AFTER_NONE},                 // U(8.1.2)
    {1, CONV_RAW, Place(TP_TEMPERATURE), AFTER_NONE},                      // U(8.1.5)
    {2, CONV_RAW, Place(TP_OID8_2_1), AFTER_NONE},                         // U(8.2.1)
    {3, CONV_RAW, Place(TP_OID8_2_2), AFTER_NONE},                         // U(8.2.2)
    {4, CONV_RAW, Place(TP_OID8_2_3), AFTER_NONE},                         // U(8.2.3)
    {5, CONV_RAW, Place(TP_OID8_2_4), AFTER_NONE},                         // U(8.2.4)
    {6, CONV_RAW, Place(TP_OID8_3_1), AFTER_NONE},                         // U(8.3.1)
    {7, CONV_RAW, Place(TP_OUTPUT_VOLTAGE1), AFTER_NONE},                  // U(8.3.2)
    {8, CONV_RAW, Place(TP_OUTPUT_VOLTAGE2), AFTER_NONE},                  // U(8.3.3)
    {9, CONV_RAW, Place(TP_OUTPUT_VOLTAGE3), AFTER_NONE},                  // U(8.3.4)
    {10, CONV_RAW, Place(TP_OUTPUT_LOAD1), AFTER_NONE},                    // U(8.3.5)
    {11, CONV_RAW, Place(TP_OUTPUT_LOAD2), AFTER_NONE},                    // U(8.3.6)
    {12, CONV_RAW, Place(TP_OUTPUT_LOAD3), AFTER_NONE},                    // U(8.3.7)
    {13, CONV_RAW, Place(TP_OID8_4_1), AFTER_NONE},                        // U(8.4.1)
    {14, CONV_RAW, Place(TP_OID8_4_2), AFTER_NONE},                        // U(8.4.2)
    {15, CONV_RAW, Place(TP_OID8_4_3), AFTER_NONE},                        // U(8.4.3)
    {16, CONV_RAW, Place(TP_OID8_4_4), AFTER_NONE},                        // U(8.4.4)
    {20, CONV_RAW, Place(TP_UPS_MODE), AFTER_NONE},                        // U(8.6.4)
    {22, CONV_RAW, INT_F(m_Status.m_nOid5_2_10), AFTER_NONE},              // U(5.2.10)
    {23, CONV_RAW, INT_F(m_Status.m_nOid5_2_11), AFTER_NONE},              // U(5.2.11)
    {24, CONV_RAW, INT_F(m_Status.m_nOid7_2_1), AFTER_NONE},               // U(7.2.1)
    {25, CONV_RAW, INT_F(m_Status.m_nOid7_2_3), AFTER_NONE},               // U(7.2.3)
    {26, CONV_ALWAYS, TEXT_F(m_BasicInfo.m_strOid1_2_1), AFTER_NONE},      // U(1.2.1)
    {27, CONV_DIV100, INT_F(m_Status.m_nAgentUpTime), AFTER_NONE},         // sysUpTime.0
    {28, CONV_IF_EMPTY, TEXT_F(m_BasicInfo.m_strSysContact), AFTER_NONE},  // sysContact.0
    {29, CONV_IF_EMPTY, TEXT_F(m_BasicInfo.m_strSysName), AFTER_NONE},     // sysName.0
    {30, CONV_IF_EMPTY, TEXT_F(m_BasicInfo.m_strSysLocation), AFTER_NONE}, // sysLocation.0
    {31, CONV_ALWAYS, TEXT_F(m_BasicInfo.m_strModel), AFTER_NONE},         // U(1.1.1)
    {32, CONV_RAW, Place(TP_OID8_1_3), AFTER_NONE},                        // U(8.1.3)
    {33, CONV_RAW, Place(TP_OID8_1_4), AFTER_NONE},                        // U(8.1.4)
    {34, CONV_RAW, Place(TP_OID8_1_1), AFTER_NONE},                        // U(8.1.1)
    {35, CONV_RAW, Place(TP_BATTERY_STATUS), AFTER_MODEL_FLAG},            // U(2.1.1)
    {36, CONV_RAW, Place(TP_OUTPUT_STATUS), AFTER_THREE_PHASE},            // U(4.1.1)
    {37, CONV_ALWAYS, TEXT_F(m_BasicInfo.m_strManufacturer), AFTER_NONE},  // upsIdentManufacturer.0
};
// clang-format on

// Tag 1021, status of an enterprise-13409 agent.
const ReplyField kStatus13409[] = {
    {0, CONV_DIV100, INT_F(m_Status.m_nAgentUpTime), AFTER_NONE},          // sysUpTime.0
    {1, CONV_IF_EMPTY, TEXT_F(m_BasicInfo.m_strSysContact), AFTER_NONE},   // sysContact.0
    {2, CONV_IF_EMPTY, TEXT_F(m_BasicInfo.m_strSysName), AFTER_NONE},      // sysName.0
    {3, CONV_IF_EMPTY, TEXT_F(m_BasicInfo.m_strSysLocation), AFTER_NONE},  // sysLocation.0
    {4, CONV_FLOAT, FLOAT_F(m_fEnvTemperature), AFTER_NONE},               // E(1.1)
    {5, CONV_RAW, INT_F(m_nEnvHumidity), AFTER_NONE},                      // E(1.2)
    {6, CONV_X001, FLOAT_F(m_fOid13409_1_2_2), AFTER_NONE},                // E(2.2)
    {7, CONV_X001, FLOAT_F(m_fOid13409_1_2_3), AFTER_NONE},                // E(2.3)
    {8, CONV_RAW, INT_F(m_nOid13409_1_2_4), AFTER_NONE},                   // E(2.4)
    {9, CONV_RAW, INT_F(m_nOid13409_1_2_5), AFTER_NONE},                   // E(2.5)
};

// Tag 1025, the second list of an enterprise-13409 agent.
const ReplyField kReadings13409[] = {
    {0, CONV_ATOF, FLOAT_F(m_fOid13409_1_1_8), AFTER_NONE},   // E(1.8)
    {1, CONV_ATOF, FLOAT_F(m_fOid13409_1_1_9), AFTER_NONE},   // E(1.9)
    {2, CONV_ATOF, FLOAT_F(m_fOid13409_1_1_10), AFTER_NONE},  // E(1.10)
    {3, CONV_RAW, INT_F(m_nInputType), AFTER_NONE},           // E(2.1)
};

// Tag 1020, discovery of enterprise-13409 agents; position 0 (sysObjectID.0) is not stored.
const ReplyField kDiscover13409[] = {
    {1, CONV_DIV100, INT_F(m_Status.m_nAgentUpTime), AFTER_NONE},        // sysUpTime.0
    {2, CONV_ALWAYS, TEXT_F(m_BasicInfo.m_strSysContact), AFTER_NONE},   // sysContact.0
    {3, CONV_ALWAYS, TEXT_F(m_BasicInfo.m_strSysName), AFTER_NONE},      // sysName.0
    {4, CONV_ALWAYS, TEXT_F(m_BasicInfo.m_strSysLocation), AFTER_NONE},  // sysLocation.0
    {5, CONV_FLOAT, FLOAT_F(m_fEnvTemperature), AFTER_NONE},             // E(1.1)
    {6, CONV_RAW, INT_F(m_nEnvHumidity), AFTER_NONE},                    // E(1.2)
    {7, CONV_RAW, INT_F(m_nInputType), AFTER_NONE},                      // E(2.1)
};

#undef INT_F
#undef FLOAT_F
#undef TEXT_F

// Fills two fields of ReplyMap, the row pointer and the count. The sizeof division needs a real
// array, not a pointer.
#define ROWS(t) t, sizeof(t) / sizeof((t)[0])

// Tag 20 skips one binding because its shared rows count from sysUpTime.0 as 0. Tag 1020 also
// starts with sysObjectID.0 but skips none, as its own rows already count from 1.
const ReplyMap kMaps[] = {
    {SNMPTAG_STATUS, ROWS(kStatus), 0},
    {SNMPTAG_STATUS_REDUCED, ROWS(kStatusReduced), 0},
    {SNMPTAG_STATUS_3PHASE, ROWS(kStatus3Phase), 0},
    {SNMPTAG_STATUS_13409, ROWS(kStatus13409), 0},
    {SNMPTAG_READINGS_13409, ROWS(kReadings13409), 0},
    {SNMPTAG_DISCOVER_935, kStatus, kDiscover935Rows, 1},
    {SNMPTAG_DISCOVER_13409, ROWS(kDiscover13409), 0},
};

#undef ROWS

// A place is tested first and 0 is a valid one, hence >= 0; member targets carry -1. A member
// target of another kind has a null pInt and the value is dropped, so a row's conversion must fit
// its target. For a place the conversion alone decides between SetInt and SetFloat.
void StoreInt(const ReplyTarget& t, _CSmartUPSINF& r, std::int32_t n) {
    if (t.nPlace >= 0)
        r.m_Status.SetInt(t.nPlace, n);
    else if (t.pInt)
        t.pInt(r) = n;
}

void StoreFloat(const ReplyTarget& t, _CSmartUPSINF& r, float f) {
    if (t.nPlace >= 0)
        r.m_Status.SetFloat(t.nPlace, f);
    else if (t.pFloat)
        t.pFloat(r) = f;
}

// clang-format off
void StoreRow(const ReplyField& row, const CAOIDStruct& o, _CSmartUPSINF& r) {
    switch (row.conv) {
    // sysUpTime counts hundredths of a second, so 12345 is stored as 123 whole seconds.
    case CONV_DIV100:
        StoreInt(row.target, r, o.GetInteger() / 100);
        break;
    // A raw 2305 becomes 230.5: the cast before the division keeps the tenth that integer division
    // would lose.
    case CONV_DIV10F:
        StoreFloat(row.target, r, static_cast<float>(static_cast<float>(o.GetInteger()) / 10.0));
        break;
    case CONV_FLOAT:
        StoreFloat(row.target, r, static_cast<float>(o.GetInteger()));
        break;
    case CONV_X001:
        StoreFloat(row.target, r, static_cast<float>(o.GetInteger() * 0.01));
        break;
    // The value comes as text here; reading it in the C locale keeps 12.5 from ending at the point
    // on a system whose decimal sign is a comma.
    case CONV_ATOF:
        StoreFloat(row.target, r, static_cast<float>(text::AtofC(o.GetText().c_str())));
        break;
    case CONV_RAW:
        StoreInt(row.target, r, o.GetInteger());
        break;
    case CONV_ALWAYS:
        if (row.target.pText) row.target.pText(r) = o.GetText();
        break;
    // The first non-empty text wins: a field holding Rack A keeps it when a later reply says Rack
    // B. CONV_ALWAYS, used by discovery and the full single-phase status, would overwrite it.
    case CONV_IF_EMPTY:
        if (row.target.pText && row.target.pText(r).empty()) row.target.pText(r) = o.GetText();
        break;
    }
    // The follow-up runs after the store, whether or not a text was kept. UpdateModelFlag
    // therefore finds the model text of this reply in place: in kStatus it hangs on the model's
    // own row 4, in kStatus3Phase on position 35, after the model at 31.
    switch (row.after) {
    case AFTER_NONE:
        break;
    case AFTER_MODEL_FLAG:
        r.m_BasicInfo.UpdateModelFlag();
        break;
    // Set when position 36 is reached, so a three-phase reply cut short before it leaves the flag
    // as it was.
    case AFTER_THREE_PHASE:
        r.m_BasicInfo.m_bThreePhase = TRUE;
        break;
    }
}
// clang-format on

}  // namespace

// Returns a pointer into the constant table, so it stays valid and the caller does not free it.
const ReplyMap* FindReplyMap(int nTag) {
    for (const ReplyMap& m : kMaps)
        if (m.nTag == nTag) return &m;
    return nullptr;
}

void StoreReply(const ReplyMap& map, const COIDMib& reply, _CSmartUPSINF& r) {
    // The rows are in position order, so bindings and rows are walked side by side.
    size_t row = 0;
    // Skipped leading bindings get negative positions that no row has. For tag 20, sysObjectID.0
    // is position -1 and passes unstored, then sysUpTime.0 is position 0 and meets row 0.
    int pos = -map.nSkip;
    for (const CAOIDStruct* o : reply) {
        // Ends the walk once the rows are used up, which also keeps pRows[row] inside the table
        // when a reply has extra bindings.
        if (row == map.nRows) break;
        // A row waits until its position comes up. In kStatus3Phase the row after position 16
        // wants 20, so bindings 17, 18 and 19 go by unstored. Positions must rise strictly within
        // a table: a row whose position has already passed would never match and would hold back
        // the rows behind it.
        if (pos == map.pRows[row].nPos) {
            StoreRow(map.pRows[row], *o, r);
            ++row;
        }
        // Counts each binding, stored or not, because positions refer to the request list and not
        // to the rows.
        ++pos;
    }
}
