#pragma once
// The About box: the program's icon, the show's title and about text, a link to its website and a
// Close button, with translated captions.

#include <QDialog>

namespace ss {

class ConfigPanel;

class AboutBox final : public QDialog {
public:
    AboutBox(const ConfigPanel& panel, QWidget* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const ConfigPanel& panel_;
    QWidget* link_ = nullptr;
};

}  // namespace ss
