/*
 * Takes Flash items in place of playing them. It reads the movie's first 25 bytes, from a
 * media-update file or out of the package, and reads the frame size from them. It then places the
 * movie panel on the picture's background. It returns true so the show treats the item as started,
 * and the background shows.
 */
#include "show/components/flash_items.h"

#include "core/debug_log.h"
#include "package/extraction.h"
#include "render/movie_panel.h"
#include "render/swf_rect.h"
#include "show/item_kind.h"
#include "show/show_state.h"

#include <fstream>

namespace ss {

namespace {

// The movie's first bytes, enough for its frame size: from the package, or from the file of a
// media update.
std::string MovieHead(const ShowState& show, int item)
{
    // Twenty-five bytes are read, the amount the frame size is taken from here.
    constexpr std::streamsize kHead = 25;
    const std::string& external = show.Pkg.ExtraData[size_t(item)].ExternalPath;
    if (!external.empty()) {
        std::ifstream in(external, std::ios::binary);
        std::string head(size_t(kHead), '\0');
        in.read(head.data(), kHead);
        // A file shorter than 25 bytes leaves a shorter head, so SwfRect sees only the bytes
        // actually read.
        head.resize(size_t(in.gcount()));
        return head;
    }
    const ItemRecord& record = show.Pkg.Items[size_t(item)];
    MemoryStream movie;
    ExtractToStream(movie, show.Pkg.Location.Path, record.StoredSize > 0, record.UnpackedSize, record.StoredSize,
                    show.Pkg.Location.PackageStart + record.DataOffset);
    // The slice starts at the stream's position and takes at most 25 bytes.
    return movie.Bytes.substr(size_t(movie.Position), size_t(kHead));
}

}  // namespace

bool FlashItems::StartMovie(int item, int sizeMode, int monitor)
{
    if (KindOfItem(show_.Pkg.Items[size_t(item)].Extension) != ItemKind::Flash)
        return false;
    const std::string head = MovieHead(show_, item);
    const auto rect = SwfRect({reinterpret_cast<const uint8_t*>(head.data()), head.size()});
    const Bitmap32& background = show_.Picture.Background;
    // When no frame size can be read, the previous Place is left unchanged.
    if (rect)
        show_.Picture.Place = PlaceMoviePanel(sizeMode, background.Width(), background.Height(), *rect, show_.Rng);
    DebugLog("Flash item " + std::to_string(item) + " on monitor " + std::to_string(monitor) +
             ": no Flash runtime, its background shows");
    // The result is true for every Flash item, even with no runtime to play it.
    return true;
}

}  // namespace ss
