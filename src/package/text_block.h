#pragma once
// The text block: 20 strings, each a u16 length followed by that many bytes.

#include "package/file_io.h"
#include "package/package_header.h"

#include <cstdint>
#include <string>

namespace ss {

// One u16 length and that many bytes from the file's position. A string that would run past `end`
// (the end of its section) is a PackageError.
std::string ReadPackageString(InputFile& file, int64_t end);

TSCVarSizeInfo ReadTextBlock(InputFile& file, int64_t start, int64_t length);

// Throws std::runtime_error for a string longer than 65535 bytes.
std::string EncodeTextBlock(const TSCVarSizeInfo& texts);

}  // namespace ss
