// The analog clock: hand angles, the hands drawn by pixels, the composite's once-a-second
// rebuild, the wake-ups it asks for, and faulty named data.

#include "memory_provider.h"
#include "overlay/analog_clock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace ss {
namespace {

using test::MemoryProvider;

// All four colours are opaque, and each hand lights a different channel, so Shows, which compares
// red, green and blue to within 40, can tell the face and each hand apart.
constexpr uint32_t kFace = 0xFFFFFFFF, kHour = 0xFFFF0000, kMinute = 0xFF00FF00, kSecond = 0xFF0000FF;
// The size is odd so that pixel 50 is the exact middle, with 50 pixels on each side.
constexpr int kSize = 101;  // centre (50, 50)

// A face-sized hand pointing to 12: a line three pixels wide from the centre up.
std::string Hand(int length, uint32_t colour)
{
    std::vector<uint32_t> px(size_t(kSize * kSize), 0);
    // Rows run from 50 - length down to the centre row inclusive, so length 20 fills rows 30 to 50
    // in columns 49 to 51. Every other pixel stays 0, which is transparent.
    for (int y = 50 - length; y <= 50; ++y)
        for (int x = 49; x <= 51; ++x)
            px[size_t(y * kSize + x)] = colour;
    return test::Png(kSize, kSize, px);
}

// The face and hands share one size and centre. The minute hand (45) reaches past the second hand
// (30), which reaches past the hour hand (20), so a pixel straight above the centre shows which
// hand covers it.
MemoryProvider ClockData()
{
    MemoryProvider p;
    p.SetPicture("o:clock:face", kSize, kSize, kFace);
    p.Blocks["o:clock:hand h"] = Hand(20, kHour);
    p.Blocks["o:clock:hand min"] = Hand(45, kMinute);
    p.Blocks["o:clock:hand sec"] = Hand(30, kSecond);
    return p;
}

LocalTime At(int h, int m, int s, int ms = 0)
{
    LocalTime t;
    t.Hour = h;
    t.Minute = m;
    t.Second = s;
    t.Millisecond = ms;
    // Milliseconds since midnight, which is enough to compare wake-up times: At(12, 0, 1) gives
    // (720 * 60 + 1) * 1000 = 43201000.
    t.UnixMs = ((h * 60 + m) * 60 + s) * 1000LL + ms;
    return t;
}

// The colour is clearly that one: within 40 on every channel.
::testing::AssertionResult Shows(const Bitmap32& b, int x, int y, uint32_t argb)
{
    const uint32_t p = b.Pixel(x, y);
    for (int shift : {0, 8, 16})
        if (std::abs(int(p >> shift & 0xFF) - int(argb >> shift & 0xFF)) > 40)
            return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is " << std::hex << p;
    return ::testing::AssertionSuccess();
}

TEST(ClockHands, AnglesAtTheQuarterHalfAndThreeQuarters)
{
    // One minute mark is 6 degrees, here in radians. Angles run clockwise from 12.
    constexpr double step = std::numbers::pi / 30;
    struct Case {
        int H, M, S;
        double Hour, Minute, Second;
    };
    // The hour hand moves with the minutes but not the seconds, the minute hand moves with the
    // seconds, and the hour angle is not reduced to 12 hours. 15:30 gives 75 + 2.5 = 77.5 steps,
    // more than a full turn. At 10:20:45 the 45 seconds leave the hour hand unchanged.
    const Case cases[] = {
        {3, 0, 0, std::numbers::pi / 2, 0, 0},
        {15, 30, 0, (75 + 150.0 / 60) * step, 30 * step, 0},
        {10, 20, 45, (50 + 100.0 / 60) * step, (20 + 45.0 / 60) * step, 45 * step},
    };
    for (const Case& c : cases) {
        const HandAngles a = ClockHandAngles(c.H, c.M, c.S);
        EXPECT_NEAR(a.Hour, c.Hour, 1e-12) << c.H << ":" << c.M << ":" << c.S;
        EXPECT_NEAR(a.Minute, c.Minute, 1e-12);
        EXPECT_NEAR(a.Second, c.Second, 1e-12);
    }
}

TEST(Clock, HandsPointToTheTime)
{
    MemoryProvider data = ClockData();
    Random rng;
    TOverlayAnimationAnalogClock clock(data, rng);
    ASSERT_TRUE(clock.Enabled);
    Bitmap32 target(kSize, kSize);

    clock.Render(target, 1, 0, At(3, 0, 0));
    // Turned to 3, the 20-pixel hour hand covers x 50 to 70 on row 50, and x 66 is 16 pixels out.
    EXPECT_TRUE(Shows(target, 66, 50, kHour)) << "hour hand at 3";
    EXPECT_TRUE(Shows(target, 50, 10, kMinute)) << "minute hand at 12, past the second hand";
    EXPECT_TRUE(Shows(target, 50, 25, kSecond)) << "second hand at 12, over the minute hand";
    EXPECT_TRUE(Shows(target, 34, 50, kFace));

    target.Clear(0);
    clock.Render(target, 1, 0, At(15, 30, 45));
    const double hour = (75 + 150.0 / 60) * std::numbers::pi / 30, minute = 30.75 * std::numbers::pi / 30;
    // Finds the tip of a hand of a given length at a clockwise angle, with y growing downwards.
    // Lengths 16 and 38 stay short of the 20- and 45-pixel hands.
    auto tip = [](double angle, int length) {
        return std::pair{int(std::lround(50 + length * std::sin(angle))),
                         int(std::lround(50 - length * std::cos(angle)))};
    };
    const auto [hx, hy] = tip(hour, 16);
    const auto [mx, my] = tip(minute, 38);
    EXPECT_TRUE(Shows(target, hx, hy, kHour)) << "hour hand just past half past three";
    EXPECT_TRUE(Shows(target, mx, my, kMinute)) << "minute hand past 6";
    // 45 seconds puts the second hand three quarters of the way round, pointing left to x 25.
    EXPECT_TRUE(Shows(target, 25, 50, kSecond)) << "second hand at 9";
    EXPECT_TRUE(Shows(target, 50, 10, kFace)) << "nothing left at 12";
}

TEST(Clock, RebuildsItsPictureOnceASecondAndAsksToBeDrawnThen)
{
    MemoryProvider data = ClockData();
    Random rng;
    TOverlayAnimationAnalogClock clock(data, rng);
    Bitmap32 target(kSize, kSize);
    EXPECT_EQ(clock.NextChange(At(12, 0, 0, 250)), At(12, 0, 0, 250).UnixMs) << "never drawn";
    clock.Render(target, 1, 0, At(12, 0, 0, 250));
    // Drawn at 0.250 s, the clock is next due at 12:00:01.000, even when asked at 0.600 s.
    EXPECT_EQ(clock.NextChange(At(12, 0, 0, 600)), At(12, 0, 1).UnixMs);
    EXPECT_EQ(clock.Bounds(), (Rect{0, 0, kSize, kSize}));

    // A new second hand shows from the next second on, not within the same second.
    clock.SecondHandLayer.Bitmap.Clear(0);
    // This is still within second 0, so the composite is not rebuilt and the erased second hand
    // still shows.
    clock.Render(target, 1, 0, At(12, 0, 0, 900));
    EXPECT_TRUE(Shows(target, 50, 25, kSecond));
    // Once second 1 has begun, NextChange returns the time it is asked about: a rebuild is due.
    EXPECT_EQ(clock.NextChange(At(12, 0, 1, 5)), At(12, 0, 1, 5).UnixMs);
    clock.Render(target, 1, 0, At(12, 0, 1, 5));
    // The rebuilt composite has no second hand at (50, 25), so the minute hand beneath shows.
    EXPECT_TRUE(Shows(target, 50, 25, kMinute));

    clock.Notify(1);
    EXPECT_EQ(clock.NextChange(At(12, 0, 1, 10)), At(12, 0, 2).UnixMs) << "only event 0 moves the clock";
    clock.Notify(0);
    EXPECT_EQ(clock.NextChange(At(12, 0, 1, 10)), At(12, 0, 1, 10).UnixMs);
}

TEST(Clock, HandsLargerThanTheFaceShowOnlyOnTheFace)
{
    // A 41 x 41 disc of radius 20 sits under a 121 x 121 hand, whose one-pixel line runs from its
    // centre (60, 60) up to row 0.
    MemoryProvider data;
    std::vector<uint32_t> face(41 * 41, 0);
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 41; ++x)
            if ((x - 20) * (x - 20) + (y - 20) * (y - 20) <= 400)
                face[size_t(y * 41 + x)] = kFace;
    data.Blocks["o:clock:face"] = test::Png(41, 41, face);
    std::vector<uint32_t> hand(121 * 121, 0);
    for (int y = 0; y <= 60; ++y)
        hand[size_t(y * 121 + 60)] = kHour;
    data.Blocks["o:clock:hand h"] = test::Png(121, 121, hand);
    Random rng;
    TOverlayAnimationAnalogClock clock(data, rng);
    Bitmap32 target(41, 41);
    clock.Render(target, 1, 0, At(0, 0, 0));
    // The composite takes the face's size, not the hand's. Its alpha equals the face's at every
    // pixel, so the hand adds nothing outside the disc.
    EXPECT_EQ(clock.Composite.Width(), 41);
    for (int y = 0; y < 41; ++y)
        for (int x = 0; x < 41; ++x)
            EXPECT_EQ(AlphaOf(clock.Composite.Pixel(x, y)), face[size_t(y * 41 + x)] >> 24) << x << "," << y;
}

TEST(Clock, FaultyNamedDataLeavesANeutralClock)
{
    Random rng;
    MemoryProvider none;
    EXPECT_FALSE(TOverlayAnimationAnalogClock(none, rng).Enabled) << "no face, no clock";

    // A face that is no PNG: the clock draws nothing and never asks to be drawn.
    MemoryProvider broken;
    broken.Blocks["o:clock:face"] = "GIF89a not a png";
    TOverlayAnimationAnalogClock clock(broken, rng);
    Bitmap32 target(50, 50);
    target.Clear(0xFF123456);
    clock.Render(target, 1, 0, At(1, 2, 3));
    // Render leaves the fill untouched, NextChange returns zero and Bounds is empty.
    EXPECT_EQ(target.Pixel(25, 25), 0xFF123456u);
    EXPECT_FALSE(clock.NextChange(At(1, 2, 4)));
    EXPECT_TRUE(clock.Bounds().IsEmpty());

    // An integer of the wrong length reads as 0: the centre.
    MemoryProvider odd = ClockData();
    odd.Blocks["o:clock:position"] = std::string(8, '\x05');
    TOverlayAnimationAnalogClock centred(odd, rng);
    Bitmap32 wide(301, 201);
    centred.Render(wide, 1, 0, At(1, 2, 3));
    // Code 0 centres the 101-pixel box: ((301 - 101) / 2, (201 - 101) / 2) = (100, 50).
    EXPECT_EQ(centred.Bounds(), MakeRect(100, 50, kSize, kSize));
    // The position actually used is published under ClockPos.
    EXPECT_EQ(odd.GetValue("ClockPos"), "0");
}

}  // namespace
}  // namespace ss
