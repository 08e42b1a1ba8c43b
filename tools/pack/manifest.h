#pragma once
// The show manifest: a JSON document describing a package. Parsing checks everything that can be
// checked without touching the files it names; loading those files is a separate step.

#include "package/package_writer.h"

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

// what() is one line: "<manifest>: <field path>: <reason>".
class ManifestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file the manifest names and the place in the contents its bytes go to: the blob of an item,
// mask, sound or melody (which is read when the package is written), or else a string.
struct ManifestFile {
    std::string Field;  // "items[3].file", for messages
    std::string Path;   // as written in the manifest
    bool MayBeEmpty = false;
    std::function<std::string&(PackageContents&)> Target;
    std::function<PackageBlob&(PackageContents&)> Blob;
};

// The largest picture an item is stored at ("maxSize": "3840x2160"); 0 x 0: as it is.
struct PictureBox {
    int Width = 0;
    int Height = 0;
};

struct Manifest {
    std::string Name;          // the manifest's file name as given; starts every message
    PackageContents Contents;  // complete except for the bytes of Files
    std::vector<ManifestFile> Files;
    // One of each per item, in the order of Contents.Items.
    std::vector<std::string> ItemFiles;  // the file as written, for messages
    std::vector<PictureBox> ItemMaxSizes;
};

// Throws ManifestError.
Manifest ParseManifest(std::string_view json, const std::string& manifestName);

// Reads every file of manifest.Files, relative paths against baseDir; the blobs' files are
// checked and named, to be read when the package is written. Throws ManifestError.
void LoadManifestFiles(Manifest& manifest, const std::filesystem::path& baseDir);

// The bytes of a blob (at most `limit` of them), from its file when it names one. Throws
// std::runtime_error when the file cannot be read.
std::string BlobBytes(const PackageBlob& blob, size_t limit = std::string::npos);

}  // namespace ss
