// Media updates in a running show: the update list on a server on the loopback address, the
// pictures it names downloaded and added to the show, and added again at the next start.
#include "show_fixtures.h"

#include "common/test_pictures.h"
#include "online/loopback_server.h"
#include "online/stored_updates.h"
#include "platform/net/curl_http.h"
#include "show/components/media_updates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

namespace ss::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Plain 0xRRGGBB values; ShowsColour adds the opaque alpha byte before comparing.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

// A two-item show, red then white, with Header.Seconds at 1; enabled sets MediaUpdatesEnabled and
// disabledByUser sets DisableAutoupdate, the two switches the tests combine.
PackageContents UpdatingShow(const std::string& listUrl, bool enabled = true, bool disabledByUser = false)
{
    PackageContents c = DefaultContents({ColourItem(kRed), ColourItem(0xFFFFFF)});
    c.Header.MediaUpdatesEnabled = enabled;
    c.Header.DisableAutoupdate = disabledByUser;
    c.Header.Seconds = 1;
    c.Texts.UpdateUrl = listUrl;
    return c;
}

// One entry of the update list; extra is pasted inside the element after the url, so it can carry
// caption and imagesize tags.
std::string Item(const std::string& command, const std::string& url, const std::string& extra = "")
{
    return "<item><command>" + command + "</command><url>" + url + "</url>" + extra + "</item>";
}

std::vector<std::string> Files(const fs::path& dir)
{
    std::vector<std::string> names;
    // The error_code overload makes a missing folder read as no files instead of throwing.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

int RequestsFor(const LoopbackServer& server, const std::string& path)
{
    const auto requests = server.Requests();
    return int(
        std::count_if(requests.begin(), requests.end(), [&](const LoopbackRequest& r) { return r.Path == path; }));
}

// Runs the show until its update worker has ended and its hand-overs have run.
void RunUntilUpdated(RunningShow& show)
{
    MediaUpdates* updates = show.S().Find<MediaUpdates>();
    ASSERT_NE(updates, nullptr);
    // The worker runs on a real thread, so each round gives it 5 ms of wall time as well as 16 ms
    // of show time; 1000 rounds bound the wait.
    for (int i = 0; i < 1000 && !updates->Finished(); ++i) {
        show.Platform.Run(16);
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_TRUE(updates->Finished()) << updates->Diagnostics();
    // One more pass delivers anything the worker queued just before it finished.
    show.Platform.Run(16);
}

bool ShowsColour(RunningShow& show, uint32_t rgb, uint32_t ms)
{
    const Color32 wanted = 0xFF000000 | rgb;
    // Samples the centre pixel after each 100 ms of show time, up to ms in all.
    for (uint32_t t = 0; t < ms; t += 100) {
        show.Platform.Run(100);
        if (show.Centre() == wanted)
            return true;
    }
    return false;
}

class MediaUpdatesTest : public ::testing::Test {
protected:
    void Prepare(FakePlatform& p)
    {
        p.Web = &web_;
        p.DataDir = data_;
    }
    fs::path Folder() const { return data_ / "Show Test"; }

    LoopbackServer server_;
    CurlHttp web_;
    fs::path data_ = MakeTempDir();
};

TEST_F(MediaUpdatesTest, DownloadedPicturesJoinTheRunningShowAndTheNextStart)
{
    // A 10,000-character file name, one of the addresses to be refused.
    const std::string longName(10'000, 'n');
    std::string list = "<items>";
    // The caption's font colour #FF0000 is expected back as 0x0000FF, red and blue swapped, and
    // stretch as ItemSizeMode 1.
    list += Item("add", server_.Url("/green.bmp"),
                 R"(<caption fontcolor="#FF0000" bold="no">Green</caption>)"
                 "<imagesize>stretch</imagesize>");
    // 1000 repeats of the same address with upper-case ADD: they count as items but cause no
    // further download.
    for (int i = 0; i < 1000; ++i)
        list += Item("ADD", server_.Url("/green.bmp"));
    list += Item("add", server_.Url("/blue.bmp"));
    // Ten addresses that must give neither an item nor a file: relative and absolute paths, a
    // drive path, a file URL, an overlong name, a folder, a hidden name, an HTML page, an empty
    // body and an unrouted path. The list so has 1 + 1000 + 1 + 10 = 1012 items.
    for (const std::string& refused : {std::string("../../x.bmp"), std::string("/etc/passwd"), std::string("C:\\x.bmp"),
                                       std::string("file:///etc/passwd"), server_.Url("/" + longName + ".bmp"),
                                       server_.Url("/dir/"), server_.Url("/.hidden.bmp"), server_.Url("/page.bmp"),
                                       server_.Url("/empty.bmp"), server_.Url("/missing.bmp")})
        list += Item("add", refused);
    list += "</items>";
    server_.Route("/updates.xml", LoopbackServer::Body(list, "text/xml"));
    server_.Route("/green.bmp", LoopbackServer::Body(SolidBmp(160, 120, kGreen)));
    server_.Route("/blue.bmp", LoopbackServer::Body(SolidBmp(160, 120, kBlue)));
    server_.Route("/page.bmp", LoopbackServer::Body("<html>not a picture</html>", "text/html"));
    server_.Route("/empty.bmp", LoopbackServer::Body(""));
    server_.Route("/.hidden.bmp", LoopbackServer::Body(SolidBmp(8, 8, kGreen)));

    std::vector<StoredUpdate> stored;
    {
        RunningShow show(UpdatingShow(server_.Url("/updates.xml")), 1, false, [&](FakePlatform& p) { Prepare(p); });
        RunUntilUpdated(show);
        EXPECT_EQ(show.S().Find<MediaUpdates>()->Diagnostics(), "XML file contains 1012 items");
        // The show's own two items plus green and blue.
        ASSERT_EQ(show.S().ItemCount(), 4);
        EXPECT_EQ(show.S().Pkg.ExtraData[2].ExternalPath, (Folder() / "green.bmp").string());
        EXPECT_EQ(show.S().Pkg.ExtraData[3].ExternalPath, (Folder() / "blue.bmp").string());
        EXPECT_EQ(show.S().Pkg.Items[2].ItemSizeMode, 1);
        EXPECT_EQ(show.S().Pkg.Items[2].fontcolor, 0x0000FFu);
        EXPECT_EQ(show.S().Pkg.Items[2].LabelStyle, 4);
        EXPECT_EQ(RequestsFor(server_, "/green.bmp"), 1) << "one download per address and run";
        EXPECT_EQ(Files(Folder()), (std::vector<std::string>{"blue.bmp", "green.bmp"}));
        EXPECT_TRUE(ShowsColour(show, kGreen, 10'000));
        EXPECT_TRUE(ShowsColour(show, kBlue, 10'000));
        // Read while the show is alive; leaving the block then ends it before the next start.
        stored = ReadStoredUpdates(show.Platform.Store(), UpdatesKeyPath("Show Test"));
    }
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].Update.Url, server_.Url("/green.bmp"));
    EXPECT_EQ(stored[0].Update.Caption, "Green");
    EXPECT_EQ(stored[1].FullPath, (Folder() / "blue.bmp").string());

    // The next start, with the list gone and updates off: the stored pictures are there at once.
    server_.Route("/updates.xml", LoopbackServer::Status(404));
    // With the list answering 404 and updates switched off by the user, only the updates stored
    // before start can bring the count to 4.
    RunningShow next(UpdatingShow(server_.Url("/updates.xml"), true, true), 1, false, [&](FakePlatform& p) {
        Prepare(p);
        for (size_t n = 0; n < stored.size(); ++n)
            StoreUpdate(p.Store(), UpdatesKeyPath("Show Test"), int(n), stored[n].Update, stored[n].FileName,
                        stored[n].FullPath);
    });
    EXPECT_EQ(next.S().ItemCount(), 4);
    EXPECT_TRUE(ShowsColour(next, kGreen, 10'000));
}

TEST_F(MediaUpdatesTest, ClosingWhileADownloadHangsEndsAtOnceAndLeavesNoFile)
{
    server_.Route("/updates.xml", LoopbackServer::Body("<items>" + Item("add", server_.Url("/slow.bmp")) + "</items>"));
    // Trickle serves the picture slowly, so the download is still open when the show closes.
    server_.Route("/slow.bmp", LoopbackServer::Trickle(SolidBmp(160, 120, kGreen)));
    auto show = std::make_unique<RunningShow>(UpdatingShow(server_.Url("/updates.xml")), 1, false,
                                              [&](FakePlatform& p) { Prepare(p); });
    // Waits, as RunUntilUpdated does, for the picture request to reach the server.
    for (int i = 0; i < 500 && RequestsFor(server_, "/slow.bmp") == 0; ++i) {
        show->Platform.Run(16);
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_EQ(RequestsFor(server_, "/slow.bmp"), 1);
    std::this_thread::sleep_for(200ms);  // a few bytes are on disk
    const auto start = std::chrono::steady_clock::now();
    // Destroying the show must end the hanging download within a second and leave no partial file.
    show.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
    EXPECT_TRUE(Files(Folder()).empty());
}

TEST_F(MediaUpdatesTest, StoredUpdatesTheSwitchesAndDeletes)
{
    fs::create_directories(Folder());
    const std::string picture = SolidBmp(160, 120, kGreen);
    for (const char* name : {"a.bmp", "b.bmp", "target.bmp"})
        std::ofstream(Folder() / name) << picture;
    // link.bmp is a symbolic link to a real picture; gone.bmp is stored but never written.
    fs::create_symlink(Folder() / "target.bmp", Folder() / "link.bmp");
    auto storeAll = [&](FakePlatform& p) {
        Prepare(p);
        const std::string key = UpdatesKeyPath("Show Test");
        int n = 0;
        for (const char* name : {"a.bmp", "b.bmp", "gone.bmp", "link.bmp"}) {
            TUpdateCommand u;
            u.Url = server_.Url(std::string("/") + name);
            u.ImageSize = "fit";
            StoreUpdate(p.Store(), key, n++, u, name, (Folder() / name).string());
        }
        // Marks stored update 1, b.bmp, as retired.
        p.Store().WriteValue(key, "active1", int32_t(0));
    };
    // The list adds a.bmp again, deletes it under an upper-case address, and deletes b.bmp.
    server_.Route("/updates.xml", LoopbackServer::Body("<items>" + Item("add", server_.Url("/a.bmp")) +
                                                       Item("delete", server_.Url("/A.BMP")) +
                                                       Item("delete", server_.Url("/b.bmp")) + "</items>"));
    struct Case {
        bool Enabled, DisabledByUser;
        int Requests;
    };
    // Only with updates on and not disabled by the user is the list fetched, and then once.
    for (const Case& c : {Case{false, false, 0}, Case{true, true, 0}, Case{true, false, 1}}) {
        const int before = RequestsFor(server_, "/updates.xml");
        RunningShow show(UpdatingShow(server_.Url("/updates.xml"), c.Enabled, c.DisabledByUser), 1, false, storeAll);
        // Only a.bmp is in use and there: b.bmp was retired, gone.bmp is gone, link.bmp is a link.
        ASSERT_EQ(show.S().ItemCount(), 3);
        EXPECT_EQ(show.S().Pkg.ExtraData[2].ExternalPath, (Folder() / "a.bmp").string());
        // The stored imagesize fit gives ItemSizeMode 0.
        EXPECT_EQ(show.S().Pkg.Items[2].ItemSizeMode, 0);
        if (c.Requests == 0) {
            // Half a second gives a fetch time to reach the server if one were started.
            show.Platform.Run(500);
            EXPECT_EQ(RequestsFor(server_, "/updates.xml"), before);
            continue;
        }
        RunUntilUpdated(show);
        EXPECT_EQ(RequestsFor(server_, "/updates.xml"), before + 1);
        EXPECT_EQ(RequestsFor(server_, "/a.bmp"), 0) << "an update in use is not fetched again";
        const auto stored = ReadStoredUpdates(show.Platform.Store(), UpdatesKeyPath("Show Test"));
        // All four stored entries are still read back.
        ASSERT_EQ(stored.size(), 4u);
        EXPECT_FALSE(stored[0].Active) << "deleted";
        EXPECT_EQ(show.S().ItemCount(), 3) << "a delete leaves the running show as it is";
    }
}

}  // namespace
}  // namespace ss::test
