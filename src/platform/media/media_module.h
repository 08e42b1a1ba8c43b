#pragma once
// The desktop's media players from the media module (libmpv and FluidSynth), loaded on a worker
// thread after the start instead of with the program: they are not needed for the first
// picture, and libmpv brings a quarter of all the shared libraries the player would otherwise
// load before it can show anything. Without the module the show plays silently and its
// videos end at once.

#include "sound/media_player.h"

#include <future>
#include <memory>

namespace ss {

class MainThreadInvoker;

// The module's one entry point; `debugLog`: the program's diagnostics are on (core/debug_log.h).
using CreateMediaPlayersFn = MediaPlayers* (*)(MainThreadInvoker* invoker, bool debugLog);
inline constexpr const char* kCreateMediaPlayers = "ScreenshowCreateMediaPlayers";

class ModuleMediaPlayers final : public MediaPlayers {
public:
    explicit ModuleMediaPlayers(MainThreadInvoker& invoker);
    ~ModuleMediaPlayers() override;

    // Starts loading the module on a worker thread; at the latest the first player loads it.
    void LoadAhead();
    std::unique_ptr<MediaPlayer> CreatePlayer() override;

private:
    MainThreadInvoker& invoker_;
    std::shared_future<CreateMediaPlayersFn> load_;
    std::unique_ptr<MediaPlayers> players_;
    bool missing_ = false;
};

}  // namespace ss
