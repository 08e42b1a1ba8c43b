// Music, item sounds and movie items as the show drives its media players (played here by
// fakes that note what they were asked and end when the test says).

#include "package/temp_folder.h"
#include "settings/saver_settings.h"
#include "show/components/music.h"
#include "show/components/video_items.h"
#include "show_fixtures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace ss {
namespace {

using namespace ss::test;
namespace fs = std::filesystem;

constexpr uint32_t kRed = 0xE02020, kBlue = 0x2020E0;

// Builds a package item from raw bytes under the given extension, so a melody's content is a short
// text the fake records as Bytes.
PackageContents::Item Blob(const std::string& extension, const std::string& bytes)
{
    PackageContents::Item item;
    item.Record.Extension = extension;
    item.Blob = {bytes, true};
    return item;
}

// Melodies "tune0" … as .MP3 files.
PackageContents WithMelodies(int count, PackageContents c = DefaultContents({ColourItem(kRed), ColourItem(kBlue)}))
{
    // The contents arrive by value, so a caller's show gains melodies on a copy. With count 3 it
    // appends "tune0", "tune1" and "tune2" in that order.
    for (int i = 0; i < count; ++i)
        c.Melodies.push_back(Blob(".MP3", "tune" + std::to_string(i)));
    return c;
}

// Reports whether any temporary-folder entry begins with "SS", as SSSND, SSSnd and SSIMG do here.
// rfind at position 0 is a prefix test. The error_code overload turns a missing folder into no
// entries, hence false.
bool TempFileLeft()
{
    std::error_code ec;
    const fs::path folder = TempFolder();
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().filename().string().rfind("SS", 0) == 0)
            return true;
    return false;
}

TEST(Music, BuiltInMelodiesPlayInOrderFromTheirTemporaryFileThenStop)
{
    RunningShow show(WithMelodies(3));
    FakeMedia& media = show.Platform.Media;
    for (int i = 0; i < 3; ++i) {
        // Each End starts the next melody at once, so after i ends the count is already i + 1.
        ASSERT_EQ(media.Plays.size(), size_t(i + 1));
        const std::string path = media.Plays.back().Path;
        EXPECT_EQ(media.Plays.back().Bytes, "tune" + std::to_string(i));
        EXPECT_EQ(fs::path(path).filename(), "SSSND.MP3");
        show.Platform.Run(1000);
        media.End(0, MediaEnd::Finished);
        if (i == 2) {
            // Only the last end is checked, since each earlier end is followed at once by the next
            // melody written to this same path.
            EXPECT_FALSE(fs::exists(path)) << "the ended melody's file is deleted";
        }
    }
    EXPECT_EQ(media.Plays.size(), 3u);
    EXPECT_EQ(show.S().Find<Music>()->CurrentMelody(), -1);
}

TEST(Music, ABrokenMelodyIsSkippedAndAPlaylistOfThemStops)
{
    PackageContents c = WithMelodies(3);
    c.Header.Loop = true;
    RunningShow show(c);
    FakeMedia& media = show.Platform.Media;
    media.End(0, MediaEnd::Failed);  // melody 0 cannot play: melody 1 follows
    EXPECT_EQ(media.Plays.back().Bytes, "tune1");
    media.End(0, MediaEnd::Finished);
    // tune2 fails and the loop wraps to tune0, which fails too, so tune1 plays again: its earlier
    // success broke the run of failures.
    media.End(0, MediaEnd::Failed);
    media.End(0, MediaEnd::Failed);
    EXPECT_EQ(media.Plays.back().Bytes, "tune1") << "a good melody after failures plays again";
    // Now tune1, tune2 and tune0 fail in turn. Three failures in a row match the three melodies,
    // so nothing starts over the next 2 s.
    for (int i = 0; i < 3; ++i)
        media.End(0, MediaEnd::Failed);
    const size_t plays = media.Plays.size();
    show.Platform.Run(2000);
    EXPECT_EQ(media.Plays.size(), plays) << "three failures in a row of three melodies stop the music";
    EXPECT_FALSE(media.IsPlaying(0));
}

TEST(Music, MuteStartsNoMelodyAndNoItemSound)
{
    PackageContents c = WithMelodies(2);
    c.Header.Mute = true;
    c.Sounds.push_back({{0, 0, 0, ".WAV"}, {"ding", true}});
    c.Items[0].Record.SoundIndex = 0;
    RunningShow show(c);
    show.Platform.Run(6000);
    EXPECT_TRUE(show.Platform.Media.Plays.empty());
}

TEST(Music, OwnPlaylistSkipsWhatIsNoFileAndNeverDeletesTheUsersFiles)
{
    const std::string dir = MakeTempDir();
    std::ofstream(dir + "/a.ogg") << "first";
    std::ofstream(dir + "/b.mid") << "second";
    // A directory named like a melody, which the playlist must pass over.
    fs::create_directory(dir + "/folder.mp3");
    PackageContents c = WithMelodies(1);
    c.Header.Loop = true;
    // The callback fills the fake settings store: the custom playlist is switched on with a
    // missing file, two real files, a directory and a device.
    RunningShow show(c, 1, false, [&](FakePlatform& p) {
        const std::string key = SettingsKeyPath("Show Test");
        p.Store().WriteValues(key, {{"UseCustomPlaylist", int32_t(1)}});
        p.Store().WriteValues(key + std::string(kPlayListSubKey), {{"item0", dir + "/missing.mp3"},
                                                                   {"item1", dir + "/a.ogg"},
                                                                   {"item2", dir + "/folder.mp3"},
                                                                   {"item3", std::string("/dev/zero")},
                                                                   {"item4", dir + "/b.mid"}});
    });
    FakeMedia& media = show.Platform.Media;
    ASSERT_EQ(media.Plays.size(), 1u);
    // The user's own path is played, not a temporary copy, and the package's melody is passed
    // over.
    EXPECT_EQ(media.Plays[0].Path, dir + "/a.ogg");
    media.End(0, MediaEnd::Finished);
    EXPECT_EQ(media.Plays.back().Path, dir + "/b.mid");
    media.End(0, MediaEnd::Finished);
    EXPECT_EQ(media.Plays.back().Path, dir + "/a.ogg") << "the loop starts again, skipping the missing file";
    EXPECT_TRUE(fs::exists(dir + "/a.ogg"));
    EXPECT_TRUE(fs::exists(dir + "/b.mid"));
}

TEST(Music, EachPictureItemPlaysItsOwnSoundFromItsTemporaryFile)
{
    PackageContents c = DefaultContents({ColourItem(kRed), ColourItem(kBlue), ColourItem(kRed)});
    c.Sounds.push_back({{0, 0, 0, ".WAV"}, {"ding", true}});
    c.Sounds.push_back({{0, 0, 0, ".MP3"}, {"dong", false}});
    c.Items[0].Record.SoundIndex = 1;
    c.Items[1].Record.SoundIndex = 0;
    c.Items[2].Record.SoundIndex = 7;  // no such sound: silence
    RunningShow show(c);
    FakeMedia& media = show.Platform.Media;
    // Item 2 names sound 7, so over three display times only two plays happen, in item order.
    show.Platform.Run(12000);
    ASSERT_EQ(media.Plays.size(), 2u);
    EXPECT_EQ(media.Plays[0].Bytes, "dong");
    // Item sounds take their own temporary name, apart from the melodies' SSSND, with the sound
    // record's extension.
    EXPECT_EQ(fs::path(media.Plays[0].Path).filename(), "SSSnd.MP3");
    EXPECT_EQ(media.Plays[1].Bytes, "ding");
    EXPECT_FALSE(fs::exists(media.Plays[0].Path)) << "the previous item sound's file goes before the next";
}

// A red picture, then a clip, then a blue picture.
PackageContents PictureClipPicture(const std::string& clipExtension = ".AVI")
{
    return DefaultContents({ColourItem(kRed), {clipExtension, "clip bytes"}, ColourItem(kBlue)});
}

TEST(VideoItems, TheClipIsComposedInItsPanelAndItsEndBringsTheNextItemAtOnce)
{
    RunningShow show(PictureClipPicture());
    FakeMedia& media = show.Platform.Media;
    show.Platform.Run(5600);  // red's 5 s and its fade
    ASSERT_EQ(media.Plays.size(), 1u);
    const FakeMedia::Played clip = media.Plays[0];
    EXPECT_EQ(clip.Bytes, "clip bytes");
    // The clip is written under SSIMG with its own extension. It plays with video and sound and
    // does not repeat, since other items follow.
    EXPECT_EQ(fs::path(clip.Path).filename(), "SSIMG.AVI");
    EXPECT_TRUE(clip.Options.Video);
    EXPECT_FALSE(clip.Options.Repeat);
    EXPECT_FALSE(clip.Options.Silent);
    EXPECT_TRUE(show.S().VideoPlaying);
    // An 80 x 60 clip fitted as 81 x 61 to 160 x 120, one pixel larger, in the clip's colour.
    EXPECT_EQ(show.S().Picture.Place, MakeRect(0, 0, 160, 121));
    // The centre pixel comes from the fake clip's picture. The top byte is masked on both sides,
    // so only colour counts.
    EXPECT_EQ(show.Centre() & 0xFFFFFF, media.ClipColour & 0xFFFFFF);

    show.Platform.Run(20000);  // the item timer is off while the clip plays
    EXPECT_EQ(show.S().LastItem, 1);
    media.End(clip.Player, MediaEnd::Finished);
    // The file is gone as soon as the end is reported, before any more time runs.
    EXPECT_FALSE(fs::exists(clip.Path));
    show.Platform.Run(100);
    EXPECT_EQ(show.S().CurrentItem, 2) << "the next item follows the clip's end at once";
    EXPECT_FALSE(show.S().VideoPlaying);
}

TEST(VideoItems, AClipThatCannotPlayLeavesItsItemForTheDisplayTime)
{
    RunningShow show(PictureClipPicture(".WMV"));
    FakeMedia& media = show.Platform.Media;
    show.Platform.Run(5600);
    ASSERT_EQ(media.Plays.size(), 1u);
    // The clip was prepared: a preparation that failed is reported by the Play that takes it.
    ASSERT_TRUE(media.Plays[0].Prepared);
    media.End(media.Plays[0].Player, MediaEnd::Failed);
    // The failure comes at 5.6 s. Item 1 is still up 4 s later, and item 2 has come by 1.5 s after
    // that, so the item stays for about its display time.
    show.Platform.Run(4000);
    EXPECT_EQ(show.S().LastItem, 1);
    show.Platform.Run(1500);
    EXPECT_EQ(show.S().CurrentItem, 2);
}

TEST(VideoItems, AnOnlyClipRepeatsAndVideoSoundOffSilencesIt)
{
    PackageContents c = DefaultContents({{".MPG", "clip"}});
    c.Header.VideoSoundOff = true;
    RunningShow show(c);
    ASSERT_EQ(show.Platform.Media.Plays.size(), 1u);
    // Repeat leaves the looping to the player, so over 30 s there is still one play. VideoSoundOff
    // sets Silent.
    EXPECT_TRUE(show.Platform.Media.Plays[0].Options.Repeat);
    EXPECT_TRUE(show.Platform.Media.Plays[0].Options.Silent);
    show.Platform.Run(30000);
    EXPECT_EQ(show.Platform.Media.Plays.size(), 1u);
    EXPECT_TRUE(show.S().VideoPlaying);
}

TEST(VideoItems, NextDuringAClipStopsItAndTheShowGoesOn)
{
    RunningShow show(PictureClipPicture(), 1, true);
    show.Window->ActNext();
    show.Platform.Run(1000);
    ASSERT_EQ(show.S().LastItem, 1);
    // The first Next brings the clip, item 1, on player 0. The second Next stops it and moves to
    // item 2.
    ASSERT_TRUE(show.Platform.Media.IsPlaying(0));
    show.Window->ActNext();
    show.Platform.Run(1000);
    EXPECT_EQ(show.S().CurrentItem, 2);
    EXPECT_FALSE(show.Platform.Media.IsPlaying(0));
    EXPECT_FALSE(show.S().VideoPlaying);
}

TEST(VideoItems, TheNextClipIsPreparedOnceTheChangeIsOverAndTakenAtItsTick)
{
    RunningShow show(DefaultContents({ColourItem(kRed), ColourItem(kBlue), {".AVI", "clip bytes"}}));
    FakeMedia& media = show.Platform.Media;
    show.Platform.Run(4900);
    ASSERT_EQ(show.S().LastItem, 0);
    EXPECT_TRUE(media.Preloads.empty()) << "a picture comes next";
    show.Platform.Run(200);
    ASSERT_EQ(show.S().LastItem, 1);
    ASSERT_TRUE(show.S().TransRunning());
    // Blue came at 5.1 s with a transition. The clip after it must not be prepared in any 16 ms
    // step while that transition runs.
    while (show.S().TransRunning()) {
        EXPECT_TRUE(media.Preloads.empty()) << "prepared during the transition, at " << show.S().Time.MsClock();
        show.Platform.Run(16);
    }
    show.Platform.Run(32);
    // Within 32 ms after the transition, the clip is prepared into SSIMG.AVI but not played before
    // blue's time is up.
    ASSERT_EQ(media.Preloads.size(), 1u);
    const FakeMedia::Played ready = media.Preloads[0];
    EXPECT_EQ(ready.Bytes, "clip bytes");
    EXPECT_EQ(fs::path(ready.Path).filename(), "SSIMG.AVI");
    EXPECT_TRUE(media.Plays.empty());

    show.Platform.Run(5000);
    ASSERT_EQ(show.S().LastItem, 2);
    ASSERT_EQ(media.Plays.size(), 1u);
    EXPECT_TRUE(media.Plays[0].Prepared) << "the clip is opened a second time";
    EXPECT_EQ(media.Plays[0].Player, ready.Player);
    EXPECT_EQ(media.Plays[0].Options, ready.Options);
    EXPECT_EQ(show.Centre() & 0xFFFFFF, media.ClipColour & 0xFFFFFF);
    media.End(ready.Player, MediaEnd::Finished);
    EXPECT_FALSE(fs::exists(ready.Path));
}

TEST(VideoItems, APreparedClipIsDroppedWhenAnotherItemComesFirst)
{
    RunningShow show(PictureClipPicture(), 1, true);
    FakeMedia& media = show.Platform.Media;
    show.Platform.Run(100);
    // The clip is prepared within 100 ms, since it comes right after red.
    ASSERT_EQ(media.Preloads.size(), 1u);
    const FakeMedia::Played ready = media.Preloads[0];
    ASSERT_TRUE(media.IsPreloaded(ready.Player));
    show.Window->ActBack();  // from the first item back to the last: the blue picture
    // Going elsewhere first closes the preloaded player and deletes its file, and the clip never
    // plays.
    EXPECT_FALSE(media.IsPreloaded(ready.Player));
    EXPECT_FALSE(fs::exists(ready.Path));
    show.Platform.Run(1000);
    EXPECT_EQ(show.S().CurrentItem, 2);
    EXPECT_TRUE(media.Plays.empty());
}

// Clips A, B and C in a row: each one is prepared while the one before plays, never into the
// file the playing one reads, and closing the show leaves no file of either.
TEST(VideoItems, ClipsInARowArePreparedBesideThePlayingOneAndClosingLeavesNoFile)
{
    auto show = std::make_unique<RunningShow>(
        DefaultContents({ColourItem(kRed), {".AVI", "clip A"}, {".AVI", "clip B"}, {".AVI", "clip C"}}));
    FakeMedia& media = show->Platform.Media;
    show->Platform.Run(5100);
    ASSERT_EQ(show->S().LastItem, 1);
    const FakeMedia::Played a = media.Plays.at(0);
    EXPECT_TRUE(a.Prepared);
    // At 5.1 s clip A plays from its prepared file. The second preload, clip B, goes into a
    // different path, so A's file still holds A.
    ASSERT_EQ(media.Preloads.size(), 2u);
    const FakeMedia::Played b = media.Preloads[1];
    EXPECT_EQ(b.Bytes, "clip B");
    EXPECT_NE(b.Path, a.Path);
    EXPECT_EQ(ReadTestFileAbsolute(a.Path), "clip A") << "the playing clip's file was overwritten";

    media.End(a.Player, MediaEnd::Finished);
    // A's end deletes A's file. B then plays from the path it was prepared into, and C is prepared
    // apart from B's path.
    EXPECT_FALSE(fs::exists(a.Path));
    show->Platform.Run(100);
    ASSERT_EQ(show->S().LastItem, 2);
    ASSERT_EQ(media.Plays.size(), 2u);
    EXPECT_TRUE(media.Plays[1].Prepared);
    EXPECT_EQ(media.Plays[1].Path, b.Path);
    ASSERT_EQ(media.Preloads.size(), 3u);
    EXPECT_NE(media.Preloads[2].Path, b.Path);
    EXPECT_EQ(ReadTestFileAbsolute(b.Path), "clip B");
    EXPECT_EQ(ReadTestFileAbsolute(media.Preloads[2].Path), "clip C");

    show->Window->ActClose();
    show->Platform.Run(100);
    for (int p = 0; p < int(media.Players.size()); ++p)
        EXPECT_FALSE(media.IsPlaying(p) || media.IsPreloaded(p)) << "player " << p;
    EXPECT_FALSE(TempFileLeft());
}

// A Flash movie whose frame-size record says 80 x 40 pixels.
std::string FlashMovie()
{
    // Pieces with explicit lengths keep the embedded zero bytes. Sixteen zero bytes follow the
    // rectangle.
    std::string movie = "FWS\x06" + std::string(4, '\0');
    const uint8_t rect[] = {0x70, 0x00, 0x00, 0x32, 0x00, 0x00, 0x01, 0x90, 0x00};  // N=14: 0, 1600, 0, 800 twips
    movie.append(reinterpret_cast<const char*>(rect), sizeof rect);
    return movie + std::string(16, '\0');
}

TEST(FlashItems, APanelIsPlacedAndTheItemShowsItsBackgroundForTheDisplayTime)
{
    RunningShow show(DefaultContents({{".SWF", FlashMovie()}, {".swf", FlashMovie()}}));
    // 80 x 40 fitted to 160 x 120, one pixel larger.
    EXPECT_EQ(show.S().Picture.Place, MakeRect(0, 20, 161, 81));
    EXPECT_FALSE(show.S().FlashPlaying);
    std::vector<int> shown;
    for (int t = 0; t < 30; ++t) {
        show.Platform.Run(1000);
        // Each change of the last item is recorded once a second for 30 s. At about 5 s per item
        // that makes roughly six entries, hence the bounds of 5 to 7.
        if (shown.empty() || shown.back() != show.S().LastItem)
            shown.push_back(show.S().LastItem);
    }
    // A show of movies that cannot play changes items no faster than the display time.
    EXPECT_GE(shown.size(), 5u);
    EXPECT_LE(shown.size(), 7u);
}

TEST(SoundAndVideo, ClosingStopsEveryPlayerAndLeavesNoTemporaryFile)
{
    PackageContents c = WithMelodies(2, PictureClipPicture());
    c.Sounds.push_back({{0, 0, 0, ".WAV"}, {"ding", true}});
    c.Items[0].Record.SoundIndex = 0;
    auto show = std::make_unique<RunningShow>(c);
    show->Platform.Run(5600);  // melody, item sound, clip
    FakeMedia& media = show->Platform.Media;
    // By 5.6 s the first melody, item 0's sound and the clip have all started, so temporary files
    // exist before the close.
    ASSERT_EQ(media.Plays.size(), 3u);
    ASSERT_TRUE(TempFileLeft());
    show->Window->ActClose();
    show->Platform.Run(100);
    for (int p = 0; p < int(media.Players.size()); ++p)
        EXPECT_FALSE(media.IsPlaying(p)) << "player " << p;
    for (const auto& played : media.Plays)
        EXPECT_FALSE(fs::exists(played.Path)) << played.Path;
}

}  // namespace
}  // namespace ss
