#pragma once
// The mouse cursor and the presentation's control panel on Qt. The panel is a child of the main
// window; the show may place and show it before that window exists, and it takes the state then.

#include "platform/qt/pres_panel.h"
#include "show/services/input.h"

#include <QPointer>

class QWidget;

namespace ss {

class QtControls final : public Input {
public:
    explicit QtControls(PresCommands commands) : commands_(std::move(commands)) {}
    ~QtControls() override;

    // The main window is open: the panel goes into it, at `origin` (monitor 0's desktop position).
    void AttachPanel(QWidget& mainWindow, Rect origin);

    void ShowCursor(bool shown) override;
    Point CursorPos() override;
    void PlacePresPanel(const Rect& r) override;
    void ShowPresPanel(bool shown) override;
    void SetPresActions(bool playEnabled, bool pauseEnabled) override;

private:
    void UpdatePanel();

    PresCommands commands_;
    QPointer<PresPanel> panel_;  // owned by the main window; null once that window is gone
    Rect origin_;
    Rect panelRect_;
    bool panelShown_ = false;
    bool playEnabled_ = false;
    bool pauseEnabled_ = true;
    bool cursorHidden_ = false;
};

}  // namespace ss
