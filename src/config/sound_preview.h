#pragma once
// The playlist editor's sound preview: a media player of its own that plays one file until it is
// closed. The panel takes whichever player the platform offers; without one the preview is silent.

#include <string>

namespace ss {

class SoundPreview {
public:
    virtual ~SoundPreview() = default;
    // Closes what plays and plays `path`; a file that cannot be played stays silent.
    virtual void Play(const std::string& path) = 0;
    // Harmless when nothing is open.
    virtual void Close() = 0;
};

// Plays nothing.
class SilentSoundPreview final : public SoundPreview {
public:
    void Play(const std::string&) override {}
    void Close() override {}
};

} // namespace ss
