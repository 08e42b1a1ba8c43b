// screenshow-pack feeds against feeds on the loopback server.
#include "online/loopback_server.h"
#include "pack/pack_fixture.h"

#include <cstdlib>

namespace ss::test {
namespace {

// Fixture for the `feeds` command: SetUp serves two feeds on the loopback server, and BuildShow
// writes and builds a one-picture show whose texts list chosen feed addresses.
class Feeds : public PackTest {
protected:
    void SetUp() override
    {
        PackTest::SetUp();
        // The tool inherits the session's proxy; the loopback server is reached directly.
        for (const char* name : {"http_proxy", "HTTP_PROXY", "https_proxy", "HTTPS_PROXY"})
            unsetenv(name);
        // RSS 2.0 feed with two items. "Older" has a link, a pubDate and an entity-escaped
        // description that must come back as "<b>x</b>". "Undated" has only a title and must come
        // back with a null PubDate.
        server_.Route("/a.xml", LoopbackServer::Body("<rss version=\"2.0\"><channel>"
                                                     "<item><title>Older</title><link>http://example.org/older</"
                                                     "link><description>&lt;b&gt;x&lt;/b&gt;</description>"
                                                     "<pubDate>Fri, 03 May 2024 10:00:00 GMT</pubDate></item>"
                                                     "<item><title>Undated</title></item></channel></rss>"));
        // Atom feed served gzip-compressed, so the tool must inflate the body. Its updated time of
        // 12:00 at +02:00 is expected back in UTC as 10:00:00Z.
        server_.Route("/b.xml",
                      LoopbackServer::Gzip("<feed xmlns=\"http://www.w3.org/2005/Atom\"><entry><title>Newer</title>"
                                           "<updated>2024-05-04T12:00:00+02:00</updated></entry></feed>"));
    }

    void BuildShow(const std::vector<std::string>& paths, int order)
    {
        std::string feeds;
        for (const std::string& p : paths)
            feeds += (feeds.empty() ? "" : "\r\n") + (p[0] == '/' ? server_.Url(p) : p);
        Write("a.png", SampleBytes("a.png", 1000));
        WriteJson(
            "show.json",
            {{"header", {{"RssOrder", order}}}, {"texts", {{"RssUrl", feeds}}}, {"items", {{{"file", "a.png"}}}}});
        ASSERT_EQ(Run({"build", "show.json", "-o", "feeds.show", "--bare"}).Status, 0);
    }

    // Loopback server whose Url() supplies the addresses stored in the show and compared in the
    // output.
    LoopbackServer server_;
};

// One failing feed makes the exit status 1, but the good feeds are still fetched and merged. With
// order mode 0, the expected list puts the newer dated item first and the undated one last.
TEST_F(Feeds, PrintsTheMergedListAsJsonWithTheAgreedKeys)
{
    // The missing feed sits between two good ones, so b's FeedIndex of 2 shows that failed feeds
    // keep their place in the numbering.
    BuildShow({"/a.xml", "/missing.xml", "/b.xml"}, 0);
    const RunResult r = Run({"feeds", "feeds.show", "--json"});
    EXPECT_EQ(r.Status, 1) << "a feed failed";
    // One line for the feed, one for the summary.
    EXPECT_NE(r.Err.find(server_.Url("/missing.xml") + ": the server answered HTTP 404\n"), std::string::npos) << r.Err;
    const nlohmann::json j = nlohmann::json::parse(r.Out);
    // "A", "M", "B" and "E" are placeholders: the real URLs carry the server's port, and the error
    // wording is checked on stderr. They are substituted into the copy below before the whole
    // objects are compared.
    const nlohmann::json expected = nlohmann::json::parse(R"({
      "order_mode": 0,
      "feeds": [
        {"url": "A", "ok": true, "error": null, "items": 2},
        {"url": "M", "ok": false, "error": "E", "items": 0},
        {"url": "B", "ok": true, "error": null, "items": 1}],
      "items": [
        {"Title": "Newer", "Description": "", "Link": "", "PubDate": "2024-05-04T10:00:00Z", "FeedIndex": 2, "ItemIndex": 0},
        {"Title": "Older", "Description": "<b>x</b>", "Link": "http://example.org/older",
         "PubDate": "2024-05-03T10:00:00Z", "FeedIndex": 0, "ItemIndex": 0},
        {"Title": "Undated", "Description": "", "Link": "", "PubDate": null, "FeedIndex": 0, "ItemIndex": 1}]
    })");
    nlohmann::json got = j;
    ASSERT_EQ(got["feeds"].size(), 3u);
    // The real URLs are checked first, in the order the show lists them, before they are
    // overwritten.
    EXPECT_EQ(got["feeds"][0]["url"], server_.Url("/a.xml"));
    EXPECT_EQ(got["feeds"][2]["url"], server_.Url("/b.xml"));
    got["feeds"][0]["url"] = "A";
    got["feeds"][1]["url"] = "M";
    got["feeds"][2]["url"] = "B";
    EXPECT_TRUE(got["feeds"][1]["error"].is_string());
    got["feeds"][1]["error"] = "E";
    // Comparing whole objects also fails on any extra or missing key, not only on wrong values.
    EXPECT_EQ(got, expected);
}

// Order mode 1 reverses the dated items to oldest first, and the undated item still comes last.
// The plain-text listing keeps that order and prints links.
TEST_F(Feeds, FeedOrderAndTheReadableList)
{
    BuildShow({"/a.xml", "/b.xml"}, 1);
    const RunResult json = Run({"feeds", "feeds.show", "--json"});
    EXPECT_EQ(json.Status, 0) << json.Err;
    const nlohmann::json j = nlohmann::json::parse(json.Out);
    EXPECT_EQ(j["order_mode"], 1);
    std::string titles;
    for (const auto& item : j["items"])
        titles += item["Title"].get<std::string>() + ";";
    EXPECT_EQ(titles, "Older;Newer;Undated;");

    // Without --json the list is readable text on stdout, and a run where every feed succeeds
    // writes nothing to stderr.
    const RunResult text = Run({"feeds", "feeds.show"});
    EXPECT_EQ(text.Status, 0);
    EXPECT_EQ(text.Err, "");
    EXPECT_LT(text.Out.find("Older"), text.Out.find("Newer"));
    EXPECT_NE(text.Out.find("http://example.org/older"), std::string::npos);
}

TEST_F(Feeds, FailsWithOneLinePerProblem)
{
    Write("a.png", SampleBytes("a.png", 1000));
    WriteJson("nofeeds.json", {{"items", {{{"file", "a.png"}}}}});
    ASSERT_EQ(Run({"build", "nofeeds.json", "-o", "nofeeds.show", "--bare"}).Status, 0);
    Write("text.txt", "no show");
    // Three cases: a show built without any RssUrl, a file that is not a show, and no show
    // argument at all. Each must give status 1, empty stdout and a single stderr line.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"feeds", "nofeeds.show"}, {"feeds", "text.txt"}, {"feeds"}}) {
        const RunResult r = Run(args);
        EXPECT_EQ(r.Status, 1);
        EXPECT_EQ(r.Out, "");
        EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 1) << r.Err;
    }

    // BuildShow only stores the URL text, so the /html route can be added after the build; it is
    // needed only when `feeds` runs.
    BuildShow({"/html", "file:///etc/passwd"}, 0);
    server_.Route("/html", LoopbackServer::Body("<html><body>hi</body></html>", "text/html"));
    const RunResult r = Run({"feeds", "feeds.show"});
    EXPECT_EQ(r.Status, 1);
    // Three lines: one for each of the two failing feeds, plus the summary line.
    EXPECT_EQ(std::count(r.Err.begin(), r.Err.end(), '\n'), 3) << r.Err;
    EXPECT_NE(r.Err.find("not a feed"), std::string::npos);
    EXPECT_NE(r.Err.find("file:///etc/passwd: not an http or https address"), std::string::npos) << r.Err;
}

}  // namespace
}  // namespace ss::test
