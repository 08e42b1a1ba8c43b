#pragma once
// The presentation's control panel: a raised 193 x 41 panel holding a row of flat tool buttons,
// Play, Pause | Back, Next | Close. Where it sits and when it shows is the show's decision.

#include <QFrame>

#include <functional>

class QAction;

namespace ss {

struct PresCommands {
    std::function<void()> Play, Pause, Back, Next, Close;
};

class PresPanel final : public QFrame {
public:
    PresPanel(const PresCommands& commands, QWidget* parent);

    void SetActions(bool playEnabled, bool pauseEnabled);

    static constexpr int kWidth = 193;
    static constexpr int kHeight = 41;

private:
    QAction* actPlay_;
    QAction* actPause_;
};

}  // namespace ss
