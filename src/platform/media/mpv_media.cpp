#include "platform/media/mpv_media.h"

#include "core/debug_log.h"
#include "core/main_thread_invoker.h"
#include "platform/media/midi_synth.h"
#include "sound/midi_file.h"

#include <mpv/client.h>
#include <mpv/render.h>
#include <mpv/stream_cb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

namespace ss {

namespace {

constexpr int kMidiRate = 48000;
constexpr size_t kMaxMidiFileBytes = 16 << 20;
constexpr char kMidiProtocol[] = "ssmidi";

// A MIDI melody as an endless-looking WAV stream that ends where the melody does.
struct MidiStream {
    std::unique_ptr<MidiSynth> Synth;
    std::string Header;
    size_t HeaderSent = 0;

    int64_t Read(char* buf, uint64_t nbytes)
    {
        if (HeaderSent < Header.size()) {
            const size_t n = std::min<size_t>(size_t(nbytes), Header.size() - HeaderSent);
            std::memcpy(buf, Header.data() + HeaderSent, n);
            HeaderSent += n;
            return int64_t(n);
        }
        const size_t frames = std::min<uint64_t>(nbytes / 4, 4096);
        if (frames == 0)
            return 0;
        return int64_t(Synth->Render(reinterpret_cast<int16_t*>(buf), frames) * 4);
    }
};

std::string WavHeaderOfUnknownLength()
{
    auto le = [](std::string& s, uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            s.push_back(char(v >> (8 * i)));
    };
    std::string h = "RIFF";
    le(h, 0xFFFFFFFFu, 4);
    h += "WAVEfmt ";
    le(h, 16, 4);
    le(h, 1, 2);
    le(h, 2, 2);
    le(h, kMidiRate, 4);
    le(h, kMidiRate * 4, 4);
    le(h, 4, 2);
    le(h, 16, 2);
    h += "data";
    le(h, 0xFFFFFFFFu, 4);
    return h;
}

int OpenMidi(void*, char* uri, mpv_stream_cb_info* info)
{
    const std::string path = uri + std::strlen(kMidiProtocol) + 3;  // after "ssmidi://"
    std::ifstream in(path, std::ios::binary);
    std::string bytes(kMaxMidiFileBytes, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(size_t(in.gcount()));
    try {
        auto stream = std::make_unique<MidiStream>();
        stream->Synth = std::make_unique<MidiSynth>(
            std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), kMidiRate);
        stream->Header = WavHeaderOfUnknownLength();
        info->cookie = stream.release();
    } catch (const std::exception& e) {
        DebugLog("MIDI " + path + ": " + e.what());
        return MPV_ERROR_LOADING_FAILED;
    }
    info->read_fn = [](void* cookie, char* buf, uint64_t n) { return static_cast<MidiStream*>(cookie)->Read(buf, n); };
    info->close_fn = [](void* cookie) { delete static_cast<MidiStream*>(cookie); };
    return 0;
}

}  // namespace

// What the mpv threads' callbacks reach; lives as long as the handle, and events for a player
// that is gone are dropped.
struct MpvShared {
    MainThreadInvoker& Invoker;
    std::weak_ptr<std::function<void()>> OnEvents;
    std::weak_ptr<std::function<void()>> OnRender;
};

class MpvPlayer final : public MediaPlayer {
public:
    explicit MpvPlayer(MainThreadInvoker& invoker)
        : shared_(std::make_unique<MpvShared>(MpvShared{invoker, {}, {}})),
          onEvents_(std::make_shared<std::function<void()>>([this] { DrainEvents(); })),
          onRender_(std::make_shared<std::function<void()>>([this] { RenderUpdate(); }))
    {
        shared_->OnEvents = onEvents_;
        shared_->OnRender = onRender_;
    }

    ~MpvPlayer() override
    {
        if (render_)
            mpv_render_context_free(render_);
        if (mpv_)
            mpv_terminate_destroy(mpv_);
    }

    void Play(const std::string& path, const MediaOptions& options) override
    {
        Close();
        if (!mpv_ && !Create(options.Video)) {
            failedPending_ = true;
            shared_->Invoker.Post([weak = std::weak_ptr(onEvents_)] {
                if (auto f = weak.lock())
                    (*f)();
            });
            return;
        }
        options_ = options;
        mpv_set_property_string(mpv_, "loop-file", options.Repeat ? "inf" : "no");
        mpv_set_property_string(mpv_, "mute", options.Silent ? "yes" : "no");
        mpv_set_property_string(mpv_, "vid", options.Video ? "auto" : "no");
        const std::string url = IsMidiName(path) ? std::string(kMidiProtocol) + "://" + path : path;
        const char* cmd[] = {"loadfile", url.c_str(), "replace", nullptr};
        mpv_node result{};
        entry_ = -1;
        if (mpv_command_ret(mpv_, cmd, &result) >= 0) {
            if (result.format == MPV_FORMAT_NODE_MAP)
                for (int i = 0; i < result.u.list->num; ++i)
                    if (std::strcmp(result.u.list->keys[i], "playlist_entry_id") == 0 &&
                        result.u.list->values[i].format == MPV_FORMAT_INT64)
                        entry_ = result.u.list->values[i].u.int64;
            mpv_free_node_contents(&result);
            playing_ = true;
        } else {
            failedPending_ = true;
            DrainEventsLater();
        }
    }

    void Close() override
    {
        if (playing_ && mpv_) {
            const char* cmd[] = {"stop", nullptr};
            mpv_command(mpv_, cmd);
        }
        playing_ = failedPending_ = newPicture_ = hasPicture_ = false;
        videoRect_.reset();
        entry_ = -1;
    }

    void SetOnEnd(std::function<void(MediaEnd)> onEnd) override { onEnd_ = std::move(onEnd); }
    void SetOnPicture(std::function<void()> onPicture) override { onPicture_ = std::move(onPicture); }
    std::optional<Rect> VideoRect() const override { return videoRect_; }

    std::optional<uint32_t> NextPictureAt(uint32_t now) const override
    {
        if (!playing_ || !videoRect_)
            return std::nullopt;
        if (newPicture_)
            return now;
        // mpv says when its next picture is ready; until then wake once a frame time as well.
        return now + frameMs_;
    }

    bool RenderPicture(Bitmap32& target, uint32_t) override
    {
        if (!render_ || !playing_ || !videoRect_ || target.Empty())
            return false;
        if (!newPicture_)
            return hasPicture_;
        newPicture_ = false;
        int size[2] = {target.Width(), target.Height()};
        size_t stride = size_t(target.Width()) * 4;
        mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                                     {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>("bgr0")},
                                     {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                                     {MPV_RENDER_PARAM_SW_POINTER, target.Bits()},
                                     {MPV_RENDER_PARAM_INVALID, nullptr}};
        const int rendered = mpv_render_context_render(render_, params);
        hasPicture_ = rendered >= 0 || hasPicture_;
        return hasPicture_;
    }

private:
    bool Create(bool video)
    {
        mpv_ = mpv_create();
        if (!mpv_) {
            DebugLog("mpv: cannot create a player (is LC_NUMERIC \"C\"?)");
            return false;
        }
        auto set = [this](const char* name, const char* value) { mpv_set_option_string(mpv_, name, value); };
        set("config", "no");
        set("terminal", "no");
        set("input-default-bindings", "no");
        set("input-vo-keyboard", "no");
        set("osc", "no");
        set("idle", "yes");
        set("hwdec", "no");
        set("audio-display", "no");
        set("audio-fallback-to-null", "yes");
        set("audio-client-name", "screenshow");
        set("vo", video ? "libmpv" : "null");
        if (const char* ao = std::getenv("SCREENSHOW_AUDIO_OUTPUT"))
            set("ao", ao);
        if (mpv_initialize(mpv_) < 0) {
            mpv_terminate_destroy(mpv_);
            mpv_ = nullptr;
            return false;
        }
        mpv_stream_cb_add_ro(mpv_, kMidiProtocol, nullptr, OpenMidi);
        mpv_set_wakeup_callback(mpv_, &MpvPlayer::Wakeup, shared_.get());
        if (video) {
            mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
                                         {MPV_RENDER_PARAM_INVALID, nullptr}};
            const int made = mpv_render_context_create(&render_, mpv_, params);
            if (made < 0)
                render_ = nullptr;
            else
                mpv_render_context_set_update_callback(render_, &MpvPlayer::RenderWakeup, shared_.get());
        }
        return true;
    }

    static void Post(MpvShared* shared, const std::weak_ptr<std::function<void()>>& target)
    {
        shared->Invoker.Post([target] {
            if (auto f = target.lock())
                (*f)();
        });
    }
    static void Wakeup(void* data) { Post(static_cast<MpvShared*>(data), static_cast<MpvShared*>(data)->OnEvents); }
    static void RenderWakeup(void* data)
    {
        Post(static_cast<MpvShared*>(data), static_cast<MpvShared*>(data)->OnRender);
    }

    void DrainEventsLater()
    {
        shared_->Invoker.Post([weak = std::weak_ptr(onEvents_)] {
            if (auto f = weak.lock())
                (*f)();
        });
    }

    void DrainEvents()
    {
        if (failedPending_) {
            failedPending_ = false;
            playing_ = false;
            if (onEnd_)
                onEnd_(MediaEnd::Failed);
        }
        while (mpv_) {
            mpv_event* event = mpv_wait_event(mpv_, 0);
            if (event->event_id == MPV_EVENT_NONE)
                break;
            if (event->event_id == MPV_EVENT_VIDEO_RECONFIG && playing_)
                ReadVideoSize();
            if (event->event_id == MPV_EVENT_END_FILE && playing_) {
                const auto* end = static_cast<const mpv_event_end_file*>(event->data);
                if (end->playlist_entry_id != entry_ ||
                    (end->reason != MPV_END_FILE_REASON_EOF && end->reason != MPV_END_FILE_REASON_ERROR))
                    continue;
                playing_ = false;
                if (onEnd_)
                    onEnd_(end->reason == MPV_END_FILE_REASON_EOF ? MediaEnd::Finished : MediaEnd::Failed);
            }
        }
    }

    void ReadVideoSize()
    {
        int64_t w = 0, h = 0;
        mpv_get_property(mpv_, "dwidth", MPV_FORMAT_INT64, &w);
        mpv_get_property(mpv_, "dheight", MPV_FORMAT_INT64, &h);
        double fps = 0;
        mpv_get_property(mpv_, "container-fps", MPV_FORMAT_DOUBLE, &fps);
        frameMs_ = fps >= 1 && fps <= 1000 ? uint32_t(1000 / fps) : 40;
        if (w > 0 && h > 0 && w <= 32767 && h <= 32767) {
            videoRect_ = Rect{0, 0, int(w), int(h)};
            if (onPicture_)
                onPicture_();
        }
    }

    void RenderUpdate()
    {
        if (!render_)
            return;
        if (mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME) {
            newPicture_ = playing_;
            if (playing_ && onPicture_)
                onPicture_();
        }
    }

    std::unique_ptr<MpvShared> shared_;
    std::shared_ptr<std::function<void()>> onEvents_;
    std::shared_ptr<std::function<void()>> onRender_;
    mpv_handle* mpv_ = nullptr;
    mpv_render_context* render_ = nullptr;
    MediaOptions options_;
    std::function<void(MediaEnd)> onEnd_;
    std::function<void()> onPicture_;
    int64_t entry_ = -1;
    std::optional<Rect> videoRect_;
    uint32_t frameMs_ = 40;
    bool playing_ = false;
    bool failedPending_ = false;
    bool newPicture_ = false;
    bool hasPicture_ = false;
};

MpvMediaPlayers::MpvMediaPlayers(MainThreadInvoker& invoker) : invoker_(invoker)
{}

std::unique_ptr<MediaPlayer> MpvMediaPlayers::CreatePlayer()
{
    return std::make_unique<MpvPlayer>(invoker_);
}

}  // namespace ss
