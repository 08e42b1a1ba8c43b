#pragma once
// Decodes the next picture item while the current one is on screen (picture_prefetch.h does the
// work on a worker thread), so that the item change only composes. Hooks: OnItemChosen notes
// that the next item is known; the first OnFrameTick after it (the current picture is then on
// screen and its transition over) starts the work; OnClose drops it. The item change takes the
// result with Take.

#include "show/picture_prefetch.h"
#include "show/show_component.h"

namespace ss {

struct ShowState;

class DecodingAhead final : public ShowComponent {
public:
    explicit DecodingAhead(ShowState& show) : show_(show) {}

    void OnItemChosen(int nextItem) override;
    void OnFrameTick(uint32_t now) override;
    void OnClose() override { prefetch_.Drop(); }

    // The picture for `request`: prepared ahead when it was the one started, else now.
    PreparedPicture Take(const PictureRequest& request);
    // A preparation started before the show (the first picture, while the program starts).
    void Adopt(PicturePrefetch prepared);

private:
    ShowState& show_;
    PicturePrefetch prefetch_;
    int pending_ = -1;      // the item to prepare at the next tick
    bool adopted_ = false;  // the running preparation began before the show
};

// The request for item `index` shown on `monitor` as the show stands now.
PictureRequest PictureRequestFor(const ShowState& show, int index, int monitor);

} // namespace ss
