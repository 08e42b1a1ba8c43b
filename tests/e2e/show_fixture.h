#pragma once
// The stage of an end-to-end test: a private X server, a scratch folder with a show package of
// plain-colour pictures and an empty settings folder, the real screenshow program, and the
// user's hand (xdotool).

#include "child_process.h"
#include "common/test_pictures.h"
#include "package/package_writer.h"
#include "screen_shot.h"
#include "xvfb_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ss::e2e {

using test::SolidBmp;

// The title of ColourShow's shows; their windows carry it.
inline constexpr char kShowTitle[] = "E2E show";

// A show of full-screen pictures, one per colour, 60 s each, cut from one to the next.
PackageContents ColourShow(int width, int height, const std::vector<uint32_t>& colours);

class ShowTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    // Skips the test when the X tools or the player are missing.
    void StartServer(int screens = 1, int width = kWidth, int height = kHeight);
    void WritePackage(const PackageContents& contents);
    // Starts screenshow with these arguments after --package and --settings-dir; `environment`
    // adds to the server's.
    void StartShow(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});

    // xdotool on screen 0.
    void MoveMouse(int x, int y);
    void Click();
    void Key(const std::string& name);

    // Whether a screenshot of screen s passes `test` within `timeout`.
    bool WaitForScreen(const std::function<bool(const ScreenShot&)>& test, std::chrono::milliseconds timeout,
                       int screen = 0);
    bool WaitForCentreColour(uint32_t rgb, std::chrono::milliseconds timeout, int screen = 0);
    uint32_t CentreColour(int screen = 0);

    void TearDown() override;

    std::string scratch_;
    std::string packagePath_;
    std::unique_ptr<XvfbServer> server_;
    std::unique_ptr<ChildProcess> show_;
};

}  // namespace ss::e2e
