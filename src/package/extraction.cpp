#include "package/extraction.h"

#include "package/file_io.h"
#include "package/zlib_codec.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace ss {

namespace {

// The bytes an uncompressed copy takes: unpackedSize, or the whole source when it is 0, never more
// than the source holds after offset.
int64_t CopySize(int64_t sourceSize, int64_t unpackedSize, int64_t offset)
{
    if (offset < 0 || offset > sourceSize)
        return 0;
    const int64_t size = unpackedSize == 0 ? sourceSize : unpackedSize;
    return std::clamp<int64_t>(size, 0, sourceSize - offset);
}

std::string ReadStored(InputFile& in, int64_t storedSize, int64_t offset)
{
    std::string stored(size_t(CopySize(in.Size(), std::max<int64_t>(storedSize, 0), offset)), '\0');
    if (stored.empty())
        return stored;
    in.Seek(offset);
    stored.resize(in.ReadSome(stored.data(), stored.size()));
    return stored;
}

std::string Unpack(InputFile& in, int64_t unpackedSize, int64_t storedSize, int64_t offset)
{
    if (storedSize <= 0)
        return {};
    return ZlibInflate(ReadStored(in, storedSize, offset), unpackedSize);
}

} // namespace

void ExtractToFile(const std::string& source, const std::string& target, bool compressed, int64_t unpackedSize,
                   int64_t storedSize, int64_t offset)
{
    try {
        OutputFile out(target, 0600);
        InputFile in(source);
        if (compressed) {
            const std::string data = Unpack(in, unpackedSize, storedSize, offset);
            out.Write(data.data(), data.size());
            return;
        }
        int64_t left = CopySize(in.Size(), unpackedSize, offset);
        std::vector<char> buffer(size_t(std::min<int64_t>(left, int64_t(kCopyBufferSize))));
        in.Seek(offset);
        while (left > 0) {
            const size_t n = in.ReadSome(buffer.data(), size_t(std::min<int64_t>(left, int64_t(buffer.size()))));
            if (n == 0)
                return;
            out.Write(buffer.data(), n);
            left -= int64_t(n);
        }
    } catch (const std::exception&) {
        // The caller's decoder reports the missing or short data.
    }
}

void ExtractToStream(MemoryStream& stream, const std::string& source, bool compressed, int64_t unpackedSize,
                     int64_t storedSize, int64_t offset)
{
    const size_t first = stream.Bytes.size();
    try {
        InputFile in(source);
        if (compressed) {
            stream.Bytes += Unpack(in, unpackedSize, storedSize, offset);
        } else {
            const int64_t size = CopySize(in.Size(), unpackedSize, offset);
            stream.Bytes.resize(first + size_t(size));
            in.Seek(offset);
            stream.Bytes.resize(first + in.ReadSome(stream.Bytes.data() + first, size_t(size)));
        }
        stream.Position = first;
    } catch (const std::exception&) {
        stream.Bytes.resize(first);
    }
}

} // namespace ss
