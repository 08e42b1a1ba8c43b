#pragma once
// A PCM WAV file of interleaved stereo 16-bit samples, written as the samples come.

#include <cstdint>
#include <fstream>
#include <span>
#include <string>

namespace ss {

class WavWriter {
public:
    // Creates `path` (replacing it); false with `error` set when it cannot.
    bool Open(const std::string& path, int rate, std::string& error);
    bool Append(std::span<const int16_t> stereo, std::string& error);
    // Puts the sizes into the header and closes the file.
    bool Close(std::string& error);

private:
    std::string path_;
    std::ofstream out_;
    int rate_ = 0;
    uint64_t dataBytes_ = 0;
};

}  // namespace ss
