#pragma once
// The media players on the desktop: libmpv plays sound and video files to the desktop's sound
// server (silently when there is none) and hands video pictures to us through its software
// renderer; MIDI melodies are rendered by FluidSynth and played through mpv like any sound.
// Needs LC_NUMERIC "C" (mpv refuses to start otherwise). A player starts its mpv on a worker
// thread at its first Play or Preload; what it is asked meanwhile waits for it.
//
// The playlist editor's preview uses it as well: CreatePlayer, Play(path, {}), Close.

#include "sound/media_player.h"

#include <string>

namespace ss {

class MainThreadInvoker;

class MpvMediaPlayers final : public MediaPlayers {
public:
    // Player events reach the main thread through `invoker`. The sound output is mpv's choice,
    // or $SCREENSHOW_AUDIO_OUTPUT when set (e.g. "null" for tests).
    explicit MpvMediaPlayers(MainThreadInvoker& invoker);
    std::unique_ptr<MediaPlayer> CreatePlayer() override;

private:
    MainThreadInvoker& invoker_;
};

}  // namespace ss
