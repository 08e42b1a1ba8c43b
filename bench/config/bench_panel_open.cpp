// Time from process start to the configuration panel painted: the real player in configuration
// mode on a private Xvfb screen of 1920x1080, its package carrying a banner of 24 megapixels
// (a 72 MB BMP), against the same package without a banner. Target: 300 ms with the banner.

#include "banner_bmp.h"
#include "package/package_writer.h"

#include "e2e/child_process.h"
#include "e2e/xvfb_server.h"

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace ss {
namespace {

using Clk = std::chrono::steady_clock;
using e2e::ChildProcess;

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

// Built once per benchmark: a private Xvfb screen, a temporary folder holding two packages that
// differ only in their banner, and an xcb connection for reading the screen back. Throws if Xvfb,
// the folder or the connection fails.
struct Scene {
    Scene() : Server(kScreenWidth, kScreenHeight)
    {
        if (!Server.Started())
            throw std::runtime_error("Xvfb did not start");
        // mkdtemp rewrites the X's in place, so the pattern must be a writable array; on success
        // it holds the new folder's name.
        char pattern[] = "/tmp/bench_panel_open_XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("mkdtemp");
        Dir = pattern;
        PackageContents c;
        c.Texts.SaverTitle = "Bench panel";
        c.Header.Seconds = 5;
        c.Header.EffectSpeed = 4;
        c.Header.ExitESC = true;
        PackageContents::Item item;
        item.Record.Extension = ".BMP";
        item.Blob.Data = BannerBmp(8, 8);  // never shown
        c.Items.push_back(item);
        WritePackage(c, "", Dir + "/plain.ssp");
        // Set after plain.ssp is written, so only banner.ssp carries it: 6000 pixels times 3 bytes
        // is an 18000-byte row, already four-aligned, and 4000 such rows come to 72 MB.
        c.Banner = BannerBmp(6000, 4000);
        WritePackage(c, "", Dir + "/banner.ssp");

        int screen = 0;
        connection = xcb_connect(Server.Display().c_str(), &screen);
        if (xcb_connection_has_error(connection))
            throw std::runtime_error("cannot reach Xvfb");
        // The first screen's root window covers the whole Xvfb picture, which MiddleColumn reads.
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    }
    ~Scene()
    {
        xcb_disconnect(connection);
        std::filesystem::remove_all(Dir);
    }

    // The screen's middle column, 0xRRGGBB from the top.
    std::vector<uint32_t> MiddleColumn()
    {
        auto cookie =
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, kScreenWidth / 2, 0, 1, kScreenHeight, ~0u);
        xcb_get_image_reply_t* reply = xcb_get_image_reply(connection, cookie, nullptr);
        std::vector<uint32_t> column;
        // Assumes four bytes per pixel; a failed or short reply leaves the column empty, which
        // Painted reads as not painted in both of its cases.
        if (reply && xcb_get_image_data_length(reply) >= 4 * kScreenHeight) {
            column.resize(kScreenHeight);
            std::memcpy(column.data(), xcb_get_image_data(reply), 4 * size_t(kScreenHeight));
            for (uint32_t& pixel : column)
                pixel &= 0xFFFFFF;
        }
        // xcb replies are malloc'd for the caller to free; freeing a null reply does nothing.
        std::free(reply);
        return column;
    }

    // The banner's mark shows, or, for the package without a banner, the panel's face does.
    bool Painted(bool banner)
    {
        const std::vector<uint32_t> column = MiddleColumn();
        if (banner)
            return std::ranges::find(column, kMarkColour) != column.end();
        // Without a banner, the panel counts as shown once more than 200 of the 1080 middle pixels
        // are not black.
        return std::ranges::count_if(column, [](uint32_t p) { return p != 0; }) > 200;
    }

    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    e2e::XvfbServer Server;
    std::string Dir;
};

// Times from just before the player is launched until Painted holds, polling every half
// millisecond and throwing after 20 s.
double OpenSeconds(Scene& scene, bool banner)
{
    const auto start = Clk::now();
    std::vector<std::string> env = scene.Server.Environment();
    ChildProcess player({SCREENSHOW_BIN_DIR "/screenshow", "/c", "--package",
                         scene.Dir + (banner ? "/banner.ssp" : "/plain.ssp"), "--settings-dir",
                         scene.Dir + "/settings"},
                        env, -1, true);
    while (!scene.Painted(banner)) {
        if (Clk::now() - start > std::chrono::seconds(20))
            throw std::runtime_error("the panel did not appear");
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const double seconds = std::chrono::duration<double>(Clk::now() - start).count();
    player.Signal(SIGTERM);
    player.Wait(std::chrono::seconds(5));
    // Waits until the column is back to 200 or fewer non-black pixels, even after a banner run, so
    // the next round cannot see this panel.
    while (scene.Painted(false))  // gone before the next round starts
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return seconds;
}

// Takes a copy, so sorting leaves the caller's order alone; needs at least one value, and with
// nine values it returns index 4.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_PanelOpen(benchmark::State& state)
{
    const bool banner = state.range(0) != 0;
    if (!e2e::OnPath("Xvfb")) {
        state.SkipWithError("needs Xvfb");
        return;
    }
    Scene scene;
    OpenSeconds(scene, banner);  // warm the file cache and the shared libraries
    std::vector<double> times;
    for (auto _ : state) {
        times.push_back(OpenSeconds(scene, banner));
        // With UseManualTime, this open time, not the loop's own clock, becomes the iteration's
        // time.
        state.SetIterationTime(times.back());
    }
    state.counters["median_ms"] = Median(times) * 1000;
    state.counters["max_ms"] = *std::ranges::max_element(times) * 1000;
    state.counters["target_ms"] = 300;
}
// Registers two runs, banner24MP 1 then 0, of nine timed rounds each.
BENCHMARK(BM_PanelOpen)
    ->ArgName("banner24MP")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

}  // namespace
}  // namespace ss
