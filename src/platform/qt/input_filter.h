#pragma once
// The application-wide input filter: every mouse, key and activation event of our windows, as
// one InputEvent each, to the show. It only looks; Qt goes on handling the event as usual.

#include "show/show_input.h"

#include <QObject>

#include <functional>

class QKeyEvent;

namespace ss {

class InputFilter final : public QObject {
public:
    explicit InputFilter(std::function<void(const InputEvent&)> sink);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool activeOnce_ = false;
    std::function<void(const InputEvent&)> sink_;
};

// The show's code of a key: its named keys by name, others by codes that cannot be mistaken for them.
int ShowKeyCode(const QKeyEvent& key);

}  // namespace ss
