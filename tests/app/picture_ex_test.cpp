// The animated picture control: the GIF block walk on files from a real encoder and on crafted bytes,
// still pictures, frame placement and disposal in the back buffer, the frame timing, and ending the
// animation thread.
#include "app/picture_ex.h"

#include <gtest/gtest.h>

#include <QPalette>
#include <algorithm>
#include <memory>
#include <thread>

#include "app/gif_block_parser.h"
#include "gif_test_support.h"
#include "qt_test_app.h"

namespace {

using std::chrono::milliseconds;
// What a frame holds as its delay when no control extension stands before its image; real delays
// are hundredths of a second.
constexpr DWORD kNoDelay = GifFrameBlock::kNoDelay;

// Colours of the fixtures (make_fixtures.py's COLOURS).
const QColor kRed(200, 40, 40), kGreen(40, 160, 60), kBlue(50, 70, 210), kYellow(230, 200, 30);

// The expected values of one GifFrameBlock. The cases fill it by position, so a change in the
// order of these fields would silently swap their meaning. The delay is in hundredths of a second
// and the disposal is the GIF code from 0 to 3.
struct FrameWant {
    DWORD left, top, width, height, delay, disposal;
};

// Walks the data twice with one parser: CountFrames first, then the reads, which must still begin
// at the first frame. When Attach refuses the data the result is empty and counted keeps the
// caller's value, so each caller picks its starting value to suit.
std::vector<GifFrameBlock> ReadAll(const Bytes& data, int* counted = nullptr) {
    CGifBlockParser parser;
    std::vector<GifFrameBlock> frames;
    if (!parser.Attach(data.data(), static_cast<DWORD>(data.size()))) return frames;
    const int n = parser.CountFrames();
    if (counted) *counted = n;
    // The same block is handed to each read, so a field that ReadGraphicBlock failed to set would
    // carry over from the frame before, for example a delay into a frame without a control
    // extension.
    GifFrameBlock f;
    while (parser.ReadGraphicBlock(f)) frames.push_back(f);
    return frames;
}

BOOL Load(CPictureEx& p, const Bytes& b) { return p.LoadFromMemory(b.data(), static_cast<DWORD>(b.size())); }

class PictureExTest : public ::testing::Test {
protected:
    // Qt needs a QApplication before the first widget is built. TestApp makes it on the first call
    // and gives the same one back afterwards.
    void SetUp() override { TestApp(); }
};

TEST_F(PictureExTest, EncodedGifsGiveTheirFramesPositionsDelaysAndDisposal) {
    // Ten equal frames that fill the 96 x 30 screen, each shown for 400 ms.
    const std::vector<FrameWant> about(10, FrameWant{0, 0, 96, 30, 40, 0});
    const struct {
        const char* name;
        Bytes data;
        QSize screen;
        std::vector<FrameWant> frames;
    } cases[] = {
        {"disposals.gif",
         Fixture("disposals.gif"),
         {48, 24},
         {{0, 0, 48, 24, 10, 0}, {0, 0, 48, 24, 20, 1}, {0, 0, 48, 24, 30, 2}, {0, 0, 48, 24, 2, 3}}},
        {"offset.gif", Fixture("offset.gif"), {40, 30}, {{0, 0, 40, 30, 10, 1}, {10, 6, 20, 12, 10, 1}}},
        {"regions_3.gif",
         Fixture("regions_3.gif"),
         {32, 16},
         {{0, 0, 32, 16, 10, 1}, {4, 4, 8, 8, 10, 3}, {20, 4, 8, 8, 10, 1}}},
        {"no_control.gif",
         Fixture("no_control.gif"),
         {16, 8},
         std::vector<FrameWant>(3, {0, 0, 16, 8, kNoDelay, 0})},
        {"short_delays.gif",
         Fixture("short_delays.gif"),
         {16, 8},
         {{0, 0, 16, 8, 0, 1},
          {0, 0, 16, 8, 1, 1},
          {0, 0, 16, 8, 2, 1},
          {0, 0, 16, 8, 3, 1},
          {0, 0, 16, 8, 4, 1}}},
        {"single.gif", Fixture("single.gif"), {20, 10}, {{0, 0, 20, 10, kNoDelay, 0}}},
        {"resource 147", AboutGif(), {96, 30}, about},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.data.empty());
        // Starts at a count no file can have, so that a refusal by Attach shows as a mismatch.
        int counted = -1;
        const auto frames = ReadAll(c.data, &counted);
        EXPECT_EQ(counted, static_cast<int>(c.frames.size()));
        ASSERT_EQ(frames.size(), c.frames.size());
        for (size_t i = 0; i < frames.size(); ++i) {
            SCOPED_TRACE(i);
            const FrameWant& w = c.frames[i];
            const GifFrameBlock& f = frames[i];
            EXPECT_EQ(f.left, w.left);
            EXPECT_EQ(f.top, w.top);
            EXPECT_EQ(f.width, w.width);
            EXPECT_EQ(f.height, w.height);
            EXPECT_EQ(f.delay, w.delay);
            EXPECT_EQ(f.disposal, w.disposal);
            // Each frame is handed out as a complete GIF of its own, so it has to close with the
            // trailer byte.
            EXPECT_EQ(f.gif.back(), 0x3B);
        }

        CPictureEx picture;
        ASSERT_TRUE(Load(picture, c.data));
        // Both sizes follow the logical screen and not a frame: offset.gif gives 40 x 30 although
        // its second frame is 20 x 12.
        EXPECT_EQ(picture.PictureSize(), c.screen);
        EXPECT_EQ(picture.size(), c.screen);
        EXPECT_EQ(picture.IsMultiFrameGif(), c.frames.size() > 1 ? TRUE : FALSE);
        if (c.frames.size() > 1) {
            // Every stand-alone GIF decodes, to the frame's own rectangle.
            ASSERT_EQ(picture.Frames().size(), c.frames.size());
            for (size_t i = 0; i < c.frames.size(); ++i)
                EXPECT_EQ(picture.Frames()[i].picture.size(),
                          QSize(int(c.frames[i].width), int(c.frames[i].height)));
        }
    }
}

TEST_F(PictureExTest, BlocksBetweenControlAndImageStayInTheirFrame) {
    // disposals.gif: an application extension before the first frame, a comment between the second
    // frame's control extension and its image, and one between the third and fourth frames.
    const Bytes data = Fixture("disposals.gif");
    const auto frames = ReadAll(data);
    ASSERT_EQ(frames.size(), 4u);
    // Looks for the text as raw bytes, so it finds it wherever it sits among the blocks of a
    // frame.
    const auto has = [](const Bytes& gif, const std::string& s) {
        return std::search(gif.begin(), gif.end(), s.begin(), s.end()) != gif.end();
    };
    // Six bytes of signature and version, seven of screen descriptor and three for each table
    // colour: 13 + 12 = 25. Each stand-alone frame has to start with these bytes or its colour
    // indexes would have no table.
    const size_t head = 13 + 3 * 4;  // 4-colour global table
    for (size_t i = 0; i < frames.size(); ++i) {
        SCOPED_TRACE(i);
        const Bytes& gif = frames[i].gif;
        EXPECT_TRUE(std::equal(data.begin(), data.begin() + head, gif.begin()));
        EXPECT_FALSE(has(gif, "NETSCAPE2.0"));
        EXPECT_FALSE(has(gif, "between frames"));
        // Only the frame with index 1 may hold this comment. Its 16 characters, the two introducer
        // bytes, the length and the terminator make the 20 bytes counted below.
        EXPECT_EQ(has(gif, "inside frame two"), i == 1);
    }
    // Header, control extension (8), the comment (20), the image (119), the trailer.
    EXPECT_EQ(frames[1].gif.size(), head + 8 + 20 + 119 + 1);
    // The frame after the comment between frames keeps its own delay and disposal.
    EXPECT_EQ(frames[3].delay, 2u);
    EXPECT_EQ(frames[3].disposal, 3u);
}

// A 2 x 1 screen with a 2-colour table, and a 1 x 1 image that decodes.
const Bytes kHead = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255};
// An image descriptor of ten bytes, the code size, one sub-block of two data bytes and the zero
// that ends the chain: 15 bytes in all. The cases below cut it by counting from its end, so a
// change in its length moves their cut points.
const Bytes kImage = {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0};
// The same image at the second pixel of the screen, so that left tells the two frames apart.
const Bytes kImageAt1 = {0x2C, 1, 0, 0, 0, 1, 0, 1, 0, 0, 2, 2, 0x44, 0x01, 0};
const Bytes kTrailer = {0x3B};
// Builds a control extension of eight bytes. The disposal sits from bit 2 of the flags upwards and
// the delay is stored low byte first: Control(7, 2) gives the flags 0x08 and the delay bytes 7 and
// 0.
Bytes Control(WORD delay, BYTE disposal) {
    return {0x21, 0xF9, 4, BYTE(disposal << 2), BYTE(delay & 0xFF), BYTE(delay >> 8), 0, 0};
}
const Bytes kApplication = {0x21, 0xFF, 11,  'N', 'E', 'T', 'S', 'C', 'A', 'P',
                            'E',  '2',  '.', '0', 3,   1,   0,   0,   0};
const Bytes kComment = {0x21, 0xFE, 3, 'a', 'b', 'c', 0};
// A plain text extension: a 12-byte header block, one sub-block with a single character and the
// terminator. It holds no image data, so the walk counts it as a frame while a file made of
// nothing else does not load.
const Bytes kText = {0x21, 0x01, 12, 0, 0, 0, 0, 2, 0, 1, 0, 1, 1, 0, 1, 1, 'x', 0};

// Each case sets what the block walk finds beside what loading makes of it, since the two can
// differ: two plain text blocks are two frames to the walk, yet the load fails.
TEST_F(PictureExTest, CraftedAndDamagedBytesStayWithinTheData) {
    // Differs from both TRUE and FALSE. It marks cases where a whole image comes first and the
    // rest is cut short, unknown or incomplete; there the walk must find one frame but either load
    // result is accepted.
    const int any = -1;
    const struct {
        const char* what;
        Bytes data;
        int frames;
        int loads;  // 1 TRUE, 0 FALSE, any: either
    } cases[] = {
        {"only the signature", {'G', 'I', 'F'}, 0, 0},
        {"screen descriptor cut short", Cut(kHead, 10), 0, 0},
        {"global table cut short", Cut(kHead, 2), 0, 0},
        {"screen without blocks", kHead, 0, 0},
        {"trailer only", Cat({kHead, kTrailer}), 0, 0},
        {"one image", Cat({kHead, kImage, kTrailer}), 1, 1},
        {"one image, no trailer", Cat({kHead, kImage}), 1, any},
        {"two images, the second with its control",
         Cat({kHead, kApplication, kImage, kComment, Control(7, 2), kComment, kImageAt1, kTrailer}), 2, 1},
        {"unknown extension label ends the walk", Cat({kHead, kImage, {0x21, 0x55, 1, 0, 0}, kImage}), 1,
         any},
        {"unknown block byte", Cat({kHead, {0x00}, kImage, kImage}), 0, 0},
        {"sub-block runs past the end", Cat({kHead, Cut(kImage, 5), {0x40, 1, 2}}), 0, 0},
        {"chain without its terminator", Cat({kHead, Cut(kImage, 1)}), 0, 0},
        {"image descriptor cut short", Cat({kHead, Cut(kImage, 6)}), 0, 0},
        {"local table past the end", Cat({kHead, {0x2C, 0, 0, 0, 0, 1, 0, 1, 0, 0x87, 2, 2, 0x44, 1, 0}}), 0,
         0},
        {"control extension cut short", Cat({kHead, kImage, Cut(Control(9, 1), 3)}), 1, any},
        {"control without image before the trailer", Cat({kHead, kImage, Control(9, 1), kTrailer}), 1, any},
        {"comment cut short", Cat({kHead, kImage, Cut(kComment, 2)}), 1, any},
        {"application extension cut short", Cat({kHead, Cut(kApplication, 9)}), 0, 0},
        {"plain text counts as a frame", Cat({kHead, kText, Control(10, 0), kImage, kTrailer}), 2, 1},
        {"plain text frames only", Cat({kHead, kText, kText, kTrailer}), 2, 0},
        {"not a picture at all", {'P', 'K', 3, 4, 0, 0, 0, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Zero here, because data that Attach refuses counts as having no frames.
        int counted = 0;
        const auto frames = ReadAll(c.data, &counted);
        EXPECT_EQ(counted, c.frames);
        EXPECT_EQ(static_cast<int>(frames.size()), c.frames);
        // A new control for each case. One that animates may still be playing when the scope ends,
        // so its destructor has to end the thread.
        CPictureEx picture;
        const BOOL loaded = Load(picture, c.data);
        if (c.loads != any) {
            EXPECT_EQ(loaded, c.loads);
        }
        // A failed load must not leave a buffer behind that could be painted.
        if (!loaded) {
            EXPECT_TRUE(picture.BackBuffer().isNull());
        }
        // Whatever loaded can be shown; a GIF with one decodable frame starts no thread.
        picture.StartDisplay();
        if (!picture.IsMultiFrameGif()) {
            EXPECT_FALSE(picture.IsAnimationRunning());
        }
    }

    // Here only the second image has a control extension, which shows that its values do not reach
    // back to the first: that one keeps kNoDelay and disposal 0.
    const auto crafted = ReadAll(Cat({kHead, kImage, Control(7, 2), kComment, kImageAt1, kTrailer}));
    ASSERT_EQ(crafted.size(), 2u);
    EXPECT_EQ(crafted[0].delay, kNoDelay);
    EXPECT_EQ(crafted[0].disposal, 0u);
    EXPECT_EQ(crafted[1].delay, 7u);
    EXPECT_EQ(crafted[1].disposal, 2u);
    EXPECT_EQ(crafted[1].left, 1u);
    // A frame with its control extension keeps the blocks up to its image.
    EXPECT_EQ(crafted[1].gif, Cat({kHead, Control(7, 2), kComment, kImageAt1, kTrailer}));
    // Without a control extension the frame is just the header, its image and the trailer; the
    // control and comment that follow belong to the next frame.
    EXPECT_EQ(crafted[0].gif, Cat({kHead, kImage, kTrailer}));
}

TEST_F(PictureExTest, EveryTruncationOfARealFileIsSafe) {
    for (const Bytes& full : {Fixture("disposals.gif"), AboutGif()}) {
        // The count for the prefix one byte shorter; it starts again with each file.
        int last = 0;
        for (size_t n = 0; n <= full.size(); ++n) {
            // A copy of exactly n bytes, so that a read past the cut leaves the allocation and a
            // memory checker can see it. A shorter length over the full buffer would hide such a
            // read.
            const Bytes part(full.begin(), full.begin() + n);
            int counted = 0;
            const auto frames = ReadAll(part, &counted);
            // A longer prefix never has fewer frames.
            ASSERT_GE(counted, last) << n;
            ASSERT_EQ(static_cast<int>(frames.size()), counted) << n;
            last = counted;
        }
        // Loading decodes, so only every 7th prefix: still covering each block's cut points in turn.
        for (size_t n = 0; n < full.size(); n += 7) {
            CPictureEx picture;
            const Bytes part(full.begin(), full.begin() + n);
            // A prefix may load or not, but a TRUE result has to come with a back buffer.
            if (Load(picture, part)) {
                EXPECT_FALSE(picture.BackBuffer().isNull());
            }
        }
    }
}

TEST_F(PictureExTest, StillPicturesAreDrawnOnceWithoutAThread) {
    const struct {
        const char* name;
        QSize size;
        QPoint probe;
        QColor colour;
    } cases[] = {
        {"still.png", {17, 9}, {16, 0}, kYellow},
        {"single.gif", {20, 10}, {5, 5}, kGreen},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CPictureEx picture;
        ASSERT_TRUE(Load(picture, Fixture(c.name)));
        EXPECT_FALSE(picture.IsMultiFrameGif());
        EXPECT_EQ(picture.PictureSize(), c.size);
        picture.StartDisplay();
        EXPECT_FALSE(picture.IsAnimationRunning());
        EXPECT_EQ(picture.BackBuffer().pixelColor(c.probe), c.colour);
        // The probe is read twice, from the back buffer and from the widget as Qt renders it, so a
        // picture that is drawn but not painted would fail here.
        EXPECT_EQ(picture.grab().toImage().pixelColor(c.probe), c.colour);
    }
    CPictureEx picture;
    // A missing resource gives FALSE, and the same control must still be able to load the next
    // one.
    EXPECT_FALSE(picture.LoadFromResource(999, "GIF"));
    EXPECT_TRUE(picture.LoadFromResource(147, "GIF"));
    EXPECT_TRUE(picture.IsMultiFrameGif());
}

// Waits until the frame at index `at` of the first round was drawn and gives the back buffer then.
QImage BufferAtFrame(const Bytes& gif, size_t at) {
    // A null image means that the load failed or the frame did not come in time, so callers check
    // for it before they read pixels. The recorder is attached before the start, or the first
    // frames could be missed and the index would be off.
    CPictureEx picture;
    FrameRecorder rec;
    rec.Attach(picture, true);
    if (!Load(picture, gif)) return QImage();
    picture.StartDisplay();
    // WaitFor takes a number of frames and not an index: index 2 needs three drawn frames. More
    // may be drawn before the stop, but the shot is picked by its index.
    if (!rec.WaitFor(at + 1, milliseconds(5000))) return QImage();
    picture.StopAnimation();
    return rec.Shots()[at].buffer;
}

TEST_F(PictureExTest, OffsetFrameIsDrawnOnceAtItsOwnPlace) {
    const QImage shot = BufferAtFrame(Fixture("offset.gif"), 1);
    ASSERT_FALSE(shot.isNull());
    // The 20 x 12 frame at (10, 6) covers (10, 6) to (29, 17) and nothing else.
    const struct {
        // Two opposite corners of the frame and the pixels just outside them. Red is the first
        // frame, which its disposal 1 leaves standing.
        QPoint at;
        QColor colour;
    } probes[] = {{{10, 6}, kBlue}, {{29, 17}, kBlue}, {{9, 6}, kRed},   {{10, 5}, kRed},
                  {{30, 17}, kRed}, {{29, 18}, kRed},  {{39, 29}, kRed}, {{0, 0}, kRed}};
    for (const auto& p : probes) EXPECT_EQ(shot.pixelColor(p.at), p.colour) << p.at.x() << "," << p.at.y();
}

TEST_F(PictureExTest, DisposalOfAFrameBeforeTheNextOne) {
    // When the third frame is drawn, the second frame's rectangle at (4, 4) shows what its disposal
    // left: the frame itself (1), the background (2) or what was there before it (3).
    const QColor background = CPictureEx().palette().color(QPalette::Button);
    // The background is the control's own button colour from its palette, not a colour out of the
    // GIF.
    const struct {
        const char* name;
        QColor second;
    } cases[] = {{"regions_1.gif", kBlue}, {"regions_2.gif", background}, {"regions_3.gif", kRed}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage shot = BufferAtFrame(Fixture(c.name), 2);
        ASSERT_FALSE(shot.isNull());
        // The second frame is 8 x 8 at (4, 4), so (11, 11) is its last pixel and the whole
        // rectangle must have been handled. The third frame starts at (20, 4) and covers (22, 6),
        // while (1, 1) lies outside both and keeps the first frame's red.
        EXPECT_EQ(shot.pixelColor(6, 6), c.second);
        EXPECT_EQ(shot.pixelColor(11, 11), c.second);
        EXPECT_EQ(shot.pixelColor(22, 6), kGreen);
        EXPECT_EQ(shot.pixelColor(1, 1), kRed);
    }
}

TEST_F(PictureExTest, FramesFollowTheirDelaysAndStartOver) {
    const struct {
        const char* what;
        Bytes data;
        int frames;
        // The time each frame should stay. Delays of 0 to 4 hundredths and a missing delay all
        // play at 100 ms, while 40 hundredths are kept as 400 ms.
        int ms;
    } cases[] = {
        {"resource 147: 40 hundredths", AboutGif(), 10, 400},
        {"delays 0 to 4 hundredths", Fixture("short_delays.gif"), 5, 100},
        {"no control extension", Fixture("no_control.gif"), 3, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CPictureEx picture;
        FrameRecorder rec;
        rec.Attach(picture);
        ASSERT_TRUE(Load(picture, c.data));
        picture.StartDisplay();
        EXPECT_TRUE(picture.IsAnimationRunning());
        // Two frames more than one round, so the start of the second is covered: with ten frames,
        // shots 10 and 11 must be frames 0 and 1 again.
        const size_t want = c.frames + 2;
        // Three times the nominal duration and two seconds on top; for ten frames of 400 ms that
        // is 400 * 12 * 3 + 2000 = 16400 ms.
        ASSERT_TRUE(rec.WaitFor(want, milliseconds(c.ms * int(want) * 3 + 2000)));
        picture.StopAnimation();
        const auto shots = rec.Shots();
        std::vector<long> gaps;
        for (size_t i = 0; i < want; ++i) {
            EXPECT_EQ(shots[i].frame, int(i % c.frames));
            if (i)
                gaps.push_back(
                    std::chrono::duration_cast<milliseconds>(shots[i].at - shots[i - 1].at).count());
        }
        // A frame is never cut short; the median stays close to the delay on a busy machine.
        for (long g : gaps) EXPECT_GE(g, c.ms - 2);
        // Puts the median in the middle without a full sort. Twelve shots give eleven gaps, and
        // the one at index 5 is compared, so a few late frames do not fail the test.
        std::nth_element(gaps.begin(), gaps.begin() + gaps.size() / 2, gaps.end());
        EXPECT_LE(gaps[gaps.size() / 2], c.ms + 60);
    }
}

TEST_F(PictureExTest, EveryWayOfStoppingEndsALongDelayAtOnce) {
    const Bytes longDelay = Fixture("long_delay.gif");  // 5 s per frame
    const struct {
        const char* what;
        // Takes the pointer by reference so that one of the cases can destroy the control itself.
        std::function<void(std::unique_ptr<CPictureEx>&)> stop;
    } cases[] = {
        {"StopAnimation", [](auto& p) { p->StopAnimation(); }},
        {"Unload", [](auto& p) { p->Unload(); }},
        {"loading another picture", [](auto& p) { Load(*p, Fixture("single.gif")); }},
        {"destroying the control", [](auto& p) { p.reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto picture = std::make_unique<CPictureEx>();
        FrameRecorder rec;
        rec.Attach(*picture);
        ASSERT_TRUE(Load(*picture, longDelay));
        picture->StartDisplay();
        // Once the first frame is drawn the thread has five seconds to wait, so the stop falls
        // into that delay. A stop that let the delay run out would miss the 100 ms limit by far.
        ASSERT_TRUE(rec.WaitFor(1, milliseconds(5000)));
        const auto t0 = std::chrono::steady_clock::now();
        c.stop(picture);
        EXPECT_LT(std::chrono::steady_clock::now() - t0, milliseconds(100));
        // Empty after the case that destroys the control.
        if (picture) {
            EXPECT_FALSE(picture->IsAnimationRunning());
        }
        // Ending the wait early must not draw the next frame.
        EXPECT_EQ(rec.Count(), 1u);
    }
    // Starting twice keeps one thread; the control plays again after a stop.
    CPictureEx picture;
    FrameRecorder rec;
    rec.Attach(picture);
    ASSERT_TRUE(Load(picture, Fixture("short_delays.gif")));
    picture.StartDisplay();
    picture.StartDisplay();
    ASSERT_TRUE(rec.WaitFor(2, milliseconds(5000)));
    picture.StopAnimation();
    // Read after the stop, when no thread can add frames any more, so it splits the shots cleanly
    // into those before and those after the restart.
    const size_t before = rec.Count();
    picture.StartDisplay();
    ASSERT_TRUE(rec.WaitFor(before + 2, milliseconds(5000)));
    const auto shots = rec.Shots();
    // It goes on from where it stopped (or from the next frame when the stop came between two).
    const int last = shots[before - 1].frame;
    // The file has five frames, hence the wrap: after a stop at frame 4 the next shot is 4 again
    // or 0.
    EXPECT_TRUE(shots[before].frame == last || shots[before].frame == (last + 1) % 5) << last;
}

}  // namespace
