/*
 * Forwards each MediaPlayer call to a real player, which the MediaPlayers service makes at the
 * first Play. Until then, the end and picture handlers wait in onEnd_ and onPicture_ and are
 * handed over at creation. Queries answer as an idle player would: no video rect, no next picture
 * time, and RenderPicture returns false.
 */
#include "sound/deferred_player.h"

namespace ss {

void DeferredPlayer::Play(const std::string& path, const MediaOptions& options)
{
    if (!player_) {
        player_ = players_.CreatePlayer();
        player_->SetOnEnd(onEnd_);
        player_->SetOnPicture(onPicture_);
    }
    player_->Play(path, options);
}

void DeferredPlayer::Close()
{
    if (player_)
        player_->Close();
}

void DeferredPlayer::SetOnEnd(std::function<void(MediaEnd)> onEnd)
{
    // Once the player exists, a new handler goes straight to it, and the stored copy keeps its
    // earlier value.
    if (player_)
        player_->SetOnEnd(std::move(onEnd));
    else
        onEnd_ = std::move(onEnd);
}

std::optional<Rect> DeferredPlayer::VideoRect() const
{
    return player_ ? player_->VideoRect() : std::nullopt;
}

void DeferredPlayer::SetOnPicture(std::function<void()> onPicture)
{
    if (player_)
        player_->SetOnPicture(std::move(onPicture));
    else
        onPicture_ = std::move(onPicture);
}

std::optional<uint32_t> DeferredPlayer::NextPictureAt(uint32_t now) const
{
    return player_ ? player_->NextPictureAt(now) : std::nullopt;
}

bool DeferredPlayer::RenderPicture(Bitmap32& target, uint32_t now)
{
    return player_ && player_->RenderPicture(target, now);
}

}  // namespace ss
