#pragma once
// The names under which header and record fields appear in manifests and in `inspect --json`.
// One table per record type, in file order, so that reading and writing JSON cannot drift apart.

#include "package/package_header.h"
#include "package/records.h"

#include <cstdint>
#include <span>
#include <string>
#include <variant>

namespace ss {

template <class Record>
using FieldMember =
    std::variant<int32_t Record::*, uint32_t Record::*, uint8_t Record::*, bool Record::*, std::string Record::*>;

// How a string member travels in JSON: as text (UTF-8 outside, Windows-1252 inside) or as an
// array of byte values (effect-selection strings, which are numbers rather than text).
enum class StringForm { Text, ByteValues };

template <class Record>
struct Field {
    const char* Name;
    FieldMember<Record> Member;
    int MaxBytes = 0;  // strings only: room in the record
    StringForm Form = StringForm::Text;
    bool Computed = false;  // counts, lengths and positions: the writer derives them from the contents
};

std::span<const Field<PackageHeader>> HeaderFields();
std::span<const Field<TSCVarSizeInfo>> TextFields();  // the named slots; the reserved ones are separate
std::span<const Field<ItemRecord>> ItemFields();
std::span<const Field<ItemRecord>> MelodyFields();  // melodies use only the first four item fields
std::span<const Field<MaskRecord>> MaskFields();
std::span<const Field<EnterSoundRecord>> SoundFields();

// Room in the file for a text block string (u16 length prefix) and for file-type extensions.
constexpr int kTextSlotMaxBytes = 65535;
constexpr int kExtensionBytes = 5;
constexpr int kSoundExtensionBytes = 7;

}  // namespace ss
