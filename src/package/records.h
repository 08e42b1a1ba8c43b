#pragma once
// Fixed-size records of the item, mask, sound and melody tables, and the in-memory extras.

#include <cstdint>
#include <string>

namespace ss {

constexpr int kItemRecordSize = 840;
constexpr int kMaskRecordSize = 16;
constexpr int kEnterSoundRecordSize = 20;
constexpr int kNamedDataEntrySize = 28;
constexpr int kNamedDataNameLength = 16;  // names are space-padded to exactly this

struct ItemRecord {
    int32_t DataOffset = 0;  // from PackageStart; melodies: from the start of the melody table
    int32_t UnpackedSize = 0;
    int32_t StoredSize = 0;  // 0 = stored as is
    std::string Extension;   // ".JPG", up to 5 bytes
    int32_t labelposition = 0;
    uint32_t fontcolor = 0;
    int32_t labelx = 0;
    int32_t labely = 0;
    uint32_t labelbg = 0;
    std::string fontname;  // up to 250 bytes
    int32_t LabelStyle = 0;
    int32_t fontsize = -1;
    std::string caption;  // up to 250 bytes
    int32_t labeltransparent = 0;
    int32_t labelantialiased = 0;
    int32_t labelshadow = 0;
    int32_t Duration = 0;
    int32_t ItemSizeMode = -1;
    int32_t MaskIndex = -1;
    int32_t SoundIndex = -1;
    int32_t ItemFlags = 0;
    std::string ItemEffects;  // one byte per effect number, up to 250
    int32_t ItemEffectSpeed = -1;

    bool operator==(const ItemRecord&) const = default;
};

struct MaskRecord {
    int32_t DataOffset = 0;
    int32_t UnpackedSize = 0;
    int32_t StoredSize = 0;
    uint8_t MaskFormat = 0;  // 0 BMP, 1 PNG, other GIF

    bool operator==(const MaskRecord&) const = default;
};

struct EnterSoundRecord {
    int32_t DataOffset = 0;
    int32_t UnpackedSize = 0;
    int32_t StoredSize = 0;
    std::string Extension;  // up to 7 bytes

    bool operator==(const EnterSoundRecord&) const = default;
};

// One per item, same index; non-empty for items added by media updates.
struct TExtraIMGData {
    std::string ExternalPath;
};

struct NamedDataEntry {
    std::string Name;    // as stored: space-padded to 16 bytes
    int32_t Offset = 0;  // from NamedDataBase
    int32_t Size = 0;

    bool operator==(const NamedDataEntry&) const = default;
};

// Records <-> bytes. Decoding never fails (strings are cut to their field); encoding zero-pads.
ItemRecord DecodeItemRecord(const uint8_t* bytes);
void EncodeItemRecord(const ItemRecord& r, uint8_t* bytes);
MaskRecord DecodeMaskRecord(const uint8_t* bytes);
void EncodeMaskRecord(const MaskRecord& r, uint8_t* bytes);
EnterSoundRecord DecodeEnterSoundRecord(const uint8_t* bytes);
void EncodeEnterSoundRecord(const EnterSoundRecord& r, uint8_t* bytes);
NamedDataEntry DecodeNamedDataEntry(const uint8_t* bytes);
void EncodeNamedDataEntry(const NamedDataEntry& e, uint8_t* bytes);

}  // namespace ss
