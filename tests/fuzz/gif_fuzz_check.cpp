// The GIF block walk's fuzz check: frame count and frames read agree, and each frame's stand-alone GIF
// holds the file's header and walks again to the same single frame.
#include "tests/fuzz/gif_fuzz_check.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/gif_block_parser.h"

namespace {

void Require(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "GIF check failed: %s\n", what);
    std::abort();
}

bool SameFrame(const GifFrameBlock& a, const GifFrameBlock& b) {
    return a.gif == b.gif && a.width == b.width && a.height == b.height && a.left == b.left &&
           a.top == b.top && a.delay == b.delay && a.disposal == b.disposal;
}

}  // namespace

void CheckGifInput(const std::uint8_t* data, size_t size) {
    // Real loads are bounded by a DWORD; larger inputs are not of interest here.
    if (size > 0xFFFFFFu) return;
    CGifBlockParser parser;
    if (!parser.Attach(data, static_cast<DWORD>(size))) return;
    const size_t head = CGifBlockParser::kScreenEnd + parser.GlobalTableSize();
    const int count = parser.CountFrames();
    Require(count >= 0, "negative frame count");
    int read = 0;
    GifFrameBlock frame;
    while (parser.ReadGraphicBlock(frame)) {
        ++read;
        Require(read <= count, "more frames read than counted");
        Require(frame.gif.size() > head + 1 && frame.gif.size() <= size + 1,
                "stand-alone GIF of impossible size");
        Require(std::memcmp(frame.gif.data(), data, head) == 0, "header not copied");
        Require(frame.gif.back() == 0x3B, "no trailer");
        Require(frame.disposal <= 7, "disposal out of range");
        Require(frame.delay <= 0xFFFF || frame.delay == GifFrameBlock::kNoDelay, "delay out of range");

        CGifBlockParser again;
        Require(again.Attach(frame.gif.data(), static_cast<DWORD>(frame.gif.size())) == TRUE,
                "frame not a GIF");
        Require(again.CountFrames() == 1, "stand-alone GIF does not hold one frame");
        GifFrameBlock same;
        Require(again.ReadGraphicBlock(same) == TRUE, "stand-alone frame unreadable");
        Require(SameFrame(frame, same), "stand-alone frame differs");
        Require(again.ReadGraphicBlock(same) == FALSE, "stand-alone GIF has a second frame");
    }
    Require(read == count, "fewer frames read than counted");
}
