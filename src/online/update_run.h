#pragma once
// One pass over a show's update list (the media update thread's Execute), without the thread:
// fetch the list, then decide for each command, in document order, whether it deletes an update
// stored before, adds a new one, or does nothing.

#include "online/http.h"
#include "online/update_commands.h"

#include <stop_token>
#include <string>
#include <vector>

namespace ss {

// The addresses of the updates stored before this run, with whether each is still in use
// (KnownUrls, KnownActive). Addresses compare without regard to letter case.
class KnownUpdates {
public:
    // Adds `url` unless it is there already (AddKnown).
    void Add(const std::string& url, bool active);
    int IndexOf(std::string_view url) const;  // -1 when absent
    bool Active(int index) const { return active_[size_t(index)]; }
    void SetActive(int index, bool active) { active_[size_t(index)] = active; }
    void Remove(int index);
    int Count() const { return int(urls_.size()); }

private:
    std::vector<std::string> urls_;
    std::vector<bool> active_;
};

// What the commands do to the show, the stored updates and the disk.
class UpdateActions {
public:
    virtual ~UpdateActions() = default;
    // A stored update in use is retired (ApplyDelete).
    virtual void Delete(const TUpdateCommand& command) = 0;
    // The media of a new update is fetched, checked and added (download, then ApplyAdd).
    virtual void Add(const TUpdateCommand& command) = 0;
};

struct UpdateRunResult {
    bool Ok = false;
    std::string Error;   // why the list was not read: "Unable to download XML file: ..." or the parser's
    std::string Status;  // "XML file contains N items"
};

// Fetches the list at `listUrl` and applies its commands to `known` and `actions`. An address is
// added at most once in a run, however often the list names it. Ends early, applying nothing
// more, once `stop` is requested.
UpdateRunResult RunMediaUpdates(const std::string& listUrl, KnownUpdates& known, UpdateActions& actions, Http& http,
                                std::stop_token stop);

// The commands of a fetched list applied to `known` and `actions`, as RunMediaUpdates does.
void ApplyCommands(const TUpdateCommands& commands, KnownUpdates& known, UpdateActions& actions, std::stop_token stop);

}  // namespace ss
