// The entry of the network module: the player loads it with the first request of a show's feeds
// or update list, so that libcurl and everything it links is not loaded at every start.

#include "platform/net/curl_http.h"
#include "platform/net/http_module.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) ss::Http* ScreenshowCreateHttp()
{
    return new ss::CurlHttp();
}
static_assert(std::is_same_v<decltype(&ScreenshowCreateHttp), ss::CreateHttpFn>);
