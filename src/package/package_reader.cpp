/*
 * Finds a show package at the end of a file and reads its parts. LocateIn reads the 530-byte
 * trailer from the file's last bytes, checks the signature, decodes the header and works out
 * PackageStart from PackageSize. It also checks that the header's section lengths fit inside the
 * package. Every section position is then a sum of header lengths counted from PackageStart.
 * ReadPackage reads the named data, the text block and the four record tables from those
 * positions; ReadFlashCode reads only the first section.
 */
#include "package/package.h"

#include "package/file_io.h"
#include "package/named_data.h"
#include "package/text_block.h"

#include <cstring>

namespace ss {

namespace {

PackageLocation LocateIn(InputFile& file, const std::string& path)
{
    PackageLocation loc;
    loc.Path = path;
    loc.FileSize = file.Size();
    // The trailer must fit in the file before it is read, so smaller files are rejected without a
    // seek.
    if (loc.FileSize < kTrailerSize)
        throw PackageError("file too small to hold a package");

    uint8_t trailer[kTrailerSize];
    file.Seek(loc.FileSize - kTrailerSize);
    file.Read(trailer, kTrailerSize);
    if (std::memcmp(trailer + kHeaderSize, kSignature, kSignatureSize) != 0)
        throw PackageError("no package signature at the end of the file");
    loc.Header = DecodeHeader(trailer);

    const int64_t size = loc.Header.PackageSize;
    if (size < kTrailerSize)
        throw PackageError("package size smaller than the trailer");
    if (size > loc.FileSize)
        throw PackageError("package size larger than the file");
    // Example: a 10,000-byte file whose header gives PackageSize 3,000 has PackageStart 7,000; the
    // bytes before it are not part of the package.
    loc.PackageStart = loc.FileSize - size;

    int64_t sections = 0;
    // Sums every section except NamedData, which has no length field of its own.
    for (int k = 0; k < int(Section::NamedData); ++k) {
        const int64_t length = SectionLength(loc.Header, Section(k));
        if (length < 0)
            throw PackageError("negative section length");
        sections += length;
    }
    // The sum must fit between PackageStart and the trailer, which leaves a named-data length of
    // zero or more.
    if (sections > size - kTrailerSize)
        throw PackageError("sections run past the end of the package");
    return loc;
}

// `count` records of `recordSize` bytes at the start of a section of `length` bytes. The count is
// checked against the section before anything is allocated.
template <class Record>
std::vector<Record> ReadTable(InputFile& file, int64_t start, int64_t length, int32_t count, int recordSize,
                              Record (*decode)(const uint8_t*), const char* name)
{
    if (count < 0)
        throw PackageError(std::string("negative ") + name + " count");
    // The product is taken in 64 bits so a large count cannot overflow before the comparison; for
    // example, 3 item records of 840 bytes need a section of at least 2,520 bytes.
    if (int64_t(count) * recordSize > length)
        throw PackageError(std::string(name) + " table shorter than its count");

    // The whole table is read at once and each record is decoded from its own slice; section bytes
    // after the last counted record are not read.
    std::vector<uint8_t> bytes(size_t(count) * size_t(recordSize));
    file.Seek(start);
    file.Read(bytes.data(), bytes.size());
    std::vector<Record> records;
    records.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        records.push_back(decode(bytes.data() + size_t(i) * size_t(recordSize)));
    return records;
}

}  // namespace

// Adds the lengths of every section before s, so FlashCode starts at PackageStart itself;
// nonnegative lengths rely on the checks in LocateIn.
int64_t PackageLocation::SectionStart(Section s) const
{
    int64_t position = PackageStart;
    for (int k = 0; k < int(s); ++k)
        position += SectionLength(Header, Section(k));
    return position;
}

PackageLocation LocatePackage(const std::string& path)
{
    InputFile file(path);
    return LocateIn(file, path);
}

Package ReadPackage(const std::string& path)
{
    InputFile file(path);
    Package p;
    p.Location = LocateIn(file, path);
    const PackageLocation& loc = p.Location;
    const PackageHeader& h = loc.Header;
    auto start = [&](Section s) { return loc.SectionStart(s); };
    auto length = [&](Section s) { return SectionLength(h, s); };

    // The named data ends where the trailer begins, so the end passed here is FileSize minus 530.
    ReadNamedDataTable(file, start(Section::NamedData), loc.FileSize - kTrailerSize, p);
    p.Texts = ReadTextBlock(file, start(Section::TextBlock), length(Section::TextBlock));

    p.Items = ReadTable(file, start(Section::ItemTable), length(Section::ItemTable), h.ItemCount, kItemRecordSize,
                        DecodeItemRecord, "item");
    // One empty extra entry is kept per item, at the same index as Items.
    p.ExtraData.assign(p.Items.size(), TExtraIMGData{});
    p.Masks = ReadTable(file, start(Section::MaskTable), length(Section::MaskTable), h.MaskCount, kMaskRecordSize,
                        DecodeMaskRecord, "mask");
    p.Sounds = ReadTable(file, start(Section::EnterSoundTable), length(Section::EnterSoundTable), h.SoundCount,
                         kEnterSoundRecordSize, DecodeEnterSoundRecord, "sound");
    // Melody records share the item size and decoder.
    p.Melodies = ReadTable(file, start(Section::MelodyTable), length(Section::MelodyTable), h.MelodyCount,
                           kItemRecordSize, DecodeItemRecord, "melody");
    return p;
}

std::optional<std::string> ReadFlashCode(const std::string& path)
{
    // Only PackageError becomes nullopt; other exceptions reach the caller.
    try {
        InputFile file(path);
        const PackageLocation loc = LocateIn(file, path);
        if (loc.Header.FlashCodeLength <= 0)
            return std::nullopt;
        std::string code(size_t(loc.Header.FlashCodeLength), '\0');
        file.Seek(loc.SectionStart(Section::FlashCode));
        file.Read(code.data(), code.size());
        return code;
    } catch (const PackageError&) {
        return std::nullopt;
    }
}

}  // namespace ss
