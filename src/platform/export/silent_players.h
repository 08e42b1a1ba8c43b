#pragma once
// The export's media players when its media module is missing: every file fails to play, as a
// broken one would (sound/silent_player.h); the track is silence.

#include "platform/export/export_media.h"

namespace ss {

class SilentPlayers final : public OfflinePlayers {
public:
    explicit SilentPlayers(Timers& timers) : timers_(timers) {}

    std::unique_ptr<MediaPlayer> CreatePlayer() override;
    void SetLengthMs(uint32_t ms) override { lengthMs_ = ms; }
    void DecodeAhead(uint32_t) override {}
    std::vector<int16_t> TakeTrack(uint32_t ms) override;
    bool HasSound() const override { return false; }

private:
    Timers& timers_;
    uint32_t lengthMs_ = 0;
    int64_t taken_ = 0;  // track frames handed out
};

}  // namespace ss
