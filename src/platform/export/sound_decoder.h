#pragma once
// The sound of a media file as 48 kHz interleaved stereo 16-bit samples, decoded as it is asked
// for (FFmpeg; MIDI melodies rendered by FluidSynth), for the export's sound track. Only a few
// blocks are held at a time, however long the sound.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace ss {

constexpr int kTrackRate = 48000;

// FFmpeg writes its own notes on the files it reads and writes to stderr; the export reports what
// matters itself. Called once at the start.
void QuietMediaLibraryLog();

class SoundStream {
public:
    // Opens `path`; Ok() tells whether it could be read as sound (or as a clip with a sound).
    explicit SoundStream(const std::string& path);
    ~SoundStream();
    SoundStream(const SoundStream&) = delete;
    SoundStream& operator=(const SoundStream&) = delete;

    bool Ok() const;        // the file could be read as media
    bool HasSound() const;  // it has a sound that decodes
    const std::string& Error() const;

    // Up to `frames` stereo frames into `out`; fewer only at the end of the sound, then 0.
    size_t Read(int16_t* out, size_t frames);
    // Back to the start, exactly as the first time (a repeating sound).
    void Rewind();

private:
    struct Source;
    std::string path_;
    std::unique_ptr<Source> source_;
};

}  // namespace ss
