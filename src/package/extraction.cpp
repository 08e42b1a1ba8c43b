#include "package/extraction.h"

#include "package/file_io.h"
#include "package/zlib_codec.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <vector>

namespace ss {

namespace {

// The bytes a copy of `size` bytes at offset can take: size, or the whole rest of the source when it
// is 0, never more than the source holds after offset.
int64_t CopySize(int64_t sourceSize, int64_t size, int64_t offset)
{
    if (offset < 0 || offset > sourceSize)
        return 0;
    return std::clamp<int64_t>(size == 0 ? sourceSize : size, 0, sourceSize - offset);
}

// The data of one extraction, read piece by piece: the unpacked zlib stream, or the stored bytes as
// they are.
class ExtractSource {
public:
    ExtractSource(InputFile& in, bool compressed, int64_t unpackedSize, int64_t storedSize, int64_t offset) : in_(in)
    {
        if (compressed) {
            const int64_t stored = storedSize > 0 ? CopySize(in.Size(), storedSize, offset) : 0;
            size_ = stored > 0 ? std::max<int64_t>(unpackedSize, 0) : 0;
            bound_ = std::min(size_, stored * kMaxZlibExpansion);
            in.Seek(offset);
            zlib_.emplace(in, stored);
        } else {
            size_ = bound_ = CopySize(in.Size(), unpackedSize, offset);
            in.Seek(offset);
        }
        left_ = bound_;
    }

    // What the record says the data holds (clamped to the source when stored as is).
    int64_t Size() const { return size_; }
    // The most bytes Read can give in all.
    int64_t Bound() const { return bound_; }

    // The next up to n bytes; fewer only at the end of the data, which may come early.
    size_t Read(char* dst, size_t n)
    {
        n = size_t(std::min<int64_t>(int64_t(n), left_));
        const size_t got = zlib_ ? zlib_->Read(dst, n) : in_.ReadSome(dst, n);
        left_ -= int64_t(got);
        return got;
    }

private:
    InputFile& in_;
    std::optional<ZlibReader> zlib_;
    int64_t size_ = 0;
    int64_t bound_ = 0;
    int64_t left_ = 0;
};

// Reads the data into dst, which has room for data.Bound() bytes, piece by piece: the number of
// bytes read, or none when a stop is requested before the end.
std::optional<size_t> ReadPieces(ExtractSource& data, char* dst, const std::stop_token& stop)
{
    const size_t end = size_t(data.Bound());
    size_t at = 0;
    while (at < end) {
        if (stop.stop_requested())
            return std::nullopt;
        const size_t piece = std::min(kCopyBufferSize, end - at);
        const size_t got = data.Read(dst + at, piece);
        at += got;
        if (got < piece)
            break;
    }
    return at;
}

// Appends all of the data to bytes, or nothing when a stop is requested before the end.
void AppendAll(std::string& bytes, ExtractSource& data, const std::stop_token& stop)
{
    const size_t first = bytes.size();
    bytes.resize(first + size_t(data.Bound()));
    bytes.resize(first + ReadPieces(data, bytes.data() + first, stop).value_or(0));
}

}  // namespace

void ExtractToFile(const std::string& source, const std::string& target, bool compressed, int64_t unpackedSize,
                   int64_t storedSize, int64_t offset, std::stop_token stop)
{
    try {
        OutputFile out(target, 0600);
        InputFile in(source);
        ExtractSource data(in, compressed, unpackedSize, storedSize, offset);
        std::vector<char> buffer(size_t(std::min<int64_t>(data.Bound(), int64_t(kCopyBufferSize))));
        while (!stop.stop_requested()) {
            const size_t got = data.Read(buffer.data(), buffer.size());
            if (got == 0)
                return;
            out.Write(buffer.data(), got);
        }
    } catch (const std::exception&) {
        // The caller's decoder reports the missing or short data.
    }
}

void ExtractToStream(MemoryStream& stream, const std::string& source, bool compressed, int64_t unpackedSize,
                     int64_t storedSize, int64_t offset, std::stop_token stop, int64_t maxBytes)
{
    const size_t first = stream.Bytes.size();
    try {
        InputFile in(source);
        ExtractSource data(in, compressed, unpackedSize, storedSize, offset);
        if (data.Size() <= maxBytes)
            AppendAll(stream.Bytes, data, stop);
        stream.Position = first;
    } catch (const std::exception&) {
        stream.Bytes.resize(first);
    }
}

ExtractedBytes ExtractBytes(const std::string& source, bool compressed, int64_t unpackedSize, int64_t storedSize,
                            int64_t offset, std::stop_token stop, int64_t maxBytes)
{
    ExtractedBytes out;
    try {
        InputFile in(source);
        ExtractSource data(in, compressed, unpackedSize, storedSize, offset);
        if (data.Size() > maxBytes)
            return out;
        out.Buffer = LargeBuffer(size_t(data.Bound()));
        const std::optional<size_t> got = ReadPieces(data, reinterpret_cast<char*>(out.Buffer.Data()), stop);
        if (!got)
            return {};
        out.Size = *got;
    } catch (const std::exception&) {
        return {};
    }
    return out;
}

}  // namespace ss
