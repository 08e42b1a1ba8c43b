/*
 * Implements the offline platform. RunUntil fires the VirtualTimer objects registered in timers_
 * against the VirtualClock, and FrameTick calls the callbacks listed in frameTimers_. After each
 * step, Settle waits for the clock's workers to go idle and runs the invoker's queued hand-overs
 * until none remain. Media players come from the export's media module, or are silent ones when it
 * does not load.
 */
#include "platform/export/export_platform.h"

#include "platform/export/silent_players.h"
#include "settings/settings_folder.h"

#include <algorithm>
#include <ostream>

namespace ss {

// The timer registers itself with its owner when constructed and removes itself when destroyed, so
// timers_ holds only live timers.
struct ExportPlatform::VirtualTimer final : ShowTimer {
    VirtualTimer(ExportPlatform& p, std::function<void()> tick) : Owner(p), OnTick(std::move(tick))
    {
        Owner.timers_.push_back(this);
    }
    ~VirtualTimer() override { Owner.timers_.remove(this); }
    void Start(uint32_t intervalMs) override
    {
        Armed = true;
        Due = Owner.clock_.MsClock() + intervalMs;
        // Each Start takes a new order number, so a re-armed timer goes after the timers armed
        // earlier for the same moment.
        ArmOrder = ++Owner.armCounter_;
    }
    void Stop() override { Armed = false; }

    ExportPlatform& Owner;
    std::function<void()> OnTick;
    bool Armed = false;
    uint32_t Due = 0;
    uint64_t ArmOrder = 0;
};

namespace {

// Start adds the callback's address only once and Stop removes it; the destructor stops the timer
// so frameTimers_ keeps no pointer to a destroyed callback.
struct VirtualFrameTimer final : FrameTimer {
    VirtualFrameTimer(std::vector<std::function<void()>*>& list, std::function<void()> frame)
        : List(list),
          OnFrame(std::move(frame))
    {}
    ~VirtualFrameTimer() override { Stop(); }
    void Start() override
    {
        if (std::find(List.begin(), List.end(), &OnFrame) == List.end())
            List.push_back(&OnFrame);
    }
    void Stop() override { List.erase(std::remove(List.begin(), List.end(), &OnFrame), List.end()); }

    std::vector<std::function<void()>*>& List;
    std::function<void()> OnFrame;
};

// An explicit folder wins. If reading the environment throws, the result is an empty path.
std::filesystem::path SettingsFolderFor(const std::string& dir)
{
    if (!dir.empty())
        return dir;
    try {
        return SettingsFolderFromEnvironment();
    } catch (const std::exception&) {
        return {};  // no settings folder: the package's defaults apply
    }
}

std::unique_ptr<OfflinePlayers> PlayersFrom(ExportMedia* media, Timers& timers)
{
    if (media)
        return media->CreatePlayers(timers);
    return std::make_unique<SilentPlayers>(timers);
}

}  // namespace

ExportPlatform::ExportPlatform(int width, int height, int monitors, const std::string& settingsDir, std::ostream& err)
    : width_(width),
      height_(height),
      monitors_(monitors),
      err_(err),
      invoker_(clock_),
      settings_(SettingsFolderFor(settingsDir)),
      media_(PlayersFrom(LoadExportMedia(err), *this))
{}

ExportPlatform::~ExportPlatform() = default;

void ExportPlatform::CaptureDesktop(Bitmap32& canvas, int)
{
    canvas.Clear(0xFF000000);
}

std::unique_ptr<ShowTimer> ExportPlatform::CreateTimer(std::function<void()> onTick)
{
    return std::make_unique<VirtualTimer>(*this, std::move(onTick));
}

std::unique_ptr<FrameTimer> ExportPlatform::CreateFrameTimer(std::function<void()> onFrame)
{
    return std::make_unique<VirtualFrameTimer>(frameTimers_, std::move(onFrame));
}

void ExportPlatform::ReportError(const std::string& line)
{
    err_ << "screenshow: " << line << '\n';
}

void ExportPlatform::ShowErrorBox(const std::string& caption, const std::string& text)
{
    std::string plain;
    for (char c : text)
        if (c != '\r')
            plain.push_back(c);
    err_ << caption << ": " << plain << '\n';
}

void ExportPlatform::Settle()
{
    // Running hand-overs can wake workers that queue more, so the loop repeats until a pass runs
    // nothing.
    do {
        clock_.WaitUntilIdle();
    } while (invoker_.RunPending() > 0);
}

bool ExportPlatform::NextTimer(uint32_t& due, VirtualTimer*& timer)
{
    const uint32_t now = clock_.MsClock();
    timer = nullptr;
    for (VirtualTimer* t : timers_) {
        if (!t->Armed)
            continue;
        // Times are compared as signed distances from now, so order survives the wrap of the
        // 32-bit clock: with now 0xFFFFFFF0, due 0x10 gives d = 32. An overdue timer gets a
        // negative d and comes first, and ties go to the lower ArmOrder.
        const int32_t d = int32_t(t->Due - now), best = timer ? int32_t(timer->Due - now) : 0;
        if (!timer || d < best || (d == best && t->ArmOrder < timer->ArmOrder))
            timer = t;
    }
    if (timer)
        due = timer->Due;
    return timer != nullptr;
}

void ExportPlatform::RunUntil(uint32_t time)
{
    // Sounds that end by `time` arm their ends before the timers run.
    media_->DecodeAhead(time);
    for (;;) {
        Settle();
        const uint32_t now = clock_.MsClock();
        uint32_t wake = 0, due = 0;
        VirtualTimer* timer = nullptr;
        // Each candidate counts only if it is due at or before `time`, compared as a signed
        // difference.
        const bool sleeper = clock_.NextWake(wake) && int32_t(wake - time) <= 0;
        const bool timed = NextTimer(due, timer) && int32_t(due - time) <= 0;
        if (!sleeper && !timed)
            break;
        // A worker's wake-up wins a tie, so wake-ups and hand-overs run before timers due in the
        // same ms.
        if (sleeper && (!timed || int32_t(wake - due) <= 0)) {
            // The clock never moves back: a wake time already past leaves it at now.
            clock_.AdvanceTo(int32_t(wake - now) > 0 ? wake : now);
            continue;
        }
        if (int32_t(due - now) > 0)
            clock_.AdvanceTo(due);
        // The timer is disarmed before its callback runs, so the callback can arm it again with
        // Start.
        timer->Armed = false;
        timer->OnTick();
    }
    if (int32_t(time - clock_.MsClock()) > 0)
        clock_.AdvanceTo(time);
    Settle();
}

void ExportPlatform::FrameTick()
{
    // The list is copied so callbacks can start or stop frame timers. A callback stopped earlier
    // in the same tick is skipped by the find, and one started during the tick first runs on the
    // next tick.
    const std::vector<std::function<void()>*> running = frameTimers_;
    for (auto* onFrame : running)
        if (std::find(frameTimers_.begin(), frameTimers_.end(), onFrame) != frameTimers_.end())
            (*onFrame)();
    Settle();
}

}  // namespace ss
