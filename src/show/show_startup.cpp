// Start-up: the run mode's activation, reading the package and the settings, the windows of
// every monitor, the components, the first item and the item timer.

#include "show/show_state.h"

#include "core/clock.h"
#include "core/debug_log.h"
#include "package/extraction.h"
#include "package/file_io.h"
#include "package/temp_folder.h"
#include "render/decode/picture_decoder.h"
#include "settings/saver_settings.h"
#include "show/components/decoding_ahead.h"
#include "show/item_kind.h"
#include "show/services/display.h"
#include "show/services/input.h"
#include "show/services/shell.h"
#include "show/services/timers.h"
#include "show/show_components.h"
#include "trans/trans_engine.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <random>

namespace ss {

// How long a first picture under way may keep the windows from opening. Meanwhile the screen
// shows the desktop itself, as a copy of it would.
constexpr std::chrono::milliseconds kOpeningPictureWait{150};

const char* const kPackageErrorText =
    "The screen saver can not run because of one of the following reasons:\r\n\r\n"
    "* The file is corrupted\r\n* Your computer is out of resources\r\n* Windows error";

ShowState::ShowState(ShowServices services, LaunchOptions options)
    : Services(services),
      Options(std::move(options)),
      Time(services.Time.GetClock())
{
    Timer = Services.Time.CreateTimer([this] { OnItemTimer(); });
    RefreshTimer = Services.Time.CreateFrameTimer([this] { RunFrame(false); });
    WakeTimer = Services.Time.CreateTimer([this] { RunFrame(false); });
    PresPanelHideTimer = Services.Time.CreateTimer([this] { PresPanelHideTimerTimer(); });
    Trans = std::make_unique<TransEngine>(Time, Services.Time.Invoker());
}

ShowState::~ShowState()
{
    DebugLog("Form Destroy");
    if (!Closed)
        ForEachComponent([](ShowComponent& c) { c.OnClose(); });
}

void ShowState::SetCursorShown(bool shown)
{
    if (shown == CursorShown)
        return;
    Services.Controls.ShowCursor(shown);
    CursorShown = shown;
}

void ShowState::Terminate(int code)
{
    if (Terminated)
        return;
    Terminated = true;
    ExitCode = code;
    Services.System.Quit(code);
}

bool ShowState::Hosted() const
{
    return Options.Root || Options.HostWindowGiven;
}

void ShowState::FormShow()
{
    ReferencePoint = Services.Controls.CursorPos();
}

bool ShowState::ReadData()
{
    const std::string path = PackagePathOf(Options);
    try {
        Pkg = ReadPackage(path);
        Settings = Pkg.Header();
        Effect = Pkg.Texts.DefaultEffects;
        LoadSettings(Services.Store, Pkg.Texts.SaverTitle, Settings, Effect, UseCustomPlaylist,
                     Pkg.Header().MelodyCount > 0);
        if (Options.Export && Options.Export->Effects)
            Effect = *Options.Export->Effects;

        MonitorCount = std::clamp(Services.Screens.MonitorCount(), 1, kMaxMonitors);
        if (Settings.DisableTwoMonitors)
            MonitorCount = 1;
        for (int m = 0; m < MonitorCount; ++m)
            MonitorRects[size_t(m)] = Services.Screens.MonitorRect(m);

        // Colours and style, drawn anew when the package asks for random ones.
        Design.Colour1 = int32_t(Settings.BackgroundColour1);
        Design.Colour2 = int32_t(Settings.BackgroundColour2);
        Design.Style = Settings.BackgroundStyle;
        Design.PictureMode = Settings.BackgroundPictureMode;
        Design.DesktopBackground = Settings.DesktopBackground;
        Design.RandomColours = Settings.RandomColours;
        Design.RandomStyle = Settings.RandomStyle;
        ChooseRandomBackground(Design, Rng);
        TempFolder();
        // Backgrounds, with the background picture over them.
        for (int m = 0; m < MonitorCount; ++m)
            Backgrounds[size_t(m)].SetSize(MonitorRects[size_t(m)].Width(), MonitorRects[size_t(m)].Height());
        if (Settings.BackgroundStoredLength != 0) {
            MemoryStream stream;
            ExtractToStream(stream, Pkg.Location.Path, true, Settings.BackgroundLength, Settings.BackgroundStoredLength,
                            Pkg.Location.SectionStart(Section::BackgroundImage));
            const auto* data = reinterpret_cast<const uint8_t*>(stream.Bytes.data()) + stream.Position;
            DecodeResult picture =
                DecodePicture({data, stream.Bytes.size() - stream.Position}, Settings.BackgroundExtension);
            if (!picture)
                throw std::runtime_error("background picture: " + picture.Error());
            BackgroundPicture = std::move(picture->Picture);
        }
        RenderBackgrounds(std::span(Backgrounds.data(), size_t(MonitorCount)), Design,
                          BackgroundPicture.Empty() ? nullptr : &BackgroundPicture, Services.Screens);
    } catch (const std::exception& e) {
        DebugLog(std::string("ReadData: ") + e.what());
        Services.System.ReportError("cannot play " + path + ": " + e.what());
        Services.Controls.ShowCursor(true);
        CursorShown = true;
        // Inside another program's window nobody could answer a box.
        if (!Hosted()) {
            const std::string& title =
                Pkg.Texts.SaverTitle.empty() ? std::string(kApplicationTitle) : Pkg.Texts.SaverTitle;
            Services.System.ShowErrorBox(title, kPackageErrorText);
        }
        RemoveTempFolder();
        Terminate(1);
        return false;
    }
    if (PresentationMode)
        ApplyPresentationOverride(Settings);
    Exit = {Settings.ExitMouseMove, Settings.ExitMouseButton,     Settings.ExitKeyboard,
            Settings.ExitESC,       Settings.WallpaperKeyEnabled, PresentationMode};
    ExitLinkUrl = Pkg.Texts.ExitLinkUrl;
    return true;
}

static void LoadPreviewImage(ShowState& s)
{
    const Rect window = s.Services.Screens.MonitorRect(0);
    Bitmap32& frame = s.ShownFrame[0];
    frame.SetSize(window.Width(), window.Height());
    frame.Clear(0xFF000000);
    const std::string path = PackagePathOf(s.Options);
    try {
        const PackageLocation where = LocatePackage(path);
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
        // The preview stays black, as the host expects of a show it cannot play.
        DebugLog(std::string("Preview: ") + e.what());
        s.Services.System.ReportError("cannot play " + path + ": " + e.what());
    }
    s.Services.Screens.OpenWindows(1, kApplicationTitle);
    s.PresentShown(0);
}

void ShowState::FormCreate()
{
    // Run mode and its activation.
    PresentationMode = Options.PresentationMode;
    const RunMode mode = PresentationMode ? RunMode::Saver : Options.Mode;
    switch (mode) {
    case RunMode::PasswordChange: Terminate(0); return;
    case RunMode::Config: return;
    case RunMode::Preview:
        PreviewActive = true;
        SaverActive = true;
        break;
    case RunMode::Saver:
        SaverActive = true;
        Services.Controls.ShowCursor(false);
        break;
    }
    if (PreviewActive) {
        ShowImmediately = true;
        LoadPreviewImage(*this);
        return;
    }

    ShowImmediately = true;
    MonitorRects[0] = Services.Screens.MonitorRect(0);
    if (PresentationMode) {
        PlacePresPanel();
        SetCursorShown(false);
    }
    Rng.Seed(Options.Seed ? *Options.Seed : (uint64_t(std::random_device{}()) << 32 | std::random_device{}()));
    if (!ReadData())
        return;
    if (PresentationMode && !Settings.AllowPresentation) {
        Services.System.ReportError(PackagePathOf(Options) + " does not allow presentations");
        RemoveTempFolder();
        Terminate(1);
        return;
    }
    // The desktop copy until the first item is drawn. A first picture prepared already, or soon,
    // is drawn in this same turn, before the window is ever painted: nothing would show the
    // copy, and reading the whole screen from the display is a good part of the time to the
    // first picture. (A show that starts from the desktop takes its own copy when it starts.)
    ShownFrame[0].SetSize(MonitorRects[0].Width(), MonitorRects[0].Height());
    if (!OpeningPicture.FinishedWithin(kOpeningPictureWait)) {
        Services.Screens.CaptureDesktop(ShownFrame[0], 0);
        ShownFrame[0].ForceAlpha(255);
    }
    // Windows and frames of every monitor.
    Services.Screens.OpenWindows(MonitorCount, Pkg.Texts.SaverTitle.empty() ? kApplicationTitle : Pkg.Texts.SaverTitle);
    for (int m = 1; m < MonitorCount; ++m) {
        ShownFrame[size_t(m)].SetSize(MonitorRects[size_t(m)].Width(), MonitorRects[size_t(m)].Height());
        PresentShown(m);
    }
    PresentShown(0);
    AddShowComponents(*this);
    for (int m = 0; m < MonitorCount; ++m)
        PreviousFrame[size_t(m)].SetSize(MonitorRects[size_t(m)].Width(), MonitorRects[size_t(m)].Height());

    // The first item. Until its picture is decoded the desktop copy stays on screen, and the
    // user's input is answered.
    Sequence.NextItemIndex = -1;
    if (Settings.FirstItemIntro && ItemCount() > 0)
        Sequence.NextItemIndex = 0;
    else
        ChooseNext();
    FormShow();
    if (!Settings.DesktopStart && !Ahead->ReadyFor(Sequence.NextItemIndex, NextPictureMonitor())) {
        Ahead->WhenReady([this] {
            if (!Closed)
                ShowFirstItem();
        });
        return;
    }
    ShowFirstItem();
}

void ShowState::ShowFirstItem()
{
    const int n = ItemCount();
    const bool desktopStart = Settings.DesktopStart;
    if (desktopStart)
        ShowImmediately = true;
    LoadImage(Sequence.NextItemIndex, desktopStart);
    // A movie first item clears the desktop start: the show then advances and times as usual.
    if (!Settings.DesktopStart)
        ChooseNext();

    // The item timer. Starting from the desktop, even a single item comes in after 1 ms, with
    // its transition from the desktop copy.
    if (n == 0 || VideoPlaying) {
        StopItemTimer();
    } else {
        TimerInterval = Settings.DesktopStart ? 1 : uint32_t(ItemInterval());
        StartItemTimer();
        if (n == 1 && !Settings.DesktopStart) {
            StopItemTimer();
            if (KindOfItem(Pkg.Items[0].Extension) == ItemKind::Flash)
                StartItemTimer();
        }
        if (PresentationMode && !PresentationPlaying)
            StopItemTimer();
    }
    Settings.DesktopStart = false;
}

}  // namespace ss
