#include "platform/export/sound_decoder.h"

#include "platform/media/midi_synth.h"
#include "sound/midi_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

namespace ss {

namespace {

constexpr size_t kMaxMidiFileBytes = 16 << 20;

DecodedSound RenderMidi(const std::string& path, int64_t maxFrames)
{
    DecodedSound sound;
    std::ifstream in(path, std::ios::binary);
    std::string bytes;
    bytes.resize(kMaxMidiFileBytes);
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(size_t(in.gcount()));
    try {
        MidiSynth synth({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, kTrackRate);
        int16_t block[2 * 1024];
        for (;;) {
            const int64_t left = maxFrames - int64_t(sound.Samples.size() / 2);
            if (left <= 0) {
                sound.Cut = true;
                break;
            }
            const size_t n = synth.Render(block, size_t(std::min<int64_t>(left, 1024)));
            if (n == 0)
                break;
            sound.Samples.insert(sound.Samples.end(), block, block + 2 * n);
        }
        sound.Ok = sound.HasSound = true;
    } catch (const std::exception& e) {
        sound.Error = e.what();
    }
    return sound;
}

struct Demuxer {
    AVFormatContext* Format = nullptr;
    AVCodecContext* Codec = nullptr;
    SwrContext* Resampler = nullptr;
    AVPacket* Packet = av_packet_alloc();
    AVFrame* Frame = av_frame_alloc();
    ~Demuxer()
    {
        swr_free(&Resampler);
        avcodec_free_context(&Codec);
        avformat_close_input(&Format);
        av_packet_free(&Packet);
        av_frame_free(&Frame);
    }
};

// Appends the frame's samples resampled to the track's format; false once the limit is reached.
bool Append(Demuxer& d, const AVFrame* frame, DecodedSound& sound, int64_t maxFrames)
{
    const int64_t room = maxFrames - int64_t(sound.Samples.size() / 2);
    const int out = swr_get_out_samples(d.Resampler, frame ? frame->nb_samples : 0);
    if (out <= 0)
        return room > 0;
    const size_t at = sound.Samples.size();
    sound.Samples.resize(at + size_t(out) * 2);
    uint8_t* dst = reinterpret_cast<uint8_t*>(sound.Samples.data() + at);
    const int got = swr_convert(d.Resampler, &dst, out, frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr,
                                frame ? frame->nb_samples : 0);
    sound.Samples.resize(at + size_t(std::clamp<int64_t>(std::min<int64_t>(got, room), 0, out)) * 2);
    if (got > room) {
        sound.Cut = true;
        return false;
    }
    return true;
}

} // namespace

DecodedSound DecodeSound(const std::string& path, int64_t maxFrames)
{
    if (IsMidiName(path))
        return RenderMidi(path, maxFrames);
    DecodedSound sound;
    Demuxer d;
    if (!d.Packet || !d.Frame || avformat_open_input(&d.Format, path.c_str(), nullptr, nullptr) < 0 ||
        avformat_find_stream_info(d.Format, nullptr) < 0) {
        sound.Error = "unreadable media file";
        return sound;
    }
    sound.Ok = true;
    const AVCodec* codec = nullptr;
    const int stream = av_find_best_stream(d.Format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
    if (stream < 0 || !codec)
        return sound;
    d.Codec = avcodec_alloc_context3(codec);
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    if (!d.Codec || avcodec_parameters_to_context(d.Codec, d.Format->streams[stream]->codecpar) < 0 ||
        avcodec_open2(d.Codec, codec, nullptr) < 0 ||
        swr_alloc_set_opts2(&d.Resampler, &stereo, AV_SAMPLE_FMT_S16, kTrackRate, &d.Codec->ch_layout,
                            d.Codec->sample_fmt, d.Codec->sample_rate, 0, nullptr) < 0 ||
        swr_init(d.Resampler) < 0) {
        sound.Ok = false;
        sound.Error = "undecodable sound";
        return sound;
    }
    sound.HasSound = true;
    bool room = true;
    auto drain = [&] {
        while (room && avcodec_receive_frame(d.Codec, d.Frame) == 0) {
            room = Append(d, d.Frame, sound, maxFrames);
            av_frame_unref(d.Frame);
        }
    };
    while (room && av_read_frame(d.Format, d.Packet) >= 0) {
        if (d.Packet->stream_index == stream && avcodec_send_packet(d.Codec, d.Packet) >= 0)
            drain();
        av_packet_unref(d.Packet);
    }
    if (room) {
        avcodec_send_packet(d.Codec, nullptr);
        drain();
        if (room)
            Append(d, nullptr, sound, maxFrames);
    }
    return sound;
}

} // namespace ss
