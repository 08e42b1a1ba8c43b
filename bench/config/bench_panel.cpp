// Reading a 24-megapixel banner, the panel's heaviest step at opening; and how quickly the
// configuration panel answers a click while its effect preview runs. The list
// moves to the next effect every 250 ms, so a preview is always running (and being cut short, the
// heavier case); meanwhile another thread posts a click on "Select All" every 20 ms, as the window
// system would, and the time from posting to the button's handler is the latency. Target: every
// click answered within 50 ms. The offscreen platform paints as a screen would, without one.

#include "banner_bmp.h"
#include "config/banner_picture.h"
#include "config/config_panel.h"
#include "package/package_writer.h"
#include "platform/qt/config/config_dialog.h"
#include "settings/file_settings_store.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointingDevice>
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

QApplication& Application()
{
    static int argc = 1;
    static char name[] = "bench_panel";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
    return app;
}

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
    Application();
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
    SilentSoundPreview sound;
    ConfigDialog dialog(panel, Bitmap32(), sound);
    dialog.findChild<QTabWidget*>(QStringLiteral("PageControl"))->setCurrentIndex(int(PanelTab::Effects));
    dialog.show();
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lbEffects"));
    auto* button = dialog.findChild<QPushButton*>(QStringLiteral("btnSelectAll"));
    PaintCounter previewPaints;
    dialog.findChild<QWidget*>(QStringLiteral("ImgPreviewTrans"))->installEventFilter(&previewPaints);

    QTimer browse;
    browse.setInterval(250);
    QObject::connect(&browse, &QTimer::timeout, [list] { list->setCurrentRow((list->currentRow() + 1) % list->count()); });

    std::mutex mutex;
    std::vector<Clk::time_point> posted;  // the press of each click
    std::vector<double> latencies;        // ms
    QObject::connect(button, &QPushButton::clicked, [&] {
        std::lock_guard lock(mutex);
        if (latencies.size() < posted.size())
            latencies.push_back(std::chrono::duration<double, std::milli>(Clk::now() - posted[latencies.size()]).count());
    });

    for (auto _ : state) {
        latencies.clear();
        posted.clear();
        previewPaints.paints = 0;
        browse.start();
        std::atomic<bool> stop{false};
        // The device is made on first use, as a child of the application: here, not in the clicker.
        const QPointingDevice* mouse = QPointingDevice::primaryPointingDevice();
        const QPointF at(button->width() / 2.0, button->height() / 2.0);
        std::thread clicker([&] {
            while (!stop) {
                {
                    std::lock_guard lock(mutex);
                    posted.push_back(Clk::now());
                }
                QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, at, Qt::LeftButton,
                                                                    Qt::LeftButton, Qt::NoModifier, mouse));
                QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, at, Qt::LeftButton,
                                                                    Qt::NoButton, Qt::NoModifier, mouse));
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        const auto end = Clk::now() + std::chrono::seconds(10);
        while (Clk::now() < end)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        stop = true;
        clicker.join();
        browse.stop();
        const auto drainEnd = Clk::now() + std::chrono::milliseconds(200);
        while (Clk::now() < drainEnd)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    std::sort(latencies.begin(), latencies.end());
    if (latencies.empty()) {
        state.SkipWithError("no click was answered");
    } else {
        state.counters["clicks"] = double(latencies.size());
        state.counters["median_ms"] = latencies[latencies.size() / 2];
        state.counters["p99_ms"] = latencies[latencies.size() * 99 / 100];
        state.counters["max_ms"] = latencies.back();
        state.counters["target_ms"] = 50;
        state.counters["preview_paints_per_s"] = previewPaints.paints / 10.0;
    }
    dialog.close();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ClickLatencyWhilePreviewing)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
} // namespace ss
