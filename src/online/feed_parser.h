#pragma once
// Feeds: RSS 0.9x and 2.0, RDF (RSS 1.0) and Atom 0.3 and 1.0, read into news items.

#include "online/rss_items.h"

#include <string>
#include <string_view>

namespace ss {

// Items beyond this many in one feed are not read: the panel shows one per picture, and the
// list is merged on the main thread.
constexpr int kMaxFeedItems = 10'000;

struct ParsedFeed {
    TRssItems Items;    // in the feed's order; FeedIndex 0, ItemIndex their position
    std::string Error;  // empty when the document is a feed
};

// Each item's title; its description (RSS "description", else "content:encoded"; Atom
// "summary", else "content"), elements inside it written back as tags so that their markup
// stays; its link when that is a web address; its date (RSS "pubDate", else "dc:date"; Atom
// "published", "issued", "updated", "modified" or "created", the first given). Leading and
// trailing white space is dropped. A document that is not XML, or whose root is not "rss",
// "RDF" or "feed", is an error; so is one that is cut off, even after some items.
ParsedFeed ParseFeed(std::string_view document);

// An http or https address with a host and no blanks or control characters.
bool IsHttpAddress(std::string_view text);

}  // namespace ss
