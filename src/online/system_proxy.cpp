#include "online/system_proxy.h"

#include <cctype>
#include <charconv>
#include <cstdlib>

namespace ss {

namespace {

std::string Variable(const char* lower, const char* upper)
{
    const char* value = std::getenv(lower);
    if (!value || !*value)
        value = std::getenv(upper);
    return value ? value : "";
}

// "http://user:secret@host:3128/" -> "host:3128".
std::string HostAndPort(std::string value)
{
    const size_t scheme = value.find("://");
    if (scheme != std::string::npos) {
        std::string name = value.substr(0, scheme);
        for (char& c : name)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (name != "http")
            return {};
        value.erase(0, scheme + 3);
    }
    value = value.substr(0, value.find('/'));
    const size_t at = value.rfind('@');
    if (at != std::string::npos)
        value.erase(0, at + 1);
    for (char c : value)
        if (c == ';' || c == '=' || static_cast<unsigned char>(c) <= ' ')
            return {};
    return value;
}

}  // namespace

ProxyServer ProxyFromList(std::string_view list, std::string_view scheme)
{
    const std::string key = std::string(scheme) + "=";
    std::string_view kept = list;
    if (const size_t at = list.find(key); at != std::string_view::npos) {
        kept = list.substr(at + key.size());
        kept = kept.substr(0, kept.find(';'));
    }
    const size_t colon = kept.find(':');
    if (colon == std::string_view::npos)
        return {};
    const std::string_view port = kept.substr(colon + 1);
    int number = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    if (error != std::errc() || end != port.data() + port.size() || number < 1 || number > 65535)
        return {};
    return {std::string(kept.substr(0, colon)), number};
}

std::string SessionProxyList()
{
    return "http=" + HostAndPort(Variable("http_proxy", "HTTP_PROXY")) +
           ";https=" + HostAndPort(Variable("https_proxy", "HTTPS_PROXY"));
}

std::string SessionNoProxy()
{
    return Variable("no_proxy", "NO_PROXY");
}

ProxyServer GetSystemProxy(std::string_view scheme)
{
    return ProxyFromList(SessionProxyList(), scheme);
}

}  // namespace ss
