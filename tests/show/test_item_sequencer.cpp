/*
 * Checks ChooseNextCounter, which moves an ItemSequence's NextItemIndex on for a given item count,
 * display order and intro flag, drawing from a Random. Sequence records the index after each call,
 * so most tests compare whole runs; the cases cover wrap-around, going back, random and shuffled
 * orders, skipping item 0 when it is an intro, and the return value that says transitions are off.
 */
#include "show/item_sequencer.h"

#include "core/random.h"

#include <gtest/gtest.h>

#include <set>

namespace ss {
namespace {

// start = -1 means nothing has been shown yet, so the first sequential call yields 0; the fixed
// seed makes random and shuffled runs repeat exactly.
std::vector<int> Sequence(int n, int order, bool intro, int steps, int start = -1, uint64_t seed = 1)
{
    Random random(seed);
    ItemSequence seq;
    seq.NextItemIndex = start;
    std::vector<int> out;
    for (int i = 0; i < steps; ++i) {
        ChooseNextCounter(seq, n, order, intro, random);
        out.push_back(seq.NextItemIndex);
    }
    return out;
}

TEST(ChooseNextCounter, SequentialOrders)
{
    EXPECT_EQ(Sequence(3, Sequential, false, 5), (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(Sequence(3, 7, false, 4), (std::vector<int>{0, 1, 2, 0}));  // unknown orders are sequential
    // Starting on the intro at 0, the run wraps from 2 back to 1, never to 0.
    EXPECT_EQ(Sequence(3, Sequential, true, 5, 0), (std::vector<int>{1, 2, 1, 2, 1}));
}

TEST(ChooseNextCounter, BackFromTheFirstItemGoesToTheLast)
{
    Random random;
    ItemSequence seq;
    seq.NextItemIndex = 0;
    seq.GoBack = true;
    ChooseNextCounter(seq, 4, Sequential, false, random);
    EXPECT_EQ(seq.NextItemIndex, 3);
    // GoBack is used up by a single call.
    EXPECT_FALSE(seq.GoBack);

    seq.NextItemIndex = 1;
    seq.GoBack = true;
    ChooseNextCounter(seq, 4, Sequential, true, random);  // the intro is skipped going back too
    EXPECT_EQ(seq.NextItemIndex, 3);
}

TEST(ChooseNextCounter, RandomNeverRepeatsTheItemJustShown)
{
    for (uint64_t seed = 1; seed < 20; ++seed) {
        const auto s = Sequence(3, RandomOrder, false, 200, -1, seed);
        for (size_t i = 1; i < s.size(); ++i)
            ASSERT_NE(s[i], s[i - 1]) << "seed " << seed << " step " << i;
    }
    // ... but an item may come back after another one (2, 0, 2).
    const auto s = Sequence(3, RandomOrder, false, 200);
    bool returned = false;
    // With three items a plain rotation never matches the index two steps back, so one match shows
    // the order is drawn, not cycled.
    for (size_t i = 2; i < s.size(); ++i)
        returned |= s[i] == s[i - 2];
    EXPECT_TRUE(returned);
}

TEST(ChooseNextCounter, ShuffleRepeatsOneCycleOfEveryItem)
{
    const auto s = Sequence(5, ShuffleOrder, false, 15);
    EXPECT_EQ(std::set<int>(s.begin(), s.begin() + 5).size(), 5u);
    // Steps 5 to 9 and 10 to 14 equal steps 0 to 4: the shuffled cycle is reused, not drawn again.
    EXPECT_TRUE(std::equal(s.begin(), s.begin() + 5, s.begin() + 5));
    EXPECT_TRUE(std::equal(s.begin(), s.begin() + 5, s.begin() + 10));
}

TEST(ChooseNextCounter, FirstItemIntro)
{
    for (int order : {Sequential, RandomOrder, ShuffleOrder}) {
        // With two items and the intro at 0, item 1 is the only choice, so every order returns it.
        EXPECT_EQ(Sequence(2, order, true, 4, 0), (std::vector<int>{1, 1, 1, 1})) << order;
        for (int i : Sequence(4, order, true, 50, 0))
            EXPECT_GT(i, 0) << order;
    }
}

TEST(ChooseNextCounter, TooFewItemsTurnTransitionsOff)
{
    const struct {
        int Items;
        bool Intro;
        int Shown;
        // Off is the expected return: true when no other item is left to change to, e.g. two items
        // with the intro leave only item 1, which is already shown.
        bool Off;
    } cases[] = {
        {0, false, -1, true}, {1, false, 0, true}, {2, false, 0, false},
        {2, true, 0, false},  {2, true, 1, true},  {3, true, 1, false},
    };
    for (const auto& c : cases) {
        Random random;
        ItemSequence seq;
        seq.NextItemIndex = c.Shown;
        EXPECT_EQ(ChooseNextCounter(seq, c.Items, Sequential, c.Intro, random), c.Off)
            << c.Items << " items, intro " << c.Intro << ", shown " << c.Shown;
        // The index held before the call moves into ShownItemIndex, whether or not transitions are
        // off.
        EXPECT_EQ(seq.ShownItemIndex, c.Shown);
    }
}

}  // namespace
}  // namespace ss
