/*
 * Runs the pack tool through the shell in a scratch folder made for each test, and returns its
 * exit status and its stdout and stderr as read back from files. SetUp must have set dir_ before
 * Run, Write, Read or InspectJson is used, since each resolves names against it. TearDown removes
 * the folder and everything in it. SampleBytes makes repeatable input that compresses well.
 */
#include "pack/pack_fixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace ss::test {
namespace {

std::string ShellQuoted(const std::string& s)
{
    // Wraps the text in single quotes and turns each quote into '\'' (close, escaped quote,
    // reopen), so it's becomes 'it'\''s'.
    std::string out = "'";
    for (char c : s)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string Slurp(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

void PackTest::SetUp()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process number keeps runs of the same test side by side (two builds' suites) apart.
    std::string name =
        "pack_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" + std::to_string(::getpid());
    // Parameterised test names contain '/', which would otherwise make nested folders.
    for (char& c : name)
        if (c == '/')
            c = '_';
    dir_ = std::filesystem::path(::testing::TempDir()) / name;
    // Clears anything left under the same name by an earlier run before creating the folder.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
}

void PackTest::TearDown()
{
    std::filesystem::remove_all(dir_);
}

std::filesystem::path PackTest::PackBinary()
{
    return std::filesystem::path(SCREENSHOW_BIN_DIR) / "screenshow-pack";
}

RunResult PackTest::Run(const std::vector<std::string>& args, const std::filesystem::path& tool) const
{
    // Changing folder first makes relative names in args resolve inside the scratch folder.
    std::string command = "cd " + ShellQuoted(dir_.string()) + " && " + ShellQuoted(tool.string());
    for (const std::string& a : args)
        command += " " + ShellQuoted(a);
    command += " >" + ShellQuoted((dir_ / ".stdout").string()) + " 2>" + ShellQuoted((dir_ / ".stderr").string());
    RunResult r;
    const int status = std::system(command.c_str());
    // A command ended by a signal reports -1 rather than an exit code.
    r.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.Out = Slurp(dir_ / ".stdout");
    r.Err = Slurp(dir_ / ".stderr");
    return r;
}

std::filesystem::path PackTest::Write(const std::string& name, const std::string& bytes) const
{
    const auto path = dir_ / name;
    // Names with folders in them, such as sub/a.png, get their parent folders created first.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

std::filesystem::path PackTest::WriteJson(const std::string& name, const nlohmann::json& json) const
{
    return Write(name, json.dump(2));
}

std::string PackTest::Read(const std::string& name) const
{
    return Slurp(dir_ / name);
}

nlohmann::json PackTest::InspectJson(const std::string& package) const
{
    const RunResult r = Run({"inspect", package, "--json"});
    EXPECT_EQ(r.Status, 0) << r.Err;
    return nlohmann::json::parse(r.Out);
}

std::string SampleBytes(const std::string& seed, size_t size)
{
    std::string out;
    out.reserve(size);
    // An FNV-1a hash of the seed sets the starting state. A linear congruential step then yields
    // each byte from the state's top eight bits, and mod 7 keeps only the values 0 to 6.
    uint32_t x = 2166136261u;
    for (char c : seed)
        x = (x ^ static_cast<uint8_t>(c)) * 16777619u;
    while (out.size() < size) {
        x = x * 1103515245u + 12345u;
        out += static_cast<char>((x >> 24) % 7);  // few symbols: zlib shrinks it
    }
    return out;
}

}  // namespace ss::test
