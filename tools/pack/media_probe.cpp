/*
 * Asks FFmpeg whether a file holds a video stream and a sound stream that actually decode.
 * ProbeMediaFile opens the file, reads its stream information, and hands candidate streams to
 * FirstFrameDecodes through the one shared format context. FirstFrameDecodes seeks back to the
 * start and feeds that stream's packets to a fresh decoder until a frame comes out. The deleter
 * structs let unique_ptr release each FFmpeg object on every return path.
 */
#include "media_probe.h"

#include <memory>
#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace ss {
namespace {

struct CloseInput {
    void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct FreeCodec {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FreePacket {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FreeFrame {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};

// Reads packets until the stream's first frame decodes; a damaged file may promise a stream and
// hold nothing that decodes.
bool FirstFrameDecodes(AVFormatContext* format, int stream)
{
    const AVCodecParameters* parameters = format->streams[stream]->codecpar;
    const AVCodec* codec = avcodec_find_decoder(parameters->codec_id);
    if (!codec)
        return false;
    const std::unique_ptr<AVCodecContext, FreeCodec> context(avcodec_alloc_context3(codec));
    const std::unique_ptr<AVPacket, FreePacket> packet(av_packet_alloc());
    const std::unique_ptr<AVFrame, FreeFrame> frame(av_frame_alloc());
    if (!context || !packet || !frame || avcodec_parameters_to_context(context.get(), parameters) < 0 ||
        avcodec_open2(context.get(), codec, nullptr) < 0)
        return false;
    // Rewinds because reading the stream information, or an earlier probe of another stream, has
    // already consumed packets from the shared context.
    av_seek_frame(format, -1, 0, AVSEEK_FLAG_BACKWARD);
    // A few hundred packets of other streams or of a decoder's delay, no more: a probe stays short.
    for (int packets = 0; packets < 500; ++packets) {
        const bool read = av_read_frame(format, packet.get()) >= 0;
        if (read && packet->stream_index != stream) {
            av_packet_unref(packet.get());
            continue;
        }
        // Once reading ends, a null packet drains the decoder so that frames held back by its
        // delay still come out. If no frame comes even then, the probe fails.
        avcodec_send_packet(context.get(), read ? packet.get() : nullptr);
        av_packet_unref(packet.get());
        if (avcodec_receive_frame(context.get(), frame.get()) == 0)
            return true;
        if (!read)
            return false;
    }
    return false;
}

}  // namespace

MediaStreams ProbeMediaFile(const std::string& path)
{
    // Silences FFmpeg's logging only once per process, even when several threads call this
    // function.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    MediaStreams found;
    AVFormatContext* opened = nullptr;
    if (avformat_open_input(&opened, path.c_str(), nullptr, nullptr) < 0)
        return found;
    const std::unique_ptr<AVFormatContext, CloseInput> format(opened);
    if (avformat_find_stream_info(format.get(), nullptr) < 0)
        return found;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* s = format->streams[i];
        // Cover pictures attached to sound files are skipped, so a melody with artwork does not
        // count as video. Each kind is probed stream by stream only until one decodes, so a later
        // stream is tried only if the earlier ones failed.
        if (s->codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !(s->disposition & AV_DISPOSITION_ATTACHED_PIC) &&
            !found.Video)
            found.Video = FirstFrameDecodes(format.get(), int(i));
        else if (s->codecpar->codec_type == AVMEDIA_TYPE_AUDIO && !found.Sound)
            found.Sound = FirstFrameDecodes(format.get(), int(i));
    }
    return found;
}

}  // namespace ss
