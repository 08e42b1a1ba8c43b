/*
 * Second stage of reading a manifest. For each file the parser listed, it resolves the path
 * against the base folder and checks that the path is a regular, readable file within the 32-bit
 * size limit. It then either reads the file into its target string or, for a blob, records only
 * the resolved path. BlobBytes later returns a blob's bytes, taken from memory or from that
 * recorded path.
 */
#include "manifest.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <system_error>
#include <unistd.h>

namespace ss {
namespace {

// Record sizes are 32-bit signed.
constexpr uintmax_t kMaxFileSize = std::numeric_limits<int32_t>::max();

[[noreturn]] void Fail(const Manifest& m, const ManifestFile& f, const std::string& reason)
{
    // Messages quote the path as written in the manifest, not the resolved path.
    throw ManifestError(m.Name + ": " + f.Field + ": \"" + f.Path + "\" " + reason);
}

// The file's size, after the checks every file of a manifest must pass.
uintmax_t CheckedSize(const Manifest& m, const ManifestFile& f, const std::filesystem::path& path)
{
    std::error_code ec;
    // A folder, a missing file or a broken link all fail here.
    if (!std::filesystem::is_regular_file(path, ec))
        throw ManifestError(m.Name + ": " + f.Field + ": cannot open \"" + f.Path + "\"");
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec)
        throw ManifestError(m.Name + ": " + f.Field + ": cannot open \"" + f.Path + "\"");
    if (size > kMaxFileSize)
        Fail(m, f, "is too large (" + std::to_string(size) + " bytes, at most " + std::to_string(kMaxFileSize) + ")");
    // A blob of size 0 would read as "up to the end of the file" in the player's extraction.
    if (size == 0 && !f.MayBeEmpty)
        Fail(m, f, "is empty");
    // Read access is checked up front, so an unreadable blob fails at load and not when the
    // package is written.
    if (::access(path.c_str(), R_OK) != 0)
        Fail(m, f, "could not be read");
    return size;
}

std::string ReadWholeFile(const Manifest& m, const ManifestFile& f, const std::filesystem::path& path)
{
    const uintmax_t size = CheckedSize(m, f, path);
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in || !in.read(bytes.data(), static_cast<std::streamsize>(size)))
        Fail(m, f, "could not be read");
    return bytes;
}

}  // namespace

void LoadManifestFiles(Manifest& manifest, const std::filesystem::path& baseDir)
{
    for (const ManifestFile& f : manifest.Files) {
        // The path's bytes are passed as a u8string, so they are interpreted as UTF-8 whatever the
        // locale.
        const std::filesystem::path given(std::u8string(f.Path.begin(), f.Path.end()));
        const std::filesystem::path path = given.is_absolute() ? given : baseDir / given;
        // A blob's file is only checked and its path recorded; its bytes are read through
        // BlobBytes when needed.
        if (f.Blob) {
            CheckedSize(manifest, f, path);
            f.Blob(manifest.Contents).Path = path.string();
        } else {
            f.Target(manifest.Contents) = ReadWholeFile(manifest, f, path);
        }
    }
}

std::string BlobBytes(const PackageBlob& blob, size_t limit)
{
    if (blob.Path.empty())
        return blob.Data.substr(0, limit);
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(blob.Path, ec);
    std::ifstream in(blob.Path, std::ios::binary);
    // At most min(size, limit) bytes are read, so a 5000-byte file with limit 1024 gives 1024
    // bytes.
    std::string bytes(ec ? 0 : size_t(std::min<uintmax_t>(size, limit)), '\0');
    if (ec || !in || !in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        throw std::runtime_error(blob.Path + ": could not be read");
    return bytes;
}

}  // namespace ss
