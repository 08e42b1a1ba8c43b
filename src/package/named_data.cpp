/*
 * Loads the named-data table, which is a 4-byte entry count followed by fixed-size entries, and
 * looks entries up by name. A lookup compares whole padded keys, so callers pass plain names and
 * NamedDataKey pads or cuts them to kNamedDataNameLength bytes.
 */
#include "package/named_data.h"

#include "package/le_bytes.h"

#include <algorithm>

namespace ss {

void ReadNamedDataTable(InputFile& file, int64_t start, int64_t end, Package& package)
{
    uint8_t countBytes[4];
    if (end - start < 4)
        throw PackageError("named data table missing");
    file.Seek(start);
    file.Read(countBytes, 4);
    const int64_t count = GetU32(countBytes);
    // The count is checked against the section before anything is allocated. A corrupt count
    // therefore throws instead of asking for a huge buffer.
    if (count * kNamedDataEntrySize > end - start - 4)
        throw PackageError("named data table runs past the end");

    std::vector<uint8_t> bytes(size_t(count * kNamedDataEntrySize));
    file.Read(bytes.data(), bytes.size());
    package.NamedDataTable.clear();
    package.NamedDataTable.reserve(size_t(count));
    for (int64_t i = 0; i < count; ++i)
        package.NamedDataTable.push_back(DecodeNamedDataEntry(bytes.data() + i * kNamedDataEntrySize));
    package.NamedDataBase = start + 4 + count * kNamedDataEntrySize;
}

std::string NamedDataKey(std::string_view name)
{
    std::string key(name.substr(0, kNamedDataNameLength));
    key.resize(kNamedDataNameLength, ' ');
    return key;
}

const NamedDataEntry* FindNamedData(const std::vector<NamedDataEntry>& table, std::string_view name)
{
    const std::string key = NamedDataKey(name);
    const auto it = std::find_if(table.begin(), table.end(), [&](const NamedDataEntry& e) { return e.Name == key; });
    return it == table.end() ? nullptr : &*it;
}

}  // namespace ss
