/*
 * Turns a manifest's JSON text into a Manifest: package contents filled with defaults and the
 * fields the manifest gives, plus a list of the files to load later. A ManifestParser holds
 * references to the Manifest and its Contents and reads the top-level keys in a fixed order. The
 * header comes before the sections so that section extensions can consult it, and masks and sounds
 * come before items so that item indexes can be checked against the counts already read.
 * ParseManifest catches each FieldError and each JSON syntax error and turns it into one
 * ManifestError that starts with the manifest's name.
 */
#include "manifest.h"

#include "core/codepage1252.h"
#include "manifest_values.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <iterator>
#include <limits>
#include <map>

namespace ss {
namespace {

// texts.reserved may list at most this many strings; the slots beyond a shorter list are left
// untouched.
constexpr int kReservedTextSlots = 9;

// What an author gets without saying otherwise: a show that changes pictures at a readable pace
// and that any input ends.
PackageHeader DefaultHeader()
{
    PackageHeader h;
    h.Seconds = 10;
    h.EffectSpeed = 5;
    h.ExitMouseMove = true;
    h.ExitMouseButton = true;
    h.ExitKeyboard = true;
    h.ExitESC = true;
    return h;
}

ItemRecord DefaultItem()
{
    ItemRecord r;
    // Items start with fontcolor 0xFFFFFF (white) before the manifest's fields are read over them;
    // all other fields keep ItemRecord's defaults.
    r.fontcolor = 0xFFFFFF;
    return r;
}

// ".JPG" from "pictures/a.jpg"; empty when the name has no extension.
std::string ExtensionOf(const std::string& path)
{
    const auto dot = path.find_last_of('.');
    const auto slash = path.find_last_of("/\\");
    // The result is empty when the name has no dot, when the last dot is inside a folder name
    // ("v1.2/readme") or when the name ends in a dot ("a.").
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot + 1 == path.size())
        return {};
    std::string ext = path.substr(dot);
    // The extension is upper-cased so that fixed comparisons such as ".BMP" in MaskFormatOf match
    // "a.bmp" and "a.Bmp" alike.
    for (char& c : ext)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return ext;
}

class ManifestParser {
public:
    // c_ aliases m.Contents, so the readers fill the contents in place, while m_ receives Files,
    // ItemFiles and ItemMaxSizes.
    explicit ManifestParser(Manifest& m) : m_(m), c_(m.Contents) {}

    void Parse(const Json& root)
    {
        // Unknown top-level keys fail before anything is read, so a misspelling such as "item" is
        // reported instead of being silently skipped.
        RequireObject(root, "");
        static const std::initializer_list<std::string_view> kTopKeys = {"header", "texts",  "sections", "items",
                                                                         "masks",  "sounds", "melodies", "named"};
        for (const auto& [key, value] : root.items())
            if (std::find(kTopKeys.begin(), kTopKeys.end(), key) == kTopKeys.end())
                FailAt(key, "unknown key");

        // A missing header or sections object is read as an empty object, so the defaults and the
        // extension rules still apply.
        const Json empty = Json::object();
        const Json& header = root.contains("header") ? root["header"] : empty;
        ReadHeader(header);
        if (root.contains("texts"))
            ReadTexts(root["texts"]);
        if (root.contains("sections"))
            ReadSections(root["sections"], header);
        else
            ReadSections(empty, header);
        // Masks and sounds are read before items because ReadItem checks MaskIndex and SoundIndex
        // against the counts read so far.
        ReadList(root, "masks", [this](const Json& v, const std::string& at) { ReadMask(v, at); });
        ReadList(root, "sounds", [this](const Json& v, const std::string& at) { ReadSound(v, at); });
        ReadList(root, "melodies", [this](const Json& v, const std::string& at) { ReadMelody(v, at); });
        ReadList(root, "items", [this](const Json& v, const std::string& at) { ReadItem(v, at); });
        ReadList(root, "named", [this](const Json& v, const std::string& at) { ReadNamed(v, at); });
    }

private:
    template <class F>
    void ReadList(const Json& root, const char* key, F readOne)
    {
        // An absent list adds nothing; a present one must be an array, and each element gets its
        // own path, such as "items[2]", for messages.
        if (!root.contains(key))
            return;
        const Json& list = root[key];
        RequireArray(list, key);
        for (size_t i = 0; i < list.size(); ++i)
            readOne(list[i], Indexed(key, i));
    }

    void ReadHeader(const Json& header)
    {
        // Defaults go in first, so any field the header leaves out keeps its default; the
        // extensions read here are the ones SectionExtension falls back on.
        c_.Header = DefaultHeader();
        ReadFields(header, "header", HeaderFields(), c_.Header);
    }

    void ReadTexts(const Json& texts)
    {
        // "reserved" is named as a key this method handles itself, because it is a list and not a
        // single field.
        ReadFields(texts, "texts", TextFields(), c_.Texts, {"reserved"});
        if (!texts.contains("reserved"))
            return;
        const Json& reserved = texts["reserved"];
        RequireArray(reserved, "texts.reserved");
        // Up to 9 strings fill slots 0 to n-1; a list of 10 fails with "10 strings, there are 9
        // reserved slots".
        if (reserved.size() > kReservedTextSlots)
            FailAt("texts.reserved", std::to_string(reserved.size()) + " strings, there are 9 reserved slots");
        for (size_t i = 0; i < reserved.size(); ++i)
            c_.Texts.Reserved[i] = ReadText(reserved[i], Indexed("texts.reserved", i), kTextSlotMaxBytes);
    }

    // The picture sections; each extension comes from the header when given, else from the file name.
    void ReadSections(const Json& sections, const Json& header)
    {
        // Maps each JSON key to the PackageContents string it fills, so the key check and the file
        // list both come from this one table.
        struct Slot {
            const char* Key;
            std::string PackageContents::*Data;
        };
        static constexpr Slot kSlots[] = {
            {"flash", &PackageContents::FlashCode}, {"preview", &PackageContents::Preview},
            {"banner", &PackageContents::Banner},   {"exitbanner", &PackageContents::ExitBanner},
            {"logo", &PackageContents::Logo},       {"background", &PackageContents::Background},
        };
        RequireObject(sections, "sections");
        // Every unknown section key fails before any section file is listed.
        for (const auto& entry : sections.items()) {
            const auto known = [&entry](const Slot& s) { return entry.key() == s.Key; };
            if (std::none_of(std::begin(kSlots), std::end(kSlots), known))
                FailAt(Member("sections", entry.key()), "unknown key");
        }
        for (const Slot& slot : kSlots) {
            if (!sections.contains(slot.Key))
                continue;
            const std::string at = Member("sections", slot.Key);
            // The member pointer is copied into the lambda; LoadManifestFiles later calls it to
            // reach the string that the file's bytes fill.
            const auto data = slot.Data;
            m_.Files.push_back({at, ReadPath(sections[slot.Key], at), false,
                                [data](PackageContents& c) -> std::string& { return c.*data; }});
        }
        // Only these three sections carry an extension in the contents; each is resolved after the
        // files have been listed.
        c_.ExitBannerExtension =
            SectionExtension(sections, "exitbanner", header, "ExitBannerExtension", c_.Header.ExitBannerExtension);
        c_.LogoExtension = SectionExtension(sections, "logo", header, "LogoExtension", c_.Header.LogoExtension);
        c_.BackgroundExtension =
            SectionExtension(sections, "background", header, "BackgroundExtension", c_.Header.BackgroundExtension);
    }

    std::string SectionExtension(const Json& sections, const char* key, const Json& header, const char* headerKey,
                                 const std::string& given)
    {
        // An explicit header key wins, even when its value is empty. Without the section there is
        // nothing to derive from, so the header's value (the default when unset) stays. Otherwise,
        // for example, "logo": "art/logo.png" gives ".PNG".
        if (header.contains(headerKey) || !sections.contains(key))
            return given;
        return FileExtension(sections[key].get<std::string>(), Member("header", headerKey), kExtensionBytes);
    }

    std::string FileExtension(const std::string& file, const std::string& at, size_t maxBytes)
    {
        // The extension, dot included, must encode to code page 1252 and fit within maxBytes; a
        // true result from EncodeCp1252 counts as a failure to encode.
        const std::string ext = ExtensionOf(file);
        if (ext.empty())
            FailAt(at, "missing, and \"" + file + "\" has no extension to take it from");
        std::string bytes;
        if (EncodeCp1252(ext, bytes) || bytes.size() > maxBytes)
            FailAt(at, "the extension \"" + ext + "\" of \"" + file + "\" does not fit (at most " +
                           std::to_string(maxBytes) + " bytes); give one");
        return bytes;
    }

    // Appends an entry to one of the blob lists: its record fields, "file" and "compress".
    // Returns the file name as written.
    template <class Entry, class R>
    std::string ReadBlobEntry(const Json& entry, const std::string& at, std::vector<Entry> PackageContents::*list,
                              std::span<const Field<R>> fields, const R& initial = R{},
                              std::initializer_list<std::string_view> ownKeys = {"file", "compress"})
    {
        // The entry is appended first and then reached by index, because later appends to the same
        // vector can move it; for the same reason the Blob lambda captures the index, not a
        // reference.
        auto& entries = c_.*list;
        const size_t index = entries.size();
        // The record starts from initial (DefaultItem for items), and the blob starts empty.
        entries.push_back({initial, {}});
        ReadFields(entry, at, fields, entries[index].Record, ownKeys);
        const std::string fileAt = Member(at, "file");
        if (!entry.contains("file"))
            FailAt(fileAt, "missing");
        const std::string file = ReadPath(entry["file"], fileAt);
        if (entry.contains("compress"))
            entries[index].Blob.Compress = ReadFlag(entry["compress"], Member(at, "compress"));
        // MayBeEmpty is false, so an empty blob file is refused at load; setting Blob instead of
        // Target makes LoadManifestFiles record the path without reading the bytes.
        m_.Files.push_back({fileAt, file, false, {}, [list, index](PackageContents& c) -> PackageBlob& {
                                return (c.*list)[index].Blob;
                            }});
        return file;
    }

    void ReadExtension(const Json& entry, const std::string& at, const std::string& file, std::string& extension,
                       size_t maxBytes)
    {
        // When the entry gives Extension, it is left as the field readers set it; only a missing
        // one is taken from the file name.
        if (!entry.contains("Extension"))
            extension = FileExtension(file, Member(at, "Extension"), maxBytes);
    }

    void ReadItem(const Json& entry, const std::string& at)
    {
        // maxSize is a key that only items accept, so it joins the keys this method handles
        // itself.
        const std::string file = ReadBlobEntry(entry, at, &PackageContents::Items, ItemFields(), DefaultItem(),
                                               {"file", "compress", "maxSize"});
        // ItemFiles and ItemMaxSizes grow by one for each item, which keeps them parallel to
        // Contents.Items; an item without maxSize gets 0 x 0 and is stored as it is.
        m_.ItemFiles.push_back(file);
        m_.ItemMaxSizes.push_back(entry.contains("maxSize") ? ReadBox(entry["maxSize"], Member(at, "maxSize"))
                                                            : PictureBox{});
        ItemRecord& record = c_.Items.back().Record;
        ReadExtension(entry, at, file, record.Extension, kExtensionBytes);
        // With 2 masks listed, MaskIndex 1 passes, while 2 fails with "2 is not an entry of masks
        // (2 listed; -1 = none)".
        CheckIndex(Member(at, "MaskIndex"), record.MaskIndex, c_.Masks.size(), "masks");
        CheckIndex(Member(at, "SoundIndex"), record.SoundIndex, c_.Sounds.size(), "sounds");
    }

    // "3840x2160", each side 16 .. 16384.
    static PictureBox ReadBox(const Json& value, const std::string& at)
    {
        constexpr int kMinSide = 16, kMaxSide = 16384;
        // A value that is not a string scans as "" and fails. The trailing %c catches extra text:
        // "100x200px" scans 4 values and fails, "100x200" scans exactly 3, and "100X200" fails on
        // the upper-case X.
        const std::string text = value.is_string() ? value.get<std::string>() : "";
        int width = 0, height = 0;
        char x = 0, rest = 0;
        if (std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) != 3 || x != 'x' || width < kMinSide ||
            height < kMinSide || width > kMaxSide || height > kMaxSide)
            FailAt(at, "must be \"WIDTHxHEIGHT\", each from 16 to 16384");
        return {width, height};
    }

    // The player indexes its tables with these without a check of its own.
    static void CheckIndex(const std::string& at, int32_t index, size_t count, const char* table)
    {
        // -1 always passes; with 3 sounds listed, SoundIndex 0 to 2 pass, while 3 and -2 fail.
        if (index == -1 || (index >= 0 && static_cast<size_t>(index) < count))
            return;
        FailAt(at, std::to_string(index) + " is not an entry of " + table + " (" + std::to_string(count) +
                       " listed; -1 = none)");
    }

    void ReadMelody(const Json& entry, const std::string& at)
    {
        const std::string file = ReadBlobEntry(entry, at, &PackageContents::Melodies, MelodyFields());
        ReadExtension(entry, at, file, c_.Melodies.back().Record.Extension, kExtensionBytes);
    }

    void ReadMask(const Json& entry, const std::string& at)
    {
        const std::string file = ReadBlobEntry(entry, at, &PackageContents::Masks, MaskFields());
        if (!entry.contains("MaskFormat"))
            c_.Masks.back().Record.MaskFormat = MaskFormatOf(file, Member(at, "MaskFormat"));
    }

    // The format code is chosen from the upper-cased extension, so "m.png" and "M.PNG" both give
    // 1.
    static uint8_t MaskFormatOf(const std::string& file, const std::string& at)
    {
        const std::string ext = ExtensionOf(file);
        if (ext == ".BMP")
            return 0;
        if (ext == ".PNG")
            return 1;
        if (ext == ".GIF")
            return 2;
        FailAt(at, "missing, and \"" + file + "\" is not .bmp, .png or .gif");
    }

    void ReadSound(const Json& entry, const std::string& at)
    {
        const std::string file = ReadBlobEntry(entry, at, &PackageContents::Sounds, SoundFields());
        // Sound extensions use their own limit, kSoundExtensionBytes, instead of kExtensionBytes.
        ReadExtension(entry, at, file, c_.Sounds.back().Record.Extension, kSoundExtensionBytes);
    }

    // One of "file", "integer" (stored as 4 little-endian bytes) or "string".
    void ReadNamed(const Json& entry, const std::string& at)
    {
        RequireObject(entry, at);
        // The entry is appended before its keys are read, so the file Target can reach it later
        // through this index.
        const size_t index = c_.NamedData.size();
        auto& named = c_.NamedData.emplace_back();
        int sources = 0;
        for (const auto& [key, value] : entry.items()) {
            const std::string field = Member(at, key);
            if (key == "name") {
                named.Name = ReadText(value, field, kNamedDataNameLength);
            } else if (key == "file") {
                ++sources;
                // MayBeEmpty is true here, so a named file may be empty, unlike blob and section
                // files; its whole bytes become Data at load.
                m_.Files.push_back({field, ReadPath(value, field), true,
                                    [index](PackageContents& c) -> std::string& { return c.NamedData[index].Data; }});
            } else if (key == "integer" || key == "colour") {
                ++sources;
                // Integers and colours alike are stored as four little-endian bytes, so 0x11223344
                // is stored as 44 33 22 11.
                const auto n =
                    key == "integer" ? static_cast<uint32_t>(ReadInt32(value, field)) : ReadColour(value, field);
                named.Data = {static_cast<char>(n), static_cast<char>(n >> 8), static_cast<char>(n >> 16),
                              static_cast<char>(n >> 24)};
            } else if (key == "string") {
                ++sources;
                // String data may be as long as the largest value a 32-bit signed size can hold.
                named.Data = ReadText(value, field, std::numeric_limits<int32_t>::max());
            } else {
                FailAt(field, "unknown key");
            }
        }
        // The name is checked only after every key, so an unknown key or a bad value is reported
        // before a missing name.
        if (!entry.contains("name"))
            FailAt(Member(at, "name"), "missing");
        // Both zero sources and two sources fail; {"name":"a","integer":1,"string":"x"} is one
        // example.
        if (sources != 1)
            FailAt(at, "needs exactly one of \"file\", \"integer\", \"colour\" or \"string\"");
        // Lookups compare space-padded names and take the first match: a repeated name is unreachable.
        std::string padded = named.Name;
        padded.resize(kNamedDataNameLength, ' ');
        // A repeated name fails and the message names the earlier entry, for example "named[0]";
        // this way "a" and "a " count as the same name.
        if (const auto [it, fresh] = namedIndex_.emplace(padded, index); !fresh)
            FailAt(Member(at, "name"), "\"" + named.Name + "\" is already used by " + Indexed("named", it->second));
    }

    Manifest& m_;
    PackageContents& c_;
    // Maps each padded name to the index of the first named entry that uses it.
    std::map<std::string, size_t> namedIndex_;
};

}  // namespace

Manifest ParseManifest(std::string_view json, const std::string& manifestName)
{
    Manifest m;
    m.Name = manifestName;
    Json root;
    try {
        root = Json::parse(json);
    } catch (const Json::exception& e) {
        // A syntax error or a number too large for a double. Drop the library's
        // "[json.exception.parse_error.101] " tag; keep line and column.
        const std::string what = e.what();
        // Only the text after the first "] " is kept; a message without that tag is kept whole.
        const auto tag = what.find("] ");
        throw ManifestError(manifestName + ": " + (tag == std::string::npos ? what : what.substr(tag + 2)));
    }
    try {
        // The parser fills m in place; on a FieldError the half-filled manifest is dropped along
        // with the exception.
        ManifestParser(m).Parse(root);
    } catch (const FieldError& e) {
        // An empty path, meaning the error is about the root, gives just "name: reason".
        throw ManifestError(manifestName + ": " + (e.Path.empty() ? "" : e.Path + ": ") + e.Reason);
    }
    return m;
}

}  // namespace ss
