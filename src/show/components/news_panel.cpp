/*
 * Builds a news box for picture items from the package's RSS settings. It uses a reader that
 * exists only when the package has feeds and RSS is allowed. Each composed picture takes the next
 * news item, lays it out into two overlays and draws them into the frame, and DrawLayers draws
 * those overlays again over later frames.
 */
#include "show/components/news_panel.h"

#include "core/codepage1252.h"
#include "core/debug_log.h"
#include "render/system_colours.h"
#include "show/item_kind.h"
#include "show/services/timers.h"
#include "show/show_state.h"

#include <algorithm>
#include <exception>

namespace ss {

RssPanelStyle RssPanelStyleOf(const PackageHeader& h)
{
    RssPanelStyle s;
    s.Font.Name = DecodeCp1252(h.RssFontName);
    s.Font.Points = h.RssFontSize;
    s.Font.Style = (h.RssItalic ? kFontItalic : 0) | (h.RssBold ? kFontBold : 0);
    s.FontColour = ToArgb(int32_t(h.RssFontColour));
    s.TransparentBack = h.RssTransparentBack != 0;
    s.Position = int(h.RssPosition);
    s.Margin = std::clamp(h.RssMargin, -100'000, 100'000);
    s.Shadow = h.RssShadow;
    return s;
}

NewsPanel::NewsPanel(ShowState& show) : show_(show)
{
    const std::string& feeds = show.Pkg.Texts.RssUrl;
    if (show.Settings.DisableRSS || feeds.empty())
        return;
    reader_ =
        std::make_unique<RssReader>(show.Services.Web, show.Services.Time.Invoker(), SplitFeedList(DecodeCp1252(feeds)),
                                    show.Settings.RssOrder != 0 ? FeedOrder : NewestFirst);
}

void NewsPanel::OnItemComposed(Bitmap32& frame, int item, int /*monitor*/)
{
    // Movies and out-of-range items return before the reader is asked, so they use up no news
    // item.
    if (item < 0 || item >= show_.ItemCount() ||
        KindOfItem(show_.Pkg.Items[size_t(item)].Extension) != ItemKind::Picture)
        return;
    TRssItem news;
    if (!reader_ || !reader_->NextItem(news))
        return;
    try {
        ComposeRssPanel(show_.Services.Text, RssPanelStyleOf(show_.Settings), news, frame.Width(), frame.Height(),
                        backgroundLayer_, textLayer_);
    } catch (const std::exception& e) {
        // A failed layout empties both layers, so no half-built box is drawn.
        backgroundLayer_.SetBounds({});
        textLayer_.SetBounds({});
        DebugLog(std::string("RSS panel: ") + e.what());
    }
    // Draws the box into the composed frame, so the item's transition brings it in.
    DrawLayers(frame, 0);
}

void NewsPanel::DrawLayers(Bitmap32& frame, int /*monitor*/)
{
    backgroundLayer_.Draw(frame);
    textLayer_.Draw(frame);
}

void NewsPanel::OnClose()
{
    reader_.reset();
}

}  // namespace ss
