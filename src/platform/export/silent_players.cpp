#include "platform/export/silent_players.h"

#include "platform/export/sound_decoder.h"
#include "show/services/timers.h"

#include <algorithm>

namespace ss {

namespace {

class SilentPlayer final : public MediaPlayer {
public:
    explicit SilentPlayer(Timers& timers)
        : failed_(timers.CreateTimer([this] {
              if (onEnd_)
                  onEnd_(MediaEnd::Failed);
          }))
    {}

    void Play(const std::string&, const MediaOptions&) override { failed_->Start(0); }
    void Close() override { failed_->Stop(); }
    void SetOnEnd(std::function<void(MediaEnd)> onEnd) override { onEnd_ = std::move(onEnd); }
    std::optional<Rect> VideoRect() const override { return std::nullopt; }
    void SetOnPicture(std::function<void()>) override {}
    std::optional<uint32_t> NextPictureAt(uint32_t) const override { return std::nullopt; }
    bool RenderPicture(Bitmap32&, uint32_t) override { return false; }

private:
    std::function<void(MediaEnd)> onEnd_;
    std::unique_ptr<ShowTimer> failed_;
};

}  // namespace

std::unique_ptr<MediaPlayer> SilentPlayers::CreatePlayer()
{
    return std::make_unique<SilentPlayer>(timers_);
}

std::vector<int16_t> SilentPlayers::TakeTrack(uint32_t ms)
{
    const int64_t until = int64_t(std::min(ms, lengthMs_)) * kTrackRate / 1000;
    const int64_t frames = std::max<int64_t>(0, until - taken_);
    taken_ += frames;
    return std::vector<int16_t>(size_t(frames) * 2, 0);
}

}  // namespace ss
