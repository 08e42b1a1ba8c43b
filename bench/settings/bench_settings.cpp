// Start-up cost of the user settings.
//
// BM_LoadSettings: the twenty settings loaded through a fresh store, as at each start, from a key
// whose values file holds them and then filler values up to 1 MB or 12 MB (the largest size the
// store accepts is 16 MB). The time should grow with the file once, not once per setting.

#include "settings/file_settings_store.h"
#include "settings/saver_settings.h"
#include "settings/settings_file.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kTitle = "Bench";

const std::filesystem::path& BenchFolder()
{
    static const std::filesystem::path folder = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "ss-bench-settings-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        std::atexit([] { std::filesystem::remove_all(BenchFolder()); });
        return std::filesystem::path(pattern);
    }();
    return folder;
}

std::filesystem::path ValuesFile(const std::filesystem::path& folder)
{
    return folder / "Software" / "Pavilux" / kTitle / ss::FileSettingsStore::kValuesFileName;
}

// A settings folder whose key for kTitle has a values file of about `bytes` bytes.
std::filesystem::path SettingsFolderOfSize(int64_t bytes)
{
    const std::filesystem::path folder = BenchFolder() / std::to_string(bytes);
    if (std::filesystem::exists(folder))
        return folder;
    std::vector<ss::NamedValue> values = {
        {"Seconds", int32_t(7)},
        {"Stretch", int32_t(4)},
        {"DisplayOrder", int32_t(1)},
        {"DesktopStart", int32_t(0)},
        {"Loop", int32_t(1)},
        {"Mute", int32_t(0)},
        {"ShuffleMelody", int32_t(1)},
        {"Effect", std::string(120, 1)},
        {"EffectSpeed", int32_t(6)},
        {"PlayOneRandom", int32_t(0)},
        {"ExitMouseMove", int32_t(1)},
        {"ExitMouseButton", int32_t(1)},
        {"ExitKeyboard", int32_t(1)},
        {"ExitESC", int32_t(1)},
        {"UseCustomPlaylist", int32_t(0)},
        {"DisableTwoMonitors", int32_t(0)},
        {"HideClock", int32_t(0)},
        {"HideCalendar", int32_t(0)},
        {"DisableRSS", int32_t(0)},
        {"DisableAutoupdate", int32_t(0)},
    };
    // Each filler line is "Extra10000000=str:" and 45 letters: 64 bytes with its line break.
    for (int64_t i = 0; int64_t(values.size()) * 64 < bytes; ++i)
        values.emplace_back("Extra" + std::to_string(10000000 + i), std::string(45, 'x'));
    // Written directly: the store would look up each of the many values it merges.
    std::filesystem::create_directories(ValuesFile(folder).parent_path());
    std::ofstream(ValuesFile(folder), std::ios::binary) << ss::FormatSettingsFile(values);
    return folder;
}

void BM_LoadSettings(benchmark::State& state)
{
    const std::filesystem::path folder = SettingsFolderOfSize(state.range(0) << 20);
    for (auto _ : state) {
        const ss::FileSettingsStore store(folder);
        ss::PackageHeader header;
        std::string effects;
        bool useCustomPlaylist = false;
        ss::LoadSettings(store, kTitle, header, effects, useCustomPlaylist, true);
        benchmark::DoNotOptimize(&header);
    }
    state.counters["file_MiB"] = double(std::filesystem::file_size(ValuesFile(folder))) / double(1 << 20);
}
BENCHMARK(BM_LoadSettings)->ArgName("MiB")->Arg(1)->Arg(12)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
