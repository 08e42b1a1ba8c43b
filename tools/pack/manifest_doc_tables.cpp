// manifest-doc-tables DOCS_DIR [--check]: writes the generated tables of DOCS_DIR/manifest.md and
// their pictures, or with --check says (exit status 1) where the documentation differs from what
// the program draws and names today.

#include "doc_tables.h"
#include "platform/export/png_frame_writer.h"
#include "render/decode/picture_decoder.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path)
{
    // A missing file reads as empty text, which WithTables then reports as missing markers.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// manifest.md with `tables` between the markers; empty when the markers are missing.
std::string WithTables(const std::string& manifest, const std::string& tables)
{
    // Everything up to and including the begin marker, and everything from the end marker on, is
    // kept; the text between is replaced by a newline and the tables, so a second run gives the
    // same file.
    const size_t begin = manifest.find(ss::kTablesBegin);
    const size_t end = manifest.find(ss::kTablesEnd);
    // An end marker that comes before the begin marker counts as missing.
    if (begin == std::string::npos || end == std::string::npos || end < begin)
        return {};
    const size_t after = begin + std::string(ss::kTablesBegin).size();
    return manifest.substr(0, after) + "\n" + tables + manifest.substr(end);
}

bool SamePixels(const fs::path& path, const ss::Bitmap32& expected)
{
    const std::string bytes = ReadFile(path);
    const ss::DecodeResult decoded =
        ss::DecodePicture({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, ".png");
    // A file that cannot be decoded, or that has a different size, differs.
    if (!decoded || decoded->Picture.Width() != expected.Width() || decoded->Picture.Height() != expected.Height())
        return false;
    // Only the low 24 bits of each pixel are compared, and the top byte is ignored.
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            if ((decoded->Picture.Pixel(x, y) ^ expected.Pixel(x, y)) & 0xFFFFFF)
                return false;
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    // The tool takes exactly one folder and, optionally, --check in second place; anything else
    // exits with 2, distinct from 1 for differences.
    if (argc < 2 || argc > 3 || (argc == 3 && std::string(argv[2]) != "--check")) {
        std::cerr << "usage: manifest-doc-tables DOCS_DIR [--check]\n";
        return 2;
    }
    const fs::path docs = argv[1];
    const bool check = argc == 3;
    const ss::DocTables tables = ss::MakeDocTables();
    const fs::path manifestPath = docs / "manifest.md";
    const std::string manifest = ReadFile(manifestPath);
    const std::string updated = WithTables(manifest, tables.Markdown);
    if (updated.empty()) {
        std::cerr << manifestPath.string() << ": the markers of the generated tables are missing\n";
        return 1;
    }
    int differences = 0;
    const auto differs = [&](const fs::path& path) {
        std::cerr << path.string() << " differs from what the program makes; run manifest-doc-tables " << docs.string()
                  << "\n";
        ++differences;
    };
    // Check mode writes nothing; it reports every differing file, not just the first, and fails if
    // any differ.
    if (check) {
        if (updated != manifest)
            differs(manifestPath);
        for (const ss::DocPicture& p : tables.Pictures)
            if (!SamePixels(docs / p.Name, p.Picture))
                differs(docs / p.Name);
        return differences == 0 ? 0 : 1;
    }
    // manifest.md is written before the pictures, so a picture that fails to write stops the run
    // with the markdown already updated.
    std::ofstream(manifestPath, std::ios::binary) << updated;
    for (const ss::DocPicture& p : tables.Pictures) {
        // Picture names may contain sub-folders, which are created as needed.
        fs::create_directories((docs / p.Name).parent_path());
        std::string error;
        if (!ss::WritePngFrame(p.Picture, (docs / p.Name).string(), error)) {
            std::cerr << error << "\n";
            return 1;
        }
    }
    return 0;
}
