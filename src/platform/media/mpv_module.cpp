// The entry of the media module: the player program loads it when it first needs to play
// sound or video, so that libmpv and everything it links is not loaded at every start.

#include "core/debug_log.h"
#include "platform/media/media_module.h"
#include "platform/media/mpv_media.h"

#include <type_traits>

extern "C" __attribute__((visibility("default"))) ss::MediaPlayers*
ScreenshowCreateMediaPlayers(ss::MainThreadInvoker* invoker, bool debugLog)
{
    if (debugLog)
        ss::EnableDebugLog();
    return new ss::MpvMediaPlayers(*invoker);
}
static_assert(std::is_same_v<decltype(&ScreenshowCreateMediaPlayers), ss::CreateMediaPlayersFn>);
