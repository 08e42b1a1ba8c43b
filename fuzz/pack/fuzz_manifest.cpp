// The manifest parser on arbitrary text: a manifest or a ManifestError, nothing else, and whatever
// parses fits the record fields. Referenced files are never read here.

#include "core/codepage1252.h"
#include "pack/manifest.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckFits(const ss::PackageContents& c)
{
    for (const auto& item : c.Items) {
        const ss::ItemRecord& r = item.Record;
        Require(r.Extension.size() <= 5 && r.caption.size() <= 250 && r.fontname.size() <= 250);
        Require(r.ItemEffects.size() <= 250 && r.ItemEffects.find('\0') == std::string::npos);
        Require(r.MaskIndex == -1 || (r.MaskIndex >= 0 && size_t(r.MaskIndex) < c.Masks.size()));
        Require(r.SoundIndex == -1 || (r.SoundIndex >= 0 && size_t(r.SoundIndex) < c.Sounds.size()));
    }
    for (const auto& sound : c.Sounds)
        Require(sound.Record.Extension.size() <= 7);
    for (const auto& named : c.NamedData)
        Require(named.Name.size() <= 16);
    Require(c.Header.RssFontName.size() <= 250 && c.LogoExtension.size() <= 5 && c.BackgroundExtension.size() <= 5 &&
            c.ExitBannerExtension.size() <= 5);
}

void CheckManifest(std::string_view text)
{
    try {
        const ss::Manifest m = ss::ParseManifest(text, "fuzz.json");
        CheckFits(m.Contents);
    } catch (const ss::ManifestError&) {
    }
}

// Stored texts come back out of inspect as UTF-8 and may go into a manifest again.
void CheckCodePageRoundTrip(std::string_view bytes)
{
    std::string again;
    Require(!ss::EncodeCp1252(ss::DecodeCp1252(bytes), again));
    Require(again == bytes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckManifest(bytes);
    CheckCodePageRoundTrip(bytes);
    return 0;
}
