/*
 * Splits media updates between a worker thread and the main thread, which share one Shared block.
 * The constructor fills the known updates and adds the stored items. Start launches the worker,
 * and the Worker's commands download on that thread and post every change of the show to the main
 * thread through the invoker. The block is held by shared_ptr, so hand-overs still queued after
 * the show closes can reach it; its Show pointer, cleared on close, tells them the show is gone.
 * OnClose clears that pointer, stops and joins the worker, then logs the worker's last word, which
 * the worker writes under the mutex.
 */
#include "show/components/media_updates.h"

#include "core/debug_log.h"
#include "core/stoppable_invoke.h"
#include "online/download_folder.h"
#include "online/download_names.h"
#include "online/feed_parser.h"
#include "online/stored_updates.h"
#include "online/update_item.h"
#include "online/update_run.h"
#include "render/decode/picture_decoder.h"
#include "show/item_kind.h"
#include "show/services/shell.h"
#include "show/services/timers.h"
#include "show/show_state.h"

#include <filesystem>
#include <mutex>
#include <optional>

namespace ss {

namespace fs = std::filesystem;

// What the worker shares with the main thread and with hand-overs still queued when the show
// closes.
struct MediaUpdates::Shared {
    ShowState* Show = nullptr;  // main thread only; null once the show closes
    Http* Web = nullptr;
    MainThreadInvoker* Invoker = nullptr;
    std::string ListUrl;
    std::string Key;         // UpdatesKey
    fs::path DataFolder;     // the user's data folder; the show's folder goes inside
    std::string FolderName;  // SanitizeFileName(SaverTitle); empty: the title makes no folder name
    KnownUpdates Known;      // filled before the worker starts, then the worker's

    // Guards Diagnostics and Finished, which the worker writes as it ends and the main thread may
    // read at any time.
    mutable std::mutex Mutex;
    std::string Diagnostics;
    bool Finished = false;
};

// The worker's side of the commands: downloads on the worker, every change of the show, the
// settings and the folder's names in a hand-over to the main thread.
class MediaUpdates::Worker final : public UpdateActions {
public:
    Worker(Shared& shared, std::stop_token stop) : s_(shared), stop_(std::move(stop)) {}

    void Delete(const TUpdateCommand& command) override
    {
        InvokeUnlessStopped(
            *s_.Invoker,
            [&] {
                // Runs on the main thread; a null Show means the show has closed, and the stored
                // update is left as it is.
                if (!s_.Show)
                    return;
                // A store error is logged and ends only this command.
                try {
                    RetireStoredUpdate(s_.Show->Services.Store, s_.Key, command.Url);
                } catch (const std::exception& e) {
                    DebugLog(std::string("Update delete: ") + e.what());
                }
            },
            stop_);
    }

    void Add(const TUpdateCommand& command) override
    {
        // Returns before any download when the URL is not an HTTP address, the file name yields no
        // usable name, or the folder cannot be opened.
        const std::optional<std::string> name = DownloadName(command.FileName);
        if (!IsHttpAddress(command.Url) || !name || !OpenFolder())
            return;
        std::string error;
        // The download lands in the folder under a temporary name; on a null result, error says
        // why.
        const std::optional<std::string> temporary = folder_->Download(*s_.Web, command.Url, stop_, error);
        if (!temporary) {
            DebugLog("Update " + command.Url + ": " + error);
            return;
        }
        // A file that does not decode as the picture its extension claims is removed rather than
        // handed over.
        if (!IsWhatItClaims(*temporary, *name)) {
            DebugLog("Update " + command.Url + ": not a picture");
            folder_->Remove(*temporary);
            return;
        }
        // kept stays false when the show closed before the hand-over ran or when Keep failed; the
        // temporary file is then removed here on the worker.
        bool kept = false;
        InvokeUnlessStopped(
            *s_.Invoker,
            [&] {
                if (s_.Show)
                    kept = Keep(command, *temporary, *name);
            },
            stop_);
        if (!kept)
            folder_->Remove(*temporary);
    }

private:
    bool OpenFolder()
    {
        // Opens the folder on the first Add and keeps it. With no folder name it never opens, and
        // after a failed open the next Add tries again.
        if (!folder_ && !s_.FolderName.empty()) {
            std::string error;
            folder_ = DownloadFolder::Open(s_.DataFolder, s_.FolderName, error);
            if (!folder_)
                DebugLog("Updates folder: " + error);
        }
        return folder_.has_value();
    }

    // A file with a picture's extension must decode as one; movies are taken as they come.
    bool IsWhatItClaims(const std::string& temporary, const std::string& name)
    {
        // The extension is cut to five characters before it picks both the item kind and the
        // decoder.
        const std::string extension = ExtensionOf(name).substr(0, 5);
        if (KindOfItem(extension) != ItemKind::Picture)
            return true;
        const std::optional<std::string> bytes = folder_->Read(temporary);
        // A stop request makes the check fail, so Add removes the file instead of handing it over.
        if (!bytes || stop_.stop_requested())
            return false;
        return bool(DecodePicture({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()}, extension));
    }

    // Main thread (ApplyAdd): the download gets its name, joins the show and is recorded.
    bool Keep(const TUpdateCommand& command, const std::string& temporary, const std::string& name)
    {
        // Show is non-null here, because the hand-over checked it on the main thread.
        ShowState& show = *s_.Show;
        bool named = false;
        try {
            // The slot is taken before the file is renamed, so a store error here leaves the
            // download under its temporary name and Add removes it.
            const int slot = StoredUpdateSlot(show.Services.Store, s_.Key, command.Url);
            const std::optional<std::string> kept = folder_->Keep(temporary, name);
            if (!kept)
                return false;
            // From here on the file has its final name. Returning true keeps Add from removing it,
            // even if adding or recording it below throws.
            named = true;
            const std::string path = (folder_->Path() / *kept).string();
            // Read before the append: only a show that had exactly one item gets its second item
            // here and must be set changing.
            const bool wasStill = show.ItemCount() == 1;
            AddUpdateItem(show, path, command);
            if (wasStill)
                StartChanging(show);
            StoreUpdate(show.Services.Store, s_.Key, slot, command, *kept, path);
        } catch (const std::exception& e) {
            DebugLog(std::string("Update add: ") + e.what());
        }
        return named;
    }

    // A show of one item stands still; with a second one it starts changing items.
    static void StartChanging(ShowState& show)
    {
        // Does nothing when something else already drives the next step or holds the show: it is
        // closed, suspended, timed, playing a video or a transition, a paused presentation, or
        // shows no item.
        if (show.Closed || show.TimerEnabled || show.Suspended || show.VideoPlaying || show.TransRunning() ||
            show.CurrentItem < 0 || (show.PresentationMode && !show.PresentationPlaying))
            return;
        show.ChooseNext();
        // The timer gets the full display time, so the item on screen still stays for its
        // interval.
        show.TimerInterval = uint32_t(show.ItemInterval());
        show.StartItemTimer();
    }

    Shared& s_;
    std::stop_token stop_;
    std::optional<DownloadFolder> folder_;
};

void AddUpdateItem(ShowState& show, const std::string& path, const TUpdateCommand& update)
{
    // Items and ExtraData grow in step, so an update's index in one finds its path in the other.
    show.Pkg.Items.push_back(UpdateItemRecord(update, ExtensionOf(fs::path(path).filename().string())));
    show.Pkg.ExtraData.push_back({path});
}

MediaUpdates::MediaUpdates(ShowState& show) : show_(show), shared_(std::make_shared<Shared>())
{
    Shared& s = *shared_;
    s.Show = &show;
    s.Web = &show.Services.Web;
    s.Invoker = &show.Services.Time.Invoker();
    s.ListUrl = show.Pkg.Texts.UpdateUrl;
    s.Key = UpdatesKeyPath(show.Pkg.Texts.SaverTitle);
    // An empty FolderName turns off downloads, while the stored updates still join the show.
    s.FolderName = DownloadName(show.Pkg.Texts.SaverTitle).value_or("");
    try {
        // Every stored update becomes known, active or not, so the list does not bring it again.
        // Only active ones whose path is still a regular file join the show; symlink_status does
        // not follow links, so a symlink is left out.
        for (const StoredUpdate& stored : ReadStoredUpdates(show.Services.Store, s.Key)) {
            s.Known.Add(stored.Update.Url, stored.Active);
            std::error_code ec;
            if (stored.Active && fs::symlink_status(stored.FullPath, ec).type() == fs::file_type::regular)
                AddUpdateItem(show, stored.FullPath, stored.Update);
        }
    } catch (const std::exception& e) {
        // A store error keeps the updates added so far.
        DebugLog(std::string("Stored updates: ") + e.what());
    }
}

MediaUpdates::~MediaUpdates()
{
    // Stops and joins the worker before shared_ and the show can go away.
    OnClose();
}

void MediaUpdates::Start()
{
    const PackageHeader& settings = show_.Settings;
    // Updates stay off when the user disabled autoupdate, the package disallows media updates, or
    // the list URL is not an HTTP address; the stored updates added by the constructor still show.
    if (settings.DisableAutoupdate || !settings.MediaUpdatesEnabled || !IsHttpAddress(shared_->ListUrl))
        return;
    shared_->DataFolder = show_.Services.System.DataFolder();
    PrepareWorkerDecoding();  // downloads of any kind are decoded to check them
    // The thread holds its own copy of shared_, so the block outlives this object while hand-overs
    // are queued; the jthread's stop token reaches every download.
    worker_ = std::jthread([shared = shared_](std::stop_token stop) {
        Worker worker(*shared, stop);
        const UpdateRunResult result = RunMediaUpdates(shared->ListUrl, shared->Known, worker, *shared->Web, stop);
        std::lock_guard lock(shared->Mutex);
        // The status on success, otherwise the error, becomes the diagnostics.
        shared->Diagnostics = result.Ok ? result.Status : result.Error;
        shared->Finished = true;
    });
}

void MediaUpdates::OnClose()
{
    // Cleared before the stop, so a hand-over that runs while the worker winds down finds no show.
    shared_->Show = nullptr;
    if (worker_.joinable()) {
        // The stop request reaches a download in progress through the stop token, and join waits
        // for the worker to return.
        worker_.request_stop();
        worker_.join();
    }
    const std::string diagnostics = Diagnostics();
    if (!diagnostics.empty())
        DebugLog("Updates: " + diagnostics);
}

std::string MediaUpdates::Diagnostics() const
{
    std::lock_guard lock(shared_->Mutex);
    return shared_->Diagnostics;
}

bool MediaUpdates::Finished() const
{
    std::lock_guard lock(shared_->Mutex);
    return shared_->Finished;
}

}  // namespace ss
