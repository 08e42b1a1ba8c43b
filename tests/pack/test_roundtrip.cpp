// build -> inspect --json -> extract, on a show that uses every part of the format.

#include "pack/pack_fixture.h"

#include "package/package_writer.h"

#include <set>

namespace ss::test {
namespace {

using nlohmann::json;

// Drives the pack tool end to end as a child process: build a show from a manifest that uses every
// header field, text, section, table and named-data kind, then read it back with inspect, extract
// and unpack, and compare the results with the inputs. The fixture's Write, WriteJson and
// SampleBytes create inputs under a scratch folder. Run launches the tool and returns its status
// and streams, and Read and InspectJson read the results. kFiles and FullManifest must name the
// same files, because the tests rebuild the expected bytes from each name and size. kHeaderKeys is
// the exact set of header names inspect must print.
const std::vector<std::string> kHeaderKeys = {"PackageSize",
                                              "ItemCount",
                                              "MelodyCount",
                                              "MaskCount",
                                              "Seconds",
                                              "DisplayOrder",
                                              "ItemTableLength",
                                              "BackgroundStoredLength",
                                              "BackgroundLength",
                                              "MaskTableLength",
                                              "PreviewLength",
                                              "MelodyTableLength",
                                              "TextBlockLength",
                                              "BannerLength",
                                              "FlashCodeLength",
                                              "ExitBannerStoredLength",
                                              "ExitBannerLength",
                                              "LogoLength",
                                              "LogoStoredLength",
                                              "SoundTableLength",
                                              "SoundCount",
                                              "BackgroundColour1",
                                              "BackgroundColour2",
                                              "BackgroundStyle",
                                              "BackgroundPictureMode",
                                              "DesktopBackground",
                                              "RandomColours",
                                              "RandomStyle",
                                              "RefreshBackground",
                                              "SizeMode",
                                              "Loop",
                                              "Mute",
                                              "ShuffleMelody",
                                              "DesktopStart",
                                              "FirstItemIntro",
                                              "VideoSoundOff",
                                              "AllowCustomPlaylist",
                                              "PlayOneRandom",
                                              "ExitMouseMove",
                                              "ExitMouseButton",
                                              "ExitKeyboard",
                                              "ExitESC",
                                              "DisableTwoMonitors",
                                              "WallpaperKeyEnabled",
                                              "HideGeneralTab",
                                              "HidePositionTab",
                                              "HideEffectsTab",
                                              "HideSoundTab",
                                              "HideBehaviorTab",
                                              "HideFeaturesTab",
                                              "EffectSpeed",
                                              "MotionDrift",
                                              "MotionRotate",
                                              "BackgroundExtension",
                                              "ExitBannerExtension",
                                              "LogoExtension",
                                              "LogoPosition",
                                              "LogoOffsetX",
                                              "LogoOffsetY",
                                              "AllowPresentation",
                                              "MediaUpdatesEnabled",
                                              "RssOrder",
                                              "RssTransparentBack",
                                              "RssPosition",
                                              "RssMargin",
                                              "RssAntialias",
                                              "RssShadow",
                                              "RssFontColour",
                                              "RssFontName",
                                              "RssItalic",
                                              "RssBold",
                                              "RssFontSize",
                                              "KeepFrameAsBackground",
                                              "HideClock",
                                              "HideCalendar",
                                              "DisableRSS",
                                              "DisableAutoupdate"};

// Collects the member names of a JSON object into a sorted set, so that tests compare key sets
// without regard to order.
std::set<std::string> KeysOf(const json& object)
{
    std::set<std::string> keys;
    for (const auto& [key, value] : object.items())
        keys.insert(key);
    return keys;
}

// Every blob of the show: file name, size, and the extract arguments that must give it back.
struct ShowFile {
    std::string Name;
    // Byte count requested from SampleBytes, and also the length inspect must report, e.g. 111 for
    // flash.bin becomes FlashCodeLength.
    size_t Size;
    // Arguments inserted between "extract full.show" and "-o out.bin" to select this one blob.
    std::vector<std::string> Extract;
};

// Names are relative to the show/ folder that BuildFullShow writes into, and must match the file
// names in FullManifest. The set covers two items, two masks, one sound, two melodies, one named
// file and six sections.
const std::vector<ShowFile> kFiles = {
    {"pics/photo.jpg", 5000, {"--item", "0"}},    {"pics/anim.gif", 3000, {"--item", "1"}},
    {"mask.png", 300, {"--mask", "0"}},           {"mask.bmp", 200, {"--mask", "1"}},
    {"beep.wav", 400, {"--sound", "0"}},          {"tune.mid", 600, {"--melody", "0"}},
    {"song.mp3", 700, {"--melody", "1"}},         {"face.png", 900, {"--named", "o:clock:face"}},
    {"flash.bin", 111, {"--section", "flash"}},   {"preview.bmp", 222, {"--section", "preview"}},
    {"banner.bmp", 333, {"--section", "banner"}}, {"exit.png", 444, {"--section", "exitbanner"}},
    {"logo.png", 555, {"--section", "logo"}},     {"bg.jpg", 666, {"--section", "background"}},
};

// First item, with every per-item field filled so the inspect test can compare each one back by
// key. fontcolor is given as a hex string but inspect returns the number 0x0000FFFF, so the by-key
// loop skips it. MaskIndex 1 and SoundIndex 0 point at entries that exist.
const json kPhotoItem = {{"file", "pics/photo.jpg"},
                         {"labelposition", 5},
                         {"fontcolor", "0x0000FFFF"},
                         {"labelx", -3},
                         {"labely", 40},
                         {"labelbg", 0x00102030},
                         {"fontname", "Tahoma"},
                         {"LabelStyle", 6},
                         {"fontsize", 24},
                         {"caption", "Sonnenuntergang über dem Meer"},
                         {"labeltransparent", 1},
                         {"labelantialiased", 1},
                         {"labelshadow", 0},
                         {"Duration", 12},
                         {"ItemSizeMode", 3},
                         {"MaskIndex", 1},
                         {"SoundIndex", 0},
                         {"ItemFlags", 9},
                         {"ItemEffects", {7, 8, 99}},
                         {"ItemEffectSpeed", 4}};

// Header colours are given in both notations (a hex string and a plain integer), and the texts
// hold non-ASCII characters and a newline. Masks and melodies each have one plain and one
// compressed entry, and the only sound is compressed. The named entries cover a file, an integer
// and a string. Header fields left out take the builder's defaults, which the inspect test checks,
// e.g. ExitMouseMove true and Mute false.
json FullManifest()
{
    return {
        {"header",
         {{"Seconds", 7},
          {"DisplayOrder", 2},
          {"BackgroundColour1", "0x00112233"},
          {"BackgroundColour2", 255},
          {"BackgroundStyle", 4},
          {"Loop", true},
          {"ExitESC", false},
          {"EffectSpeed", 9},
          {"MotionRotate", true},
          {"LogoPosition", 4},
          {"LogoOffsetX", -12},
          {"RssFontName", "Trebuchet MS"},
          {"RssFontColour", 4294967295u},
          {"RssPosition", 3},
          {"HideClock", true},
          {"DisableAutoupdate", true}}},
        {"texts",
         {{"SaverTitle", "Café “Zürich” €"},
          {"AboutText", "line one\nline two"},
          {"RssUrl", "http://x/feed"},
          {"DefaultEffects", {1, 60, 120, 255}},
          {"reserved", {"a", "", "c", "", "", "", "", "", "i"}}}},
        {"sections",
         {{"flash", "flash.bin"},
          {"preview", "preview.bmp"},
          {"banner", "banner.bmp"},
          {"exitbanner", "exit.png"},
          {"logo", "logo.png"},
          {"background", "bg.jpg"}}},
        {"masks", {{{"file", "mask.png"}}, {{"file", "mask.bmp"}, {"compress", true}}}},
        {"sounds", {{{"file", "beep.wav"}, {"compress", true}}}},
        {"melodies", {{{"file", "tune.mid"}}, {{"file", "song.mp3"}, {"compress", true}}}},
        {"items", {kPhotoItem, {{"file", "pics/anim.gif"}, {"compress", true}, {"Extension", ".gif"}}}},
        {"named",
         {{{"name", "o:clock:face"}, {"file", "face.png"}},
          {{"name", "o:clock:position"}, {"integer", -2}},
          {{"name", "o:cld:font"}, {"string", "Garamond Ä"}}}},
    };
}

// Adds the full-show build to the pack fixture; the tests below either call it or write their own
// smaller manifests.
class RoundTrip : public PackTest {
protected:
    // Writes the files and the manifest into a sub-folder, so that paths resolve against the
    // manifest's folder and not the working directory.
    void BuildFullShow(const std::string& out, const std::vector<std::string>& extra = {"--bare"})
    {
        // Each file gets bytes determined by its name and size, so the tests can regenerate the
        // expected content instead of keeping copies.
        for (const ShowFile& f : kFiles)
            Write("show/" + f.Name, SampleBytes(f.Name, f.Size));
        WriteJson("show/show.json", FullManifest());
        std::vector<std::string> args = {"build", "show/show.json", "-o", out};
        // The default extra argument is --bare, which puts nothing before the package;
        // PlayerPrecedesThePackage passes --player instead.
        args.insert(args.end(), extra.begin(), extra.end());
        const RunResult r = Run(args);
        ASSERT_EQ(r.Status, 0) << r.Err;
        // The files are sample bytes, not pictures: build warns about each, and that is all.
        for (size_t start = 0, end; (end = r.Err.find('\n', start)) != std::string::npos; start = end + 1)
            EXPECT_EQ(r.Err.substr(start, 9), "warning: ") << r.Err;
    }
};

// Checks that inspect --json names every part and lists exactly the expected header keys. It also
// checks that a bare package starts at 0 and fills the file, and that manifest values, defaults
// and derived sizes all come back.
TEST_F(RoundTrip, InspectJsonShowsEveryFieldUnderItsName)
{
    BuildFullShow("full.show");
    const json j = InspectJson("full.show");

    // Exactly these ten top-level keys. Sections have no object of their own and appear only as
    // header lengths and extensions.
    EXPECT_EQ(KeysOf(j), (std::set<std::string>{"file_size", "package_start", "package_size", "header", "texts",
                                                "items", "masks", "sounds", "melodies", "named"}));
    EXPECT_EQ(KeysOf(j["header"]), std::set<std::string>(kHeaderKeys.begin(), kHeaderKeys.end()));
    // With --bare, nothing precedes the package, so it starts at byte 0 and its size equals the
    // file size.
    EXPECT_EQ(j["package_start"], 0);
    EXPECT_EQ(j["file_size"], j["package_size"]);

    const json& h = j["header"];
    // The header's size field covers the whole package; it equals the file size here only because
    // nothing precedes it.
    EXPECT_EQ(h["PackageSize"], j["file_size"]);
    // Counts come from the lengths of the manifest arrays: 2 items, 2 masks, 1 sound and 2
    // melodies.
    EXPECT_EQ(h["ItemCount"], 2);
    EXPECT_EQ(h["MaskCount"], 2);
    EXPECT_EQ(h["SoundCount"], 1);
    EXPECT_EQ(h["MelodyCount"], 2);
    EXPECT_EQ(h["Seconds"], 7);
    EXPECT_EQ(h["DisplayOrder"], 2);
    // The hex string "0x00112233" comes back as the number it denotes; the notation used in the
    // manifest is not kept.
    EXPECT_EQ(h["BackgroundColour1"], 0x00112233);
    EXPECT_EQ(h["BackgroundColour2"], 255);
    // 4294967295 is the largest unsigned 32-bit value, so the colour field keeps the full unsigned
    // range.
    EXPECT_EQ(h["RssFontColour"], 4294967295u);
    EXPECT_EQ(h["LogoOffsetX"], -12);
    EXPECT_EQ(h["Loop"], true);
    EXPECT_EQ(h["ExitESC"], false);
    EXPECT_EQ(h["ExitMouseMove"], true);  // default
    EXPECT_EQ(h["Mute"], false);
    EXPECT_EQ(h["RssFontName"], "Trebuchet MS");
    // bg.jpg yields ".JPG", so the extension is upper-cased.
    EXPECT_EQ(h["BackgroundExtension"], ".JPG");  // taken from the file names
    EXPECT_EQ(h["LogoExtension"], ".PNG");
    EXPECT_EQ(h["ExitBannerExtension"], ".PNG");
    // Section lengths equal the sizes in kFiles: flash 111, preview 222, banner 333 and logo 555.
    EXPECT_EQ(h["FlashCodeLength"], 111);
    EXPECT_EQ(h["PreviewLength"], 222);
    EXPECT_EQ(h["BannerLength"], 333);
    EXPECT_EQ(h["LogoLength"], 555);
    // Only a positive stored length is required, since its exact value depends on how the logo is
    // stored.
    EXPECT_GT(h["LogoStoredLength"], 0);

    const json& t = j["texts"];
    EXPECT_EQ(t["SaverTitle"], "Café “Zürich” €");
    EXPECT_EQ(t["AboutText"], "line one\nline two");
    // WebsiteUrl is absent from the manifest and comes back as an empty string, so text keys are
    // listed even when unset.
    EXPECT_EQ(t["WebsiteUrl"], "");
    EXPECT_EQ(t["DefaultEffects"], json({1, 60, 120, 255}));
    // The nine reserved strings keep their positions, including the empty ones between them.
    EXPECT_EQ(t["reserved"], json({"a", "", "c", "", "", "", "", "", "i"}));

    // A non-const copy, because nlohmann's operator[] on a non-const object inserts null for a
    // missing key, which gives a failed comparison instead of an assertion.
    json photo = j["items"][0];
    EXPECT_EQ(photo["Extension"], ".JPG");
    EXPECT_EQ(photo["UnpackedSize"], 5000);
    // UnpackedSize 5000 with StoredSize 0 describes the uncompressed photo, while the compressed
    // anim.gif below has a positive StoredSize.
    EXPECT_EQ(photo["StoredSize"], 0);
    EXPECT_EQ(photo["fontcolor"], 0x0000FFFF);
    // Every other manifest field must come back unchanged under the same name, including the UTF-8
    // caption and the effect list {7, 8, 99}.
    for (const auto& [key, value] : kPhotoItem.items()) {
        if (key != "file" && key != "fontcolor") {
            EXPECT_EQ(photo[key], value) << key;
        }
    }
    const json& anim = j["items"][1];
    // An Extension given explicitly is kept as written, in lower case, unlike extensions taken
    // from file names.
    EXPECT_EQ(anim["Extension"], ".gif");
    EXPECT_GT(anim["StoredSize"], 0);
    // Fields the manifest omits get defaults: -1 for the mask index and font size, and an empty
    // effect list.
    EXPECT_EQ(anim["MaskIndex"], -1);
    EXPECT_EQ(anim["fontsize"], -1);
    EXPECT_EQ(anim["ItemEffects"], json::array());

    // The two masks report different formats: 1 for the .png and 0 for the .bmp.
    EXPECT_EQ(j["masks"][0]["MaskFormat"], 1);
    EXPECT_EQ(j["masks"][1]["MaskFormat"], 0);
    EXPECT_EQ(j["sounds"][0]["Extension"], ".WAV");
    // A melody record carries only its offset, its sizes and its extension, none of the item
    // fields.
    EXPECT_EQ(KeysOf(j["melodies"][0]),
              (std::set<std::string>{"DataOffset", "UnpackedSize", "StoredSize", "Extension"}));
    EXPECT_EQ(j["melodies"][1]["Extension"], ".MP3");

    const json& named = j["named"];
    ASSERT_EQ(named.size(), 3u);
    EXPECT_EQ(named[0]["name"], "o:clock:face");
    EXPECT_EQ(named[0]["size"], 900);
    EXPECT_EQ(named[1]["name"], "o:clock:position");
    // The integer -2 takes 4 bytes; the extract test below expects FE FF FF FF, i.e.
    // little-endian.
    EXPECT_EQ(named[1]["size"], 4);
    EXPECT_EQ(named[2]["size"], 10);  // "Garamond Ä" in Windows-1252
}

// Each blob is extracted with its own selector into the same out.bin, overwriting it, and compared
// with regenerated sample bytes. Compressed entries (anim.gif, mask.bmp, beep.wav, song.mp3) must
// come back decompressed.
TEST_F(RoundTrip, ExtractGivesBackEveryBlobByteForByte)
{
    BuildFullShow("full.show");
    for (const ShowFile& f : kFiles) {
        std::vector<std::string> args = {"extract", "full.show"};
        args.insert(args.end(), f.Extract.begin(), f.Extract.end());
        args.insert(args.end(), {"-o", "out.bin"});
        const RunResult r = Run(args);
        ASSERT_EQ(r.Status, 0) << f.Name << ": " << r.Err;
        EXPECT_EQ(Read("out.bin"), SampleBytes(f.Name, f.Size)) << f.Name;
    }
    // Named data not taken from a file: -2 as four little-endian bytes, and the string in
    // Windows-1252, where Ä is the single byte C4, with no terminator (10 bytes, as inspect
    // reports).
    const std::vector<std::pair<std::string, std::string>> namedData = {
        {"o:clock:position", std::string("\xFE\xFF\xFF\xFF", 4)}, {"o:cld:font", "Garamond \xC4"}};
    for (const auto& [name, bytes] : namedData) {
        ASSERT_EQ(Run({"extract", "full.show", "--named", name, "-o", "out.bin"}).Status, 0) << name;
        EXPECT_EQ(Read("out.bin"), bytes) << name;
    }
}

// Colours of named data are stored as integers; the manifest takes them in its colour notation.
TEST_F(RoundTrip, NamedColoursAreStoredAsTheirFourBytes)
{
    // A manifest holding only named colours and no items, which build accepts with --bare.
    WriteJson("colours.json",
              {{"named",
                {{{"name", "o:cld:datec"}, {"colour", "0x00112233"}}, {{"name", "o:cld:monthc"}, {"colour", 255}}}}});
    ASSERT_EQ(Run({"build", "colours.json", "-o", "colours.show", "--bare"}).Status, 0);
    // 0x00112233 is stored little-endian as 33 22 11 00, and 255 as FF 00 00 00, just as an
    // integer would be.
    const std::pair<const char*, std::string> expected[] = {{"o:cld:datec", std::string("\x33\x22\x11\x00", 4)},
                                                            {"o:cld:monthc", std::string("\xFF\x00\x00\x00", 4)}};
    for (const auto& [name, bytes] : expected) {
        ASSERT_EQ(Run({"extract", "colours.show", "--named", name, "-o", "out.bin"}).Status, 0) << name;
        EXPECT_EQ(Read("out.bin"), bytes) << name;
    }
}

// Feeds inspect's header and texts back in as manifest input; build must accept them and recompute
// the stale sizes and counts.
TEST_F(RoundTrip, InspectOutputFedBackAsManifestRebuildsTheSameHeaderAndTexts)
{
    BuildFullShow("full.show");
    const json first = InspectJson("full.show");

    json manifest = FullManifest();
    manifest["header"] = first["header"];  // sizes and counts included: they are recomputed
    manifest["texts"] = first["texts"];
    // Written inside show/ so that the section and table file names still resolve against the same
    // folder.
    WriteJson("show/again.json", manifest);
    ASSERT_EQ(Run({"build", "show/again.json", "-o", "again.show", "--bare"}).Status, 0);

    const json again = InspectJson("again.show");
    EXPECT_EQ(again["header"], first["header"]);
    EXPECT_EQ(again["texts"], first["texts"]);
    // Beyond equal inspect output, the whole file must match byte for byte, so equal input builds
    // identical packages.
    EXPECT_EQ(Read("again.show"), Read("full.show"));
}

// With --player, the given bytes are copied verbatim ahead of the package, and package_start moves
// to their length. Offsets inside the package still resolve, as shown by extracting the compressed
// second melody.
TEST_F(RoundTrip, PlayerPrecedesThePackage)
{
    const std::string player = SampleBytes("player", 1234);
    Write("player.bin", player);
    BuildFullShow("with-player.show", {"--player", "player.bin"});

    const json j = InspectJson("with-player.show");
    EXPECT_EQ(j["package_start"], 1234);
    // The file size is the player length plus the package size, e.g. 1234 + package_size.
    EXPECT_EQ(j["file_size"].get<int64_t>(), 1234 + j["package_size"].get<int64_t>());
    EXPECT_EQ(Read("with-player.show").substr(0, 1234), player);
    ASSERT_EQ(Run({"extract", "with-player.show", "--melody", "1", "-o", "out.bin"}).Status, 0);
    EXPECT_EQ(Read("out.bin"), SampleBytes("song.mp3", 700));
}

TEST_F(RoundTrip, DefaultPlayerIsTheOneBesideTheTool)
{
    // The tool is copied into a fresh folder so the test controls what sits beside it.
    std::filesystem::create_directories(dir_ / "tool");
    const auto tool = dir_ / "tool" / "screenshow-pack";
    std::filesystem::copy_file(PackBinary(), tool);
    Write("show.json", R"({"items": [{"file": "a.png"}]})");
    Write("a.png", "png bytes");

    RunResult r = Run({"build", "show.json", "-o", "out.show"}, tool);
    // Without --player or --bare, and with no file named screenshow beside the tool yet, build
    // fails with status 1 and its message mentions --bare.
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("--bare"), std::string::npos) << r.Err;

    // Once that file exists beside the copied tool, its bytes open the output.
    Write("tool/screenshow", "PLAYER");
    r = Run({"build", "show.json", "-o", "out.show"}, tool);
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_EQ(Read("out.show").substr(0, 6), "PLAYER");
}

// The readable inspect output must contain the title, the item and melody counts, part of the
// photo caption and the name of a named entry.
TEST_F(RoundTrip, ReadableSummaryNamesTheShowAndItsParts)
{
    BuildFullShow("full.show");
    const RunResult r = Run({"inspect", "full.show"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    for (const char* part : {"Café “Zürich” €", "Items (2)", "Sonnenuntergang", "o:clock:face", "Melodies (2)"})
        EXPECT_NE(r.Out.find(part), std::string::npos) << part;
}

// Every kind of blob (items stored and packed, masks of each format, sounds, melodies, named data
// from a file, an integer, a string and nothing, all six sections) and texts with the bytes
// Windows-1252 leaves undefined come back from unpack such that build makes the same bytes.
TEST_F(RoundTrip, UnpackThenBuildMakesTheSamePackage)
{
    json manifest = FullManifest();
    // The Extension contains both path separators and the file name has no extension; both must
    // survive unpack and rebuild unchanged.
    manifest["items"].push_back({{"file", "pics/odd"}, {"Extension", ".a/\\b"}, {"caption", "\u0081\u008D\u00FF"}});
    // A zero-length named file, the "nothing" case in the comment above.
    manifest["named"].push_back({{"name", "empty"}, {"file", "empty.bin"}});
    Write("show/pics/odd", SampleBytes("odd", 77));
    Write("show/empty.bin", "");
    for (const ShowFile& f : kFiles)
        Write("show/" + f.Name, SampleBytes(f.Name, f.Size));
    WriteJson("show/show.json", manifest);
    // first.show is bare; with-player.show is built from the same manifest with 999 bytes before
    // the package.
    const RunResult first = Run({"build", "show/show.json", "-o", "first.show", "--bare"});
    ASSERT_EQ(first.Status, 0) << first.Err;
    const std::string player = SampleBytes("player", 999);
    Write("player.bin", player);
    ASSERT_EQ(Run({"build", "show/show.json", "-o", "with-player.show", "--player", "player.bin"}).Status, 0);

    // unpack writes a manifest and the blobs into out/, and building from out/show.json must give
    // back first.show exactly.
    RunResult r = Run({"unpack", "first.show", "out"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    r = Run({"build", "out/show.json", "-o", "again.show", "--bare"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    // EXPECT_TRUE on the comparison reports only true or false on failure, not both package
    // contents.
    EXPECT_TRUE(Read("again.show") == Read("first.show"));
    const json unpacked = json::parse(Read("out/show.json"));
    // unpack chooses the file names in its manifest, so the photo's path is read from there rather
    // than assumed.
    EXPECT_EQ(Read("out/" + unpacked["items"][0]["file"].get<std::string>()), SampleBytes("pics/photo.jpg", 5000));

    // The player before the package is not part of it: build puts back whichever it is given.
    r = Run({"unpack", "with-player.show", "out2"});
    ASSERT_EQ(r.Status, 0) << r.Err;
    // unpack reports the player's size (999 bytes) but does not keep the player; the rebuild takes
    // it again from --player.
    EXPECT_NE(r.Out.find("999 bytes"), std::string::npos) << r.Out;
    ASSERT_EQ(Run({"build", "out2/show.json", "-o", "again2.show", "--player", "player.bin"}).Status, 0);
    EXPECT_TRUE(Read("again2.show") == Read("with-player.show"));
}

// Each refusal exits with status 1, and the first two leave the output folder as they found it.
TEST_F(RoundTrip, UnpackRefusesWhatItCannotGiveBackAndLeavesNothing)
{
    Write("show.json", R"({"items": [{"file": "a.png"}]})");
    Write("a.png", "png bytes");
    ASSERT_EQ(Run({"build", "show.json", "-o", "a.show", "--bare"}).Status, 0);

    // A target folder that already holds a file is refused, and that file is left unchanged.
    Write("full/x", "mine");
    RunResult r = Run({"unpack", "a.show", "full"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("not an empty folder"), std::string::npos) << r.Err;
    EXPECT_EQ(Read("full/x"), "mine");

    // An item without data (as media updates make them) cannot be named by a manifest.
    PackageContents contents;
    // Written directly with WritePackage, bypassing the manifest, as a single default item whose
    // record has only an extension.
    contents.Items.push_back({});
    contents.Items.back().Record.Extension = ".JPG";
    WritePackage(contents, "", (dir_ / "empty-item.show").string());
    r = Run({"unpack", "empty-item.show", "out"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("item 0 has no data"), std::string::npos) << r.Err;
    // The output folder must not exist after the refusal.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out"));

    // A JSON manifest is not a package, and unpack reports it as unreadable.
    r = Run({"unpack", "show.json", "out"});
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find("not a readable package"), std::string::npos) << r.Err;
}

}  // namespace
}  // namespace ss::test
