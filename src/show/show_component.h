#pragma once
// A self-contained part of the show: motion, GIF playback, decoding ahead, and each capability
// that joins later (overlay layers, clock, calendar, music, video, news panel, updates, exit
// banner, wallpaper). The show calls the hooks below at its moments, component by component in
// the order they were added, which is also the order in which they draw. A component overrides
// the moments it needs and says in its own comment which ones it hooks.
//
// Every hook runs on the main thread. A component reaches the show's state through the
// ShowState it was made with, and the world only through the show's services.

#include "core/bitmap32.h"
#include "core/geometry.h"

#include <cstdint>
#include <optional>

namespace ss {

struct ShownPicture;

class ShowComponent {
public:
    virtual ~ShowComponent() = default;

    // The next item has been chosen (it shows at the next tick of the item timer).
    virtual void OnItemChosen(int /*nextItem*/) {}
    // A Flash movie or video clip is the next item, shown on `monitor` over its background: the
    // component that plays it returns true, having set ShownPicture::Place to its panel, and
    // draws it from then on (DrawPicture). Without a taker the item shows its background.
    virtual bool StartMovie(int /*item*/, int /*sizeMode*/, int /*monitor*/) { return false; }
    // A picture item has been decoded and fitted for its monitor; its frame is being composed.
    virtual void OnPictureLoaded(const ShownPicture& /*picture*/, uint32_t /*now*/) {}
    // A new item's frame is composed for `monitor`: layers drawn here travel with the
    // transition that brings the frame in.
    virtual void OnItemComposed(Bitmap32& /*frame*/, int /*item*/, int /*monitor*/) {}
    // The item change is complete: its transition has ended and the item timer runs again.
    virtual void OnItemChanged() {}
    // The picture is on screen and the frame loop starts (also after an immediate change).
    virtual void OnPictureShown(const ShownPicture& /*picture*/, uint32_t /*now*/) {}
    // Frame loop, picture monitor: draws the whole picture frame (background and picture) as
    // it is at `now`. The first component that draws it returns true; a finishing frame is
    // the one that stays when the picture leaves.
    virtual bool DrawPicture(Bitmap32& /*frame*/, uint32_t /*now*/, bool /*finishing*/) { return false; }
    // Frame loop, picture monitor: the static layers (logo, caption, news panel) over each
    // picture frame, as OnItemComposed put them into the composed one. They belong to the
    // picture: the frame that stays keeps them.
    virtual void DrawLayers(Bitmap32& /*frame*/, int /*monitor*/) {}
    // The animated overlays over every frame a monitor shows, transition frames included. They
    // never stay in the frame the next transition starts from.
    virtual void OnFrame(Bitmap32& /*frame*/, int /*monitor*/, uint32_t /*now*/) {}
    // Once per tick of the frame loop, after the frames are presented.
    virtual void OnFrameTick(uint32_t /*now*/) {}
    // The picture leaves the screen (the next item comes, or the show ends).
    virtual void OnPictureLeaving() {}
    // The close sequence: stop, release, remove what was written.
    virtual void OnClose() {}

    // When this component next changes what `monitor` shows: `now` (or earlier) for every
    // display refresh, a later time for one frame then, none while nothing changes.
    virtual std::optional<uint32_t> NextFrameAt(int /*monitor*/, uint32_t /*now*/) const { return std::nullopt; }
    // Where the animated overlays that OnFrame drew last stand in `monitor`'s frame; empty when
    // it drew none. A component that draws in OnFrame says so: a monitor whose picture stands
    // still gets back only these parts of its kept frame before the overlays are drawn anew,
    // and only what changed goes to the screen.
    virtual Rect OverlayBounds(int /*monitor*/) const { return {}; }
};

}  // namespace ss
