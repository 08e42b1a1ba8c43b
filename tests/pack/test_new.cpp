// A show from a folder: `new` writes the manifest (order, skipped files, extensions by content),
// `build DIR` does it in one step, `--max-size` stores large photos smaller and upright.

#include "pack/pack_fixture.h"
#include "pack/photo_files.h"
#include "render/decode/picture_decoder.h"

#include <cstdlib>
#include <fstream>

namespace ss::test {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// Ignores the coordinates; it serves as Jpeg's pixel function for a single-colour picture.
uint32_t Solid(uint32_t rgb, int, int)
{
    return rgb;
}
std::string SolidJpeg(uint32_t rgb, const PhotoExif& exif = {})
{
    // A 16 by 12 JPEG of one colour, with optional EXIF fields.
    return Jpeg(
        16, 12, [rgb](int x, int y) { return Solid(rgb, x, y); }, exif);
}

std::string Fixture(const std::string& name)
{
    // Reads a test picture as raw bytes; a file that cannot be opened gives an empty string.
    std::ifstream in(std::string(SCREENSHOW_TEST_DATA) + "/pictures/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class NewShow : public PackTest {
protected:
    // Creates the parent folders, then runs ffmpeg with the output path in single quotes. -y
    // overwrites an existing file, and a nonzero exit fails the helper.
    void Ffmpeg(const std::string& arguments, const std::string& name) const
    {
        fs::create_directories((dir_ / name).parent_path());
        const std::string command =
            "ffmpeg -nostdin -loglevel error -y " + arguments + " '" + (dir_ / name).string() + "'";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // The file names of a list of manifest entries, and their "Extension" where given.
    static std::vector<std::string> Files(const json& list)
    {
        std::vector<std::string> files;
        for (const json& entry : list)
            files.push_back(entry["file"].get<std::string>() +
                            (entry.contains("Extension") ? " as " + entry["Extension"].get<std::string>() : ""));
        return files;
    }

    // Runs `new in -o show.json` with any extra options, expects success and returns the written
    // manifest.
    json New(const std::vector<std::string>& extra = {}) const
    {
        std::vector<std::string> args = {"new", "in", "-o", "show.json"};
        args.insert(args.end(), extra.begin(), extra.end());
        const RunResult r = Run(args);
        EXPECT_EQ(r.Status, 0) << r.Err;
        return json::parse(Read("show.json"));
    }
};

TEST_F(NewShow, ItemsInNameOrderMelodiesAndExtensionsFromTheContent)
{
    // b2 is listed before b10, so digits in names compare by value, not byte by byte.
    Write("in/b10.jpg", SolidJpeg(0xFF0000));
    Write("in/b2.jpg", SolidJpeg(0x00FF00));
    Write("in/sub/a.png", Fixture("png_rgb.png"));
    // A PNG named .jpg keeps its name but gets ".PNG" from its content.
    Write("in/wrong.jpg", Fixture("png_rgb.png"));  // a PNG that says it is a JPEG
    Write("in/phone.heic", Fixture("heif_photo.heic"));
    Write("in/anim.gif", Fixture("gif_anim.gif"));
    Write("in/theme.mid", std::string("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\4\0\xFF\x2F\0", 26));
    // The same bytes as theme.mid, saved under an .mp3 name; the content wins, so the entry is
    // written "as .MID".
    Write("in/riff-named.mp3", std::string("MThd\0\0\0\6\0\0\0\1\0\x60MTrk\0\0\0\4\0\xFF\x2F\0", 26));
    // The .mp4 clip comes out "as .MPG", while the .avi clip keeps its own extension.
    Ffmpeg("-f lavfi -i testsrc=size=64x48:rate=10:duration=1 -pix_fmt yuv420p", "in/clip.mp4");
    Ffmpeg("-f lavfi -i testsrc=size=64x48:rate=10:duration=1 -c:v mpeg4", "in/film.avi");
    Ffmpeg("-f lavfi -i sine=frequency=440:duration=1", "in/tune.mp3");
    // Sound from the --music folder joins the melodies after the input folder's sounds, sorted by
    // path.
    Ffmpeg("-f lavfi -i sine=frequency=440:duration=1", "music/song.ogg");

    const json m = New({"--music", "music", "--title", "Holiday", "--seconds", "7"});
    EXPECT_EQ(Files(m["items"]),
              (std::vector<std::string>{"in/anim.gif", "in/b2.jpg", "in/b10.jpg", "in/clip.mp4 as .MPG", "in/film.avi",
                                        "in/phone.heic", "in/sub/a.png", "in/wrong.jpg as .PNG"}));
    EXPECT_EQ(Files(m["melodies"]),
              (std::vector<std::string>{"in/riff-named.mp3 as .MID", "in/theme.mid", "in/tune.mp3", "music/song.ogg"}));
    const json& h = m["header"];
    EXPECT_EQ(h["Seconds"], 7);
    EXPECT_EQ(h["SizeMode"], 0);  // fit
    // Every exit trigger and Loop are set to true by `new`.
    for (const char* exit : {"ExitMouseMove", "ExitMouseButton", "ExitKeyboard", "ExitESC", "Loop"})
        EXPECT_EQ(h[exit], true) << exit;
    EXPECT_EQ(m["texts"]["SaverTitle"], "Holiday");
    ASSERT_FALSE(m["texts"]["DefaultEffects"].empty());
    // Default effects are chosen from 1 .. 120.
    for (const json& effect : m["texts"]["DefaultEffects"])
        EXPECT_TRUE(effect >= 1 && effect <= 120) << effect;

    // What new wrote builds without a warning.
    const RunResult r = Run({"build", "show.json", "-o", "show.show", "--bare"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(r.Err, "");
    // Item 3 is the clip, and the built show keeps the extension that `new` chose for it.
    EXPECT_EQ(InspectJson("show.show")["items"][3]["Extension"], ".MPG");
}

TEST_F(NewShow, SortByDateTakesWhenThePhotosWereTaken)
{
    Write("in/a.jpg", SolidJpeg(0xFF0000, {.ChangedAt = "2021:05:01 10:00:00"}));
    Write("in/b.jpg", SolidJpeg(0x00FF00, {.TakenAt = "2019:01:01 08:00:00", .ChangedAt = "2023:01:01 00:00:00"}));
    Write("in/c.jpg", SolidJpeg(0x0000FF));  // no EXIF: the file's time counts
    using namespace std::chrono;
    // Setting c's file time explicitly keeps its place independent of when the test runs.
    fs::last_write_time(dir_ / "in/c.jpg", file_clock::from_sys(sys_seconds{seconds{1590969600}}));  // 2020-06-01
    Write("in/d.heic", Fixture("heif_exif6.heic"));  // EXIF without a date, and a new file

    EXPECT_EQ(Files(New()["items"]), (std::vector<std::string>{"in/a.jpg", "in/b.jpg", "in/c.jpg", "in/d.heic"}));
    EXPECT_EQ(Files(New({"--sort", "date"})["items"]),
              (std::vector<std::string>{"in/b.jpg", "in/c.jpg", "in/a.jpg", "in/d.heic"}));
}

// Each file left out gets one line on stderr naming it and why; the rest makes a show.
TEST_F(NewShow, WhatIsNoMediaIsSkippedWithOneLineEach)
{
    Write("in/good.jpg", SolidJpeg(0xFF0000));
    // A name holding a newline is kept as an item, not skipped.
    Write("in/new\nline.jpg", SolidJpeg(0x00FF00));
    // Each skipped path paired with a piece of its reason. A byte that is not UTF-8 appears in the
    // message escaped as the text \xFF.
    const std::vector<std::pair<std::string, std::string>> skipped = {
        {"in/.hidden.jpg", "is hidden"},
        {"in/.thumbs", "is hidden"},
        {"in/empty.jpg", "is empty"},
        {"in/notes.jpg", "is not a picture, video or sound"},
        {"in/readme.txt", "is not a picture, video or sound"},
        {"in/noise.mp3", "has no picture or sound that can be decoded"},
        {"in/movie.swf", "is a Flash movie"},
        {"in/bad\\xFF.jpg", "not UTF-8"},
        {"in/loop", "Too many levels of symbolic links"},
        {"in/gone", "No such file or directory"},
        {"in/sub/back", "already searched"},
    };
    Write("in/.hidden.jpg", SolidJpeg(0));
    Write("in/.thumbs/t.jpg", SolidJpeg(0));
    Write("in/empty.jpg", "");
    Write("in/notes.jpg", "not a picture at all\n");
    Write("in/readme.txt", "text\n");
    Write("in/noise.mp3", std::string(3000, 'x'));
    Write("in/movie.swf", "FWS\x0A" + std::string(40, '\0'));
    Write("in/bad\xFF.jpg", SolidJpeg(0));
    // loop points at itself, gone points at nothing, and sub/back points back up at in, which is
    // already being searched.
    fs::create_symlink("loop", dir_ / "in/loop");
    fs::create_symlink("nowhere", dir_ / "in/gone");
    fs::create_directories(dir_ / "in/sub");
    fs::create_symlink("..", dir_ / "in/sub/back");

    const RunResult r = Run({"new", "in", "-o", "show.json"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(Files(json::parse(Read("show.json"))["items"]),
              (std::vector<std::string>{"in/good.jpg", "in/new\nline.jpg"}));
    std::vector<std::string> lines;
    // Splits stderr at each newline; a trailing piece with no newline is not counted.
    for (size_t start = 0, end; (end = r.Err.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(r.Err.substr(start, end - start));
    // Exactly one line per skipped file; the newline-named file is kept, so it adds no line.
    EXPECT_EQ(lines.size(), skipped.size()) << r.Err;
    for (const auto& [name, reason] : skipped) {
        const std::string prefix = "skipped \"" + name + "\": ";
        const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            // A line must start with `skipped "<name>": ` and contain the reason somewhere after
            // that.
            return line.starts_with(prefix) && line.find(reason) != std::string::npos;
        });
        EXPECT_TRUE(found) << name << " / " << reason << "\n" << r.Err;
    }
}

TEST_F(NewShow, BadFoldersAndOptionsFailWithOneLineAndWriteNothing)
{
    fs::create_directories(dir_ / "empty");
    Write("in/a.jpg", SolidJpeg(0xFF0000));
    // Covers both `new` and `build DIR`: an empty or missing folder, a missing output folder, and
    // bad --seconds, --effects, --max-size, --sort and --title values.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"new", "empty", "-o", "show.json"}, "no pictures or videos"},
        {{"new", "missing", "-o", "show.json"}, "No such file or directory"},
        {{"new", "in", "-o", "nowhere/show.json"}, "does not exist"},
        {{"new", "in", "-o", "show.json", "--seconds", "0"}, "--seconds must be a whole number from 1"},
        {{"new", "in", "-o", "show.json", "--effects", "1,121"}, "effect number"},
        {{"new", "in", "-o", "show.json", "--effects", "9-3"}, "the end of an effect range"},
        {{"new", "in", "-o", "show.json", "--max-size", "10x10"}, "--max-size width"},
        {{"new", "in", "-o", "show.json", "--sort", "size"}, "--sort must be name or date"},
        {{"new", "in", "-o", "show.json", "--title", "\xE4\xB8\xAD"}, "Windows-1252"},
        {{"build", "empty", "-o", "out.show", "--bare"}, "no pictures or videos"},
        {{"build", "in", "-o", "nowhere/out.show", "--bare"}, "does not exist"},
    };
    for (const auto& [args, reason] : cases) {
        const RunResult r = Run(args);
        EXPECT_EQ(r.Status, 1) << args[1] << " " << reason;
        EXPECT_NE(r.Err.find(reason), std::string::npos) << r.Err;
        EXPECT_EQ(r.Err.find('\n'), r.Err.size() - 1) << r.Err;
        // Neither output file may exist after any refused run.
        EXPECT_FALSE(fs::exists(dir_ / "show.json") || fs::exists(dir_ / "out.show")) << reason;
    }
}

// Left half red, right half blue when upright; stored turned as orientation 6 says.
uint32_t UprightColour(int x, int width)
{
    return x < width / 2 ? 0xFF0000 : 0x0000FF;
}

TEST_F(NewShow, MaxSizeStoresLargePhotosUprightAndSmallerAndTheRestAsTheyAre)
{
    // The stored picture is 300 wide and 400 high. Its colour depends only on the row: stored row
    // y takes the upright colour at x = 399 - y, so after turning, red lies left and blue right.
    constexpr int kUprightWidth = 400, kUprightHeight = 300;
    // Orientation 6 turns the stored picture clockwise: stored (x, y) shows at (height - 1 - y, x).
    const std::string turned =
        Jpeg(kUprightHeight, kUprightWidth,
             [](int, int y) { return UprightColour(kUprightWidth - 1 - y, kUprightWidth); }, {.Orientation = 6});
    const std::string small = SolidJpeg(0x00FF00);
    Write("in/1-large.jpg", turned);
    Write("in/2-small.jpg", small);
    Write("in/3-anim.gif", Fixture("gif_anim.gif"));
    Write("in/4-alpha.png", Fixture("png_rgba.png"));

    // The 400 by 300 upright picture must fit 200 by 200. Scaling by a half gives 200 by 150,
    // keeping 4:3.
    const RunResult r = Run({"build", "in", "-o", "show.show", "--bare", "--max-size", "200x200"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    const json items = InspectJson("show.show")["items"];
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(items[0]["Extension"], ".JPG");
    ASSERT_EQ(Run({"extract", "show.show", "--item", "0", "-o", "large.jpg"}).Status, 0);
    const std::string stored = Read("large.jpg");
    EXPECT_LT(stored.size(), turned.size());
    const DecodeResult large = DecodePicture({reinterpret_cast<const uint8_t*>(stored.data()), stored.size()}, ".JPG");
    ASSERT_TRUE(large) << large.Error();
    EXPECT_EQ(large->Picture.Width(), 200);
    EXPECT_EQ(large->Picture.Height(), 150);
    // The rotation has already been applied, so no EXIF block remains that could turn the picture
    // again.
    EXPECT_EQ(stored.find("Exif"), std::string::npos) << "turned already: no orientation left to apply";
    // Samples at x = 10 and 90 fall in the red half and 110 and 190 in the blue half, on middle
    // row 75. The tolerance of 12 allows for JPEG loss.
    for (int x : {10, 90, 110, 190}) {
        const Color32 c = large->Picture.Pixel(x, 75);
        const uint32_t expected = UprightColour(x, 200);
        EXPECT_NEAR(RedOf(c), (expected >> 16) & 0xFF, 12) << x;
        EXPECT_NEAR(BlueOf(c), expected & 0xFF, 12) << x;
    }
    // The small JPEG is under the limit, and the animated GIF and the PNG with alpha must also be
    // stored byte for byte unchanged.
    const std::vector<std::pair<std::string, std::string>> unchanged = {
        {"1", small}, {"2", Fixture("gif_anim.gif")}, {"3", Fixture("png_rgba.png")}};
    for (const auto& [index, bytes] : unchanged) {
        ASSERT_EQ(Run({"extract", "show.show", "--item", index, "-o", "item.bin"}).Status, 0);
        EXPECT_TRUE(Read("item.bin") == bytes) << "item " << index;
    }
}

}  // namespace
}  // namespace ss::test
