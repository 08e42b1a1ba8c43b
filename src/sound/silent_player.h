#pragma once
// Stands in for the media players when their module cannot be loaded: every file fails to play,
// as a broken file would, reported later through the main thread's queue and never inside Play.

#include "sound/media_player.h"

namespace ss {

class MainThreadInvoker;

class SilentPlayer final : public MediaPlayer {
public:
    explicit SilentPlayer(MainThreadInvoker& invoker) : invoker_(invoker) {}
    ~SilentPlayer() override { *alive_ = false; }

    void Play(const std::string& path, const MediaOptions& options) override;
    void Close() override { ++generation_; }
    void SetOnEnd(std::function<void(MediaEnd)> onEnd) override { onEnd_ = std::move(onEnd); }
    std::optional<Rect> VideoRect() const override { return std::nullopt; }
    void SetOnPicture(std::function<void()>) override {}
    std::optional<uint32_t> NextPictureAt(uint32_t) const override { return std::nullopt; }
    bool RenderPicture(Bitmap32&, uint32_t) override { return false; }

private:
    MainThreadInvoker& invoker_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    uint64_t generation_ = 0;
    std::function<void(MediaEnd)> onEnd_;
};

}  // namespace ss
