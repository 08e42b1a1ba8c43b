// The HTTP service against a real server on the loopback address.
#include "online/loopback_server.h"
#include "platform/net/curl_http.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace ss {
namespace {

using test::LoopbackServer;
using namespace std::chrono_literals;

// The result of one fetch, together with every body piece the callback received.
struct Fetch {
    HttpResult Result;
    std::string Body;
};

// The defaults, a 1 MiB cap and a 1 second stall timeout, keep the failing cases short.
HttpRequest Request(const std::string& url, int64_t maxBytes = 1 << 20)
{
    HttpRequest r;
    r.Url = url;
    r.MaxBytes = maxBytes;
    r.UserAgent = "tests";
    r.StallTimeoutMs = 1000;
    return r;
}

// Uses a fresh CurlHttp each time; the callback appends each piece and returns true to go on. A
// default stop_token is never stopped.
Fetch Get(const HttpRequest& request, std::stop_token stop = {})
{
    CurlHttp http;
    Fetch f;
    f.Result = http.Get(
        request,
        [&](std::string_view piece) {
            f.Body.append(piece);
            return true;
        },
        stop);
    return f;
}

TEST(CurlHttp, GetsBodyWithTheUserAgentAndOffersCompression)
{
    LoopbackServer server;
    server.Route("/a", LoopbackServer::Body("hello"));
    HttpRequest request = Request(server.Url("/a"));
    request.UserAgent = "Feeds 1.0; reader";
    const Fetch f = Get(request);
    ASSERT_TRUE(f.Result.Ok) << f.Result.Error;
    EXPECT_EQ(f.Body, "hello");
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Headers.at("user-agent"), "Feeds 1.0; reader");
    // The server lower-cases header names, so lookups use lower case.
    EXPECT_NE(requests[0].Headers.at("accept-encoding").find("gzip"), std::string::npos);
}

TEST(CurlHttp, FollowsUpToFiveRedirectsToHttpOnly)
{
    LoopbackServer server;
    // Builds a chain /r0 to /r6: starting at /r1 takes five redirects to reach the body, while
    // starting at /r0 takes six.
    for (int i = 0; i < 6; ++i)
        server.Route("/r" + std::to_string(i), LoopbackServer::Redirect("/r" + std::to_string(i + 1)));
    server.Route("/r6", LoopbackServer::Body("end"));
    server.Route("/loop", LoopbackServer::Redirect("/loop"));
    // Redirects to schemes other than http must be refused.
    server.Route("/file", LoopbackServer::Redirect("file:///etc/passwd"));
    server.Route("/ftp", LoopbackServer::Redirect("ftp://127.0.0.1:" + std::to_string(server.Port()) + "/"));

    const Fetch five = Get(Request(server.Url("/r1")));
    ASSERT_TRUE(five.Result.Ok) << five.Result.Error;
    EXPECT_EQ(five.Body, "end");

    struct Case {
        const char* Path;
        const char* ErrorPart;
    };
    for (const Case c : {Case{"/r0", "redirects"}, Case{"/loop", "redirects"}, Case{"/file", "not an http"},
                         Case{"/ftp", "not an http"}}) {
        const Fetch f = Get(Request(server.Url(c.Path)));
        EXPECT_FALSE(f.Result.Ok) << c.Path;
        EXPECT_NE(f.Result.Error.find(c.ErrorPart), std::string::npos) << c.Path << ": " << f.Result.Error;
        // A refused redirect delivers no body.
        EXPECT_EQ(f.Body, "") << c.Path;
    }
    // A file URL is refused even when it is requested directly.
    EXPECT_FALSE(Get(Request("file:///etc/passwd")).Result.Ok);
}

TEST(CurlHttp, FailsOnErrorStatusesAndBrokenBodies)
{
    LoopbackServer server;
    server.Route("/404", LoopbackServer::Status(404));
    server.Route("/500", LoopbackServer::Status(500));
    // CutOff announces 10000 bytes but sends 5000.
    server.Route("/cut", LoopbackServer::CutOff(std::string(10000, 'c')));
    // /unrouted gets the server's default 404.
    for (const char* path : {"/404", "/500", "/cut", "/unrouted"}) {
        const Fetch f = Get(Request(server.Url(path)));
        EXPECT_FALSE(f.Result.Ok) << path;
        EXPECT_FALSE(f.Result.Error.empty()) << path;
    }
    EXPECT_NE(Get(Request(server.Url("/500"))).Result.Error.find("500"), std::string::npos);

    // The lambda's server is destroyed when it returns, so the port belongs to a server that has
    // already gone.
    const int closedPort = [] {
        LoopbackServer gone;
        return gone.Port();
    }();
    EXPECT_FALSE(Get(Request("http://127.0.0.1:" + std::to_string(closedPort) + "/")).Result.Ok);
}

TEST(CurlHttp, CapsTheBodyAfterDecompression)
{
    LoopbackServer server;
    const std::string text(100'000, 'z');
    server.Route("/gzip", LoopbackServer::Gzip(text));
    // 20 MiB of zeros compresses to very little, so this checks that the cap applies to the bytes
    // after decompression.
    server.Route("/bomb", LoopbackServer::Gzip(std::string(20 << 20, '\0')));
    server.Route("/huge", LoopbackServer::Huge(int64_t(2) << 30));

    const Fetch unpacked = Get(Request(server.Url("/gzip")));
    ASSERT_TRUE(unpacked.Result.Ok) << unpacked.Result.Error;
    EXPECT_EQ(unpacked.Body, text);

    for (const char* path : {"/bomb", "/huge"}) {
        const auto start = std::chrono::steady_clock::now();
        // 8 << 20 is 8388608 bytes, the number the expected error message contains.
        const Fetch f = Get(Request(server.Url(path), 8 << 20));
        EXPECT_FALSE(f.Result.Ok) << path;
        EXPECT_NE(f.Result.Error.find("larger than 8388608"), std::string::npos) << f.Result.Error;
        EXPECT_LE(f.Body.size(), size_t(8 << 20));
        // The time bound shows the transfer is cut off at the cap rather than reading all 2 GiB.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 20s) << path;
    }
}

TEST(CurlHttp, GivesUpOnAStalledServer)
{
    LoopbackServer server;
    // One byte a second, against the 1000 ms stall timeout, must end in "timed out" well within
    // five seconds.
    server.Route("/slow", LoopbackServer::Trickle(std::string(1000, 's')));
    const auto start = std::chrono::steady_clock::now();
    const Fetch f = Get(Request(server.Url("/slow")));
    EXPECT_FALSE(f.Result.Ok);
    EXPECT_NE(f.Result.Error.find("timed out"), std::string::npos) << f.Result.Error;
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

TEST(CurlHttp, StopsPromptlyWhenAsked)
{
    LoopbackServer server;
    server.Route("/slow", LoopbackServer::Trickle(std::string(1000, 's')));
    HttpRequest request = Request(server.Url("/slow"));
    // The stall timeout is raised to 60 seconds, so only the stop request can end the transfer
    // quickly.
    request.StallTimeoutMs = 60'000;
    std::stop_source stop;
    // Atomic because the stopper thread writes it.
    std::atomic<std::chrono::steady_clock::time_point> asked{};
    std::thread stopper([&] {
        std::this_thread::sleep_for(300ms);
        asked = std::chrono::steady_clock::now();
        stop.request_stop();
    });
    const Fetch f = Get(request, stop.get_token());
    const auto ended = std::chrono::steady_clock::now();
    stopper.join();
    EXPECT_FALSE(f.Result.Ok);
    EXPECT_EQ(f.Result.Error, "stopped");
    EXPECT_LT(ended - asked.load(), 1s) << "the transfer ends within a second of the request";
}

TEST(CurlHttp, GoesThroughTheProxyUnlessTheHostIsExempt)
{
    LoopbackServer server;
    server.Route("/a", LoopbackServer::Body("via"));
    LoopbackServer proxy;
    // The proxy relays the absolute target, so the Target it records is the server's full URL.
    proxy.ForwardProxy();
    HttpRequest request = Request(server.Url("/a"));
    request.ProxyHost = "127.0.0.1";
    request.ProxyPort = proxy.Port();
    const Fetch f = Get(request);
    ASSERT_TRUE(f.Result.Ok) << f.Result.Error;
    EXPECT_EQ(f.Body, "via");
    ASSERT_EQ(proxy.Requests().size(), 1u);
    EXPECT_EQ(proxy.Requests()[0].Target, server.Url("/a"));

    // With the host exempt the request goes direct, and the proxy's count of requests stays at 1.
    request.NoProxy = "127.0.0.1";
    ASSERT_TRUE(Get(request).Result.Ok);
    EXPECT_EQ(proxy.Requests().size(), 1u);
}

}  // namespace
}  // namespace ss
