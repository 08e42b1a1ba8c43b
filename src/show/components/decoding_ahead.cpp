#include "show/components/decoding_ahead.h"

#include "show/item_kind.h"
#include "show/show_state.h"

#include <utility>

namespace ss {

PictureRequest PictureRequestFor(const ShowState& show, int index, int monitor)
{
    const Bitmap32& background = show.Backgrounds[size_t(monitor)];
    return MakePictureRequest(show.Pkg, show.Settings, show.Design.Colour1, index, background.Width(),
                              background.Height());
}

void DecodingAhead::Adopt(PicturePrefetch prepared)
{
    prefetch_ = std::move(prepared);
    adopted_ = true;
}

// A preparation that began before the show ran without what the show sets up at start (the
// platform's decoders among it): when it failed, the item gets a fresh try here.
PreparedPicture DecodingAhead::Take(const PictureRequest& request)
{
    const bool adopted = std::exchange(adopted_, false);
    PreparedPicture picture = prefetch_.Take(request);
    if (!picture.Ok && adopted)
        picture = PreparePicture(request);
    return picture;
}

void DecodingAhead::OnItemChosen(int nextItem)
{
    const bool picture = nextItem >= 0 && nextItem < show_.ItemCount() &&
                         KindOfItem(show_.Pkg.Items[size_t(nextItem)].Extension) == ItemKind::Picture;
    pending_ = picture ? nextItem : -1;
}

void DecodingAhead::OnFrameTick(uint32_t)
{
    if (pending_ < 0)
        return;
    const int monitor = (show_.Picture.Monitor + 1) % show_.MonitorCount;
    prefetch_.Start(PictureRequestFor(show_, pending_, monitor));
    pending_ = -1;
}

} // namespace ss
