#include "platform/media/mpv_media.h"

#include "core/debug_log.h"
#include "core/main_thread_invoker.h"
#include "platform/media/midi_synth.h"
#include "sound/midi_file.h"

#include <mpv/client.h>
#include <mpv/render.h>
#include <mpv/stream_cb.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>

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

// What a player drives. Made on a worker thread: mpv_initialize and the render context take
// tens of milliseconds, a visible hitch on the main thread while the show moves.
struct MpvHandles {
    mpv_handle* Mpv = nullptr;
    mpv_render_context* Render = nullptr;
};

MpvHandles CreateHandles()
{
    MpvHandles h;
    h.Mpv = mpv_create();
    if (!h.Mpv) {
        DebugLog("mpv: cannot create a player (is LC_NUMERIC \"C\"?)");
        return {};
    }
    auto set = [&h](const char* name, const char* value) { mpv_set_option_string(h.Mpv, name, value); };
    set("config", "no");
    set("terminal", "no");
    set("input-default-bindings", "no");
    set("input-vo-keyboard", "no");
    set("osc", "no");
    // mpv's own scripts are a good part of its start and none of them plays anything of ours.
    set("ytdl", "no");
    set("load-scripts", "no");
    set("load-stats-overlay", "no");
    set("load-osd-console", "no");
    set("load-auto-profiles", "no");
    set("idle", "yes");
    set("hwdec", "no");
    set("audio-display", "no");
    set("audio-fallback-to-null", "yes");
    set("audio-client-name", "screenshow");
    // Whether a player shows video is known only at its Play; without a video track no picture
    // is made.
    set("vo", "libmpv");
    // By default mpv hands a picture over up to 50 ms before it is due, and rendering it then
    // waits for that moment: a wait on our main thread at every picture. Handed over when it is
    // due, it renders at once.
    set("video-timing-offset", "0");
    if (const char* ao = std::getenv("SCREENSHOW_AUDIO_OUTPUT"))
        set("ao", ao);
    if (mpv_initialize(h.Mpv) < 0) {
        mpv_terminate_destroy(h.Mpv);
        return {};
    }
    mpv_stream_cb_add_ro(h.Mpv, kMidiProtocol, nullptr, OpenMidi);
    mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (mpv_render_context_create(&h.Render, h.Mpv, params) < 0)
        h.Render = nullptr;
    return h;
}

// The per-file options of a load: they fall back to mpv's defaults when the file goes.
std::string FileOptions(const MediaOptions& options)
{
    return std::string("loop-file=") + (options.Repeat ? "inf" : "no") + ",mute=" + (options.Silent ? "yes" : "no") +
           ",vid=" + (options.Video ? "auto" : "no");
}

}  // namespace

// What the mpv threads' callbacks reach; lives as long as the handle, and events for a player
// that is gone are dropped.
struct MpvShared {
    MainThreadInvoker& Invoker;
    std::weak_ptr<std::function<void()>> OnEvents;
    std::weak_ptr<std::function<void()>> OnRender;
};

// Every request to mpv's core from the main thread is asynchronous: a synchronous one waits for
// the core, which may be busy opening or decoding a file.
class MpvPlayer final : public MediaPlayer {
public:
    explicit MpvPlayer(MainThreadInvoker& invoker)
        : shared_(std::make_unique<MpvShared>(MpvShared{invoker, {}, {}})),
          onEvents_(std::make_shared<std::function<void()>>([this] { DrainEvents(); })),
          onRender_(std::make_shared<std::function<void()>>([this] { RenderUpdate(); })),
          onCreated_(std::make_shared<std::function<void()>>([this] { Adopt(); }))
    {
        shared_->OnEvents = onEvents_;
        shared_->OnRender = onRender_;
    }

    ~MpvPlayer() override
    {
        if (creator_.joinable())
            creator_.join();
        if (handles_.valid()) {
            const MpvHandles h = handles_.get();
            mpv_ = h.Mpv;
            render_ = h.Render;
        }
        if (render_)
            mpv_render_context_free(render_);
        if (mpv_)
            mpv_terminate_destroy(mpv_);
    }

    void Play(const std::string& path, const MediaOptions& options) override
    {
        if (preload_ && preload_->Path == path && preload_->Options == options) {
            preload_.reset();
            playing_ = true;
            if (waiting_) {
                waiting_->Paused = false;
            } else if (mpv_) {
                const char* cmd[] = {"set", "pause", "no", nullptr};
                mpv_command_async(mpv_, 0, cmd);
            }
            return;
        }
        Close();
        playing_ = true;
        Load({path, options, false});
    }

    void Preload(const std::string& path, const MediaOptions& options) override
    {
        Close();
        preload_ = Load({path, options, true}) ? std::optional(Request{path, options, true}) : std::nullopt;
    }

    void Close() override
    {
        if (mpv_ && (playing_ || preload_)) {
            const char* cmd[] = {"stop", nullptr};
            mpv_command_async(mpv_, 0, cmd);
        }
        waiting_.reset();
        preload_.reset();
        ++load_;  // replies to earlier loads are no longer ours
        playing_ = failedPending_ = newPicture_ = hasPicture_ = false;
        videoRect_.reset();
        width_ = height_ = 0;
        entry_ = -1;
    }

    void SetOnEnd(std::function<void(MediaEnd)> onEnd) override { onEnd_ = std::move(onEnd); }
    void SetOnPicture(std::function<void()> onPicture) override { onPicture_ = std::move(onPicture); }
    std::optional<Rect> VideoRect() const override { return playing_ ? videoRect_ : std::nullopt; }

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
    struct Request {
        std::string Path;
        MediaOptions Options;
        bool Paused = false;
    };

    // mpv starts with the first load, so that a player that never plays costs nothing.
    void StartMpv()
    {
        std::promise<MpvHandles> made;
        handles_ = made.get_future();
        creator_ = std::thread(
            [made = std::move(made), &invoker = shared_->Invoker, created = std::weak_ptr(onCreated_)]() mutable {
                made.set_value(CreateHandles());
                invoker.Post([created] {
                    if (auto f = created.lock())
                        (*f)();
                });
            });
    }

    // The handles are made: the load asked for meanwhile starts now.
    void Adopt()
    {
        const MpvHandles h = handles_.get();
        mpv_ = h.Mpv;
        render_ = h.Render;
        if (mpv_)
            mpv_set_wakeup_callback(mpv_, &MpvPlayer::Wakeup, shared_.get());
        if (render_)
            mpv_render_context_set_update_callback(render_, &MpvPlayer::RenderWakeup, shared_.get());
        if (auto request = std::exchange(waiting_, std::nullopt))
            if (!Load(*request))
                preload_.reset();
    }

    // Replaces what is loaded. False when it cannot start: a played file then ends as failed.
    bool Load(const Request& request)
    {
        if (!creator_.joinable())
            StartMpv();
        if (handles_.valid()) {
            waiting_ = request;
            return true;
        }
        // Pause is no per-file option: the Play that takes a preload un-pauses it, which must hold
        // even when mpv has not started the file yet. mpv runs the commands in order.
        const char* pause[] = {"set", "pause", request.Paused ? "yes" : "no", nullptr};
        if (mpv_)
            mpv_command_async(mpv_, 0, pause);
        const std::string url =
            IsMidiName(request.Path) ? std::string(kMidiProtocol) + "://" + request.Path : request.Path;
        const std::string options = FileOptions(request.Options);
        const char* keys[] = {"name", "url", "flags", "options"};
        const char* values[] = {"loadfile", url.c_str(), "replace", options.c_str()};
        mpv_node args[4];
        for (size_t i = 0; i < 4; ++i) {
            args[i].format = MPV_FORMAT_STRING;
            args[i].u.string = const_cast<char*>(values[i]);
        }
        mpv_node_list list{4, args, const_cast<char**>(keys)};
        mpv_node cmd{};
        cmd.format = MPV_FORMAT_NODE_MAP;
        cmd.u.list = &list;
        entry_ = -1;
        if (mpv_ && mpv_command_node_async(mpv_, ++load_, &cmd) >= 0)
            return true;
        if (!request.Paused) {
            failedPending_ = true;
            DrainEventsLater();
        }
        return false;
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

    void DrainEventsLater() { Post(shared_.get(), onEvents_); }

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
            if (event->event_id == MPV_EVENT_COMMAND_REPLY && event->reply_userdata == load_)
                Loaded(*event);
            if (event->event_id == MPV_EVENT_VIDEO_RECONFIG && (playing_ || preload_))
                AskVideoSize();
            if (event->event_id == MPV_EVENT_GET_PROPERTY_REPLY && event->reply_userdata == load_)
                VideoSizeAnswered(*static_cast<const mpv_event_property*>(event->data));
            if (event->event_id == MPV_EVENT_END_FILE && entry_ >= 0) {
                const auto* end = static_cast<const mpv_event_end_file*>(event->data);
                if (end->playlist_entry_id != entry_)
                    continue;
                // A preload that ends is forgotten: its Play loads the file again, and reports.
                if (preload_) {
                    preload_.reset();
                    entry_ = -1;
                    continue;
                }
                if (!playing_ || (end->reason != MPV_END_FILE_REASON_EOF && end->reason != MPV_END_FILE_REASON_ERROR))
                    continue;
                playing_ = false;
                if (onEnd_)
                    onEnd_(end->reason == MPV_END_FILE_REASON_EOF ? MediaEnd::Finished : MediaEnd::Failed);
            }
        }
    }

    // mpv's answer to the current load: the playlist entry whose end is ours to report. Ends of
    // the entries it replaced come before it.
    void Loaded(const mpv_event& event)
    {
        const auto* reply = static_cast<const mpv_event_command*>(event.data);
        if (event.error >= 0 && reply->result.format == MPV_FORMAT_NODE_MAP) {
            const mpv_node_list& result = *reply->result.u.list;
            for (int i = 0; i < result.num; ++i)
                if (std::strcmp(result.keys[i], "playlist_entry_id") == 0 &&
                    result.values[i].format == MPV_FORMAT_INT64)
                    entry_ = result.values[i].u.int64;
            return;
        }
        preload_.reset();
        if (playing_) {
            playing_ = false;
            if (onEnd_)
                onEnd_(MediaEnd::Failed);
        }
    }

    // The clip's size and frame rate, asked for when mpv says its video changed.
    void AskVideoSize()
    {
        mpv_get_property_async(mpv_, load_, "dwidth", MPV_FORMAT_INT64);
        mpv_get_property_async(mpv_, load_, "dheight", MPV_FORMAT_INT64);
        mpv_get_property_async(mpv_, load_, "container-fps", MPV_FORMAT_DOUBLE);
    }

    void VideoSizeAnswered(const mpv_event_property& property)
    {
        if (std::strcmp(property.name, "container-fps") == 0) {
            const double fps = property.format == MPV_FORMAT_DOUBLE ? *static_cast<const double*>(property.data) : 0;
            frameMs_ = fps >= 1 && fps <= 1000 ? uint32_t(1000 / fps) : 40;
            return;
        }
        const int64_t value = property.format == MPV_FORMAT_INT64 ? *static_cast<const int64_t*>(property.data) : 0;
        (std::strcmp(property.name, "dwidth") == 0 ? width_ : height_) = value;
        if (width_ > 0 && height_ > 0 && width_ <= 32767 && height_ <= 32767) {
            videoRect_ = Rect{0, 0, int(width_), int(height_)};
            if (playing_ && onPicture_)
                onPicture_();
        }
    }

    void RenderUpdate()
    {
        if (!render_)
            return;
        // A preload's first picture waits for its Play.
        if (mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME) {
            newPicture_ = playing_ || preload_;
            if (playing_ && onPicture_)
                onPicture_();
        }
    }

    std::unique_ptr<MpvShared> shared_;
    std::shared_ptr<std::function<void()>> onEvents_;
    std::shared_ptr<std::function<void()>> onRender_;
    std::shared_ptr<std::function<void()>> onCreated_;
    std::thread creator_;              // joinable once mpv was started
    std::future<MpvHandles> handles_;  // valid from then until adopted
    mpv_handle* mpv_ = nullptr;
    mpv_render_context* render_ = nullptr;
    std::optional<Request> waiting_;  // the load asked for before the handles were made
    std::optional<Request> preload_;  // loaded (or waiting) paused, for the Play that matches it
    uint64_t load_ = 0;               // the replies that belong to the current load
    std::function<void(MediaEnd)> onEnd_;
    std::function<void()> onPicture_;
    int64_t entry_ = -1;
    std::optional<Rect> videoRect_;
    int64_t width_ = 0;
    int64_t height_ = 0;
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
