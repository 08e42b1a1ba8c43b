/*
 * Keeps a playlist of package melody records or own-playlist paths, a MelodyOrder over it, and two
 * players: one for melodies and one for item sounds. PlayFrom walks the order until a melody
 * starts, and MelodyEnded, called from the player's end callback, moves on. failures_ counts
 * melodies in a row that did not play and stops the music once it reaches the playlist's count.
 * Package melodies and item sounds are extracted to temporary files, which are deleted when the
 * next one starts or the show closes.
 */
#include "show/components/music.h"

#include "core/debug_log.h"
#include "package/extraction.h"
#include "package/temp_names.h"
#include "show/show_state.h"
#include "sound/own_playlist.h"

#include <filesystem>

namespace ss {

namespace {

std::vector<std::string> OwnPlaylistOf(const ShowState& show)
{
    try {
        return LoadOwnPlaylist(show.Services.Store, show.Pkg.Texts.SaverTitle);
    } catch (const std::exception& e) {
        DebugLog(std::string("own playlist: ") + e.what());
        return {};
    }
}

void DeleteFile(std::string& path)
{
    // Deletes quietly and clears path, so a second call does nothing.
    if (path.empty())
        return;
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    path.clear();
}

// A file the player may try: folders, devices and pipes are not melodies.
bool IsRegularFile(const std::string& path)
{
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

Music::Music(ShowState& show) : show_(show), order_(0, show.Settings.Loop, show.Settings.ShuffleMelody)
{
    if (show.UseCustomPlaylist) {
        // Own-playlist entries carry Record -1 and a path; package entries carry their record
        // index and no path.
        for (std::string& path : OwnPlaylistOf(show))
            playlist_.push_back({-1, std::move(path)});
    } else {
        for (int i = 0; i < int(show.Pkg.Melodies.size()); ++i)
            playlist_.push_back({i, {}});
    }
    if (show.Settings.PlayOneRandom)
        KeepOneAtRandom(playlist_, show.Rng);
    // The order is rebuilt for the final playlist size, since KeepOneAtRandom may have cut the
    // playlist.
    order_ = MelodyOrder(int(playlist_.size()), show.Settings.Loop, show.Settings.ShuffleMelody);
}

void Music::Start()
{
    if (!show_.Settings.Mute)
        PlayFrom(order_.First(show_.Rng));
}

// Melodies that cannot start are skipped like those that fail while playing.
void Music::PlayFrom(int index)
{
    playing_ = false;
    // A negative index ends the loop. Each melody that cannot start counts as a failure, and after
    // Count failures in a row the music stays off.
    while (index >= 0) {
        if (StartMelody(index)) {
            playing_ = true;
            return;
        }
        if (++failures_ >= order_.Count())
            return;
        index = order_.Next(show_.Rng);
    }
}

bool Music::StartMelody(int index)
{
    const Melody& melody = playlist_[size_t(index)];
    std::string path = melody.Path;
    if (melody.Record >= 0) {
        const ItemRecord& record = show_.Pkg.Melodies[size_t(melody.Record)];
        try {
            // Each built-in melody is extracted to a temporary file, kept in melodyFile_ so that
            // MelodyEnded and OnClose can delete it.
            path = TempFilePath(kMelodyTempName, record.Extension);
            ExtractToFile(show_.Pkg.Location.Path, path, record.StoredSize > 0, record.UnpackedSize, record.StoredSize,
                          show_.Pkg.MelodyTableStart() + record.DataOffset);
            melodyFile_ = path;
        } catch (const std::exception& e) {
            DebugLog(std::string("melody: ") + e.what());
            return false;
        }
    }
    if (!IsRegularFile(path)) {
        DebugLog("melody " + std::to_string(index) + " skipped: no file " + path);
        return false;
    }
    if (!music_) {
        music_ = show_.Services.Media.CreatePlayer();
        // The end callback is set once, when the player is created, and serves every later melody.
        music_->SetOnEnd([this](MediaEnd end) { MelodyEnded(end); });
    }
    music_->Play(path, {});
    return true;
}

void Music::MelodyEnded(MediaEnd end)
{
    // Ends that arrive after the show closed or after the music stopped are ignored.
    if (show_.Closed || !playing_)
        return;
    music_->Close();
    DeleteMelodyFile();
    // A melody that played through resets the failure count; one that failed counts toward
    // stopping the music.
    if (end == MediaEnd::Finished) {
        failures_ = 0;
    } else if (++failures_ >= order_.Count()) {
        DebugLog("music stops: no melody of the playlist plays");
        playing_ = false;
        return;
    }
    PlayFrom(order_.Next(show_.Rng));
}

void Music::DeleteMelodyFile()
{
    DeleteFile(melodyFile_);
}

void Music::OnPictureLoaded(const ShownPicture&, uint32_t)
{
    const int item = show_.CurrentItem;
    // Muted shows, previews and out-of-range items get no item sound.
    if (show_.Settings.Mute || show_.PreviewActive || item < 0 || item >= show_.ItemCount())
        return;
    const int sound = show_.Pkg.Items[size_t(item)].SoundIndex;
    if (sound >= 0 && sound < int(show_.Pkg.Sounds.size()))
        PlayItemSound(sound);
}

// "LoadEnterSound": no end handling; the next item's sound replaces it.
void Music::PlayItemSound(int soundIndex)
{
    if (!itemSound_)
        itemSound_ = show_.Services.Media.CreatePlayer();
    // The previous sound is closed and its file deleted before the next one is extracted.
    itemSound_->Close();
    DeleteFile(soundFile_);
    const EnterSoundRecord& record = show_.Pkg.Sounds[size_t(soundIndex)];
    try {
        soundFile_ = TempFilePath(kItemSoundTempName, record.Extension);
        ExtractToFile(show_.Pkg.Location.Path, soundFile_, record.StoredSize > 0, record.UnpackedSize,
                      record.StoredSize, show_.Pkg.Location.PackageStart + record.DataOffset);
        itemSound_->Play(soundFile_, {});
    } catch (const std::exception& e) {
        DebugLog(std::string("item sound: ") + e.what());
    }
}

void Music::OnClose()
{
    playing_ = false;
    if (music_)
        music_->Close();
    if (itemSound_)
        itemSound_->Close();
    DeleteMelodyFile();
    DeleteFile(soundFile_);
}

}  // namespace ss
