#pragma once
// Where a gallery puts each effect's frames, and the index.html page that shows them.

#include <string>
#include <vector>

namespace ss {

// "115-crossfade": the three-digit effect number and the name in lower-case letters and digits,
// every other run of characters a single '-', so it is a valid file name everywhere.
std::string GalleryFolderName(int effect);

// Frame k's file inside the effect's folder: "frame-00000.png".
std::string GalleryFrameName(int k);

struct GalleryEntry {
    int Effect = 0;
    int Frames = 0;
};

struct GalleryPage {
    int Width = 0;
    int Height = 0;
    int Fps = 0;
    int Speed = 0;
    std::vector<GalleryEntry> Entries;
};

// A self-contained page: per effect its number, name, four stills across the clip and a player
// that runs the whole clip while the pointer is over it.
std::string GalleryIndexHtml(const GalleryPage& page);

}  // namespace ss
