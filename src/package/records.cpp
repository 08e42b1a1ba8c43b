/*
 * Converts the fixed-size records of the item, mask, sound and named-data tables to and from
 * bytes. Each record type has one visitor template that lists its fields with their byte offsets
 * and widths. That same list drives decoding through FieldDecoder and encoding through
 * FieldEncoder, so each position is written once and both directions stay in step. Encoding zeroes
 * the whole record first, so padding and unused bytes come out zero.
 */
#include "package/records.h"

#include "package/le_bytes.h"

#include <cstring>

namespace ss {

namespace {

// Byte layouts, one line per field. Padding is not listed: ignored on read, zero on write.
template <class Record, class Visitor>
void VisitItemRecord(Record& r, const Visitor& v)
{
    v.I32(0, r.DataOffset);
    v.I32(4, r.UnpackedSize);
    v.I32(8, r.StoredSize);
    v.Chars(12, 5, r.Extension);
    v.I32(20, r.labelposition);
    v.U32(24, r.fontcolor);
    v.I32(28, r.labelx);
    v.I32(32, r.labely);
    v.U32(36, r.labelbg);
    v.Short(40, 250, r.fontname);
    v.I32(292, r.LabelStyle);
    v.I32(296, r.fontsize);
    v.Short(300, 250, r.caption);
    v.I32(552, r.labeltransparent);
    v.I32(556, r.labelantialiased);
    v.I32(560, r.labelshadow);
    v.I32(564, r.Duration);
    v.I32(568, r.ItemSizeMode);
    v.I32(572, r.MaskIndex);
    v.I32(576, r.SoundIndex);
    v.I32(580, r.ItemFlags);
    v.Short(584, 250, r.ItemEffects);
    // The last field sits at 836 and is 4 bytes wide, so it ends at 840, which is kItemRecordSize.
    v.I32(836, r.ItemEffectSpeed);
}

template <class Record, class Visitor>
void VisitMaskRecord(Record& r, const Visitor& v)
{
    v.I32(0, r.DataOffset);
    v.I32(4, r.UnpackedSize);
    v.I32(8, r.StoredSize);
    // The format byte sits at 12 in a 16-byte record, which leaves bytes 13 to 15 as padding.
    v.Byte(12, r.MaskFormat);
}

template <class Record, class Visitor>
void VisitEnterSoundRecord(Record& r, const Visitor& v)
{
    v.I32(0, r.DataOffset);
    v.I32(4, r.UnpackedSize);
    v.I32(8, r.StoredSize);
    // The extension starts at 12 and its 7 bytes fit inside the 20-byte record.
    v.Short(12, 7, r.Extension);
}

template <class Entry, class Visitor>
void VisitNamedDataEntry(Entry& e, const Visitor& v)
{
    // The name has kNamedDataNameLength (16) bytes at offset 0; Size at 24 ends at 28, which is
    // kNamedDataEntrySize.
    v.Short(0, kNamedDataNameLength, e.Name);
    v.I32(20, e.Offset);
    v.I32(24, e.Size);
}

}  // namespace

ItemRecord DecodeItemRecord(const uint8_t* bytes)
{
    ItemRecord r;
    VisitItemRecord(r, FieldDecoder{bytes});
    return r;
}

void EncodeItemRecord(const ItemRecord& r, uint8_t* bytes)
{
    // The visitor writes only the listed fields, so without this zeroing the padding would keep
    // whatever the caller's buffer already held.
    std::memset(bytes, 0, kItemRecordSize);
    VisitItemRecord(r, FieldEncoder{bytes});
}

MaskRecord DecodeMaskRecord(const uint8_t* bytes)
{
    MaskRecord r;
    VisitMaskRecord(r, FieldDecoder{bytes});
    return r;
}

void EncodeMaskRecord(const MaskRecord& r, uint8_t* bytes)
{
    std::memset(bytes, 0, kMaskRecordSize);
    VisitMaskRecord(r, FieldEncoder{bytes});
}

EnterSoundRecord DecodeEnterSoundRecord(const uint8_t* bytes)
{
    EnterSoundRecord r;
    VisitEnterSoundRecord(r, FieldDecoder{bytes});
    return r;
}

void EncodeEnterSoundRecord(const EnterSoundRecord& r, uint8_t* bytes)
{
    std::memset(bytes, 0, kEnterSoundRecordSize);
    VisitEnterSoundRecord(r, FieldEncoder{bytes});
}

NamedDataEntry DecodeNamedDataEntry(const uint8_t* bytes)
{
    NamedDataEntry e;
    VisitNamedDataEntry(e, FieldDecoder{bytes});
    return e;
}

void EncodeNamedDataEntry(const NamedDataEntry& e, uint8_t* bytes)
{
    std::memset(bytes, 0, kNamedDataEntrySize);
    VisitNamedDataEntry(e, FieldEncoder{bytes});
}

}  // namespace ss
