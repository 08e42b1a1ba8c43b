// The entry of the media module: the player program loads it when it first needs to play
// sound or video, so that libmpv and everything it links is not loaded at every start.

#include "platform/media/media_module.h"
#include "platform/media/mpv_media.h"

extern "C" __attribute__((visibility("default"))) ss::MediaPlayers*
ScreenshowCreateMediaPlayers(ss::MainThreadInvoker* invoker)
{
    return new ss::MpvMediaPlayers(*invoker);
}
