/*
 * Decodes the package logo once at construction. For each composed item it places the logo and
 * builds the caption label into their own overlays, drawing both into the frame, and DrawLayers
 * draws those overlays again over later frames of the same picture.
 */
#include "show/components/overlay_layers.h"

#include "core/codepage1252.h"
#include "core/debug_log.h"
#include "package/extraction.h"
#include "render/caption_label.h"
#include "render/logo.h"
#include "render/system_colours.h"
#include "show/show_state.h"

#include <algorithm>
#include <exception>

namespace ss {

namespace {

// Offsets beyond any screen put a layer out of sight; the cap keeps the placement's sums in range.
int SaneOffset(int32_t v)
{
    return std::clamp(v, -1'000'000, 1'000'000);
}

Bitmap32 LoadLogo(const ShowState& show)
{
    const PackageHeader& h = show.Settings;
    if (h.LogoStoredLength == 0 && h.LogoLength == 0)
        return {};
    try {
        MemoryStream stream;
        // The logo is read as compressed data from the package's logo section into memory.
        ExtractToStream(stream, show.Pkg.Location.Path, true, h.LogoLength, h.LogoStoredLength,
                        show.Pkg.Location.SectionStart(Section::Logo));
        // Decoding starts at the stream's current position, not at its first byte.
        const auto* data = reinterpret_cast<const uint8_t*>(stream.Bytes.data()) + stream.Position;
        Bitmap32 logo = DecodeLogo({data, stream.Bytes.size() - stream.Position}, h.LogoExtension);
        // A logo that fails to decode stays empty; the failure is only logged.
        if (logo.Empty())
            DebugLog("logo: not a picture");
        return logo;
    } catch (const std::exception& e) {
        DebugLog(std::string("logo: ") + e.what());
        return {};
    }
}

}  // namespace

TextLabelStyle LabelStyleOf(const ItemRecord& item)
{
    TextLabelStyle s;
    // A font size of 0 or -1 gives 20 points; any other value is kept as it is, negative ones
    // included.
    s.Font.Name = item.fontname.empty() ? "Verdana" : DecodeCp1252(item.fontname);
    s.Font.Points = item.fontsize == -1 || item.fontsize == 0 ? 20 : item.fontsize;
    // Only the four font style bits of LabelStyle are kept; any other bits are dropped.
    s.Font.Style = item.LabelStyle & (kFontUnderline | kFontBold | kFontItalic | kFontStrikeOut);
    s.TextColour = ToArgb(int32_t(item.fontcolor));
    s.BackColour = ToArgb(int32_t(item.labelbg));
    s.Shadow = item.labelshadow != 0;
    s.Antialiased = item.labelantialiased != 0;
    s.Transparent = item.labeltransparent != 0;
    s.Position = item.labelposition;
    s.Dx = SaneOffset(item.labelx);
    s.Dy = SaneOffset(item.labely);
    return s;
}

OverlayLayers::OverlayLayers(ShowState& show) : show_(show), logo_(LoadLogo(show))
{}

void OverlayLayers::OnItemComposed(Bitmap32& frame, int item, int /*monitor*/)
{
    const PackageHeader& h = show_.Settings;
    // The logo goes into every composed frame, even for an item without a caption or out of range.
    DrawLogo(logo_, h.LogoPosition, SaneOffset(h.LogoOffsetX), SaneOffset(h.LogoOffsetY), frame, logoLayer_);
    // Cleared first, so an item without a caption shows none of the previous item's label.
    labelLayer_.SetBounds({});
    if (item < 0 || item >= show_.ItemCount() || show_.Pkg.Items[size_t(item)].caption.empty())
        return;
    const ItemRecord& record = show_.Pkg.Items[size_t(item)];
    try {
        DrawLabel(show_.Services.Text, DecodeCp1252(record.caption), LabelStyleOf(record), frame, labelLayer_);
    } catch (const std::exception& e) {
        // The picture goes on without its label.
        labelLayer_.SetBounds({});
        DebugLog(std::string("label: ") + e.what());
    }
}

void OverlayLayers::DrawLayers(Bitmap32& frame, int /*monitor*/)
{
    // Logo first, then label, in the same order as OnItemComposed.
    logoLayer_.Draw(frame);
    labelLayer_.Draw(frame);
}

}  // namespace ss
