// Named data lookup, the package-backed provider and the shared values.

#include "package/named_data.h"
#include "package/saver_data_provider.h"
#include "package_fixture.h"

#include <gtest/gtest.h>

namespace ss {
namespace {

using test::ScratchDir;
using test::WriteAll;

// Builds a table entry with its name exactly as stored, so each test controls the padding.
NamedDataEntry Entry(std::string storedName, int32_t offset, int32_t size = 0)
{
    return {std::move(storedName), offset, size};
}

TEST(NamedData, LookupPadsCutsAndTakesTheFirstMatch)
{
    // Stored names are 16 bytes with trailing spaces. Lookup pads a short key with spaces to 16
    // bytes, cuts a long one to 16, then compares bytes.
    const std::vector<NamedDataEntry> table = {
        Entry("o:clock:face", 0),                                    // stored without its padding: never found
        Entry("o:clock:face    ", 1), Entry("o:clock:face    ", 2),  // duplicate: the first wins
        Entry("o:cld:a-very-lon", 3),                                // a long name keeps its first 16 bytes
        Entry("O:CLD:BG        ", 4), Entry(std::string("o:x\0y", 5) + "           ", 5),
    };
    struct Case {
        std::string Key;
        int Expected;  // entry offset, -1 = none
    };
    // Worked cases: "o:clock:face  " (14 bytes) pads to the same 16 bytes as entry 1, and both
    // long keys cut to "o:cld:a-very-lon". The NUL is compared like any other byte, so padded
    // "o:x" differs from padded "o:x\0y". An empty key becomes 16 spaces and matches nothing.
    const std::vector<Case> cases = {
        {"o:clock:face", 1},
        {"o:clock:face    ", 1},
        {"o:clock:face  ", 1},
        {"o:cld:a-very-long-name", 3},
        {"o:cld:a-very-lon-other", 3},
        {"o:cld:bg", -1},  // byte-wise, case-sensitive
        {"O:CLD:BG", 4},
        {std::string("o:x\0y", 5), 5},
        {"o:x", -1},
        {"", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Key);
        const NamedDataEntry* e = FindNamedData(table, c.Key);
        EXPECT_EQ(e ? e->Offset : -1, c.Expected);
    }
}

// Logs each notification as (id, event) in one shared log, so the order across animations can be
// checked.
class CountingAnimation : public TOverlayAnimation {
public:
    CountingAnimation(std::vector<std::pair<int, uint8_t>>& log, int id) : log_(log), id_(id) {}
    void Notify(uint8_t event) override { log_.push_back({id_, event}); }

private:
    std::vector<std::pair<int, uint8_t>>& log_;
    int id_;
};

class SaverDataProviderTest : public ::testing::Test {
protected:
    // The file holds 10 dashes, then "PNGBYTES" (8 bytes), a 4-byte integer, 8 bytes of 0x01 and a
    // 4-byte tail: 34 bytes in all. Entry offsets count from NamedDataBase, which is 10.
    SaverDataProviderTest()
    {
        // Data blocks after a 10-byte prefix; NamedDataBase points at them.
        WriteAll(dir.File("show"), std::string(10, '-') + "PNGBYTES" + std::string("\x2a\x00\x00\x00", 4) +
                                       std::string(8, '\x01') + "tail");
        package.Location.Path = dir.File("show");
        package.NamedDataBase = 10;
        package.NamedDataTable = {
            Entry("o:clock:face    ", 0, 8),  Entry("o:clock:size    ", 8, 4),  Entry("o:clock:wide    ", 12, 8),
            Entry("o:clock:empty   ", 0, 0),  Entry("o:past:end      ", 20, 5), Entry("o:negative      ", -20, 4),
            Entry("o:int:past      ", 22, 4),
        };
    }

    ScratchDir dir;
    Package package;
    TOverlayAnimationLists animations;
};

TEST_F(SaverDataProviderTest, ReadsBlocksByName)
{
    TSaverDataProvider provider(package, animations);
    EXPECT_TRUE(provider.HasData("o:clock:face"));
    EXPECT_FALSE(provider.HasData("o:clock:hand"));

    // A successful GetStream replaces the whole content and rewinds to 0, unlike extraction, which
    // appends. A miss leaves both the bytes and the position alone.
    MemoryStream stream{"old bytes", 3};
    EXPECT_TRUE(provider.GetStream(stream, "o:clock:face"));
    EXPECT_EQ(stream.Bytes, "PNGBYTES");
    EXPECT_EQ(stream.Position, 0u);
    stream = {"old", 2};
    EXPECT_FALSE(provider.GetStream(stream, "o:clock:hand"));
    EXPECT_EQ(stream.Bytes, "old");
    EXPECT_EQ(stream.Position, 2u);

    std::string text = "untouched";
    EXPECT_FALSE(provider.GetString(text, "o:missing"));
    EXPECT_EQ(text, "untouched");
    EXPECT_TRUE(provider.GetString(text, "o:clock:empty"));
    EXPECT_EQ(text, "");

    // GetInteger leaves the value alone when the name is absent. It sets the value to 0 when the
    // block exists with the wrong size.
    int32_t value = 7;
    EXPECT_FALSE(provider.GetInteger(value, "o:missing"));
    EXPECT_EQ(value, 7);
    EXPECT_TRUE(provider.GetInteger(value, "o:clock:size"));
    EXPECT_EQ(value, 42);
    value = 7;
    EXPECT_FALSE(provider.GetInteger(value, "o:clock:wide"));  // 8 bytes: corrupt
    EXPECT_EQ(value, 0);
}

TEST_F(SaverDataProviderTest, BlocksOutsideTheFileAreAbsent)
{
    TSaverDataProvider provider(package, animations);
    std::string text = "untouched";
    // "o:past:end" starts at 10 + 20 = 30 and needs 5 bytes, one past the 34-byte file.
    // "o:negative" starts before the base. Both count as absent and leave the string untouched.
    EXPECT_FALSE(provider.GetString(text, "o:past:end"));
    EXPECT_FALSE(provider.GetString(text, "o:negative"));
    EXPECT_EQ(text, "untouched");
    int32_t value = 7;
    // "o:int:past" needs bytes 32 to 35 of a 34-byte file and, like a wrong-size block, sets the
    // value to 0.
    EXPECT_FALSE(provider.GetInteger(value, "o:int:past"));
    EXPECT_EQ(value, 0);

    package.Location.Path = dir.File("gone");
    // The table stays in memory but the file is gone. HasData answers from the table alone, while
    // reading a block throws PackageError.
    TSaverDataProvider lost(package, animations);
    EXPECT_THROW(lost.GetString(text, "o:clock:face"), PackageError);
    EXPECT_TRUE(lost.HasData("o:clock:face"));
}

TEST_F(SaverDataProviderTest, NotifiesEveryMonitorsAnimationsInOrder)
{
    std::vector<std::pair<int, uint8_t>> log;
    CountingAnimation a(log, 1), b(log, 2), c(log, 3);
    // Null entries are skipped. Lists are visited in index order, and entries within a list in
    // their own order.
    animations[0] = {&a, nullptr, &b};
    animations[4] = {nullptr, &c};
    TSaverDataProvider provider(package, animations);
    provider.NotifyAnimations(0);
    animations[2] = {&c};  // lists the owner changes later are seen
    // Event 1 now also reaches c through list 2 before list 4, so c is logged twice.
    provider.NotifyAnimations(1);
    const std::vector<std::pair<int, uint8_t>> expected = {{1, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 1}, {3, 1}, {3, 1}};
    EXPECT_EQ(log, expected);
}

TEST_F(SaverDataProviderTest, SharedValuesIgnoreLetterCase)
{
    TSaverDataProvider provider(package, animations);
    EXPECT_EQ(provider.GetValue("ClockPos"), "");
    // Keys compare without regard to letter case, so setting the same key in other case replaces
    // its value and only two keys remain. A prefix such as "Clock" is not a match.
    provider.SetValue("ClockPos", "3");
    provider.SetValue("CalendPos", "a=b");
    EXPECT_EQ(provider.GetValue("clockpos"), "3");
    EXPECT_EQ(provider.GetValue("CALENDPOS"), "a=b");
    provider.SetValue("CLOCKPOS", "5");
    EXPECT_EQ(provider.GetValue("ClockPos"), "5");
    EXPECT_EQ(provider.SharedValues.size(), 2u);
    EXPECT_EQ(provider.GetValue("Clock"), "");
}

}  // namespace
}  // namespace ss
