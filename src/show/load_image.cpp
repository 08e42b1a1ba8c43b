// LoadImage: one item becomes the next composed frame of one monitor, brought on screen by a
// transition or at once.

#include "show/show_state.h"

#include "core/clock.h"
#include "core/debug_log.h"
#include "render/backgrounds.h"
#include "render/fitting.h"
#include "render/fitting_draw_scaled.h"
#include "render/treatments.h"
#include "show/components/decoding_ahead.h"
#include "show/item_kind.h"
#include "show/picture_layer.h"
#include "show/services/display.h"
#include "trans/effect_catalogue.h"
#include "trans/trans_engine.h"

#include <array>
#include <exception>
#include <span>
#include <utility>

namespace ss {

namespace {

bool SameSize(const Bitmap32& a, const Bitmap32& b)
{
    return a.Width() == b.Width() && a.Height() == b.Height();
}

}  // namespace

bool ShowState::TransRunning() const
{
    return Trans && Trans->Flags.TransRunning;
}

void ShowState::LoadImage(int index, bool desktopStart)
{
    // Monitors of monitor 0's size share ScreenBuffer; the others compose in a buffer of their own.
    auto ownBuffer = [&](int m) { return m > 0 && !SameSize(Backgrounds[size_t(m)], Backgrounds[0]); };
    auto bufferOf = [&](int m) -> Bitmap32& { return ownBuffer(m) ? WorkBuffers[size_t(m)] : ScreenBuffer; };
    auto releaseBuffers = [&] {
        for (Bitmap32& b : WorkBuffers)
            b = Bitmap32();
    };

    // The previous picture's memory is given back once the transition is under way: unmapping
    // it takes a while.
    std::array<Bitmap32, 3> retired;
    try {
        // A new background for every picture.
        if (Settings.RefreshBackground && !Design.DesktopBackground) {
            ChooseRandomBackground(Design, Rng);
            RenderBackgrounds(std::span(Backgrounds.data(), size_t(MonitorCount)), Design,
                              BackgroundPicture.Empty() ? nullptr : &BackgroundPicture, Services.Screens);
            Picture.BackgroundMonitor = -1;
        }
        // Working buffers over the backgrounds.
        ScreenBuffer.Assign(Backgrounds[0]);
        for (int m = 1; m < MonitorCount; ++m)
            if (ownBuffer(m))
                WorkBuffers[size_t(m)].Assign(Backgrounds[size_t(m)]);
        // Starting from the desktop: its copy is what every monitor shows first.
        if (desktopStart) {
            Services.Screens.CaptureDesktop(ScreenBuffer, 0);
            ShownFrame[0].Assign(ScreenBuffer);
            for (int m = 1; m < MonitorCount; ++m)
                if (ownBuffer(m)) {
                    Services.Screens.CaptureDesktop(WorkBuffers[size_t(m)], m);
                    ShownFrame[size_t(m)].Assign(WorkBuffers[size_t(m)]);
                }
        }
        // Nothing to show.
        if (index < 0) {
            releaseBuffers();
            return;
        }
        if (index >= ItemCount())
            throw std::out_of_range("item index");

        // The picture on screen leaves.
        FlashPlaying = false;
        StopFrameLoop();
        ForEachComponent([](ShowComponent& c) { c.OnPictureLeaving(); });
        retired[2] = std::exchange(Picture.Layer, Bitmap32());
        Picture.Animation.reset();
        const ItemRecord& item = Pkg.Items[size_t(index)];
        const int sizeMode = item.ItemSizeMode != -1 ? item.ItemSizeMode : Settings.SizeMode;
        const ItemKind kind = KindOfItem(item.Extension);

        // Flash movie or video clip: every monitor shows its background at once, the movie's own
        // with the item's layers, and the movie plays over it. It takes the next picture
        // monitor, as a picture would, so that it plays on any monitor.
        if (kind != ItemKind::Picture) {
            Picture.Monitor = (Picture.Monitor + 1) % MonitorCount;
            const int pm = Picture.Monitor;
            Picture.Background.AssignOpaque(Backgrounds[size_t(pm)]);
            Picture.BackgroundMonitor = pm;
            Picture.Place = Rect();
            bool taken = false;
            for (auto& c : Components)
                if ((taken = c->StartMovie(index, sizeMode, pm)))
                    break;
            Bitmap32 movieFrame(Picture.Background);
            ForEachComponent([&](ShowComponent& c) { c.OnItemComposed(movieFrame, index, pm); });
            for (int m = MonitorCount - 1; m >= 0; --m) {
                ShownFrame[size_t(m)].Assign(m == pm ? movieFrame : bufferOf(m));
                PreviousFrame[size_t(m)].AssignOpaque(ShownFrame[size_t(m)]);
                CurrentScreen = m;
                PresentShown(m);
            }
            if (!taken)
                DebugLog("Movie item cannot play");
            CurrentItem = -1;
            LastItem = index;
            Settings.DesktopStart = false;
            ShowImmediately = false;
            releaseBuffers();
            if (taken)
                StartFrameLoop();
            return;
        }

        // Picture.
        if (!desktopStart) {
            Picture.Monitor = NextPictureMonitor();
            CurrentScreen = Picture.Monitor;
            const size_t pm = size_t(Picture.Monitor);
            if (Picture.BackgroundMonitor != Picture.Monitor) {
                Picture.Background.AssignOpaque(Backgrounds[pm]);
                Picture.BackgroundMonitor = Picture.Monitor;
            }
            if (ownBuffer(Picture.Monitor))
                ScreenBuffer.Assign(WorkBuffers[pm]);

            // Decoding, treatments and mask: usually done ahead.
            retired[0] = std::move(PictureBitmap);
            retired[1] = std::move(MaskBitmap);
            PreparedPicture prepared = Ahead->Take(PictureRequestFor(*this, index, Picture.Monitor));
            if (!prepared.Ok)
                throw std::runtime_error(prepared.Error);
            PictureBitmap = std::move(prepared.Picture);
            MaskBitmap = std::move(prepared.Mask);
            Picture.Animation = std::move(prepared.Animation);

            Picture.Place = FitPicture(sizeMode, ScreenBuffer.Width(), ScreenBuffer.Height(), PictureBitmap.Width(),
                                       PictureBitmap.Height(), Rng);
            const bool border = (item.ItemFlags & WhiteBorder) && !Picture.Animation;
            const int edge = PictureLayerEdge(border, Settings.MotionRotate);
            if (prepared.Layer.Width() == Picture.Place.Width() + 2 * edge &&
                prepared.Layer.Height() == Picture.Place.Height() + 2 * edge && !prepared.Layer.Empty()) {
                // The layer is the fitted picture with its border: drawn in place it composes the
                // same frame.
                Picture.Layer = std::move(prepared.Layer);
                Picture.Layer.DrawTo(ScreenBuffer, Picture.Place.Left - edge, Picture.Place.Top - edge);
                Picture.Place = LayerPictureRect(Picture.Place, border);
            } else {
                DrawScaled(PictureBitmap, ScreenBuffer, Picture.Place, false, false, nullptr);
                if (border)
                    DrawWhiteBorder(ScreenBuffer, Picture.Place);
                Picture.Layer = BuildPictureLayer(PictureBitmap, Picture.Place, border, Settings.MotionRotate);
            }
            CurrentItem = LastItem = index;
            const uint32_t now = Time.MsClock();
            ForEachComponent([&](ShowComponent& c) { c.OnPictureLoaded(Picture, now); });
            ForEachComponent([&](ShowComponent& c) { c.OnItemComposed(ScreenBuffer, index, Picture.Monitor); });
        }

        // On screen.
        if (ShowImmediately) {
            ShownFrame[0].Assign(ScreenBuffer);
            PresentShown(0);
            for (int m = 1; m < MonitorCount; ++m) {
                ShownFrame[size_t(m)].Assign(bufferOf(m));
                PreviousFrame[size_t(m)].AssignOpaque(ShownFrame[size_t(m)]);
                PresentShown(m);
            }
            CurrentScreen = 0;
            PreviousFrame[0].AssignOpaque(ScreenBuffer);
            StartFrameLoop();
        } else {
            const int pm = Picture.Monitor;
            const ItemRecord* own = CurrentItem >= 0 ? &Pkg.Items[size_t(CurrentItem)] : nullptr;
            const bool itemEffects = own && own->ItemEffectSpeed != -1;
            const std::string& effects = itemEffects ? own->ItemEffects : Effect;
            const int speed = itemEffects ? own->ItemEffectSpeed : Settings.EffectSpeed;
            const int effect = RandomEffect(effects, Rng);
            auto canvas = [this, pm](Bitmap32& frame) {
                Bitmap32& shown = ShownFrame[size_t(pm)];
                if (SameSize(shown, frame))
                    shown.SwapPixels(frame);
                else
                    shown.Assign(frame);
                PresentShown(pm);
            };
            auto hook = [this, pm](Bitmap32& frame) { TransitionFrameHook(frame, pm); };
            // The monitor keeps showing its old frame until the transition's first frame replaces it.
            const bool started = Trans->StartTransition(canvas, ScreenBuffer, effect, EffectDuration(speed), hook,
                                                        PreviousFrame[size_t(pm)], [this] { RestartTimer(); });
            if (!started) {
                ShownFrame[size_t(pm)].Assign(ScreenBuffer);
                RestartTimer();
            }
        }
        ShowImmediately = false;
    } catch (const std::exception& e) {
        DebugLog("item " + std::to_string(index) + " skipped: " + e.what());
    }
    releaseBuffers();
}

}  // namespace ss
