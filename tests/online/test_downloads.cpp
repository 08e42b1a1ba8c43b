// Names and files of downloaded media: hostile names are refused, nothing is reached through a
// symbolic link, and a download that does not complete leaves no file.
#include "online/download_folder.h"
#include "online/download_names.h"
#include "online/loopback_server.h"
#include "platform/net/curl_http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace ss {
namespace {

namespace fs = std::filesystem;
using test::LoopbackServer;

// Each case pairs a raw name with what DownloadName must return, or nullopt where it must refuse.
// Separator and reserved characters become underscores, so "/etc/passwd" turns into a plain name.
// A leading dot, an empty name, a 10,000-character name and a line break are refused. Multi-byte
// UTF-8 passes through unchanged.
TEST(DownloadNames, SanitizedOrRefused)
{
    struct Case {
        std::string FileName;
        std::optional<std::string> Name;
    };
    const Case kCases[] = {
        {"beach.jpg", "beach.jpg"},
        {"a/b\\c:d*e?f\"g<h>i|j.png", "a_b_c_d_e_f_g_h_i_j.png"},
        {"../../x", std::nullopt},  // starts with a dot
        {"..", std::nullopt},
        {".", std::nullopt},
        {"", std::nullopt},
        {".bashrc", std::nullopt},
        {"/etc/passwd", "_etc_passwd"},  // a name, not a path
        {"C:\\x", "C__x"},
        {std::string(10'000, 'a') + ".jpg", std::nullopt},
        {"line\nbreak.jpg", std::nullopt},
        {"caf\xC3\xA9.jpg", "caf\xC3\xA9.jpg"},
    };
    // The failure message prints at most 40 characters of the input, so the 10,004-character case
    // does not flood the output.
    for (const Case& c : kCases)
        EXPECT_EQ(DownloadName(c.FileName), c.Name) << c.FileName.substr(0, 40);
    // SanitizeFileName on its own turns the colon, both double quotes and the question mark into
    // underscores and keeps spaces.
    EXPECT_EQ(SanitizeFileName("My Show: \"best\" of 2024?"), "My Show_ _best_ of 2024_");
}

// Gives each test its own folder under the system temp directory, named by process id and test
// name, so separate processes and separate tests get different paths.
class DownloadFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base_ = fs::temp_directory_path() / ("ss-downloads-" + std::to_string(getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears anything left under the same path before the test starts.
        fs::remove_all(base_);
    }
    void TearDown() override { fs::remove_all(base_); }

    // Opens the "Show" subfolder under base_ and reports the error text that DownloadFolder::Open
    // filled in if it fails. Later steps write into that subfolder directly, so Open has to create
    // it.
    DownloadFolder Open()
    {
        std::string error;
        std::optional<DownloadFolder> folder = DownloadFolder::Open(base_, "Show", error);
        EXPECT_TRUE(folder) << error;
        return std::move(*folder);
    }
    // Lists the bare names in the Show folder, symbolic links included, and sorts them so checks
    // do not depend on directory iteration order.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(base_ / "Show"))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Per-test root folder; it is removed in both SetUp and TearDown.
    fs::path base_;
    // Loopback HTTP server; each test adds the routes it needs.
    LoopbackServer server_;
    // The curl client passed into every Download call.
    CurlHttp http_;
};

TEST_F(DownloadFolderTest, CompleteDownloadsGetTheirNameOrTheFirstFreeNumberedOne)
{
    server_.Route("/pic.jpg", LoopbackServer::Body("picture bytes"));
    DownloadFolder folder = Open();
    // A symbolic link under the name counts as taken and is never written through.
    const fs::path outside = base_ / "outside.jpg";
    // outside.jpg lies in base_, not in Show, so writing through the link would change its
    // content, which the last check reads back.
    std::ofstream(outside) << "keep";
    fs::create_symlink(outside, base_ / "Show" / "pic.jpg");
    std::vector<std::string> kept;
    // Three rounds each download, read the temporary file back, then keep it as "pic.jpg". The
    // link holds that name, so the keeps land on 0pic.jpg, 1pic.jpg and 2pic.jpg in turn. A
    // refused keep would show as "-".
    for (int i = 0; i < 3; ++i) {
        std::string error;
        const std::optional<std::string> temporary = folder.Download(http_, server_.Url("/pic.jpg"), {}, error);
        ASSERT_TRUE(temporary) << error;
        EXPECT_EQ(folder.Read(*temporary), "picture bytes");
        kept.push_back(folder.Keep(*temporary, "pic.jpg").value_or("-"));
    }
    EXPECT_EQ(kept, (std::vector<std::string>{"0pic.jpg", "1pic.jpg", "2pic.jpg"}));
    // Only the three kept files and the untouched link remain, with no temporary file left behind.
    EXPECT_EQ(Files(), (std::vector<std::string>{"0pic.jpg", "1pic.jpg", "2pic.jpg", "pic.jpg"}));
    std::ifstream in(outside);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
}

// Four routes fail in different ways: a body cut off midway, 404, 500, and a successful answer
// with an empty body. Each must give no file and a non-empty error.
TEST_F(DownloadFolderTest, FailedDownloadsLeaveNoFile)
{
    server_.Route("/cut", LoopbackServer::CutOff(std::string(100'000, 'x')));
    server_.Route("/missing", LoopbackServer::Status(404));
    server_.Route("/error", LoopbackServer::Status(500));
    server_.Route("/empty", LoopbackServer::Body(""));
    DownloadFolder folder = Open();
    for (const char* path : {"/cut", "/missing", "/error", "/empty"}) {
        std::string error;
        EXPECT_FALSE(folder.Download(http_, server_.Url(path), {}, error)) << path;
        EXPECT_FALSE(error.empty()) << path;
    }
    std::string error;
    // A file: address is refused as well.
    EXPECT_FALSE(folder.Download(http_, "file:///etc/passwd", {}, error));
    EXPECT_TRUE(Files().empty());
}

// A full disk, as the file size limit makes one: the write fails and the half file goes.
TEST_F(DownloadFolderTest, FullDiskLeavesNoFile)
{
    server_.Route("/big", LoopbackServer::Body(std::string(200'000, 'x')));
    DownloadFolder folder = Open();
    // Exceeding RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. With the
    // signal ignored, the over-limit write returns an error instead.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit drops, to 50,000 bytes, a quarter of the 200,000-byte body. The hard
    // limit stays, so the old soft limit can be set again.
    rlimit small = old;
    small.rlim_cur = 50'000;
    setrlimit(RLIMIT_FSIZE, &small);
    std::string error;
    const std::optional<std::string> temporary = folder.Download(http_, server_.Url("/big"), {}, error);
    // The limit and the signal action are restored before any expectation runs, so the checks and
    // TearDown work without the limit.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldSignal);
    EXPECT_FALSE(temporary);
    // The error text must mention "large".
    EXPECT_NE(error.find("large"), std::string::npos) << error;
    EXPECT_TRUE(Files().empty());
}

TEST_F(DownloadFolderTest, StopRequestEndsAHangingDownloadAtOnce)
{
    // The Trickle route keeps the download from finishing on its own, so only the stop request can
    // end it.
    server_.Route("/slow", LoopbackServer::Trickle(std::string(1000, 'x')));
    DownloadFolder folder = Open();
    std::stop_source stop;
    // Declared after stop, so it is destroyed, and joined, before the stop_source it captures by
    // reference.
    std::jthread stopper([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop.request_stop();
    });
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    EXPECT_FALSE(folder.Download(http_, server_.Url("/slow"), stop.get_token(), error));
    // The stop comes at 300 ms, so Download must return within about 700 ms of it. It must also
    // clean up, since the folder has to be empty.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(Files().empty());
}

TEST_F(DownloadFolderTest, FolderThatIsASymbolicLinkIsRefused)
{
    fs::create_directories(base_ / "elsewhere");
    // Show is a symbolic link to a real directory, which Open must refuse rather than follow.
    fs::create_symlink(base_ / "elsewhere", base_ / "Show");
    std::string error;
    EXPECT_FALSE(DownloadFolder::Open(base_, "Show", error));
    EXPECT_FALSE(error.empty());
    // A relative base folder is refused even with no link involved. The error string is not reset
    // between the two calls, so only the result is checked here.
    EXPECT_FALSE(DownloadFolder::Open("relative/folder", "Show", error));
}

}  // namespace
}  // namespace ss
