#include "package/zlib_codec.h"

#include <algorithm>
#include <stdexcept>
#include <zlib.h>

namespace ss {

std::string ZlibCompress(const std::string& data)
{
    uLongf size = compressBound(uLong(data.size()));
    std::string out(size, '\0');
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                  uLong(data.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
        throw std::runtime_error("zlib compression failed");
    out.resize(size);
    return out;
}

std::string ZlibInflate(std::string_view stored, int64_t unpackedSize)
{
    constexpr size_t kChunk = size_t(1) << 20;
    std::string out;
    if (unpackedSize <= 0 || stored.empty())
        return out;

    z_stream z{};
    if (inflateInit(&z) != Z_OK)
        return out;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stored.data()));
    z.avail_in = uInt(std::min<size_t>(stored.size(), UINT32_MAX));

    const size_t limit = size_t(unpackedSize);
    int status = Z_OK;
    while (status == Z_OK && out.size() < limit) {
        const size_t produced = out.size();
        const size_t room = std::min(kChunk, limit - produced);
        out.resize(produced + room);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + produced);
        z.avail_out = uInt(room);
        status = inflate(&z, Z_NO_FLUSH);
        out.resize(produced + (room - z.avail_out));
    }
    inflateEnd(&z);
    return out;
}

} // namespace ss
