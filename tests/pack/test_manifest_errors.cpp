// A bad manifest stops the build with one line naming the manifest, the field and the reason.

#include "pack/pack_fixture.h"

namespace ss::test {
namespace {

// One refused manifest: its JSON text, and the start of the expected stderr after the "bad.json: "
// prefix.
struct BadManifest {
    std::string Manifest;  // JSON; "ok.png" and "empty.png" exist beside it
    std::string Message;   // expected after "bad.json: "
};

// Field paths use array indexes such as items[1].file. Length limits are in bytes: 5 for item and
// logo extensions, 7 for sound extensions, 250 for captions and 16 for named-entry names. Named
// entries differing only in trailing spaces count as duplicates. Parse errors give line and
// column.
const std::vector<BadManifest> kBadManifests = {
    {R"({"items": [{"file": "ok.png"}, {"file": "a.jpg"}]})", R"(items[1].file: cannot open "a.jpg")"},
    {R"({"items": [{"file": "empty.png"}]})", R"(items[0].file: "empty.png" is empty)"},
    {R"({"items": [{"compress": true}]})", "items[0].file: missing"},
    {R"({"items": [{"file": "noextension"}]})", "items[0].Extension: missing"},
    {R"({"items": [{"file": "ok.png", "Extension": ".JPEGX"}]})", "items[0].Extension: 6 bytes, at most 5 fit"},
    {R"({"items": [{"file": "ok.png", "caption": ")" + std::string(251, 'x') + R"("}]})",
     "items[0].caption: 251 bytes, at most 250 fit"},
    {R"({"items": [{"file": "ok.png", "caption": "中"}]})", "items[0].caption: U+4E2D has no Windows-1252 byte"},
    {R"({"items": [{"file": "ok.png", "MaskIndex": 0}]})", "items[0].MaskIndex: 0 is not an entry of masks"},
    {R"({"sounds": [{"file": "ok.png"}], "items": [{"file": "ok.png", "SoundIndex": -2}]})",
     "items[0].SoundIndex: -2 is not an entry of sounds"},
    {R"({"items": [{"file": "ok.png", "ItemEffects": [5, 0]}]})", "items[0].ItemEffects[1]: 0 is outside 1 .. 255"},
    {R"({"items": [{"file": "ok.png", "Captoin": "x"}]})", "items[0].Captoin: unknown key"},
    {R"({"sounds": [{"file": "ok.png", "Extension": ".ABCDEFG"}]})", "sounds[0].Extension: 8 bytes, at most 7 fit"},
    {R"({"masks": [{"file": "mask.jpg"}]})", "masks[0].MaskFormat: missing"},
    {R"({"header": {"Seconds": "ten"}})", "header.Seconds: must be an integer"},
    {R"({"header": {"Seconds": 2147483648}})", "header.Seconds: 2147483648 is outside"},
    {R"({"header": {"Loop": 1}})", "header.Loop: must be true or false"},
    {R"({"header": {"BackgroundColour1": "#FF0000"}})", "header.BackgroundColour1: \"#FF0000\" is not a colour"},
    {R"({"header": {"LogoExtension": ".TOOLONG"}})", "header.LogoExtension: 8 bytes, at most 5 fit"},
    {R"({"sections": {"background": "ok.picture"}})", "header.BackgroundExtension: the extension \".PICTURE\""},
    {R"({"sections": {"logo": "a.png"}})", R"(sections.logo: cannot open "a.png")"},
    {R"({"sections": {"flashcode": "ok.png"}})", "sections.flashcode: unknown key"},
    {R"({"texts": {"DefaultEffects": [256]}})", "texts.DefaultEffects[0]: 256 is outside 1 .. 255"},
    {R"({"texts": {"reserved": ["", "", "", "", "", "", "", "", "", ""]}})", "texts.reserved: 10 strings"},
    {R"({"named": [{"name": "a", "integer": 1}, {"name": "a               ", "string": ""}]})",
     "named[1].name: \"a               \" is already used by named[0]"},
    {R"({"named": [{"name": "a", "integer": 1, "string": "1"}]})", "named[0]: needs exactly one of"},
    {R"({"named": [{"name": "o:clock:position:x", "integer": 1}]})", "named[0].name: 18 bytes, at most 16 fit"},
    {R"({"named": [{"integer": 1}]})", "named[0].name: missing"},
    {R"({"itmes": []})", "itmes: unknown key"},
    {R"({"items": {}})", "items: must be an array"},
    {R"([1, 2])", "must be an object"},
    {R"({"items": [}})", "parse error at line 1, column 12"},
    {R"({"header": {"Seconds": 1E999}})", "number overflow"},
};

class ManifestErrors : public PackTest {};

TEST_F(ManifestErrors, NameTheManifestTheFieldAndTheReason)
{
    // Files whose existence the table depends on; their content only needs to be non-empty, except
    // empty.png.
    Write("ok.png", "picture");
    Write("ok.picture", "picture");
    Write("mask.jpg", "picture");
    Write("noextension", "picture");
    Write("empty.png", "");
    for (const BadManifest& bad : kBadManifests) {
        Write("bad.json", bad.Manifest);
        const RunResult r = Run({"build", "bad.json", "-o", "out.show", "--bare"});
        EXPECT_EQ(r.Status, 1) << bad.Manifest;
        // rfind(…, 0) == 0 is a starts-with test, so the message may continue after the expected
        // text.
        EXPECT_EQ(r.Err.rfind("bad.json: " + bad.Message, 0), 0u)
            << "expected: " << bad.Message << "\n     got: " << r.Err;
        // The first newline must be the last character, so each failure is reported on exactly one
        // line.
        EXPECT_EQ(r.Err.find('\n'), r.Err.size() - 1) << r.Err;
        // A refused manifest leaves no output file.
        EXPECT_FALSE(std::filesystem::exists(dir_ / "out.show")) << bad.Manifest;
    }
}

TEST_F(ManifestErrors, RelativePathsResolveAgainstTheManifestFolder)
{
    Write("shows/pics/a.png", "picture");
    Write("shows/show.json", R"({"items": [{"file": "pics/a.png"}]})");
    // "pics/a.png" is looked up beside shows/show.json, giving shows/pics/a.png.
    EXPECT_EQ(Run({"build", "shows/show.json", "-o", "out.show", "--bare"}).Status, 0);

    Write("pics/b.png", "picture");  // beside the working folder, not the manifest
    Write("shows/other.json", R"({"items": [{"file": "pics/b.png"}]})");
    const RunResult r = Run({"build", "shows/other.json", "-o", "out.show", "--bare"});
    EXPECT_EQ(r.Status, 1);
    // The message names the manifest path as it was given and the file as written in it, not the
    // resolved path.
    EXPECT_EQ(r.Err, "shows/other.json: items[0].file: cannot open \"pics/b.png\"\n");
}

}  // namespace
}  // namespace ss::test
