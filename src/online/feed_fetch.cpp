/*
 * Turns one address of the feed list into items or a one-line error: the address is checked, the
 * body fetched within kMaxFeedBytes, then parsed, and the first failing step ends it.
 */
#include "online/feed_fetch.h"

#include "online/feed_parser.h"
#include "online/web_requests.h"

namespace ss {

FetchedFeed FetchFeed(Http& http, const std::string& url, int32_t feedIndex, std::stop_token stop)
{
    FetchedFeed feed;
    const std::string shown = url.empty() ? "(empty line)" : url;
    if (!IsHttpAddress(url)) {
        feed.Error = shown + ": not an http or https address";
        return feed;
    }
    const FetchedText fetched = FetchText(http, WebRequest(url, kMaxFeedBytes), stop);
    if (!fetched.Ok) {
        feed.Error = shown + ": " + fetched.Error;
        return feed;
    }
    ParsedFeed parsed = ParseFeed(fetched.Text);
    if (!parsed.Error.empty()) {
        feed.Error = shown + ": " + parsed.Error;
        return feed;
    }
    feed.Items = std::move(parsed.Items);
    // ParseFeed leaves FeedIndex 0, so each item gets the caller's index here.
    for (TRssItem& item : feed.Items)
        item.FeedIndex = feedIndex;
    return feed;
}

}  // namespace ss
