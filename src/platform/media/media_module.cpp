#include "platform/media/media_module.h"

#include "core/debug_log.h"
#include "platform/module_loader.h"
#include "sound/silent_player.h"

#include <iostream>

namespace ss {

namespace {

constexpr const char* kModuleName = "screenshow-media.so";

CreateMediaPlayersFn LoadModule()
{
    std::string error;
    const auto create =
        reinterpret_cast<CreateMediaPlayersFn>(LoadModuleEntry(kModuleName, kCreateMediaPlayers, error));
    if (!create)
        std::cerr << "screenshow: no sound or video: the media module " << kModuleName << " did not load" << error
                  << '\n';
    return create;
}

}  // namespace

ModuleMediaPlayers::ModuleMediaPlayers(MainThreadInvoker& invoker) : invoker_(invoker)
{}

ModuleMediaPlayers::~ModuleMediaPlayers()
{
    // The players go before the program ends; a load still running is let finish.
    players_.reset();
    if (load_.valid())
        load_.wait();
}

void ModuleMediaPlayers::LoadAhead()
{
    if (!load_.valid())
        load_ = std::async(std::launch::async, LoadModule).share();
}

std::unique_ptr<MediaPlayer> ModuleMediaPlayers::CreatePlayer()
{
    if (!players_ && !missing_) {
        // Normally loaded long before; the first melody or video of a show that starts at once
        // waits for the rest of the load.
        LoadAhead();
        if (const CreateMediaPlayersFn create = load_.get())
            players_.reset(create(&invoker_, DebugLogEnabled()));
        missing_ = !players_;
    }
    if (players_)
        return players_->CreatePlayer();
    return std::make_unique<SilentPlayer>(invoker_);
}

}  // namespace ss
