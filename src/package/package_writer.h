#pragma once
// Builds a package file: the blob area, the sections in order, the header and the signature.
// Used by the authoring tool and by tests that need packages of a given shape.

#include "package/package_header.h"
#include "package/records.h"
#include "package/zlib_codec.h"  // ZlibCompress, shared with extraction and tests

#include <string>
#include <vector>

namespace ss {

struct PackageBlob {
    std::string Data;       // unpacked bytes
    bool Compress = false;  // store as one zlib stream
    // When set, the bytes are this file's instead of Data's: the writer reads it when it writes
    // the package (a file stored as is is copied in pieces, never held whole in memory).
    std::string Path;
};

struct PackageContents {
    // Header fields that describe the show (counts, lengths, PackageSize and the extensions of
    // the picture sections are filled in by the writer from the members below).
    PackageHeader Header;
    TSCVarSizeInfo Texts;

    std::string FlashCode;   // stored as is
    std::string Preview;     // BMP file, stored as is
    std::string Banner;      // BMP file, stored as is
    std::string ExitBanner;  // unpacked bytes; always written compressed
    std::string Logo;        // unpacked bytes; always written compressed
    std::string Background;  // unpacked bytes; always written compressed
    std::string ExitBannerExtension, LogoExtension, BackgroundExtension;

    // Records carry every field but the data position and sizes, which the writer sets.
    struct Item {
        ItemRecord Record;
        PackageBlob Blob;
    };
    struct Mask {
        MaskRecord Record;
        PackageBlob Blob;
    };
    struct Sound {
        EnterSoundRecord Record;
        PackageBlob Blob;
    };
    struct Named {
        std::string Name;  // padded with spaces, or cut, to 16 bytes by the writer
        std::string Data;
    };
    std::vector<Item> Items;
    std::vector<Mask> Masks;
    std::vector<Sound> Sounds;
    std::vector<Item> Melodies;  // data offsets count from the melody table
    std::vector<Named> NamedData;
};

// Writes `player` (may be empty: a bare package) followed by the package to `outPath`,
// through a temporary file renamed into place. Throws std::runtime_error with the reason.
void WritePackage(const PackageContents& contents, const std::string& playerPath, const std::string& outPath);

}  // namespace ss
