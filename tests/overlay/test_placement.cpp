// Where the clock and the calendar stand: the placement codes, and random places that never
// collide.

#include "common/box_text_engine.h"
#include "memory_provider.h"
#include "overlay/analog_clock.h"
#include "overlay/calendar.h"
#include "overlay/overlay_placement.h"

#include <gtest/gtest.h>

#include <set>

namespace ss {
namespace {

using test::MemoryProvider;

// Margins are left, top, right and bottom, and spacing keeps the box that far inside them. Codes
// are 0 for the centre, 1 top left, 2 top right, 3 top centre, 4 bottom left, 5 bottom right and 6
// bottom centre.
TEST(OverlayPlacement, CodesPlaceTheBoxByTheEdgesAndMargins)
{
    struct Case {
        int Code, W, H, w, h, Spacing;
        OverlayMargins Margins;
        std::optional<Point> Expected;
    };
    // Code 5 gives 1920 - 200 - 10 = 1710. Code 0 gives 4 + (100 - 4 - 10 - 20) / 2 = 37. Code 3
    // on a 101-wide screen rounds (101 - 20) / 2 = 40.5 down to 40. Code 4 gives 100 - 3 - 7 - 20
    // = 70. Codes 7 and -1 place nothing.
    const Case cases[] = {
        {5, 1920, 1080, 200, 200, 10, {}, Point{1710, 870}},
        {1, 1920, 1080, 300, 200, 20, {5, 8, 0, 0}, Point{25, 28}},
        {0, 100, 100, 20, 20, 7, {4, 6, 10, 0}, Point{37, 43}},
        {2, 100, 100, 20, 20, 7, {4, 6, 10, 3}, Point{63, 13}},
        {3, 101, 100, 20, 20, 7, {}, Point{40, 7}},
        {4, 100, 100, 20, 20, 7, {4, 6, 10, 3}, Point{11, 70}},
        {6, 101, 100, 20, 20, 7, {}, Point{40, 73}},
        {7, 100, 100, 20, 20, 7, {}, std::nullopt},
        {-1, 100, 100, 20, 20, 7, {}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto at = PlaceOverlay(c.Code, c.W, c.H, c.w, c.h, c.Spacing, c.Margins);
        ASSERT_EQ(at.has_value(), c.Expected.has_value()) << "code " << c.Code;
        if (at) {
            EXPECT_EQ(*at, *c.Expected) << "code " << c.Code;
        }
    }
}

class RandomPlaces : public ::testing::Test {
protected:
    RandomPlaces()
    {
        // A 40 x 40 clock face and a 60 x 50 calendar background are all the two overlays need to
        // be drawn on the 640 x 480 frame.
        data.SetPicture("o:clock:face", 40, 40, 0xFFFFFFFF);
        data.SetPicture("o:cld:bg", 60, 50, 0xFFFFFFFF);
        data.SetInteger("o:cld:aspect", 10000000);
    }
    std::unique_ptr<TOverlayAnimationCalendar> Calendar()
    {
        return std::make_unique<TOverlayAnimationCalendar>(data, rng, text, text.Names, LocalTime{});
    }

    MemoryProvider data;
    Random rng{42};
    test::BoxTextEngine text;
    Bitmap32 frame{640, 480};
};

TEST_F(RandomPlaces, ClockAndCalendarNeverTakeTheSamePlace)
{
    data.SetInteger("o:clock:position", kRandomPosition);
    data.SetInteger("o:cld:position", kRandomPosition);
    TOverlayAnimationAnalogClock clock(data, rng);
    auto calendar = Calendar();
    std::set<int> clockPlaces, calendarPlaces;
    // Each round sends event 0 to both overlays and then renders them. The two codes must differ
    // every time, and ClockPos and CalendPos must report the codes in use.
    for (int change = 0; change < 300; ++change) {
        clock.Notify(0);
        calendar->Notify(0);
        clock.Render(frame, 1, 0, LocalTime{});
        calendar->Render(frame, 1, 0, LocalTime{});
        ASSERT_NE(clock.PositionCode, calendar->PositionCode) << "item change " << change;
        EXPECT_EQ(data.GetValue("ClockPos"), std::to_string(clock.PositionCode));
        EXPECT_EQ(data.GetValue("CalendPos"), std::to_string(calendar->PositionCode));
        clockPlaces.insert(clock.PositionCode);
        calendarPlaces.insert(calendar->PositionCode);
    }
    // Seven distinct codes, 0 to 6, so over 300 rounds each overlay reaches every place.
    EXPECT_EQ(clockPlaces.size(), 7u);
    EXPECT_EQ(calendarPlaces.size(), 7u);
}

TEST_F(RandomPlaces, ARandomClockAvoidsAFixedCalendarAndALoneCalendarGoesAnywhere)
{
    data.SetInteger("o:clock:position", kRandomPosition);
    data.SetInteger("o:cld:position", 2);
    auto fixed = Calendar();
    TOverlayAnimationAnalogClock clock(data, rng);
    std::set<int> places;
    for (int change = 0; change < 200; ++change) {
        clock.Notify(0);
        clock.Render(frame, 1, 0, LocalTime{});
        places.insert(clock.PositionCode);
    }
    // A calendar fixed at code 2 removes just that place from the clock's choices.
    EXPECT_EQ(places, (std::set<int>{0, 1, 3, 4, 5, 6}));

    MemoryProvider alone;
    alone.SetPicture("o:cld:bg", 60, 50, 0xFFFFFFFF);
    alone.SetInteger("o:cld:position", kRandomPosition);
    TOverlayAnimationCalendar calendar(alone, rng, text, text.Names, LocalTime{});
    places.clear();
    for (int change = 0; change < 200; ++change) {
        calendar.Notify(0);
        calendar.Render(frame, 1, 0, LocalTime{});
        places.insert(calendar.PositionCode);
    }
    // With no clock face in this data, the calendar reaches all seven codes.
    EXPECT_EQ(places.size(), 7u);
}

}  // namespace
}  // namespace ss
