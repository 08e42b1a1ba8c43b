// Frames of an animated GIF composed by their disposal methods, with delays, transparency and
// the loop flag. gif_anim.gif (8 x 6; colours red, green, blue, white):
//   0: whole screen red, keep, 10/100 s
//   1: green 4 x 3 at (2, 1), its top-left pixel the transparent index (white), dispose to
//      background, 20/100 s
//   2: 6 x 5 at (4, 2), past the right and bottom edges, interlaced, own colour map, rows
//      alternating cyan and yellow, restore previous, 0 s
//   3: white 2 x 2 at (0, 0), 5/100 s

#include "render/decode/decode_limits.h"
#include "render/decode/picture_decoder.h"
#include "render/picture_fixtures.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

constexpr Color32 kRed = 0xFFFF0000, kGreen = 0xFF00FF00, kWhite = 0xFFFFFFFF;
constexpr Color32 kCyan = 0xFF00FFFF, kYellow = 0xFFFFFF00, kClear = 0x00000000;

DecodedPicture DecodeFile(const char* name)
{
    const DecodeResult result = DecodePicture(test::ReadPictureFile(name), ".gif");
    EXPECT_TRUE(result) << result.Error();
    return result ? *result : DecodedPicture{};
}

TEST(DecodeGif, AnimationFacts)
{
    const DecodedPicture decoded = DecodeFile("gif_anim.gif");
    ASSERT_TRUE(decoded.Animation);
    const GifAnimation& gif = *decoded.Animation;
    EXPECT_EQ(gif.Width, 8);
    EXPECT_EQ(gif.Height, 6);
    ASSERT_EQ(gif.FrameCount(), 4);
    EXPECT_EQ(gif.Frames[0].DelayMs, 100);
    EXPECT_EQ(gif.Frames[1].DelayMs, 200);
    EXPECT_EQ(gif.Frames[2].DelayMs, 0);
    EXPECT_EQ(gif.Frames[3].DelayMs, 50);
    EXPECT_TRUE(gif.Loops);
    EXPECT_TRUE(gif.IsTransparent());
    EXPECT_EQ(gif.TransparentColor(0), std::nullopt);
    EXPECT_EQ(gif.TransparentColor(1), kWhite);
    EXPECT_EQ(gif.Frames[2].Bounds, (Rect{4, 2, 8, 6}));

    EXPECT_FALSE(DecodeFile("gif_anim_noloop.gif").Animation->Loops);
}

TEST(DecodeGif, FramesComposedByDisposal)
{
    const DecodedPicture decoded = DecodeFile("gif_anim.gif");
    GifAnimator animator(decoded.Animation);
    struct Probe {
        int frame, x, y;
        Color32 expected;
        const char* why;
    };
    const Probe probes[] = {
        {0, 0, 0, kRed, "frame 0 covers the screen"},
        {1, 2, 1, kRed, "transparent pixel shows the frame below"},
        {1, 3, 1, kGreen, "frame 1 drawn"},
        {1, 0, 0, kRed, "outside frame 1"},
        {2, 3, 3, kClear, "frame 1 disposed to background"},
        {2, 2, 1, kClear, "frame 1 disposed to background, under its transparent pixel too"},
        {2, 4, 2, kCyan, "frame 2 row 0 (first interlace pass), own colour map"},
        {2, 4, 3, kYellow, "frame 2 row 1 (last interlace pass)"},
        {2, 7, 5, kYellow, "frame 2 clipped at the screen's corner"},
        {3, 4, 2, kClear, "frame 2 restored to what it covered"},
        {3, 7, 5, kRed, "frame 2 restored to what it covered"},
        {3, 1, 1, kWhite, "frame 3 drawn"},
        {0, 4, 2, kRed, "back to frame 0 after the loop"},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(animator.Compose(p.frame).Pixel(p.x, p.y), p.expected) << "frame " << p.frame << ": " << p.why;

    EXPECT_EQ(decoded.Picture.Pixel(5, 5), kRed) << "the picture is frame 0";
}

TEST(DecodeGif, TransparentIndexBecomesAlphaZero)
{
    const DecodedPicture decoded = DecodeFile("gif_transparent.gif");
    const Bitmap32 reference = test::LoadPam("pal16.pam");
    ASSERT_EQ(decoded.Animation->FrameCount(), 1);
    EXPECT_EQ(decoded.Animation->TransparentColor(0), 0xFFFF00FF);  // index 5 of the colour map
    for (int y = 0; y < reference.Height(); ++y)
        for (int x = 0; x < reference.Width(); ++x) {
            const Color32 expected = (x + 3 * y) % 16 == 5 ? kClear : reference.Pixel(x, y);
            ASSERT_EQ(decoded.Picture.Pixel(x, y), expected) << x << ", " << y;
        }
}

struct FrameHeader {
    int Width, Height;
    bool RestorePrevious = false;
};

// A GIF with the given screen and frames, each at (0, 0). Every frame carries the LZW data of one
// pixel: enough for a 1 x 1 frame, far too little for a larger one, which the decoder drops.
std::vector<uint8_t> GifOfFrames(int width, int height, const std::vector<FrameHeader>& frames)
{
    std::vector<uint8_t> b = {'G', 'I', 'F', '8', '9', 'a'};
    auto put16 = [&b](int v) { b.push_back(uint8_t(v)), b.push_back(uint8_t(v >> 8)); };
    put16(width);
    put16(height);
    b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255});  // two global colours
    for (const FrameHeader& f : frames) {
        b.insert(b.end(), {0x21, 0xF9, 4, uint8_t(f.RestorePrevious ? 3 << 2 : 1 << 2), 10, 0, 0, 0});
        b.push_back(0x2C);
        put16(0), put16(0), put16(f.Width), put16(f.Height);
        b.insert(b.end(), {0, 2, 2, 0x44, 0x01, 0});  // clear, index 0, end
    }
    b.push_back(0x3B);
    return b;
}

// Frames are stored at one byte per pixel; the first frame composed, the animator's canvas and the
// area it saves for "restore previous" take four bytes per pixel each. A GIF whose frame headers add
// up to more than the budget is refused before its frames are read, whatever its file size.
TEST(DecodeGif, MemoryBudgetCountsFramesAndComposition)
{
    static_assert(kMaxGifBytes == uint64_t(512) << 20, "the cases are sized for a 512 MiB budget");
    const FrameHeader full{5000, 5000};
    const FrameHeader fullRestoring{5000, 5000, true};
    struct Case {
        const char* Name;
        int Width, Height;
        std::vector<FrameHeader> Frames;
        bool OverBudget;
    };
    const Case cases[] = {
        {"13 frames of 25 MP: 325 MB stored + 2 x 100 MB composed", 5000, 5000, std::vector(13, full), false},
        {"14 frames of 25 MP", 5000, 5000, std::vector(14, full), true},
        {"13 frames, one restoring what it covered", 5000, 5000,
         [&] {
             auto f = std::vector(12, full);
             f.push_back(fullRestoring);
             return f;
         }(),
         true},
        {"2 tiny frames on a 100 MP screen: 2 x 400 MB composed", 10000, 10000, {{1, 1}, {1, 1}}, true},
        {"1 large frame on a 100 MP screen: nothing to animate", 10000, 10000, {{10000, 10000}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const DecodeResult result = DecodePicture(GifOfFrames(c.Width, c.Height, c.Frames), ".gif");
        ASSERT_FALSE(result) << "over the budget, or every large frame dropped for its missing data";
        EXPECT_EQ(result.Error().find("limit") != std::string::npos, c.OverBudget) << result.Error();
    }
}

}  // namespace
}  // namespace ss
