/*
 * Reads and writes the text block, whose slots are stored back to back, each as a u16 length
 * prefix and that many bytes. Reading checks every string against the section's end, and encoding
 * refuses strings too long for the prefix.
 */
#include "package/text_block.h"

#include "package/le_bytes.h"
#include "package/package_error.h"

#include <limits>
#include <stdexcept>

namespace ss {

std::string ReadPackageString(InputFile& file, int64_t end)
{
    uint8_t prefix[2];
    // Each check comes before its read, so a length of 300 with 100 bytes left in the section
    // throws rather than reading into what follows.
    if (file.Position() + 2 > end)
        throw PackageError("text block too short");
    file.Read(prefix, 2);
    const uint16_t length = GetU16(prefix);
    if (file.Position() + length > end)
        throw PackageError("text block too short");
    std::string s(length, '\0');
    file.Read(s.data(), length);
    return s;
}

TSCVarSizeInfo ReadTextBlock(InputFile& file, int64_t start, int64_t length)
{
    TSCVarSizeInfo texts;
    file.Seek(start);
    for (int slot = 0; slot < TSCVarSizeInfo::kSlotCount; ++slot)
        texts.Slot(slot) = ReadPackageString(file, start + length);
    return texts;
}

std::string EncodeTextBlock(const TSCVarSizeInfo& texts)
{
    std::string block;
    for (int slot = 0; slot < TSCVarSizeInfo::kSlotCount; ++slot) {
        const std::string& s = texts.Slot(slot);
        if (s.size() > std::numeric_limits<uint16_t>::max())
            throw std::runtime_error("text " + std::to_string(slot) + " longer than 65535 bytes");
        uint8_t prefix[2];
        PutU16(prefix, uint16_t(s.size()));
        block.append(reinterpret_cast<const char*>(prefix), 2);
        block += s;
    }
    return block;
}

}  // namespace ss
