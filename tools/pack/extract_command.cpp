#include "commands.h"

#include "command_line.h"
#include "package/extraction.h"
#include "package/named_data.h"
#include "package/package.h"

#include <fstream>
#include <iostream>
#include <limits>

namespace ss {
namespace {

// Where one blob lies and how it is stored.
struct BlobPlace {
    std::string What;  // "item 3", for messages
    int64_t Offset = 0;
    int64_t UnpackedSize = 0;
    int64_t StoredSize = 0;  // 0 = stored as is
};

template <class R>
const R& Pick(const std::vector<R>& table, const std::string& index, const char* kind) {
    size_t pos = 0;
    unsigned long n = 0;
    try {
        n = std::stoul(index, &pos);
    } catch (const std::exception&) {
        pos = 0;
    }
    if (pos == 0 || pos != index.size() || index[0] == '-')
        throw UsageError(std::string("--") + kind + " needs an index, not \"" + index + "\"");
    if (n >= table.size())
        throw std::runtime_error(std::string("there is no ") + kind + " " + index + " (the package has " +
                                 std::to_string(table.size()) + ")");
    return table[n];
}

template <class R>
BlobPlace RecordPlace(const R& r, int64_t base, const std::string& what) {
    return {what, base + r.DataOffset, r.UnpackedSize, r.StoredSize};
}

BlobPlace SectionPlace(const Package& p, const std::string& name) {
    const PackageLocation& where = p.Location;
    const PackageHeader& h = where.Header;
    struct Entry {
        const char* Name;
        Section Where;
        int32_t Unpacked;
        int32_t Stored;  // packed sections only
    };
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
        if (SectionLength(h, e.Where) == 0)
            throw std::runtime_error(std::string("the package has no ") + e.Name + " section");
        return {std::string(e.Name) + " section", where.SectionStart(e.Where), e.Unpacked, e.Stored};
    }
    throw UsageError("unknown section \"" + name + "\"");
}

BlobPlace NamedPlace(const Package& p, const std::string& name) {
    const NamedDataEntry* entry = FindNamedData(p.NamedDataTable, name);
    if (!entry)
        throw std::runtime_error("there is no named data \"" + name + "\"");
    return {"named data \"" + name + "\"", p.NamedDataBase + entry->Offset, entry->Size, 0};
}

BlobPlace ChoosePlace(const Package& p, const CommandLine& line) {
    int chosen = 0;
    for (const char* option : {"--item", "--mask", "--sound", "--melody", "--named", "--section"})
        chosen += line.Has(option) ? 1 : 0;
    if (chosen != 1)
        throw UsageError("extract needs exactly one of --item, --mask, --sound, --melody, --named, --section");
    const int64_t start = p.Location.PackageStart;
    if (line.Has("--item"))
        return RecordPlace(Pick(p.Items, line.Value("--item"), "item"), start, "item " + line.Value("--item"));
    if (line.Has("--mask"))
        return RecordPlace(Pick(p.Masks, line.Value("--mask"), "mask"), start, "mask " + line.Value("--mask"));
    if (line.Has("--sound"))
        return RecordPlace(Pick(p.Sounds, line.Value("--sound"), "sound"), start, "sound " + line.Value("--sound"));
    if (line.Has("--melody"))
        return RecordPlace(Pick(p.Melodies, line.Value("--melody"), "melody"), p.MelodyTableStart(),
                           "melody " + line.Value("--melody"));
    if (line.Has("--named"))
        return NamedPlace(p, line.Value("--named"));
    return SectionPlace(p, line.Value("--section"));
}

// Like the player, the tool takes whatever came out, which may be shorter than announced (the caller
// says so). Unlike the player it takes blobs of any size, videos included.
std::string Extract(const std::string& path, const BlobPlace& place) {
    if (place.UnpackedSize < 0 || place.StoredSize < 0)
        throw std::runtime_error(place.What + ": negative size in the package");
    MemoryStream stream;
    // A size of 0 would mean "to the end of the file" to the extraction.
    if (place.UnpackedSize > 0)
        ExtractToStream(stream, path, place.StoredSize > 0, place.UnpackedSize, place.StoredSize, place.Offset, {},
                        std::numeric_limits<int64_t>::max());
    return std::move(stream.Bytes);
}

void WriteOutput(const std::string& outPath, const std::string& bytes) {
    std::ofstream out(outPath, std::ios::binary | std::ios::trunc);
    if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
        throw std::runtime_error(outPath + ": cannot write");
}

} // namespace

void RunExtract(const std::vector<std::string>& args) {
    const CommandLine line =
        ParseCommandLine(args, {"-o", "--item", "--mask", "--sound", "--melody", "--named", "--section"}, {});
    if (line.Operands.size() != 1)
        throw UsageError("extract takes one file");
    const std::string& path = line.Operands[0];
    const std::string& outPath = line.Value("-o");
    Package package;
    try {
        package = ReadPackage(path);
    } catch (const PackageError& e) {
        throw std::runtime_error(path + ": not a readable package: " + e.what());
    }
    BlobPlace place;
    std::string bytes;
    try {
        place = ChoosePlace(package, line);
        bytes = Extract(path, place);
    } catch (const UsageError&) {
        throw;
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
    WriteOutput(outPath, bytes);
    if (static_cast<int64_t>(bytes.size()) != place.UnpackedSize)
        std::cerr << path << ": " << place.What << " is short: wrote " << bytes.size() << " of "
                  << place.UnpackedSize << " bytes\n";
}

} // namespace ss
