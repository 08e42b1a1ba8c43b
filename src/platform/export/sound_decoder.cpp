/*
 * Gives a file's sound as 48 kHz interleaved stereo 16-bit frames, pulled block by block through
 * Read. A Source holds one opening of the file: for MIDI names a synthesizer over the file's
 * bytes, otherwise FFmpeg's demuxer, decoder and resampler with a buffer of converted samples.
 * Rewind discards the Source and opens the file again, so the constructor's first opening and
 * every repeat take the same path. Ok, HasSound and Error read flags the current Source sets once,
 * when it opens.
 */
#include "platform/export/sound_decoder.h"

#include "platform/media/midi_synth.h"
#include "sound/midi_file.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

namespace ss {

namespace {

// 16 MiB; bytes of a MIDI file beyond this are not read.
constexpr size_t kMaxMidiFileBytes = 16 << 20;

}  // namespace

// One open file: either a synthesizer playing a MIDI file, or FFmpeg's demuxer, decoder and
// resampler, with the resampled samples not yet read.
struct SoundStream::Source {
    bool Ok = false;
    bool HasSound = false;
    std::string Error;

    // The synthesizer is built from a span over MidiBytes. It is declared after MidiBytes, so it
    // is destroyed before the bytes it was given.
    std::string MidiBytes;
    std::unique_ptr<MidiSynth> Synth;

    AVFormatContext* Format = nullptr;
    AVCodecContext* Codec = nullptr;
    SwrContext* Resampler = nullptr;
    // Either allocation may yield null; OpenMedia then reports the file as unreadable.
    AVPacket* Packet = av_packet_alloc();
    AVFrame* Frame = av_frame_alloc();
    int Stream = -1;
    bool Drained = false;          // the decoder and resampler gave their last samples
    std::vector<int16_t> Pending;  // resampled, not yet read
    size_t PendingAt = 0;

    ~Source()
    {
        swr_free(&Resampler);
        avcodec_free_context(&Codec);
        avformat_close_input(&Format);
        av_packet_free(&Packet);
        av_frame_free(&Frame);
    }

    // The buffer is sized to the cap, then cut to the bytes actually read. A missing file reads
    // zero bytes and is left for MidiSynth to reject; the exception's text becomes Error.
    void OpenMidi(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        MidiBytes.resize(kMaxMidiFileBytes);
        in.read(MidiBytes.data(), std::streamsize(MidiBytes.size()));
        MidiBytes.resize(size_t(in.gcount()));
        try {
            Synth = std::make_unique<MidiSynth>(
                std::span(reinterpret_cast<const uint8_t*>(MidiBytes.data()), MidiBytes.size()), kTrackRate);
            Ok = HasSound = true;
        } catch (const std::exception& e) {
            Error = e.what();
        }
    }

    void OpenMedia(const std::string& path)
    {
        if (!Packet || !Frame || avformat_open_input(&Format, path.c_str(), nullptr, nullptr) < 0 ||
            avformat_find_stream_info(Format, nullptr) < 0) {
            Error = "unreadable media file";
            return;
        }
        // From here on Ok holds even with no audio stream, so a clip without sound is readable
        // media with HasSound false.
        Ok = true;
        const AVCodec* codec = nullptr;
        Stream = av_find_best_stream(Format, AVMEDIA_TYPE_AUDIO, -1, -1, &codec, 0);
        if (Stream < 0 || !codec)
            return;
        Codec = avcodec_alloc_context3(codec);
        // The resampler converts any channel layout, sample format and rate the decoder gives into
        // stereo S16 at kTrackRate.
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        if (!Codec || avcodec_parameters_to_context(Codec, Format->streams[Stream]->codecpar) < 0 ||
            avcodec_open2(Codec, codec, nullptr) < 0 ||
            swr_alloc_set_opts2(&Resampler, &stereo, AV_SAMPLE_FMT_S16, kTrackRate, &Codec->ch_layout,
                                Codec->sample_fmt, Codec->sample_rate, 0, nullptr) < 0 ||
            swr_init(Resampler) < 0) {
            Ok = false;
            Error = "undecodable sound";
            return;
        }
        HasSound = true;
    }

    // Resamples `frame` (null: what the resampler still holds) onto Pending.
    void Resample(const AVFrame* frame)
    {
        // Upper bound on the output for this input plus what the resampler buffered; Pending grows
        // by it, two samples per frame, then shrinks to what swr_convert actually produced.
        const int out = swr_get_out_samples(Resampler, frame ? frame->nb_samples : 0);
        if (out <= 0)
            return;
        const size_t at = Pending.size();
        Pending.resize(at + size_t(out) * 2);
        uint8_t* dst = reinterpret_cast<uint8_t*>(Pending.data() + at);
        const int got =
            swr_convert(Resampler, &dst, out, frame ? const_cast<const uint8_t**>(frame->extended_data) : nullptr,
                        frame ? frame->nb_samples : 0);
        Pending.resize(at + size_t(std::clamp(got, 0, out)) * 2);
    }

    // Decodes until some samples are pending or the sound has ended.
    void DecodeMore()
    {
        // A decoded frame ends the call at once. Otherwise packets of other streams are skipped
        // and one of ours is sent. At the end of the file the decoder is flushed and Drained is
        // set, so later calls return with nothing pending.
        while (!Drained) {
            if (avcodec_receive_frame(Codec, Frame) == 0) {
                Resample(Frame);
                av_frame_unref(Frame);
                return;
            }
            int read;
            while ((read = av_read_frame(Format, Packet)) >= 0 && Packet->stream_index != Stream)
                av_packet_unref(Packet);
            if (read >= 0) {
                avcodec_send_packet(Codec, Packet);
                av_packet_unref(Packet);
                continue;
            }
            // The end: the decoder's last frames, then what the resampler holds back.
            avcodec_send_packet(Codec, nullptr);
            while (avcodec_receive_frame(Codec, Frame) == 0) {
                Resample(Frame);
                av_frame_unref(Frame);
            }
            // The null frame makes the resampler give up the samples it still holds for its
            // filter.
            Resample(nullptr);
            Drained = true;
        }
    }

    size_t ReadMedia(int16_t* out, size_t frames)
    {
        size_t done = 0;
        while (done < frames) {
            // Pending is refilled only once it is fully read. A refill that yields nothing means
            // the sound has ended.
            if (PendingAt == Pending.size()) {
                Pending.clear();
                PendingAt = 0;
                DecodeMore();
                if (Pending.empty())
                    break;
            }
            // Pending holds interleaved samples, so half its unread size is frames.
            const size_t n = std::min(frames - done, (Pending.size() - PendingAt) / 2);
            std::memcpy(out + done * 2, Pending.data() + PendingAt, n * 2 * sizeof(int16_t));
            PendingAt += n * 2;
            done += n;
        }
        return done;
    }
};

void QuietMediaLibraryLog()
{
    av_log_set_level(AV_LOG_QUIET);
}

SoundStream::SoundStream(const std::string& path) : path_(path)
{
    Rewind();
}
SoundStream::~SoundStream() = default;

bool SoundStream::Ok() const
{
    return source_->Ok;
}
bool SoundStream::HasSound() const
{
    return source_->HasSound;
}
const std::string& SoundStream::Error() const
{
    return source_->Error;
}

size_t SoundStream::Read(int16_t* out, size_t frames)
{
    Source& s = *source_;
    // A file that is unreadable or has no decodable sound reads as already ended.
    if (!s.HasSound)
        return 0;
    if (s.Synth) {
        size_t done = 0;
        while (done < frames) {
            // Render may give fewer frames than asked; the loop continues until it gives none.
            const size_t n = s.Synth->Render(out + done * 2, frames - done);
            if (n == 0)
                break;
            done += n;
        }
        return done;
    }
    return s.ReadMedia(out, frames);
}

// The file is opened anew: decoding from a fresh start gives exactly the first pass's samples,
// which a seek back does not promise for every format.
void SoundStream::Rewind()
{
    // Assigning the new Source destroys the previous one with its FFmpeg contexts or synthesizer.
    source_ = std::make_unique<Source>();
    if (IsMidiName(path_))
        source_->OpenMidi(path_);
    else
        source_->OpenMedia(path_);
}

}  // namespace ss
