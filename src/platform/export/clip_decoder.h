#pragma once
// Decodes the pictures of a video clip one after the other (FFmpeg), for the export: the same
// clip gives the same pictures at the same times on every run.

#include "core/bitmap32.h"
#include "core/geometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace ss {

class ClipDecoder {
public:
    // Fails (Ok() false, Error() says why) for a file without a decodable picture stream and for
    // pictures beyond the largest bitmap the show can hold.
    explicit ClipDecoder(const std::string& path);
    ~ClipDecoder();
    ClipDecoder(const ClipDecoder&) = delete;
    ClipDecoder& operator=(const ClipDecoder&) = delete;

    bool Ok() const;
    const std::string& Error() const;
    Rect Size() const;
    // The clip's length in milliseconds as its container tells; 0 when unknown.
    int64_t DurationMs() const;

    // When the picture after the current one starts, in ms from the clip's start; nothing at
    // the end of the clip.
    std::optional<int64_t> NextPictureMs();
    // Moves to the picture shown at `ms` and draws it scaled over the whole of `target`. False
    // before the first picture.
    bool Render(int64_t ms, Bitmap32& target);
    // Back to the first picture (a repeating clip).
    void Rewind();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ss
