#pragma once
// The news panel: the show's feeds read once by a worker (RssReader), and with each new picture
// item the next news item in a box over the picture (ComposeRssPanel). Hooks: OnItemComposed
// builds the box for a picture item (movies neither show nor use up an item) and draws it into
// the composed frame; DrawLayers draws it over every frame of the picture; OnClose stops the
// reader. Without feeds, or with "DisableRSS" on, there is no reader and nothing is drawn.

#include "online/rss_panel.h"
#include "online/rss_reader.h"
#include "render/bitmap_overlay.h"
#include "show/show_component.h"

#include <memory>

namespace ss {

struct PackageHeader;
struct ShowState;

RssPanelStyle RssPanelStyleOf(const PackageHeader& settings);

class NewsPanel final : public ShowComponent {
public:
    // Starts the reader when the show has feeds and the user allows them.
    explicit NewsPanel(ShowState& show);

    void OnItemComposed(Bitmap32& frame, int item, int monitor) override;
    void DrawLayers(Bitmap32& frame, int monitor) override;
    void OnClose() override;

    const RssReader* Reader() const { return reader_.get(); }
    const TBitmapOverlay& BackgroundLayer() const { return backgroundLayer_; }  // RssBackgroundLayer
    const TBitmapOverlay& TextLayer() const { return textLayer_; }              // RssTextLayer

private:
    ShowState& show_;
    std::unique_ptr<RssReader> reader_;
    TBitmapOverlay backgroundLayer_;
    TBitmapOverlay textLayer_;
};

}  // namespace ss
