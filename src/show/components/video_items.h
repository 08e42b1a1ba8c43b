#pragma once
// Video clip items. The clip plays in its panel (movie_panel.h) over the item's background and
// its pictures are composed into the show's own frames, so the layers and overlays draw over
// it. The item timer is off meanwhile: the clip's end moves to the next item at once, a clip
// that cannot play leaves the item on its background for its display time, and the only item
// of a show repeats. A clip that comes next is made ready ahead in a second player, so that it
// starts at its tick instead of a few hundred milliseconds later.
// Hooks: OnItemChosen notes a next clip; the first OnFrameTick after it (the item change is
// over, and a clip on screen shows its first picture) extracts it on a worker and has the
// second player preload it; StartMovie takes video items, the prepared one by swapping
// players; DrawPicture composes each picture; NextFrameAt follows the clip's pictures;
// OnPictureLeaving and OnClose stop it and delete its extracted file; another next item, and
// OnClose, drop the prepared one.

#include "show/show_component.h"
#include "sound/media_player.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>

namespace ss {

struct ShowState;

class VideoItems final : public ShowComponent {
public:
    explicit VideoItems(ShowState& show) : show_(show) {}

    void OnItemChosen(int nextItem) override;
    void OnFrameTick(uint32_t now) override;
    bool StartMovie(int item, int sizeMode, int monitor) override;
    bool DrawPicture(Bitmap32& frame, uint32_t now, bool finishing) override;
    void OnPictureLeaving() override { Stop(); }
    void OnClose() override;
    std::optional<uint32_t> NextFrameAt(int monitor, uint32_t now) const override;

    bool Playing() const { return playing_; }

private:
    struct ClipFile {
        std::string Path;  // what the player opens
        std::string Copy;  // our extraction, deleted when the clip goes; none for a media update's file
    };

    std::unique_ptr<MediaPlayer> NewPlayer();
    MediaOptions ClipOptions() const;
    ClipFile ClipFileOf(int item) const;
    std::function<void(std::stop_token)> Extraction(int item, const std::string& copy) const;
    void Prepare(int item);
    void Extracted(uint64_t preparation);
    void Drop();
    void PlacePanel();
    void PictureReady();
    void Ended(MediaEnd end);
    void Stop();

    ShowState& show_;
    std::unique_ptr<MediaPlayer> player_;  // "MPlay"
    ClipFile clip_;
    std::unique_ptr<MediaPlayer> ready_;  // the next clip's player
    ClipFile next_;
    int nextItem_ = -1;  // the item ready_ holds, paused at its first picture
    int pending_ = -1;   // the next item, a clip to prepare at the next frame tick
    int sizeMode_ = 0;
    int monitor_ = -1;
    bool playing_ = false;
    bool placed_ = false;
    bool hasPicture_ = false;
    Rect panel_;
    Bitmap32 picture_;
    uint64_t preparation_ = 0;  // the one whose extraction's end still counts
    std::shared_ptr<VideoItems*> self_ = std::make_shared<VideoItems*>(this);  // hand-overs find us gone
    std::jthread extractor_;
};

}  // namespace ss
