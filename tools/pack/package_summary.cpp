/*
 * Renders a package as plain text for inspect. DescribePackage writes one line about the file and
 * one for the title. It then calls one helper each for the sections, header settings, texts, items
 * and the remaining record tables, all writing into the same string stream. Stored text is decoded
 * from Windows-1252 and quoted, while effect lists are shown as numbers.
 */
#include "package_summary.h"

#include "core/codepage1252.h"
#include "record_fields.h"

#include <sstream>

namespace ss {
namespace {

std::string Quoted(const std::string& bytes)
{
    return "\"" + DecodeCp1252(bytes) + "\"";
}

// Prints each byte as an unsigned number, separated by spaces: bytes 3 and 200 give "3 200", and
// an empty string gives "(none)".
std::string EffectList(const std::string& bytes)
{
    std::string out;
    for (char c : bytes)
        out += (out.empty() ? "" : " ") + std::to_string(static_cast<uint8_t>(c));
    return out.empty() ? "(none)" : out;
}

// A stored size above zero marks a packed blob: 500 and 120 give "500 bytes, 120 packed", while
// 500 and 0 give "500 bytes".
std::string BlobSize(int32_t unpacked, int32_t stored)
{
    std::string out = std::to_string(unpacked) + " bytes";
    if (stored > 0)
        out += ", " + std::to_string(stored) + " packed";
    return out;
}

void DescribeSections(std::ostream& out, const PackageHeader& h)
{
    out << "Sections:\n"
        << "  flash       " << h.FlashCodeLength << " bytes\n"
        << "  preview     " << h.PreviewLength << " bytes\n"
        << "  banner      " << h.BannerLength << " bytes\n"
        << "  exitbanner  " << BlobSize(h.ExitBannerLength, h.ExitBannerStoredLength) << " "
        << Quoted(h.ExitBannerExtension) << "\n"
        << "  logo        " << BlobSize(h.LogoLength, h.LogoStoredLength) << " " << Quoted(h.LogoExtension) << "\n"
        << "  background  " << BlobSize(h.BackgroundLength, h.BackgroundStoredLength) << " "
        << Quoted(h.BackgroundExtension) << "\n";
}

// The settings part of the header, several to a line; the sizes are shown with the sections.
void DescribeSettings(std::ostream& out, const PackageHeader& h)
{
    out << "Settings:";
    int onLine = 0;
    for (const Field<PackageHeader>& field : HeaderFields()) {
        if (field.Computed)
            continue;
        // Four settings go on each line. When the counter stands at 0, 4 or 8, a new indented line
        // begins; other settings are separated by two spaces.
        out << (onLine++ % 4 == 0 ? "\n  " : "  ") << field.Name << "=";
        std::visit(
            [&](auto member) {
                const auto& value = h.*member;
                using V = std::remove_cvref_t<decltype(value)>;
                // The unary plus in the last branch promotes small integers such as uint8_t, so
                // they print as numbers rather than characters.
                if constexpr (std::is_same_v<V, std::string>)
                    out << Quoted(value);
                else if constexpr (std::is_same_v<V, bool>)
                    out << (value ? "true" : "false");
                else
                    out << +value;
            },
            field.Member);
    }
    out << "\n";
}

void DescribeTexts(std::ostream& out, const TSCVarSizeInfo& texts)
{
    out << "Texts:\n";
    for (const Field<TSCVarSizeInfo>& field : TextFields()) {
        // Every text field must hold a string member, because std::get throws
        // std::bad_variant_access for any other alternative.
        const std::string& value = texts.*std::get<std::string TSCVarSizeInfo::*>(field.Member);
        out << "  " << field.Name << ": " << (field.Form == StringForm::ByteValues ? EffectList(value) : Quoted(value))
            << "\n";
    }
}

void DescribeItems(std::ostream& out, const Package& p)
{
    out << "Items (" << p.Items.size() << "):\n";
    for (size_t i = 0; i < p.Items.size(); ++i) {
        const ItemRecord& r = p.Items[i];
        out << "  " << i << ": " << Quoted(r.Extension) << " " << BlobSize(r.UnpackedSize, r.StoredSize);
        if (!r.caption.empty())
            out << ", caption " << Quoted(r.caption);
        // A negative mask or sound index means none. The duration appears only when it is
        // positive, and effects only when the speed is not -1.
        if (r.MaskIndex >= 0)
            out << ", mask " << r.MaskIndex;
        if (r.SoundIndex >= 0)
            out << ", sound " << r.SoundIndex;
        if (r.Duration > 0)
            out << ", " << r.Duration << " s";
        if (r.ItemEffectSpeed != -1)
            out << ", effects " << EffectList(r.ItemEffects) << " at speed " << r.ItemEffectSpeed;
        out << "\n";
    }
}

void DescribeMedia(std::ostream& out, const Package& p)
{
    out << "Masks (" << p.Masks.size() << "):\n";
    for (size_t i = 0; i < p.Masks.size(); ++i)
        out << "  " << i << ": format " << +p.Masks[i].MaskFormat << ", "
            << BlobSize(p.Masks[i].UnpackedSize, p.Masks[i].StoredSize) << "\n";
    out << "Sounds (" << p.Sounds.size() << "):\n";
    for (size_t i = 0; i < p.Sounds.size(); ++i)
        out << "  " << i << ": " << Quoted(p.Sounds[i].Extension) << " "
            << BlobSize(p.Sounds[i].UnpackedSize, p.Sounds[i].StoredSize) << "\n";
    out << "Melodies (" << p.Melodies.size() << "):\n";
    for (size_t i = 0; i < p.Melodies.size(); ++i)
        out << "  " << i << ": " << Quoted(p.Melodies[i].Extension) << " "
            << BlobSize(p.Melodies[i].UnpackedSize, p.Melodies[i].StoredSize) << "\n";
    out << "Named data (" << p.NamedDataTable.size() << "):\n";
    for (const NamedDataEntry& e : p.NamedDataTable) {
        // Trailing space padding is cut, the same way as in the JSON form.
        const std::string name = e.Name.substr(0, e.Name.find_last_not_of(' ') + 1);
        out << "  " << Quoted(name) << " " << e.Size << " bytes\n";
    }
}

}  // namespace

std::string DescribePackage(const Package& p)
{
    std::ostringstream out;
    const PackageLocation& where = p.Location;
    // The package may start inside a larger file, so both the file size and the package's offset
    // and size are shown.
    out << where.Path << ": " << where.FileSize << " bytes; package of " << where.Header.PackageSize
        << " bytes at offset " << where.PackageStart << "\n";
    out << "Title " << Quoted(p.Texts.SaverTitle) << "\n";
    DescribeSections(out, where.Header);
    DescribeSettings(out, where.Header);
    DescribeTexts(out, p.Texts);
    DescribeItems(out, p);
    DescribeMedia(out, p);
    return out.str();
}

}  // namespace ss
