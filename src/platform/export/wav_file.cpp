#include "platform/export/wav_file.h"

#include <algorithm>

namespace ss {

namespace {

void Le(std::string& out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((v >> (8 * i)) & 0xFF));
}

// The sizes are 32-bit: a track past 4 GiB (over six hours) says the largest size it can.
std::string Header(int rate, uint64_t dataBytes)
{
    const auto data = uint32_t(std::min<uint64_t>(dataBytes, UINT32_MAX - 36));
    std::string header = "RIFF";
    Le(header, 36 + data, 4);
    header += "WAVEfmt ";
    Le(header, 16, 4);
    Le(header, 1, 2);  // PCM
    Le(header, 2, 2);  // channels
    Le(header, uint32_t(rate), 4);
    Le(header, uint32_t(rate) * 4, 4);  // bytes per second
    Le(header, 4, 2);                   // bytes per frame
    Le(header, 16, 2);                  // bits per sample
    header += "data";
    Le(header, data, 4);
    return header;
}

}  // namespace

bool WavWriter::Open(const std::string& path, int rate, std::string& error)
{
    path_ = path;
    rate_ = rate;
    dataBytes_ = 0;
    out_.open(path, std::ios::binary | std::ios::trunc);
    const std::string header = Header(rate, 0);
    if (!out_ || !out_.write(header.data(), std::streamsize(header.size()))) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool WavWriter::Append(std::span<const int16_t> stereo, std::string& error)
{
    // The samples are little-endian in memory on every machine this builds for.
    if (!out_.write(reinterpret_cast<const char*>(stereo.data()), std::streamsize(stereo.size_bytes()))) {
        error = "cannot write " + path_;
        return false;
    }
    dataBytes_ += stereo.size_bytes();
    return true;
}

bool WavWriter::Close(std::string& error)
{
    const std::string header = Header(rate_, dataBytes_);
    out_.seekp(0);
    out_.write(header.data(), std::streamsize(header.size()));
    out_.close();
    if (!out_) {
        error = "cannot write " + path_;
        return false;
    }
    return true;
}

}  // namespace ss
