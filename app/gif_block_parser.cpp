// The GIF block walk of the animated picture control.
#include "app/gif_block_parser.h"

#include <cstring>

namespace {

// Fixed lengths of the blocks before their data sub-blocks.
constexpr DWORD kApplicationHead = 14;  // 0x21 0xFF, size 11, identifier and code
constexpr DWORD kCommentHead = 2;
constexpr DWORD kControlLen = 8;
constexpr DWORD kTextHead = 15;   // 0x21 0x01, size 12 and the text grid
constexpr DWORD kImageHead = 11;  // descriptor of 10 bytes and the LZW code size
// Offset of the packed byte within the image descriptor, counted from the 0x2C.
constexpr DWORD kImagePacked = 9;

// Bit 7 says whether a table is present, and the low three bits n give 2^(n+1) entries of 3 bytes.
// So 0x81 gives 12 bytes, 0xF7 gives 768 and 0x07 gives 0.
DWORD ColourTableSize(BYTE packed) { return (packed & 0x80) ? 3u * (1u << ((packed & 7) + 1)) : 0u; }

}  // namespace

BOOL CGifBlockParser::Attach(const BYTE* data, DWORD size) {
    *this = CGifBlockParser();
    if (!data || size < 3 || std::memcmp(data, "GIF", 3) != 0) return FALSE;
    m_bGif = TRUE;
    // Data cut short here still answers TRUE to IsGif, but m_pData stays null, which makes the
    // frame methods report no frames.
    if (size < kScreenEnd) return FALSE;
    m_pData = data;
    m_nDataSize = size;
    m_nWidth = Word(6);
    m_nHeight = Word(8);
    m_nGlobalTableSize = ColourTableSize(data[10]);
    ResetDataPointer();
    return TRUE;
}

// A truncated colour table can put this position past the data; GetNextBlockKind then answers NONE
// before reading a byte.
void CGifBlockParser::ResetDataPointer() { m_nOffset = kScreenEnd + m_nGlobalTableSize; }

// Low byte first: 0x40 0x01 reads as 320. There is no bounds check, so callers must know that
// offset and offset + 1 lie within the data.
WORD CGifBlockParser::Word(DWORD offset) const {
    return static_cast<WORD>(m_pData[offset] | (m_pData[offset + 1] << 8));
}

GifBlockKind CGifBlockParser::GetNextBlockKind() const {
    if (m_nOffset >= m_nDataSize) return GIF_BLOCK_NONE;
    switch (m_pData[m_nOffset]) {
        case 0x2C:
            return GIF_BLOCK_IMAGE;
        case 0x3B:
            return GIF_BLOCK_TRAILER;
        case 0x21:
            break;
        default:
            return GIF_BLOCK_NONE;
    }
    // An extension is known by its second byte, its label, which may be cut off.
    if (m_nDataSize - m_nOffset < 2) return GIF_BLOCK_NONE;
    switch (m_pData[m_nOffset + 1]) {
        case 0xFF:
            return GIF_BLOCK_APPLICATION;
        case 0xFE:
            return GIF_BLOCK_COMMENT;
        case 0xF9:
            return GIF_BLOCK_CONTROL;
        case 0x01:
            return GIF_BLOCK_TEXT;
        default:
            return GIF_BLOCK_NONE;
    }
}

DWORD CGifBlockParser::GetSubBlocksLen(DWORD offset) const {
    DWORD pos = offset;
    // Each step moves on by at least one byte, so the walk ends.
    while (pos < m_nDataSize) {
        const DWORD n = m_pData[pos];
        if (n == 0) return pos + 1 - offset;
        // The size byte and its n data bytes must all fit. The bytes 03 a b c 00 move pos by 4 and
        // give a length of 5; without the final 00 the result is 0, which no complete chain can
        // have.
        if (m_nDataSize - pos <= n) return 0;
        pos += n + 1;
    }
    return 0;
}

DWORD CGifBlockParser::GetNextBlockLen() const {
    const DWORD left = m_nOffset < m_nDataSize ? m_nDataSize - m_nOffset : 0;
    // A fixed head followed by sub-blocks; 0 when the head itself does not fit.
    const auto withChain = [&](DWORD head) -> DWORD {
        if (left <= head) return 0;
        const DWORD chain = GetSubBlocksLen(m_nOffset + head);
        return chain ? head + chain : 0;
    };
    switch (GetNextBlockKind()) {
        case GIF_BLOCK_APPLICATION:
            return withChain(kApplicationHead);
        case GIF_BLOCK_COMMENT:
            return withChain(kCommentHead);
        case GIF_BLOCK_CONTROL:
            // The eight bytes already include the block's terminating zero, so no chain is walked.
            return left >= kControlLen ? kControlLen : 0;
        case GIF_BLOCK_TEXT:
            return withChain(kTextHead);
        case GIF_BLOCK_IMAGE: {
            // The packed byte has to be present before it can say how long the local colour table
            // is. With 0x81 the head is 11 + 12 = 23 bytes, and a chain of 5 makes the block 28.
            if (left <= kImagePacked) return 0;
            const DWORD table = ColourTableSize(m_pData[m_nOffset + kImagePacked]);
            return withChain(kImageHead + table);
        }
        case GIF_BLOCK_TRAILER:
            return 1;
        case GIF_BLOCK_NONE:
            break;
    }
    return 0;
}

BOOL CGifBlockParser::SkipNextBlock() {
    const DWORD len = GetNextBlockLen();
    // A nonzero length means the position lies within the data, so the subtraction cannot wrap. On
    // failure the position does not move.
    if (len == 0 || len > m_nDataSize - m_nOffset) return FALSE;
    m_nOffset += len;
    return TRUE;
}

// Application and comment blocks ahead of the first control extension are left out of the span;
// those between it and the graphic block stay in. With a control at 781 and a 28-byte image at
// 789, start is 781 and end 817. On failure the position is not rewound and stays at the block
// that stopped the walk.
BOOL CGifBlockParser::WalkFrame(FrameSpan& span) {
    span = FrameSpan();
    for (;;) {
        const GifBlockKind kind = GetNextBlockKind();
        switch (kind) {
            case GIF_BLOCK_APPLICATION:
            case GIF_BLOCK_COMMENT:
                if (!SkipNextBlock()) return FALSE;
                continue;
            case GIF_BLOCK_CONTROL:
                // A second control extension before the graphic block stays inside the frame's data;
                // the first one gives the delay and disposal.
                if (span.control == kNoControl) span.control = span.start = m_nOffset;
                if (!SkipNextBlock()) return FALSE;
                continue;
            case GIF_BLOCK_TEXT:
            case GIF_BLOCK_IMAGE:
                if (span.control == kNoControl) span.start = m_nOffset;
                span.graphic = m_nOffset;
                span.kind = kind;
                if (!SkipNextBlock()) return FALSE;
                span.end = m_nOffset;
                return TRUE;
            case GIF_BLOCK_TRAILER:
            case GIF_BLOCK_NONE:
                return FALSE;
        }
    }
}

BOOL CGifBlockParser::SkipNextGraphicBlock() {
    FrameSpan span;
    return m_pData && WalkFrame(span);
}

// Plain text blocks count as frames too. Calling this between reads starts the reading over from
// the first frame.
int CGifBlockParser::CountFrames() {
    if (!m_pData) return 0;
    ResetDataPointer();
    int frames = 0;
    while (SkipNextGraphicBlock()) ++frames;
    ResetDataPointer();
    return frames;
}

BOOL CGifBlockParser::ReadGraphicBlock(GifFrameBlock& frame) {
    FrameSpan span;
    if (!m_pData || !WalkFrame(span)) return FALSE;
    // Cleared only after the walk has succeeded, so a failed read leaves the caller's frame
    // untouched.
    frame = GifFrameBlock();
    // Both blocks were passed over whole, so their fixed fields lie within the data.
    if (span.control != kNoControl) {
        frame.delay = Word(span.control + 4);
        // Bits 2 to 4 of the packed byte: 0x09 gives 2.
        frame.disposal = (m_pData[span.control + 3] >> 2) & 7;
    }
    // A plain text frame keeps its position and size at 0.
    if (span.kind == GIF_BLOCK_IMAGE) {
        frame.left = Word(span.graphic + 1);
        frame.top = Word(span.graphic + 3);
        frame.width = Word(span.graphic + 5);
        frame.height = Word(span.graphic + 7);
    }
    // The walk started at or after this offset and found a whole block, so the head lies within
    // the data. A head of 781 and a span of 36 make 818 bytes with the trailer.
    const DWORD head = kScreenEnd + m_nGlobalTableSize;
    frame.gif.reserve(head + (span.end - span.start) + 1);
    frame.gif.insert(frame.gif.end(), m_pData, m_pData + head);
    frame.gif.insert(frame.gif.end(), m_pData + span.start, m_pData + span.end);
    frame.gif.push_back(0x3B);
    return TRUE;
}
