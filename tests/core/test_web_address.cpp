#include "core/web_address.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

TEST(WebAddress, WebPagesOpenAndEverythingElseIsRefused)
{
    struct Case {
        std::string_view text;
        // nullopt means the text must be refused.
        std::optional<std::string_view> opened;
    };
    for (const Case& c : {
             Case{"www.example.com", "http://www.example.com"},
             Case{"example.com/a b", std::nullopt},
             Case{"HTTP://EXAMPLE.COM/Page", "HTTP://EXAMPLE.COM/Page"},  // the prefix in capitals: unchanged
             Case{"https://example.com/?q=1#top", "https://example.com/?q=1#top"},
             Case{"example.com:8080/x", "http://example.com:8080/x"},
             Case{"http://user@example.com:80/", "http://user@example.com:80/"},
             Case{"http://[2001:db8::1]/", "http://[2001:db8::1]/"},
             Case{"192.168.1.1", "http://192.168.1.1"},
             Case{"file:///etc/passwd", std::nullopt},
             Case{"FILE:/etc/passwd", std::nullopt},
             Case{"/etc/passwd", std::nullopt},
             Case{"~/evil.sh", std::nullopt},
             Case{"C:\\Windows\\notepad.exe", std::nullopt},
             Case{"javascript:alert(1)", std::nullopt},
             Case{"mailto:someone@example.com", std::nullopt},
             Case{"xdg-open /etc", std::nullopt},
             Case{"sh -c 'rm -rf ~'", std::nullopt},
             Case{"http://", std::nullopt},
             Case{"http://exa mple.com", std::nullopt},
             Case{"http://example.com\n/x", std::nullopt},
             Case{"http://example.com:80a/", std::nullopt},
             Case{"", std::nullopt},
         }) {
        const std::optional<std::string> opened = WebAddress(c.text);
        // Presence is compared first, so only cases where both results hold a value are compared
        // by text.
        EXPECT_EQ(opened.has_value(), c.opened.has_value()) << c.text;
        if (opened && c.opened) {
            EXPECT_EQ(*opened, *c.opened) << c.text;
        }
    }
}

}  // namespace
}  // namespace ss
