#pragma once
// The web from the network module (libcurl), loaded by the first request. Only shows with feeds
// or an update list make any, from their workers: neither the start nor the main thread waits
// for libcurl and the two dozen libraries it links. Without the module every request fails.

#include "online/http.h"

#include <memory>
#include <mutex>

namespace ss {

// The module's one entry point.
using CreateHttpFn = Http* (*)();
inline constexpr const char* kCreateHttp = "ScreenshowCreateHttp";

class ModuleHttp final : public Http {
public:
    HttpResult Get(const HttpRequest& request, const HttpSink& sink, std::stop_token stop) override;

private:
    std::once_flag load_;
    std::unique_ptr<Http> http_;
};

}  // namespace ss
