// Arbitrary bytes as a show file: reading must end in a package or a PackageError, and everything a
// read package points at (records, sections, named data) must extract without crashing, hanging or
// allocating more than the file justifies.

#include "package/extraction.h"
#include "package/package.h"
#include "package/saver_data_provider.h"
#include "package/temp_folder.h"
#include "package/temp_names.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The input and the extracted files live in the private temporary folder, removed at exit.
std::string InputPath()
{
    // Built once on first use, so every call returns the same path and the cleanup hook is
    // registered only once.
    static const std::string path = [] {
        std::atexit(ss::RemoveTempFolder);
        return ss::TempFolder() + "fuzz-input";
    }();
    return path;
}

// Each run overwrites the same file with its input. Trapping when the file cannot be opened keeps
// a setup failure from passing as a clean run.
void WriteInput(const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(InputPath().c_str(), "wb");
    if (!f)
        __builtin_trap();
    std::fwrite(data, 1, size, f);
    std::fclose(f);
}

// Extracts one record twice, to memory and to a temporary file, starting at base plus the record's
// offset. A nonzero stored size marks the data as compressed.
template <class Record>
void ExtractRecord(const std::string& path, const Record& r, int64_t base, const std::string& ext)
{
    ss::MemoryStream stream;
    ss::ExtractToStream(stream, path, r.StoredSize > 0, r.UnpackedSize, r.StoredSize, base + r.DataOffset);
    // Traps when the stream's position lies past its bytes or when it holds more than the picture
    // file limit.
    if (stream.Position > stream.Bytes.size() || stream.Bytes.size() > size_t(ss::kMaxPictureFileBytes))
        __builtin_trap();
    ss::ExtractToFile(path, ss::TempFilePath(ss::kItemTempName, ext), r.StoredSize > 0, r.UnpackedSize, r.StoredSize,
                      base + r.DataOffset);
}

// Extracts a header-described section into memory only, and the result is discarded.
void ExtractSection(const ss::Package& p, ss::Section s, bool compressed, int64_t unpacked, int64_t stored)
{
    ss::MemoryStream stream;
    ss::ExtractToStream(stream, p.Location.Path, compressed, unpacked, stored, p.Location.SectionStart(s));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteInput(data, size);
    const std::string path = InputPath();
    // Called on every input, whether or not the input reads as a package.
    ss::ReadFlashCode(path);
    ss::Package p;
    // A PackageError ends the run as an accepted outcome, while any other exception escapes.
    try {
        p = ss::ReadPackage(path);
    } catch (const ss::PackageError&) {
        return 0;
    }
    // A read package must carry one extra-data entry per item.
    if (p.ExtraData.size() != p.Items.size())
        __builtin_trap();

    const ss::PackageHeader& h = p.Header();
    // The preview is extracted uncompressed with stored size 0. The other three sections pass
    // their stored lengths and are treated as compressed.
    ExtractSection(p, ss::Section::PreviewImage, false, h.PreviewLength, 0);
    ExtractSection(p, ss::Section::ExitBanner, true, h.ExitBannerLength, h.ExitBannerStoredLength);
    ExtractSection(p, ss::Section::Logo, true, h.LogoLength, h.LogoStoredLength);
    ExtractSection(p, ss::Section::BackgroundImage, true, h.BackgroundLength, h.BackgroundStoredLength);
    for (const auto& r : p.Items)
        ExtractRecord(path, r, p.Location.PackageStart, r.Extension);
    for (const auto& r : p.Masks)
        ExtractRecord(path, r, p.Location.PackageStart, ".BMP");
    for (const auto& r : p.Sounds)
        ExtractRecord(path, r, p.Location.PackageStart, r.Extension);
    // Melodies are located from the melody table start rather than the package start.
    for (const auto& r : p.Melodies)
        ExtractRecord(path, r, p.MelodyTableStart(), r.Extension);

    ss::TOverlayAnimationLists animations;
    ss::TSaverDataProvider provider(p, animations);
    // Each named entry is queried through every accessor only to exercise them, and the results
    // are ignored.
    for (const auto& e : p.NamedDataTable) {
        ss::MemoryStream stream;
        std::string text;
        int32_t value = 0;
        provider.HasData(e.Name);
        provider.GetStream(stream, e.Name);
        provider.GetString(text, e.Name);
        provider.GetInteger(value, e.Name);
    }
    provider.NotifyAnimations(0);
    return 0;
}
