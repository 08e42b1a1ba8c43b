// Writer -> reader: every header field, every text, every record and every blob comes back.

#include "package/extraction.h"
#include "package/package.h"
#include "package/saver_data_provider.h"
#include "package_fixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace ss {
namespace {

using test::ReadAll;
using test::SampleContents;
using test::ScratchDir;
using test::WriteAll;

// Passes stored > 0 as ExtractToStream's compressed flag, so callers give 0 for sections kept as
// is. The bytes at offset in the package file go through a MemoryStream and come back as a string.
std::string Extract(const Package& p, int64_t offset, int32_t unpacked, int32_t stored)
{
    MemoryStream s;
    ExtractToStream(s, p.Location.Path, stored > 0, unpacked, stored, offset);
    return s.Bytes;
}

// The fields the writer sets itself; everything else must come back as given.
PackageHeader WithWriterFields(PackageHeader expected, const PackageHeader& read)
{
    // Copies every count, length and size from the read header into the expected one through
    // pointers to members. The comparison at the caller then checks only the fields the test
    // supplied itself.
    for (auto field :
         {&PackageHeader::PackageSize, &PackageHeader::ItemCount, &PackageHeader::MelodyCount,
          &PackageHeader::MaskCount, &PackageHeader::ItemTableLength, &PackageHeader::BackgroundStoredLength,
          &PackageHeader::BackgroundLength, &PackageHeader::MaskTableLength, &PackageHeader::PreviewLength,
          &PackageHeader::MelodyTableLength, &PackageHeader::TextBlockLength, &PackageHeader::BannerLength,
          &PackageHeader::FlashCodeLength, &PackageHeader::ExitBannerStoredLength, &PackageHeader::ExitBannerLength,
          &PackageHeader::LogoLength, &PackageHeader::LogoStoredLength, &PackageHeader::SoundTableLength,
          &PackageHeader::SoundCount})
        expected.*field = read.*field;
    // The image extensions are also chosen by the writer, so they are taken from the read header
    // too; the test checks their values on their own.
    expected.BackgroundExtension = read.BackgroundExtension;
    expected.ExitBannerExtension = read.ExitBannerExtension;
    expected.LogoExtension = read.LogoExtension;
    return expected;
}

TEST(PackageRoundTrip, EveryFieldAndBlobComesBack)
{
    ScratchDir dir;
    // The player is 12345 bytes of 'P', so the package must start at 12345 and the output's first
    // 12345 bytes must equal the player.
    const std::string player = std::string(12345, 'P');
    WriteAll(dir.File("player"), player);
    ::chmod(dir.File("player").c_str(), 0751);
    const PackageContents in = SampleContents();
    WritePackage(in, dir.File("player"), dir.File("show.exe"));

    const Package p = ReadPackage(dir.File("show.exe"));
    const PackageHeader& h = p.Header();
    // The package follows the player: its start is the player's length, and the file size is that
    // length plus PackageSize.
    EXPECT_EQ(p.Location.PackageStart, int64_t(player.size()));
    EXPECT_EQ(p.Location.FileSize, int64_t(player.size()) + h.PackageSize);
    EXPECT_EQ(ReadAll(dir.File("show.exe")).substr(0, player.size()), player);
    // Once the writer-set fields are overwritten, equality means every other header field came
    // back as given. The lines after it pin the writer-set values for the sample.
    EXPECT_EQ(h, WithWriterFields(in.Header, h));
    EXPECT_EQ(h.ItemCount, 3);
    // The item table holds one fixed-size record per item: 3 items give 3 * kItemRecordSize.
    EXPECT_EQ(h.ItemTableLength, 3 * kItemRecordSize);
    EXPECT_EQ(h.MaskCount, 2);
    EXPECT_EQ(h.SoundCount, 2);
    EXPECT_EQ(h.MelodyCount, 2);
    EXPECT_EQ(h.ExitBannerExtension, ".PNG");
    EXPECT_EQ(h.LogoExtension, ".GIF");
    EXPECT_EQ(h.BackgroundExtension, ".JPG");
    EXPECT_EQ(p.Texts, in.Texts);

    // Sections: stored as is, or one zlib stream each.
    EXPECT_EQ(ReadFlashCode(p.Location.Path), in.FlashCode);
    // Preview and banner pass a stored length of 0 and are read as plain bytes. Exit banner, logo
    // and background pass their stored lengths and are read as compressed when those are non-zero.
    EXPECT_EQ(Extract(p, p.Location.SectionStart(Section::PreviewImage), h.PreviewLength, 0), in.Preview);
    EXPECT_EQ(Extract(p, p.Location.SectionStart(Section::BannerImage), h.BannerLength, 0), in.Banner);
    EXPECT_EQ(Extract(p, p.Location.SectionStart(Section::ExitBanner), h.ExitBannerLength, h.ExitBannerStoredLength),
              in.ExitBanner);
    EXPECT_EQ(Extract(p, p.Location.SectionStart(Section::Logo), h.LogoLength, h.LogoStoredLength), in.Logo);
    EXPECT_EQ(
        Extract(p, p.Location.SectionStart(Section::BackgroundImage), h.BackgroundLength, h.BackgroundStoredLength),
        in.Background);

    // Records: every field as given, data found through the offsets the writer set.
    ASSERT_EQ(p.Items.size(), in.Items.size());
    // ExtraData runs parallel to Items, one entry per record.
    ASSERT_EQ(p.ExtraData.size(), in.Items.size());
    for (size_t i = 0; i < in.Items.size(); ++i) {
        SCOPED_TRACE(i);
        // Starts from the record as given and takes the data offset and both sizes from what was
        // read, since the writer sets them. Every other field must match.
        ItemRecord expected = in.Items[i].Record;
        const ItemRecord& r = p.Items[i];
        expected.DataOffset = r.DataOffset;
        expected.UnpackedSize = r.UnpackedSize;
        expected.StoredSize = r.StoredSize;
        EXPECT_EQ(r, expected);
        // A non-zero stored size is how the reader tells compressed data, so it must agree with
        // the item's Compress flag.
        EXPECT_EQ(r.StoredSize > 0, in.Items[i].Blob.Compress);
        EXPECT_EQ(r.UnpackedSize, int32_t(in.Items[i].Blob.Data.size()));
        // An item with no data has nothing to extract.
        if (r.UnpackedSize > 0) {
            EXPECT_EQ(Extract(p, p.Location.PackageStart + r.DataOffset, r.UnpackedSize, r.StoredSize),
                      in.Items[i].Blob.Data);
        }
        // A package that was read back keeps its blobs inside, so no item names an external path.
        EXPECT_TRUE(p.ExtraData[i].ExternalPath.empty());
    }
    // The third sample item has no blob, and the writer leaves its offset and both sizes at zero.
    const ItemRecord& noData = p.Items[2];
    EXPECT_EQ(noData.DataOffset, 0);
    EXPECT_EQ(noData.UnpackedSize, 0);
    EXPECT_EQ(noData.StoredSize, 0);

    ASSERT_EQ(p.Masks.size(), 2u);
    ASSERT_EQ(p.Sounds.size(), 2u);
    // Mask and sound offsets count from PackageStart, like item offsets.
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const MaskRecord& m = p.Masks[i];
        EXPECT_EQ(m.MaskFormat, in.Masks[i].Record.MaskFormat);
        EXPECT_EQ(Extract(p, p.Location.PackageStart + m.DataOffset, m.UnpackedSize, m.StoredSize),
                  in.Masks[i].Blob.Data);
        const EnterSoundRecord& s = p.Sounds[i];
        EXPECT_EQ(s.Extension, in.Sounds[i].Record.Extension);
        EXPECT_EQ(Extract(p, p.Location.PackageStart + s.DataOffset, s.UnpackedSize, s.StoredSize),
                  in.Sounds[i].Blob.Data);
    }

    // Melody offsets count from the melody table, not from the package start.
    ASSERT_EQ(p.Melodies.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const ItemRecord& m = p.Melodies[i];
        EXPECT_EQ(m.Extension, in.Melodies[i].Record.Extension);
        EXPECT_EQ(Extract(p, p.MelodyTableStart() + m.DataOffset, m.UnpackedSize, m.StoredSize),
                  in.Melodies[i].Blob.Data);
    }

    ASSERT_EQ(p.NamedDataTable.size(), 3u);
    // Names are stored padded with spaces, while the provider below looks the same entry up by the
    // unpadded key.
    EXPECT_EQ(p.NamedDataTable[0].Name, "o:clock:face    ");
    TOverlayAnimationLists noAnimations;
    // The provider reads named values out of the package; an empty animation list is enough for
    // string and integer lookups.
    TSaverDataProvider provider(p, noAnimations);
    std::string text;
    EXPECT_TRUE(provider.GetString(text, "o:clock:face"));
    EXPECT_EQ(text, "PNGDATA");
    int32_t size = 0;
    // size starts at 0, so the expected 42 can only come from the lookup.
    EXPECT_TRUE(provider.GetInteger(size, "o:clock:size"));
    EXPECT_EQ(size, 42);

    // Written through a temporary file that is renamed into place, with the player's mode.
    struct stat st {};
    ASSERT_EQ(::stat(dir.File("show.exe").c_str(), &st), 0);
    // Only the permission bits are compared against the 0751 given to the player.
    EXPECT_EQ(st.st_mode & 0777, 0751u);
    // The folder must hold only the player and show.exe; a leftover temporary file would make the
    // count 3.
    int files = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    EXPECT_EQ(files, 2);
}

TEST(PackageRoundTrip, BarePackageWithEmptySectionsReads)
{
    ScratchDir dir;
    PackageContents in;
    PackageContents::Item item;
    item.Record.Extension = ".BMP";
    item.Blob.Data = "BM";
    in.Items = {item};
    // An empty player path writes the package on its own, so it starts at offset 0.
    WritePackage(in, "", dir.File("bare.pkg"));

    const Package p = ReadPackage(dir.File("bare.pkg"));
    EXPECT_EQ(p.Location.PackageStart, 0);
    EXPECT_EQ(p.Items.size(), 1u);
    EXPECT_TRUE(p.Melodies.empty());
    EXPECT_TRUE(p.NamedDataTable.empty());
    // Sections left empty get a stored length of 0.
    EXPECT_EQ(p.Header().LogoStoredLength, 0);
    EXPECT_EQ(p.Header().BackgroundStoredLength, 0);
    // With no flash code written, ReadFlashCode yields nullopt rather than empty bytes.
    EXPECT_EQ(ReadFlashCode(dir.File("bare.pkg")), std::nullopt);
    // Texts that were never set come back equal to a default TSCVarSizeInfo.
    EXPECT_EQ(p.Texts, TSCVarSizeInfo{});
}

TEST(PackageRoundTrip, ReplacesAnExistingFileAndMayOverwriteItsOwnPlayer)
{
    ScratchDir dir;
    WriteAll(dir.File("show.exe"), "PLAYER");
    PackageContents in;
    in.Texts.SaverTitle = "First";
    // The player and the output are the same file. The package follows the 6 bytes "PLAYER", so
    // PackageStart is 6.
    WritePackage(in, dir.File("show.exe"), dir.File("show.exe"));
    EXPECT_EQ(ReadPackage(dir.File("show.exe")).Location.PackageStart, 6);

    in.Texts.SaverTitle = "Second";
    // A second write with no player replaces the whole file, so the package then starts at 0.
    WritePackage(in, "", dir.File("show.exe"));
    const Package p = ReadPackage(dir.File("show.exe"));
    EXPECT_EQ(p.Texts.SaverTitle, "Second");
    EXPECT_EQ(p.Location.PackageStart, 0);
}

TEST(PackageRoundTrip, TooLongTextIsRefusedAndLeavesNoFile)
{
    ScratchDir dir;
    PackageContents in;
    // 70000 bytes of text are refused with std::runtime_error. The scratch folder must stay empty,
    // so nothing partial or temporary may be left behind.
    in.Texts.AboutText = std::string(70000, 'a');
    EXPECT_THROW(WritePackage(in, "", dir.File("show.exe")), std::runtime_error);
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

}  // namespace
}  // namespace ss
