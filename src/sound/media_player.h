#pragma once
// The media players the show drives: music, item sounds and video clips, one player each. The
// platform plays sound files, MIDI melodies (.MID, .MIDI, .RMI) and video files; live on the
// desktop's sound server, offline into the export's sound track, in tests as a fake.
//
// Everything here is called, and every handler runs, on the main thread.

#include "core/bitmap32.h"
#include "core/geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ss {

// How a playback ended; reported once per Play, never after Close.
enum class MediaEnd {
    Finished,  // played to its end
    Failed,    // could not be opened or played
};

struct MediaOptions {
    bool Repeat = false;  // play again from the start at the end, with no end report
    bool Silent = false;  // no sound (video sound off)
    bool Video = false;   // show the picture (RenderFrame); otherwise a video file's picture is ignored

    bool operator==(const MediaOptions&) const = default;
};

class MediaPlayer {
public:
    virtual ~MediaPlayer() = default;

    // Stops what played and starts `path` from its beginning. A file that cannot be played ends
    // with MediaEnd::Failed, reported later, never inside Play.
    virtual void Play(const std::string& path, const MediaOptions& options) = 0;
    // Gets `path` ready to play, paused at its first picture, so that a later Play with the same
    // arguments starts at once. Nothing is reported for it, not even a failure: that Play then
    // reports as any other. A Play with other arguments, or Close, lets it go. Players that
    // start at once anyway ignore it.
    virtual void Preload(const std::string& /*path*/, const MediaOptions& /*options*/) {}
    // Stops and lets go of the file; harmless when nothing plays.
    virtual void Close() = 0;
    virtual void SetOnEnd(std::function<void(MediaEnd)> onEnd) = 0;

    // Video. The clip's picture size once known: at once or a little after Play.
    virtual std::optional<Rect> VideoRect() const = 0;
    // Called when the picture size becomes known and whenever a new picture is ready.
    virtual void SetOnPicture(std::function<void()> onPicture) = 0;
    // When the picture next changes: `now` when a new one is ready, a later time when it is
    // known, nothing when unknown (OnPicture says) or when no picture plays.
    virtual std::optional<uint32_t> NextPictureAt(uint32_t now) const = 0;
    // Draws the picture due at `now` over the whole of `target` (scaled to its size, alpha
    // meaningless). False when there is no picture yet; `target` is then unchanged.
    virtual bool RenderPicture(Bitmap32& target, uint32_t now) = 0;
};

// The service: makes players.
class MediaPlayers {
public:
    virtual ~MediaPlayers() = default;
    virtual std::unique_ptr<MediaPlayer> CreatePlayer() = 0;
};

}  // namespace ss
