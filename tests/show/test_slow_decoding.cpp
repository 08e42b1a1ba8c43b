// A picture that takes long to decode (a hostile file, a slow disk) must never hold the show: the
// picture on screen stays, input is answered, and the show ends at once when asked.

#include "render/decode/decode_generic.h"
#include "show/picture_prefetch.h"
#include "show_fixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace ss {
namespace {

using namespace ss::test;
using namespace std::chrono_literals;

// Decodes ".SLW" items only when the test lets it: until then its worker is stuck.
class HeldLoader final : public GenericPictureLoader {
public:
    HeldLoader() { SetGenericPictureLoader(this); }
    ~HeldLoader() override
    {
        Release();
        WaitForPreparations(30s);
        SetGenericPictureLoader(nullptr);
    }
    DecodeResult Load(std::span<const uint8_t>, std::string_view) override
    {
        std::unique_lock lock(mutex_);
        started_ = true;
        changed_.notify_all();
        changed_.wait(lock, [&] { return released_; });
        return DecodeResult::Fail("held");
    }
    void WaitUntilDecoding()
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return started_; });
    }
    void Release()
    {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool started_ = false, released_ = false;
};

// Lets the loader go after a while, so that a show that waits for it fails the test instead of
// hanging it.
struct Backstop {
    explicit Backstop(HeldLoader& loader)
        : Thread([&loader, this] {
              std::unique_lock lock(Mutex);
              if (!Done.wait_for(lock, 10s, [this] { return Finished; })) {
                  Fired = true;
                  loader.Release();
              }
          })
    {}
    ~Backstop()
    {
        {
            std::lock_guard lock(Mutex);
            Finished = true;
        }
        Done.notify_all();
        Thread.join();
    }
    bool HeldTheShow()
    {
        std::lock_guard lock(Mutex);
        return Fired;
    }
    std::mutex Mutex;
    std::condition_variable Done;
    bool Finished = false;
    bool Fired = false;
    std::thread Thread;
};

const InputEvent kKey{InputKind::KeyDown, {}, MouseButton::None, 'A'};

TEST(SlowDecoding, TheItemChangeWaitsWithoutHoldingTheShowAndAnExitEndsItAtOnce)
{
    HeldLoader loader;
    const ShowItem slow{".SLW", "bytes only the held loader reads"};
    RunningShow show(DefaultContents({ColourItem(0xE02020), slow, ColourItem(0x2020E0)}));
    Backstop backstop(loader);
    show.Platform.Run(4900);  // decoding item 1 ahead has begun
    loader.WaitUntilDecoding();

    show.S().OnItemTimer();  // item 1's time has come: the show waits for it without blocking
    EXPECT_EQ(show.S().CurrentItem, 0);
    show.Window->DeactivateScrSaver(kKey);
    EXPECT_TRUE(show.Window->Terminated());
    EXPECT_FALSE(backstop.HeldTheShow());
    loader.Release();
}

TEST(SlowDecoding, AFirstPictureStillDecodingLeavesTheDesktopOnScreenAndTheExitWorks)
{
    HeldLoader loader;
    Backstop backstop(loader);
    FakePlatform platform;
    LaunchOptions o;
    o.Mode = RunMode::Saver;
    o.PackagePath = WriteShowPackage(DefaultContents({{".SLW", "held"}, ColourItem(0x2020E0)}), MakeTempDir());
    Show show(platform.Services(), o);
    show.FormCreate();
    EXPECT_EQ(show.State().CurrentItem, -1);
    EXPECT_EQ(show.ShownFrame(0).Pixel(5, 5), 0xFF000000u);  // the (black) desktop copy
    show.DeactivateScrSaver(kKey);
    EXPECT_TRUE(show.Terminated());
    EXPECT_FALSE(backstop.HeldTheShow());
    loader.Release();
}

}  // namespace
}  // namespace ss
