#include "media_sniff.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace ss {
namespace {

bool StartsWith(std::span<const uint8_t> head, std::string_view magic, size_t at = 0)
{
    return head.size() >= at + magic.size() && std::memcmp(head.data() + at, magic.data(), magic.size()) == 0;
}

Sniffed Picture(PictureFormat format, const char* name, const char* extension)
{
    return {Sniffed::Kind::Picture, format, name, extension};
}

// ISO base media files ("ftyp" box) are HEIF pictures when their major or a compatible brand says
// so; the same box starts MP4 and QuickTime videos, which are left to the media probe.
Sniffed SniffFtyp(std::span<const uint8_t> head)
{
    const size_t boxSize = size_t(head[0]) << 24 | size_t(head[1]) << 16 | size_t(head[2]) << 8 | head[3];
    const size_t end = std::min(boxSize, head.size());
    bool heif = false;
    for (size_t at = 8; at + 4 <= end; at += at == 8 ? 8 : 4) {  // major brand, minor version, compatibles
        const std::string_view brand(reinterpret_cast<const char*>(head.data() + at), 4);
        if (brand == "avif" || brand == "avis")
            return Picture(PictureFormat::Heif, "AVIF", ".AVIF");
        heif = heif || brand == "heic" || brand == "heix" || brand == "heim" || brand == "heis" || brand == "hevc" ||
               brand == "hevx" || brand == "mif1" || brand == "msf1";
    }
    return heif ? Picture(PictureFormat::Heif, "HEIF", ".HEIC") : Sniffed{};
}

// "BM" alone is common in text; the size of the info header that follows must be one of the
// known ones.
bool IsBmp(std::span<const uint8_t> head)
{
    if (!StartsWith(head, "BM") || head.size() < 18)
        return false;
    const uint32_t infoSize = head[14] | head[15] << 8 | head[16] << 16 | uint32_t(head[17]) << 24;
    for (uint32_t known : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u})
        if (infoSize == known)
            return true;
    return false;
}

}  // namespace

Sniffed SniffContent(std::span<const uint8_t> head)
{
    if (StartsWith(head, "\xFF\xD8\xFF"))
        return Picture(PictureFormat::Jpeg, "JPEG", ".JPG");
    if (StartsWith(head, "\x89PNG\r\n\x1A\n"))
        return Picture(PictureFormat::Png, "PNG", ".PNG");
    if (StartsWith(head, "GIF87a") || StartsWith(head, "GIF89a"))
        return Picture(PictureFormat::Gif, "GIF", ".GIF");
    if (IsBmp(head))
        return Picture(PictureFormat::Bmp, "BMP", ".BMP");
    if (StartsWith(head, "ftyp", 4))
        return SniffFtyp(head);
    if (StartsWith(head, std::string_view("II*\0", 4)) || StartsWith(head, std::string_view("MM\0*", 4)))
        return Picture(PictureFormat::Other, "TIFF", ".TIF");
    if (StartsWith(head, "RIFF") && StartsWith(head, "WEBP", 8))
        return Picture(PictureFormat::Other, "WebP", ".WEBP");
    if (StartsWith(head, "FWS") || StartsWith(head, "CWS") || StartsWith(head, "ZWS"))
        return {Sniffed::Kind::Flash, PictureFormat::Other, "Flash", ".SWF"};
    if (StartsWith(head, "MThd") || (StartsWith(head, "RIFF") && StartsWith(head, "RMID", 8)))
        return {Sniffed::Kind::Midi, PictureFormat::Other, "MIDI", ".MID"};
    return {};
}

}  // namespace ss
