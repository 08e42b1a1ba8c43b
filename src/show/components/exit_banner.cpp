/*
 * Shows the package's exit-banner picture once, in a window centred on monitor 0. The picture is
 * unpacked into memory, decoded, checked against the screen size and handed to the banner service
 * with its layout. A click on the picture opens the link only when it is a web address. Every
 * failure is logged, and the call then returns.
 */
#include "show/components/exit_banner.h"

#include "core/web_address.h"

#include "core/debug_log.h"
#include "package/extraction.h"
#include "render/decode/picture_decoder.h"
#include "show/services/display.h"
#include "show/services/shell.h"
#include "show/show_state.h"

#include <exception>
#include <string>

namespace ss {

namespace {

// The close glyph is 21 px square, its left edge 30 px in from the window's right, and it sits 8
// px from the top. A 342 px wide window puts it at 312.
constexpr int kCloseSize = 21;
constexpr int kCloseFromRight = 30;  // 342 - 312
constexpr int kCloseTop = 8;

}  // namespace

BannerLayout LayOutBanner(const Rect& screen, int width, int height)
{
    BannerLayout layout;
    // The window is centred with integer halves: a 342 px banner on a 1920 px screen starting at 0
    // gets left 789.
    layout.Window = MakeRect(screen.Left + (screen.Width() - width) / 2, screen.Top + (screen.Height() - height) / 2,
                             width, height);
    layout.Close = MakeRect(width - kCloseFromRight, kCloseTop, kCloseSize, kCloseSize);
    return layout;
}

void ExitBanner::DisplayExitBanner()
{
    if (created_)
        return;
    const PackageHeader& header = show_.Pkg.Header();
    if (header.ExitBannerStoredLength <= 0 || show_.Hosted())
        return;
    // This is set before the attempt, so a banner that fails is not tried again in this run.
    created_ = true;
    try {
        DebugLog("Displaying exit banner");
        // Unpacked in memory: the close sequence has already removed the temporary folder.
        MemoryStream stream;
        ExtractToStream(stream, show_.Pkg.Location.Path, true, header.ExitBannerLength, header.ExitBannerStoredLength,
                        show_.Pkg.Location.SectionStart(Section::ExitBanner));
        // The picture bytes start at the stream's position, not at its first byte.
        const auto* data = reinterpret_cast<const uint8_t*>(stream.Bytes.data()) + stream.Position;
        DecodeResult picture = DecodePicture({data, stream.Bytes.size() - stream.Position}, header.ExitBannerExtension);
        if (!picture)
            throw std::runtime_error(picture.Error());
        const Rect screen = show_.Services.Screens.MonitorRect(0);
        const Bitmap32& banner = picture->Picture;
        if (banner.Width() > screen.Width() || banner.Height() > screen.Height())
            throw std::runtime_error("the picture is larger than the screen");
        const std::string& link = show_.Pkg.Texts.ExitBannerLinkUrl;
        const std::optional<std::string> address = WebAddress(link);
        // The banner is still shown for a link that is no web address; the service is told the
        // picture is not clickable.
        if (!link.empty() && !address)
            DebugLog("Exit banner: " + link + " is no web address; it will not be opened");
        const BannerClick click = show_.Services.Banner.ShowBanner(
            banner, LayOutBanner(screen, banner.Width(), banner.Height()), address.has_value());
        // Only a click on the picture with a valid address opens it; the close glyph just closes
        // the window.
        if (click == BannerClick::Picture && address)
            show_.Services.System.OpenAddress(*address);
    } catch (const std::exception& e) {
        DebugLog(std::string("Exit banner: ") + e.what());
    }
}

}  // namespace ss
