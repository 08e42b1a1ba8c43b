// Extraction of embedded data to files, memory streams and buffers.

#include "package/extraction.h"
#include "package/zlib_codec.h"
#include "package_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <stop_token>

namespace ss {
namespace {

using test::Noise;
using test::ReadAll;
using test::ScratchDir;
using test::WriteAll;

// A source file with some prefix, a zlib stream and a stored blob.
struct Source {
    // Members initialise in declaration order: dir comes before path, and plain and packed come
    // before the offsets derived from packed's size.
    ScratchDir dir;
    std::string path = dir.File("source");
    std::string plain = Noise(1300000, 9);  // more than two copy buffers
    std::string packedData = std::string(200000, 'z') + "end";
    // packedData is one repeated byte plus a 3-byte tail, so it packs far below its 200003 bytes.
    std::string packed = ZlibCompress(packedData);
    int64_t packedAt = 100;
    // The file holds 100 'h' bytes, then the zlib stream at offset 100, then the plain noise at
    // 100 plus the packed size.
    int64_t plainAt = packedAt + int64_t(packed.size());

    Source() { WriteAll(path, std::string(100, 'h') + packed + plain); }
    int64_t Size() const { return plainAt + int64_t(plain.size()); }
};

struct ExtractCase {
    const char* Name;
    bool Compressed;
    int64_t Unpacked, Stored, Offset;
    std::string Expected;
};

// The bytes a buffer holds.
std::string Text(const ExtractedBytes& bytes)
{
    // Copies the viewed bytes into a string so results can be compared with EXPECT_EQ.
    return {reinterpret_cast<const char*>(bytes.View().data()), bytes.View().size()};
}

TEST(Extraction, FileStreamAndBufferGiveTheSameBytes)
{
    Source s;
    const int64_t packedSize = int64_t(s.packed.size());
    // Each case gives the compressed flag, the announced unpacked size, the stored size and the
    // offset. For stored data the stored size is 0 and the unpacked size sets how much is copied;
    // 0 means up to the end of the file, as the two size-0 cases show. The corrupt case reads the
    // 'h' prefix at offset 0 as zlib.
    const std::vector<ExtractCase> cases = {
        {"compressed", true, int64_t(s.packedData.size()), packedSize, s.packedAt, s.packedData},
        // A stream that unpacks to fewer bytes than announced gives a shorter result, not padded.
        {"compressed, announced longer", true, 1 << 27, packedSize, s.packedAt, s.packedData},
        {"compressed, announced shorter", true, 10, packedSize, s.packedAt, std::string(10, 'z')},
        {"compressed, cut off", true, int64_t(s.packedData.size()), packedSize / 2, s.packedAt, ""},
        {"compressed, corrupt", true, 1000, 100, 0, ""},
        {"compressed, stored size past the end", true, 1000, INT32_MAX, s.plainAt, ""},
        {"compressed, no stored bytes", true, 1000, 0, s.packedAt, ""},
        {"stored", false, int64_t(s.plain.size()), 0, s.plainAt, s.plain},
        {"stored, size 0 copies to the end", false, 0, 0, s.plainAt, s.plain},
        {"stored, size 0 from offset 0 copies the whole file", false, 0, 0, 0, ReadAll(s.path)},
        {"stored, size past the end is clamped", false, INT32_MAX, 0, s.plainAt + 5, s.plain.substr(5)},
        {"stored, negative size", false, -5, 0, s.plainAt, ""},
        {"stored, offset past the end", false, 10, 0, s.Size() + 1, ""},
        {"stored, negative offset", false, 10, 0, -1, ""},
    };
    // Every case runs through all three entry points. The file result then serves as the expected
    // value for the stream and the buffer, so all three must agree byte for byte, including in the
    // cut-off case.
    for (const ExtractCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string target = s.dir.File("target");
        ExtractToFile(s.path, target, c.Compressed, c.Unpacked, c.Stored, c.Offset);
        const std::string file = ReadAll(target);
        // When the input is cut at half the stored bytes, how much unpacks before it runs out is
        // not fixed, so only a prefix of the data is required.
        if (c.Name == std::string("compressed, cut off")) {
            // Whatever was unpacked before the stream ran out, and no more.
            EXPECT_EQ(file, s.packedData.substr(0, file.size()));
        } else {
            EXPECT_EQ(file, c.Expected);
        }

        // The stream starts with 4 bytes at position 2. Extraction appends after all existing
        // bytes and sets the position to the old end, 4.
        MemoryStream stream{"kept", 2};
        ExtractToStream(stream, s.path, c.Compressed, c.Unpacked, c.Stored, c.Offset);
        EXPECT_EQ(stream.Bytes, "kept" + file);
        EXPECT_EQ(stream.Position, 4u);

        EXPECT_EQ(Text(ExtractBytes(s.path, c.Compressed, c.Unpacked, c.Stored, c.Offset)), file);
    }
}

// A few KB of zlib data that unpack to 6 MiB of zeros.
struct Bomb {
    ScratchDir dir;
    std::string path = dir.File("bomb");
    // 6 MiB of zeros, set against the cap kMaxPictureFileBytes in the cases below.
    size_t zeros = size_t(6) << 20;
    std::string packed = ZlibCompress(std::string(zeros, '\0'));

    Bomb() { WriteAll(path, packed); }
};

TEST(Extraction, MemoryIsBoundedByTheCapAndByWhatTheDataCanHold)
{
    Bomb b;
    const int64_t stored = int64_t(b.packed.size());
    // Keeps the bomb under 16 KiB, so the stored * 1032 bound below stays under about 17 MB.
    ASSERT_LT(stored, 16 << 10);
    struct Case {
        const char* Name;
        bool Compressed;
        int64_t Unpacked, Stored, MaxBytes;
        size_t Expected;
    };
    // An announced size above MaxBytes is refused before anything is read. An announcement at the
    // cap yields only what the stream really unpacks. Stored data with size 0 from offset 0 is the
    // whole file, one byte over MaxBytes, so nothing is appended. INT32_MAX is clamped to the file
    // size, which fits the cap exactly.
    const Case cases[] = {
        {"announcing 2 GB: refused unread", true, 2'000'000'000, stored, kMaxPictureFileBytes, 0},
        {"announcing the cap: unpacked as far as it goes", true, kMaxPictureFileBytes, stored, kMaxPictureFileBytes,
         b.zeros},
        {"stored as is, larger than the cap", false, 0, 0, stored - 1, 0},
        {"stored as is, announced larger but clamped to the file", false, INT32_MAX, 0, stored, size_t(stored)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        MemoryStream stream{"kept", 1};
        ExtractToStream(stream, b.path, c.Compressed, c.Unpacked, c.Stored, 0, {}, c.MaxBytes);
        EXPECT_EQ(stream.Bytes.size(), 4 + c.Expected);
        EXPECT_EQ(stream.Position, 4u);
        // The stream is sized once, by what the stored bytes can unpack to, not by the announcement.
        EXPECT_LE(stream.Bytes.capacity(), 4 + std::max(c.Expected, size_t(stored) * 1032));

        const ExtractedBytes bytes = ExtractBytes(b.path, c.Compressed, c.Unpacked, c.Stored, 0, {}, c.MaxBytes);
        EXPECT_EQ(bytes.Size, c.Expected);
        EXPECT_LE(bytes.Buffer.Size(), std::max(c.Expected, size_t(stored) * 1032));
    }
}

TEST(Extraction, StopRequestEndsItWithNothingAppended)
{
    Source s;
    std::stop_source stop;
    // The stop is requested before the first call, so every extraction below, stored or
    // compressed, must produce no output.
    stop.request_stop();
    for (bool compressed : {true, false}) {
        SCOPED_TRACE(compressed ? "compressed" : "stored");
        const int64_t unpacked = int64_t(compressed ? s.packedData.size() : s.plain.size());
        const int64_t stored = compressed ? int64_t(s.packed.size()) : 0;
        const int64_t offset = compressed ? s.packedAt : s.plainAt;

        MemoryStream stream{"kept", 1};
        ExtractToStream(stream, s.path, compressed, unpacked, stored, offset, stop.get_token());
        EXPECT_EQ(stream.Bytes, "kept");
        EXPECT_EQ(ExtractBytes(s.path, compressed, unpacked, stored, offset, stop.get_token()).Size, 0u);
        const std::string target = s.dir.File("target");
        ExtractToFile(s.path, target, compressed, unpacked, stored, offset, stop.get_token());
        EXPECT_EQ(ReadAll(target), "");

        // A token from a new stop_source that is never stopped lets this call append the full
        // unpacked size after the 4 kept bytes.
        ExtractToStream(stream, s.path, compressed, unpacked, stored, offset, std::stop_source().get_token());
        EXPECT_EQ(stream.Bytes.size(), 4 + size_t(unpacked)) << "a stop source nobody stops changes nothing";
    }
}

TEST(Extraction, SecondExtractionReplacesTheFirst)
{
    Source s;
    const std::string target = s.dir.File("SSIMG.JPG");
    // The first extraction writes 5000 bytes and the second only 300. The result must be exactly
    // those 300 (100 'h' bytes, then the first 200 bytes of the zlib stream), which shows the
    // target is truncated, not overwritten in place.
    ExtractToFile(s.path, target, false, 5000, 0, s.plainAt);
    ExtractToFile(s.path, target, false, 300, 0, 0);
    EXPECT_EQ(ReadAll(target), std::string(100, 'h') + s.packed.substr(0, 200));

    // A failed extraction leaves no data of the earlier one behind.
    ExtractToFile(s.dir.File("missing"), target, false, 300, 0, 0);
    EXPECT_EQ(ReadAll(target), "");
    ExtractToFile(s.path, target, false, 300, 0, 0);
    // A compressed extraction at offset 0 reads the 'h' bytes as zlib and fails. After the earlier
    // 300-byte success, it must still leave the target empty.
    ExtractToFile(s.path, target, true, 1000, 100, 0);
    EXPECT_EQ(ReadAll(target), "");
}

TEST(Extraction, FailuresAreSwallowed)
{
    Source s;
    // A target inside a folder that does not exist raises no error to the caller, and no folder is
    // created along the way.
    EXPECT_NO_THROW(ExtractToFile(s.path, s.dir.File("no/such/folder"), false, 10, 0, 0));
    EXPECT_FALSE(std::filesystem::exists(s.dir.File("no")));

    MemoryStream stream{"kept", 1};
    ExtractToStream(stream, s.dir.File("missing"), false, 10, 0, 0);
    EXPECT_EQ(stream.Bytes, "kept");
    // With a missing source, the stream keeps both its bytes and its position of 1.
    EXPECT_EQ(stream.Position, 1u);
}

TEST(Extraction, TargetThatIsALinkIsNotFollowed)
{
    Source s;
    WriteAll(s.dir.File("victim"), "precious");
    // SSIMG.BMP is a symbolic link to victim, and extracting to it must not write through the
    // link.
    std::filesystem::create_symlink(s.dir.File("victim"), s.dir.File("SSIMG.BMP"));
    ExtractToFile(s.path, s.dir.File("SSIMG.BMP"), false, 10, 0, 0);
    EXPECT_EQ(ReadAll(s.dir.File("victim")), "precious");
}

}  // namespace
}  // namespace ss
