#pragma once
// The news reader (TRssReaderThread): a worker that goes once through the show's feed list,
// fetching and reading each feed, and hands each feed's items to the main thread, which merges
// them into the list the news panel shows from. There is no refresh.

#include "online/http.h"
#include "online/rss_items.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace ss {

class MainThreadInvoker;

class RssReader {
public:
    // Starts the worker at once (below normal priority). `http` must outlive the reader.
    RssReader(Http& http, MainThreadInvoker& mainThread, std::vector<std::string> feeds, RssOrder order);
    // Stops the worker (a transfer under way is aborted, a hand-over waiting is dropped) and
    // waits for it; it ends within moments.
    ~RssReader();
    RssReader(const RssReader&) = delete;
    RssReader& operator=(const RssReader&) = delete;

    // Main thread: the next item to show (NextItem); false while the list is empty.
    bool NextItem(TRssItem& item);
    // Main thread: the merged list (Items).
    const TRssItems& Items() const;
    // The worker has gone through the whole list.
    bool Finished() const;

private:
    struct Shared;
    void Execute(std::stop_token stop, std::vector<std::string> feeds);
    void Publish(TRssItems batch, std::stop_token stop);

    Http& http_;
    MainThreadInvoker& mainThread_;
    std::shared_ptr<Shared> shared_;  // also held by hand-overs still queued for the main thread
    std::atomic<bool> finished_{false};
    std::jthread worker_;
};

}  // namespace ss
