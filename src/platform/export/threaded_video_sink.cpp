#include "platform/export/threaded_video_sink.h"

namespace ss {

namespace {

// Two frames with their sound: one being encoded while the next waits and the export composes a
// third, so that neither side waits for the other unless it is slower.
constexpr size_t kPiecesInFlight = 4;

}  // namespace

ThreadedVideoSink::ThreadedVideoSink(std::unique_ptr<FrameSink> file)
    : file_(std::move(file)),
      thread_(
          [this](const EncodeThread::Piece& piece, std::string& error) {
              const Bitmap32* picture = &piece.Picture;
              return piece.IsPicture ? file_->AddFrame({&picture, 1}, error) : file_->AddSound(piece.Sound, error);
          },
          kPiecesInFlight)
{}

bool ThreadedVideoSink::AddFrame(std::span<const Bitmap32* const> monitors, std::string& error)
{
    return thread_.AddPicture(*monitors[0], error);
}

bool ThreadedVideoSink::AddSound(std::span<const int16_t> stereo, std::string& error)
{
    return stereo.empty() || thread_.AddSound(stereo, error);
}

bool ThreadedVideoSink::Finish(bool heard, std::string& error)
{
    return thread_.Finish(error) && file_->Finish(heard, error);
}

}  // namespace ss
