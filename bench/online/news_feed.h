/*
 * Builds an RSS 2.0 document in memory: a fixed channel header, one item per index whose title,
 * link and guid carry that index and whose description holds 250 filler characters, then the
 * closing tags.
 */
#pragma once
// The benchmarks' news feed: RSS 2.0, `items` items of ~450 bytes each (5,000 make 2.26 MB).

#include <string>

namespace ss::bench {

inline std::string NewsFeed(int items)
{
    std::string feed =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rss version=\"2.0\"><channel><title>News</title>\n";
    const std::string text(250, 'x');
    // Zero or negative `items` leaves only the header and the closing tags.
    for (int i = 0; i < items; ++i)
        feed += "<item><title>Item number " + std::to_string(i) + "</title><link>http://example.org/news/" +
                std::to_string(i) + "</link><description>&lt;b&gt;Lead&lt;/b&gt; " + text +
                "</description><pubDate>Fri, 03 May 2024 10:00:00 GMT</pubDate><guid>" + std::to_string(i) +
                "</guid></item>\n";
    return feed + "</channel></rss>\n";
}

}  // namespace ss::bench
