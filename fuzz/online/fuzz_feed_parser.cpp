// Arbitrary documents as feeds: a feed or a one-line error, never a crash; items numbered in
// order, no more than the limit, links only to web pages; and any text as a feed date.
#include "online/feed_dates.h"
#include "online/feed_parser.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ss::ParsedFeed feed = ss::ParseFeed(text);
    if (!feed.Error.empty() && !feed.Items.empty())
        std::abort();
    if (feed.Items.size() > size_t(ss::kMaxFeedItems))
        std::abort();
    for (size_t i = 0; i < feed.Items.size(); ++i) {
        if (feed.Items[i].ItemIndex != int32_t(i))
            std::abort();
        if (!feed.Items[i].Link.empty() && !ss::IsHttpAddress(feed.Items[i].Link))
            std::abort();
    }
    if (const auto day = ss::ParseFeedDate(text.substr(0, 64)))
        if (ss::FormatIsoDateUtc(*day).size() != 20)
            std::abort();
    return 0;
}
