#pragma once
// The configuration panel's dialog opened on a package of the test's making, and the user's hand:
// clicks, keys, and answers to the modal windows the dialog opens.

#include "config/config_panel.h"
#include "config_fixture.h"
#include "platform/qt/config/config_dialog.h"

#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ss::test {

class OpenDialog {
public:
    // Writes `contents`, opens the panel on it and shows its dialog.
    explicit OpenDialog(const PackageContents& contents = PanelContents(), int monitors = 1,
                        PlaylistDialog::FileChooser chooseFiles = {});
    ~OpenDialog();

    template <typename T>
    T* Find(const char* name) const
    {
        return dialog->findChild<T*>(QLatin1String(name));
    }
    // A real mouse click in the middle of the named control; its tab is brought up first.
    void Click(const char* name);
    void ClickWidget(QWidget* widget);
    // Reopens the panel from the package and the store as they are now.
    void Reopen();

    PanelStage stage;
    std::string package;
    int monitors;
    PlaylistDialog::FileChooser chooseFiles;
    RecordingPlayer sound;
    std::unique_ptr<ConfigPanel> panel;
    std::unique_ptr<ConfigDialog> dialog;
};

// Runs `act` on the next modal window to open, from inside its own event loop.
void OnNextModal(std::function<void(QWidget& modal)> act);

// The addresses handed to the desktop, by scheme, while the object lives.
class OpenedAddresses : public QObject {
    Q_OBJECT
public:
    OpenedAddresses();
    ~OpenedAddresses() override;
    std::vector<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened.push_back(url); }
};

}  // namespace ss::test
