#pragma once
// Fetching from the web: the narrow service through which the feeds, the update list and the
// downloaded media come. The platform implements it on libcurl; the offline export has no
// network.

#include <cstdint>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

namespace ss {

struct HttpRequest {
    std::string Url;       // http or https; redirects are followed to http and https only
    int64_t MaxBytes = 0;  // a larger body (after decompression) is an error
    std::string UserAgent;
    int ConnectTimeoutMs = 10'000;
    // The transfer fails when it moves less than 100 bytes a second for this long.
    int StallTimeoutMs = 10'000;
    int MaxRedirects = 5;
    std::string ProxyHost;  // empty: direct
    int ProxyPort = 0;
    std::string NoProxy;  // hosts reached directly all the same, as no_proxy lists them
};

// Takes the body piece by piece; false stops the transfer (the receiver failed).
using HttpSink = std::function<bool(std::string_view piece)>;

struct HttpResult {
    bool Ok = false;
    std::string Error;  // one line: what failed
};

class Http {
public:
    virtual ~Http() = default;
    // GET. A status of 400 or above is an error. A stop request ends the transfer at once
    // (the result is then an error). Safe to call from several threads at once.
    virtual HttpResult Get(const HttpRequest& request, const HttpSink& sink, std::stop_token stop) = 0;
};

}  // namespace ss
