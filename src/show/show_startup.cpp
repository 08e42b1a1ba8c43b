// Start-up: the run mode's activation, reading the package and the settings, the windows of
// every monitor, the first item and the item timer.

#include "show/show_state.h"

#include "core/clock.h"
#include "core/debug_log.h"
#include "package/extraction.h"
#include "package/file_io.h"
#include "package/temp_folder.h"
#include "render/decode/picture_decoder.h"
#include "settings/saver_settings.h"
#include "show/item_kind.h"
#include "trans/trans_engine.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <random>

namespace ss {

const char* const kPackageErrorText =
    "The screen saver can not run because of one of the following reasons:\r\n\r\n"
    "* The file is corrupted\r\n* Your computer is out of resources\r\n* Windows error";

ShowState::ShowState(ShowPlatform& platform, LaunchOptions options)
    : Platform(platform), Options(std::move(options)), Time(platform.GetClock())
{
    Timer = Platform.CreateTimer([this] { TimerTimer(); });
    GifTimer = Platform.CreateFrameTimer([this] { GifTimerTimer(); });
    PresPanelHideTimer = Platform.CreateTimer([this] { PresPanelHideTimerTimer(); });
    Trans = std::make_unique<TransEngine>(Time, Platform.Invoker());
}

ShowState::~ShowState()
{
    DebugLog("Form Destroy");
    Prefetch.Drop();
}

void ShowState::SetCursorShown(bool shown)
{
    if (shown == CursorShown)
        return;
    Platform.ShowCursor(shown);
    CursorShown = shown;
}

void ShowState::Terminate(int code)
{
    if (Terminated)
        return;
    Terminated = true;
    ExitCode = code;
    Platform.Quit(code);
}

void ShowState::FormShow() { ReferencePoint = Platform.CursorPos(); }

bool ShowState::ReadData()
{
    try {
        Pkg = ReadPackage(PackagePathOf(Options));
        Settings = Pkg.Header();
        Effect = Pkg.Texts.DefaultEffects;
        LoadSettings(Platform.Settings(), Pkg.Texts.SaverTitle, Settings, Effect, UseCustomPlaylist,
                     Pkg.Header().MelodyCount > 0);
        if (Options.Export && Options.Export->Effects)
            Effect = *Options.Export->Effects;

        MonitorCount = std::clamp(Platform.MonitorCount(), 1, kMaxMonitors);
        if (Settings.DisableTwoMonitors)
            MonitorCount = 1;
        for (int m = 0; m < MonitorCount; ++m)
            MonitorRects[size_t(m)] = Platform.MonitorRect(m);

        // 10.1 Colours and style, drawn anew when the package asks for random ones.
        Design.Colour1 = int32_t(Settings.BackgroundColour1);
        Design.Colour2 = int32_t(Settings.BackgroundColour2);
        Design.Style = Settings.BackgroundStyle;
        Design.PictureMode = Settings.BackgroundPictureMode;
        Design.DesktopBackground = Settings.DesktopBackground;
        Design.RandomColours = Settings.RandomColours;
        Design.RandomStyle = Settings.RandomStyle;
        ChooseRandomBackground(Design, Rng);
        // 10.2
        TempFolder();
        // 10.5, 10.6 Backgrounds, with the background picture over them.
        for (int m = 0; m < MonitorCount; ++m)
            Backgrounds[size_t(m)].SetSize(MonitorRects[size_t(m)].Width(), MonitorRects[size_t(m)].Height());
        if (Settings.BackgroundStoredLength != 0) {
            MemoryStream stream;
            ExtractToStream(stream, Pkg.Location.Path, true, Settings.BackgroundLength,
                            Settings.BackgroundStoredLength, Pkg.Location.SectionStart(Section::BackgroundImage));
            const auto* data = reinterpret_cast<const uint8_t*>(stream.Bytes.data()) + stream.Position;
            DecodeResult picture = DecodePicture({data, stream.Bytes.size() - stream.Position}, Settings.BackgroundExtension);
            if (!picture)
                throw std::runtime_error("background picture: " + picture.Error());
            BackgroundPicture = std::move(picture->Picture);
        }
        RenderBackgrounds(std::span(Backgrounds.data(), size_t(MonitorCount)), Design,
                          BackgroundPicture.Empty() ? nullptr : &BackgroundPicture, Platform);
        // 10.8, 10.9 Melodies: one drawn at random when only one is to be played.
        MelodyCount = int(Pkg.Melodies.size());
        if (Settings.PlayOneRandom && MelodyCount > 1) {
            Rng.Next(MelodyCount);
            MelodyCount = 1;
        }
        CurrentMelody = 0;
    } catch (const std::exception& e) {
        DebugLog(std::string("ReadData: ") + e.what());
        Platform.ShowCursor(true);
        CursorShown = true;
        const std::string& title = Pkg.Texts.SaverTitle.empty() ? std::string(kApplicationTitle) : Pkg.Texts.SaverTitle;
        Platform.ShowErrorBox(title, kPackageErrorText);
        Terminate(1);
        return false;
    }
    if (PresentationMode)
        ApplyPresentationOverride(Settings);
    Exit = {Settings.ExitMouseMove, Settings.ExitMouseButton, Settings.ExitKeyboard, Settings.ExitESC,
            Settings.WallpaperKeyEnabled, PresentationMode};
    ExitLinkUrl = Pkg.Texts.ExitLinkUrl;
    Flags = {Settings.MotionDrift, Settings.MotionRotate};
    return true;
}

static void LoadPreviewImage(ShowState& s)
{
    const Rect window = s.Platform.MonitorRect(0);
    Bitmap32& frame = s.ShownFrame[0];
    frame.SetSize(window.Width(), window.Height());
    frame.Clear(0xFF000000);
    try {
        const PackageLocation where = LocatePackage(PackagePathOf(s.Options));
        if (where.Header.PreviewLength > 0) {
            MemoryStream bmp;
            ExtractToStream(bmp, where.Path, false, where.Header.PreviewLength, 0,
                            where.SectionStart(Section::PreviewImage));
            const auto* data = reinterpret_cast<const uint8_t*>(bmp.Bytes.data()) + bmp.Position;
            DecodeResult picture = DecodePicture({data, bmp.Bytes.size() - bmp.Position}, ".BMP");
            if (picture) {
                picture->Picture.Filter = StretchFilter::Linear;
                picture->Picture.DrawTo(frame, frame.BoundsRect());
            }
        }
    } catch (const std::exception& e) {
        DebugLog(std::string("Preview: ") + e.what());
    }
    s.Platform.OpenMonitorWindows(1);
    s.PresentShown(0);
}

void ShowState::FormCreate()
{
    // 1. Run mode and its activation.
    PresentationMode = Options.PresentationMode;
    const RunMode mode = PresentationMode ? RunMode::Saver : Options.Mode;
    switch (mode) {
    case RunMode::PasswordChange:
        Terminate(0);
        return;
    case RunMode::Config:
        return;
    case RunMode::Preview:
        PreviewActive = true;
        SaverActive = true;
        break;
    case RunMode::Saver:
        SaverActive = true;
        Platform.ShowCursor(false);
        break;
    }
    // 4. Preview: the package's preview picture only.
    if (PreviewActive) {
        ShowImmediately = true;
        LoadPreviewImage(*this);
        return;
    }

    // 5.1 The desktop copy until the first item is drawn.
    ShowImmediately = true;
    MonitorRects[0] = Platform.MonitorRect(0);
    ShownFrame[0].SetSize(MonitorRects[0].Width(), MonitorRects[0].Height());
    Platform.CaptureDesktop(ShownFrame[0], 0);
    ShownFrame[0].ForceAlpha(255);
    if (PresentationMode) {
        PlacePresPanel();
        SetCursorShown(false);
    }
    // 5.2
    Rng.Seed(Options.Export ? Options.Export->Seed : (uint64_t(std::random_device{}()) << 32 | std::random_device{}()));
    // 5.4, 5.5
    if (!ReadData())
        return;
    if (PresentationMode && !Settings.AllowPresentation) {
        Terminate(0);
        return;
    }
    // 5.8 Windows and frames of every monitor; 5.10 previous frames.
    Platform.OpenMonitorWindows(MonitorCount);
    for (int m = 1; m < MonitorCount; ++m) {
        ShownFrame[size_t(m)].SetSize(MonitorRects[size_t(m)].Width(), MonitorRects[size_t(m)].Height());
        PresentShown(m);
    }
    PresentShown(0);
    for (int m = 0; m < MonitorCount; ++m)
        PreviousFrame[size_t(m)].SetSize(MonitorRects[size_t(m)].Width(), MonitorRects[size_t(m)].Height());

    // 5.12, 5.13 The first item.
    const int n = ItemCount();
    Sequence.NextItemIndex = -1;
    if (Settings.FirstItemIntro && n > 0) {
        Sequence.NextItemIndex = 0;
    } else {
        ChooseNext();
    }
    const bool desktopStart = Settings.DesktopStart;
    if (desktopStart)
        ShowImmediately = true;
    LoadImage(Sequence.NextItemIndex, desktopStart);
    // A movie first item clears the desktop start: the show then advances and times as usual.
    if (!Settings.DesktopStart)
        ChooseNext();

    // 5.14 The item timer.
    if (n == 0 || VideoPlaying) {
        StopItemTimer();
    } else {
        TimerInterval = Settings.DesktopStart ? 1 : uint32_t(ItemInterval());
        StartItemTimer();
        if (n == 1) {
            StopItemTimer();
            if (KindOfItem(Pkg.Items[0].Extension) == ItemKind::Flash)
                StartItemTimer();
        }
        if (PresentationMode && !PresentationPlaying)
            StopItemTimer();
    }
    // 5.15
    Settings.DesktopStart = false;
    FormShow();
}

} // namespace ss
