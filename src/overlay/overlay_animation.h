#pragma once
// Base of the animated overlays drawn over every frame (the analog clock, the calendar): one
// entry point per frame, one for show events, and the reading of their artwork and parameters
// from the package's named data through the data provider.

#include "core/bitmap32.h"
#include "core/geometry.h"
#include "core/local_time.h"
#include "render/bitmap_overlay.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ss {

class TOverlayDataProvider;

class TOverlayAnimation {
public:
    explicit TOverlayAnimation(TOverlayDataProvider* provider = nullptr) : Provider(provider) {}
    virtual ~TOverlayAnimation() = default;

    // Draws the overlay onto one monitor's frame as it is at local time `now`. `screenKind` is 1
    // for monitor 0, 2 for monitor 1, 3 for the others; `elapsed` the milliseconds since this
    // monitor's previous pass. Subclasses call the base first.
    virtual void Render(Bitmap32& /*target*/, uint8_t /*screenKind*/, int32_t elapsed, const LocalTime& /*now*/)
    {
        ElapsedMs = int32_t(uint32_t(ElapsedMs) + uint32_t(elapsed));  // wraps after 24 days
    }
    // Show events; 0 = the show moved on to another item. The base ignores them.
    virtual void Notify(uint8_t event) { (void)event; }

    // When the overlay next looks different from what its last Render drew: an instant (one
    // not after now.UnixMs means at once), or none while it stays as it is.
    virtual std::optional<int64_t> NextChange(const LocalTime& /*now*/) const { return std::nullopt; }
    // Where the last Render drew on its target; empty when it drew nothing.
    virtual Rect Bounds() const { return {}; }

    TOverlayDataProvider* Provider;  // not owned
    int32_t ElapsedMs = 0;           // the sum of every Render's elapsed time
    bool Enabled = false;            // the overlay found its main picture

protected:
    // Named data, read through the provider. A missing integer reads as 0.
    bool HasEntry(const std::string& name) const;
    int32_t ReadInteger(const std::string& name) const;
    // A colour entry (0x00BBGGRR) as 0x00RRGGBB: the drawing code adds the alpha it needs.
    Color32 ReadColor(const std::string& name) const;
    std::string ReadString(const std::string& name) const;
    // The layer's bitmap becomes the PNG picture of the entry, its colour and alpha kept; it
    // stays empty when the entry is missing, empty, no PNG or larger than any screen.
    void LoadLayer(TBitmapOverlay& layer, const std::string& name) const;
};

// One monitor's overlays; entries may be null.
using TOverlayAnimations = std::vector<TOverlayAnimation*>;
// The main window's lists, one per monitor (the show uses at most five), index 0 the primary.
using TOverlayAnimationLists = std::array<TOverlayAnimations, 5>;

}  // namespace ss
