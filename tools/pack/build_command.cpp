/*
 * Carries out the build command: it checks the options, picks the player program to embed (none
 * with --bare), reads a manifest file or makes one from a folder, loads the files it names, checks
 * the show, shrinks oversized pictures and writes the package to the -o path. Warnings are printed
 * and, with --strict, stop the build before anything is written. Shrunk pictures get Blob paths
 * inside a scratch folder that exists until the package has been written.
 */
#include "commands.h"

#include "command_line.h"
#include "folder_manifest.h"
#include "manifest.h"
#include "package/package_writer.h"
#include "parallel_for.h"
#include "picture_shrink.h"
#include "platform/qt_image_loader.h"
#include "show_check.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <system_error>
#include <unistd.h>

namespace ss {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
constexpr const char* kPlayerName = "screenshow.exe";
#else
constexpr const char* kPlayerName = "screenshow";
#endif

std::string ReadManifestText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path + ": cannot open");
    std::ostringstream text;
    text << in.rdbuf();
    // bad() marks a read error, not reaching the end of the file.
    if (in.bad())
        throw std::runtime_error(path + ": cannot read");
    return text.str();
}

// The player installed beside this tool.
fs::path DefaultPlayer(const std::string& selfPath)
{
    std::error_code ec;
    // /proc/self/exe names the running program with symlinks resolved; where it can't be read,
    // selfPath made absolute is used, and if that fails too the result is the bare player name.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        self = fs::absolute(selfPath, ec);
    return self.parent_path() / kPlayerName;
}

std::string ChoosePlayer(const CommandLine& line, const std::string& selfPath)
{
    // An empty string stands for a package without a player.
    if (line.Has("--bare"))
        return {};
    const fs::path player = line.Has("--player") ? fs::path(line.Value("--player")) : DefaultPlayer(selfPath);
    std::error_code ec;
    // With the error_code overload a failed check counts as false, so a missing path, a folder or
    // an unreadable path all throw.
    if (!fs::is_regular_file(player, ec))
        throw std::runtime_error(player.string() + ": no player program there; give --player PATH, or --bare " +
                                 "for a package without a player");
    return player.string();
}

// The manifest named on the command line, or the one a folder makes (paths relative to it).
Manifest ReadManifest(const std::string& source, const CommandLine& line, fs::path& baseDir)
{
    std::error_code ec;
    if (fs::is_directory(source, ec)) {
        baseDir = source;
        // A folder's generated manifest is serialised and parsed like a hand-written one, with the
        // folder as base for its paths.
        return ParseManifest(FolderManifest(source, line, source).dump(), source);
    }
    // Folder-only options are rejected with a manifest file rather than ignored.
    for (const std::string& option : kFolderOptions)
        if (line.Has(option))
            throw UsageError(option + " goes with build DIR, not with a manifest");
    baseDir = fs::path(source).parent_path();
    return ParseManifest(ReadManifestText(source), source);
}

// Items with a "maxSize" are stored re-encoded when they are larger; side by side on every core.
// The smaller pictures wait in files of `scratch` until the package is written.
void ShrinkLargePictures(Manifest& manifest, const fs::path& scratch)
{
    auto& items = manifest.Contents.Items;
    ForEachIndex(items.size(), [&](size_t i) {
        const PictureBox box = manifest.ItemMaxSizes[i];
        // A zero width means the item has no maxSize.
        if (box.Width == 0)
            return;
        PackageContents::Item& item = items[i];
        // No result means the picture is stored as it is.
        const auto smaller = ShrinkPicture(BlobBytes(item.Blob), item.Record.Extension, box);
        if (!smaller)
            return;
        // Each index writes only its own item and a file named by its index, so the parallel calls
        // share no state.
        const fs::path file = scratch / (std::to_string(i) + ".jpg");
        std::ofstream out(file, std::ios::binary);
        if (!out.write(smaller->data(), static_cast<std::streamsize>(smaller->size())) || !out.flush())
            throw std::runtime_error(file.string() + ": cannot write");
        item.Blob.Path = file.string();
        item.Record.Extension = ".JPG";
    });
}

// A private folder for the tool's own files, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "screenshow-pack-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the string in place, which is why the path is taken from
        // pattern afterwards.
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder in " + fs::temp_directory_path().string());
        path_ = pattern;
    }
    ~ScratchFolder()
    {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

}  // namespace

void RunBuild(const std::vector<std::string>& args, const std::string& selfPath)
{
    // Folder options, -o and --player take values; --bare and --strict are flags.
    std::set<std::string> valueOptions = kFolderOptions;
    valueOptions.insert({"-o", "--player"});
    const CommandLine line = ParseCommandLine(args, valueOptions, {"--bare", "--strict"});
    if (line.Operands.size() != 1)
        throw UsageError("build takes one manifest or folder");
    if (line.Has("--bare") && line.Has("--player"))
        throw UsageError("--bare and --player exclude each other");
    const std::string& outPath = line.Value("-o");
    // The output location and the player are checked before any manifest work, so such mistakes
    // fail early.
    RequireOutputFolder(outPath);
    const std::string player = ChoosePlayer(line, selfPath);

    fs::path baseDir;
    Manifest manifest = ReadManifest(line.Operands[0], line, baseDir);
    LoadManifestFiles(manifest, baseDir);
    {
        // Pictures without a decoder of our own are checked as the player reads them.
        QtImageLoader loader;
        SetGenericPictureLoader(&loader);
        const std::vector<std::string> warnings = CheckShow(manifest);
        // Reset before the loader goes out of scope at the end of the block.
        SetGenericPictureLoader(nullptr);
        for (const std::string& warning : warnings)
            std::cerr << "warning: " << warning << "\n";
        if (line.Has("--strict") && !warnings.empty())
            throw std::runtime_error(manifest.Name + ": " + std::to_string(warnings.size()) +
                                     (warnings.size() == 1 ? " warning" : " warnings") +
                                     "; with --strict nothing is written");
    }
    // Declared here so it outlives WritePackage, which needs the shrunk files.
    const ScratchFolder scratch;
    ShrinkLargePictures(manifest, scratch.Path());
    try {
        WritePackage(manifest.Contents, player, outPath);
    } catch (const std::runtime_error& e) {
        // Write errors are reported with the output path in front.
        throw std::runtime_error(outPath + ": " + e.what());
    }
}

}  // namespace ss
