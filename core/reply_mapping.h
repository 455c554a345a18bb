// The reply mappings: for every request tag, which binding position goes into which field of a device
// record and how its value is converted; and the walk that stores one reply by them.
#pragma once

#include <cstddef>

#include "core/device_record.h"
#include "core/oid_struct.h"

// How a binding's value becomes a field's value.
enum ReplyConv : int {
    CONV_DIV100,    // 32-bit signed integer / 100, truncated toward zero
    CONV_DIV10F,    // integer as single precision, / 10
    CONV_FLOAT,     // integer as single precision, unscaled
    CONV_X001,      // integer x 0.01, stored as single precision
    CONV_ATOF,      // text read as a decimal number in the C locale
    CONV_RAW,       // the 32-bit signed integer
    CONV_ALWAYS,    // the text replaces the field
    CONV_IF_EMPTY,  // the text is stored only while the field is still empty
};

// What happens after a row's value has been stored.
enum ReplyAfter : int {
    AFTER_NONE,
    AFTER_MODEL_FLAG,   // CUPSBasicInfo::UpdateModelFlag
    AFTER_THREE_PHASE,  // m_bThreePhase := 1
};

// Where a value goes: a member reached through one of the accessors, or a place of the readings block.
struct ReplyTarget {
    int& (*pInt)(_CSmartUPSINF&);
    float& (*pFloat)(_CSmartUPSINF&);
    CString& (*pText)(_CSmartUPSINF&);
    int nPlace;  // readings place (CUPSStatus), -1 for a member
};

struct ReplyField {
    int nPos;  // binding position in the request list, 0 = first
    ReplyConv conv;
    ReplyTarget target;
    ReplyAfter after;
};

// One mapping: the rows of a tag, and how many leading bindings of the reply come before position 0
// of the rows (the discovery reply of tag 20 is the single-phase status behind sysObjectID.0).
struct ReplyMap {
    int nTag;
    const ReplyField* pRows;
    size_t nRows;
    int nSkip;
};

// The mapping of a tag whose reply is stored field by field; nullptr for the tags that are not
// (identify, phase count) and for unknown tags.
const ReplyMap* FindReplyMap(int nTag);

// Stores the bindings of pReply into r by map, in one pass; a reply shorter than its list is stored as
// far as it goes.
void StoreReply(const ReplyMap& map, const COIDMib& reply, _CSmartUPSINF& r);
