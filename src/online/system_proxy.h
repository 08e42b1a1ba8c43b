#pragma once
// The HTTP proxy the user set for the desktop session. The session says it in environment
// variables (http_proxy, https_proxy and no_proxy, each in lower case or, failing that, upper
// case); they are turned into the proxy list text that GetSystemProxy reads: entries
// "scheme=host:port" separated by ";", or one "host:port" for every scheme.

#include <string>
#include <string_view>

namespace ss {

struct ProxyServer {
    std::string Host;  // empty: connect directly
    int Port = 0;
};

// The proxy for `scheme` in a proxy list: the entry after "scheme=" up to the next ";", or the
// whole list when it has no such entry; host before the first ":", port after it. An entry
// without a port (or whose port is no number from 1 to 65535) gives no proxy.
ProxyServer ProxyFromList(std::string_view list, std::string_view scheme);

// "http=host:port;https=host:port" from the session's variables; an unset variable, or one
// naming a proxy of another kind than HTTP ("socks5://..."), leaves its entry empty.
// Credentials in the variables are not used.
std::string SessionProxyList();
// Hosts that are reached directly (no_proxy), as the session lists them.
std::string SessionNoProxy();

// The session's proxy for `scheme` ("http" or "https").
ProxyServer GetSystemProxy(std::string_view scheme);

}  // namespace ss
