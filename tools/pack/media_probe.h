#pragma once
// Whether a file holds moving pictures or sound that FFmpeg decodes: a video item or a melody.

#include <string>

namespace ss {

struct MediaStreams {
    bool Video = false;  // a picture stream other than a cover picture, whose first picture decodes
    bool Sound = false;  // a sound stream whose first samples decode
};

// Nothing found when FFmpeg cannot read the file. Pictures are no videos here only because the
// caller recognises them by their content first (FFmpeg reads a JPEG as a video of one picture).
MediaStreams ProbeMediaFile(const std::string& path);

}  // namespace ss
