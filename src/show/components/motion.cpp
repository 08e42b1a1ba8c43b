/*
 * Runs the slide zoom of a still picture as one MotionState. Showing the picture decides whether
 * motion applies and starts it, each drawn frame advances it, and moving_ keeps the frame loop
 * asking for refreshes while the zoom lasts.
 */
#include "show/components/motion.h"

#include "show/show_state.h"

namespace ss {

Motion::Motion(ShowState& show) : show_(show), flags_{show.Settings.MotionDrift, show.Settings.MotionRotate}
{}

void Motion::OnPictureShown(const ShownPicture& picture, uint32_t now)
{
    // Animated pictures, and monitors with an empty shown frame, get no motion.
    active_ = !picture.Animation && picture.Monitor >= 0 && !show_.ShownFrame[size_t(picture.Monitor)].Empty();
    if (!active_)
        return;
    BeginMotion(motion_, picture.Place, show_.ShownFrame[size_t(picture.Monitor)].Height(), flags_, show_.Rng, now);
    moving_ = true;
}

bool Motion::DrawPicture(Bitmap32& frame, uint32_t now, bool finishing)
{
    const ShownPicture& picture = show_.Picture;
    if (!active_ || picture.Layer.Empty())
        return false;
    const int D = int(show_.TimerInterval);
    if (!finishing)
        UpdateMotion(motion_, now, D);
    DrawMotionFrame(frame, picture.Background, picture.Layer, motion_, picture.Place, flags_);
    // The motion stops at the end of the display time; after that the frame stays as it is.
    const int64_t t = int32_t(now - motion_.MotionStart);
    // With a display time under a second the zoom never settles. Otherwise it stops once D ms have
    // passed: for example, D = 5000 ends it at t = 5000.
    moving_ = flags_.Zoom() && (D < 1000 || t < int64_t(D));
    return true;
}

void Motion::OnPictureLeaving()
{
    active_ = moving_ = false;
}

std::optional<uint32_t> Motion::NextFrameAt(int monitor, uint32_t now) const
{
    if (active_ && moving_ && monitor == show_.Picture.Monitor)
        return now;
    return std::nullopt;
}

}  // namespace ss
