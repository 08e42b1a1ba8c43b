#include "platform/export/offline_media.h"

#include "core/clock.h"
#include "core/debug_log.h"
#include "platform/export/clip_decoder.h"
#include "platform/export/sound_decoder.h"
#include "platform/export/wav_file.h"
#include "show/services/timers.h"

#include <algorithm>

namespace ss {

class OfflinePlayer final : public MediaPlayer {
public:
    explicit OfflinePlayer(OfflineMedia& media)
        : media_(media), clock_(media.timers_.GetClock()), endTimer_(media.timers_.CreateTimer([this] { Ended(); }))
    {
    }
    ~OfflinePlayer() override { Close(); }

    void Play(const std::string& path, const MediaOptions& options) override
    {
        Close();
        options_ = options;
        start_ = clock_.MsClock();
        loopStartMs_ = 0;
        const int64_t room = std::max<int64_t>(0, int64_t(int32_t(media_.lengthMs_ - start_))) * kTrackRate / 1000;
        sound_ = DecodeSound(path, room);
        if (options.Video) {
            clip_ = std::make_unique<ClipDecoder>(path);
            if (!clip_->Ok()) {
                DebugLog("clip " + path + ": " + clip_->Error());
                clip_.reset();
            }
        }
        playing_ = true;
        ok_ = clip_ || (sound_.Ok && sound_.HasSound);
        const int64_t soundMs = int64_t(sound_.Samples.size() / 2) * 1000 / kTrackRate;
        lengthMs_ = std::max(soundMs, clip_ ? clip_->DurationMs() : 0);
        if (!ok_)
            endTimer_->Start(0);
        else if (!options.Repeat && !sound_.Cut)
            endTimer_->Start(uint32_t(std::min<int64_t>(lengthMs_, UINT32_MAX / 2)));
    }

    void Close() override
    {
        if (!playing_)
            return;
        endTimer_->Stop();
        MixUntilNow();
        playing_ = false;
        clip_.reset();
        sound_ = {};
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
        if (options_.Repeat && lengthMs_ > 0)
            return start_ + uint32_t(loopStartMs_ + lengthMs_);
        return std::nullopt;
    }

    bool RenderPicture(Bitmap32& target, uint32_t now) override
    {
        if (!playing_ || !clip_)
            return false;
        int64_t t = int32_t(now - start_) - loopStartMs_;
        if (options_.Repeat && lengthMs_ > 0 && t >= lengthMs_ && !clip_->NextPictureMs()) {
            clip_->Rewind();
            loopStartMs_ += lengthMs_;
            t -= lengthMs_;
        }
        return clip_->Render(t, target);
    }

private:
    void MixUntilNow()
    {
        if (options_.Silent || sound_.Samples.empty())
            return;
        int64_t frames = int64_t(int32_t(clock_.MsClock() - start_)) * kTrackRate / 1000;
        if (!options_.Repeat)
            frames = std::min<int64_t>(frames, int64_t(sound_.Samples.size() / 2));
        media_.Mix(int64_t(start_) * kTrackRate / 1000, sound_.Samples, frames);
    }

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
    DecodedSound sound_;
    std::unique_ptr<ClipDecoder> clip_;
    uint32_t start_ = 0;
    int64_t lengthMs_ = 0;
    int64_t loopStartMs_ = 0;
    bool playing_ = false;
    bool ok_ = false;
};

OfflineMedia::OfflineMedia(Timers& timers) : timers_(timers) {}
OfflineMedia::~OfflineMedia() = default;

std::unique_ptr<MediaPlayer> OfflineMedia::CreatePlayer() { return std::make_unique<OfflinePlayer>(*this); }

void OfflineMedia::Mix(int64_t startFrame, const std::vector<int16_t>& pcm, int64_t frames)
{
    const int64_t length = int64_t(lengthMs_) * kTrackRate / 1000;
    frames = std::min(frames, length - startFrame);
    const int64_t source = int64_t(pcm.size() / 2);
    if (frames <= 0 || source == 0)
        return;
    if (int64_t(track_.size()) < (startFrame + frames) * 2)
        track_.resize(size_t(startFrame + frames) * 2, 0);
    int32_t* out = track_.data() + startFrame * 2;
    for (int64_t i = 0; i < frames; ++i) {
        const int64_t s = (i % source) * 2;
        out[2 * i] += pcm[size_t(s)];
        out[2 * i + 1] += pcm[size_t(s + 1)];
    }
    heard_ = true;
}

bool OfflineMedia::WriteTrack(const std::string& path, std::string& error)
{
    const int64_t frames = int64_t(lengthMs_) * kTrackRate / 1000;
    std::vector<int16_t> samples(size_t(frames) * 2, 0);
    for (size_t i = 0; i < std::min(samples.size(), track_.size()); ++i)
        samples[i] = int16_t(std::clamp<int32_t>(track_[i], INT16_MIN, INT16_MAX));
    return WriteWavFile(path, samples, kTrackRate, error);
}

} // namespace ss
