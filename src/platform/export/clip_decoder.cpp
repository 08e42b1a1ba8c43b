/*
 * Decodes one video stream with FFmpeg, in presentation order, and draws its pictures into a
 * Bitmap32. The constructor opens the file, picks the best video stream and opens its decoder.
 * Each failure leaves a message in Error and ends setup; on success it decodes the first picture
 * ahead into Next. Render swaps Next into Shown while Next's time has been reached, decoding again
 * each time, then scales Shown onto the target as BGRA. Rewind seeks to the stream start and
 * refills Next, so a repeating clip gives the same pictures at the same times.
 */
#include "platform/export/clip_decoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace ss {

// Owns every FFmpeg object of the clip and frees all of them in its destructor, including those a
// constructor that stopped early left null.
struct ClipDecoder::Impl {
    AVFormatContext* Format = nullptr;
    AVCodecContext* Codec = nullptr;
    SwsContext* Scaler = nullptr;
    // These are allocated along with Impl; if any allocation gives null, the constructor reports
    // the file as unreadable.
    AVPacket* Packet = av_packet_alloc();
    AVFrame* Shown = av_frame_alloc();  // the picture on screen
    AVFrame* Next = av_frame_alloc();   // the one after it, decoded ahead
    int Stream = -1;
    bool HasShown = false;
    bool HasNext = false;
    bool Ended = false;  // no picture after Next
    std::string Error;

    ~Impl()
    {
        sws_freeContext(Scaler);
        avcodec_free_context(&Codec);
        avformat_close_input(&Format);
        av_packet_free(&Packet);
        av_frame_free(&Shown);
        av_frame_free(&Next);
    }

    // Gives the frame's time in ms from the stream's start. For example, time_base 1/90000, start
    // 0 and pts 180000 give 2000. A frame with no timestamp counts as pts 0 before the start is
    // subtracted.
    int64_t Ms(const AVFrame* f) const
    {
        const int64_t pts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : 0;
        const AVStream* s = Format->streams[Stream];
        const int64_t start = s->start_time != AV_NOPTS_VALUE ? s->start_time : 0;
        return av_rescale_q(pts - start, s->time_base, AVRational{1, 1000});
    }

    // Decodes the following picture into Next; false at the end of the clip.
    bool DecodeNext()
    {
        // An EAGAIN result means the decoder needs input, so the next packet of this stream is fed
        // to it and packets of other streams are dropped. At the end of input, one null packet
        // flushes the decoder so its buffered pictures still come out.
        for (;;) {
            const int got = avcodec_receive_frame(Codec, Next);
            if (got == 0)
                return true;
            // After the flush, the decoder's end-of-stream result or a further EAGAIN ends the
            // loop instead of reading again.
            if (got != AVERROR(EAGAIN) || Ended)
                return false;
            int read;
            while ((read = av_read_frame(Format, Packet)) >= 0 && Packet->stream_index != Stream)
                av_packet_unref(Packet);
            if (read < 0) {
                Ended = true;
                avcodec_send_packet(Codec, nullptr);
            } else {
                avcodec_send_packet(Codec, Packet);
                av_packet_unref(Packet);
            }
        }
    }
};

ClipDecoder::ClipDecoder(const std::string& path) : impl_(std::make_unique<Impl>())
{
    Impl& d = *impl_;
    const AVCodec* codec = nullptr;
    if (!d.Packet || !d.Shown || !d.Next || avformat_open_input(&d.Format, path.c_str(), nullptr, nullptr) < 0 ||
        avformat_find_stream_info(d.Format, nullptr) < 0) {
        d.Error = "unreadable media file";
        return;
    }
    d.Stream = av_find_best_stream(d.Format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (d.Stream < 0 || !codec) {
        d.Error = "no picture stream";
        return;
    }
    const AVCodecParameters* p = d.Format->streams[d.Stream]->codecpar;
    // The product is computed in 64 bits so that a large width times height cannot overflow int
    // before the comparison.
    if (p->width <= 0 || p->height <= 0 || int64_t(p->width) * p->height > Bitmap32::kMaxPixels) {
        d.Error = "picture size out of range";
        return;
    }
    d.Codec = avcodec_alloc_context3(codec);
    if (!d.Codec || avcodec_parameters_to_context(d.Codec, p) < 0 || avcodec_open2(d.Codec, codec, nullptr) < 0) {
        d.Error = "undecodable picture stream";
        return;
    }
    // The first picture is decoded ahead so that NextPictureMs knows its time before any Render.
    d.HasNext = d.DecodeNext();
}

ClipDecoder::~ClipDecoder() = default;

bool ClipDecoder::Ok() const
{
    return impl_->Error.empty();
}
const std::string& ClipDecoder::Error() const
{
    return impl_->Error;
}

Rect ClipDecoder::Size() const
{
    const AVCodecParameters* p = impl_->Format->streams[impl_->Stream]->codecpar;
    return {0, 0, p->width, p->height};
}

int64_t ClipDecoder::DurationMs() const
{
    const AVStream* s = impl_->Format->streams[impl_->Stream];
    if (s->duration != AV_NOPTS_VALUE && s->duration > 0)
        return av_rescale_q(s->duration, s->time_base, AVRational{1, 1000});
    // The container's duration is in AV_TIME_BASE units (microseconds), so 5,000,000 gives 5000
    // ms.
    return impl_->Format->duration > 0 ? impl_->Format->duration / (AV_TIME_BASE / 1000) : 0;
}

std::optional<int64_t> ClipDecoder::NextPictureMs()
{
    if (!impl_->HasNext)
        return std::nullopt;
    return impl_->Ms(impl_->Next);
}

bool ClipDecoder::Render(int64_t ms, Bitmap32& target)
{
    Impl& d = *impl_;
    // When `ms` jumps ahead, several pictures can be due at once; all but the latest one due by
    // `ms` are passed over without scaling.
    while (d.HasNext && d.Ms(d.Next) <= ms) {
        std::swap(d.Shown, d.Next);
        d.HasShown = true;
        av_frame_unref(d.Next);
        d.HasNext = d.DecodeNext();
    }
    if (!d.HasShown || target.Empty())
        return false;
    const AVFrame* f = d.Shown;
    // The cached context is reused while the source size, the format and the target size stay the
    // same.
    d.Scaler = sws_getCachedContext(d.Scaler, f->width, f->height, AVPixelFormat(f->format), target.Width(),
                                    target.Height(), AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!d.Scaler)
        return false;
    uint8_t* dst[1] = {reinterpret_cast<uint8_t*>(target.Bits())};
    // The target's rows are written packed, at 4 bytes per pixel.
    const int stride[1] = {target.Width() * 4};
    sws_scale(d.Scaler, f->data, f->linesize, 0, f->height, dst, stride);
    return true;
}

void ClipDecoder::Rewind()
{
    Impl& d = *impl_;
    // A backward seek to the stream's start_time lands on a keyframe at or before it. The flush
    // then drops pictures buffered from the old position, and resetting Ended lets reading start
    // again. Shown and HasShown are kept, so the last picture is drawn until the first one is due
    // again.
    av_seek_frame(d.Format, d.Stream,
                  d.Format->streams[d.Stream]->start_time != AV_NOPTS_VALUE ? d.Format->streams[d.Stream]->start_time
                                                                            : 0,
                  AVSEEK_FLAG_BACKWARD);
    avcodec_flush_buffers(d.Codec);
    av_frame_unref(d.Next);
    d.Ended = false;
    d.HasNext = d.DecodeNext();
}

}  // namespace ss
