// The layers and the animated overlays in the running show: their order over the picture, in
// transitions and in the kept frame; a still picture with a clock wakes once a second and
// presents only the clock; a calendar alone wakes at midnight; the export draws the time it is
// told, the same twice.

#include "common/test_pictures.h"
#include "overlay/analog_clock.h"
#include "platform/export/export_runner.h"
#include "render/decode/decode_png.h"
#include "show/components/animated_overlays.h"
#include "show_fixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>

namespace ss {
namespace {

using namespace ss::test;

constexpr uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00C000, kWhite = 0xFFFFFF;

std::string SolidPng(int w, int h, uint32_t argb)
{
    return Png(w, h, std::vector<uint32_t>(size_t(w * h), argb));
}

void AddNamed(PackageContents& c, const std::string& name, const std::string& data)
{
    c.NamedData.push_back({name, data});
}

void AddInteger(PackageContents& c, const std::string& name, int32_t v)
{
    const auto u = uint32_t(v);
    AddNamed(c, name, {char(u), char(u >> 8), char(u >> 16), char(u >> 24)});
}

// A white 60 x 60 clock face at (28, 28): left top, 28 pixels in.
void AddClock(PackageContents& c)
{
    AddNamed(c, "o:clock:face", SolidPng(60, 60, 0xFF000000 | kWhite));
    AddInteger(c, "o:clock:position", 1);
    AddInteger(c, "o:clock:spacing", 28);
}

int64_t LocalSeconds(int y, int mo, int d, int h, int mi, int s)
{
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    return int64_t(std::mktime(&tm));
}

uint32_t Rgb(const Bitmap32& b, int x, int y)
{
    return b.Pixel(x, y) & 0xFFFFFF;
}

// A red picture; a blue logo over the top-left 40 x 40; a green label (text and box alike) from
// (25, 25); the clock over both.
PackageContents LayeredShow(bool motion)
{
    PackageContents c = DefaultContents({ColourItem(kRed), ColourItem(kRed)});
    c.Header.MotionDrift = motion;
    c.Logo = SolidBmp(40, 40, kBlue);
    c.LogoExtension = ".BMP";
    for (auto& item : c.Items) {
        item.Record.caption = "AB";
        item.Record.labelposition = 0;
        item.Record.labelx = item.Record.labely = 30;
        item.Record.fontcolor = item.Record.labelbg = 0x00C000;
    }
    AddClock(c);
    return c;
}

TEST(Overlays, LayersStackLogoLabelClockOverEveryFrameAndOnlyTheStaticOnesStay)
{
    for (bool motion : {false, true}) {
        SCOPED_TRACE(motion ? "slide zoom" : "still");
        RunningShow show(LayeredShow(motion));
        show.Platform.Run(3000);
        const Bitmap32& shown = show.S().ShownFrame[0];
        EXPECT_EQ(Rgb(shown, 5, 5), kBlue) << "logo";
        EXPECT_EQ(Rgb(shown, 26, 26), kGreen) << "label over the logo";
        EXPECT_EQ(Rgb(shown, 27, 50), kGreen) << "label";
        EXPECT_EQ(Rgb(shown, 35, 35), kWhite) << "clock over both";
        EXPECT_EQ(Rgb(shown, 86, 86), kWhite) << "clock";
        EXPECT_EQ(Rgb(shown, 150, 110), kRed) << "picture";
        // The frame the next transition starts from keeps the layers, not the clock.
        const Bitmap32& kept = show.S().PreviousFrame[0];
        EXPECT_EQ(Rgb(kept, 26, 26), kGreen);
        EXPECT_EQ(Rgb(kept, 35, 35), kGreen);
        EXPECT_EQ(Rgb(kept, 86, 86), kRed);
    }
}

// A picture that fits to no rows at all leaves its composed frame standing: the clock the
// transition's last frame got is not part of it.
TEST(Overlays, TheKeptFrameOfAPictureWithoutFramesHasNoClock)
{
    PackageContents c = DefaultContents({ColourItem(kRed), ColourItem(kRed, 4000, 1)});
    AddClock(c);
    RunningShow show(c);
    show.Platform.Run(5000 + 3000);
    ASSERT_EQ(show.S().CurrentItem, 1);
    EXPECT_EQ(Rgb(show.S().ShownFrame[0], 50, 50), kWhite);
    EXPECT_NE(Rgb(show.S().PreviousFrame[0], 50, 50), kWhite);
}

TEST(Overlays, TransitionFramesCarryTheLayersAndGetTheClock)
{
    PackageContents c = LayeredShow(false);
    c.Items[1].Record.caption.clear();
    c.Header.EffectSpeed = 1;  // a long cross-fade
    RunningShow show(c);
    show.Platform.Run(5000 + 1000);  // into the transition to the second item
    ASSERT_TRUE(show.S().TransRunning());
    const Bitmap32& shown = show.S().ShownFrame[0];
    EXPECT_EQ(Rgb(shown, 5, 5), kBlue) << "both pictures have the logo";
    EXPECT_EQ(Rgb(shown, 35, 35), kWhite);
    const uint32_t fading = Rgb(shown, 27, 50);
    EXPECT_NE(fading, kGreen) << "the label fades out with its picture";
    EXPECT_NE(fading, kRed);
}

TEST(Overlays, AStillPictureWithAClockWakesOnceASecondForTheClockAlone)
{
    PackageContents c = DefaultContents({ColourItem(kRed)});
    AddClock(c);
    RunningShow show(c, 1, false, [](FakePlatform& p) { p.SetStartTime(1'000'000'000); });
    show.Platform.Run(1500);
    const size_t presentsBefore = show.Platform.Presents.size();
    show.Platform.Changes.clear();
    show.Platform.Run(10000);
    EXPECT_EQ(show.Platform.Presents.size() - presentsBefore, show.Platform.Changes.size()) << "no whole frames";
    ASSERT_GE(show.Platform.Changes.size(), 9u);
    EXPECT_LE(show.Platform.Changes.size(), 11u);
    for (const FakePlatform::Change& change : show.Platform.Changes) {
        EXPECT_EQ(change.Changed, MakeRect(28, 28, 60, 60));
        EXPECT_EQ(change.Time % 1000, 0u) << "on the second";
    }
}

// With two monitors the pictures take turns; the clock stays on monitor 0 and keeps ticking
// while monitor 1 changes pictures.
TEST(Overlays, TheClockTicksOnMonitorZeroWhileTheOtherChangesPictures)
{
    PackageContents c = DefaultContents({ColourItem(kRed), ColourItem(kBlue)});
    AddClock(c);
    RunningShow show(c, 2, false, [](FakePlatform& p) { p.SetStartTime(1'000'000'000); });
    show.Platform.Run(5500);
    ASSERT_EQ(show.S().Picture.Monitor, 1);
    show.Platform.Changes.clear();
    show.Platform.Run(4000);
    int onZero = 0;
    for (const FakePlatform::Change& change : show.Platform.Changes)
        if (change.Monitor == 0 && change.Changed == MakeRect(28, 28, 60, 60))
            ++onZero;
    EXPECT_GE(onZero, 4);
    EXPECT_EQ(Rgb(show.S().ShownFrame[0], 50, 50), kWhite);
    EXPECT_EQ(Rgb(show.S().ShownFrame[1], 50, 50), kBlue) << "no clock on monitor 1";
}

TEST(Overlays, ACalendarAloneWakesAtMidnightOnly)
{
    PackageContents c = DefaultContents({ColourItem(kRed)});
    AddNamed(c, "o:cld:bg", SolidPng(60, 50, 0xFFFFFFFF));
    AddInteger(c, "o:cld:aspect", 10000000);
    const int64_t start = LocalSeconds(2024, 2, 29, 23, 59, 50);
    RunningShow show(c, 1, false, [&](FakePlatform& p) { p.SetStartTime(start); });
    show.Platform.Run(2000);
    show.Platform.Changes.clear();
    show.Platform.Run(20000);
    ASSERT_EQ(show.Platform.Changes.size(), 1u);
    EXPECT_EQ(int64_t(show.Platform.Changes[0].Time) / 1000, LocalSeconds(2024, 3, 1, 0, 0, 0) - start);
}

TEST(Overlays, ElapsedTimeOfAPassIsZeroFirstThenNeverNegative)
{
    PackageContents c = DefaultContents({ColourItem(kRed)});
    AddClock(c);
    c.Header.HideCalendar = true;
    RunningShow show(c);
    auto* overlays = show.S().Find<AnimatedOverlays>();
    ASSERT_TRUE(overlays);
    ASSERT_EQ(overlays->Lists()[0].size(), 2u);
    EXPECT_EQ(overlays->Lists()[0][1], nullptr) << "hidden calendar";
    const TOverlayAnimation* clock = overlays->Lists()[0][0];
    ASSERT_TRUE(clock);
    Bitmap32 scratch(160, 120);
    AnimatedOverlays fresh(show.S());
    const TOverlayAnimation* own = fresh.Lists()[0][0];
    fresh.OnFrame(scratch, 0, 5000);
    EXPECT_EQ(own->ElapsedMs, 0);
    fresh.OnFrame(scratch, 0, 5040);
    EXPECT_EQ(own->ElapsedMs, 40);
    fresh.OnFrame(scratch, 0, 5000);
    EXPECT_EQ(own->ElapsedMs, 40) << "a clock going back counts nothing";
    fresh.OnFrame(scratch, 1, 9000);
    EXPECT_EQ(own->ElapsedMs, 40) << "monitor 1 has no overlays";
}

ExportOptions ClockExport(const std::string& package, int64_t start)
{
    ExportOptions o;
    o.PackagePath = package;
    o.Dir = MakeTempDir();
    o.Seconds = 2;
    o.Fps = 2;
    o.Width = 160;
    o.Height = 120;
    o.StartTime = start;
    o.SettingsDir = MakeTempDir();
    return o;
}

Bitmap32 ReadFrame(const std::string& dir, int k)
{
    char name[32];
    std::snprintf(name, sizeof name, "/frame-%05d.png", k);
    const std::string bytes = ReadTestFileAbsolute(dir + name);
    DecodeResult png = DecodePng({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    return png ? std::move(png->Picture) : Bitmap32();
}

TEST(Overlays, TheExportDrawsTheTimeItStartsAtTheSameEveryRun)
{
    // A 61 x 61 face at the centre with a red hour hand 20 long.
    PackageContents c = DefaultContents({ColourItem(0x202020)});
    AddNamed(c, "o:clock:face", SolidPng(61, 61, 0xFFFFFFFF));
    std::vector<uint32_t> hand(61 * 61, 0);
    for (int y = 10; y <= 30; ++y)
        for (int x = 29; x <= 31; ++x)
            hand[size_t(y * 61 + x)] = 0xFFFF0000;
    AddNamed(c, "o:clock:hand h", Png(61, 61, hand));
    const std::string package = WriteShowPackage(c, MakeTempDir());
    std::ostringstream err;
    const ExportOptions three = ClockExport(package, LocalSeconds(2021, 2, 14, 3, 0, 0));
    const ExportOptions again = ClockExport(package, LocalSeconds(2021, 2, 14, 3, 0, 0));
    const ExportOptions nine = ClockExport(package, LocalSeconds(2021, 2, 14, 21, 0, 0));
    for (const ExportOptions& o : {three, again, nine})
        ASSERT_EQ(RunExport(o, err), 0) << err.str();

    const Bitmap32 a = ReadFrame(three.Dir, 3), b = ReadFrame(again.Dir, 3), n = ReadFrame(nine.Dir, 3);
    ASSERT_FALSE(a.Empty());
    EXPECT_EQ(ReadTestFileAbsolute(three.Dir + "/frame-00003.png"),
              ReadTestFileAbsolute(again.Dir + "/frame-00003.png"));
    // The face's centre is (79, 59): the hour hand points right at 3 and left at 9.
    EXPECT_EQ(Rgb(a, 95, 59), 0xFF0000u);
    EXPECT_EQ(Rgb(a, 63, 59), 0xFFFFFFu);
    EXPECT_EQ(Rgb(n, 63, 59), 0xFF0000u);
    EXPECT_EQ(Rgb(n, 95, 59), 0xFFFFFFu);
}

// The user's language decides the calendar's first day: Sunday for American English, Monday for
// German. Qt reads the locale once per process, so the player runs as a program of its own.
TEST(Overlays, TheCalendarsWeekStartsAsTheUsersLocaleSays)
{
    const std::string player = std::string(SCREENSHOW_BIN_DIR) + "/screenshow";
    if (!std::filesystem::exists(player))
        GTEST_SKIP() << "no " << player;
    PackageContents c = DefaultContents({ColourItem(0x000000)});
    AddNamed(c, "o:cld:bg", SolidPng(700, 600, 0xFFFFFFFF));
    AddInteger(c, "o:cld:aspect", 100000000);
    for (const char* style : {"dayname", "day7name"}) {
        AddInteger(c, std::string("o:cld:") + style + "s", 20);
        AddInteger(c, std::string("o:cld:") + style + "c", std::string(style) == "day7name" ? 0x0000FF : 0xFF0000);
    }
    const std::string package = WriteShowPackage(c, MakeTempDir());
    // Red ink near the weekday name of column i (-3 … 3), 231 pixels above the centre (400, 300).
    auto redNameIn = [](const Bitmap32& frame, int i) {
        for (int y = 300 - 231 - 12; y <= 300 - 231 + 12; ++y)
            for (int x = 400 + 87 * i - 20; x <= 400 + 87 * i + 20; ++x)
                if (RedOf(frame.Pixel(x, y)) > 128 && BlueOf(frame.Pixel(x, y)) < 100)
                    return true;
        return false;
    };
    for (const auto& [lang, sundayColumn] : {std::pair{"en_US.UTF-8", -3}, std::pair{"de_DE.UTF-8", 3}}) {
        const std::string out = MakeTempDir();
        const std::string command = "env -u LC_ALL -u LC_TIME LANG=" + std::string(lang) +
                                    " QT_QPA_PLATFORM=offscreen " + player + " --package " + package +
                                    " --settings-dir " + MakeTempDir() + " --export " + out +
                                    " --seconds 0.1 --size 800x600 --start 2021-02-10T12:00:00" + " 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
        const Bitmap32 frame = ReadFrame(out, 0);
        ASSERT_FALSE(frame.Empty());
        EXPECT_TRUE(redNameIn(frame, sundayColumn)) << lang << ": Sunday's name";
        EXPECT_FALSE(redNameIn(frame, -sundayColumn)) << lang;
    }
}

}  // namespace
}  // namespace ss
