#include "online/update_run.h"

#include "online/web_requests.h"

#include <algorithm>
#include <cctype>

namespace ss {

namespace {

bool SameAddress(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

void KnownUpdates::Add(const std::string& url, bool active)
{
    if (IndexOf(url) >= 0)
        return;
    urls_.push_back(url);
    active_.push_back(active);
}

int KnownUpdates::IndexOf(std::string_view url) const
{
    for (size_t i = 0; i < urls_.size(); ++i)
        if (SameAddress(urls_[i], url))
            return int(i);
    return -1;
}

void KnownUpdates::Remove(int index)
{
    urls_.erase(urls_.begin() + index);
    active_.erase(active_.begin() + index);
}

void ApplyCommands(const TUpdateCommands& commands, KnownUpdates& known, UpdateActions& actions, std::stop_token stop)
{
    for (const TUpdateCommand& command : commands) {
        if (stop.stop_requested())
            return;
        int pos = known.IndexOf(command.Url);
        if (command.Command == "delete") {
            if (pos >= 0 && known.Active(pos)) {
                actions.Delete(command);
                known.SetActive(pos, false);
            }
        } else if (command.Command == "add") {
            if (pos >= 0 && !known.Active(pos)) {
                known.Remove(pos);
                pos = -1;
            }
            if (pos < 0) {
                actions.Add(command);
                // A list naming one address a thousand times must not fetch it a thousand times.
                known.Add(command.Url, true);
            }
        }
    }
}

UpdateRunResult RunMediaUpdates(const std::string& listUrl, KnownUpdates& known, UpdateActions& actions, Http& http,
                                std::stop_token stop)
{
    UpdateRunResult result;
    const FetchedText list = FetchText(http, WebRequest(listUrl, kMaxUpdateListBytes), stop);
    if (stop.stop_requested())
        return result;
    if (!list.Ok) {
        result.Error = "Unable to download XML file: " + list.Error;
        return result;
    }
    const ParsedUpdateList parsed = ParseCommands(list.Text);
    if (!parsed.Error.empty()) {
        result.Error = parsed.Error;
        return result;
    }
    result.Ok = true;
    result.Status = "XML file contains " + std::to_string(parsed.Commands.size()) + " items";
    ApplyCommands(parsed.Commands, known, actions, stop);
    return result;
}

}  // namespace ss
