/*
 * Builds the presentation panel, a fixed-size raised frame with one horizontal row that stretches
 * on both sides, so the five flat buttons and their two sunken dividers stay centred. Each button
 * shows a QAction that carries its picture, caption and tooltip, and runs the matching
 * PresCommands entry when triggered. Only the Play and Pause actions are kept, because SetActions
 * enables and disables just those two.
 */
#include "platform/qt/pres_panel.h"

#include "platform/qt/pres_icons.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolButton>

namespace ss {

constexpr int kButtonSize = 30;  // the 28-pixel picture and a one-pixel rim

// A flat button bound to its action, as on a tool bar.
static QAction* AddButton(QHBoxLayout* row, QWidget* panel, PresIcon icon, const QString& caption, const QString& hint,
                          const std::function<void()>& command)
{
    auto* action = new QAction(MakePresIcon(icon), caption, panel);
    action->setToolTip(hint);
    // The lambda holds its own copy of the command, so it does not depend on the caller's
    // PresCommands staying alive; an empty command makes the click do nothing.
    QObject::connect(action, &QAction::triggered, panel, [command] {
        if (command)
            command();
    });
    auto* button = new QToolButton(panel);
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setIconSize(QSize(28, 28));
    button->setFixedSize(kButtonSize, kButtonSize);
    // With no focus policy, a click never moves keyboard focus onto the button.
    button->setFocusPolicy(Qt::NoFocus);
    row->addWidget(button);
    return action;
}

static void AddSeparator(QHBoxLayout* row, QWidget* panel)
{
    auto* line = new QFrame(panel);
    line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    line->setFixedSize(8, kButtonSize - 6);
    row->addWidget(line);
}

PresPanel::PresPanel(const PresCommands& commands, QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    setMouseTracking(true);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    row->addStretch();
    actPlay_ = AddButton(row, this, PresIcon::Play, QStringLiteral("&Play"), QStringLiteral("Play"), commands.Play);
    actPause_ =
        AddButton(row, this, PresIcon::Pause, QStringLiteral("P&ause"), QStringLiteral("Pause"), commands.Pause);
    AddSeparator(row, this);
    AddButton(row, this, PresIcon::Back, QStringLiteral("&Back"), QStringLiteral("Back"), commands.Back);
    AddButton(row, this, PresIcon::Next, QStringLiteral("&Next"), QStringLiteral("Next"), commands.Next);
    AddSeparator(row, this);
    AddButton(row, this, PresIcon::Close, QStringLiteral("&Close"), QStringLiteral("Close"), commands.Close);
    row->addStretch();
    // Starts with Play disabled, Pause enabled and the panel hidden; it stays hidden until
    // setVisible or show is called on it.
    SetActions(false, true);
    hide();
}

void PresPanel::SetActions(bool playEnabled, bool pauseEnabled)
{
    actPlay_->setEnabled(playEnabled);
    actPause_->setEnabled(pauseEnabled);
}

}  // namespace ss
