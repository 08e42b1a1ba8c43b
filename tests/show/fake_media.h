#pragma once
// Media players that play nothing: they note what the show asks of them, and a test reports
// the ends a real player would.

#include "sound/media_player.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ss::test {

class FakeMedia : public MediaPlayers {
public:
    struct Played {
        int Player;  // which player, in the order the show made them
        std::string Path;
        std::string Bytes;  // the file's content when Play was called ("" when there was none)
        MediaOptions Options;
        bool Prepared = false;  // a Play that took the player's preload of the same arguments
    };

    std::unique_ptr<MediaPlayer> CreatePlayer() override;

    // Ends the current playback of player `p` as the platform reports it.
    void End(int p, MediaEnd end);
    // The player whose last Play was for a file named like `name` (e.g. "SSSND"), or -1.
    int PlayerOf(const std::string& name) const;
    bool IsPlaying(int p) const;
    // Whether player `p` holds a preload that no Play or Close has taken.
    bool IsPreloaded(int p) const;

    std::vector<Played> Plays;
    std::vector<Played> Preloads;
    int Closes = 0;
    // What a video player reports: the clip's size, and the colour of its pictures (0xAARRGGBB).
    std::optional<Rect> ClipSize = Rect{0, 0, 80, 60};
    uint32_t ClipColour = 0xFF00FF00;

    struct State;
    std::vector<std::shared_ptr<State>> Players;
};

}  // namespace ss::test
