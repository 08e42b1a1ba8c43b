#pragma once
// One feed fetched and read: what the reader thread and the authors' tool do with each address
// of the feed list.

#include "online/http.h"
#include "online/rss_items.h"

#include <stop_token>
#include <string>

namespace ss {

struct FetchedFeed {
    TRssItems Items;    // FeedIndex set, ItemIndex their position in the feed
    std::string Error;  // empty when the feed was read; else one line naming the address
};

// GET through the session's proxy, at most kMaxFeedBytes, then parsed. An address that is not
// http or https is refused without a request.
FetchedFeed FetchFeed(Http& http, const std::string& url, int32_t feedIndex, std::stop_token stop);

}  // namespace ss
