#pragma once
// The show's media updates. At the start the updates downloaded at earlier starts join the show
// (their files must still be there); then, unless the user turned updates off or the package
// does not allow them, a worker fetches the show's update list once (update_run.h), downloads
// each new picture or movie into the show's folder under the user's data folder, and hands it to
// the main thread, which adds it to the running show and records it, or retires an update the
// list deletes. The worker waits for each hand-over; closing the show stops it at once, a
// download in progress included. Hooks: OnClose.

#include "online/update_commands.h"
#include "show/show_component.h"

#include <memory>
#include <string>
#include <thread>

namespace ss {

struct ShowState;

class MediaUpdates final : public ShowComponent {
public:
    // Adds the stored updates in use to the show's items.
    explicit MediaUpdates(ShowState& show);
    ~MediaUpdates() override;

    // Starts the worker when updates are on (StartMediaUpdates).
    void Start();
    void OnClose() override;

    // The worker's last word: why the list was not read, or how many commands it held.
    std::string Diagnostics() const;
    // The worker has ended (tests).
    bool Finished() const;

private:
    struct Shared;
    class Worker;

    ShowState& show_;
    std::shared_ptr<Shared> shared_;
    std::jthread worker_;
};

// Appends an update's file to the show's items (AddUpdateItem).
void AddUpdateItem(ShowState& show, const std::string& path, const TUpdateCommand& update);

}  // namespace ss
