#pragma once
// Writes interleaved stereo 16-bit samples as a PCM WAV file.

#include <cstdint>
#include <string>
#include <vector>

namespace ss {

// False with `error` set when the file cannot be written.
bool WriteWavFile(const std::string& path, const std::vector<int16_t>& stereo, int rate, std::string& error);

} // namespace ss
