#include "commands.h"

#include "command_line.h"
#include "manifest.h"
#include "package/package_writer.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace ss {
namespace {

namespace fs = std::filesystem;

#ifdef _WIN32
constexpr const char* kPlayerName = "screenshow.exe";
#else
constexpr const char* kPlayerName = "screenshow";
#endif

std::string ReadManifestText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(path + ": cannot open");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        throw std::runtime_error(path + ": cannot read");
    return text.str();
}

// The player installed beside this tool.
fs::path DefaultPlayer(const std::string& selfPath) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec)
        self = fs::absolute(selfPath, ec);
    return self.parent_path() / kPlayerName;
}

std::string ChoosePlayer(const CommandLine& line, const std::string& selfPath) {
    if (line.Has("--bare"))
        return {};
    const fs::path player = line.Has("--player") ? fs::path(line.Value("--player")) : DefaultPlayer(selfPath);
    std::error_code ec;
    if (!fs::is_regular_file(player, ec))
        throw std::runtime_error(player.string() + ": no player program there; give --player PATH, or --bare " +
                                 "for a package without a player");
    return player.string();
}

} // namespace

void RunBuild(const std::vector<std::string>& args, const std::string& selfPath) {
    const CommandLine line = ParseCommandLine(args, {"-o", "--player"}, {"--bare"});
    if (line.Operands.size() != 1)
        throw UsageError("build takes one manifest");
    if (line.Has("--bare") && line.Has("--player"))
        throw UsageError("--bare and --player exclude each other");
    const std::string& manifestPath = line.Operands[0];
    const std::string& outPath = line.Value("-o");
    const std::string player = ChoosePlayer(line, selfPath);

    Manifest manifest = ParseManifest(ReadManifestText(manifestPath), manifestPath);
    LoadManifestFiles(manifest, fs::path(manifestPath).parent_path());
    try {
        WritePackage(manifest.Contents, player, outPath);
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(outPath + ": " + e.what());
    }
}

} // namespace ss
