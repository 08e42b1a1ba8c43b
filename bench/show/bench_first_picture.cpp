// Time from process start to the first picture on screen: the real player on a private Xvfb
// screen of 1920x1080, its first item a JPEG photo, against ImageMagick's fast path for the same
// photo (`convert -define jpeg:size=1920x1080 big.jpg -resize 1920x1080 out.bmp`). The two run
// in turn, so that a drift of the machine's speed reaches both; the ratio is the figure. A
// 24-megapixel photo measures the decoding; a tiny one the player's fixed start-up cost.

#include "package/package_writer.h"

#include "e2e/child_process.h"
#include "e2e/xvfb_server.h"
#include "photo.h"

#include <benchmark/benchmark.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

namespace ss {
namespace {

using Clk = std::chrono::steady_clock;
using e2e::ChildProcess;

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr uint32_t kMarkColour = 0xC03070;  // the photo's centre

struct Scene {
    Scene(int photoWidth, int photoHeight) : Server(kScreenWidth, kScreenHeight)
    {
        // Throws before the folder or the xcb connection exists, so a failed start leaves nothing
        // for the destructor to remove.
        if (!Server.Started())
            throw std::runtime_error("Xvfb did not start");
        char pattern[] = "/tmp/bench_first_picture_XXXXXX";
        if (!mkdtemp(pattern))
            throw std::runtime_error("mkdtemp");
        Dir = pattern;
        const std::string photo = EncodePhoto(photoWidth, photoHeight, true, kMarkColour);
        std::ofstream(Dir + "/big.jpg", std::ios::binary) << photo;

        PackageContents c;
        c.Header.Seconds = 30;
        // A black background is far from the mark in every channel, so the centre matches only
        // once the photo itself is drawn.
        c.Header.BackgroundColour1 = c.Header.BackgroundColour2 = 0;
        c.Header.ExitESC = c.Header.ExitMouseMove = true;
        PackageContents::Item item;
        item.Record.Extension = ".JPG";
        item.Blob.Data = photo;
        c.Items.push_back(item);
        WritePackage(c, "", Dir + "/show.ssp");

        int screen = 0;
        connection = xcb_connect(Server.Display().c_str(), &screen);
        if (xcb_connection_has_error(connection))
            throw std::runtime_error("cannot reach Xvfb");
        // The root window is what CentrePixel reads, so it sees whatever the player has put on
        // screen there.
        root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    }
    ~Scene()
    {
        xcb_disconnect(connection);
        std::filesystem::remove_all(Dir);
    }

    // Asks for a 1x1 Z-pixmap at the screen's centre and copies its first 4 bytes; a missing or
    // short reply gives 0, and the top byte is dropped, which leaves only the red, green and blue
    // bytes.
    uint32_t CentrePixel()
    {
        auto cookie =
            xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, root, kScreenWidth / 2, kScreenHeight / 2, 1, 1, ~0u);
        xcb_get_image_reply_t* reply = xcb_get_image_reply(connection, cookie, nullptr);
        uint32_t pixel = 0;
        if (reply && xcb_get_image_data_length(reply) >= 4)
            std::memcpy(&pixel, xcb_get_image_data(reply), 4);
        std::free(reply);
        return pixel & 0xFFFFFF;
    }

    // TMPDIR points into the scene's folder, so the player's temporary files go when the
    // destructor removes that folder.
    std::vector<std::string> Environment() const
    {
        std::vector<std::string> env = Server.Environment();
        env.push_back("TMPDIR=" + Dir);
        return env;
    }

    e2e::XvfbServer Server;
    std::string Dir;
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
};

// Compares the blue, green and red bytes (shifts 0, 8, 16), each within 12 of the mark: 0xC23470
// gives differences 2, 4 and 0, so it matches.
bool NearMark(uint32_t pixel)
{
    for (int shift = 0; shift <= 16; shift += 8)
        if (std::abs(int(pixel >> shift & 0xFF) - int(kMarkColour >> shift & 0xFF)) > 12)
            return false;
    return true;
}

// Timed from before the process is created, so start-up, package reading, decoding and drawing all
// count; the centre is polled every 0.5 ms for up to 20 s.
double PlayerSeconds(Scene& scene)
{
    const auto start = Clk::now();
    ChildProcess player({SCREENSHOW_BIN_DIR "/screenshow", "/s", "--package", scene.Dir + "/show.ssp", "--settings-dir",
                         scene.Dir + "/settings"},
                        scene.Environment(), -1, true);
    while (!NearMark(scene.CentrePixel())) {
        if (Clk::now() - start > std::chrono::seconds(20))
            throw std::runtime_error("the picture did not appear");
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const double seconds = std::chrono::duration<double>(Clk::now() - start).count();
    player.Signal(SIGTERM);
    player.Wait(std::chrono::seconds(5));
    // Waiting for the mark to vanish keeps the next round from seeing the last round's picture and
    // stopping at once.
    while (NearMark(scene.CentrePixel()))  // gone before the next round starts
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    return seconds;
}

// Runs with an empty environment and counts until the process exits; a nonzero exit or a 30 s
// timeout throws.
double ConvertSeconds(Scene& scene)
{
    const auto start = Clk::now();
    ChildProcess convert({"convert", "-define", "jpeg:size=1920x1080", scene.Dir + "/big.jpg", "-resize", "1920x1080",
                          scene.Dir + "/out.bmp"},
                         {}, -1, true);
    if (convert.Wait(std::chrono::seconds(30)) != 0)
        throw std::runtime_error("convert failed");
    return std::chrono::duration<double>(Clk::now() - start).count();
}

// Takes the element at size/2 after sorting, so with the 7 iterations below it is the 4th of 7.
double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void BM_FirstPictureVsConvert(benchmark::State& state)
{
    if (!e2e::OnPath("Xvfb") || !e2e::OnPath("convert")) {
        state.SkipWithError("needs Xvfb and ImageMagick");
        return;
    }
    Scene scene(int(state.range(0)), int(state.range(1)));
    PlayerSeconds(scene);  // warm the file cache and the shared libraries
    ConvertSeconds(scene);
    // Each round runs the player then convert back to back, and the ratio is kept per round, so a
    // slow spell hits both halves of the same ratio.
    std::vector<double> player, convert, ratio;
    for (auto _ : state) {
        player.push_back(PlayerSeconds(scene));
        convert.push_back(ConvertSeconds(scene));
        ratio.push_back(player.back() / convert.back());
        // The manual iteration time is the player's alone; convert's time reaches only the
        // counters.
        state.SetIterationTime(player.back());
    }
    state.counters["player_ms"] = Median(player) * 1000;
    state.counters["convert_ms"] = Median(convert) * 1000;
    state.counters["ratio"] = Median(ratio);
}
// Each size runs 7 rounds after its warm-up, and every counter is the median of those 7 values.
BENCHMARK(BM_FirstPictureVsConvert)
    ->Args({6000, 4000})
    ->Args({640, 480})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

}  // namespace
}  // namespace ss
