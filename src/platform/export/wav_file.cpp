#include "platform/export/wav_file.h"

#include <fstream>

namespace ss {

namespace {

void Le(std::string& out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((v >> (8 * i)) & 0xFF));
}

} // namespace

bool WriteWavFile(const std::string& path, const std::vector<int16_t>& stereo, int rate, std::string& error)
{
    const uint32_t dataBytes = uint32_t(stereo.size() * 2);
    std::string header = "RIFF";
    Le(header, 36 + dataBytes, 4);
    header += "WAVEfmt ";
    Le(header, 16, 4);
    Le(header, 1, 2);  // PCM
    Le(header, 2, 2);  // channels
    Le(header, uint32_t(rate), 4);
    Le(header, uint32_t(rate) * 4, 4);  // bytes per second
    Le(header, 4, 2);                   // bytes per frame
    Le(header, 16, 2);                  // bits per sample
    header += "data";
    Le(header, dataBytes, 4);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(header.data(), std::streamsize(header.size()));
    // The samples are little-endian in memory on every machine this builds for.
    out.write(reinterpret_cast<const char*>(stereo.data()), std::streamsize(dataBytes));
    out.close();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace ss
