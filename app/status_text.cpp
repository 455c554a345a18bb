// Status-bar pane texts, built byte-wise but never inside a double-byte character.
#include "app/status_text.h"

#include <ctime>

#include "platform/text.h"

namespace {

// Walks whole characters, so a double-byte character whose second byte equals from is copied and
// not split.
CString ReplaceChar(const CString& s, char from, const CString& to) {
    CString out;
    out.reserve(s.size() + 8);
    for (size_t i = 0; i < s.size();) {
        const size_t n = text::CharBytes(s, i);
        if (n == 1 && s[i] == from)
            out += to;
        else
            out.append(s, i, n);
        i += n;
    }
    return out;
}

}  // namespace

CString CStatusText::SelectionText(const CString& strTemplate, int nUps, int nGroups) {
    // The digits put in for "A" hold no "B", so the second pass cannot alter them: "A / B" with 3
    // and 2 gives "3 / 2".
    return ReplaceChar(ReplaceChar(strTemplate, 'A', std::to_string(nUps)), 'B', std::to_string(nGroups));
}

CString CStatusText::CountText(const CString& strTemplate, int nDevices, int nLost) {
    const CString devices = std::to_string(nDevices);
    const CString lost = std::to_string(nLost);
    const CString& s = strTemplate;
    CString out;
    out.reserve(s.size() + 16);
    for (size_t i = 0; i < s.size();) {
        // Taking all three bytes at once keeps the second blank and the zero from matching as a
        // lost count on the next turn. With 12 and 3, "x  0 y 0" becomes "x  12 y 3".
        if (s.compare(i, 3, "  0") == 0) {
            out += "  ";
            out += devices;
            i += 3;
        } else if (s.compare(i, 2, " 0") == 0) {
            out += " ";
            out += lost;
            i += 2;
        } else {
            const size_t n = text::CharBytes(s, i);
            out.append(s, i, n);
            i += n;
        }
    }
    return out;
}

CString CStatusText::ClockText(std::int64_t tSeconds) {
    const std::time_t t = static_cast<std::time_t>(tSeconds);
    std::tm tmLocal{};
    // If the conversion fails, the zeroed tmLocal gives "00:00:00".
    localtime_r(&t, &tmLocal);
    char buf[16];
    std::strftime(buf, sizeof buf, "%H:%M:%S", &tmLocal);
    return buf;
}
