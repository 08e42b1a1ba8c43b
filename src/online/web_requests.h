#pragma once
// The requests the show makes, with their limits, through the session's proxy.

#include "online/http.h"

#include <stop_token>
#include <string>

namespace ss {

constexpr int64_t kMaxFeedBytes = int64_t(8) << 20;
constexpr int64_t kMaxUpdateListBytes = int64_t(1) << 20;
constexpr int64_t kMaxMediaBytes = int64_t(256) << 20;  // the largest picture file decoded (decode_limits.h)
constexpr const char* kUserAgent = "Pavilux 5.0; RSS reader";

// A GET of `url` allowing `maxBytes`, through the session's proxy for the address's scheme.
HttpRequest WebRequest(const std::string& url, int64_t maxBytes);

struct FetchedText {
    bool Ok = false;
    std::string Text;   // the body
    std::string Error;  // why not, when not Ok
};

FetchedText FetchText(Http& http, const HttpRequest& request, std::stop_token stop);

}  // namespace ss
