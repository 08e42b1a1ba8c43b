// The session's proxy, as the proxy list text names it.
#include "online/system_proxy.h"
#include "online/web_requests.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ss {
namespace {

TEST(SystemProxy, PicksTheSchemesEntryOrTheSingleServer)
{
    struct Case {
        const char* List;
        const char* Scheme;
        const char* Host;
        int Port;
    };
    const Case cases[] = {
        {"http=proxyhost:8080;https=otherhost:8443", "http", "proxyhost", 8080},
        {"http=proxyhost:8080;https=otherhost:8443", "https", "otherhost", 8443},
        {"proxyhost:3128", "http", "proxyhost", 3128},
        {"http=proxyhost", "http", "", 0},
        {"http=proxyhost:notaport", "http", "", 0},
        {"http=;https=otherhost:8443", "http", "", 0},
        {"", "http", "", 0},
    };
    for (const Case& c : cases) {
        const ProxyServer p = ProxyFromList(c.List, c.Scheme);
        EXPECT_EQ(p.Host, c.Host) << c.List << " " << c.Scheme;
        EXPECT_EQ(p.Port, c.Port) << c.List << " " << c.Scheme;
    }
}

class SessionVariables : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : kNames)
            unsetenv(name);
    }
    void TearDown() override { SetUp(); }
    static constexpr const char* kNames[] = {"http_proxy",  "HTTP_PROXY", "https_proxy",
                                             "HTTPS_PROXY", "no_proxy",   "NO_PROXY"};
};

TEST_F(SessionVariables, BecomeTheProxyOfEachScheme)
{
    EXPECT_EQ(GetSystemProxy("http").Host, "");
    setenv("HTTP_PROXY", "http://user:secret@upper:3128/", 1);
    setenv("https_proxy", "lower:8443", 1);
    setenv("NO_PROXY", "localhost,.internal", 1);
    EXPECT_EQ(SessionProxyList(), "http=upper:3128;https=lower:8443");
    const HttpRequest plain = WebRequest("http://example.org/feed", kMaxFeedBytes);
    EXPECT_EQ(plain.ProxyHost, "upper");
    EXPECT_EQ(plain.ProxyPort, 3128);
    EXPECT_EQ(plain.NoProxy, "localhost,.internal");
    const HttpRequest secure = WebRequest("HTTPS://example.org/feed", kMaxFeedBytes);
    EXPECT_EQ(secure.ProxyHost, "lower");
    EXPECT_EQ(secure.ProxyPort, 8443);
    EXPECT_EQ(secure.UserAgent, kUserAgent);

    // Lower case wins; a proxy of another kind is not an HTTP proxy.
    setenv("http_proxy", "socks5://s:1080", 1);
    EXPECT_EQ(GetSystemProxy("http").Host, "");
}

}  // namespace
}  // namespace ss
