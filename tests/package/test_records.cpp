// Every header and record field sits at its byte offset and width, and nowhere else.

#include "package/le_bytes.h"
#include "package/package_header.h"
#include "package/records.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace ss {
namespace {

using Bytes = std::vector<uint8_t>;
const Bytes kI32 = {0x04, 0x03, 0x02, 0x81};  // 0x81020304: also checks the sign bit position
// A true bool encodes as the single byte 1.
const Bytes kBool = {0x01};

template <class Record>
struct FieldCase {
    int Offset;
    std::function<void(Record&)> Set;
    Bytes Expected;
};

// clang-format off
#define I32_AT(off, field) {off, [](auto& r) { r.field = int32_t(0x81020304); }, kI32}
// Unsigned fields are expected to encode to the same four bytes as signed ones.
#define U32_AT(off, field) {off, [](auto& r) { r.field = 0x81020304u; }, kI32}
#define BOOL_AT(off, field) {off, [](auto& r) { r.field = true; }, kBool}
// A fixed character field with no length byte, so the five characters appear at the offset
// unchanged.
#define CHARS_AT(off, field) {off, [](auto& r) { r.field = ".ABCD"; }, {'.', 'A', 'B', 'C', 'D'}}
// A length-prefixed string: one count byte, then the characters.
#define SHORT_AT(off, field) {off, [](auto& r) { r.field = "xyz"; }, {3, 'x', 'y', 'z'}}
// clang-format on

// Encodes a default record and one with a single field set; the bytes must differ exactly at the
// field's place, and decoding must give the field back.
template <class Record>
void ExpectLayout(const std::vector<FieldCase<Record>>& cases, int size, void (*encode)(const Record&, uint8_t*),
                  Record (*decode)(const uint8_t*))
{
    // Both buffers start filled with 0xEE. base holds the default record's encoding, which is the
    // reference for every byte outside the tested field.
    Bytes base(size_t(size), 0xEE), bytes(size_t(size), 0xEE);
    encode(Record{}, base.data());
    for (const auto& c : cases) {
        SCOPED_TRACE("offset " + std::to_string(c.Offset));
        Record r;
        c.Set(r);
        encode(r, bytes.data());
        // Every byte in the field's range must match the expected encoding, and every other byte
        // must match the default encoding. A field that spills over or is also written somewhere
        // else fails.
        for (int i = 0; i < size; ++i) {
            const int inField = i - c.Offset;
            if (inField >= 0 && inField < int(c.Expected.size()))
                EXPECT_EQ(bytes[size_t(i)], c.Expected[size_t(inField)]) << "byte " << i;
            else
                EXPECT_EQ(bytes[size_t(i)], base[size_t(i)]) << "byte " << i;
        }
        // Decoding the bytes must rebuild the whole record, compared with its operator==.
        EXPECT_TRUE(decode(bytes.data()) == r);
    }
}

TEST(PackageRecords, HeaderFieldsAtTheirOffsets)
{
    // The fields run from offset 0 to 516. Gaps such as 4 to 7 are the reserved bytes that the
    // corrupt package test fills.
    const std::vector<FieldCase<PackageHeader>> cases = {
        I32_AT(0, PackageSize),
        I32_AT(8, ItemCount),
        I32_AT(12, MelodyCount),
        I32_AT(16, MaskCount),
        I32_AT(20, Seconds),
        I32_AT(24, DisplayOrder),
        I32_AT(28, ItemTableLength),
        I32_AT(32, BackgroundStoredLength),
        I32_AT(36, BackgroundLength),
        I32_AT(40, MaskTableLength),
        I32_AT(44, PreviewLength),
        I32_AT(48, MelodyTableLength),
        I32_AT(52, TextBlockLength),
        I32_AT(56, BannerLength),
        I32_AT(60, FlashCodeLength),
        I32_AT(68, ExitBannerStoredLength),
        I32_AT(72, ExitBannerLength),
        I32_AT(76, LogoLength),
        I32_AT(80, LogoStoredLength),
        I32_AT(84, SoundTableLength),
        I32_AT(88, SoundCount),
        U32_AT(92, BackgroundColour1),
        U32_AT(96, BackgroundColour2),
        I32_AT(100, BackgroundStyle),
        I32_AT(104, BackgroundPictureMode),
        BOOL_AT(108, DesktopBackground),
        BOOL_AT(109, RandomColours),
        BOOL_AT(110, RandomStyle),
        BOOL_AT(111, RefreshBackground),
        I32_AT(112, SizeMode),
        BOOL_AT(116, Loop),
        BOOL_AT(117, Mute),
        BOOL_AT(118, ShuffleMelody),
        BOOL_AT(119, DesktopStart),
        BOOL_AT(120, FirstItemIntro),
        BOOL_AT(121, VideoSoundOff),
        BOOL_AT(122, AllowCustomPlaylist),
        BOOL_AT(123, PlayOneRandom),
        BOOL_AT(124, ExitMouseMove),
        BOOL_AT(125, ExitMouseButton),
        BOOL_AT(126, ExitKeyboard),
        BOOL_AT(127, ExitESC),
        BOOL_AT(128, DisableTwoMonitors),
        BOOL_AT(129, WallpaperKeyEnabled),
        BOOL_AT(130, HideGeneralTab),
        BOOL_AT(131, HidePositionTab),
        BOOL_AT(132, HideEffectsTab),
        BOOL_AT(133, HideSoundTab),
        BOOL_AT(134, HideBehaviorTab),
        BOOL_AT(135, HideFeaturesTab),
        I32_AT(136, EffectSpeed),
        BOOL_AT(140, MotionDrift),
        BOOL_AT(141, MotionRotate),
        CHARS_AT(142, BackgroundExtension),
        CHARS_AT(147, ExitBannerExtension),
        CHARS_AT(152, LogoExtension),
        I32_AT(208, LogoPosition),
        I32_AT(212, LogoOffsetX),
        I32_AT(216, LogoOffsetY),
        BOOL_AT(224, AllowPresentation),
        BOOL_AT(225, MediaUpdatesEnabled),
        I32_AT(228, RssOrder),
        I32_AT(232, RssTransparentBack),
        U32_AT(236, RssPosition),
        I32_AT(240, RssMargin),
        BOOL_AT(244, RssAntialias),
        BOOL_AT(245, RssShadow),
        U32_AT(248, RssFontColour),
        SHORT_AT(252, RssFontName),
        BOOL_AT(503, RssItalic),
        BOOL_AT(504, RssBold),
        I32_AT(508, RssFontSize),
        BOOL_AT(512, KeepFrameAsBackground),
        BOOL_AT(513, HideClock),
        BOOL_AT(514, HideCalendar),
        BOOL_AT(515, DisableRSS),
        BOOL_AT(516, DisableAutoupdate),
    };
    // kHeaderSize bounds the byte loop, so bytes after the last field, up to the end of the
    // header, are also checked against the default.
    ExpectLayout(cases, kHeaderSize, EncodeHeader, DecodeHeader);
}

TEST(PackageRecords, ItemRecordFieldsAtTheirOffsets)
{
    // fontname at 40 and caption at 300 each run up to the next field, 252 bytes on from their
    // start.
    const std::vector<FieldCase<ItemRecord>> cases = {
        I32_AT(0, DataOffset),
        I32_AT(4, UnpackedSize),
        I32_AT(8, StoredSize),
        CHARS_AT(12, Extension),
        I32_AT(20, labelposition),
        U32_AT(24, fontcolor),
        I32_AT(28, labelx),
        I32_AT(32, labely),
        U32_AT(36, labelbg),
        SHORT_AT(40, fontname),
        I32_AT(292, LabelStyle),
        I32_AT(296, fontsize),
        SHORT_AT(300, caption),
        I32_AT(552, labeltransparent),
        I32_AT(556, labelantialiased),
        I32_AT(560, labelshadow),
        I32_AT(564, Duration),
        I32_AT(568, ItemSizeMode),
        I32_AT(572, MaskIndex),
        I32_AT(576, SoundIndex),
        I32_AT(580, ItemFlags),
        SHORT_AT(584, ItemEffects),
        I32_AT(836, ItemEffectSpeed),
    };
    ExpectLayout(cases, kItemRecordSize, EncodeItemRecord, DecodeItemRecord);
}

TEST(PackageRecords, SmallRecordFieldsAtTheirOffsets)
{
    // MaskFormat is a single byte at offset 12, so 0xA5 appears there alone.
    ExpectLayout<MaskRecord>({I32_AT(0, DataOffset),
                              I32_AT(4, UnpackedSize),
                              I32_AT(8, StoredSize),
                              {12, [](MaskRecord& r) { r.MaskFormat = 0xA5; }, {0xA5}}},
                             kMaskRecordSize, EncodeMaskRecord, DecodeMaskRecord);
    ExpectLayout<EnterSoundRecord>(
        {I32_AT(0, DataOffset), I32_AT(4, UnpackedSize), I32_AT(8, StoredSize), SHORT_AT(12, Extension)},
        kEnterSoundRecordSize, EncodeEnterSoundRecord, DecodeEnterSoundRecord);
    // The entry starts with its length-prefixed name; offset and size follow at 20 and 24.
    ExpectLayout<NamedDataEntry>({SHORT_AT(0, Name), I32_AT(20, Offset), I32_AT(24, Size)}, kNamedDataEntrySize,
                                 EncodeNamedDataEntry, DecodeNamedDataEntry);
}

TEST(PackageRecords, StringsAreCutToTheirFieldAndPaddingIsZero)
{
    ItemRecord r;
    // Extension holds five characters, so ".MPEG4" keeps ".MPEG". Byte 17, the first byte after
    // those five starting at 12, must be zero.
    r.Extension = ".MPEG4";
    // 300 characters exceed the caption field, which stores 250, as the length byte at offset 300
    // shows.
    r.caption = std::string(300, 'c');
    Bytes bytes(kItemRecordSize, 0xEE);
    EncodeItemRecord(r, bytes.data());
    EXPECT_EQ(bytes[17], 0);  // padding after the extension
    EXPECT_EQ(bytes[300], 250);
    const ItemRecord back = DecodeItemRecord(bytes.data());
    EXPECT_EQ(back.Extension, ".MPEG");
    EXPECT_EQ(back.caption, std::string(250, 'c'));

    // A length byte beyond its field's capacity (a corrupt sound record) never reads past the field.
    Bytes sound(kEnterSoundRecordSize, 'A');
    // A length of 200 is more than the field can hold. Decoding stops at the field's end and
    // yields seven 'A's.
    sound[12] = 200;
    EXPECT_EQ(DecodeEnterSoundRecord(sound.data()).Extension, "AAAAAAA");
    // A char[5] extension without terminator is exactly five bytes.
    EXPECT_EQ(GetCharArray(reinterpret_cast<const uint8_t*>(".JPEGX"), 5), ".JPEG");
}

TEST(PackageRecords, TextSlotsAndSectionLengths)
{
    TSCVarSizeInfo t;
    // Slot(i) maps each index to a named field or a Reserved entry. The checks below pin part of
    // that mapping: slot 3 is Reserved[0] and slot 15 is Reserved[8], with ExitLinkF1Url (10) and
    // ExitBannerLinkUrl (13) between them.
    for (int slot = 0; slot < TSCVarSizeInfo::kSlotCount; ++slot)
        t.Slot(slot) = std::to_string(slot);
    EXPECT_EQ(t.SaverTitle, "0");
    EXPECT_EQ(t.WebsiteUrl, "2");
    EXPECT_EQ(t.ExitLinkF1Url, "10");
    EXPECT_EQ(t.ExitBannerLinkUrl, "13");
    EXPECT_EQ(t.DefaultEffects, "16");
    EXPECT_EQ(t.RssUrl, "19");
    EXPECT_EQ(t.Reserved[0], "3");
    EXPECT_EQ(t.Reserved[8], "15");
    // Index 20 lies beyond the slots and throws rather than reading past them.
    EXPECT_THROW(t.Slot(20), std::out_of_range);

    PackageHeader h;
    // Each length is a different power of two, so any sum shows exactly which lengths it includes.
    h.PackageSize = 10000;
    h.FlashCodeLength = 1;
    h.PreviewLength = 2;
    h.BannerLength = 4;
    h.ExitBannerStoredLength = 8;
    h.LogoStoredLength = 16;
    h.ItemTableLength = 32;
    h.MaskTableLength = 64;
    h.SoundTableLength = 128;
    h.BackgroundStoredLength = 256;
    h.MelodyTableLength = 512;
    h.TextBlockLength = 1024;
    EXPECT_EQ(SectionLength(h, Section::BackgroundImage), 256);
    // The eleven other lengths add up to 1 + 2 + ... + 1024 = 2047. Named data gets whatever is
    // left of PackageSize after them and the trailer.
    EXPECT_EQ(SectionLength(h, Section::NamedData), 10000 - kTrailerSize - 2047);
}

}  // namespace
}  // namespace ss
