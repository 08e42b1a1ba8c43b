#include "platform/qt/pres_panel.h"

#include "platform/qt/pres_icons.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolBar>

namespace ss {

static QAction* AddAction(QToolBar* bar, PresIcon icon, const QString& caption, const QString& hint,
                          const std::function<void()>& command)
{
    QAction* action = bar->addAction(MakePresIcon(icon), caption);
    action->setToolTip(hint);
    QObject::connect(action, &QAction::triggered, bar, [command] {
        if (command)
            command();
    });
    return action;
}

PresPanel::PresPanel(const PresCommands& commands, QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setFixedSize(kWidth, kHeight);
    setAutoFillBackground(true);
    setMouseTracking(true);

    auto* bar = new QToolBar(this);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(28, 28));
    bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setMouseTracking(true);

    actPlay_ = AddAction(bar, PresIcon::Play, QStringLiteral("&Play"), QStringLiteral("Play"), commands.Play);
    actPause_ = AddAction(bar, PresIcon::Pause, QStringLiteral("P&ause"), QStringLiteral("Pause"), commands.Pause);
    bar->addSeparator();
    AddAction(bar, PresIcon::Back, QStringLiteral("&Back"), QStringLiteral("Back"), commands.Back);
    AddAction(bar, PresIcon::Next, QStringLiteral("&Next"), QStringLiteral("Next"), commands.Next);
    bar->addSeparator();
    AddAction(bar, PresIcon::Close, QStringLiteral("&Close"), QStringLiteral("Close"), commands.Close);
    SetActions(false, true);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(bar, 0, Qt::AlignCenter);
    hide();
}

void PresPanel::SetActions(bool playEnabled, bool pauseEnabled)
{
    actPlay_->setEnabled(playEnabled);
    actPause_->setEnabled(pauseEnabled);
}

} // namespace ss
