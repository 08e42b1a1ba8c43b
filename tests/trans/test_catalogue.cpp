/*
 * Checks the effect catalogue: names by number, durations by speed, conversion between a set of
 * effects and its byte string, and random choice from such a string.
 */
#include "trans/effect_catalogue.h"

#include <gtest/gtest.h>

#include <iterator>

namespace ss {
namespace {

// The names in their order are the vocabulary shared by the settings, the package and the
// configuration panel: effect number i is the i-th name.
TEST(EffectCatalogue, NamesInCatalogueOrder)
{
    const char* const names[] = {
        "Slide From Up Left",
        "Slide From Up Right",
        "Slide From Bottom Right",
        "Slide From Bottom Left",
        "Slide From Left",
        "Slide From Right",
        "Slide From Bottom",
        "Slide From Up",
        "Door Close",
        "Door Open",
        "Close From Corners",
        "Iris Close",
        "Sliding Jaws Vertical",
        "Falling Columns",
        "Sliding Jaws Horizontal",
        "Sliding Columns",
        "Vertical Two Part Slide",
        "Horizontal Two Part Slide",
        "Sliding Columns From Sides",
        "Sliding Columns From Up & Bottom",
        "Blinds Slide Right",
        "Blinds Slide Left",
        "Unfold From Left",
        "Unfold From Right",
        "Unfold From Up",
        "Unfold From Bottom",
        "Unfold From Up Left",
        "Unfold From Up Right",
        "Unfold From Bottom Right",
        "Unfold From Bottom Left",
        "Unfold From Both Sides",
        "Unfold From Middle To Sides",
        "Unfold From All Corners",
        "Unfolding Iris",
        "Unfolding Vertical Jaws",
        "Unfolding Falling Columns",
        "Unfolding Horizontal Jaws",
        "Unfolding Horizontal Columns",
        "Vertical Two Part Unfold",
        "Horizontal Two Part Unfold",
        "Unfolding Columns Horizontally",
        "Unfolding Columns Vertically",
        "Vertical Lines From Sides",
        "Horizontal Lines From Up & Bottom",
        "Vertical Lines From Left & Back",
        "Horizontal Lines From Up & Back",
        "Horizontal Lines From Left",
        "Horizontal Lines From Right",
        "Horizontal Lines From Left & Back",
        "Horizontal Lines From Right & Back",
        "Horizontal Lines From Both Sides",
        "Vertical Lines From Up",
        "Vertical Lines From Bottom",
        "Vertical Lines From Up & Back",
        "Vertical Lines From Bottom & Back",
        "Vertical Lines From Up & Bottom",
        "Cross Lines From Bottom Left",
        "Cross Lines From Up Left",
        "Cross Lines From Bottom Right",
        "Cross Lines From Up Right",
        "Sweep From Left",
        "Sweep From Up",
        "Download From Left",
        "Download From Up",
        "Line Drop From Right",
        "Line Drop From Left",
        "Line Drop From Bottom",
        "Line Drop From Up",
        "Box Out",
        "Box In",
        "Ellipse Out",
        "Ellipse In",
        "Ellipse From Left",
        "Ellipse From Right",
        "Ellipse From Up",
        "Ellipse From Bottom",
        "Diagonal Unfold From Up Left",
        "Diagonal Unfold From Up Right",
        "Diagonal Unfold From Bottom Right",
        "Diagonal Unfold From Bottom Left",
        "Propeller Clockwise",
        "Propeller Counter-Clockwise",
        "Clock",
        "Clock Counter-Clockwise",
        "Chaos Star",
        "Window Washer",
        "Triangles",
        "Quarter Clock To Bottom Right",
        "Quarter Clock To Up Left 1",
        "Quarter Clock To Up Left 2",
        "Quarter Clock To Bottom Left",
        "Diamond In",
        "Diamond Out",
        "Diagonal Unfold From Corners 1",
        "Diagonal Unfold From Corners 2",
        "Random Horizontal Lines",
        "Random Vertical Lines",
        "Random Rectangles",
        "Random Ellipses",
        "Random Large Ellipses",
        "Sweep From Inside Out",
        "Sweep From Outside In",
        "Zoom In",
        "Zoom From Up Left",
        "Zoom From Up Right",
        "Zoom From Bottom Left",
        "Zoom From Bottom Right",
        "Zoom From Left",
        "Zoom From Up",
        "Zoom From Right",
        "Zoom From Bottom",
        "Zoom Door Close Horizontal",
        "Zoom Door Close Vertical",
        "Quattro Zoom In",
        "Crossfade",
        "Fade To Black",
        "Fade Unfold From Left",
        "Fade Unfold From Right",
        "Fade Unfold From Up",
        "Fade Unfold From Bottom",
    };
    // The list length must equal kEffectCount.
    ASSERT_EQ(kEffectCount, int(std::size(names)));
    for (int e = 1; e <= kEffectCount; ++e)
        EXPECT_EQ(EffectName(e), names[e - 1]) << e;
    // Numbers outside the catalogue have an empty name.
    EXPECT_EQ(EffectName(0), "");
    EXPECT_EQ(EffectName(121), "");
}

TEST(EffectCatalogue, DurationBySpeed)
{
    // Speed 1 is the slowest.
    const int expected[] = {15000, 10000, 6000, 4000, 3000, 3500, 2000, 1500, 1000, 500};
    for (int speed = 1; speed <= 10; ++speed)
        EXPECT_EQ(EffectDuration(speed), expected[speed - 1]) << speed;
    EXPECT_GT(EffectDuration(6), EffectDuration(5));  // not monotonic at that step
    // Speeds below 1 give the speed 1 duration and speeds above 10 the speed 10 duration.
    EXPECT_EQ(EffectDuration(0), 15000);
    EXPECT_EQ(EffectDuration(-1), 15000);
    EXPECT_EQ(EffectDuration(11), 500);
}

TEST(EffectSelection, ListAndStringRoundTrip)
{
    EffectList all;
    // Every effect selected.
    all.set();
    const std::string bytes = EffectListToString(all);
    ASSERT_EQ(bytes.size(), 120u);
    // Each selected effect is one byte holding its number, in ascending order, so bit i becomes
    // byte i + 1.
    for (int i = 0; i < 120; ++i)
        EXPECT_EQ(static_cast<unsigned char>(bytes[size_t(i)]), i + 1);
    // An empty set gives an empty string.
    EXPECT_EQ(EffectListToString(EffectList{}), "");
    EXPECT_EQ(EffectStringToList(bytes), all);

    // Any order and repeats are read; 0 and bytes above 120 are ignored.
    const std::string odd{char(115), char(3), char(3), char(0), char(121), char(255)};
    const EffectList list = EffectStringToList(odd);
    // Only 115 and 3 are valid, the repeated 3 counting once; they land in bits 114 and 2.
    EXPECT_EQ(list.count(), 2u);
    EXPECT_TRUE(list[114]);
    EXPECT_TRUE(list[2]);
    // Writing back sorts ascending and drops the repeat.
    EXPECT_EQ(EffectListToString(list), (std::string{char(3), char(115)}));
}

TEST(EffectSelection, RandomEffectDrawsByPosition)
{
    Random rng(7);
    // An empty string gives 0.
    EXPECT_EQ(RandomEffect("", rng), 0);
    EXPECT_EQ(RandomEffect(std::string(1, char(115)), rng), 115);
    // A byte above 120 is returned as it stands.
    EXPECT_EQ(RandomEffect(std::string(1, char(200)), rng), 200);  // the engine picks for it

    // Draws go by position in the string, so the repeated 1 holds two of the three positions.
    const std::string twiceOne{char(1), char(1), char(2)};
    int ones = 0;
    const int draws = 30000;
    for (int i = 0; i < draws; ++i) {
        const int e = RandomEffect(twiceOne, rng);
        ASSERT_TRUE(e == 1 || e == 2);
        ones += e == 1;
    }
    // Over 30000 draws the share of 1s must lie within 0.02 of 2/3.
    EXPECT_NEAR(double(ones) / draws, 2.0 / 3.0, 0.02);
}

}  // namespace
}  // namespace ss
