/*
 * Keeps the cursor and panel state here and pushes it into the panel after each change, so
 * settings made before AttachPanel still apply once the panel exists. A hidden cursor is one
 * application override cursor, set and restored in pairs; one still hidden at destruction is
 * restored.
 */
#include "platform/qt/qt_controls.h"

#include <QCursor>
#include <QGuiApplication>

namespace ss {

QtControls::~QtControls()
{
    if (cursorHidden_)
        QGuiApplication::restoreOverrideCursor();
}

void QtControls::AttachPanel(QWidget& mainWindow, Rect origin)
{
    origin_ = origin;
    panel_ = new PresPanel(commands_, &mainWindow);
    UpdatePanel();
}

void QtControls::ShowCursor(bool shown)
{
    if (shown == !cursorHidden_)
        return;
    cursorHidden_ = !shown;
    if (cursorHidden_)
        QGuiApplication::setOverrideCursor(Qt::BlankCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

Point QtControls::CursorPos()
{
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

void QtControls::PlacePresPanel(const Rect& r)
{
    panelRect_ = r;
    UpdatePanel();
}

void QtControls::ShowPresPanel(bool shown)
{
    panelShown_ = shown;
    UpdatePanel();
}

void QtControls::SetPresActions(bool playEnabled, bool pauseEnabled)
{
    playEnabled_ = playEnabled;
    pauseEnabled_ = pauseEnabled;
    UpdatePanel();
}

void QtControls::UpdatePanel()
{
    if (!panel_)
        return;
    // Desktop coordinates become the main window's own: a panel at (2000, 900), with monitor 0 at
    // (1920, 0), moves to (80, 900).
    panel_->move(panelRect_.Left - origin_.Left, panelRect_.Top - origin_.Top);
    panel_->SetActions(playEnabled_, pauseEnabled_);
    panel_->setVisible(panelShown_);
    if (panelShown_)
        panel_->raise();
}

}  // namespace ss
