// The reader's pass over the feed list against the loopback server, with the main thread's
// hand-over run by the test.
#include "core/clock.h"
#include "core/queue_invoker.h"
#include "online/loopback_server.h"
#include "online/rss_reader.h"
#include "platform/net/curl_http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace ss {
namespace {

using test::LoopbackServer;
using namespace std::chrono_literals;

std::string Rss(std::initializer_list<std::pair<const char*, const char*>> items)
{
    std::string d = "<rss version=\"2.0\"><channel>";
    for (const auto& [title, date] : items)
        d += std::string("<item><title>") + title + "</title><pubDate>" + date + "</pubDate></item>";
    return d + "</channel></rss>";
}

struct Fixture {
    // Requests go through the session's proxy; the loopback server is reached directly.
    Fixture()
    {
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY"})
            unsetenv(name);
    }

    SystemClock clock;
    QueueInvoker mainThread{clock};
    CurlHttp http;

    // Runs the main thread's side until the reader has gone through its list.
    void RunUntilFinished(RssReader& reader)
    {
        const auto until = std::chrono::steady_clock::now() + 20s;
        while (!reader.Finished() && std::chrono::steady_clock::now() < until) {
            mainThread.RunPending();
            std::this_thread::sleep_for(2ms);
        }
        mainThread.RunPending();
        ASSERT_TRUE(reader.Finished());
    }
};

std::string Titles(const TRssItems& items)
{
    std::string s;
    for (const TRssItem& i : items)
        s += (s.empty() ? "" : " ") + i.Title + "@" + std::to_string(i.FeedIndex) + "." + std::to_string(i.ItemIndex);
    return s;
}

TEST(RssReader, MergesEveryReadableFeedAndSkipsTheOthers)
{
    LoopbackServer server;
    server.Route("/a", LoopbackServer::Body(
                           Rss({{"a0", "Fri, 03 May 2024 10:00:00 GMT"}, {"a1", "Sun, 05 May 2024 10:00:00 GMT"}})));
    server.Route("/b", LoopbackServer::Gzip("<feed xmlns=\"http://www.w3.org/2005/Atom\"><entry><title>b0</title>"
                                            "<updated>2024-05-04T10:00:00Z</updated></entry><entry><title>b1</title>"
                                            "</entry></feed>"));
    server.Route("/html", LoopbackServer::Body("<html><body>moved</body></html>", "text/html"));
    server.Route("/moved", LoopbackServer::Redirect("/a"));
    Fixture f;
    RssReader reader(
        f.http, f.mainThread,
        {server.Url("/a"), "", server.Url("/missing"), server.Url("/html"), "file:///etc/passwd", server.Url("/b")},
        NewestFirst);
    f.RunUntilFinished(reader);
    EXPECT_EQ(Titles(reader.Items()), "a1@0.1 b0@5.0 a0@0.0 b1@5.1");
    // The refused address was never asked for; each other one once.
    EXPECT_EQ(server.Requests().size(), 4u);

    RssReader byPosition(f.http, f.mainThread, {server.Url("/moved"), server.Url("/b")}, FeedOrder);
    f.RunUntilFinished(byPosition);
    EXPECT_EQ(Titles(byPosition.Items()), "a0@0.0 b0@1.0 a1@0.1 b1@1.1");
    TRssItem item;
    ASSERT_TRUE(byPosition.NextItem(item));
    EXPECT_EQ(item.Title, "a0");
}

TEST(RssReader, ClosingEndsAHangingDownloadAndAWaitingHandOverAtOnce)
{
    LoopbackServer server;
    server.Route("/slow", LoopbackServer::Trickle(std::string(10'000, 'x')));
    server.Route("/a", LoopbackServer::Body(Rss({{"a0", ""}})));
    Fixture f;
    for (const char* path : {"/slow", "/a"}) {
        auto reader =
            std::make_unique<RssReader>(f.http, f.mainThread, std::vector<std::string>{server.Url(path)}, NewestFirst);
        // The download hangs, or the items wait for a main thread that never takes them.
        std::this_thread::sleep_for(300ms);
        const auto start = std::chrono::steady_clock::now();
        reader.reset();
        EXPECT_LT(std::chrono::steady_clock::now() - start, 1s) << path;
        // A hand-over left in the queue does nothing once the reader is gone.
        f.mainThread.RunPending();
    }
}

}  // namespace
}  // namespace ss
