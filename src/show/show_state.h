#pragma once
// The show's own state: the package and the settings model, the monitors and their frames, the
// picture on screen, the item sequence and its timer, the frame loop that redraws a monitor
// while something on it moves, and the list of components that do everything else. One
// instance per run, used on the main thread only; the methods are spread over files named after
// what they do (start-up, item timer, item loading, frame loop, exit, presentation).

#include "core/bitmap32.h"
#include "core/random.h"
#include "package/package.h"
#include "render/backgrounds.h"
#include "show/command_line.h"
#include "show/input_filter.h"
#include "show/item_sequencer.h"
#include "show/monitors.h"
#include "show/picture_prefetch.h"
#include "show/show_component.h"
#include "show/show_services.h"
#include "show/shown_picture.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace ss {

class Clock;
class DecodingAhead;
class FrameTimer;
class ShowTimer;
class TransEngine;

constexpr int kPresPanelWidth = 193;
constexpr int kPresPanelHeight = 41;
constexpr uint32_t kPresPanelHideMs = 5000;
constexpr char kApplicationTitle[] = "Screen Saver";
extern const char* const kPackageErrorText;

struct ShowState {
    ShowState(ShowServices services, LaunchOptions options);
    ~ShowState();

    ShowServices Services;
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
    BackgroundDesign Design;
    Bitmap32 BackgroundPicture;
    int ItemCount() const { return int(Pkg.Items.size()); }

    // Monitors and their frames.
    int MonitorCount = 1;
    std::array<Rect, kMaxMonitors> MonitorRects{};
    std::array<Bitmap32, kMaxMonitors> Backgrounds;
    std::array<Bitmap32, kMaxMonitors> ShownFrame;
    std::array<Bitmap32, kMaxMonitors> PreviousFrame;  // the frame that stays: the next transition's old picture
    std::array<Bitmap32, kMaxMonitors> WorkBuffers;    // own buffers of monitors unlike monitor 0
    Bitmap32 ScreenBuffer;
    int CurrentScreen = 0;
    int CurrentItem = -1;
    int LastItem = -1;
    bool ShowImmediately = false;
    bool FlashPlaying = false;
    bool VideoPlaying = false;

    // The current picture.
    Bitmap32 PictureBitmap;
    Bitmap32 MaskBitmap;
    ShownPicture Picture;  // Picture.Monitor is the PictureMonitor

    // Sequencing and timing.
    Random Rng;
    ItemSequence Sequence;
    uint32_t ItemStartTime = 0;
    std::unique_ptr<ShowTimer> Timer;
    bool TimerEnabled = false;
    uint32_t TimerInterval = 5000;
    bool AdvanceAfterTransition = false;  // Next or Back came while a transition ran

    // The frame loop ("GifTimer": it redraws motion, GIF frames and overlays alike).
    std::unique_ptr<FrameTimer> RefreshTimer;  // every display refresh
    std::unique_ptr<ShowTimer> WakeTimer;      // one frame at a later time
    bool FrameLoopRunning = false;
    bool PictureSettled = false;  // PreviousFrame of the picture monitor holds its frame for good
    bool RefreshWanted = false;   // RefreshTimer runs

    // Components, in drawing order; the show talks to decoding ahead directly.
    std::vector<std::unique_ptr<ShowComponent>> Components;
    DecodingAhead* Ahead = nullptr;
    PicturePrefetch OpeningPicture;  // prepared before the show, until decoding ahead takes it
    template <typename Hook>
    void ForEachComponent(Hook hook)
    {
        for (auto& c : Components)
            hook(*c);
    }
    // The component of type T, or null (tests, and components that cooperate).
    template <typename T>
    T* Find() const
    {
        for (auto& c : Components)
            if (auto* found = dynamic_cast<T*>(c.get()))
                return found;
        return nullptr;
    }

    std::unique_ptr<TransEngine> Trans;

    // Exit and presentation.
    ExitRules Exit;
    Point ReferencePoint;
    std::string ExitLinkUrl;
    Rect PresPanelRect;
    bool PresPanelShown = false;
    std::unique_ptr<ShowTimer> PresPanelHideTimer;
    bool Closed = false;
    bool Terminated = false;
    int ExitCode = 0;

    // Start-up (show_startup.cpp).
    void FormCreate();
    void ShowFirstItem();
    void FormShow();
    bool ReadData();
    void SetCursorShown(bool shown);
    void Terminate(int code);
    bool Hosted() const;  // inside another program's window: nobody answers a box, the host ends us

    // Item timer (item_timer.cpp).
    void OnItemTimer();  // "TimerTimer"
    void RestartTimer();
    void StartItemTimer();
    void StopItemTimer();
    void Suspend();
    void Resume();
    void ChooseNext();
    int ItemInterval() const;
    int NextPictureMonitor() const;

    // Item loading (load_image.cpp).
    void LoadImage(int index, bool desktopStart);
    bool TransRunning() const;

    // Frame loop (frame_loop.cpp).
    void StartFrameLoop();  // "AnimateGif"
    void StopFrameLoop();   // "StopGif"
    void RunFrame(bool finishing);
    void TransitionFrameHook(Bitmap32& frame, int m);
    void RedrawOverlaysDue(int except, uint32_t now);
    void ScheduleFrames(uint32_t now);
    void KeepAsBackground(int m);  // PreviousFrame[m] becomes the background when the show asks for it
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

}  // namespace ss
