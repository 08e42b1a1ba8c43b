#pragma once
// The run-time package state and the reader that fills it from a show file.

#include "package/package_error.h"
#include "package/package_header.h"
#include "package/records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ss {

// Where the package lies in its file. Positions are always derived from the file's current size.
struct PackageLocation {
    std::string Path;
    int64_t FileSize = 0;
    int64_t PackageStart = 0;  // FileSize - PackageSize
    PackageHeader Header;

    int64_t SectionStart(Section s) const;  // PackageStart + lengths of the sections before s
};

struct Package {
    PackageLocation Location;
    TSCVarSizeInfo Texts;
    std::vector<ItemRecord> Items;
    std::vector<TExtraIMGData> ExtraData;  // same length as Items
    std::vector<MaskRecord> Masks;
    std::vector<EnterSoundRecord> Sounds;
    std::vector<ItemRecord> Melodies;
    std::vector<NamedDataEntry> NamedDataTable;
    int64_t NamedDataBase = 0;

    const PackageHeader& Header() const { return Location.Header; }
    int64_t MelodyTableStart() const { return Location.SectionStart(Section::MelodyTable); }
};

// Reads the trailer and header only (preview mode) and checks that every section lies inside the
// package. Throws PackageError.
PackageLocation LocatePackage(const std::string& path);
// Reads header, text block and every table; no blob is read. Throws PackageError.
Package ReadPackage(const std::string& path);
// The Flash player code of section 1, or nothing when the file has none or is no package.
std::optional<std::string> ReadFlashCode(const std::string& path);

}  // namespace ss
