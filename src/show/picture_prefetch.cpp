#include "show/picture_prefetch.h"

#include "package/extraction.h"

#include <exception>
#include <fstream>

namespace ss {

namespace {

// External items are downloaded media; anything larger is no picture we could show.
constexpr int64_t kMaxExternalFileSize = int64_t(512) << 20;

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in)
        return false;
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxExternalFileSize)
        return false;
    bytes.resize(size_t(size));
    in.seekg(0);
    return bool(in.read(bytes.data(), size));
}

} // namespace

bool SameRequest(const PictureRequest& a, const PictureRequest& b)
{
    return a.Index == b.Index && a.Source == b.Source && a.External == b.External && a.Offset == b.Offset &&
           a.UnpackedSize == b.UnpackedSize && a.StoredSize == b.StoredSize && a.Extension == b.Extension &&
           a.Options.TargetWidth == b.Options.TargetWidth && a.Options.TargetHeight == b.Options.TargetHeight;
}

DecodeResult ReadAndDecode(const PictureRequest& request)
{
    try {
        MemoryStream stream;
        if (request.External) {
            if (!ReadWholeFile(request.Source, stream.Bytes))
                return DecodeResult::Fail("cannot read " + request.Source);
        } else {
            ExtractToStream(stream, request.Source, request.StoredSize > 0, request.UnpackedSize, request.StoredSize,
                            request.Offset);
        }
        const auto* data = reinterpret_cast<const uint8_t*>(stream.Bytes.data()) + stream.Position;
        return DecodePicture({data, stream.Bytes.size() - stream.Position}, request.Extension, request.Options);
    } catch (const std::exception& e) {
        return DecodeResult::Fail(e.what());
    }
}

PicturePrefetch::~PicturePrefetch() { Join(); }

void PicturePrefetch::Join()
{
    if (worker_.joinable())
        worker_.join();
}

void PicturePrefetch::Drop()
{
    Join();
    request_.reset();
    result_.reset();
}

void PicturePrefetch::Start(PictureRequest request)
{
    Join();
    result_.reset();
    request_ = std::move(request);
    worker_ = std::thread([this, r = *request_] { result_.emplace(ReadAndDecode(r)); });
}

DecodeResult PicturePrefetch::Take(const PictureRequest& request)
{
    Join();
    std::optional<DecodeResult> prepared;
    if (request_ && SameRequest(*request_, request))
        prepared.swap(result_);
    request_.reset();
    result_.reset();
    if (prepared)
        return std::move(*prepared);
    return ReadAndDecode(request);
}

} // namespace ss
