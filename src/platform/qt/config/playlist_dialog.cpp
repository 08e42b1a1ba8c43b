/*
 * Builds the playlist window from design rectangles, wires each button to the PlaylistEditor and
 * redraws the list from the editor after every change. The editor holds the entries and the
 * selection; the list widget mirrors them through ShowList, and the user's row changes go back
 * through Select. Add gets its files from the injected chooser, which OpenAudioFiles can serve,
 * starting in the editor's folder.
 */
#include "platform/qt/config/playlist_dialog.h"

#include "config/window_captions.h"
#include "platform/qt/config/design_layout.h"
#include "platform/qt/config/window_text.h"

#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>

namespace ss {
namespace {

constexpr QSize kDesignSize(486, 320);

// Paths are kept in the file system's local encoding; decodeName and encodeName turn them into
// display text and back.
QString FromPath(const std::string& path)
{
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string ToPath(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

}  // namespace

PlaylistDialog::PlaylistDialog(const CaptionTable& captions, QString appTitle, MediaPlayer& player,
                               FileChooser chooseFiles, QWidget* parent)
    : QDialog(parent),
      editor_(player),
      appTitle_(std::move(appTitle)),
      chooseFiles_(std::move(chooseFiles))
{
    setObjectName(QStringLiteral("PlaylistWindow"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    DesignLayout design;

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("lbMelodies"));
    list_->setUniformItemSizes(true);
    design.Place(list_, 16, 16, 353, 289);
    // ShowList blocks this signal, so its own refill does not feed rows back into the editor.
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) { editor_.Select(row); });

    const auto button = [&](const char* name, QRect at, auto action) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        // Without auto-default, Enter presses only Close, the one default button, not whichever
        // button last had the focus.
        b->setAutoDefault(false);
        design.Place(b, at);
        connect(b, &QPushButton::clicked, this, action);
        return b;
    };
    // The arrow and media buttons get a standard style icon, and the tip also serves as their
    // accessible name.
    const auto icon = [this](QPushButton* b, QStyle::StandardPixmap picture, const char* tip) {
        b->setIcon(style()->standardIcon(picture));
        b->setToolTip(QLatin1String(tip));
        b->setAccessibleName(QLatin1String(tip));
        return b;
    };
    button("btnMelodyAdd", {384, 16, 89, 25}, [this] { Add(); });
    listButtons_ = {
        button("btnMelodyDelete", {384, 48, 89, 25},
               [this] {
                   editor_.Remove();
                   ShowList();
               }),
        button("btnMelodyDelAll", {384, 80, 89, 25},
               [this] {
                   editor_.RemoveAll();
                   ShowList();
               }),
        icon(button("btnMelodyUp", {384, 112, 41, 25},
                    [this] {
                        editor_.MoveUp();
                        ShowList();
                    }),
             QStyle::SP_ArrowUp, "Move up"),
        icon(button("btnMelodyDown", {432, 112, 41, 25},
                    [this] {
                        editor_.MoveDown();
                        ShowList();
                    }),
             QStyle::SP_ArrowDown, "Move down"),
        icon(button("btnPlay", {384, 208, 41, 25}, [this] { Play(); }), QStyle::SP_MediaPlay, "Play"),
        icon(button("btnStop", {432, 208, 41, 25}, [this] { editor_.Stop(); }), QStyle::SP_MediaStop, "Stop"),
    };
    auto* preview = new QLabel(this);
    preview->setObjectName(QStringLiteral("lblSoundPreview"));
    design.Place(preview, 392, 184, 81, 17);
    QPushButton* close = button("btnPlaylistClose", {384, 280, 89, 25}, [this] { accept(); });
    close->setDefault(true);

    // Captions go in before Scale, which measures their widths against the design rectangles.
    ApplyCaptions(*this, kPlaylistCaptions, captions);
    design.Apply(*this, kDesignSize, design.Scale(font()));
}

void PlaylistDialog::Edit(std::vector<std::string> entries)
{
    editor_.Load(std::move(entries));
    ShowList();
}

void PlaylistDialog::ShowList()
{
    // clear and addItems would otherwise emit currentRowChanged, handing the editor -1 or a
    // passing row instead of its own selection.
    const QSignalBlocker quiet(list_);
    list_->clear();
    QStringList rows;
    rows.reserve(qsizetype(editor_.Entries().size()));
    for (const std::string& entry : editor_.Entries())
        rows.append(FromPath(entry));
    list_->addItems(rows);
    list_->setCurrentRow(editor_.Selected());
    // All six buttons from Remove to Stop follow the one flag from the editor.
    for (QPushButton* b : listButtons_)
        b->setEnabled(editor_.ListButtonsEnabled());
}

void PlaylistDialog::Add()
{
    // A cancelled chooser yields no files, and that empty list still goes to the editor before the
    // redraw.
    editor_.Add(chooseFiles_(this, editor_.InitialFolder()));
    ShowList();
}

void PlaylistDialog::Play()
{
    // When the editor cannot play, the user sees the missing-file text under the application's
    // title.
    if (!editor_.Play())
        QMessageBox::critical(this, appTitle_, QLatin1String(kFileMissingText));
}

std::vector<std::string> OpenAudioFiles(QWidget* parent, const std::string& folder)
{
    QFileDialog dialog(parent, QString(), FromPath(folder), QLatin1String(kPlaylistFileFilter));
    // ExistingFiles lets the user pick several files, each of which must exist; a cancelled dialog
    // leaves the result empty.
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    std::vector<std::string> chosen;
    if (dialog.exec() == QDialog::Accepted)
        for (const QString& file : dialog.selectedFiles())
            chosen.push_back(ToPath(file));
    return chosen;
}

}  // namespace ss
