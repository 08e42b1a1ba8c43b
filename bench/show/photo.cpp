/*
 * Fills an RGB buffer row by row with sine shading, optional hashed noise and an optional flat
 * colour patch. It then compresses the buffer to a JPEG in memory with libjpeg-turbo and returns
 * the bytes as a string.
 */
#include "photo.h"

#include <turbojpeg.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <vector>

namespace ss {

std::string EncodePhoto(int width, int height, bool texture, std::optional<uint32_t> mark)
{
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    uint8_t* p = rgb.data();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The patch covers pixels within 299 of the centre on each axis, and there each
            // channel takes one byte of *mark, with red from bits 16-23 when c = 0.
            const bool marked = mark && std::abs(x - width / 2) < 300 && std::abs(y - height / 2) < 300;
            for (int c = 0; c < 3; ++c) {
                const int smooth = int(128 + 90 * std::sin((x * (c + 1)) / 310.0 + y / 270.0));
                // The hashed noise runs from -8 to 8 and is the same for a given pixel on every
                // call.
                const int noise = texture ? int(((uint32_t(x) * 73856093u) ^ (uint32_t(y) * 19349663u)) % 17) - 8 : 0;
                *p++ = marked ? uint8_t(*mark >> (16 - 8 * c)) : uint8_t(std::clamp(smooth + noise, 0, 255));
            }
        }
    tjhandle handle = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    // A pitch of 0 means the rows are packed at width * 3 bytes.
    if (tjCompress2(handle, rgb.data(), width, 0, height, TJPF_RGB, &jpeg, &size, TJSAMP_420, 85, 0) != 0)
        throw std::runtime_error(tjGetErrorStr2(handle));
    std::string bytes(reinterpret_cast<char*>(jpeg), size);
    tjFree(jpeg);
    tjDestroy(handle);
    return bytes;
}

}  // namespace ss
