#pragma once
// The HTTP service on libcurl: http and https only (redirects included), certificates checked
// against the system's store, compressed bodies accepted and counted after decompression.

#include "online/http.h"

namespace ss {

class CurlHttp final : public Http {
public:
    CurlHttp();
    HttpResult Get(const HttpRequest& request, const HttpSink& sink, std::stop_token stop) override;
};

}  // namespace ss
