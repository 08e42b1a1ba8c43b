// Frames of an animated GIF composed by their disposal methods, with delays, transparency and
// the loop flag. gif_anim.gif (8 x 6; colours red, green, blue, white):
//   0: whole screen red, keep, 10/100 s
//   1: green 4 x 3 at (2, 1), its top-left pixel the transparent index (white), dispose to
//      background, 20/100 s
//   2: 6 x 5 at (4, 2), past the right and bottom edges, interlaced, own colour map, rows
//      alternating cyan and yellow, restore previous, 0 s
//   3: white 2 x 2 at (0, 0), 5/100 s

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
    struct Probe { int frame, x, y; Color32 expected; const char* why; };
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

} // namespace
} // namespace ss
