#include "package/package_writer.h"

#include "package/file_io.h"
#include "package/le_bytes.h"
#include "package/named_data.h"
#include "package/package.h"
#include "package/text_block.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

// File layout written here:
//
//   [player bytes] | sections 1..11 | named data: count, entries, blocks | blob area | header | signature
//                  ^ PackageStart
//
// Sections must follow each other from PackageStart without gaps, and the named-data section runs on
// to the trailer, so the only free place for the item, mask, sound and melody data is at the end of the
// named-data section, after its own blocks. Every data offset is therefore positive: item, mask and
// sound offsets count from PackageStart, melody offsets from the start of the melody table.

namespace ss {

namespace {

int32_t CheckedI32(int64_t v, const char* what)
{
    if (v < 0 || v > std::numeric_limits<int32_t>::max())
        throw std::runtime_error(std::string(what) + " does not fit a 2 GiB package");
    return int32_t(v);
}

// The bytes a blob occupies in the file: its zlib stream, the data itself, or a file copied as is.
struct StoredBlob {
    const std::string* Plain = nullptr;
    std::string Packed;
    std::string File;  // copied when the package is written
    int32_t UnpackedSize = 0;
    int32_t StoredSize = 0;  // 0 = stored as is

    std::string_view Bytes() const { return Plain ? std::string_view(*Plain) : std::string_view(Packed); }
    int64_t Length() const { return File.empty() ? int64_t(Bytes().size()) : UnpackedSize; }
};

std::string ReadWhole(const std::string& path)
{
    InputFile in(path);
    std::string bytes(size_t(in.Size()), '\0');
    in.Read(bytes.data(), bytes.size());
    return bytes;
}

StoredBlob Store(const std::string& data, bool compress)
{
    StoredBlob b;
    b.UnpackedSize = CheckedI32(int64_t(data.size()), "blob");
    if (compress) {
        b.Packed = ZlibCompress(data);
        b.StoredSize = CheckedI32(int64_t(b.Packed.size()), "blob");
    } else {
        b.Plain = &data;
    }
    return b;
}

StoredBlob Store(const PackageBlob& blob)
{
    if (blob.Path.empty())
        return Store(blob.Data, blob.Compress);
    if (blob.Compress)
        return Store(ReadWhole(blob.Path), true);  // the packed bytes alone are kept
    StoredBlob b;
    b.File = blob.Path;
    b.UnpackedSize = CheckedI32(InputFile(blob.Path).Size(), "blob");
    return b;
}

// A picture section: absent when empty, otherwise always one zlib stream.
StoredBlob StoreSection(const std::string& data)
{
    return data.empty() ? StoredBlob{} : Store(data, true);
}

// Lays the record blobs out one after another from `areaStart` (relative to PackageStart).
class BlobArea {
public:
    explicit BlobArea(int64_t areaStart) : next_(areaStart) {}

    // Sets the record's position and sizes; `base` is what its offset counts from.
    template <class Record>
    void Place(Record& r, const PackageBlob& blob, int64_t base)
    {
        blobs_.push_back(Store(blob));
        const StoredBlob& b = blobs_.back();
        r.UnpackedSize = b.UnpackedSize;
        r.StoredSize = b.StoredSize;
        // Empty data stored as is marks a record without package data, like the items of media updates.
        r.DataOffset = b.Length() == 0 ? 0 : CheckedI32(next_ - base, "data offset");
        next_ += b.Length();
    }
    int64_t End() const { return next_; }
    const std::vector<StoredBlob>& Blobs() const { return blobs_; }

private:
    int64_t next_;
    std::vector<StoredBlob> blobs_;
};

template <class Record>
std::string EncodeTable(const std::vector<Record>& records, int recordSize, void (*encode)(const Record&, uint8_t*))
{
    std::string table(records.size() * size_t(recordSize), '\0');
    for (size_t i = 0; i < records.size(); ++i)
        encode(records[i], reinterpret_cast<uint8_t*>(table.data()) + i * size_t(recordSize));
    return table;
}

// The records of one table with their data placed in the blob area.
template <class Record, class Entry>
std::vector<Record> PlaceAll(const std::vector<Entry>& entries, BlobArea& area, int64_t base)
{
    std::vector<Record> records;
    records.reserve(entries.size());
    for (const Entry& e : entries) {
        records.push_back(e.Record);
        area.Place(records.back(), e.Blob, base);
    }
    return records;
}

std::string EncodeNamedData(const std::vector<PackageContents::Named>& named)
{
    std::string head(4 + named.size() * kNamedDataEntrySize, '\0');
    auto* p = reinterpret_cast<uint8_t*>(head.data());
    PutU32(p, uint32_t(named.size()));
    std::string blocks;
    for (size_t i = 0; i < named.size(); ++i) {
        NamedDataEntry e;
        e.Name = NamedDataKey(named[i].Name);
        e.Offset = CheckedI32(int64_t(blocks.size()), "named data");
        e.Size = CheckedI32(int64_t(named[i].Data.size()), "named data");
        EncodeNamedDataEntry(e, p + 4 + i * kNamedDataEntrySize);
        blocks += named[i].Data;
    }
    return head + blocks;
}

unsigned OutputMode(const std::string& playerPath)
{
    struct stat st {};
    if (!playerPath.empty() && ::stat(playerPath.c_str(), &st) == 0)
        return unsigned(st.st_mode) & 0777u;
    return 0644;
}

// Copies the file; when `expectedSize` is given, the file must still have that size.
void CopyFile(const std::string& path, OutputFile& out, int64_t expectedSize = -1)
{
    InputFile in(path);
    if (expectedSize >= 0 && in.Size() != expectedSize)
        throw std::runtime_error(path + " changed while the package was written");
    std::string buffer(size_t(1) << 20, '\0');
    int64_t left = in.Size();
    while (left > 0) {
        const size_t n = in.ReadSome(buffer.data(), size_t(std::min<int64_t>(left, int64_t(buffer.size()))));
        if (n == 0)
            throw std::runtime_error("cannot read " + path);
        out.Write(buffer.data(), n);
        left -= int64_t(n);
    }
}

void Write(OutputFile& out, std::string_view bytes)
{
    out.Write(bytes.data(), bytes.size());
}

}  // namespace

void WritePackage(const PackageContents& c, const std::string& playerPath, const std::string& outPath)
{
    const StoredBlob exitBanner = StoreSection(c.ExitBanner);
    const StoredBlob logo = StoreSection(c.Logo);
    const StoredBlob background = StoreSection(c.Background);
    const std::string textBlock = EncodeTextBlock(c.Texts);
    const std::string namedData = EncodeNamedData(c.NamedData);

    PackageLocation layout;  // PackageStart 0: positions relative to the package
    PackageHeader& h = layout.Header;
    h = c.Header;
    h.FlashCodeLength = CheckedI32(int64_t(c.FlashCode.size()), "Flash code");
    h.PreviewLength = CheckedI32(int64_t(c.Preview.size()), "preview picture");
    h.BannerLength = CheckedI32(int64_t(c.Banner.size()), "banner picture");
    h.ExitBannerStoredLength = exitBanner.StoredSize;
    h.ExitBannerLength = exitBanner.UnpackedSize;
    h.ExitBannerExtension = c.ExitBannerExtension;
    h.LogoStoredLength = logo.StoredSize;
    h.LogoLength = logo.UnpackedSize;
    h.LogoExtension = c.LogoExtension;
    h.ItemCount = CheckedI32(int64_t(c.Items.size()), "item count");
    h.ItemTableLength = CheckedI32(int64_t(c.Items.size()) * kItemRecordSize, "item table");
    h.MaskCount = CheckedI32(int64_t(c.Masks.size()), "mask count");
    h.MaskTableLength = CheckedI32(int64_t(c.Masks.size()) * kMaskRecordSize, "mask table");
    h.SoundCount = CheckedI32(int64_t(c.Sounds.size()), "sound count");
    h.SoundTableLength = CheckedI32(int64_t(c.Sounds.size()) * kEnterSoundRecordSize, "sound table");
    h.BackgroundStoredLength = background.StoredSize;
    h.BackgroundLength = background.UnpackedSize;
    h.BackgroundExtension = c.BackgroundExtension;
    h.MelodyCount = CheckedI32(int64_t(c.Melodies.size()), "melody count");
    h.MelodyTableLength = CheckedI32(int64_t(c.Melodies.size()) * kItemRecordSize, "melody table");
    h.TextBlockLength = CheckedI32(int64_t(textBlock.size()), "text block");

    BlobArea area(layout.SectionStart(Section::NamedData) + int64_t(namedData.size()));
    const auto items = PlaceAll<ItemRecord>(c.Items, area, 0);
    const auto masks = PlaceAll<MaskRecord>(c.Masks, area, 0);
    const auto sounds = PlaceAll<EnterSoundRecord>(c.Sounds, area, 0);
    const auto melodies = PlaceAll<ItemRecord>(c.Melodies, area, layout.SectionStart(Section::MelodyTable));
    h.PackageSize = CheckedI32(area.End() + kTrailerSize, "package");

    uint8_t trailer[kTrailerSize];
    EncodeHeader(h, trailer);
    std::memcpy(trailer + kHeaderSize, kSignature, kSignatureSize);

    std::string tempPath = outPath + ".XXXXXX";
    const int fd = ::mkstemp(tempPath.data());
    if (fd < 0)
        throw std::runtime_error("cannot create a file beside " + outPath + ": " + std::strerror(errno));
    try {
        OutputFile out(fd, tempPath);
        if (!playerPath.empty())
            CopyFile(playerPath, out);
        Write(out, c.FlashCode);
        Write(out, c.Preview);
        Write(out, c.Banner);
        Write(out, exitBanner.Bytes());
        Write(out, logo.Bytes());
        Write(out, EncodeTable(items, kItemRecordSize, EncodeItemRecord));
        Write(out, EncodeTable(masks, kMaskRecordSize, EncodeMaskRecord));
        Write(out, EncodeTable(sounds, kEnterSoundRecordSize, EncodeEnterSoundRecord));
        Write(out, background.Bytes());
        Write(out, EncodeTable(melodies, kItemRecordSize, EncodeItemRecord));
        Write(out, textBlock);
        Write(out, namedData);
        for (const StoredBlob& b : area.Blobs()) {
            if (b.File.empty())
                Write(out, b.Bytes());
            else
                CopyFile(b.File, out, b.UnpackedSize);
        }
        out.Write(trailer, kTrailerSize);
        if (::fchmod(fd, mode_t(OutputMode(playerPath))) != 0)
            throw std::runtime_error("cannot set the mode of " + tempPath);
        out.Sync();
        out.Close();
        if (std::rename(tempPath.c_str(), outPath.c_str()) != 0)
            throw std::runtime_error("cannot rename to " + outPath + ": " + std::strerror(errno));
    } catch (...) {
        ::unlink(tempPath.c_str());
        throw;
    }
}

}  // namespace ss
