/*
 * Provides the shared end-to-end fixture. ColourShow builds a package of solid-colour pictures,
 * and a ShowTest calls StartServer, WritePackage and StartShow in that order, because each step
 * uses the scratch folder, package path or server left by the one before. Input goes in through
 * xdotool on the private Xvfb server. Output is read back by screenshots, polled until a check
 * passes or the time runs out. TearDown ends the player, then the server, then deletes the scratch
 * folder.
 */
#include "show_fixture.h"

#include <filesystem>
#include <thread>
#include <unistd.h>

namespace ss::e2e {

PackageContents ColourShow(int width, int height, const std::vector<uint32_t>& colours)
{
    PackageContents c;
    PackageHeader& h = c.Header;
    h.Seconds = 60;
    h.DisplayOrder = 0;
    h.Loop = true;
    h.Mute = true;
    h.FirstItemIntro = true;
    h.ExitMouseMove = h.ExitMouseButton = h.ExitKeyboard = h.ExitESC = true;
    h.AllowPresentation = true;
    h.HideClock = h.HideCalendar = h.DisableRSS = h.DisableAutoupdate = true;
    // A black background, so any pixel a picture does not cover stands apart from the test
    // colours.
    h.BackgroundColour1 = h.BackgroundColour2 = 0x00000000;
    c.Texts.SaverTitle = kShowTitle;
    c.Texts.DefaultEffects = std::string(1, '\0');  // effect 0: a cut
    for (uint32_t rgb : colours) {
        PackageContents::Item item;
        item.Record.Extension = ".BMP";
        // Each picture is as large as the screen, so the centre pixel that CentreColour reads
        // shows the picture itself.
        item.Blob.Data = SolidBmp(width, height, rgb);
        item.Blob.Compress = true;
        c.Items.push_back(std::move(item));
    }
    return c;
}

void ShowTest::StartServer(int screens, int width, int height)
{
    if (!HaveXTools())
        GTEST_SKIP() << "Xvfb, xdotool or ImageMagick's import is missing";
    if (::access(SCREENSHOW_BIN_DIR "/screenshow", X_OK) != 0)
        GTEST_SKIP() << "screenshow is not built";
    // mkdtemp rewrites the XXXXXX in place and needs writable characters, hence pattern.data(). On
    // success, pattern holds the new folder's name.
    std::string pattern = (std::filesystem::temp_directory_path() / "ss-e2e-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    scratch_ = pattern;
    // The empty settings folder is passed to the player through --settings-dir, so each test
    // starts from no stored settings.
    std::filesystem::create_directory(scratch_ + "/settings");
    server_ = std::make_unique<XvfbServer>(width, height, screens);
    ASSERT_TRUE(server_->Started()) << "Xvfb did not start";
}

void ShowTest::WritePackage(const PackageContents& contents)
{
    packagePath_ = scratch_ + "/show.ssp";
    ss::WritePackage(contents, "", packagePath_);
}

void ShowTest::StartShow(const std::vector<std::string>& args, const std::vector<std::string>& environment)
{
    std::vector<std::string> argv = {SCREENSHOW_BIN_DIR "/screenshow", "--package", packagePath_, "--settings-dir",
                                     scratch_ + "/settings"};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> env = server_->Environment();
    // Points the player's temporary files into the scratch folder, so TearDown's remove_all
    // deletes them too.
    env.push_back("TMPDIR=" + scratch_);
    env.push_back("SCREENSHOW_AUDIO_OUTPUT=null");  // no sound card here
    // No session bus: without this, a D-Bus autolaunch leaves a daemon and its runtime files.
    env.push_back("DBUS_SESSION_BUS_ADDRESS=disabled:");
    // Sanitizer builds of the player: leaks of system libraries are not ours.
    env.push_back("LSAN_OPTIONS=suppressions=" SCREENSHOW_E2E_DIR "/lsan.supp:print_suppressions=0");
    env.push_back("TSAN_OPTIONS=suppressions=" SCREENSHOW_TSAN_SUPPRESSIONS);
    // The caller's entries go after the fixture's own.
    env.insert(env.end(), environment.begin(), environment.end());
    show_ = std::make_unique<ChildProcess>(argv, env);
    ASSERT_GT(show_->Pid(), 0);
}

void ShowTest::MoveMouse(int x, int y)
{
    ASSERT_EQ(RunTool({"xdotool", "mousemove", "--screen", "0", std::to_string(x), std::to_string(y)},
                      server_->Environment()),
              0);
}

void ShowTest::Click()
{
    ASSERT_EQ(RunTool({"xdotool", "click", "1"}, server_->Environment()), 0);
}

void ShowTest::Key(const std::string& name)
{
    ASSERT_EQ(RunTool({"xdotool", "key", name}, server_->Environment()), 0);
}

uint32_t ShowTest::CentreColour(int screen)
{
    const std::optional<ScreenShot> shot = TakeScreenShot(server_->Screen(screen), scratch_ + "/shot.ppm");
    // 0xFFFFFFFF has a nonzero top byte, which Pixel never produces, so a failed screenshot
    // matches no 0xRRGGBB colour.
    return shot ? shot->Pixel(shot->Width / 2, shot->Height / 2) : 0xFFFFFFFF;
}

bool ShowTest::WaitForScreen(const std::function<bool(const ScreenShot&)>& test, std::chrono::milliseconds timeout,
                             int screen)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The do-while takes at least one screenshot even with a zero timeout. The 50 ms pause keeps
    // import from running back to back.
    do {
        const std::optional<ScreenShot> shot = TakeScreenShot(server_->Screen(screen), scratch_ + "/shot.ppm");
        if (shot && test(*shot))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

bool ShowTest::WaitForCentreColour(uint32_t rgb, std::chrono::milliseconds timeout, int screen)
{
    return WaitForScreen(
        [rgb](const ScreenShot& shot) { return NearColour(shot.Pixel(shot.Width / 2, shot.Height / 2), rgb); }, timeout,
        screen);
}

void ShowTest::TearDown()
{
    // Resetting show_ before server_ ends the player while its X server still exists. The
    // error_code overload keeps a failed delete from throwing during teardown.
    show_.reset();
    server_.reset();
    std::error_code ignored;
    if (!scratch_.empty())
        std::filesystem::remove_all(scratch_, ignored);
}

}  // namespace ss::e2e
