// The order of the merged news list and the round through it.
#include "online/rss_items.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

// Builds an item with a title, date and position. Date 0 is what the NewestFirst test treats as
// undated.
TRssItem Item(std::string title, double date = 0, int32_t feed = 0, int32_t index = 0)
{
    TRssItem i;
    i.Title = std::move(title);
    i.PubDate = date;
    i.FeedIndex = feed;
    i.ItemIndex = index;
    return i;
}

// Joins the titles with single spaces for easy comparison.
std::string Titles(const TRssItems& items)
{
    std::string s;
    for (const TRssItem& i : items)
        s += (s.empty() ? "" : " ") + i.Title;
    return s;
}

// FeedOrder ignores dates and takes the same ItemIndex from each feed in turn: A0 B0, then A1 B1,
// then A2.
TEST(RssItems, FeedOrderInterleavesTheFeedsItemByItem)
{
    TRssItems items;
    MergeRssItems(items, {Item("A0", 9, 0, 0), Item("A1", 0, 0, 1), Item("A2", 5, 0, 2)}, FeedOrder);
    MergeRssItems(items, {Item("B0", 1, 1, 0), Item("B1", 1, 1, 1)}, FeedOrder);
    EXPECT_EQ(Titles(items), "A0 B0 A1 B1 A2");
}

// Newer dates come first, and equal dates keep arrival order, so may4b follows may4. Undated items
// go last, also in arrival order.
TEST(RssItems, NewestFirstKeepsArrivalOrderAmongEqualsAndUndatedLast)
{
    TRssItems items;
    MergeRssItems(items, {Item("may3", 3), Item("may5", 5), Item("may4", 4)}, NewestFirst);
    EXPECT_EQ(Titles(items), "may5 may4 may3");
    MergeRssItems(items, {Item("undated"), Item("may4b", 4)}, NewestFirst);
    EXPECT_EQ(Titles(items), "may5 may4 may4b may3 undated");
    MergeRssItems(items, {Item("undated2"), Item("may6", 6)}, NewestFirst);
    EXPECT_EQ(Titles(items), "may6 may5 may4 may4b may3 undated undated2");
}

// An empty list yields false. Otherwise each call moves round the list, and items merged during
// the round are placed by date.
TEST(RssItems, NextItemGoesRoundAndPicksUpNewItems)
{
    TRssItems items;
    TRssItem got;
    EXPECT_FALSE(NextRssItem(items, got));
    MergeRssItems(items, {Item("b", 2), Item("d", 1)}, NewestFirst);
    ASSERT_TRUE(NextRssItem(items, got));
    EXPECT_EQ(got.Title, "b");
    // "a" comes before everything, "c" before the unshown "d": both are shown before "d".
    MergeRssItems(items, {Item("a", 3), Item("c", 1.5)}, NewestFirst);
    std::string order;
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(NextRssItem(items, got));
        order += got.Title;
    }
    // The six calls give "a" and "c" before "d", then start a new round at "a".
    EXPECT_EQ(order, "acdabc");
}

// CR LF, CR and LF each end a line. Empty lines in the middle are kept, a final break adds no
// entry, and a lone "\r\n" gives one empty entry.
TEST(RssItems, SplitsTheFeedListAtEveryKindOfLineBreak)
{
    using V = std::vector<std::string>;
    EXPECT_EQ(SplitFeedList(""), V{});
    EXPECT_EQ(SplitFeedList("a"), V{"a"});
    EXPECT_EQ(SplitFeedList("a\r\nb\rc\nd"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitFeedList("a\n\nb\n"), (V{"a", "", "b"}));
    EXPECT_EQ(SplitFeedList("\r\n"), V{""});
}

}  // namespace
}  // namespace ss
