// build warns, one line each, about what will not play as the author expects, and still builds;
// --strict makes the warnings errors and writes nothing.

#include "pack/pack_fixture.h"
#include "pack/photo_files.h"

#include <fstream>

namespace ss::test {
namespace {

using nlohmann::json;

std::string Fixture(const std::string& name)
{
    // A missing picture reads as an empty string.
    std::ifstream in(std::string(SCREENSHOW_TEST_DATA) + "/pictures/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    // Only lines that end in a newline are kept; text after the last newline is dropped.
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

class BuildChecks : public PackTest {
protected:
    void SetUp() override
    {
        // The base SetUp comes first, because dir_ must exist before any file is written.
        PackTest::SetUp();
        // Writes a two-colour 64 x 48 JPEG and decodable pictures in several formats. It also
        // writes three that fail: text named .jpg, a PNG cut to 60 bytes, and a file that begins
        // like an uncompressed Flash movie.
        Write("photo.jpg", Jpeg(64, 48, [](int x, int) { return x < 32 ? 0xFF0000u : 0x0000FFu; }));
        Write("photo.png", Fixture("png_rgba.png"));
        Write("anim.gif", Fixture("gif_anim.gif"));
        Write("phone.heic", Fixture("heif_photo.heic"));
        Write("scan.tif", Fixture("generic.tif"));
        Write("mask.png", Fixture("png_grey.png"));
        Write("notes.jpg", "a shopping list, not a picture\n");
        Write("cut.png", Fixture("png_rgb.png").substr(0, 60));
        Write("movie.swf", "FWS\x0A" + std::string(40, '\0'));
    }
};

TEST_F(BuildChecks, AShowThatPlaysAsWrittenBuildsWithoutAWord)
{
    // Every header and item value lies inside the ranges the next test reports, and item 0 gives
    // its effects a speed. So --strict passes and stderr stays empty.
    WriteJson("show.json", {{"header", {{"Seconds", 1}, {"SizeMode", 6}, {"BackgroundStyle", 8}, {"EffectSpeed", 10}}},
                            {"texts", {{"DefaultEffects", {1, 120}}}},
                            {"sections", {{"logo", "photo.png"}}},
                            {"masks", {{{"file", "mask.png"}}}},
                            {"items",
                             {{{"file", "photo.jpg"}, {"ItemEffects", {3}}, {"ItemEffectSpeed", 10}},
                              {{"file", "photo.png"}, {"MaskIndex", 0}, {"ItemSizeMode", -1}},
                              {{"file", "anim.gif"}},
                              {{"file", "phone.heic"}},
                              {{"file", "scan.tif"}}}}});
    const RunResult r = Run({"build", "show.json", "-o", "show.show", "--bare", "--strict"});
    EXPECT_EQ(r.Status, 0);
    EXPECT_EQ(r.Err, "");
}

TEST_F(BuildChecks, EachProblemIsOneLineNamingItsPlaceAndTheShowIsStillBuilt)
{
    // Each entry is wrong in one way. DefaultEffects 5, 121, 255, 121 reports 121 and 255 once
    // each. items[6] gives effects with no ItemEffectSpeed, which the warning reports as -1.
    const json manifest = {
        {"header", {{"Seconds", 0}, {"DisplayOrder", 3}, {"SizeMode", 7}, {"BackgroundStyle", 9}, {"EffectSpeed", 0}}},
        {"texts", {{"DefaultEffects", {5, 121, 255, 121}}}},
        {"sections", {{"background", "photo.jpg"}}},
        {"masks", {{{"file", "photo.jpg"}, {"MaskFormat", 1}}}},
        {"items",
         {{{"file", "photo.png"}, {"Extension", ".JPG"}},
          {{"file", "notes.jpg"}},
          {{"file", "cut.png"}},
          {{"file", "movie.swf"}},
          {{"file", "photo.jpg"}, {"Extension", ".AVI"}},
          {{"file", "photo.jpg"}, {"ItemSizeMode", 8}, {"ItemEffectSpeed", 11}, {"ItemEffects", {130}}},
          {{"file", "photo.jpg"}, {"ItemEffects", {3}}},
          {{"file", "photo.jpg"}, {"Extension", ".PNG"}}}},
    };
    WriteJson("show.json", manifest);
    // Warnings come in this order: header, texts, items, masks, sections.
    const std::vector<std::string> expected = {
        "show.json: header.Seconds: 0 is below 1",
        "show.json: header.DisplayOrder: 3 is outside 0 … 2",
        "show.json: header.SizeMode: 7 is outside 0 … 6",
        "show.json: header.BackgroundStyle: 9 is outside 1 … 8",
        "show.json: header.EffectSpeed: 0 is outside 1 … 10",
        "show.json: texts.DefaultEffects: 121, 255 are no effect numbers",
        "show.json: items[0] \"photo.png\": is a PNG picture, but its extension \".JPG\" makes the player decode it "
        "as JPEG; give it \".PNG\"",
        "show.json: items[1] \"notes.jpg\": does not decode",
        "show.json: items[2] \"cut.png\": does not decode",
        "show.json: items[3] \"movie.swf\": is a Flash movie, which this platform cannot play",
        "show.json: items[4] \"photo.jpg\": is a JPEG picture, but its extension \".AVI\" makes the player play it as "
        "a video clip",
        "show.json: items[5] \"photo.jpg\": ItemSizeMode: 8 is outside -1 … 6",
        "show.json: items[5] \"photo.jpg\": ItemEffectSpeed: 11 is outside 1 … 10",
        "show.json: items[5] \"photo.jpg\": ItemEffects: 130 is no effect number",
        "show.json: items[6] \"photo.jpg\": its ItemEffects are not used while ItemEffectSpeed is -1",
        "show.json: items[7] \"photo.jpg\": is a JPEG picture, but its extension \".PNG\" makes the player decode it "
        "as PNG",
        "show.json: masks[0]: is a JPEG picture, but its MaskFormat 1 makes the player decode it as PNG; masks must be "
        "BMP, PNG or GIF pictures",
        // A picture section named right is no problem: photo.jpg as the background says nothing.
    };
    RunResult r = Run({"build", "show.json", "-o", "show.show", "--bare"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    const std::vector<std::string> lines = Lines(r.Err);
    ASSERT_EQ(lines.size(), expected.size()) << r.Err;
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].starts_with("warning: " + expected[i])) << lines[i] << "\nexpected: " << expected[i];
    // All eight items are packed, the undecodable ones included.
    EXPECT_EQ(InspectJson("show.show")["items"].size(), 8u);

    r = Run({"build", "show.json", "-o", "strict.show", "--bare", "--strict"});
    EXPECT_EQ(r.Status, 1);
    // 5 header + 1 texts + 10 items + 1 mask = 17 warning lines, plus one summary line.
    EXPECT_EQ(Lines(r.Err).size(), expected.size() + 1);
    EXPECT_NE(r.Err.find("17 warnings; with --strict nothing is written"), std::string::npos) << r.Err;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "strict.show"));
}

TEST_F(BuildChecks, EveryPictureIsDecodedAtReducedScaleOnly)
{
    // 30000 x 20000 is 600 megapixels, past the decoder's limit at full size: decoded at 1/8 it is
    // checked (and warned about only if it is broken). A full decode would be refused.
    std::string huge = Fixture("jpeg_444.jpg");
    // After the FF C0 marker come a 2-byte length and a 1-byte precision, then the big-endian
    // height at +5 and the width at +7. The bound at + 9 < size keeps these writes inside the
    // file.
    for (size_t at = 2; at + 9 < huge.size(); ++at)
        if (huge[at] == '\xFF' && huge[at + 1] == '\xC0') {  // SOF0: height, width
            huge[at + 5] = char(20000 >> 8), huge[at + 6] = char(20000 & 0xFF);
            huge[at + 7] = char(30000 >> 8), huge[at + 8] = char(30000 & 0xFF);
            break;
        }
    Write("huge.jpg", huge);
    WriteJson("show.json", {{"items", {{{"file", "huge.jpg"}}}}});
    const RunResult r = Run({"build", "show.json", "-o", "show.show", "--bare"});
    EXPECT_EQ(r.Status, 0);
    // A refused full-size decode would speak of the limit, so stderr must not mention it.
    EXPECT_EQ(r.Err.find("limit"), std::string::npos) << r.Err;
}

}  // namespace
}  // namespace ss::test
