/*
 * Draws multi-line text labels into a 32-bit bitmap through a TextEngine, either plainly or
 * smoothed by supersampling. SplitLines breaks the text into lines. DrawText32 sizes the block
 * from the widest line and the height of "A", places it by position code, paints the optional
 * background, then draws each line and its optional shadow. Smoothed lines go through
 * DrawSmoothTextLine, which renders at 2^k times the point size in white, averages each block's
 * blue channel into alpha and blends the result in the requested colour.
 */
#include "render/text_drawing.h"

#include "render/layer_position.h"

#include <algorithm>

namespace ss {

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n')
            continue;
        lines.push_back(text.substr(start, i - start));
        // A CRLF pair counts as one break, so "a\r\nb" gives two lines; a lone CR or LF each ends
        // a line.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // The tail after the last break is always pushed, so empty text gives one empty line and a
    // trailing newline gives an empty last line.
    lines.push_back(text.substr(start));
    return lines;
}

namespace {

TextFont Enlarged(const TextFont& font, int k)
{
    TextFont big = font;
    // Shifting by k multiplies the size by 2^k; the clamp keeps a huge or negative size inside
    // int.
    big.Points = int(std::clamp<int64_t>(int64_t(font.Points) << k, -1'000'000, 1'000'000));
    return big;
}

// The line's supersampled size, and its size once reduced.
struct SmoothLine {
    int BigWidth, BigHeight;
    TextExtent Size;
};

SmoothLine MeasureSmoothLine(TextEngine& engine, const TextFont& big, int k, const std::string& text)
{
    const TextExtent m = engine.Measure(big, text);
    // The width is rounded up past the measured width to a multiple of 2^k, so it reduces exactly:
    // k = 1 and 13 measured gives 13 >> 1 = 6, plus 1 = 7, back to 14. The height is only
    // truncated on reduction.
    const int bigWidth = ((std::max(m.Width, 0) >> k) + 1) << k;
    return {bigWidth, m.Height, {bigWidth >> k, m.Height >> k}};
}

}  // namespace

std::optional<TextExtent> DrawSmoothTextLine(TextEngine& engine, Bitmap32& target, int x, int y, const TextFont& font,
                                             Color32 colour, int k, std::string_view text)
{
    if (target.Empty())
        return std::nullopt;
    k = std::clamp(k, 0, 4);
    const TextFont big = Enlarged(font, k);
    const std::string spaced = std::string(text) + " ";
    const SmoothLine line = MeasureSmoothLine(engine, big, k, spaced);

    // The part of the result that lands inside the target.
    const Rect visible =
        Intersect(MakeRect(0, 0, line.Size.Width, line.Size.Height), Offset(target.BoundsRect(), -x, -y));
    if (visible.IsEmpty())
        return line.Size;
    Bitmap32 scratch(visible.Width() << k, visible.Height() << k);
    scratch.Clear(0);
    // White on transparent black makes the blue channel carry coverage; the offsets bring the
    // visible part to the scratch origin.
    engine.Draw(scratch, -(visible.Left << k), -(visible.Top << k), big, spaced, 0xFFFFFFFF);

    Bitmap32 result(visible.Width(), visible.Height());
    const Color32 paint = colour & 0x00FFFFFF;
    const int block = 1 << k;
    for (int ry = 0; ry < result.Height(); ++ry) {
        Color32* out = result.ScanLine(ry);
        for (int rx = 0; rx < result.Width(); ++rx) {
            uint32_t sum = 0;
            for (int by = 0; by < block; ++by) {
                const Color32* row = scratch.ScanLine((ry << k) + by) + (rx << k);
                for (int bx = 0; bx < block; ++bx)
                    sum += BlueOf(row[bx]);
            }
            // Shifting by 2k divides the block sum by its 4^k pixels: k = 1 with blues 255, 255,
            // 0, 0 gives 510 >> 2 = 127 alpha.
            out[rx] = (sum >> (2 * k)) << 24 | paint;
        }
    }
    result.Mode = DrawMode::Blend;
    // The colour's alpha scales the coverage of the whole line at once.
    result.MasterAlpha = AlphaOf(colour);
    result.DrawTo(target, x + visible.Left, y + visible.Top);
    return line.Size;
}

Rect DrawText32(TextEngine& engine, Bitmap32& target, std::string_view utf8, const TextLabelStyle& style)
{
    const TextFont& font = style.Font;
    const std::vector<std::string_view> lines = SplitLines(utf8);
    int width = 0;
    for (std::string_view line : lines)
        width = std::max(width, engine.Measure(font, line).Width);
    // Every line advances by the height of "A", whatever its own glyphs.
    const int lineHeight = engine.Measure(font, "A").Height;
    const int height = lineHeight * int(lines.size());

    const Point at = PlaceByCode(style.Position, target.Width(), target.Height(), width, height, style.Dx, style.Dy);
    Rect text = MakeRect(at.X, at.Y, width, height);
    // The smoothed path draws each line with a trailing space, so the block is one space wider.
    const int space = style.Antialiased ? engine.Measure(font, " ").Width : 0;
    text.Right += space;
    Rect out = text;

    if (!style.Transparent)
        target.FillRect({text.Left - 5, text.Top - 5, text.Right + 5, text.Bottom + 5}, style.BackColour);

    const Color32 black = 0xFF000000;
    if (style.Antialiased) {
        const int k = 1;
        const TextFont big = Enlarged(font, k);
        Point cursor{text.Left, text.Top};
        for (std::string_view line : lines) {
            TextExtent drawn;
            // Only lines starting above the target's bottom and less than two line heights above
            // its top are drawn; the rest are only measured.
            if (cursor.Y < target.Height() && cursor.Y + 2 * lineHeight > 0) {
                if (style.Shadow)
                    DrawSmoothTextLine(engine, target, cursor.X + 1, cursor.Y + 1, font, black, k, line);
                drawn = DrawSmoothTextLine(engine, target, cursor.X, cursor.Y, font, style.TextColour | black, k, line)
                            .value_or(TextExtent{});
            } else {
                drawn = MeasureSmoothLine(engine, big, k, std::string(line) + " ").Size;
            }
            // The cursor moves by the reduced measured height, not by lineHeight.
            cursor.Y += drawn.Height;
            out.Bottom += lineHeight;
            // The returned rectangle widens when a drawn line plus two spaces exceeds it.
            if (drawn.Width > 0 && out.Width() < drawn.Width + 2 * space)
                out.Right = out.Left + drawn.Width + 2 * space;
        }
    } else {
        int y = text.Top;
        for (std::string_view line : lines) {
            // Lines wholly outside the target are skipped.
            if (y < target.Height() && y + lineHeight > 0) {
                if (style.Shadow)
                    engine.Draw(target, text.Left + 1, y + 1, font, line, black);
                engine.Draw(target, text.Left, y, font, line, style.TextColour);
            }
            y += lineHeight;
        }
    }
    return out;
}

}  // namespace ss
