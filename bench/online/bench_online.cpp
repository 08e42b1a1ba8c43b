// Feed parsing and the news panel's text: a 2 MB RSS 2.0 feed of 5,000 items, and a 2,000-character
// description laid out and drawn into the panel on the real text engine.
#include "news_feed.h"
#include "online/feed_parser.h"
#include "online/markup_renderer.h"
#include "online/rss_panel.h"
#include "platform/qt/qt_text_engine.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_ParseRss2Feed(benchmark::State& state)
{
    const std::string feed = ss::bench::NewsFeed(5000);
    for (auto _ : state) {
        ss::ParsedFeed parsed = ss::ParseFeed(feed);
        if (parsed.Items.size() != 5000)
            state.SkipWithError("not all items read");
        benchmark::DoNotOptimize(parsed);
    }
    state.counters["bytes"] = double(feed.size());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(feed.size()));
}
BENCHMARK(BM_ParseRss2Feed)->Unit(benchmark::kMillisecond);

std::string Description()
{
    std::string d;
    const char* words[] = {"markets ", "<b>rose</b> ",      "sharply ", "today ",
                           "as ",      "<i>investors</i> ", "weighed ", "the ",
                           "latest ",  "figures ",          "&amp; ",   "<font color=\"#FF0000\">forecasts</font> "};
    for (size_t i = 0; d.size() < 2000; ++i)
        d += words[i % std::size(words)];
    return d.substr(0, 2000);
}

ss::TRssItem Item()
{
    ss::TRssItem item;
    item.Title = "A headline of moderate length";
    item.Description = Description();
    return item;
}

// Everything the panel does for one picture: measuring, shaping, drawing over black and white,
// the alpha.
void BM_PanelWith2000Characters(benchmark::State& state)
{
    ss::QtTextEngine engine;
    ss::RssPanelStyle style;
    style.Font = {"DejaVu Sans", 12, 0};
    style.Margin = 20;
    style.Shadow = state.range(0) != 0;
    const ss::TRssItem item = Item();
    ss::TBitmapOverlay background, text;
    for (auto _ : state)
        ss::ComposeRssPanel(engine, style, item, 1920, 1080, background, text);
    state.counters["box_w"] = background.Width();
    state.counters["box_h"] = background.Height();
}
BENCHMARK(BM_PanelWith2000Characters)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One layout and drawing pass alone.
void BM_MarkupDraw2000Characters(benchmark::State& state)
{
    ss::QtTextEngine engine;
    ss::Bitmap32 target;
    target.SetSize(900, 600);
    const ss::MarkupCanvas canvas{&target, {"DejaVu Sans", 12, 0}, 0xFF000000};
    const std::string markup = ss::RssPanelMarkup(Item());
    for (auto _ : state)
        benchmark::DoNotOptimize(ss::DrawMarkup(engine, canvas, markup, {10, 10, 890, 590}, {}));
}
BENCHMARK(BM_MarkupDraw2000Characters)->Unit(benchmark::kMillisecond);

}  // namespace
