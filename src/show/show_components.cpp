#include "show/show_components.h"

#include "show/components/animated_overlays.h"
#include "show/components/decoding_ahead.h"
#include "show/components/exit_banner.h"
#include "show/components/flash_items.h"
#include "show/components/gif_player.h"
#include "show/components/media_updates.h"
#include "show/components/motion.h"
#include "show/components/music.h"
#include "show/components/news_panel.h"
#include "show/components/overlay_layers.h"
#include "show/components/video_items.h"
#include "show/components/wallpaper_setter.h"
#include "show/show_state.h"

namespace ss {

void AddShowComponents(ShowState& show)
{
    auto ahead = std::make_unique<DecodingAhead>(show);
    ahead->Adopt(std::move(show.OpeningPicture));
    show.Ahead = ahead.get();
    show.Components.push_back(std::move(ahead));
    // The picture's own frames: an animated GIF, else the slide zoom of a still picture.
    show.Components.push_back(std::make_unique<GifPlayer>(show));
    show.Components.push_back(std::make_unique<Motion>(show));
    // Movie items: video clips composed into the frames, Flash movies placed.
    show.Components.push_back(std::make_unique<VideoItems>(show));
    show.Components.push_back(std::make_unique<FlashItems>(show));
    // Over the picture: logo and caption label, the news panel, then clock and calendar.
    show.Components.push_back(std::make_unique<OverlayLayers>(show));
    show.Components.push_back(std::make_unique<NewsPanel>(show));
    show.Components.push_back(std::make_unique<AnimatedOverlays>(show));
    // The music starts before the first item.
    auto music = std::make_unique<Music>(show);
    Music& playing = *music;
    show.Components.push_back(std::move(music));
    playing.Start();
    // Draw nothing: F2 and the end of the show call them.
    show.Components.push_back(std::make_unique<WallpaperSetter>(show));
    show.Components.push_back(std::make_unique<ExitBanner>(show));
    // The updates stored before join the items before the first is chosen; the update list is
    // fetched while the show runs.
    auto updates = std::make_unique<MediaUpdates>(show);
    MediaUpdates& updating = *updates;
    show.Components.push_back(std::move(updates));
    updating.Start();
}

}  // namespace ss
