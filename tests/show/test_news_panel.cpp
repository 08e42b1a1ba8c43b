// The news panel in a running show, its feed served by the fake platform's web.
#include "online/rss_reader.h"
#include "show/components/news_panel.h"
#include "show_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace ss::test {
namespace {

const char* kFeed = "http://feeds.test/news.xml";

PackageContents NewsShow(bool disabled)
{
    PackageContents c = DefaultContents({ColourItem(0x0000FF), ColourItem(0x0000FF), ColourItem(0x0000FF)});
    c.Texts.RssUrl = std::string(kFeed) + "\r\nhttp://feeds.test/missing.xml";
    c.Header.RssFontName = "DejaVu Sans";
    c.Header.RssFontSize = 8;
    c.Header.RssPosition = 1;
    c.Header.DisableRSS = disabled;
    return c;
}

void ServeFeed(FakePlatform& p)
{
    p.WebPages[kFeed] = "<rss><channel><item><title>One</title></item><item><title>Two</title></item></channel></rss>";
}

TEST(NewsPanel, ShowsTheNextNewsItemWithEachNewPicture)
{
    RunningShow show(NewsShow(false), 1, false, ServeFeed);
    const auto* panel = show.S().Find<NewsPanel>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->Reader(), nullptr);
    // The reader works in real time; its items reach the show through the main thread's queue.
    for (int i = 0; i < 500 && !panel->Reader()->Finished(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        show.Platform.Run(16);
    }
    show.Platform.Run(16);
    ASSERT_TRUE(panel->Reader()->Finished());
    const TRssItems& items = panel->Reader()->Items();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Title, "One");
    auto shown = [&] { return std::count_if(items.begin(), items.end(), [](const TRssItem& i) { return i.Shown; }); };

    // Each new picture takes the next item; after the last the round starts again.
    auto count = shown();
    for (int change = 0; change < 3; ++change) {
        const int item = show.S().CurrentItem;
        for (int t = 0; t < 200 && show.S().CurrentItem == item; ++t)
            show.Platform.Run(100);
        ASSERT_NE(show.S().CurrentItem, item);
        count = count == 2 ? 1 : count + 1;
        EXPECT_EQ(shown(), count) << "change " << change;
    }

    show.Platform.Run(3000);
    const TBitmapOverlay& box = panel->BackgroundLayer();
    ASSERT_FALSE(box.Bitmap.Empty());
    EXPECT_EQ(box.X, 0);  // top-left, no margin
    // Half-transparent white over the blue picture.
    const Color32 inBox = show.S().ShownFrame[0].Pixel(box.X + 1, box.Y + 1);
    EXPECT_GT(RedOf(inBox), 100);
    EXPECT_GT(BlueOf(inBox), 200);
}

TEST(NewsPanel, DisabledShowsNothingAndFetchesNothing)
{
    RunningShow show(NewsShow(true), 1, false, ServeFeed);
    const auto* panel = show.S().Find<NewsPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Reader(), nullptr);
    show.Platform.Run(5000 + 3000);
    EXPECT_TRUE(panel->BackgroundLayer().Bitmap.Empty());
}

}  // namespace
}  // namespace ss::test
