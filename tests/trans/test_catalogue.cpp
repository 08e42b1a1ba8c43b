#include "trans/effect_catalogue.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

TEST(EffectCatalogue, NamesInCatalogueOrder)
{
    EXPECT_EQ(EffectName(1), "Slide From Up Left");
    EXPECT_EQ(EffectName(10), "Door Open");
    EXPECT_EQ(EffectName(64), "Download From Up");
    EXPECT_EQ(EffectName(115), "Crossfade");
    EXPECT_EQ(EffectName(120), "Fade Unfold From Bottom");
    EXPECT_EQ(EffectName(0), "");
    EXPECT_EQ(EffectName(121), "");
    for (int e = 1; e <= kEffectCount; ++e)
        EXPECT_FALSE(EffectName(e).empty()) << e;
}

TEST(EffectCatalogue, DurationBySpeed)
{
    const int expected[] = {15000, 10000, 6000, 4000, 3000, 3500, 2000, 1500, 1000, 500};
    for (int speed = 1; speed <= 10; ++speed)
        EXPECT_EQ(EffectDuration(speed), expected[speed - 1]) << speed;
    EXPECT_GT(EffectDuration(6), EffectDuration(5));  // not monotonic at that step
    EXPECT_EQ(EffectDuration(0), 15000);
    EXPECT_EQ(EffectDuration(-1), 15000);
    EXPECT_EQ(EffectDuration(11), 500);
}

TEST(EffectSelection, ListAndStringRoundTrip)
{
    EffectList all;
    all.set();
    const std::string bytes = EffectListToString(all);
    ASSERT_EQ(bytes.size(), 120u);
    for (int i = 0; i < 120; ++i)
        EXPECT_EQ(static_cast<unsigned char>(bytes[size_t(i)]), i + 1);
    EXPECT_EQ(EffectListToString(EffectList{}), "");
    EXPECT_EQ(EffectStringToList(bytes), all);

    // Any order and repeats are read; 0 and bytes above 120 are ignored.
    const std::string odd{char(115), char(3), char(3), char(0), char(121), char(255)};
    const EffectList list = EffectStringToList(odd);
    EXPECT_EQ(list.count(), 2u);
    EXPECT_TRUE(list[114]);
    EXPECT_TRUE(list[2]);
    EXPECT_EQ(EffectListToString(list), (std::string{char(3), char(115)}));
}

TEST(EffectSelection, RandomEffectDrawsByPosition)
{
    Random rng(7);
    EXPECT_EQ(RandomEffect("", rng), 0);
    EXPECT_EQ(RandomEffect(std::string(1, char(115)), rng), 115);
    EXPECT_EQ(RandomEffect(std::string(1, char(200)), rng), 200);  // the engine picks for it

    const std::string twiceOne{char(1), char(1), char(2)};
    int ones = 0;
    const int draws = 30000;
    for (int i = 0; i < draws; ++i) {
        const int e = RandomEffect(twiceOne, rng);
        ASSERT_TRUE(e == 1 || e == 2);
        ones += e == 1;
    }
    EXPECT_NEAR(double(ones) / draws, 2.0 / 3.0, 0.02);
}

} // namespace
} // namespace ss
