#pragma once
// Decodes pictures off the main thread (picture_prefetch.h does the work on a worker thread):
// the next item while the current one is on screen, so that the item change only composes, and
// the item a change is waiting for, so that the show and the user's input go on meanwhile.
// Hooks: OnItemChosen notes that the next item is known; the first OnFrameTick after it (the
// current picture is then on screen and its transition over) starts the work; OnClose abandons
// it. The item change asks ReadyFor, waits with WhenReady, and takes the result with Take.

#include "show/picture_prefetch.h"
#include "show/show_component.h"

#include <functional>
#include <memory>

namespace ss {

struct ShowState;

class DecodingAhead final : public ShowComponent {
public:
    explicit DecodingAhead(ShowState& show);
    ~DecodingAhead() override;

    void OnItemChosen(int nextItem) override;
    void OnFrameTick(uint32_t now) override;
    void OnClose() override { prefetch_.Abandon(); }

    // Whether item `index` on `monitor` can be loaded without waiting: it is no picture, or its
    // preparation has ended. When not, its preparation is under way after this call.
    bool ReadyFor(int index, int monitor);
    // Runs `resume` on the main thread once the preparation under way has ended (or was
    // replaced). A later call replaces an earlier `resume`.
    void WhenReady(std::function<void()> resume);
    // The picture for `request`: prepared ahead when it was the one started, else now.
    PreparedPicture Take(const PictureRequest& request);
    // A preparation started before the show (the first picture, while the program starts).
    void Adopt(PicturePrefetch prepared);

private:
    void Resume();

    ShowState& show_;
    PicturePrefetch prefetch_;
    int pending_ = -1;      // the item to prepare at the next tick
    bool adopted_ = false;  // the running preparation began before the show
    bool waiting_ = false;  // a notification is on its way
    std::function<void()> resume_;
    std::shared_ptr<DecodingAhead*> self_;  // notifications posted earlier find us gone
};

// The request for item `index` shown on `monitor` as the show stands now.
PictureRequest PictureRequestFor(const ShowState& show, int index, int monitor);

}  // namespace ss
