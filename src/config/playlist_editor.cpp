/*
 * Keeps the editor's list of sound files and a selection index, where -1 means none. Each change
 * to the list ends in RefreshButtons, which restores the rule that a non-empty list has a
 * selection and an empty one has none. Play and Stop drive the shared media player, closing what
 * plays before starting the selected file.
 */
#include "config/playlist_editor.h"

#include <filesystem>
#include <utility>

namespace ss {

void PlaylistEditor::Load(std::vector<std::string> entries)
{
    entries_ = std::move(entries);
    selected_ = -1;
    RefreshButtons();
}

void PlaylistEditor::Select(int index)
{
    // Out-of-range indices are ignored, and the previous selection stays.
    if (index >= 0 && index < int(entries_.size()))
        selected_ = index;
}

void PlaylistEditor::RefreshButtons()
{
    if (entries_.empty())
        selected_ = -1;
    else if (selected_ < 0)
        selected_ = 0;
}

void PlaylistEditor::Add(const std::vector<std::string>& paths)
{
    entries_.insert(entries_.end(), paths.begin(), paths.end());
    // An empty choice from the file dialog keeps the previous initial folder.
    if (!paths.empty())
        initialFolder_ = std::filesystem::path(paths.front()).parent_path().string();
    RefreshButtons();
}

void PlaylistEditor::Remove()
{
    if (selected_ < 0)
        return;
    entries_.erase(entries_.begin() + selected_);
    // Removing index 3 of four entries leaves three and selects index 2. Removing the only entry
    // gives -1 here, and RefreshButtons keeps it.
    if (selected_ >= int(entries_.size()))
        selected_ = int(entries_.size()) - 1;
    RefreshButtons();
}

void PlaylistEditor::RemoveAll()
{
    entries_.clear();
    RefreshButtons();
}

void PlaylistEditor::MoveUp()
{
    if (selected_ <= 0)
        return;
    std::swap(entries_[size_t(selected_)], entries_[size_t(selected_ - 1)]);
    --selected_;
}

void PlaylistEditor::MoveDown()
{
    // Casting the size to int keeps `size - 1` from wrapping on an empty list; the last entry
    // cannot move down.
    if (selected_ < 0 || selected_ >= int(entries_.size()) - 1)
        return;
    std::swap(entries_[size_t(selected_)], entries_[size_t(selected_ + 1)]);
    ++selected_;
}

bool PlaylistEditor::Play()
{
    // No selection counts as success, so the caller shows no missing-file message.
    if (selected_ < 0)
        return true;
    const std::string& path = entries_[size_t(selected_)];
    std::error_code error;
    // The error_code overload reports a failed check as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, error))
        return false;
    player_.Close();
    player_.Play(path, {});
    return true;
}

void PlaylistEditor::Stop()
{
    player_.Close();
}

}  // namespace ss
