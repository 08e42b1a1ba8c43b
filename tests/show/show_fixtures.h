#pragma once
// A tiny show package made on the fly, and a platform that records what the show asks of it.

#include "package/package_writer.h"
#include "platform/export/export_platform.h"

#include <sstream>
#include <string>
#include <vector>

namespace ss::test {

std::string ReadTestFile(const std::string& relativePath);  // under tests/data
std::string ReadTestFileAbsolute(const std::string& path);
std::string MakeTempDir();

struct ShowItem {
    std::string Extension;
    std::string Bytes;
    int Duration = 0;
};

// A package with sensible defaults (5 s per item, every exit condition on, one fade effect).
// `edit` may change the contents before they are written.
PackageContents DefaultContents(const std::vector<ShowItem>& items);
std::string WriteShowPackage(const PackageContents& contents, const std::string& dir);

ShowItem JpegItem(int duration = 0);
ShowItem PngItem();
ShowItem GifAnimItem();
ShowItem BrokenItem();

class FakePlatform : public ExportPlatform {
public:
    explicit FakePlatform(int monitors = 1, int width = 160, int height = 120);

    void Present(int m, const Bitmap32&) override { Presents.push_back(m); }
    void ShowCursor(bool shown) override { Cursor = shown; }
    Point CursorPos() override { return CursorAt; }
    void ShowPresPanel(bool shown) override { PanelShown = shown; }
    void OpenAddress(const std::string& address) override { Opened.push_back(address); }
    void ShowErrorBox(const std::string&, const std::string& text) override { Errors.push_back(text); }

    // Runs the show for `ms` with a frame every 16 ms.
    void Run(uint32_t ms);

    std::vector<int> Presents;
    std::vector<std::string> Opened;
    std::vector<std::string> Errors;
    bool Cursor = true;
    bool PanelShown = false;
    Point CursorAt;
    std::ostringstream Log;
};

} // namespace ss::test
