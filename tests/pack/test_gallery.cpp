// The effect gallery: each chosen effect's clip goes from the old picture to the new one at the
// speed asked for, the same way every time, and the page lists every clip.

#include "pack/pack_fixture.h"

#include "pack/gallery_index.h"
#include "pack/gallery_pictures.h"
#include "render/decode/picture_decoder.h"
#include "trans/effect_catalogue.h"

#include <cstring>

namespace ss::test {
namespace {

// Frame size passed as --size, and also the size given to GalleryOldPicture and GalleryNewPicture
// so that the expected ends match the frames.
constexpr int kWidth = 48;
constexpr int kHeight = 36;
constexpr int kFps = 20;
// Passed both to --speed and to EffectDuration, so the expected frame count uses the same speed as
// the render.
constexpr int kSpeed = 10;
// A slide paced by time, a shape paced by its frame count, and a fade that blends.
const std::vector<int> kEffects = {1, 85, 115};

// Fixture that renders the three effects of kEffects into a folder under dir_ and reads the frames
// back as files and bitmaps.
class Gallery : public PackTest {
protected:
    // Every call passes identical options, so two renders into different folders can be compared
    // byte for byte. The --effects text must match kEffects.
    RunResult RenderGallery(const std::string& dir) const
    {
        return Run({"gallery", dir, "--size", std::to_string(kWidth) + "x" + std::to_string(kHeight), "--fps",
                    std::to_string(kFps), "--speed", std::to_string(kSpeed), "--effects", "1,85,115"});
    }

    // Collects frame paths for k = 0, 1, 2 … and stops at the first number with no file, so a gap
    // cuts the list there. A missing folder gives an empty list.
    std::vector<std::filesystem::path> FramesOf(const std::string& dir, int effect) const
    {
        std::vector<std::filesystem::path> frames;
        for (int k = 0;; ++k) {
            const auto path = dir_ / dir / GalleryFolderName(effect) / GalleryFrameName(k);
            if (!std::filesystem::exists(path))
                return frames;
            frames.push_back(path);
        }
    }

    // Read takes a path relative to dir_, hence the relative() call. On a decode failure the test
    // records an error and an empty bitmap is returned, so the following comparisons fail instead
    // of crashing.
    Bitmap32 Decode(const std::filesystem::path& path) const
    {
        const std::string bytes = Read(std::filesystem::relative(path, dir_).string());
        DecodeResult result =
            DecodePicture(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), ".png");
        EXPECT_TRUE(result) << path << ": " << result.Error();
        return result ? result->Picture : Bitmap32();
    }
};

// Frames are written without alpha, so pictures compare on their opaque colours.
bool SameColours(const Bitmap32& a, const Bitmap32& b)
{
    // A size mismatch is never equal, so an empty bitmap from a failed decode never matches a real
    // picture.
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            // ORing in 0xFF000000 forces the top byte to FF on both sides, so 0x00112233 and
            // 0xFF112233 compare equal and only the other three bytes count.
            if ((a.Pixel(x, y) | 0xFF000000) != (b.Pixel(x, y) | 0xFF000000))
                return false;
        }
    }
    return true;
}

TEST_F(Gallery, ClipsRunFromTheOldPictureToTheNewAtTheChosenSpeed)
{
    const RunResult r = RenderGallery("out");
    ASSERT_EQ(r.Status, 0) << r.Err;
    EXPECT_NE(r.Out.find("effect 3 of 3"), std::string::npos) << r.Out;

    const Bitmap32 oldPicture = GalleryOldPicture(kWidth, kHeight);
    const Bitmap32 newPicture = GalleryNewPicture(kWidth, kHeight);
    // If the two pictures matched, the first-frame and last-frame checks could not tell which way
    // a clip runs.
    ASSERT_FALSE(SameColours(oldPicture, newPicture));
    // Duration in milliseconds times frames per second, divided by 1000. For example, a 1000 ms
    // duration at 20 fps gives 20 frames. A clip may run up to 3 frames beyond that.
    const int nominalFrames = EffectDuration(kSpeed) * kFps / 1000;
    for (int effect : kEffects) {
        SCOPED_TRACE(effect);
        const auto frames = FramesOf("out", effect);
        ASSERT_GE(frames.size(), size_t(nominalFrames)) << "shorter than the effect's duration";
        EXPECT_LE(frames.size(), size_t(nominalFrames + 3)) << "longer than the effect's duration";
        EXPECT_TRUE(SameColours(Decode(frames.front()), oldPicture));
        EXPECT_TRUE(SameColours(Decode(frames.back()), newPicture));
        // A middle frame equal to either end picture would mean the clip jumps instead of showing
        // a transition.
        const Bitmap32 middle = Decode(frames[frames.size() / 2]);
        EXPECT_FALSE(SameColours(middle, oldPicture) || SameColours(middle, newPicture)) << "no transition shown";
    }

    // The index must link each clip's frames through its folder name and show each effect's name.
    const std::string index = Read("out/index.html");
    for (int effect : kEffects) {
        EXPECT_NE(index.find(GalleryFolderName(effect) + "/frame-"), std::string::npos) << effect;
        EXPECT_NE(index.find(std::string(EffectName(effect))), std::string::npos) << effect;
    }
}

// Two renders with the same options must produce identical frame files, the same frame counts and
// an identical index.
TEST_F(Gallery, TwoRunsWriteTheSameBytes)
{
    ASSERT_EQ(RenderGallery("first").Status, 0);
    ASSERT_EQ(RenderGallery("second").Status, 0);
    for (int effect : kEffects) {
        const auto first = FramesOf("first", effect);
        const auto second = FramesOf("second", effect);
        ASSERT_EQ(first.size(), second.size()) << effect;
        for (size_t k = 0; k < first.size(); ++k) {
            EXPECT_EQ(Read(std::filesystem::relative(first[k], dir_).string()),
                      Read(std::filesystem::relative(second[k], dir_).string()))
                << effect << " frame " << k;
        }
    }
    EXPECT_EQ(Read("first/index.html"), Read("second/index.html"));
}

// Folder names are the effect number zero-padded to three digits, followed by the effect name in
// lower case with hyphens, for example 20 gives "020-sliding-columns-from-up-bottom".
TEST_F(Gallery, NamesAreSafeFileNames)
{
    EXPECT_EQ(GalleryFolderName(20), "020-sliding-columns-from-up-bottom");
    EXPECT_EQ(GalleryFolderName(115), "115-crossfade");
    EXPECT_EQ(GalleryFolderName(82), "082-propeller-counter-clockwise");
}

TEST_F(Gallery, BadOptionsAreRefusedWithOneLine)
{
    // Missing or extra arguments, a zero or malformed size, a size that is too large, zero fps,
    // speed 11, effect 121, an empty list element and a non-number effect must all be refused.
    const std::vector<std::vector<std::string>> cases = {
        {"gallery"},
        {"gallery", "a", "b"},
        {"gallery", "out", "--size", "0x10"},
        {"gallery", "out", "--size", "320"},
        {"gallery", "out", "--size", "99999x99999"},
        {"gallery", "out", "--fps", "0"},
        {"gallery", "out", "--speed", "11"},
        {"gallery", "out", "--effects", "1,121"},
        {"gallery", "out", "--effects", "1,,2"},
        {"gallery", "out", "--effects", "2x"},
    };
    for (const auto& args : cases) {
        const RunResult r = Run(args);
        EXPECT_EQ(r.Status, 1) << args.back();
        // The first newline must be the last character, so stderr holds exactly one line.
        EXPECT_EQ(r.Err.find('\n'), r.Err.size() - 1) << r.Err;
    }
    // The checks run before anything is written: no output folder is left behind by any refused
    // command.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out"));
}

// A frame that cannot be written stops its clip halfway through the transition, and the tool.
TEST_F(Gallery, AFrameThatCannotBeWrittenEndsTheRun)
{
    // A directory placed where frame 5 of effect 115 would go makes writing that frame fail.
    std::filesystem::create_directories(dir_ / "out" / GalleryFolderName(115) / GalleryFrameName(5));
    const RunResult r = RenderGallery("out");
    EXPECT_EQ(r.Status, 1);
    EXPECT_NE(r.Err.find(GalleryFrameName(5)), std::string::npos) << r.Err;
    // The failing frame is named on stderr, and the index is not written once a clip has failed.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "out" / "index.html"));
}

}  // namespace
}  // namespace ss::test
