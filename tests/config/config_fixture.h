#pragma once
// The stage of a configuration-panel test: a scratch folder with a show package written on the
// fly and a settings folder of its own.

#include "package/package_writer.h"
#include "settings/file_settings_store.h"
#include "sound/media_player.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace ss::test {

inline constexpr char kPanelTitle[] = "Panel Show";
inline constexpr char kPanelKey[] = "\\Software\\Pavilux\\Panel Show";

// A package of one picture with every tab, exit condition and playlist option the panel has:
// custom playlists allowed, two melodies, clock, calendar, RSS and updates offered.
PackageContents PanelContents();

// The playlist editor's sound preview: what it was asked to do, as "close" and "play PATH".
class RecordingPlayer final : public MediaPlayer {
public:
    void Play(const std::string& path, const MediaOptions&) override { calls.push_back("play " + path); }
    void Close() override { calls.push_back("close"); }
    void SetOnEnd(std::function<void(MediaEnd)>) override {}
    std::optional<Rect> VideoRect() const override { return std::nullopt; }
    void SetOnPicture(std::function<void()>) override {}
    std::optional<uint32_t> NextPictureAt(uint32_t) const override { return std::nullopt; }
    bool RenderPicture(Bitmap32&, uint32_t) override { return false; }

    std::vector<std::string> calls;
};

class PanelStage {
public:
    PanelStage();
    ~PanelStage();
    PanelStage(const PanelStage&) = delete;
    PanelStage& operator=(const PanelStage&) = delete;

    const std::filesystem::path Folder;
    std::ostringstream Diagnostics;
    FileSettingsStore Store;  // in Folder/settings

    // Writes the package and returns its path.
    std::string Write(const PackageContents& contents);
    std::string SettingsDir() const { return (Folder / "settings").string(); }
    std::string File(const std::string& name) const { return (Folder / name).string(); }
};

}  // namespace ss::test
