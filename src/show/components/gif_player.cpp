/*
 * Drives one GifPlayback through the show's picture hooks: loading a picture restarts it, each
 * drawn frame steps it and composes the frame that is due over the background, and the frame
 * scheduler asks it when the next frame falls due.
 */
#include "show/components/gif_player.h"

#include "show/show_state.h"

namespace ss {

void GifPlayer::OnPictureLoaded(const ShownPicture& picture, uint32_t now)
{
    gif_.Stop();
    if (picture.Animation)
        gif_.Load(picture.Animation, now);
}

bool GifPlayer::DrawPicture(Bitmap32& frame, uint32_t now, bool finishing)
{
    if (!gif_.Active())
        return false;
    // While finishing, the frame already reached is drawn again and the animation does not step.
    if (!finishing)
        AdvanceGifFrame(gif_, now);
    frame.Assign(show_.Picture.Background);
    ComposeGifFrame(gif_, show_.Design.Colour1).DrawTo(frame, show_.Picture.Place);
    return true;
}

std::optional<uint32_t> GifPlayer::NextFrameAt(int monitor, uint32_t now) const
{
    if (!gif_.Active() || monitor != show_.Picture.Monitor)
        return std::nullopt;
    return NextGifFrameDue(gif_, now);
}

}  // namespace ss
