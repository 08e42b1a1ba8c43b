/*
 * Checks MelodyOrder and KeepOneAtRandom. MelodyOrder yields melody indices from First and then
 * Next until a negative value. KeepOneAtRandom trims a playlist to one entry drawn at random.
 * Played drives an order into a list capped at limit, so looping orders still end. IsPermutation
 * checks that a list holds each of 0 to n - 1 exactly once. The tests cover sequential play with
 * and without loop, single shuffled passes, a fresh shuffle on each looped pass, and rough
 * fairness over many seeds.
 */
#include "sound/melody_order.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ss {
namespace {

// The melodies an order plays, first included, until it stops or `limit` are played.
std::vector<int> Played(MelodyOrder order, Random& random, int limit = 20)
{
    std::vector<int> played;
    // The order is passed by value, so each call to Played starts from a fresh copy.
    for (int m = order.First(random); m >= 0 && int(played.size()) < limit; m = order.Next(random))
        played.push_back(m);
    return played;
}

bool IsPermutation(std::vector<int> v, int n)
{
    std::sort(v.begin(), v.end());
    for (int i = 0; i < n; ++i)
        if (v[size_t(i)] != i)
            return false;
    // The sorted entries have matched 0 to n - 1, and this size check rejects any extra entries
    // after them.
    return int(v.size()) == n;
}

TEST(MelodyOrder, SequentialPlaysInOrderOnceOrForever)
{
    Random random(1);
    struct Case {
        int count;
        bool loop;
        std::vector<int> played;
    } cases[] = {
        {3, false, {0, 1, 2}}, {3, true, {0, 1, 2, 0, 1, 2, 0}}, {1, true, {0, 0, 0, 0, 0, 0, 0}}, {0, false, {}},
        {0, true, {}},
    };
    // With a cap of 7, three looped melodies give 0, 1, 2, 0, 1, 2, 0. Zero melodies yield
    // nothing, whether or not loop is on.
    for (const Case& c : cases)
        EXPECT_EQ(Played(MelodyOrder(c.count, c.loop, false), random, 7), c.played)
            << c.count << " melodies, loop " << c.loop;
}

TEST(MelodyOrder, ShuffleWithoutLoopPlaysEachOnceThenStops)
{
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Random random(seed);
        const std::vector<int> played = Played(MelodyOrder(5, false, true), random);
        EXPECT_TRUE(IsPermutation(played, 5)) << "seed " << seed;
    }
}

TEST(MelodyOrder, ShuffleWithLoopDrawsANewBagEveryPass)
{
    Random random(3);
    const std::vector<int> played = Played(MelodyOrder(4, true, true), random, 40);
    ASSERT_EQ(played.size(), 40u);
    bool orderChanged = false;
    for (size_t pass = 0; pass < 10; ++pass) {
        // With 40 plays of 4 melodies, each slice of 4 is one pass that must hold every melody
        // once.
        const std::vector<int> bag(played.begin() + long(pass * 4), played.begin() + long(pass * 4 + 4));
        EXPECT_TRUE(IsPermutation(bag, 4)) << "pass " << pass;
        // Each later pass is compared with the first. At least one must differ, or the shuffle was
        // drawn only once.
        orderChanged = orderChanged || (pass > 0 && bag != std::vector<int>(played.begin(), played.begin() + 4));
    }
    EXPECT_TRUE(orderChanged);
}

TEST(MelodyOrder, ShuffleDrawsEveryMelodyFirstSometimes)
{
    std::vector<int> firsts(4, 0);
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Random random(seed);
        MelodyOrder order(4, false, true);
        // Over 200 seeds, each of 4 melodies averages 50 first draws, so 20 is a loose floor.
        ++firsts[size_t(order.First(random))];
    }
    for (int n : firsts)
        EXPECT_GT(n, 20);
}

TEST(MelodyOrder, PlayOneRandomKeepsOneEntryDrawnAtRandom)
{
    std::vector<int> kept(5, 0);
    for (uint64_t seed = 1; seed <= 200; ++seed) {
        Random random(seed);
        std::vector<std::string> playlist = {"a", "b", "c", "d", "e"};
        KeepOneAtRandom(playlist, random);
        ASSERT_EQ(playlist.size(), 1u);
        // The first letter minus 'a' maps "a" to "e" onto 0 to 4. Over 200 seeds each averages 40.
        ++kept[size_t(playlist[0][0] - 'a')];
    }
    for (int n : kept)
        EXPECT_GT(n, 15);
    // With loop the one melody repeats forever.
    Random random(9);
    EXPECT_EQ(Played(MelodyOrder(1, true, false), random, 4), (std::vector<int>{0, 0, 0, 0}));
    std::vector<std::string> empty;
    KeepOneAtRandom(empty, random);
    EXPECT_TRUE(empty.empty());
}

}  // namespace
}  // namespace ss
