// screenshow-pack feeds: the show's feeds fetched and merged as the player's news panel would
// show them.
#include "commands.h"

#include "command_line.h"
#include "core/codepage1252.h"
#include "online/feed_dates.h"
#include "online/feed_fetch.h"
#include "package/package.h"
#include "package_operand.h"
#include "platform/net/curl_http.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <iostream>

namespace ss {

namespace {

// One entry of the per-feed report. Items is filled from whatever FetchFeed returned, even for a
// feed that failed.
struct FeedReport {
    std::string Url;
    std::string Error;  // empty when read
    size_t Items = 0;
};

// A PubDate of 0 means the item has no date, and it becomes JSON null rather than a formatted
// time.
nlohmann::json ItemJson(const TRssItem& item)
{
    return {{"Title", item.Title},
            {"Description", item.Description},
            {"Link", item.Link},
            {"PubDate", item.PubDate == 0 ? nlohmann::json(nullptr) : nlohmann::json(FormatIsoDateUtc(item.PubDate))},
            {"FeedIndex", item.FeedIndex},
            {"ItemIndex", item.ItemIndex}};
}

// order_mode is the RssOrder as an int. Each feed's ok is true exactly when its Error is empty,
// and error is null in that case.
nlohmann::json FeedsJson(RssOrder order, const std::vector<FeedReport>& feeds, const TRssItems& items)
{
    nlohmann::json j = {
        {"order_mode", int(order)}, {"feeds", nlohmann::json::array()}, {"items", nlohmann::json::array()}};
    for (const FeedReport& f : feeds)
        j["feeds"].push_back({{"url", f.Url},
                              {"ok", f.Error.empty()},
                              {"error", f.Error.empty() ? nlohmann::json(nullptr) : nlohmann::json(f.Error)},
                              {"items", f.Items}});
    for (const TRssItem& item : items)
        j["items"].push_back(ItemJson(item));
    return j;
}

// Failed feeds get no summary line because their errors already went to stderr while fetching. n
// still counts them, matching the index passed to FetchFeed.
void PrintItems(const std::vector<FeedReport>& feeds, const TRssItems& items)
{
    for (size_t n = 0; n < feeds.size(); ++n)
        if (feeds[n].Error.empty())
            std::cout << "feed " << n << ": " << feeds[n].Url << ": " << feeds[n].Items << " items\n";
    for (const TRssItem& item : items) {
        std::cout << "\n[" << item.FeedIndex << "." << item.ItemIndex << "] "
                  << (item.PubDate == 0 ? std::string("no date") : FormatIsoDateUtc(item.PubDate)) << "  " << item.Title
                  << "\n";
        if (!item.Link.empty())
            std::cout << "    " << item.Link << "\n";
    }
}

}  // namespace

void RunFeeds(const std::vector<std::string>& args)
{
    const CommandLine line = ParseCommandLine(args, {}, {"--json"});
    const Package package = ReadPackageOperand(line, "feeds");
    const std::string& path = line.Operands[0];
    if (package.Texts.RssUrl.empty())
        throw std::runtime_error(path + ": the show has no feeds (RssUrl is empty)");
    // A nonzero RssOrder in the header keeps the feeds' own order; zero sorts the items newest
    // first.
    const RssOrder order = package.Header().RssOrder != 0 ? FeedOrder : NewestFirst;

    CurlHttp http;
    std::vector<FeedReport> reports;
    TRssItems items;
    // RssUrl is stored as Windows-1252 text, so it is decoded before being split into single URLs.
    const std::vector<std::string> urls = SplitFeedList(DecodeCp1252(package.Texts.RssUrl));
    for (size_t n = 0; n < urls.size(); ++n) {
        // The feed's position is passed as its index, so items can be traced back to the feed they
        // came from.
        FetchedFeed feed = FetchFeed(http, urls[n], int32_t(n), {});
        reports.push_back({urls[n], feed.Error, feed.Items.size()});
        if (!feed.Error.empty())
            std::cerr << feed.Error << "\n";
        else
            MergeRssItems(items, feed.Items, order);
    }
    if (line.Has("--json"))
        std::cout << FeedsJson(order, reports, items).dump(2) << "\n";
    else
        PrintItems(reports, items);
    // The list is printed before failures are counted, so a partial list still appears. The
    // command then fails with a message such as "1 of 3 feeds could not be read".
    const auto failed =
        std::count_if(reports.begin(), reports.end(), [](const FeedReport& r) { return !r.Error.empty(); });
    if (failed > 0)
        throw std::runtime_error(path + ": " + std::to_string(failed) + " of " + std::to_string(reports.size()) +
                                 " feeds could not be read");
}

}  // namespace ss
