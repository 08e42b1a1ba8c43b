#include "online/rss_reader.h"

#include "core/debug_log.h"
#include "core/main_thread_invoker.h"
#include "online/feed_fetch.h"

#include <condition_variable>
#include <mutex>

#include <sys/resource.h>
#include <unistd.h>

namespace ss {

struct RssReader::Shared {
    RssOrder Order;
    TRssItems Items;      // main thread only
    bool Closed = false;  // main thread only: the reader is gone, hand-overs still queued do nothing
    std::mutex Mutex;
    std::condition_variable_any Merged;
    bool Done = false;  // the last hand-over has run
};

RssReader::RssReader(Http& http, MainThreadInvoker& mainThread, std::vector<std::string> feeds, RssOrder order)
    : http_(http),
      mainThread_(mainThread),
      shared_(std::make_shared<Shared>())
{
    shared_->Order = order;
    worker_ = std::jthread(
        [this, feeds = std::move(feeds)](std::stop_token stop) mutable { Execute(stop, std::move(feeds)); });
}

RssReader::~RssReader()
{
    shared_->Closed = true;
    worker_.request_stop();
    worker_.join();
}

bool RssReader::NextItem(TRssItem& item)
{
    return NextRssItem(shared_->Items, item);
}

const TRssItems& RssReader::Items() const
{
    return shared_->Items;
}

bool RssReader::Finished() const
{
    return finished_;
}

void RssReader::Execute(std::stop_token stop, std::vector<std::string> feeds)
{
    // One step below normal: the frame loop comes first.
    setpriority(PRIO_PROCESS, id_t(gettid()), getpriority(PRIO_PROCESS, id_t(gettid())) + 1);
    for (size_t n = 0; n < feeds.size(); ++n) {
        if (stop.stop_requested())
            return;
        FetchedFeed feed = FetchFeed(http_, feeds[n], int32_t(n), stop);
        if (stop.stop_requested())
            return;
        if (!feed.Error.empty()) {
            DebugLog("RSS: " + feed.Error);
            continue;
        }
        Publish(std::move(feed.Items), stop);
    }
    finished_ = true;
}

// The batch is merged on the main thread while the worker waits, as with a synchronous call;
// a stop request ends the wait, so closing the show never waits for the main thread's queue.
void RssReader::Publish(TRssItems batch, std::stop_token stop)
{
    std::shared_ptr<Shared> shared = shared_;
    {
        std::lock_guard lock(shared->Mutex);
        shared->Done = false;
    }
    mainThread_.Post([shared, batch = std::move(batch)] {
        if (!shared->Closed) {
            try {
                MergeRssItems(shared->Items, batch, shared->Order);
            } catch (const std::exception& e) {
                DebugLog(std::string("RSS merge failed: ") + e.what());
                shared->Items.clear();
            }
        }
        std::lock_guard lock(shared->Mutex);
        shared->Done = true;
        shared->Merged.notify_all();
    });
    std::unique_lock lock(shared->Mutex);
    shared->Merged.wait(lock, stop, [&] { return shared->Done; });
}

}  // namespace ss
