#pragma once
// The media of a folder and its sub-folders, for a show made from a folder: what each file is, by
// its content, and what the show must call it so that the player treats it right.

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

struct FoundMedia {
    enum class Kind { Picture, Video, Sound };
    Kind What = Kind::Picture;
    std::filesystem::path Path;  // as found under the folder
    std::string Name;            // relative to the folder, for sorting and messages
    // The extension the show must give the file; empty when the file's own one does. A PNG
    // named .jpg becomes ".PNG", an MP4 clip ".MPG" (the player plays any video under a video
    // extension), a MIDI file without a MIDI name ".MID".
    std::string Extension;
    bool Gif = false;  // GIFs may be animated: never re-encoded
    std::string Date;  // "YYYY:MM:DD HH:MM:SS": when taken (EXIF), else the file's time
};

struct ScanOptions {
    bool Dates = false;  // read EXIF dates (costs a read of each photo's first part)
    // Called once for every file or folder left out, with the path as found and the reason.
    std::function<void(const std::filesystem::path&, const std::string&)> Skipped;
};

// Every picture, video and sound under `folder`, following links to files and folders (each
// folder once), in no particular order. Hidden entries, empty, unreadable and other files are
// left out through Skipped. Throws std::runtime_error when `folder` is no readable folder.
std::vector<FoundMedia> ScanFolder(const std::filesystem::path& folder, const ScanOptions& options);

bool IsUtf8(std::string_view text);

// "img2" before "img10": runs of digits compare by their value.
bool NaturalLess(const std::string& a, const std::string& b);

}  // namespace ss
