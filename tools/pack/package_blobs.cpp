/*
 * Locates the blobs of a package as BlobPlace values and extracts their unpacked bytes.
 * SectionPlace maps a manifest section name to its place in the header, and NamedPlace looks a
 * name up in the named data table. ExtractBlob hands either kind of place to the package
 * extraction code.
 */
#include "package_blobs.h"

#include "commands.h"
#include "package/extraction.h"
#include "package/named_data.h"

#include <limits>

namespace ss {

BlobPlace SectionPlace(const Package& p, const std::string& name)
{
    const PackageLocation& where = p.Location;
    const PackageHeader& h = where.Header;
    struct Entry {
        const char* Name;
        Section Where;
        int32_t Unpacked;
        int32_t Stored;  // packed sections only
    };
    // Only the last three sections carry a stored size. For the first three it is 0, which
    // ExtractBlob reads as stored as is.
    const Entry entries[] = {
        {"flash", Section::FlashCode, h.FlashCodeLength, 0},
        {"preview", Section::PreviewImage, h.PreviewLength, 0},
        {"banner", Section::BannerImage, h.BannerLength, 0},
        {"exitbanner", Section::ExitBanner, h.ExitBannerLength, h.ExitBannerStoredLength},
        {"logo", Section::Logo, h.LogoLength, h.LogoStoredLength},
        {"background", Section::BackgroundImage, h.BackgroundLength, h.BackgroundStoredLength},
    };
    for (const Entry& e : entries) {
        if (name != e.Name)
            continue;
        // A known name that the package lacks is a runtime error, while an unknown name falls
        // through to the usage error below.
        if (SectionLength(h, e.Where) == 0)
            throw std::runtime_error(std::string("the package has no ") + e.Name + " section");
        return {std::string(e.Name) + " section", where.SectionStart(e.Where), e.Unpacked, e.Stored};
    }
    throw UsageError("unknown section \"" + name + "\"");
}

BlobPlace NamedPlace(const Package& p, const std::string& name)
{
    const NamedDataEntry* entry = FindNamedData(p.NamedDataTable, name);
    if (!entry)
        throw std::runtime_error("there is no named data \"" + name + "\"");
    // A named data entry's offset is relative to NamedDataBase, and its stored size of 0 means it
    // is read as is.
    return {"named data \"" + name + "\"", p.NamedDataBase + entry->Offset, entry->Size, 0};
}

std::string ExtractBlob(const std::string& path, const BlobPlace& place)
{
    // Negative sizes are caught before extraction sees them.
    if (place.UnpackedSize < 0 || place.StoredSize < 0)
        throw std::runtime_error(place.What + ": negative size in the package");
    MemoryStream stream;
    // A size of 0 would mean "to the end of the file" to the extraction.
    if (place.UnpackedSize > 0)
        ExtractToStream(stream, path, place.StoredSize > 0, place.UnpackedSize, place.StoredSize, place.Offset, {},
                        std::numeric_limits<int64_t>::max());
    // A blob of size 0 leaves the stream untouched, so it yields an empty string.
    return std::move(stream.Bytes);
}

}  // namespace ss
