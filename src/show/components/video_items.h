#pragma once
// Video clip items. The clip plays in its panel (movie_panel.h) over the item's background and
// its pictures are composed into the show's own frames, so the layers and overlays draw over
// it. The item timer is off meanwhile: the clip's end moves to the next item at once, a clip
// that cannot play leaves the item on its background for its display time, and the only item
// of a show repeats. Hooks: StartMovie takes video items; DrawPicture composes each picture;
// NextFrameAt follows the clip's pictures; OnPictureLeaving and OnClose stop it and delete its
// extracted file.

#include "show/show_component.h"
#include "sound/media_player.h"

#include <memory>
#include <string>

namespace ss {

struct ShowState;

class VideoItems final : public ShowComponent {
public:
    explicit VideoItems(ShowState& show) : show_(show) {}

    bool StartMovie(int item, int sizeMode, int monitor) override;
    bool DrawPicture(Bitmap32& frame, uint32_t now, bool finishing) override;
    void OnPictureLeaving() override { Stop(); }
    void OnClose() override { Stop(); }
    std::optional<uint32_t> NextFrameAt(int monitor, uint32_t now) const override;

    bool Playing() const { return playing_; }

private:
    void PlacePanel();
    void PictureReady();
    void Ended(MediaEnd end);
    void Stop();

    ShowState& show_;
    std::unique_ptr<MediaPlayer> player_;  // "MPlay"
    std::string file_;                     // the extracted clip ("SSIMG" + extension)
    int sizeMode_ = 0;
    int monitor_ = -1;
    bool playing_ = false;
    bool placed_ = false;
    bool hasPicture_ = false;
    Rect panel_;
    Bitmap32 picture_;
};

}  // namespace ss
