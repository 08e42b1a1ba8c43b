/*
 * Writes an export's frames and sound into an .mp4, .webm or .mkv file through FFmpeg. The file
 * type comes from the name's extension, which also selects the first available video and sound
 * encoders. Open must come first; it sets up the encoders, converters and a ".part" file. AddFrame
 * converts one picture on a helper thread while the previous picture is encoded, holding back
 * sound that arrives in between so that packets keep their order. Finish drains both encoders,
 * writes the trailer and renames the .part file. If Finish does not complete, the Encoder's
 * destructor removes the .part file.
 */
#include "platform/export/video_file_sink.h"

#include "platform/export/sound_decoder.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <future>
#include <thread>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace ss {

namespace {

struct Choice {
    const char* Name;   // FFmpeg's encoder name
    const char* Label;  // for messages
};

struct Container {
    const char* Extension;
    // The order is the preference; for example, an .mkv file falls back to MPEG-4 Visual when this
    // FFmpeg lacks libx264.
    std::vector<Choice> Video;  // first present wins
    std::vector<Choice> Audio;
};

const Choice kH264{"libx264", "H.264 (libx264)"};
const Choice kMpeg4{"mpeg4", "MPEG-4 Visual"};
const Choice kVp9{"libvpx-vp9", "VP9 (libvpx)"};
const Choice kAac{"aac", "AAC"};
const Choice kOpus{"libopus", "Opus (libopus)"};
const Choice kVorbis{"libvorbis", "Vorbis (libvorbis)"};

const Container kContainers[] = {
    {".MP4", {kH264, kMpeg4}, {kAac}},
    {".WEBM", {kVp9}, {kOpus, kVorbis}},
    {".MKV", {kH264, kMpeg4}, {kOpus, kAac}},
};

// Example: "show.Mp4" gives ".MP4", which matches the table regardless of the name's case.
std::string UpperExtension(const std::string& path)
{
    std::string ext = std::filesystem::path(path).extension().string();
    for (char& c : ext)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return ext;
}

const Container* ContainerOf(const std::string& path)
{
    const std::string ext = UpperExtension(path);
    for (const Container& c : kContainers)
        if (ext == c.Extension)
            return &c;
    return nullptr;
}

std::string AvError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_make_error_string(text, sizeof text, code);
    return text;
}

// `chosen` is set only when an encoder is found; on null it keeps its previous value.
const AVCodec* FindEncoder(const std::vector<Choice>& choices, const Choice*& chosen)
{
    for (const Choice& c : choices)
        if (const AVCodec* codec = avcodec_find_encoder_by_name(c.Name)) {
            chosen = &c;
            return codec;
        }
    return nullptr;
}

// The encoder's settings: fast enough to keep up with the export on two cores, good enough for a
// slide show (sharp stills, smooth transitions), and frugal: the encoders' look-ahead holds whole
// pictures, which at 1080p is most of the export's memory.
void TuneVideo(AVCodecContext* c, const std::string& name)
{
    if (name == "libx264") {
        av_opt_set(c->priv_data, "preset", "veryfast", 0);
        av_opt_set(c->priv_data, "crf", "20", 0);
        // The encoder runs beside the composition, which keeps a processor busy: slices on the
        // others only (none on two, where helpers woken for every picture cost more than they
        // gain). Slices instead of a picture per thread, a look-ahead of 3 pictures and one
        // B-picture: about 100 MB at 1080p instead of 230, for files a few percent larger.
        const int threads = std::max(1, int(std::thread::hardware_concurrency()) - 1);
        // Example: on 8 hardware threads x264 gets 7; on 2, or when the count is unknown (0), it
        // gets 1.
        const std::string params = "threads=" + std::to_string(threads) + ":sliced-threads=1:rc-lookahead=3:bframes=1";
        av_opt_set(c->priv_data, "x264-params", params.c_str(), 0);
    } else if (name == "libvpx-vp9") {
        // A zero bit rate leaves quality to crf alone. The realtime deadline, the fastest cpu-used
        // setting and no lag frames keep VP9 quick and hold no pictures back.
        c->bit_rate = 0;
        av_opt_set(c->priv_data, "deadline", "realtime", 0);
        av_opt_set(c->priv_data, "cpu-used", "8", 0);
        av_opt_set(c->priv_data, "row-mt", "1", 0);
        av_opt_set(c->priv_data, "crf", "32", 0);
        av_opt_set(c->priv_data, "lag-in-frames", "0", 0);
    } else {
        // MPEG-4 Visual has no crf; a fixed quantizer of 3 gives constant quality.
        c->flags |= AV_CODEC_FLAG_QSCALE;
        c->global_quality = FF_QP2LAMBDA * 3;
    }
}

}  // namespace

bool IsVideoFileName(const std::string& path)
{
    return ContainerOf(path) != nullptr;
}

struct VideoFileSink::Encoder {
    std::string FinalPath, PartPath;
    const Choice* VideoChoice = nullptr;
    const Choice* AudioChoice = nullptr;
    AVFormatContext* Format = nullptr;
    AVCodecContext* Video = nullptr;
    AVCodecContext* Audio = nullptr;
    AVStream* VideoStream = nullptr;
    AVStream* AudioStream = nullptr;
    SwsContext* Scaler = nullptr;
    SwrContext* Resampler = nullptr;
    AVAudioFifo* Fifo = nullptr;
    // Picture and Next form a double buffer: EncodePicture swaps them after each conversion, so
    // the encoder reads one while the scaler writes the other.
    AVFrame* Picture = av_frame_alloc();  // converted; encoded when the next one is converted
    AVFrame* Next = av_frame_alloc();     // being converted
    bool Waiting = false;                 // Picture is a frame not yet encoded
    std::vector<int16_t> WaitingSound;    // given after it
    AVFrame* Sound = av_frame_alloc();
    AVPacket* Packet = av_packet_alloc();
    uint8_t** Converted = nullptr;  // resampled sound on its way into the FIFO
    int ConvertedRoom = 0;
    int64_t NextPicture = 0;
    int64_t NextSample = 0;
    bool Opened = false;    // the file exists
    bool Finished = false;  // it is complete and has its name

    // Converted[0] is the single sample buffer behind the pointer array and is freed before the
    // array. A file that was created but never completed is removed, so a failed or interrupted
    // export leaves no .part file.
    ~Encoder()
    {
        if (Converted)
            av_freep(&Converted[0]);
        av_freep(&Converted);
        av_audio_fifo_free(Fifo);
        swr_free(&Resampler);
        sws_freeContext(Scaler);
        avcodec_free_context(&Video);
        avcodec_free_context(&Audio);
        if (Format && !(Format->oformat->flags & AVFMT_NOFILE))
            avio_closep(&Format->pb);
        avformat_free_context(Format);
        av_frame_free(&Picture);
        av_frame_free(&Next);
        av_frame_free(&Sound);
        av_packet_free(&Packet);
        if (Opened && !Finished) {
            std::error_code ec;
            std::filesystem::remove(PartPath, ec);
        }
    }

    // Always returns false, so callers can return its result. Example: "out.mp4: cannot write: "
    // followed by FFmpeg's text for the code; a code of 0 adds no suffix.
    bool Fail(const std::string& what, int code, std::string& error)
    {
        error = FinalPath + ": " + what + (code < 0 ? ": " + AvError(code) : "");
        return false;
    }

    bool OpenVideo(const Container& container, int width, int height, double fps, std::string& error)
    {
        const AVCodec* codec = FindEncoder(container.Video, VideoChoice);
        if (!codec)
            return Fail("this FFmpeg has no video encoder for the file type", 0, error);
        Video = avcodec_alloc_context3(codec);
        // Converts fps to a rational with terms up to 1001000, so fractional rates such as NTSC
        // ones can be represented; 25 gives 25/1 and a time base of 1/25.
        const AVRational rate = av_d2q(fps, 1001000);
        // YUV 4:2:0 halves the colour planes, so both sizes are rounded down to even; 1081 becomes
        // 1080.
        Video->width = width & ~1;
        Video->height = height & ~1;
        Video->pix_fmt = AV_PIX_FMT_YUV420P;
        Video->time_base = av_inv_q(rate);
        Video->framerate = rate;
        Video->gop_size = std::max(1, int(fps * 2));  // a key picture every two seconds, for seeking
        Video->color_range = AVCOL_RANGE_MPEG;
        Video->colorspace = AVCOL_SPC_SMPTE170M;  // swscale's default matrix
        Video->color_primaries = AVCOL_PRI_BT709;
        Video->color_trc = AVCOL_TRC_BT709;
        if (Format->oformat->flags & AVFMT_GLOBALHEADER)
            Video->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        TuneVideo(Video, VideoChoice->Name);
        // Checked after rounding, so a 1-pixel-wide monitor, rounded to 0, is refused before the
        // encoder opens.
        if (Video->width < 2 || Video->height < 2)
            return Fail("a video needs at least 2 x 2 pixels", 0, error);
        if (const int r = avcodec_open2(Video, codec, nullptr); r < 0)
            return Fail(std::string("cannot open the ") + VideoChoice->Label + " encoder", r, error);
        VideoStream = avformat_new_stream(Format, nullptr);
        if (!VideoStream || avcodec_parameters_from_context(VideoStream->codecpar, Video) < 0)
            return Fail("cannot add the video stream", 0, error);
        VideoStream->time_base = Video->time_base;
        VideoStream->avg_frame_rate = rate;
        // Same size on both sides: the scaler only converts BGRA to YUV 4:2:0, without resizing.
        Scaler = sws_getContext(Video->width, Video->height, AV_PIX_FMT_BGRA, Video->width, Video->height,
                                AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
        for (AVFrame* frame : {Picture, Next}) {
            frame->format = Video->pix_fmt;
            frame->width = Video->width;
            frame->height = Video->height;
            if (!Scaler || av_frame_get_buffer(frame, 0) < 0)
                return Fail("out of memory for the video", 0, error);
        }
        return true;
    }

    bool OpenAudio(const Container& container, std::string& error)
    {
        const AVCodec* codec = FindEncoder(container.Audio, AudioChoice);
        if (!codec)
            return Fail("this FFmpeg has no sound encoder for the file type", 0, error);
        Audio = avcodec_alloc_context3(codec);
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        av_channel_layout_copy(&Audio->ch_layout, &stereo);
        Audio->sample_rate = kTrackRate;
        // The encoder's first listed format is taken; if it lists none, planar float is assumed.
        Audio->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
        Audio->bit_rate = std::string(AudioChoice->Name) == "aac" ? 160000 : 128000;
        Audio->time_base = {1, kTrackRate};
        if (Format->oformat->flags & AVFMT_GLOBALHEADER)
            Audio->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        if (const int r = avcodec_open2(Audio, codec, nullptr); r < 0)
            return Fail(std::string("cannot open the ") + AudioChoice->Label + " encoder", r, error);
        AudioStream = avformat_new_stream(Format, nullptr);
        if (!AudioStream || avcodec_parameters_from_context(AudioStream->codecpar, Audio) < 0)
            return Fail("cannot add the sound stream", 0, error);
        AudioStream->time_base = Audio->time_base;
        // Converts the export's interleaved S16 stereo into the encoder's format at the same rate,
        // so no samples are added or held back for rate conversion.
        if (swr_alloc_set_opts2(&Resampler, &Audio->ch_layout, Audio->sample_fmt, kTrackRate, &stereo,
                                AV_SAMPLE_FMT_S16, kTrackRate, 0, nullptr) < 0 ||
            swr_init(Resampler) < 0)
            return Fail("cannot convert the sound for its encoder", 0, error);
        // Initial room for one encoder frame, or 1024 samples when the encoder gives no frame
        // size.
        Fifo = av_audio_fifo_alloc(Audio->sample_fmt, 2, std::max(Audio->frame_size, 1024));
        if (!Fifo)
            return Fail("out of memory for the sound", 0, error);
        return true;
    }

    // Sends `frame` (null: the end) and writes every packet the encoder gives back.
    bool Encode(AVCodecContext* codec, AVStream* stream, AVFrame* frame, std::string& error)
    {
        // Null flushes the encoder, and the loop then writes out its remaining packets.
        int r = avcodec_send_frame(codec, frame);
        if (r < 0)
            return Fail("cannot encode", r, error);
        while ((r = avcodec_receive_packet(codec, Packet)) == 0) {
            // Timestamps count in the encoder's time base; the muxer may have changed the stream's
            // time base when the header was written, so each packet is rescaled.
            av_packet_rescale_ts(Packet, codec->time_base, stream->time_base);
            Packet->stream_index = stream->index;
            r = av_interleaved_write_frame(Format, Packet);
            if (r < 0 || Format->pb->error < 0)
                return Fail("cannot write", r < 0 ? r : Format->pb->error, error);
        }
        // EAGAIN means the encoder wants more input and EOF that a flush is complete; both end the
        // loop normally.
        return r == AVERROR(EAGAIN) || r == AVERROR_EOF ? true : Fail("cannot encode", r, error);
    }

    bool Convert(const Bitmap32& frame, AVFrame* into) const
    {
        const uint8_t* source[1] = {reinterpret_cast<const uint8_t*>(frame.Bits())};
        // The source stride is the bitmap's own width, while only the encoder's even-rounded rows
        // and columns are read; an odd last row or column is dropped.
        const int stride[1] = {frame.Width() * 4};
        return sws_scale(Scaler, source, stride, 0, Video->height, into->data, into->linesize) == Video->height;
    }

    // The conversion costs half as much as the encoding: frame k is converted on a thread of its
    // own while frame k - 1 is encoded on this one, with the sound given after it, so the file is
    // the same as when each frame was encoded as it came.
    bool EncodePicture(const Bitmap32& frame, std::string& error)
    {
        // The encoder may still hold a reference to the buffer Next had when it was last sent, so
        // Next is given its own buffer before being overwritten.
        if (av_frame_make_writable(Next) < 0)
            return Fail("out of memory for the video", 0, error);
        // The helper thread reads `frame` and writes Next by reference; get() below waits for it
        // even when encoding failed, so the thread never outlives either.
        std::future<bool> converting = std::async(std::launch::async, [&] { return Convert(frame, Next); });
        const bool encoded = EncodeWaiting(error);
        const bool converted = converting.get();
        if (!encoded)
            return false;
        if (!converted)
            return Fail("cannot convert the picture", 0, error);
        // Picture becomes frame k, encoded on the next call or in Finish; Next now holds the
        // buffer of frame k - 1, already sent.
        std::swap(Picture, Next);
        Waiting = true;
        return true;
    }

    bool EncodeWaiting(std::string& error)
    {
        if (!Waiting)
            return true;
        Waiting = false;
        // Pictures are numbered in encode order, one tick of the 1/fps time base each, so a
        // skipped or failed frame leaves no gap.
        Picture->pts = NextPicture++;
        const bool ok =
            Encode(Video, VideoStream, Picture, error) && (WaitingSound.empty() || EncodeSound(WaitingSound, error));
        WaitingSound.clear();
        return ok;
    }

    bool AddSound(std::span<const int16_t> stereo, std::string& error)
    {
        // Example: after AddFrame(0), sound s0 is buffered; AddFrame(1) then encodes picture 0
        // with pts 0, then s0, while picture 1 is converted.
        if (!Waiting)
            return EncodeSound(stereo, error);
        WaitingSound.insert(WaitingSound.end(), stereo.begin(), stereo.end());
        return true;
    }

    bool EncodeSound(std::span<const int16_t> stereo, std::string& error)
    {
        const int frames = int(stereo.size() / 2);
        // The conversion buffer only grows. A larger batch frees it and allocates room for exactly
        // `frames` samples per channel.
        if (frames > ConvertedRoom) {
            if (Converted)
                av_freep(&Converted[0]);
            av_freep(&Converted);
            if (av_samples_alloc_array_and_samples(&Converted, nullptr, 2, frames, Audio->sample_fmt, 0) < 0)
                return Fail("out of memory for the sound", 0, error);
            ConvertedRoom = frames;
        }
        const uint8_t* in[1] = {reinterpret_cast<const uint8_t*>(stereo.data())};
        // The input and output rates are equal, so `got` does not exceed `frames` and fits the
        // buffer. The FIFO grows as needed.
        const int got = swr_convert(Resampler, Converted, frames, in, frames);
        if (got < 0 || av_audio_fifo_write(Fifo, reinterpret_cast<void**>(Converted), got) < got)
            return Fail("cannot convert the sound", got, error);
        return EncodeSoundFrames(false, error);
    }

    // Encodes whole encoder frames from the FIFO; at the end also the rest, padded with silence
    // when the encoder takes only whole frames.
    bool EncodeSoundFrames(bool end, std::string& error)
    {
        const int frameSize = Audio->frame_size > 0 ? Audio->frame_size : 1024;
        const bool smallLast =
            Audio->codec->capabilities & (AV_CODEC_CAP_SMALL_LAST_FRAME | AV_CODEC_CAP_VARIABLE_FRAME_SIZE);
        // Example with AAC's 1024-sample frames: 2500 samples in the FIFO give two frames and
        // leave 452, which wait for more sound or, at the end, go out as a last frame.
        while (av_audio_fifo_size(Fifo) >= frameSize || (end && av_audio_fifo_size(Fifo) > 0)) {
            const int n = std::min(frameSize, av_audio_fifo_size(Fifo));
            av_frame_unref(Sound);
            // An encoder that takes only whole frames gets a full frame for a short rest; the part
            // not read from the FIFO stays silent.
            Sound->nb_samples = n < frameSize && !smallLast ? frameSize : n;
            Sound->format = Audio->sample_fmt;
            Sound->sample_rate = kTrackRate;
            av_channel_layout_copy(&Sound->ch_layout, &Audio->ch_layout);
            if (av_frame_get_buffer(Sound, 0) < 0)
                return Fail("out of memory for the sound", 0, error);
            // Silence is written first and the FIFO's n samples over it, so only the padding stays
            // silent.
            av_samples_set_silence(Sound->extended_data, 0, Sound->nb_samples, 2, Audio->sample_fmt);
            av_audio_fifo_read(Fifo, reinterpret_cast<void**>(Sound->extended_data), n);
            // The sound's time base is 1/48000, so pts counts samples, padding included.
            Sound->pts = NextSample;
            NextSample += Sound->nb_samples;
            if (!Encode(Audio, AudioStream, Sound, error))
                return false;
        }
        return true;
    }
};

VideoFileSink::VideoFileSink() = default;
VideoFileSink::~VideoFileSink() = default;

// Each call starts a new Encoder. Until avio_open succeeds no file exists, so an earlier failure
// leaves nothing on disk.
bool VideoFileSink::Open(const std::string& path, int width, int height, double fps, std::string& error)
{
    encoder_ = std::make_unique<Encoder>();
    Encoder& e = *encoder_;
    e.FinalPath = path;
    e.PartPath = path + ".part";
    const Container* container = ContainerOf(path);
    if (!container)
        return e.Fail("not a video file name (.mp4, .webm, .mkv)", 0, error);
    if (!e.Picture || !e.Sound || !e.Packet)
        return e.Fail("out of memory", 0, error);
    // The type comes from the file's own name; the muxer writes (and reads back) the .part file.
    const AVOutputFormat* format = av_guess_format(nullptr, path.c_str(), nullptr);
    // The muxer is guessed from the final name; the .part extension would match no format.
    if (const int r = avformat_alloc_output_context2(&e.Format, format, nullptr, e.PartPath.c_str()); r < 0)
        return e.Fail("cannot start the file", r, error);
    if (!e.OpenVideo(*container, width, height, fps, error) || !e.OpenAudio(*container, error))
        return false;
    if (const int r = avio_open(&e.Format->pb, e.PartPath.c_str(), AVIO_FLAG_WRITE); r < 0)
        return e.Fail("cannot create " + e.PartPath, r, error);
    // From here on the Encoder's destructor removes the .part file unless Finish completes.
    e.Opened = true;
    AVDictionary* options = nullptr;
    // The index first, so that a browser can start playing before it has the whole file.
    if (UpperExtension(path) == ".MP4")
        av_dict_set(&options, "movflags", "+faststart", 0);
    // Options the muxer does not use stay in the dictionary, which is freed either way.
    const int r = avformat_write_header(e.Format, &options);
    av_dict_free(&options);
    if (r < 0)
        return e.Fail("cannot write", r, error);
    return true;
}

bool VideoFileSink::AddFrame(std::span<const Bitmap32* const> monitors, std::string& error)
{
    return encoder_->EncodePicture(*monitors[0], error);
}

bool VideoFileSink::AddSound(std::span<const int16_t> stereo, std::string& error)
{
    return stereo.empty() || encoder_->AddSound(stereo, error);
}

bool VideoFileSink::Finish(bool, std::string& error)
{
    Encoder& e = *encoder_;
    // The order matters: the last picture and its held-back sound, then the FIFO's rest (padded if
    // needed), then the sound encoder's flush and the video encoder's flush, all before the
    // trailer.
    if (!e.EncodeWaiting(error) || !e.EncodeSoundFrames(true, error) ||
        !e.Encode(e.Audio, e.AudioStream, nullptr, error) || !e.Encode(e.Video, e.VideoStream, nullptr, error))
        return false;
    // Errors on the output are checked after the trailer, the flush and the close, since buffered
    // writes can fail late.
    if (const int r = av_write_trailer(e.Format); r < 0 || e.Format->pb->error < 0)
        return e.Fail("cannot write", r < 0 ? r : e.Format->pb->error, error);
    avio_flush(e.Format->pb);
    if (e.Format->pb->error < 0)
        return e.Fail("cannot write", e.Format->pb->error, error);
    if (const int r = avio_closep(&e.Format->pb); r < 0)
        return e.Fail("cannot write", r, error);
    std::error_code ec;
    // The final name appears only once the file is complete; an existing file of that name may be
    // replaced.
    std::filesystem::rename(e.PartPath, e.FinalPath, ec);
    if (ec)
        return e.Fail("cannot rename " + e.PartPath + ": " + ec.message(), 0, error);
    // Set only after the rename, so a failure at any step above leaves the .part file for the
    // destructor to remove.
    e.Finished = true;
    return true;
}

}  // namespace ss
