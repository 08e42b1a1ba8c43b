#include "platform/media/media_module.h"

#include "core/debug_log.h"
#include "core/main_thread_invoker.h"
#include "platform/module_loader.h"

#include <iostream>

namespace ss {

namespace {

constexpr const char* kModuleName = "screenshow-media.so";

// Stands in for the players when the module cannot be loaded: every file fails to play, as a
// broken file would, reported later and never inside Play.
class SilentPlayer final : public MediaPlayer {
public:
    explicit SilentPlayer(MainThreadInvoker& invoker) : invoker_(invoker) {}
    ~SilentPlayer() override { *alive_ = false; }

    void Play(const std::string&, const MediaOptions&) override
    {
        const auto generation = ++generation_;
        invoker_.Post([this, alive = alive_, generation] {
            if (*alive && generation == generation_ && onEnd_)
                onEnd_(MediaEnd::Failed);
        });
    }
    void Close() override { ++generation_; }
    void SetOnEnd(std::function<void(MediaEnd)> onEnd) override { onEnd_ = std::move(onEnd); }
    std::optional<Rect> VideoRect() const override { return std::nullopt; }
    void SetOnPicture(std::function<void()>) override {}
    std::optional<uint32_t> NextPictureAt(uint32_t) const override { return std::nullopt; }
    bool RenderPicture(Bitmap32&, uint32_t) override { return false; }

private:
    MainThreadInvoker& invoker_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    uint64_t generation_ = 0;
    std::function<void(MediaEnd)> onEnd_;
};

CreateMediaPlayersFn LoadModule()
{
    std::string error;
    const auto create =
        reinterpret_cast<CreateMediaPlayersFn>(LoadModuleEntry(kModuleName, kCreateMediaPlayers, error));
    if (!create)
        std::cerr << "screenshow: no sound or video: the media module " << kModuleName << " did not load" << error
                  << '\n';
    return create;
}

}  // namespace

ModuleMediaPlayers::ModuleMediaPlayers(MainThreadInvoker& invoker) : invoker_(invoker)
{}

ModuleMediaPlayers::~ModuleMediaPlayers()
{
    // The players go before the program ends; a load still running is let finish.
    players_.reset();
    if (load_.valid())
        load_.wait();
}

void ModuleMediaPlayers::LoadAhead()
{
    if (!load_.valid())
        load_ = std::async(std::launch::async, LoadModule).share();
}

std::unique_ptr<MediaPlayer> ModuleMediaPlayers::CreatePlayer()
{
    if (!players_ && !missing_) {
        // Normally loaded long before; the first melody or video of a show that starts at once
        // waits for the rest of the load.
        LoadAhead();
        if (const CreateMediaPlayersFn create = load_.get())
            players_.reset(create(&invoker_, DebugLogEnabled()));
        missing_ = !players_;
    }
    if (players_)
        return players_->CreatePlayer();
    return std::make_unique<SilentPlayer>(invoker_);
}

}  // namespace ss
