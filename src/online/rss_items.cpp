#include "online/rss_items.h"

#include <algorithm>
#include <iterator>

namespace ss {

std::vector<std::string> SplitFeedList(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        const size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.emplace_back(text.substr(start));
            break;
        }
        lines.emplace_back(text.substr(start, end - start));
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

void MergeRssItems(TRssItems& items, const TRssItems& incoming, RssOrder order)
{
    // Inserting one item at a time before the first it beats is a stable merge of the sorted
    // list with the batch sorted stably: an item goes after every item it does not beat.
    auto beats = [order](const TRssItem& a, const TRssItem& b) {
        return order == NewestFirst ? a.PubDate > b.PubDate : a.ItemIndex < b.ItemIndex;
    };
    TRssItems batch = incoming;
    std::stable_sort(batch.begin(), batch.end(), beats);
    TRssItems merged;
    merged.reserve(items.size() + batch.size());
    std::merge(std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()),
               std::make_move_iterator(batch.begin()), std::make_move_iterator(batch.end()), std::back_inserter(merged),
               beats);
    items = std::move(merged);
}

bool NextRssItem(TRssItems& items, TRssItem& item)
{
    if (items.empty())
        return false;
    auto next = std::find_if(items.begin(), items.end(), [](const TRssItem& i) { return !i.Shown; });
    if (next == items.end()) {
        for (TRssItem& i : items)
            i.Shown = false;
        next = items.begin();
    }
    next->Shown = true;
    item = *next;
    return true;
}

}  // namespace ss
