/*
 * Implements the export's offline players and the one track they mix into. While a player plays it
 * is registered in OfflineMedia's `playing_` set. DecodeAhead decodes each non-repeating sound
 * into that player's `ahead_` buffer up to the clock's horizon; once the sound runs out, it arms
 * the end timer at the later of the sound's and the clip's length. TakeTrack has each player mix
 * into `window_`, a 32-bit summing buffer that starts at `windowStart_`, then clamps that part to
 * 16 bits and hands it out. Track positions are frames at kTrackRate counted from clock time 0.
 */
#include "platform/export/offline_media.h"

#include "core/clock.h"
#include "core/debug_log.h"
#include "platform/export/clip_decoder.h"
#include "platform/export/sound_decoder.h"
#include "show/services/timers.h"

#include <algorithm>
#include <climits>

namespace ss {

namespace {

int64_t FrameAt(int64_t ms)
{
    // Truncates: at 48 kHz, 1500 ms is frame 72000 and 1 ms is frame 48.
    return ms * kTrackRate / 1000;
}

}  // namespace

class OfflinePlayer final : public MediaPlayer {
public:
    explicit OfflinePlayer(OfflineMedia& media)
        : media_(media),
          clock_(media.timers_.GetClock()),
          endTimer_(media.timers_.CreateTimer([this] { Ended(); }))
    {}
    ~OfflinePlayer() override { Close(); }

    void Play(const std::string& path, const MediaOptions& options) override
    {
        // Closing first mixes a previous item up to now and unregisters it, so a reused player
        // starts clean.
        Close();
        options_ = options;
        start_ = clock_.MsClock();
        loopStartMs_ = 0;
        sound_ = std::make_unique<SoundStream>(path);
        if (options.Video) {
            clip_ = std::make_unique<ClipDecoder>(path);
            if (!clip_->Ok()) {
                DebugLog("clip " + path + ": " + clip_->Error());
                clip_.reset();
            }
        }
        playing_ = true;
        // Playable when a clip decodes or the sound has audio: a video whose clip fails and that
        // has no sound counts as failed.
        ok_ = clip_ || (sound_->Ok() && sound_->HasSound());
        // With no audio, the sound counts as ended at once, so DecodeAhead arms the end from the
        // clip's length alone.
        soundEnded_ = !sound_->HasSound();
        endArmed_ = false;
        mixed_ = decoded_ = 0;
        ahead_.clear();
        media_.playing_.insert(this);
        if (!ok_)
            endTimer_->Start(0);
        else
            DecodeAhead(media_.horizonMs_);
    }

    void Close() override
    {
        if (!playing_)
            return;
        endTimer_->Stop();
        // Sound heard until the close reaches the track; nothing after it is mixed.
        MixUntil(FrameAt(clock_.MsClock()));
        media_.playing_.erase(this);
        playing_ = false;
        clip_.reset();
        sound_.reset();
        ahead_.clear();
    }

    void SetOnEnd(std::function<void(MediaEnd)> onEnd) override { onEnd_ = std::move(onEnd); }
    void SetOnPicture(std::function<void()>) override {}  // sizes are known at once, times in advance

    std::optional<Rect> VideoRect() const override
    {
        return playing_ && clip_ ? std::optional<Rect>(clip_->Size()) : std::nullopt;
    }

    std::optional<uint32_t> NextPictureAt(uint32_t) const override
    {
        if (!playing_ || !clip_)
            return std::nullopt;
        if (const auto next = clip_->NextPictureMs())
            return start_ + uint32_t(loopStartMs_ + *next);
        // Past the last picture of a repeating clip, the next one is the first of the next loop.
        if (options_.Repeat && LoopMs() > 0)
            return start_ + uint32_t(loopStartMs_ + LoopMs());
        return std::nullopt;
    }

    bool RenderPicture(Bitmap32& target, uint32_t now) override
    {
        if (!playing_ || !clip_)
            return false;
        // The signed 32-bit difference lets a time before start_ come out negative instead of
        // wrapping to a huge value.
        int64_t t = int32_t(now - start_) - loopStartMs_;
        if (options_.Repeat && LoopMs() > 0 && t >= LoopMs() && !clip_->NextPictureMs()) {
            clip_->Rewind();
            loopStartMs_ += LoopMs();
            t -= LoopMs();
        }
        return clip_->Render(t, target);
    }

    // Decodes the sound up to just past `horizonMs` of the clock, unless it ends first: then its
    // end is known and the item's end is armed. Repeating sounds never end and decode as they mix.
    void DecodeAhead(uint32_t horizonMs)
    {
        if (options_.Repeat || endArmed_ || !playing_)
            return;
        // Frames up to 1 ms past the horizon, but never past the track's end. For example, start
        // 1000, horizon 1500 and length 60000 give min(501, 59000) = 501 ms, which is 24048 frames
        // at 48 kHz.
        const int64_t wanted =
            FrameAt(std::min<int64_t>(int32_t(horizonMs - start_) + 1, int64_t(media_.lengthMs_) - int64_t(start_)));
        while (!soundEnded_ && decoded_ < wanted) {
            const size_t n = sound_->Read(block_, size_t(std::min<int64_t>(kBlockFrames, wanted - decoded_)));
            // A read of 0 frames is the sound's end.
            if (n == 0)
                soundEnded_ = true;
            // A silent item is still decoded, to learn its length, but nothing is kept.
            if (!options_.Silent)
                ahead_.insert(ahead_.end(), block_, block_ + 2 * n);
            decoded_ += int64_t(n);
        }
        if (soundEnded_) {
            // The length comes from the frames read: 96000 frames at 48 kHz gives 2000 ms.
            const int64_t soundMs = decoded_ * 1000 / kTrackRate;
            const int64_t endMs = std::max(soundMs, clip_ ? clip_->DurationMs() : 0);
            const int64_t due = int64_t(start_) + endMs - int64_t(clock_.MsClock());
            // Made relative to now: an end already past fires at once, and a far one stays within
            // the timer's range.
            endTimer_->Start(uint32_t(std::clamp<int64_t>(due, 0, UINT32_MAX / 2)));
            endArmed_ = true;
        }
    }

    // Mixes the sound into the track up to track frame `until`.
    void MixUntil(int64_t until)
    {
        const int64_t at = FrameAt(start_);
        const int64_t frame = until - at;
        if (!options_.Repeat) {
            // Mixes only what has been decoded and not yet mixed, up to `until`. With decoded
            // 24000, mixed 10000 and frame 20000, n is 10000.
            const int64_t n = std::min<int64_t>(frame, decoded_) - mixed_;
            if (n > 0 && !options_.Silent) {
                media_.Mix(at + mixed_, ahead_.data(), n);
                ahead_.erase(ahead_.begin(), ahead_.begin() + n * 2);
            }
            // mixed_ advances even when silent, so it stays the player's position; a negative n
            // leaves it unchanged.
            mixed_ += std::max<int64_t>(n, 0);
            return;
        }
        // Repeating: decoded as it is mixed, from the start again at every end.
        bool emptyPass = true;
        while (mixed_ < frame) {
            const size_t n = sound_->Read(block_, size_t(std::min<int64_t>(kBlockFrames, frame - mixed_)));
            if (n == 0) {
                // A whole pass since the last rewind read nothing: the sound is empty, and
                // rewinding again would loop forever.
                if (emptyPass)
                    return;  // nothing to repeat
                sound_->Rewind();
                emptyPass = true;
                continue;
            }
            emptyPass = false;
            if (!options_.Silent)
                media_.Mix(at + mixed_, block_, int64_t(n));
            mixed_ += int64_t(n);
        }
    }

private:
    static constexpr int64_t kBlockFrames = 4096;

    // A repeating clip starts again after its length.
    int64_t LoopMs() const { return clip_ ? clip_->DurationMs() : 0; }

    // Close comes before the callback, so onEnd may start a new item on this same player.
    void Ended()
    {
        const MediaEnd end = ok_ ? MediaEnd::Finished : MediaEnd::Failed;
        Close();
        if (onEnd_)
            onEnd_(end);
    }

    OfflineMedia& media_;
    Clock& clock_;
    std::unique_ptr<ShowTimer> endTimer_;
    std::function<void(MediaEnd)> onEnd_;
    MediaOptions options_;
    std::unique_ptr<SoundStream> sound_;
    std::unique_ptr<ClipDecoder> clip_;
    std::vector<int16_t> ahead_;  // decoded and not yet mixed
    int16_t block_[2 * kBlockFrames];
    int64_t decoded_ = 0;  // frames read from the sound
    int64_t mixed_ = 0;    // frames mixed into the track (or, when silent, passed)
    uint32_t start_ = 0;
    int64_t loopStartMs_ = 0;
    bool playing_ = false;
    bool ok_ = false;
    bool soundEnded_ = false;
    bool endArmed_ = false;
};

OfflineMedia::OfflineMedia(Timers& timers) : timers_(timers)
{}
OfflineMedia::~OfflineMedia() = default;

std::unique_ptr<MediaPlayer> OfflineMedia::CreatePlayer()
{
    return std::make_unique<OfflinePlayer>(*this);
}

int64_t OfflineMedia::LengthFrames() const
{
    return FrameAt(lengthMs_);
}

void OfflineMedia::DecodeAhead(uint32_t ms)
{
    // Kept for players that start before the next call.
    horizonMs_ = ms;
    // Arming an end may not change the set: a timer only runs when the clock does.
    for (OfflinePlayer* player : playing_)
        player->DecodeAhead(ms);
}

void OfflineMedia::Mix(int64_t at, const int16_t* pcm, int64_t frames)
{
    // Drops what lies before the part already handed out and past the track's end. With
    // windowStart_ 1000, at 900, 300 frames and a long track, 100 frames are skipped and 200 are
    // added at the window's start.
    const int64_t skip = std::max<int64_t>(0, windowStart_ - at);
    frames = std::min(frames, LengthFrames() - at) - skip;
    if (frames <= 0)
        return;
    pcm += skip * 2;
    at += skip;
    const size_t end = size_t(at + frames - windowStart_) * 2;
    // The window grows with zeros to the last frame written; frames that no sound reaches stay
    // zero.
    if (window_.size() < end)
        window_.resize(end, 0);
    int32_t* out = window_.data() + (at - windowStart_) * 2;
    for (int64_t i = 0; i < frames * 2; ++i)
        out[i] += pcm[i];
    // Set by any mix, even of zero samples.
    heard_ = true;
}

std::vector<int16_t> OfflineMedia::TakeTrack(uint32_t ms)
{
    // Players mix up to the same frame first, so the part handed out is complete.
    const int64_t until = std::min(FrameAt(ms), LengthFrames());
    for (OfflinePlayer* player : playing_)
        player->MixUntil(until);
    // The whole span up to `until` is handed out; where the window is shorter because nothing was
    // mixed, the samples stay zero.
    const int64_t frames = std::max<int64_t>(0, until - windowStart_);
    std::vector<int16_t> samples(size_t(frames) * 2, 0);
    const size_t have = std::min(samples.size(), window_.size());
    for (size_t i = 0; i < have; ++i)
        samples[i] = int16_t(std::clamp<int32_t>(window_[i], INT16_MIN, INT16_MAX));
    window_.erase(window_.begin(), window_.begin() + std::ptrdiff_t(have));
    windowStart_ += frames;
    return samples;
}

}  // namespace ss
