#pragma once
// Writes a composed frame as an RGB PNG file (the alpha of a screen frame has no meaning).

#include "core/bitmap32.h"

#include <string>

namespace ss {

// Same frame, same bytes: no time stamps or other varying chunks are written. Returns false
// with `error` set when the file cannot be written.
bool WritePngFrame(const Bitmap32& frame, const std::string& path, std::string& error);

} // namespace ss
