#pragma once
// The news items the show's feeds give, and the order the news panel shows them in.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ss {

struct TRssItem {
    std::string Title;        // UTF-8
    std::string Description;  // UTF-8; may carry markup (markup_renderer.h)
    std::string Link;         // a web address, or empty
    double PubDate = 0;       // day number (feed_dates.h); 0 when the feed gives no date
    bool Shown = false;       // shown in the current round through the list
    int32_t FeedIndex = 0;    // line of the feed in the feed list, from 0
    int32_t ItemIndex = 0;    // position in its feed, from 0
};

using TRssItems = std::vector<TRssItem>;

enum RssOrder : uint8_t {
    NewestFirst = 0,  // by PubDate, undated items last
    FeedOrder = 1,    // every feed's first item in feed-list order, then every second item, ...
};

// The feed addresses of the package's feed list: one per line (CR, LF or CR LF), an empty line
// included; a line break at the very end starts no further line.
std::vector<std::string> SplitFeedList(std::string_view text);

// Puts a feed's items (in the feed's order) into the list (Merge). Each takes the place before
// the first item it is newer than (NewestFirst: its PubDate is later) or earlier in its feed than
// (FeedOrder: its ItemIndex is smaller), else the end; so items that compare equal keep the order
// they came in, and the list stays sorted.
void MergeRssItems(TRssItems& items, const TRssItems& incoming, RssOrder order);

// The first item not shown in this round, marked shown; when every item was shown a new round
// starts at the first. False for an empty list. (NextItem)
bool NextRssItem(TRssItems& items, TRssItem& item);

}  // namespace ss
