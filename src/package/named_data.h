#pragma once
// The named-data table: overlay artwork and parameters fetched by name ("o:clock:face").

#include "package/file_io.h"
#include "package/package.h"
#include "package/records.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

// Reads the entry count and the entries of the section [start, end) into package.NamedDataTable and
// sets package.NamedDataBase to the first byte after the entries. The data blocks are not read.
void ReadNamedDataTable(InputFile& file, int64_t start, int64_t end, Package& package);

// The stored form of a name: space-padded, or cut, to exactly 16 bytes.
std::string NamedDataKey(std::string_view name);

// First entry in file order whose stored name equals NamedDataKey(name) byte for byte; nullptr if none.
const NamedDataEntry* FindNamedData(const std::vector<NamedDataEntry>& table, std::string_view name);

}  // namespace ss
