/*
 * Assembles a complete overlay scene in memory. The clock and calendar pictures are drawn pixel by
 * pixel into PNGs and stored, together with integer settings, in the memory provider `Data`. A
 * logo and a two-line label are prepared as bitmap layers. Only after `Data` is filled are the
 * analog clock and calendar built from it, sharing `Rng` and the text engine. DrawOver composes
 * the layers in a fixed order: logo, label, clock, calendar, so later ones cover earlier ones
 * where they overlap.
 */
#include "overlay_scene.h"

#include "render/caption_label.h"

#include <cmath>

namespace ss::bench {

namespace {

// A w x h picture: `inside(x, y)` pixels in `colour`, the rest transparent.
template <typename Inside>
std::string Shape(int w, int h, uint32_t colour, Inside inside)
{
    // Pixels left at zero are the transparent ones.
    std::vector<uint32_t> px(size_t(w) * size_t(h), 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (inside(x, y))
                px[size_t(y) * size_t(w) + size_t(x)] = colour;
    return test::Png(w, h, px);
}

// A hand of the given length and width pointing up from the centre of a 220 x 220 picture.
std::string Hand(int length, int width, uint32_t colour)
{
    // For example, width 6 keeps the pixels where |x - 110| < 3, which is x 108..112, five pixels.
    // Length 85 spans y 25..110.
    return Shape(220, 220, colour,
                 [&](int x, int y) { return std::abs(x - 110) * 2 < width && y <= 110 && y >= 110 - length; });
}

int32_t Bgr(uint32_t rgb)
{
    // Swaps the red and blue bytes. For example, 0xE63946 becomes 0x4639E6.
    return int32_t((rgb & 0xFF) << 16 | (rgb & 0xFF00) | (rgb >> 16 & 0xFF));
}

}  // namespace

TextLabelStyle TwoLineLabelStyle()
{
    TextLabelStyle s;
    s.Font = {"Verdana", 24, kFontItalic};
    s.TextColour = 0xFFFFFFFF;
    s.Shadow = true;
    s.Antialiased = true;
    s.Transparent = true;
    s.Position = 5;
    s.Dy = 40;
    return s;
}

OverlayScene::OverlayScene(int width, int height) : Rng(1)
{
    Data.Blocks["o:clock:face"] = Shape(
        220, 220, 0xEEFFFFFF, [](int x, int y) { return (x - 110) * (x - 110) + (y - 110) * (y - 110) <= 105 * 105; });
    Data.Blocks["o:clock:hand h"] = Hand(55, 10, 0xFF1D3557);
    Data.Blocks["o:clock:hand min"] = Hand(85, 6, 0xFF1D3557);
    Data.Blocks["o:clock:hand sec"] = Hand(95, 2, 0xFFE63946);
    Data.SetInteger("o:clock:position", 2);
    Data.SetInteger("o:clock:spacing", 30);
    Data.SetPicture("o:cld:bg", 400, 460, 0xE0FFFFFF);
    Data.Blocks["o:cld:todaybg"] =
        Shape(72, 72, 0xE0E63946, [](int x, int y) { return (x - 36) * (x - 36) + (y - 36) * (y - 36) <= 34 * 34; });
    Data.SetInteger("o:cld:aspect", 60000000);
    Data.Blocks["o:cld:font"] = "DejaVu Sans";
    Data.SetInteger("o:cld:position", 1);
    Data.SetInteger("o:cld:spacing", 30);
    const char* styles[] = {"month", "dayname", "day7name", "outdate", "date", "date7"};
    const int sizes[] = {36, 26, 26, 36, 40, 40};
    for (int s = 0; s < 6; ++s) {
        // Styles 2 and 5, day7name and date7, get the second colour, and all the others get the
        // first.
        Data.SetInteger(std::string("o:cld:") + styles[s] + "c", Bgr(s == 2 || s == 5 ? 0xE63946 : 0x1D3557));
        Data.SetInteger(std::string("o:cld:") + styles[s] + "s", sizes[s]);
    }
    Data.SetInteger("o:cld:todaynamec", Bgr(0xFFFFFF));

    Logo.Bitmap.SetSize(160, 60);
    Logo.Bitmap.Clear(0xCCFFFFFF);
    Logo.X = 24;
    // The logo sits 24 pixels in from the left and bottom edges. At a height of 1080, Y is 1080 -
    // 60 - 24 = 996.
    Logo.Y = height - 60 - 24;
    Bitmap32 frame(width, height);
    // The frame only receives the drawing and is then discarded. What is kept is `Label`, which
    // DrawLabel fills.
    DrawLabel(Text, kTwoLineCaption, TwoLineLabelStyle(), frame, Label);
    const LocalTime start = LocalTimeAt(1613313000000);  // 14 February 2021
    // Rng was seeded with 1, so runs repeat the same random choices.
    Clock = std::make_unique<TOverlayAnimationAnalogClock>(Data, Rng);
    Calendar = std::make_unique<TOverlayAnimationCalendar>(Data, Rng, Text, Text.UserCalendar(), start);
}

void OverlayScene::DrawOver(Bitmap32& frame, const LocalTime& now)
{
    Logo.Draw(frame);
    Label.Draw(frame);
    Clock->Render(frame, 1, 16, now);
    Calendar->Render(frame, 1, 16, now);
}

}  // namespace ss::bench
