#pragma once
// The show ("TSSWindow", the main window of the system the shows were made for; here no window
// but the logic behind the windows): owns everything of the run and handles its events.
//
// Use: construct with the services and the launch options, call FormCreate() (the start-up
// sequence), then run the platform's event loop, feeding it input through DeactivateScrSaver
// and the panel's buttons through ActPlay … ActClose. The show calls Shell::Quit when it has
// closed; destroy it afterwards (FormDestroy).
// To end the show from outside (window closed, signal), call ActClose and keep the event loop
// running until Terminated(): a running transition must finish its hand-overs first.
// FormCreate may quit at once: unreadable package (exit code 1, after the error box where
// somebody can answer it), presentation not allowed (1), password change (0). In configuration
// mode it does nothing: the configuration panel is a window of its own. Call
// TuneAllocatorForLargePictures (platform/export/allocator_tuning.h) at program start.

#include "show/command_line.h"
#include "show/picture_prefetch.h"
#include "show/show_input.h"
#include "show/show_services.h"

#include <memory>
#include <string>

namespace ss {

class Bitmap32;
struct ShowState;

class Show {
public:
    Show(ShowServices services, LaunchOptions options);
    ~Show();  // FormDestroy
    Show(const Show&) = delete;
    Show& operator=(const Show&) = delete;

    // A preparation of the first picture started before the show; used when it is the one the
    // show asks for. Called before FormCreate.
    void AdoptPreparedPicture(PicturePrefetch prepared);

    void FormCreate();
    // The window is on screen: remember the cursor as the reference of the mouse-move exit.
    void FormShow();

    // The application-wide input filter; it never swallows the event.
    void DeactivateScrSaver(const InputEvent& event);

    // Presentation panel.
    void ActPlay();
    void ActPause();
    void ActBack();
    void ActNext();
    void ActClose();
    // The application was minimised while the show ran.
    void ApplicationMinimize();

    // The close sequence; runs once.
    void FormClose();

    // Set when the program should end (Shell::Quit was called) and with which code.
    bool Terminated() const;
    int ExitCode() const;

    // What monitor m shows now (the export and tests read it).
    int MonitorCount() const;
    const Bitmap32& ShownFrame(int m) const;

    // The show's state, for tests.
    ShowState& State();

private:
    std::unique_ptr<ShowState> s_;
};

}  // namespace ss
