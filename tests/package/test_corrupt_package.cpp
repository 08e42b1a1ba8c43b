// Damaged and hostile files: every one is refused with PackageError, quickly and without large
// allocations (ASan builds abort on an allocation of gigabytes).

#include "package/le_bytes.h"
#include "package/package.h"
#include "package_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>

namespace ss {
namespace {

using test::ReadAll;
using test::ScratchDir;
using test::WriteAll;

// A bare package (no player bytes): two items, a mask, a melody, texts and named data.
std::string ValidPackage(const ScratchDir& dir)
{
    // Default-sized contents keep the file small and its structure known: two item records, one
    // mask record and one melody record.
    PackageContents c;
    c.Items.resize(2);
    c.Items[0].Blob.Data = "item zero";
    c.Items[1].Blob = {"item one", true};
    c.Masks.resize(1);
    c.Melodies.resize(1);
    c.Texts.SaverTitle = "Title";
    c.NamedData = {{"o:cld:bg", "BG"}};
    // Written with the real writer, so the offsets patched below follow the layout it actually
    // produces.
    WritePackage(c, "", dir.File("valid"));
    return ReadAll(dir.File("valid"));
}

// Points at the header at the start of the trailer. The file must still be at least kTrailerSize
// bytes long when this is called.
uint8_t* Header(std::string& file)
{
    return reinterpret_cast<uint8_t*>(file.data() + file.size() - kTrailerSize);
}
void SetHeaderI32(std::string& file, int offset, int32_t v)
{
    PutI32(Header(file) + offset, v);
}
int32_t HeaderI32(std::string& file, int offset)
{
    return GetI32(Header(file) + offset);
}
// The package starts at the file size minus PackageSize, which is read from the header's first
// four bytes 530 bytes before the end. The loop then adds the length of each section whose enum
// value comes before NamedData, which relies on the sections being laid out in enum order.
int64_t NamedDataStart(const std::string& file)
{
    int64_t start = int64_t(file.size()) - GetI32(reinterpret_cast<const uint8_t*>(file.data() + file.size() - 530));
    for (int k = 0; k < int(Section::NamedData); ++k)
        start +=
            SectionLength(DecodeHeader(reinterpret_cast<const uint8_t*>(file.data() + file.size() - 530)), Section(k));
    return start;
}

struct Corruption {
    const char* Name;
    std::function<void(std::string&)> Apply;
};

TEST(CorruptPackage, EveryDamageIsAPackageError)
{
    ScratchDir dir;
    const std::string valid = ValidPackage(dir);
    ASSERT_NO_THROW(ReadPackage(dir.File("valid")));

    // Each case edits a copy of the valid file. Header offsets such as 8 (ItemCount) and 28
    // (ItemTableLength) are the ones pinned in the records test.
    const std::vector<Corruption> cases = {
        {"empty file", [](std::string& f) { f.clear(); }},
        {"shorter than a trailer", [](std::string& f) { f = f.substr(f.size() - 529); }},
        {"signature in other case", [](std::string& f) { f[f.size() - 1] = 'G'; }},
        {"signature shifted by one",
         [](std::string& f) {
             // Shifts the last ten bytes one place later and drops the final byte, so the size
             // stays the same but the signature no longer lines up.
             f.insert(f.size() - 10, "V");
             f.pop_back();
         }},
        {"bytes after the signature", [](std::string& f) { f += '\0'; }},
        {"bare program without package", [](std::string& f) { f = std::string(4096, 'x'); }},
        {"byte cut from the middle", [](std::string& f) { f.erase(f.size() / 2, 1); }},
        {"package size above file size", [](std::string& f) { SetHeaderI32(f, 0, int32_t(f.size()) + 1); }},
        {"package size below trailer", [](std::string& f) { SetHeaderI32(f, 0, 529); }},
        {"package size negative", [](std::string& f) { SetHeaderI32(f, 0, INT32_MIN); }},
        {"huge item count, tiny table", [](std::string& f) { SetHeaderI32(f, 8, INT32_MAX); }},
        {"item count one too many", [](std::string& f) { SetHeaderI32(f, 8, 3); }},
        {"negative item count", [](std::string& f) { SetHeaderI32(f, 8, -1); }},
        {"huge melody count", [](std::string& f) { SetHeaderI32(f, 12, INT32_MAX); }},
        {"huge mask count", [](std::string& f) { SetHeaderI32(f, 16, INT32_MAX); }},
        {"huge sound count", [](std::string& f) { SetHeaderI32(f, 88, INT32_MAX); }},
        {"negative item table length", [](std::string& f) { SetHeaderI32(f, 28, -840); }},
        {"item table past the end", [](std::string& f) { SetHeaderI32(f, 28, INT32_MAX); }},
        {"every length at maximum",
         [](std::string& f) {
             // The eleven lengths that place sections, the same eleven the SectionLength test
             // sets. The unpacked lengths at 36, 72 and 76 are left alone.
             for (int off : {28, 32, 40, 44, 48, 52, 56, 60, 68, 80, 84})
                 SetHeaderI32(f, off, INT32_MAX);
         }},
        {"lengths whose sum wraps",
         [](std::string& f) {
             // In 32-bit arithmetic, INT32_MAX + (INT32_MIN + 100) wraps to 99, which would look
             // like a small total that fits the file.
             SetHeaderI32(f, 60, INT32_MAX);
             SetHeaderI32(f, 44, INT32_MIN + 100);
         }},
        {"text block cut short", [](std::string& f) { SetHeaderI32(f, 52, 3); }},
        {"text string longer than its block",
         [](std::string& f) {
             // The text block lies just before the named data, so it starts at NamedDataStart
             // minus TextBlockLength. Its first two bytes are then set to the largest 16-bit
             // value.
             const int64_t textStart = NamedDataStart(f) - HeaderI32(f, 52);
             PutU16(reinterpret_cast<uint8_t*>(f.data() + textStart), 0xFFFF);
         }},
        {"text block swallows the named data",
         [](std::string& f) { SetHeaderI32(f, 52, HeaderI32(f, 52) + int32_t(f.size() - 530 - NamedDataStart(f))); }},
        {"named data count huge",
         [](std::string& f) { PutU32(reinterpret_cast<uint8_t*>(f.data() + NamedDataStart(f)), 0xFFFFFFFFu); }},
        {"named data entries run into the trailer",
         [](std::string& f) {
             const int64_t start = NamedDataStart(f);
             // Computes the free bytes after the 4-byte count, divides by the entry size and adds
             // one. The result is one entry more than fits, so the last entry runs into the
             // trailer.
             const auto count = uint32_t((int64_t(f.size()) - 530 - start - 4) / kNamedDataEntrySize + 1);
             PutU32(reinterpret_cast<uint8_t*>(f.data() + start), count);
         }},
    };
    // Every damaged file must fail both the full read and the flash code read. ReadFlashCode
    // reports failure as nullopt instead of throwing.
    for (const Corruption& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string file = valid;
        c.Apply(file);
        WriteAll(dir.File("bad"), file);
        EXPECT_THROW(ReadPackage(dir.File("bad")), PackageError);
        EXPECT_EQ(ReadFlashCode(dir.File("bad")), std::nullopt);
    }
    // A missing path and a folder path fail the same way as damaged content does.
    EXPECT_THROW(ReadPackage(dir.File("missing")), PackageError);
    EXPECT_THROW(ReadPackage(dir.Path()), PackageError);
}

// The lengths, not the counts, say where each section starts: a longer item table than its
// records need moves every later section, and the reader follows.
TEST(CorruptPackage, LengthsNotCountsPlaceTheSections)
{
    ScratchDir dir;
    std::string file = ValidPackage(dir);
    const Package before = ReadPackage(dir.File("valid"));
    const int64_t tableEnd = before.Location.SectionStart(Section::MaskTable);
    // Puts 840 filler bytes exactly where the mask table began. ItemTableLength and PackageSize
    // both grow by the same amount, so the header still describes a consistent package.
    file.insert(size_t(tableEnd), 840, '\x7f');
    SetHeaderI32(file, 28, HeaderI32(file, 28) + 840);
    SetHeaderI32(file, 0, HeaderI32(file, 0) + 840);
    WriteAll(dir.File("longer"), file);

    const Package after = ReadPackage(dir.File("longer"));
    // The item count is unchanged, so the filler is skipped rather than read as records.
    // Everything after it moves by 840, which shows in NamedDataBase.
    EXPECT_EQ(after.Items, before.Items);
    EXPECT_EQ(after.Masks, before.Masks);
    EXPECT_EQ(after.Melodies, before.Melodies);
    EXPECT_EQ(after.Texts, before.Texts);
    EXPECT_EQ(after.NamedDataTable, before.NamedDataTable);
    EXPECT_EQ(after.NamedDataBase, before.NamedDataBase + 840);
}

// Reserved header bytes are never interpreted.
TEST(CorruptPackage, ReservedHeaderBytesAreIgnored)
{
    ScratchDir dir;
    std::string file = ValidPackage(dir);
    // These are offsets that no field in the header layout test covers, such as 4 to 7 between
    // PackageSize and ItemCount, or 505 to 507 between RssBold and RssFontSize.
    for (int off : {4, 5, 6, 7, 64, 157, 200, 207, 220, 226, 246, 505, 517, 519})
        Header(file)[off] = 0xFF;
    WriteAll(dir.File("reserved"), file);
    EXPECT_EQ(ReadPackage(dir.File("reserved")).Header(), ReadPackage(dir.File("valid")).Header());
}

}  // namespace
}  // namespace ss
