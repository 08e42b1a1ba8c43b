// The show as one video file: read back with FFmpeg's libraries, it lasts as long as asked, has
// a picture for every frame time with the show's colours at their times, and carries the music.
// A full disk (a file size limit here) ends the export with an error and leaves no file.

#include "package/temp_folder.h"
#include "platform/export/export_runner.h"
#include "platform/export/sound_decoder.h"
#include "platform/export/export_media.h"
#include "platform/export/threaded_video_sink.h"
#include "show_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <sys/wait.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace ss {
namespace {

using namespace ss::test;
namespace fs = std::filesystem;

constexpr int kWidth = 96, kHeight = 64;
constexpr double kFps = 10;

// Builds a file with the ffmpeg command-line tool and returns its bytes. The output, named `name`,
// goes in a fresh temp folder and is appended in single quotes after `arguments`, which must give
// the inputs and codecs. -y overwrites, -nostdin keeps ffmpeg off the test's input, and any
// nonzero exit throws.
std::string Ffmpeg(const std::string& arguments, const std::string& name)
{
    const std::string out = MakeTempDir() + "/" + name;
    const std::string command = "ffmpeg -nostdin -loglevel error -y " + arguments + " '" + out + "'";
    if (std::system(command.c_str()) != 0)
        throw std::runtime_error("cannot run: " + command);
    return ReadTestFileAbsolute(out);
}

// What a player sees in the file.
struct VideoFacts {
    std::string VideoCodec, AudioCodec;
    double Duration = 0;  // the container's, seconds
    AVRational FrameRate{0, 1};
    int Width = 0, Height = 0;
    // Filled in decode order; CentreAt takes the first entry that matches, so order matters only
    // if two pictures share a time.
    std::vector<std::pair<double, uint32_t>> Centres;  // each picture's time and centre colour 0xRRGGBB
    std::vector<float> Left;                           // the sound's left channel at its own rate
    int SampleRate = 0;

    // Returns the first picture whose time is within half a frame period of `seconds` (0.05 s at
    // 10 fps). 0xDEAD means no picture is that close, and its bytes are more than 40 from every
    // colour these tests compare against, so Near fails.
    uint32_t CentreAt(double seconds) const
    {
        for (const auto& [t, rgb] : Centres)
            if (std::abs(t - seconds) < 0.5 / kFps)
                return rgb;
        return 0xDEAD;
    }
    // Goertzel over [from, to) seconds: the amplitude of the tone at `hz`.
    double Tone(double from, double to, double hz) const
    {
        // Converts seconds to sample indices and clips the end to the decoded sound, e.g. 0.5 to
        // 2.5 s at 44100 Hz is samples 22050 to 110250.
        const size_t a = size_t(from * SampleRate), b = std::min(Left.size(), size_t(to * SampleRate));
        if (b <= a)
            return 0;
        // The recurrence coefficient 2·cos(2π·hz/rate); feeding every sample through s = x +
        // coeff·s1 − s2 leaves the tone's energy in s1 and s2.
        const double coeff = 2 * std::cos(2 * M_PI * hz / SampleRate);
        double s1 = 0, s2 = 0;
        for (size_t i = a; i < b; ++i) {
            const double s = Left[i] + coeff * s1 - s2;
            s2 = s1;
            s1 = s;
        }
        // s1² + s2² − coeff·s1·s2 is the squared magnitude at `hz`, floored at 0 against rounding.
        // Scaling by 2/N turns it into the sine's amplitude, so a sine of amplitude A gives about
        // A.
        return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - coeff * s1 * s2)) * 2 / double(b - a);
    }
};

// Decodes every picture (its centre pixel, in RGB) and the whole sound (as float, left channel).
VideoFacts ReadVideo(const std::string& path)
{
    VideoFacts facts;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0 ||
        avformat_find_stream_info(format, nullptr) < 0)
        throw std::runtime_error("cannot open " + path);
    // The container duration is in AV_TIME_BASE units (microseconds), so dividing gives seconds.
    facts.Duration = double(format->duration) / AV_TIME_BASE;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    struct Decoder {
        AVCodecContext* Codec = nullptr;
        AVStream* Stream = nullptr;
    } video, audio;
    // Each stream becomes the video decoder if it is video and the audio decoder otherwise, so a
    // later stream of a kind replaces an earlier one.
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        AVStream* s = format->streams[i];
        Decoder& d = s->codecpar->codec_type == AVMEDIA_TYPE_VIDEO ? video : audio;
        const AVCodec* codec = avcodec_find_decoder(s->codecpar->codec_id);
        d.Stream = s;
        d.Codec = avcodec_alloc_context3(codec);
        avcodec_parameters_to_context(d.Codec, s->codecpar);
        avcodec_open2(d.Codec, codec, nullptr);
    }
    // Both a picture and a sound stream are required, since every fact below reads from both.
    if (!video.Codec || !audio.Codec)
        throw std::runtime_error(path + " lacks a picture or a sound stream");
    facts.VideoCodec = avcodec_get_name(video.Stream->codecpar->codec_id);
    facts.AudioCodec = avcodec_get_name(audio.Stream->codecpar->codec_id);
    facts.FrameRate = video.Stream->avg_frame_rate;
    facts.Width = video.Codec->width;
    facts.Height = video.Codec->height;
    facts.SampleRate = audio.Codec->sample_rate;
    SwsContext* toRgb = nullptr;
    SwrContext* toFloat = nullptr;
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    // Pulls every frame the decoder has ready. Video frames are converted to packed RGB24 with
    // point sampling and reduced to their centre pixel; audio frames are converted to interleaved
    // stereo float and reduced to the left channel.
    const auto drain = [&](Decoder& d) {
        while (avcodec_receive_frame(d.Codec, frame) == 0) {
            if (&d == &video) {
                // The cached context is rebuilt only when size or pixel format changes; source and
                // target sizes are equal, so no scaling happens.
                toRgb =
                    sws_getCachedContext(toRgb, frame->width, frame->height, AVPixelFormat(frame->format), frame->width,
                                         frame->height, AV_PIX_FMT_RGB24, SWS_POINT, nullptr, nullptr, nullptr);
                std::vector<uint8_t> rgb(size_t(frame->width) * size_t(frame->height) * 3);
                uint8_t* planes[1] = {rgb.data()};
                const int stride[1] = {frame->width * 3};
                sws_scale(toRgb, frame->data, frame->linesize, 0, frame->height, planes, stride);
                // Centre pixel at row height/2, column width/2: for 96×64 that is row 32, column
                // 48, byte offset (32·96+48)·3.
                const uint8_t* p =
                    &rgb[(size_t(frame->height / 2) * size_t(frame->width) + size_t(frame->width / 2)) * 3];
                // The time is the best-effort timestamp times the stream's time base; the three
                // bytes are packed into 0xRRGGBB.
                facts.Centres.emplace_back(double(frame->best_effort_timestamp) * av_q2d(video.Stream->time_base),
                                           uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
            } else {
                // The resampler is built once, from the first audio frame's layout and format. It
                // keeps the input rate, so Left stays at SampleRate.
                if (!toFloat) {
                    swr_alloc_set_opts2(&toFloat, &stereo, AV_SAMPLE_FMT_FLT, frame->sample_rate, &frame->ch_layout,
                                        AVSampleFormat(frame->format), frame->sample_rate, 0, nullptr);
                    swr_init(toFloat);
                }
                // Room for nb_samples+32 stereo frames, two floats each, which matches the output
                // capacity passed to swr_convert.
                std::vector<float> interleaved(size_t(frame->nb_samples) * 2 + 64);
                uint8_t* out[1] = {reinterpret_cast<uint8_t*>(interleaved.data())};
                const int n = swr_convert(toFloat, out, frame->nb_samples + 32,
                                          const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
                // Every other float of the interleaved output is the left channel.
                for (int i = 0; i < n; ++i)
                    facts.Left.push_back(interleaved[size_t(i) * 2]);
            }
            av_frame_unref(frame);
        }
    };
    // Packets from any stream other than the chosen video stream go to the audio decoder. Each
    // send is drained at once, so decoded frames never pile up.
    while (av_read_frame(format, packet) >= 0) {
        Decoder& d = packet->stream_index == video.Stream->index ? video : audio;
        avcodec_send_packet(d.Codec, packet);
        av_packet_unref(packet);
        drain(d);
    }
    // A null packet tells each decoder the stream has ended, and the drain collects the frames it
    // still holds back; without it the last pictures would be lost.
    for (Decoder* d : {&video, &audio}) {
        avcodec_send_packet(d->Codec, nullptr);
        drain(*d);
        avcodec_free_context(&d->Codec);
    }
    sws_freeContext(toRgb);
    swr_free(&toFloat);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avformat_close_input(&format);
    return facts;
}

// True when red, green and blue each differ by at most 40, which allows for colour conversion and
// lossy coding.
bool Near(uint32_t actual, uint32_t expected)
{
    for (int shift : {0, 8, 16})
        if (std::abs(int((actual >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > 40)
            return false;
    return true;
}

// Red for 2 s, then blue, with cuts between them, over a 440 Hz melody of 3 s.
std::string TwoItemShow()
{
    // Two solid items with a 2 s display time; clearing the default effects makes the changes
    // cuts, so every picture is one pure colour.
    PackageContents c = DefaultContents({ColourItem(0xFF0000, kWidth, kHeight), ColourItem(0x0000FF, kWidth, kHeight)});
    c.Header.Seconds = 2;
    c.Texts.DefaultEffects.clear();
    PackageContents::Item melody;
    melody.Record.Extension = ".MP3";
    // The melody is a 3 s, 440 Hz sine encoded as MP3 at 44.1 kHz and 96 kbit/s.
    melody.Blob = {
        Ffmpeg("-f lavfi -i sine=frequency=440:duration=3:sample_rate=44100 -c:a libmp3lame -b:a 96k", "tone.mp3"),
        false};
    c.Melodies.push_back(melody);
    return WriteShowPackage(c, MakeTempDir());
}

ExportOptions VideoOptions(const std::string& package, const std::string& file, double seconds)
{
    ExportOptions o;
    o.PackagePath = package;
    // Each call uses a new temp folder, so the three container runs never share a path.
    o.VideoPath = MakeTempDir() + "/" + file;
    o.Seconds = seconds;
    o.Fps = kFps;
    o.Width = kWidth;
    o.Height = kHeight;
    o.Seed = 3;
    o.SettingsDir = MakeTempDir();
    return o;
}

// An output file name and the codec names expected in the file for its extension.
struct Container {
    const char* File;
    const char* Video;
    const char* Audio;
};

class ExportVideo : public ::testing::TestWithParam<Container> {};

TEST_P(ExportVideo, LastsAsAskedWithEveryFrameItsColoursAndItsSound)
{
    const Container& c = GetParam();
    // 4.5 s at 10 fps is 45 frames: red from 0 to 2 s, blue from 2 to 4 s, then red again as the
    // show loops.
    const ExportOptions o = VideoOptions(TwoItemShow(), c.File, 4.5);
    std::ostringstream err;
    ASSERT_EQ(RunExport(o, err), 0) << err.str();
    // A successful export must leave no .part file beside the result.
    EXPECT_FALSE(fs::exists(o.VideoPath + ".part"));

    const VideoFacts v = ReadVideo(o.VideoPath);
    EXPECT_EQ(v.VideoCodec, c.Video);
    EXPECT_EQ(v.AudioCodec, c.Audio);
    EXPECT_EQ(v.Width, kWidth);
    EXPECT_EQ(v.Height, kHeight);
    EXPECT_EQ(av_cmp_q(v.FrameRate, AVRational{10, 1}), 0) << v.FrameRate.num << "/" << v.FrameRate.den;
    EXPECT_EQ(v.Centres.size(), 45u);
    EXPECT_NEAR(v.Duration, 4.5, 0.05);
    EXPECT_NEAR(double(v.Left.size()) / v.SampleRate, 4.5, 0.05);

    // Checks 0, 1 and 1.9 s within red's 2 s, 2.5 and 3.5 s within blue's, and 4.4 s after the
    // show has gone round.
    for (double t : {0.0, 1.0, 1.9})
        EXPECT_TRUE(Near(v.CentreAt(t), 0xFF0000)) << t << ": " << std::hex << v.CentreAt(t);
    for (double t : {2.5, 3.5})
        EXPECT_TRUE(Near(v.CentreAt(t), 0x0000FF)) << t << ": " << std::hex << v.CentreAt(t);
    EXPECT_TRUE(Near(v.CentreAt(4.4), 0xFF0000)) << "the show goes round: " << std::hex << v.CentreAt(4.4);
    // The melody for its 3 s, then silence.
    EXPECT_GT(v.Tone(0.5, 2.5, 440), 0.05);
    EXPECT_LT(v.Tone(0.5, 2.5, 1000), 0.01);
    EXPECT_LT(v.Tone(3.3, 4.4, 440), 0.01);
}

// The upper-case .MKV still gives a Matroska file with H.264 and Opus.
INSTANTIATE_TEST_SUITE_P(Containers, ExportVideo,
                         ::testing::Values(Container{"show.mp4", "h264", "aac"}, Container{"show.webm", "vp9", "opus"},
                                           Container{"show.MKV", "h264", "opus"}));

// Frames are encoded on a thread of their own while the next ones come: each lands at its own time,
// as it was when it was given, however the caller reuses its picture.
TEST(ExportVideoSink, EveryFrameLandsInItsPlace)
{
    const std::string path = MakeTempDir() + "/order.mp4";
    std::ostringstream log;
    // A null result means the media libraries could not be loaded, and the reason is in the log.
    ExportMedia* media = LoadExportMedia(log);
    ASSERT_NE(media, nullptr) << log.str();
    std::string error;
    std::unique_ptr<FrameSink> file = media->OpenVideoFile(path, kWidth, kHeight, kFps, error);
    ASSERT_NE(file, nullptr) << error;
    ThreadedVideoSink sink(std::move(file));
    // Neighbours differ by 120 in red at least: a frame swapped, lost or repeated shows.
    const auto colour = [](int k) {
        // The base-3 digits of k set red, green and blue to 0, 120 or 240, e.g. k=5 gives
        // 0xF07800. Consecutive k always differ in the lowest digit, so red differs by at least
        // 120, and the 27 frames cover every combination once.
        return uint32_t(k % 3) * 120 << 16 | uint32_t(k / 3 % 3) * 120 << 8 | (k / 9 % 3) * 120u;
    };
    constexpr int kFrames = 27;
    Bitmap32 picture(kWidth, kHeight);
    // One frame period of silence: kTrackRate / kFps sample frames, two int16 values each.
    const std::vector<int16_t> tenth(size_t(kTrackRate / kFps) * 2, 0);
    for (int k = 0; k < kFrames; ++k) {
        picture.Clear(0xFF000000u | colour(k));
        const Bitmap32* monitors[] = {&picture};
        ASSERT_TRUE(sink.AddFrame(monitors, error)) << error;
        ASSERT_TRUE(sink.AddSound(tenth, error)) << error;
        // Whitening the picture right after handing it over would show up in the file if the sink
        // read it later instead of when it was given.
        picture.Clear(0xFFFFFFFFu);
    }
    ASSERT_TRUE(sink.Finish(true, error)) << error;

    const VideoFacts v = ReadVideo(path);
    ASSERT_EQ(v.Centres.size(), size_t(kFrames));
    for (int k = 0; k < kFrames; ++k)
        EXPECT_TRUE(Near(v.CentreAt(k / kFps), colour(k))) << k << ": " << std::hex << v.CentreAt(k / kFps);
    // The sound must last as long as the 27 pictures, 2.7 s.
    EXPECT_NEAR(double(v.Left.size()) / v.SampleRate, kFrames / kFps, 0.05);
}

// The shell ignores SIGXFSZ and limits files to 8 KB: writes past that fail as on a full disk.
TEST(ExportVideoErrors, AFullDiskEndsTheExportAndRemovesThePartialFile)
{
    // 30 s at 640×480 far exceeds the 8 KB limit, so the write fails partway.
    const ExportOptions o = VideoOptions(TwoItemShow(), "full.mp4", 30);
    // trap '' XFSZ makes writes past the limit return an error instead of killing the process.
    // ulimit -f 16 counts 512-byte blocks, which is 8 KB. exec makes the shell's exit status the
    // program's, and stderr goes to a file.
    const std::string command = "trap '' XFSZ; ulimit -f 16; exec '" + std::string(SCREENSHOW_BIN_DIR) +
                                "/screenshow' --export '" + o.VideoPath + "' --seconds 30 --size 640x480 --package '" +
                                o.PackagePath + "' --settings-dir '" + o.SettingsDir + "' 2>'" + o.VideoPath + ".err'";
    const int status = std::system(("sh -c \"" + command + "\"").c_str());
    // Checks that the process exited rather than died from a signal, since the exit code alone is
    // tested next.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
    const std::string err = ReadTestFileAbsolute(o.VideoPath + ".err");
    EXPECT_NE(err.find("cannot write"), std::string::npos) << err;
    // With stderr in a file rather than on a terminal, no progress line is written.
    EXPECT_EQ(err.find("export:"), std::string::npos) << "no progress line into a file: " << err;
    EXPECT_FALSE(fs::exists(o.VideoPath));
    EXPECT_FALSE(fs::exists(o.VideoPath + ".part"));
}

// On a terminal (script gives the program one) the export shows how far it is on one line.
TEST(ExportVideoProgress, ATerminalSeesTheProgressLine)
{
    // 2 s at 10 fps is the 20 frames the progress line must report.
    const ExportOptions o = VideoOptions(TwoItemShow(), "shown.mp4", 2);
    const std::string log = o.VideoPath + ".log";
    // script runs the program on a pseudo-terminal: -q is quiet, -f flushes output, -e passes on
    // the child's exit code and -c gives the command. Its transcript goes to /dev/null, and the
    // terminal output is captured by redirecting stdout to the log.
    const std::string command = "script -qfec \"'" + std::string(SCREENSHOW_BIN_DIR) + "/screenshow' --export '" +
                                o.VideoPath + "' --seconds 2 --fps 10 --size 96x64 --package '" + o.PackagePath +
                                "' --settings-dir '" + o.SettingsDir + "'\" /dev/null >'" + log + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const std::string shown = ReadTestFileAbsolute(log);
    EXPECT_NE(shown.find("export: 100%  20 of 20 frames"), std::string::npos) << shown;
    EXPECT_NE(shown.find("frames/s"), std::string::npos) << shown;
    EXPECT_NE(shown.find("left"), std::string::npos) << shown;
    EXPECT_TRUE(fs::exists(o.VideoPath));
}

TEST(ExportVideoErrors, AFolderThatDoesNotExistIsAClearError)
{
    ExportOptions o = VideoOptions(TwoItemShow(), "x.mp4", 1);
    // The output path points into a folder that was never made.
    o.VideoPath = MakeTempDir() + "/missing/x.mp4";
    std::ostringstream err;
    EXPECT_EQ(RunExport(o, err), 2);
    // The error message must name the file the export could not create.
    EXPECT_NE(err.str().find("x.mp4"), std::string::npos) << err.str();
    EXPECT_FALSE(fs::exists(o.VideoPath + ".part"));
}

}  // namespace
}  // namespace ss
