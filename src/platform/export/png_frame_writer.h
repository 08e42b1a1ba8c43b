#pragma once
// Writes a composed frame as an RGB PNG file (the alpha of a screen frame has no meaning).

#include "core/bitmap32.h"

#include <string>

namespace ss {

// Same frame, same bytes: no time stamps or other varying chunks are written. False when
// libpng fails.
bool EncodePngFrame(const Bitmap32& frame, std::string& png);

// Returns false with `error` set when the file cannot be written.
bool WriteFrameFile(const std::string& bytes, const std::string& path, std::string& error);

// Both at once.
bool WritePngFrame(const Bitmap32& frame, const std::string& path, std::string& error);

}  // namespace ss
