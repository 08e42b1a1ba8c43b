#pragma once
// The playlist editor without its window: the list of sound files in play order, the selected
// entry, the buttons' rules and the sound preview, a media player of its own. The dialog shows
// this and forwards its buttons.

#include "sound/media_player.h"

#include <string>
#include <vector>

namespace ss {

// The file dialog's filter ("name (patterns);;..."); "*wma" matches "*.wma" and more.
inline constexpr char kPlaylistFileFilter[] = "Audio Files (*.wav *.mid *.mp3 *wma);;MIDI Files (*.mid);;"
                                              "MP3 Files (*.mp3);;Wave Files (*.wav);;Windows Media Audio (*wma)";

inline constexpr char kFileMissingText[] = "Specified file does not exist.";

class PlaylistEditor {
public:
    explicit PlaylistEditor(MediaPlayer& player) : player_(player) {}

    // A fresh list for this opening of the editor; selects the first entry.
    void Load(std::vector<std::string> entries);
    const std::vector<std::string>& Entries() const { return entries_; }

    int Selected() const { return selected_; }
    void Select(int index);

    // RefreshButtons: Remove, Remove All, Up, Down, Play and Stop work only on a list that is not
    // empty, and then an entry is always selected.
    bool ListButtonsEnabled() const { return !entries_.empty(); }

    // Appends the files chosen in the file dialog, in its order; its next opening starts in the
    // first file's folder.
    void Add(const std::vector<std::string>& paths);
    const std::string& InitialFolder() const { return initialFolder_; }
    // The selected entry goes; the one after it is selected, or the new last one.
    void Remove();
    void RemoveAll();
    void MoveUp();
    void MoveDown();

    // Plays the selected entry; false when it is no file that exists (a folder is none), and
    // the caller tells the user kFileMissingText.
    bool Play();
    void Stop();

private:
    void RefreshButtons();

    MediaPlayer& player_;
    std::vector<std::string> entries_;
    int selected_ = -1;
    std::string initialFolder_;
};

}  // namespace ss
