// The block walk of a GIF: kinds and lengths of its blocks, counting its frames and cutting each frame
// out as a stand-alone GIF. Every read is bounded by the data, so truncated or hostile input only ends
// the walk.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/win_types.h"

// Kinds of the block at the read position; NONE (an unknown byte or label, or the end of the data) ends
// the walk.
enum GifBlockKind {
    GIF_BLOCK_NONE = 0,
    GIF_BLOCK_APPLICATION = 1,
    GIF_BLOCK_COMMENT = 2,
    GIF_BLOCK_CONTROL = 3,
    GIF_BLOCK_TEXT = 4,
    GIF_BLOCK_IMAGE = 5,
    GIF_BLOCK_TRAILER = 6,
};

// One frame as read: its own GIF (the header, screen descriptor and global colour table of the whole
// file, the frame's blocks, the trailer) and what its image descriptor and control extension say.
struct GifFrameBlock {
    static constexpr DWORD kNoDelay = 0xFFFFFFFF;

    std::vector<BYTE> gif;
    DWORD width = 0;
    DWORD height = 0;
    DWORD left = 0;
    DWORD top = 0;
    DWORD delay = kNoDelay;  // hundredths of a second; kNoDelay without a control extension
    DWORD disposal = 0;
};

class CGifBlockParser {
public:
    // The header and logical screen descriptor take 13 bytes.
    static constexpr DWORD kScreenEnd = 13;

    // Data that begins with "GIF" is taken as a GIF whatever its version bytes; FALSE for anything else or
    // a GIF too short for its screen descriptor. The data must outlive the parser.
    BOOL Attach(const BYTE* data, DWORD size);
    BOOL IsGif() const { return m_bGif; }
    DWORD ScreenWidth() const { return m_nWidth; }
    DWORD ScreenHeight() const { return m_nHeight; }
    DWORD GlobalTableSize() const { return m_nGlobalTableSize; }

    // Back to the first block after the global colour table.
    void ResetDataPointer();
    // Frames from the first block on; leaves the read position at the first block.
    int CountFrames();
    // Passes over one frame; FALSE when no further frame can be found.
    BOOL SkipNextGraphicBlock();
    // Reads the next frame; FALSE when no further frame can be read.
    BOOL ReadGraphicBlock(GifFrameBlock& frame);

    GifBlockKind GetNextBlockKind() const;
    // Length of the block at the read position; 0 when it has none or would run past the data.
    DWORD GetNextBlockLen() const;
    // Length of the chain of data sub-blocks at offset, the terminating zero included; 0 when the chain
    // runs past the data.
    DWORD GetSubBlocksLen(DWORD offset) const;

private:
    static constexpr DWORD kNoControl = 0xFFFFFFFF;

    // Where one frame's blocks lie, as the walk over it finds them.
    struct FrameSpan {
        DWORD start = 0;             // the control extension, or the graphic block without one
        DWORD control = kNoControl;  // the first control extension
        DWORD graphic = 0;           // the image or plain text extension
        DWORD end = 0;               // just after the graphic block
        GifBlockKind kind = GIF_BLOCK_NONE;
    };
    // FALSE when the walk ends without a frame.
    BOOL WalkFrame(FrameSpan& span);
    BOOL SkipNextBlock();
    WORD Word(DWORD offset) const;

    const BYTE* m_pData = nullptr;
    DWORD m_nDataSize = 0;
    DWORD m_nOffset = 0;
    DWORD m_nGlobalTableSize = 0;
    DWORD m_nWidth = 0;
    DWORD m_nHeight = 0;
    BOOL m_bGif = FALSE;
};
