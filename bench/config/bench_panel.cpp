// Reading a 24-megapixel banner, the panel's heaviest step at opening; and how quickly the
// configuration panel answers a click while its effect preview runs. The list
// moves to the next effect every 250 ms, so a preview is always running (and being cut short, the
// heavier case); meanwhile another thread queues a click on "Select All" every 20 ms, as the window
// system would, and the time from queueing to the button's handler is the latency. Target: every
// click answered within 50 ms. The offscreen platform paints as a screen would, without one.

#include "banner_bmp.h"
#include "config/banner_picture.h"
#include "config/config_panel.h"
#include "package/package_writer.h"
#include "platform/qt/config/config_dialog.h"
#include "settings/file_settings_store.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <thread>
#include <vector>

namespace ss {
namespace {

using Clk = std::chrono::steady_clock;

// One application for the program, never destroyed: Qt's own statics may be gone by the time
// a static application would be.
void EnsureApplication()
{
    if (QApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "bench_panel";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
}

void RunEventLoop(std::chrono::milliseconds time)
{
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
}

// The playlist editor's sound preview, never used here.
class NoSound final : public MediaPlayer {
public:
    void Play(const std::string&, const MediaOptions&) override {}
    void Close() override {}
    void SetOnEnd(std::function<void(MediaEnd)>) override {}
    std::optional<Rect> VideoRect() const override { return std::nullopt; }
    void SetOnPicture(std::function<void()>) override {}
    std::optional<uint32_t> NextPictureAt(uint32_t) const override { return std::nullopt; }
    bool RenderPicture(Bitmap32&, uint32_t) override { return false; }
};

// Counts the paints of one widget.
struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// At the size the panel asks for (ConfigDialog::LargestBanner).
void BM_LoadBanner24MP(benchmark::State& state)
{
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "bench_panel_banner";
    std::filesystem::create_directories(dir);
    PackageContents c;
    c.Header.Seconds = 5;
    c.Banner = BannerBmp(6000, 4000);
    const std::string package = (dir / "show.ssp").string();
    WritePackage(c, "", package);
    for (auto _ : state) {
        Bitmap32 banner = LoadBannerPicture(package, 1644, 174);
        if (banner.Width() != 1644)
            state.SkipWithError("the banner did not decode");
        benchmark::DoNotOptimize(banner);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LoadBanner24MP)->Unit(benchmark::kMillisecond);

void BM_ClickLatencyWhilePreviewing(benchmark::State& state)
{
    EnsureApplication();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "bench_panel_input";
    std::filesystem::create_directories(dir);
    PackageContents c;
    c.Texts.SaverTitle = "Bench panel";
    c.Header.Seconds = 5;
    c.Header.ExitESC = true;
    PackageContents::Item item;
    item.Record.Extension = ".BMP";
    c.Items.push_back(item);
    WritePackage(c, "", (dir / "show.ssp").string());
    FileSettingsStore store(dir / "settings");
    ConfigPanel panel((dir / "show.ssp").string(), store, 1, std::cerr);
    NoSound sound;
    ConfigDialog dialog(panel, Bitmap32(), sound);
    dialog.findChild<QTabWidget*>(QStringLiteral("PageControl"))->setCurrentIndex(int(PanelTab::Effects));
    dialog.show();
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lbEffects"));
    auto* button = dialog.findChild<QPushButton*>(QStringLiteral("btnSelectAll"));
    PaintCounter previewPaints;
    dialog.findChild<QWidget*>(QStringLiteral("ImgPreviewTrans"))->installEventFilter(&previewPaints);

    QTimer browse;
    browse.setInterval(250);
    QObject::connect(&browse, &QTimer::timeout,
                     [list] { list->setCurrentRow((list->currentRow() + 1) % list->count()); });

    std::mutex mutex;
    std::vector<Clk::time_point> posted;  // when each click was queued
    std::vector<double> latencies;        // ms
    QObject::connect(button, &QPushButton::clicked, [&] {
        std::lock_guard lock(mutex);
        if (latencies.size() < posted.size())
            latencies.push_back(
                std::chrono::duration<double, std::milli>(Clk::now() - posted[latencies.size()]).count());
    });

    for (auto _ : state) {
        latencies.clear();
        posted.clear();
        previewPaints.paints = 0;
        browse.start();
        std::atomic<bool> stop{false};
        // The clicker only queues each click, as the window system's events queue up; the mouse
        // events themselves are made on the main thread, where Qt keeps the pointer's state.
        const QPointF at(button->width() / 2.0, button->height() / 2.0);
        const auto click = [button, at] {
            QMouseEvent press(QEvent::MouseButtonPress, at, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(button, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, at, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(button, &release);
        };
        std::thread clicker([&] {
            while (!stop) {
                {
                    std::lock_guard lock(mutex);
                    posted.push_back(Clk::now());
                }
                QMetaObject::invokeMethod(button, click, Qt::QueuedConnection);
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        RunEventLoop(std::chrono::seconds(10));
        stop = true;
        clicker.join();
        browse.stop();
        RunEventLoop(std::chrono::milliseconds(200));  // the clicks still queued
    }
    std::sort(latencies.begin(), latencies.end());
    if (latencies.empty()) {
        state.SkipWithError("no click was answered");
    } else {
        state.counters["clicks"] = double(latencies.size());
        state.counters["median_ms"] = latencies[latencies.size() / 2];
        state.counters["p99_ms"] = latencies[latencies.size() * 99 / 100];
        state.counters["max_ms"] = latencies.back();
        state.counters["over_target"] = double(latencies.end() - std::ranges::upper_bound(latencies, 50.0));
        state.counters["target_ms"] = 50;
        state.counters["preview_paints_per_s"] = previewPaints.paints / 10.0;
    }
    dialog.close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ClickLatencyWhilePreviewing)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
}  // namespace ss
