/*
 * Packs a string into one zlib stream, and unpacks a stored stream through a reader that refills
 * an input buffer of at most 64 KiB as inflate consumes it. The reader counts down the stored
 * bytes so it never reads past its section, and it stays ended once inflate returns anything but
 * Z_OK.
 */
#include "package/zlib_codec.h"

#include <algorithm>
#include <stdexcept>

namespace ss {

namespace {

constexpr size_t kInputChunk = size_t(64) << 10;

}  // namespace

std::string ZlibCompress(const std::string& data)
{
    // compressBound is the worst case, so one compress2 call has room; size then becomes the
    // number of bytes written.
    uLongf size = compressBound(uLong(data.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                  uLong(data.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib compression failed");
    out.resize(size);
    return out;
}

ZlibReader::ZlibReader(InputFile& file, int64_t storedSize) : file_(file), storedLeft_(std::max<int64_t>(storedSize, 0))
{
    // An empty size or a failed init leaves the reader ended, so Read returns 0 and the destructor
    // skips inflateEnd.
    started_ = storedLeft_ > 0 && inflateInit(&z_) == Z_OK;
    ended_ = !started_;
    if (started_)
        input_.resize(size_t(std::min<int64_t>(storedLeft_, int64_t(kInputChunk))));
}

ZlibReader::~ZlibReader()
{
    if (started_)
        inflateEnd(&z_);
}

size_t ZlibReader::Read(char* dst, size_t n)
{
    z_.next_out = reinterpret_cast<Bytef*>(dst);
    z_.avail_out = uInt(std::min<size_t>(n, UINT32_MAX));
    while (!ended_ && z_.avail_out > 0) {
        if (z_.avail_in == 0) {
            const size_t want = size_t(std::min<int64_t>(storedLeft_, int64_t(input_.size())));
            const size_t got = file_.ReadSome(input_.data(), want);
            storedLeft_ -= int64_t(got);
            z_.next_in = reinterpret_cast<Bytef*>(input_.data());
            z_.avail_in = uInt(got);
        }
        // Anything but Z_OK ends it: the stream's end, corrupt data, or no progress possible because
        // the stored bytes ran out.
        ended_ = inflate(&z_, Z_NO_FLUSH) != Z_OK;
    }
    return std::min<size_t>(n, UINT32_MAX) - z_.avail_out;
}

}  // namespace ss
