// unpack FILE DIR: the package as a manifest and the files it names, such that `build` makes the
// same package again byte for byte.

#include "commands.h"

#include "command_line.h"
#include "core/codepage1252.h"
#include "package_blobs.h"
#include "package_json.h"
#include "record_json.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

namespace ss {
namespace {

namespace fs = std::filesystem;
using OJson = nlohmann::ordered_json;

// The fields a manifest sets; counts, sizes and positions are the writer's.
template <class R>
OJson ValueFields(const R& record, std::span<const Field<R>> fields)
{
    // Starts from every field of the record and erases each one marked Computed, so a value that
    // build works out again never appears in the manifest as if the author had set it.
    OJson out = FieldsToJson(record, fields);
    for (const Field<R>& field : fields)
        if (field.Computed)
            out.erase(field.Name);
    return out;
}

// ".JPG" -> "jpg": a file name suffix of letters and digits only, whatever the package says.
std::string SafeSuffix(const std::string& extension)
{
    // Only ASCII letters and digits survive, lowered, so dots, slashes and spaces cannot reach the
    // file name; for example "../x.Gif" gives "xgif", and "" or "." leaves nothing and so gives
    // "bin".
    std::string suffix;
    for (char c : extension)
        if (std::isalnum(static_cast<unsigned char>(c)))
            suffix += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return suffix.empty() ? "bin" : suffix;
}

// "items/003.jpg"
std::string BlobName(const char* folder, size_t index, const std::string& extension)
{
    // "%03zu" pads to at least three digits: index 3 gives "003", while 1234 stays "1234" and is
    // not cut.
    char number[16];
    std::snprintf(number, sizeof number, "%03zu", index);
    return std::string(folder) + "/" + number + "." + SafeSuffix(extension);
}

// Holds the package file's path, because every blob is read again from that file through
// ExtractBlob, together with the parsed Package and the target folder.
class Unpacker {
public:
    Unpacker(std::string packagePath, Package package, fs::path dir)
        : path_(std::move(packagePath)),
          package_(std::move(package)),
          dir_(std::move(dir))
    {}

    // Each blob file is written while its manifest entry is built. A failed Write throws part way
    // through and leaves files behind, which RunUnpack then deletes with the folder.
    OJson Manifest()
    {
        const PackageHeader& h = package_.Header();
        OJson m = OJson::object();
        m["header"] = ValueFields(h, HeaderFields());
        m["texts"] = TextsToJson(package_.Texts);
        OJson sections = OJson::object();
        // A section the package lacks is left out of the manifest rather than written as an empty
        // file.
        for (const char* name : {"flash", "preview", "banner", "exitbanner", "logo", "background"}) {
            if (SectionHolds(name))
                sections[name] = Write(std::string("sections/") + name + "." + SafeSuffix(SectionExtension(name)),
                                       SectionPlace(package_, name), false);
        }
        m["sections"] = std::move(sections);
        // Items, masks and sounds are placed from the package's start, but melodies from the
        // melody table's start.
        m["items"] = Blobs(package_.Items, ItemFields(), "items", "item", package_.Location.PackageStart);
        m["masks"] = Blobs(package_.Masks, MaskFields(), "masks", "mask", package_.Location.PackageStart);
        m["sounds"] = Blobs(package_.Sounds, SoundFields(), "sounds", "sound", package_.Location.PackageStart);
        m["melodies"] = Blobs(package_.Melodies, MelodyFields(), "melodies", "melody", package_.MelodyTableStart());
        OJson named = OJson::array();
        for (size_t i = 0; i < package_.NamedDataTable.size(); ++i) {
            const NamedDataEntry& e = package_.NamedDataTable[i];
            std::string name = e.Name;
            // Strips the trailing space padding; a name of spaces only gives npos, and npos + 1
            // wraps to 0, which empties the name.
            name.erase(name.find_last_not_of(' ') + 1);
            const BlobPlace place{"named data \"" + name + "\"", package_.NamedDataBase + e.Offset, e.Size, 0};
            // Named data may be zero bytes long, hence mayBeEmpty; the empty extension makes files
            // such as "named/000.bin". The raw name is decoded from code page 1252 before it goes
            // into the JSON.
            named.push_back({{"name", DecodeCp1252(name)}, {"file", Write(BlobName("named", i, ""), place, true)}});
        }
        m["named"] = std::move(named);
        return m;
    }

private:
    // Tests presence by asking for the place and catching runtime_error; an exception of any other
    // type still propagates.
    bool SectionHolds(const std::string& name) const
    {
        try {
            SectionPlace(package_, name);
            return true;
        } catch (const std::runtime_error&) {
            return false;
        }
    }

    // The picture sections say their type in the header; preview and banner are always BMP files.
    std::string SectionExtension(const std::string& name) const
    {
        const PackageHeader& h = package_.Header();
        if (name == "exitbanner")
            return h.ExitBannerExtension;
        if (name == "logo")
            return h.LogoExtension;
        if (name == "background")
            return h.BackgroundExtension;
        // Flash gets no extension here, so SafeSuffix names its file "sections/flash.bin".
        return name == "flash" ? "" : ".bmp";
    }

    template <class R>
    OJson Blobs(const std::vector<R>& records, std::span<const Field<R>> fields, const char* folder, const char* kind,
                int64_t base)
    {
        OJson list = OJson::array();
        for (size_t i = 0; i < records.size(); ++i) {
            const R& r = records[i];
            OJson entry = OJson::object();
            // The label, such as "item 3", is what Write's error messages name.
            const BlobPlace place = RecordPlace(r, base, std::string(kind) + " " + std::to_string(i));
            entry["file"] = Write(BlobName(folder, i, ExtensionOf(r)), place, false);
            // A nonzero StoredSize marks a blob kept compressed in the package; the file written
            // still holds the unpacked bytes, because Write checks its length against
            // UnpackedSize.
            entry["compress"] = r.StoredSize > 0;
            // The record's own fields are merged in after "file" and "compress".
            entry.update(ValueFields(r, fields));
            list.push_back(std::move(entry));
        }
        return list;
    }

    static std::string ExtensionOf(const ItemRecord& r) { return r.Extension; }
    static std::string ExtensionOf(const EnterSoundRecord& r) { return r.Extension; }
    static std::string ExtensionOf(const MaskRecord& r)
    {
        // MaskFormat 0 is BMP and 1 is PNG; every other value is treated as GIF.
        return r.MaskFormat == 0 ? ".bmp" : r.MaskFormat == 1 ? ".png" : ".gif";
    }

    // Writes the blob under `name` in the folder; returns the name for the manifest. A blob the
    // manifest cannot give back as it is (no data, or less than the package announces) is an error.
    std::string Write(const std::string& name, const BlobPlace& place, bool mayBeEmpty)
    {
        const std::string bytes = ExtractBlob(path_, place);
        if (bytes.empty() && !mayBeEmpty)
            throw std::runtime_error(path_ + ": " + place.What + " has no data; a manifest cannot name it");
        // An empty blob allowed by mayBeEmpty still passes only when the package announces 0
        // bytes.
        if (static_cast<int64_t>(bytes.size()) != place.UnpackedSize)
            throw std::runtime_error(path_ + ": " + place.What + " is short: " + std::to_string(bytes.size()) + " of " +
                                     std::to_string(place.UnpackedSize) + " bytes");
        const fs::path target = dir_ / name;
        std::error_code ec;
        // Errors here are ignored; a folder that could not be made shows up when the file fails to
        // open.
        fs::create_directories(target.parent_path(), ec);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        // The flush is checked so that a failed write throws here instead of going unnoticed when
        // the stream closes.
        if (!out || !out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush())
            throw std::runtime_error(target.string() + ": cannot write");
        return name;
    }

    std::string path_;
    Package package_;
    fs::path dir_;
};

// The folder is created; an existing one must be empty, so that nothing of the user's is overwritten
// and no file of an earlier unpack is mistaken for part of this one.
void PrepareFolder(const fs::path& dir)
{
    std::error_code ec;
    // Throws when the path exists and is either not a folder or not empty; an error while testing
    // counts as "does not exist".
    if (fs::exists(dir, ec) && !(fs::is_directory(dir, ec) && fs::is_empty(dir, ec)))
        throw std::runtime_error(dir.string() + ": exists and is not an empty folder");
    fs::create_directories(dir, ec);
    if (ec)
        throw std::runtime_error("cannot create " + dir.string() + ": " + ec.message());
}

}  // namespace

void RunUnpack(const std::vector<std::string>& args)
{
    // No options are accepted, only the two operands.
    const CommandLine line = ParseCommandLine(args, {}, {});
    if (line.Operands.size() != 2)
        throw UsageError("unpack takes a package file and a folder");
    const std::string& path = line.Operands[0];
    const fs::path dir = line.Operands[1];
    Package package;
    try {
        package = ReadPackage(path);
    } catch (const PackageError& e) {
        // Rethrown with the path so that the message names the file that failed.
        throw std::runtime_error(path + ": not a readable package: " + e.what());
    }
    // Read now, because the package is moved into the Unpacker below.
    const int64_t playerBytes = package.Location.PackageStart;
    // Done only after the package has been read, so an unreadable package leaves no folder behind.
    PrepareFolder(dir);
    try {
        const OJson manifest = Unpacker(path, std::move(package), dir).Manifest();
        std::ofstream out(dir / "show.json", std::ios::binary | std::ios::trunc);
        if (!out || !(out << manifest.dump(2) << "\n") || !out.flush())
            throw std::runtime_error((dir / "show.json").string() + ": cannot write");
    } catch (...) {
        std::error_code ec;
        fs::remove_all(dir, ec);
        throw;
    }
    // Printed only after show.json is written.
    if (playerBytes > 0)
        std::cout << path << ": the package follows " << playerBytes
                  << " bytes of a player, which are not unpacked; build appends the package to the player it is "
                     "given\n";
}

}  // namespace ss
