#pragma once
// The desktop around the show on Qt: addresses opened by the desktop's default handler, error
// boxes where somebody can answer them, starting the program again, ending the event loop.

#include "show/services/shell.h"

#include <QStringList>

namespace ss {

class QtShell final : public Shell {
public:
    // `arguments` are the program's own, given back when it starts itself again. A hosted show
    // has nobody to answer a box.
    QtShell(QStringList arguments, bool hosted) : arguments_(std::move(arguments)), hosted_(hosted) {}

    void OpenAddress(const std::string& address) override;
    void ReportError(const std::string& line) override;
    void ShowErrorBox(const std::string& caption, const std::string& text) override;
    void RelaunchSelf() override;
    void Quit(int exitCode) override;
    std::filesystem::path DataFolder() override;

private:
    QStringList arguments_;
    bool hosted_;
};

}  // namespace ss
