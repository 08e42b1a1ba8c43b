/*
 * Builds GET requests that carry a byte limit, the user agent and, when the system reports one for
 * the address's scheme, a proxy with the session's bypass list. FetchText runs such a request and
 * gathers the whole body in memory, handing it back only when the request succeeded.
 */
#include "online/web_requests.h"

#include "online/system_proxy.h"

#include <cctype>

namespace ss {

namespace {

bool IsHttps(const std::string& url)
{
    constexpr std::string_view kScheme = "https:";
    if (url.size() < kScheme.size())
        return false;
    for (size_t i = 0; i < kScheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(url[i])) != kScheme[i])
            return false;
    return true;
}

}  // namespace

HttpRequest WebRequest(const std::string& url, int64_t maxBytes)
{
    HttpRequest r;
    r.Url = url;
    r.MaxBytes = maxBytes;
    r.UserAgent = kUserAgent;
    const ProxyServer proxy = GetSystemProxy(IsHttps(url) ? "https" : "http");
    // A proxy is set only when both its host and a non-zero port are known; otherwise the request
    // goes direct.
    if (!proxy.Host.empty() && proxy.Port != 0) {
        r.ProxyHost = proxy.Host;
        r.ProxyPort = proxy.Port;
        r.NoProxy = SessionNoProxy();
    }
    return r;
}

FetchedText FetchText(Http& http, const HttpRequest& request, std::stop_token stop)
{
    FetchedText fetched;
    const HttpResult result = http.Get(
        request,
        [&](std::string_view piece) {
            fetched.Text.append(piece);
            return true;
        },
        stop);
    fetched.Ok = result.Ok;
    fetched.Error = result.Error;
    // A failed request may already have appended part of a body, so it is dropped and Text is
    // non-empty only when Ok.
    if (!fetched.Ok)
        fetched.Text.clear();
    return fetched;
}

}  // namespace ss
