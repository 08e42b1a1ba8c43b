/*
 * Defers loading the network module to the first Get and forwards every request to the object the
 * module creates.
 */
#include "platform/net/http_module.h"

#include "platform/module_loader.h"

#include <iostream>

namespace ss {

namespace {

constexpr const char* kModuleName = "screenshow-net.so";

}  // namespace

HttpResult ModuleHttp::Get(const HttpRequest& request, const HttpSink& sink, std::stop_token stop)
{
    // call_once makes other threads wait while one thread loads; a failed load is attempted only
    // once, and its reasons are printed once.
    std::call_once(load_, [this] {
        std::string error;
        if (const auto create = reinterpret_cast<CreateHttpFn>(LoadModuleEntry(kModuleName, kCreateHttp, error)))
            http_.reset(create());
        else
            std::cerr << "screenshow: no feeds and no updates: the network module " << kModuleName << " did not load"
                      << error << '\n';
    });
    if (!http_)
        return {false, std::string("no network: the module ") + kModuleName + " did not load"};
    return http_->Get(request, sink, stop);
}

}  // namespace ss
