// Arbitrary news markup measured and drawn on box glyphs: no crash, no hang, and at least one
// line's height.
#include "common/box_text_engine.h"
#include "online/markup_renderer.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view markup(reinterpret_cast<const char*>(data), size);
    ss::test::BoxTextEngine engine;
    ss::Bitmap32 target;
    target.SetSize(200, 120);
    const ss::MarkupCanvas canvas{&target, {"Sans", 12, 0}, 0xFF000000};
    const ss::Rect rect{5, 5, 195, 115};
    ss::MarkupOptions measure;
    measure.MeasureOnly = true;
    const ss::MarkupExtent extent = ss::DrawMarkup(engine, canvas, markup, rect, measure);
    if (extent.Height < ss::test::BoxTextEngine::LineHeight(canvas.Font) || extent.Width < 0)
        std::abort();
    ss::MarkupOptions draw;
    draw.WordWrap = size % 2 == 0;
    draw.ShadowOffset = 1;
    ss::DrawMarkup(engine, canvas, markup, rect, draw);
    return 0;
}
