/*
 * Writes a package into a test stage, opens a ConfigPanel on it with its ConfigDialog shown and
 * active, and drives that dialog with real mouse clicks. OnNextModal acts on the next modal window
 * from inside its event loop, and OpenedAddresses records desktop URL opens for the schemes it
 * takes over.
 */
#include "dialog_fixture.h"

#include "qt_application.h"

#include <QApplication>
#include <QDesktopServices>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace ss::test {

// `stage` is declared before `package` in the class, so it is already built when `stage.Write`
// runs here.
OpenDialog::OpenDialog(const PackageContents& contents, int monitors, PlaylistDialog::FileChooser chooseFiles)
    : package(stage.Write(contents)),
      monitors(monitors),
      chooseFiles(std::move(chooseFiles))
{
    // A QApplication must exist before Reopen creates any widget.
    EnsureApplication();
    Reopen();
}

OpenDialog::~OpenDialog()
{
    // The dialog was built on `*panel`, so it is released before the panel.
    dialog.reset();
    panel.reset();
}

void OpenDialog::Reopen()
{
    // The old dialog goes first, since the panel it was built on is about to be replaced.
    dialog.reset();
    panel = std::make_unique<ConfigPanel>(package, stage.Store, monitors, stage.Diagnostics);
    if (chooseFiles)
        dialog = std::make_unique<ConfigDialog>(*panel, Bitmap32(), sound, chooseFiles);
    else
        dialog = std::make_unique<ConfigDialog>(*panel, Bitmap32(), sound);
    // Activating and waiting lets key clicks and mnemonics reach the dialog; the wait's result is
    // ignored, so the test goes on even if activation never comes.
    dialog->show();
    dialog->activateWindow();
    (void)QTest::qWaitForWindowActive(dialog.get());
}

void OpenDialog::ClickWidget(QWidget* widget)
{
    // A failed Find gives null here; this records a non-fatal failure instead of crashing.
    if (!widget) {
        ADD_FAILURE() << "no such control";
        return;
    }
    // The widget's tab is made current so the widget is shown and can take the click; without a
    // PageControl the loop does nothing.
    auto* pages = dialog->findChild<QTabWidget*>(QStringLiteral("PageControl"));
    for (int i = 0; pages && i < pages->count(); ++i)
        if (pages->widget(i)->isAncestorOf(widget))
            pages->setCurrentIndex(i);
    // Check boxes and radio buttons answer on their box and caption, not the empty rest of the row.
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(std::min(widget->width() / 2, 8), widget->height() / 2));
}

void OpenDialog::Click(const char* name)
{
    ClickWidget(Find<QWidget>(name));
}

// Notes the modal active now, then polls every 5 ms for a different one, so `act` runs while the
// new modal's own event loop is spinning. Inside `act` the current modal counts as `before`, so a
// nested call waits for the next one.
void OnNextModal(std::function<void(QWidget& modal)> act)
{
    QWidget* before = QApplication::activeModalWidget();
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, before, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || modal == before)
            return;
        // The timer is stopped before `act`, which may open its own modal loop during which the
        // timer would otherwise fire again.
        poll->stop();
        poll->deleteLater();
        act(*modal);
    });
    poll->start();
}

OpenedAddresses::OpenedAddresses()
{
    // The slot is named by string, so QDesktopServices::openUrl for these schemes lands in
    // `opened`.
    for (const char* scheme : {"http", "https", "file"})
        QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
}

OpenedAddresses::~OpenedAddresses()
{
    // Handlers are unset so that later tests get the normal desktop behaviour.
    for (const char* scheme : {"http", "https", "file"})
        QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
}

}  // namespace ss::test
