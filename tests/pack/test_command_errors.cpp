// Unreadable packages, corrupt data and command-line mistakes: exit status 1 and one line on stderr.

#include "pack/pack_fixture.h"

namespace ss::test {
namespace {

class CommandErrors : public PackTest {
protected:
    // Every failure must exit 1, print nothing on stdout, and print exactly one line on stderr:
    // its first newline must be its last character.
    void ExpectOneLineFailure(const std::vector<std::string>& args) const
    {
        const RunResult r = Run(args);
        std::string command;
        for (const std::string& a : args)
            command += a + " ";
        EXPECT_EQ(r.Status, 1) << command;
        EXPECT_EQ(r.Out, "") << command;
        ASSERT_FALSE(r.Err.empty()) << command;
        EXPECT_EQ(r.Err.find('\n'), r.Err.size() - 1) << command << ": " << r.Err;
    }

    // A bare one-item show; returns its bytes.
    std::string BuildSmallShow(bool compress)
    {
        // The one item holds 4000 SampleBytes bytes. The build of them is expected to exit 0.
        Write("a.png", SampleBytes("a.png", 4000));
        Write("show.json",
              std::string(R"({"items": [{"file": "a.png", "compress": )") + (compress ? "true" : "false") + "}]}");
        EXPECT_EQ(Run({"build", "show.json", "-o", "good.show", "--bare"}).Status, 0);
        return Read("good.show");
    }
};

TEST_F(CommandErrors, UnreadablePackages)
{
    const std::string good = BuildSmallShow(false);
    std::string oversized = good;
    oversized[oversized.size() - 530] = '\x7F';  // PackageSize's low byte: larger than the file
    oversized[oversized.size() - 527] = '\x7F';

    Write("text.txt", "just some text that is not a show");
    Write("empty.show", "");
    Write("appended.show", good + "x");
    Write("oversized.show", oversized);
    // missing.show is never written, and appended.show is a good package with one extra byte. Each
    // bad file is tried with inspect, inspect --json and extract.
    for (const char* file : {"text.txt", "empty.show", "missing.show", "appended.show", "oversized.show"}) {
        ExpectOneLineFailure({"inspect", file});
        ExpectOneLineFailure({"inspect", file, "--json"});
        ExpectOneLineFailure({"extract", file, "--item", "0", "-o", "out.bin"});
    }
}

// A blob that unpacks to fewer bytes than announced is no error: what came out is written, and a
// warning says how much that was.
TEST_F(CommandErrors, ShortExtractionWritesWhatCameOut)
{
    BuildSmallShow(true);
    const nlohmann::json item = InspectJson("good.show")["items"][0];
    auto le32 = [](int32_t v) {
        std::string b(4, '\0');
        for (int i = 0; i < 4; ++i)
            b[size_t(i)] = char(uint32_t(v) >> (8 * i));
        return b;
    };
    // The item's record holds DataOffset, UnpackedSize and StoredSize as consecutive little-endian
    // 32-bit values. Searching for all three finds the record, and the middle value is then raised
    // from 4000 to 5000.
    const std::string sizes =
        le32(item["DataOffset"].get<int32_t>()) + le32(4000) + le32(item["StoredSize"].get<int32_t>());
    std::string bytes = Read("good.show");
    const size_t record = bytes.find(sizes);
    ASSERT_NE(record, std::string::npos);
    bytes.replace(record + 4, 4, le32(5000));  // UnpackedSize
    Write("long.show", bytes);

    const RunResult r = Run({"extract", "long.show", "--item", "0", "-o", "out.bin"});
    EXPECT_EQ(r.Status, 0);
    // The 4000 bytes that really unpack are written, and they match the input.
    EXPECT_EQ(Read("out.bin"), Read("a.png"));
    EXPECT_EQ(r.Err, "long.show: item 0 is short: wrote 4000 of 5000 bytes\n");
}

TEST_F(CommandErrors, CommandLineMistakes)
{
    BuildSmallShow(false);
    // Each is wrong in one way: no command, an unknown command, --player with --bare, no -o, a
    // missing manifest, an unknown player, an unknown flag, extract with no selector or two, a
    // non-numeric or out-of-range item, a mask, named block or section this items-only show was
    // built without, no output, and an output folder that does not exist.
    const std::vector<std::vector<std::string>> mistakes = {
        {},
        {"pack"},
        {"build", "show.json", "-o", "x.show", "--bare", "--player", "p"},
        {"build", "show.json", "--bare"},
        {"build", "missing.json", "-o", "x.show", "--bare"},
        {"build", "show.json", "-o", "x.show", "--player", "no-such-player"},
        {"inspect", "good.show", "--verbose"},
        {"extract", "good.show", "-o", "out.bin"},
        {"extract", "good.show", "--item", "0", "--mask", "0", "-o", "out.bin"},
        {"extract", "good.show", "--item", "x", "-o", "out.bin"},
        {"extract", "good.show", "--item", "1", "-o", "out.bin"},
        {"extract", "good.show", "--mask", "0", "-o", "out.bin"},
        {"extract", "good.show", "--named", "o:clock:face", "-o", "out.bin"},
        {"extract", "good.show", "--section", "logo", "-o", "out.bin"},
        {"extract", "good.show", "--section", "icon", "-o", "out.bin"},
        {"extract", "good.show", "--item", "0"},
        {"extract", "good.show", "--item", "0", "-o", "no/such/folder/out.bin"},
    };
    for (const auto& args : mistakes)
        ExpectOneLineFailure(args);
}

TEST_F(CommandErrors, HelpIsNoError)
{
    // --help prints the usage to stdout and exits 0, unlike a run with no arguments.
    const RunResult r = Run({"--help"});
    EXPECT_EQ(r.Status, 0);
    EXPECT_NE(r.Out.find("screenshow-pack build MANIFEST.json|DIR -o OUT"), std::string::npos);
}

}  // namespace
}  // namespace ss::test
