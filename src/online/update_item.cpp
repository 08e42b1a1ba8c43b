#include "online/update_item.h"

#include "core/codepage1252.h"

#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>

namespace ss {

namespace {

constexpr size_t kMaxLabelText = 250;

std::string Lower(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ')
        text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ')
        text.remove_suffix(1);
    return text;
}

std::optional<int32_t> Decimal(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// The list's UTF-8 in the code page item texts are kept in, "?" for a character it lacks, cut
// to the record's field.
std::string ItemText(std::string_view utf8)
{
    std::string out;
    for (size_t pos = 0; pos < utf8.size() && out.size() < kMaxLabelText;) {
        const auto lead = static_cast<unsigned char>(utf8[pos]);
        const size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        const std::string_view character = utf8.substr(pos, length);
        if (EncodeCp1252(character, out))
            out += '?';
        pos += character.size();
    }
    return out;
}

}  // namespace

int32_t UpdateLabelPosition(std::string_view word)
{
    static constexpr std::array<std::string_view, 7> kWords{
        "top-left", "top-right", "top-center", "bottom-left", "bottom-right", "bottom-center", "center"};
    const std::string lower = Lower(Trimmed(word));
    for (size_t i = 0; i < kWords.size(); ++i)
        if (lower == kWords[i])
            return int32_t(i);
    return 3;
}

uint32_t UpdateColour(std::string_view text)
{
    constexpr uint32_t kWhite = 0xFFFFFF;
    uint32_t rgb = 0;
    if (text.size() != 7)
        return kWhite;
    const auto [end, ec] = std::from_chars(text.data() + 1, text.data() + 7, rgb, 16);
    if (ec != std::errc() || end != text.data() + 7 || text[1] == '-' || text[1] == '+')
        return kWhite;
    return (rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16);
}

int32_t UpdateLabelOffset(std::string_view text)
{
    const std::optional<int32_t> value = Decimal(text);
    return value && *value >= 0 && *value <= 1000 ? *value : 50;
}

int32_t UpdateSizeMode(std::string_view imageSize, std::string_view position)
{
    const std::string size = Lower(imageSize);
    const bool random = Lower(position) == "random";
    if (size == "fit")
        return 0;
    if (size == "stretch")
        return 1;
    if (size == "none")
        return random ? 3 : 2;
    if (size == "fitbig")
        return random ? 5 : 4;
    return -1;
}

ItemRecord UpdateItemRecord(const TUpdateCommand& u, std::string_view extension)
{
    ItemRecord r;
    r.DataOffset = r.UnpackedSize = r.StoredSize = 0;
    r.Extension = std::string(extension.substr(0, 5));
    r.labelposition = UpdateLabelPosition(u.LabelPosition);
    r.fontcolor = UpdateColour(u.FontColor);
    r.labelbg = UpdateColour(u.FontBg);
    r.labelx = UpdateLabelOffset(u.LabelX);
    r.labely = UpdateLabelOffset(u.LabelY);
    r.fontname = ItemText(u.FontName);
    r.caption = ItemText(u.Caption);
    r.fontsize = Decimal(u.FontSize).value_or(-1);
    r.LabelStyle = (u.Italic ? 4 : 0) + (u.Bold ? 2 : 0);
    r.labeltransparent = u.Transparent ? 1 : 0;
    r.labelantialiased = u.Antialiased ? 1 : 0;
    r.labelshadow = u.Shadow ? 1 : 0;
    r.ItemSizeMode = UpdateSizeMode(u.ImageSize, u.Position);
    r.Duration = r.MaskIndex = r.SoundIndex = r.ItemEffectSpeed = -1;
    r.ItemFlags = 0;
    r.ItemEffects.clear();
    return r;
}

}  // namespace ss
