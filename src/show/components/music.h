#pragma once
// Background music and item sounds. The music is the own playlist when the user chose it, else
// the package's melodies; it starts once (Start) and moves on only when a melody ends, whatever
// the items do (melody_order.h has the order). A melody that cannot be played is skipped; when
// a whole playlist's worth of them failed in a row, the music stops. Hooks: OnPictureLoaded
// plays the picture item's sound; OnClose stops both players and deletes their files.

#include "show/show_component.h"
#include "sound/media_player.h"
#include "sound/melody_order.h"

#include <memory>
#include <string>
#include <vector>

namespace ss {

struct ShowState;

class Music final : public ShowComponent {
public:
    // Reads the playlist in use ("PlayOneRandom" applied).
    explicit Music(ShowState& show);

    // Starts the music unless the show is muted.
    void Start();

    void OnPictureLoaded(const ShownPicture& picture, uint32_t now) override;
    void OnClose() override;

    // The playlist entry playing, -1 when the music has stopped (tests).
    int CurrentMelody() const { return playing_ ? order_.Current() : -1; }

private:
    // A melody: a record of the package's melody table, or a file of the own playlist.
    struct Melody {
        int Record = -1;
        std::string Path;
    };

    void PlayFrom(int index);
    bool StartMelody(int index);
    void MelodyEnded(MediaEnd end);
    void DeleteMelodyFile();
    void PlayItemSound(int soundIndex);

    ShowState& show_;
    std::vector<Melody> playlist_;
    MelodyOrder order_;
    std::unique_ptr<MediaPlayer> music_;      // "SndPlay"
    std::unique_ptr<MediaPlayer> itemSound_;  // "EnterSndPlay"
    std::string melodyFile_;                  // the extracted built-in melody
    std::string soundFile_;                   // the extracted item sound
    int failures_ = 0;                        // melodies in a row that could not be played
    bool playing_ = false;
};

}  // namespace ss
