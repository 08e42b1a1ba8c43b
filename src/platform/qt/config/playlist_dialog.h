#pragma once
// The playlist editor's window: the list of sound files with Add..., Remove, Remove All, Up,
// Down, Play and Stop, and Close. It shows a PlaylistEditor and forwards its buttons.

#include "config/caption_table.h"
#include "config/playlist_editor.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;

namespace ss {

class PlaylistDialog final : public QDialog {
public:
    // Runs the file dialog for Add: the chosen files, none when cancelled.
    using FileChooser = std::function<std::vector<std::string>(QWidget* parent, const std::string& folder)>;

    // `appTitle` is the caption of its message box.
    PlaylistDialog(const CaptionTable& captions, QString appTitle, MediaPlayer& player, FileChooser chooseFiles,
                   QWidget* parent);

    // The list to edit this time.
    void Edit(std::vector<std::string> entries);
    const std::vector<std::string>& Entries() const { return editor_.Entries(); }

private:
    void Add();
    void Play();
    void ShowList();

    PlaylistEditor editor_;
    QString appTitle_;
    FileChooser chooseFiles_;
    QListWidget* list_ = nullptr;
    std::vector<QPushButton*> listButtons_;  // Remove … Stop: only for a list that is not empty
};

// The file dialog: several audio files at once, starting in `folder`.
std::vector<std::string> OpenAudioFiles(QWidget* parent, const std::string& folder);

}  // namespace ss
