#pragma once
// Everything the main window owns for the whole run, and its handlers. One instance per run,
// used on the main thread only; the methods are spread over files named after what they do
// (start-up, item timer, item loading, frame loop, exit, presentation).

#include "core/bitmap32.h"
#include "core/random.h"
#include "package/package.h"
#include "render/backgrounds.h"
#include "show/command_line.h"
#include "show/gif_playback.h"
#include "show/input_filter.h"
#include "show/item_sequencer.h"
#include "show/motion_loop.h"
#include "show/picture_prefetch.h"
#include "show/show_platform.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace ss {

class Clock;
class TransEngine;

constexpr int kMaxMonitors = 5;
constexpr int kPresPanelWidth = 193;
constexpr int kPresPanelHeight = 41;
constexpr uint32_t kPresPanelHideMs = 5000;
constexpr char kApplicationTitle[] = "Screen Saver";
extern const char* const kPackageErrorText;

struct ShowState {
    ShowState(ShowPlatform& platform, LaunchOptions options);
    ~ShowState();

    ShowPlatform& Platform;
    LaunchOptions Options;
    Clock& Time;

    // Process flags.
    bool PresentationMode = false;
    bool SaverActive = false;
    bool PreviewActive = false;
    bool PresentationPlaying = true;
    bool Suspended = false;
    bool CursorShown = false;

    // The package and the settings model (the header with the user's values applied).
    Package Pkg;
    PackageHeader Settings;
    std::string Effect;  // effect-selection string in use
    bool UseCustomPlaylist = false;
    int MelodyCount = 0;
    int CurrentMelody = 0;
    BackgroundDesign Design;
    Bitmap32 BackgroundPicture;
    int ItemCount() const { return int(Pkg.Items.size()); }

    // Monitors and their frames.
    int MonitorCount = 1;
    std::array<Rect, kMaxMonitors> MonitorRects{};
    std::array<Bitmap32, kMaxMonitors> Backgrounds;
    std::array<Bitmap32, kMaxMonitors> ShownFrame;
    std::array<Bitmap32, kMaxMonitors> PreviousFrame;
    std::array<Bitmap32, kMaxMonitors> WorkBuffers;  // own buffers of monitors unlike monitor 0
    Bitmap32 ScreenBuffer;
    int PictureMonitor = -1;
    int CurrentScreen = 0;
    int CurrentItem = -1;
    int LastItem = -1;
    bool ShowImmediately = false;
    bool FlashPlaying = false;
    bool VideoPlaying = false;

    // The current picture.
    Bitmap32 PictureBitmap;
    Bitmap32 MaskBitmap;
    Bitmap32 PictureLayer;
    Bitmap32 BackgroundCopy;
    int BackgroundCopyMonitor = -1;  // whose background BackgroundCopy holds; -1 once backgrounds change
    Rect PictureRect;

    // Sequencing and timing.
    Random Rng;
    ItemSequence Sequence;
    uint32_t ItemStartTime = 0;
    std::unique_ptr<ShowTimer> Timer;
    bool TimerEnabled = false;
    uint32_t TimerInterval = 5000;

    // Frame loop.
    std::unique_ptr<FrameTimer> GifTimer;
    bool GifTimerEnabled = false;  // the loop runs (the platform may idle while nothing changes)
    bool FinalFrameKept = false;   // PreviousFrame already holds the frame that stays to the next item
    bool FramesWanted = false;     // the platform's frame timer runs
    MotionState Motion;
    MotionFlags Flags;
    GifPlayback Gif;
    bool Exiting = false;

    std::unique_ptr<TransEngine> Trans;
    PicturePrefetch Prefetch;

    // Exit and presentation.
    ExitRules Exit;
    Point ReferencePoint;
    std::string ExitLinkUrl;
    std::string ExitLinkPending;
    Rect PresPanelRect;
    bool PresPanelShown = false;
    std::unique_ptr<ShowTimer> PresPanelHideTimer;
    bool Closed = false;
    bool Terminated = false;
    int ExitCode = 0;

    // Start-up (show_startup.cpp).
    void FormCreate();
    void FormShow();
    bool ReadData();
    void SetCursorShown(bool shown);
    void Terminate(int code);

    // Item timer (item_timer.cpp).
    void TimerTimer();
    void RestartTimer();
    void StartItemTimer();
    void StopItemTimer();
    void Suspend();
    void Resume();
    void ChooseNext();
    int ItemInterval() const;

    // Item loading (load_image.cpp).
    void LoadImage(int index, bool desktopStart);
    void PrefetchNext();
    bool PrefetchPending = false;  // the next item is chosen; the frame loop starts preparing it
    bool TransRunning() const;

    // Frame loop (frame_loop.cpp).
    void AnimateGif();
    void GifTimerTimer();
    void StopGif();
    void FrameTick(bool finishing);
    // The animated overlays of monitor m drawn into its frame; the finishing frame of a picture
    // becomes the monitor's previous frame (the old picture of the next transition).
    void AnimateOverlays(Bitmap32& frame, int m, bool finishing);
    void KeepAsBackground(int m);  // PreviousFrame[m] becomes the background when the show asks for it
    void SetFramesWanted(bool wanted);
    void PresentShown(int m);

    // Exit (show_exit.cpp).
    void DeactivateScrSaver(const InputEvent& event);
    void FinishScreenSaver(bool request);
    void FormClose();

    // Presentation (presentation_controls.cpp).
    void PlacePresPanel();
    void ShowPresPanel();
    void PresPanelHideTimerTimer();
    void ActPlay();
    void ActPause();
    void ActBack();
    void ActNext();
    void ActClose();
    void ApplicationMinimize();

private:
    bool suspendedTimer_ = false;
};

} // namespace ss
