#pragma once
// A media player that makes the real one at its first Play: a window that only may play a sound
// (the configuration panel's sound preview) neither waits for the media players nor loads them
// on its way to the screen.

#include "sound/media_player.h"

namespace ss {

class DeferredPlayer final : public MediaPlayer {
public:
    explicit DeferredPlayer(MediaPlayers& players) : players_(players) {}

    void Play(const std::string& path, const MediaOptions& options) override;
    void Close() override;
    void SetOnEnd(std::function<void(MediaEnd)> onEnd) override;
    std::optional<Rect> VideoRect() const override;
    void SetOnPicture(std::function<void()> onPicture) override;
    std::optional<uint32_t> NextPictureAt(uint32_t now) const override;
    bool RenderPicture(Bitmap32& target, uint32_t now) override;

private:
    MediaPlayers& players_;
    std::unique_ptr<MediaPlayer> player_;
    // Handed to the player when it is made.
    std::function<void(MediaEnd)> onEnd_;
    std::function<void()> onPicture_;
};

}  // namespace ss
