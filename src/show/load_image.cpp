// LoadImage: one item becomes the next composed frame of one monitor, brought on screen by a
// transition or at once.

#include "show/show_state.h"

#include "core/clock.h"
#include "core/debug_log.h"
#include "package/extraction.h"
#include "render/backgrounds.h"
#include "render/fitting.h"
#include "render/fitting_draw_scaled.h"
#include "render/treatments.h"
#include "show/item_kind.h"
#include "show/picture_layer.h"
#include "trans/effect_catalogue.h"
#include "trans/trans_engine.h"

#include <array>
#include <exception>
#include <span>
#include <utility>

namespace ss {

namespace {

bool SameSize(const Bitmap32& a, const Bitmap32& b) { return a.Width() == b.Width() && a.Height() == b.Height(); }

PictureRequest PictureRequestFor(const ShowState& s, int index, int monitor)
{
    return MakePictureRequest(s.Pkg, s.Settings, s.Design.Colour1, index, s.Backgrounds[size_t(monitor)].Width(),
                              s.Backgrounds[size_t(monitor)].Height());
}

} // namespace

bool ShowState::TransRunning() const { return Trans && Trans->Flags.TransRunning; }

void ShowState::PrefetchNext()
{
    const int index = Sequence.NextItemIndex;
    if (index < 0 || index >= ItemCount() || KindOfItem(Pkg.Items[size_t(index)].Extension) != ItemKind::Picture)
        return;
    Prefetch.Start(PictureRequestFor(*this, index, (PictureMonitor + 1) % MonitorCount));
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
    std::array<Bitmap32, 2> retired;
    try {
        // 1. A new background for every picture.
        if (Settings.RefreshBackground && !Design.DesktopBackground) {
            ChooseRandomBackground(Design, Rng);
            RenderBackgrounds(std::span(Backgrounds.data(), size_t(MonitorCount)), Design,
                              BackgroundPicture.Empty() ? nullptr : &BackgroundPicture, Platform);
            BackgroundCopyMonitor = -1;
        }
        // 2. Working buffers over the backgrounds.
        ScreenBuffer.Assign(Backgrounds[0]);
        for (int m = 1; m < MonitorCount; ++m)
            if (ownBuffer(m))
                WorkBuffers[size_t(m)].Assign(Backgrounds[size_t(m)]);
        // 3. Starting from the desktop: its copy is what every monitor shows first.
        if (desktopStart) {
            Platform.CaptureDesktop(ScreenBuffer, 0);
            ShownFrame[0].Assign(ScreenBuffer);
            for (int m = 1; m < MonitorCount; ++m)
                if (ownBuffer(m)) {
                    Platform.CaptureDesktop(WorkBuffers[size_t(m)], m);
                    ShownFrame[size_t(m)].Assign(WorkBuffers[size_t(m)]);
                }
        }
        // 4. Nothing to show.
        if (index < 0) {
            releaseBuffers();
            return;
        }
        if (index >= ItemCount())
            throw std::out_of_range("item index");

        // 5.
        FlashPlaying = false;
        StopGif();
        const ItemRecord& item = Pkg.Items[size_t(index)];
        const int sizeMode = item.ItemSizeMode != -1 ? item.ItemSizeMode : Settings.SizeMode;
        const ItemKind kind = KindOfItem(item.Extension);

        // 7. Flash movie or video clip: every monitor shows its background, then the movie starts.
        if (kind != ItemKind::Picture) {
            for (int m = 1; m < MonitorCount; ++m) {
                ShownFrame[size_t(m)].Assign(bufferOf(m));
                PreviousFrame[size_t(m)].AssignOpaque(ShownFrame[size_t(m)]);
                CurrentScreen = m;
                PresentShown(m);
            }
            ShownFrame[0].Assign(ScreenBuffer);
            PreviousFrame[0].AssignOpaque(ScreenBuffer);
            CurrentScreen = 0;
            PresentShown(0);
            // This player cannot play movies yet: the item shows the background for its time.
            DebugLog("Movie item cannot play");
            CurrentItem = -1;
            LastItem = index;
            Settings.DesktopStart = false;
            ShowImmediately = false;
            releaseBuffers();
            return;
        }

        // 8. Picture.
        if (!desktopStart) {
            PictureMonitor = (PictureMonitor + 1) % MonitorCount;
            CurrentScreen = PictureMonitor;
            const size_t pm = size_t(PictureMonitor);
            if (BackgroundCopyMonitor != PictureMonitor) {
                BackgroundCopy.AssignOpaque(Backgrounds[pm]);
                BackgroundCopyMonitor = PictureMonitor;
            }
            if (ownBuffer(PictureMonitor))
                ScreenBuffer.Assign(WorkBuffers[pm]);

            // Decoding, treatments and mask: usually done ahead by the prefetch worker.
            retired[0] = std::move(PictureBitmap);
            retired[1] = std::move(MaskBitmap);
            PreparedPicture prepared = Prefetch.Take(PictureRequestFor(*this, index, PictureMonitor));
            if (!prepared.Ok)
                throw std::runtime_error(prepared.Error);
            PictureBitmap = std::move(prepared.Picture);
            MaskBitmap = std::move(prepared.Mask);
            const bool isGif = prepared.Animation != nullptr;
            if (isGif)
                Gif.Load(prepared.Animation, Time.MsClock());

            PictureRect = FitPicture(sizeMode, ScreenBuffer.Width(), ScreenBuffer.Height(), PictureBitmap.Width(),
                                     PictureBitmap.Height(), Rng);
            const bool border = (item.ItemFlags & WhiteBorder) && !isGif;
            const int edge = PictureLayerEdge(border, Settings.MotionRotate);
            if (prepared.Layer.Width() == PictureRect.Width() + 2 * edge &&
                prepared.Layer.Height() == PictureRect.Height() + 2 * edge && !prepared.Layer.Empty()) {
                // The layer is the fitted picture with its border: drawn in place it composes the
                // same frame.
                PictureLayer = std::move(prepared.Layer);
                PictureLayer.DrawTo(ScreenBuffer, PictureRect.Left - edge, PictureRect.Top - edge);
                PictureRect = LayerPictureRect(PictureRect, border);
            } else {
                DrawScaled(PictureBitmap, ScreenBuffer, PictureRect, false, false, nullptr);
                if (border)
                    DrawWhiteBorder(ScreenBuffer, PictureRect);
                PictureLayer = BuildPictureLayer(PictureBitmap, PictureRect, border, Settings.MotionRotate);
            }
            CurrentItem = LastItem = index;
        }

        // 10. On screen.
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
            AnimateGif();
        } else {
            const int pm = PictureMonitor;
            const ItemRecord* own = CurrentItem >= 0 ? &Pkg.Items[size_t(CurrentItem)] : nullptr;
            const bool itemEffects = own && own->ItemEffectSpeed != -1;
            const std::string& effects = itemEffects ? own->ItemEffects : Effect;
            const int speed = itemEffects ? own->ItemEffectSpeed : Settings.EffectSpeed;
            const int effect = RandomEffect(effects, Rng);
            auto canvas = [this, pm](const Bitmap32& frame) {
                ShownFrame[size_t(pm)].Assign(frame);
                PresentShown(pm);
            };
            auto hook = [](Bitmap32&) {};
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
        DebugLog(std::string("LoadImage: ") + e.what());
    }
    releaseBuffers();
}

} // namespace ss
