// Video and music speed. Clips are made with ffmpeg at start (H.264, 30 fps, x264 ultrafast).
//   VideoCompose/1080p, /4K: the export's path, FFmpeg decoding, scaling into our frame and a logo
//     drawn over it, frames per second of throughput on one core.
//   LivePlayback/1080p: the desktop player (libmpv's software renderer) playing the clip in real
//     time with the show composing each picture and a logo: CPU per frame (counters cpu_ms_per_frame
//     and frames_per_core_second) and the time from a new player's Play to the first picture
//     (start_ms), mpv's own start included: a clip the show could not prepare.
//   PreparedStart/1080p: a clip as the show starts it: preloaded while the item before shows, then
//     from its tick (Play) to the first picture rendered (start_ms, start_ms_max); the show puts it
//     on screen at the next display refresh. longest_main_call_ms: the longest any call of the
//     player kept the main thread, from its creation to the start (rendering is the work itself).
//   LiveMusicOnly: an MP3 playing for 3 s with nothing on screen changing: CPU in % of a core.
//   MelodyStart/mp3, /midi: from Play to the player reporting its sound started... measured as the
//     time the MIDI synthesizer needs before its first samples (soundfont load) and mpv's start.

#include "core/bitmap32.h"
#include "core/clock.h"
#include "core/queue_invoker.h"
#include "platform/export/clip_decoder.h"
#include "platform/media/midi_synth.h"
#include "platform/media/mpv_media.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace ss {
namespace {

using Clk = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The clips, made once per run and removed at its end.
struct MediaFolder {
    MediaFolder()
    {
        std::string pattern = "/tmp/bench_media_XXXXXX";
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp");
        Path = pattern;
    }
    ~MediaFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(Path, ignored);
    }
    std::string Path;
};

std::string MakeMedia(const std::string& name, const std::string& arguments)
{
    static const MediaFolder dir;
    const std::string path = dir.Path + "/" + name;
    if (!std::filesystem::exists(path)) {
        const std::string command = "ffmpeg -nostdin -loglevel error -y " + arguments + " " + path;
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("ffmpeg failed: " + command);
    }
    return path;
}

std::string Clip(int width, int height, int seconds)
{
    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    return MakeMedia("clip" + size + ".mp4", "-f lavfi -i testsrc2=s=" + size + ":r=30:d=" + std::to_string(seconds) +
                                                 " -c:v libx264 -preset ultrafast -pix_fmt yuv420p");
}

Bitmap32 Logo()
{
    Bitmap32 logo(200, 100);
    logo.Clear(0x80FFFFFF);
    logo.Mode = DrawMode::Blend;
    return logo;
}

double CpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void VideoCompose(benchmark::State& state)
{
    const int w = int(state.range(0)), h = int(state.range(1));
    const std::string clip = Clip(w, h, 4);
    Bitmap32 frame(1920, 1080), picture(1920, 1080), background(1920, 1080);
    background.Clear(0xFF102030);
    const Bitmap32 logo = Logo();
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        ClipDecoder decoder(clip);
        state.ResumeTiming();
        for (int64_t ms = 0;; ms += 33) {
            const auto next = decoder.NextPictureMs();
            if (!next)
                break;
            decoder.Render(*next, picture);
            frame.Assign(background);
            picture.DrawTo(frame, 0, 0);
            logo.DrawTo(frame, 40, 40);
            ++frames;
        }
    }
    state.counters["fps"] = benchmark::Counter(double(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(VideoCompose)->Name("VideoCompose/1080p")->Args({1920, 1080})->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(VideoCompose)->Name("VideoCompose/4K")->Args({3840, 2160})->Unit(benchmark::kMillisecond)->Iterations(1);

void LivePlayback(benchmark::State& state)
{
    std::setlocale(LC_NUMERIC, "C");
    setenv("SCREENSHOW_AUDIO_OUTPUT", "null", 1);
    const std::string clip = Clip(1920, 1080, 4);
    SystemClock clock;
    QueueInvoker invoker(clock);
    MpvMediaPlayers media(invoker);
    Bitmap32 frame(1920, 1080), picture(1920, 1080), background(1920, 1080);
    const Bitmap32 logo = Logo();
    double startMs = 0, cpuPerFrame = 0;
    for (auto _ : state) {
        const auto t0 = Clk::now();
        const double cpu0 = CpuSeconds();
        auto player = media.CreatePlayer();
        bool ended = false;
        player->SetOnEnd([&](MediaEnd) { ended = true; });
        MediaOptions options;
        options.Video = true;
        player->Play(clip, options);
        int frames = 0;
        while (!ended) {
            invoker.RunPending();
            const uint32_t now = clock.MsClock();
            const auto due = player->NextPictureAt(now);
            if (due && int32_t(*due - now) <= 0 && player->RenderPicture(picture, now)) {
                if (frames++ == 0)
                    startMs = std::chrono::duration<double, std::milli>(Clk::now() - t0).count();
                frame.Assign(background);
                picture.DrawTo(frame, 0, 0);
                logo.DrawTo(frame, 40, 40);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        cpuPerFrame = (CpuSeconds() - cpu0) / std::max(1, frames);
        state.counters["frames"] = frames;
    }
    state.counters["start_ms"] = startMs;
    state.counters["cpu_ms_per_frame"] = cpuPerFrame * 1000;
    state.counters["frames_per_core_second"] = 1 / cpuPerFrame;
}
BENCHMARK(LivePlayback)->Name("LivePlayback/1080p")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The longest of the calls it runs.
struct LongestCall {
    template <typename Call>
    void operator()(Call&& call)
    {
        const auto t0 = Clk::now();
        call();
        Ms = std::max(Ms, std::chrono::duration<double, std::milli>(Clk::now() - t0).count());
    }
    double Ms = 0;
};

void PreparedStart(benchmark::State& state)
{
    std::setlocale(LC_NUMERIC, "C");
    setenv("SCREENSHOW_AUDIO_OUTPUT", "null", 1);
    const std::string clip = Clip(1920, 1080, 4);
    SystemClock clock;
    QueueInvoker invoker(clock);
    MpvMediaPlayers media(invoker);
    Bitmap32 picture(1920, 1080);
    MediaOptions options;
    options.Video = true;
    LongestCall mainThread;
    double startSum = 0, startMax = 0;
    for (auto _ : state) {
        std::unique_ptr<MediaPlayer> player;
        mainThread([&] { player = media.CreatePlayer(); });
        mainThread([&] { player->Preload(clip, options); });
        // The item before shows for seconds; one is plenty for the clip to get ready.
        for (const auto ready = Clk::now() + 1s; Clk::now() < ready; std::this_thread::sleep_for(2ms))
            mainThread([&] { invoker.RunPending(); });

        const auto t0 = Clk::now();
        mainThread([&] { player->Play(clip, options); });
        for (bool shown = false; !shown; std::this_thread::sleep_for(2ms)) {
            if (Clk::now() - t0 > 5s) {
                state.SkipWithError("no picture within 5 s");
                return;
            }
            mainThread([&] { invoker.RunPending(); });
            const uint32_t now = clock.MsClock();
            const auto due = player->NextPictureAt(now);
            shown = due && int32_t(*due - now) <= 0 && player->RenderPicture(picture, now);
        }
        const double startMs = std::chrono::duration<double, std::milli>(Clk::now() - t0).count();
        startSum += startMs;
        startMax = std::max(startMax, startMs);
        mainThread([&] { player->Close(); });
    }
    state.counters["start_ms"] = startSum / double(state.iterations());
    state.counters["start_ms_max"] = startMax;
    state.counters["longest_main_call_ms"] = mainThread.Ms;
}
BENCHMARK(PreparedStart)->Name("PreparedStart/1080p")->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void LiveMusicOnly(benchmark::State& state)
{
    std::setlocale(LC_NUMERIC, "C");
    setenv("SCREENSHOW_AUDIO_OUTPUT", "null", 1);
    const std::string tone = MakeMedia("tone.mp3", "-f lavfi -i sine=frequency=440:duration=30 -c:a libmp3lame");
    SystemClock clock;
    QueueInvoker invoker(clock);
    MpvMediaPlayers media(invoker);
    double share = 0;
    for (auto _ : state) {
        auto player = media.CreatePlayer();
        player->Play(tone, {});
        std::this_thread::sleep_for(std::chrono::milliseconds(500));  // past the start
        const double cpu0 = CpuSeconds();
        const auto t0 = Clk::now();
        while (Clk::now() - t0 < std::chrono::seconds(3)) {
            invoker.RunPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        share = (CpuSeconds() - cpu0) / std::chrono::duration<double>(Clk::now() - t0).count();
        player->Close();
    }
    state.counters["cpu_percent_of_a_core"] = share * 100;
}
BENCHMARK(LiveMusicOnly)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void MidiStart(benchmark::State& state)
{
    const std::string smf("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\x0c\0\xc0\x49\0\x90\x45\x64\x83\x60\xff\x2f\0", 34);
    int16_t block[2 * 1024];
    for (auto _ : state) {
        MidiSynth synth({reinterpret_cast<const uint8_t*>(smf.data()), smf.size()}, 48000);
        benchmark::DoNotOptimize(synth.Render(block, 1024));
    }
}
BENCHMARK(MidiStart)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ss
