/*
 * Draws the month calendar overlay. The constructor reads pictures, font, per-style colours and
 * sizes, the scale and placement from named data, then composes the face. Compose draws the
 * caption, the weekday row and the 6×7 date grid twice, once over black and once over white, and
 * AlphaFromBlackWhite turns the pair into FaceLayer's picture. Compose also sets NextRefresh to
 * the next local midnight. Render recomposes once that instant has passed, picks a random position
 * when asked, places background and face at the same spot, and draws the background, then the
 * face.
 */
#include "overlay/calendar.h"

#include "overlay/calendar_grid.h"
#include "package/overlay_data_provider.h"
#include "render/black_white_alpha.h"
#include "render/text_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ss {

namespace {

// Layout in design units, scaled by Aspect: the pitch of columns and rows, and how far the
// month's name stands above the face's centre.
constexpr int kColumnPitch = 87;
constexpr int kRowPitch = 77;
constexpr int kCaptionOffset = 330;

// Kept in Style's order; each name forms the keys of its colour and size, such as "o:cld:monthc"
// and "o:cld:months".
constexpr const char* kStyleNames[] = {"month", "dayname", "day7name", "outdate", "date", "date7"};

// Sizes of the month and weekday names are points; the dates' are character cells in pixels.
bool SizedInPoints(TOverlayAnimationCalendar::Style s)
{
    // Depends on Style's order, in which Month, DayName and Day7Name come first.
    return s <= TOverlayAnimationCalendar::Day7Name;
}

// Halves go to the even neighbour.
int RoundEven(double x)
{
    // Uses the current rounding mode, which by default rounds to nearest even: 2.5 gives 2 and 3.5
    // gives 4.
    return int(std::nearbyint(x));
}

// The first n characters of UTF-8 text.
std::string FirstCharacters(const std::string& utf8, int n)
{
    size_t end = 0;
    for (int count = 0; end < utf8.size(); ++end) {
        // UTF-8 continuation bytes (10xxxxxx) are skipped, so a many-byte character counts once.
        if ((uint8_t(utf8[end]) & 0xC0) == 0x80)
            continue;
        // The loop stops at the lead byte of character n + 1: "Montag" with n = 2 stops at index 2
        // and gives "Mo".
        if (count++ == n)
            break;
    }
    return utf8.substr(0, end);
}

}  // namespace

TOverlayAnimationCalendar::TOverlayAnimationCalendar(TOverlayDataProvider& provider, Random& rng, TextEngine& text,
                                                     const CalendarNames& names, const LocalTime& now)
    : TOverlayAnimation(&provider),
      rng_(rng),
      text_(text),
      names_(names)
{
    if (!HasEntry("o:cld:bg"))
        return;
    FirstDayOfWeek = names.FirstDayOfWeek;
    LoadLayer(BackgroundLayer, "o:cld:bg");
    LoadLayer(TodayTopLayer, "o:cld:todaytop");
    LoadLayer(TodayBackLayer, "o:cld:todaybg");
    // The face takes the background's bounds, so the two always line up.
    FaceLayer.SetBounds(BackgroundLayer.GetBounds());
    // Without an aspect entry the calendar keeps its design size.
    Aspect = HasEntry("o:cld:aspect") ? ReadInteger("o:cld:aspect") / 100000000.0 : 1.0;
    FontName = ReadString("o:cld:font");
    auto readStyle = [&](Style s) {
        StyleColour[s] = ReadColor(std::string("o:cld:") + kStyleNames[s] + "c");
        StyleSize[s] = Scaled(ReadInteger(std::string("o:cld:") + kStyleNames[s] + "s"));
    };
    for (Style s : {Month, DayName, Day7Name})
        readStyle(s);
    if (HasEntry("o:cld:todaynamec"))
        TodayColour = ReadColor("o:cld:todaynamec");
    for (Style s : {OutDate, Date, Date7})
        readStyle(s);
    PositionCode = ReadInteger("o:cld:position");
    // Random placement defers the choice to the first Render; a fixed code is published under
    // "CalendPos" for the clock's random pick.
    if (PositionCode == kRandomPosition) {
        RandomPosition = true;
        RepositionRequested = true;
    } else {
        provider.SetValue("CalendPos", std::to_string(PositionCode));
    }
    Spacing = ReadInteger("o:cld:spacing");
    Margins = {Scaled(ReadInteger("o:cld:marginleft")), Scaled(ReadInteger("o:cld:margintop")),
               Scaled(ReadInteger("o:cld:marginright")), Scaled(ReadInteger("o:cld:marginbottom"))};
    Enabled = true;
    // Composes at once, so the face exists before the first frame.
    Compose(now);
}

// Out-of-range entries stay far out of sight rather than overflow.
int TOverlayAnimationCalendar::Scaled(double value) const
{
    // With Aspect 1.5, a pitch of 87 becomes 130.5 and rounds to 130; the clamp keeps the product
    // inside int range first.
    return RoundEven(std::clamp(value * Aspect, -1e7, 1e7));
}

void TOverlayAnimationCalendar::DrawCenteredText(Bitmap32& onBlack, Bitmap32& onWhite, const std::string& text,
                                                 Color32 colour, Style style, int centreY, int centreX, bool bold)
{
    TextFont font;
    font.Name = FontName.empty() ? "Verdana" : FontName;
    font.Style = bold ? kFontBold : 0;
    const int size = StyleSize[style];
    // A date style's pixel size is converted to points at 96 per inch and passed negated: a size
    // of 20 becomes -15.
    font.Points = SizedInPoints(style) ? size : -RoundEven(size * 72.0 / 96.0);
    const TextExtent extent = text_.Measure(font, text);
    const int x = centreX - extent.Width / 2, y = centreY - extent.Height / 2;
    // The colour is forced opaque and the same text is drawn on both work bitmaps, as the alpha
    // step needs.
    for (Bitmap32* work : {&onBlack, &onWhite})
        DrawSmoothTextLine(text_, *work, x, y, font, colour | 0xFF000000, 1, text);
}

// The picture scaled by Aspect and centred on the cell's unrounded centre.
void TOverlayAnimationCalendar::DrawInCell(Bitmap32& onBlack, Bitmap32& onWhite, const Bitmap32& picture, int column,
                                           int row) const
{
    const double w = picture.Width(), h = picture.Height();
    const double halfW = FaceLayer.Width() / 2.0, halfH = FaceLayer.Height() / 2.0;
    // With a 60-pixel-wide picture in column 1, Aspect 1 and a 400-pixel face, left = (-30 + 87) +
    // 200 = 257.
    const double left = (-w / 2 + column * kColumnPitch) * Aspect + halfW;
    const double top = (-h / 2 + row * kRowPitch) * Aspect + halfH;
    // Each edge is rounded separately from unrounded values, so the scaled size may differ from
    // the picture's by a pixel.
    const Rect cell{RoundEven(left), RoundEven(top), RoundEven(w * Aspect + left), RoundEven(h * Aspect + top)};
    Bitmap32 scaled(picture);
    scaled.Mode = DrawMode::Blend;
    scaled.Filter = StretchFilter::Linear;
    for (Bitmap32* work : {&onBlack, &onWhite})
        scaled.DrawTo(*work, cell);
}

void TOverlayAnimationCalendar::Compose(const LocalTime& now)
{
    const int W = FaceLayer.Width(), H = FaceLayer.Height();
    // With no background picture the face has no size, nothing is composed and NextRefresh stays
    // unset.
    if (W == 0 || H == 0)
        return;
    Bitmap32 onBlack(W, H), onWhite(W, H);
    onBlack.Clear(0xFF000000);
    onWhite.Clear(0xFFFFFFFF);
    const int col = Scaled(kColumnPitch), row = Scaled(kRowPitch), cap = Scaled(kCaptionOffset);

    char year[16];
    // At least four digits: year 987 is written "0987".
    std::snprintf(year, sizeof year, "%04d", now.Year);
    // now.Month runs from 1 to 12, so it is shifted to index Months.
    DrawCenteredText(onBlack, onWhite, names_.Months[size_t(now.Month - 1)] + " " + year, StyleColour[Month], Month,
                     H / 2 - cap, W / 2, false);

    const std::array<int, 7> weekdays = ColumnWeekdays(FirstDayOfWeek);
    constexpr int kSunday = 6;
    // Columns -3 to 3 put the middle column at the face's horizontal centre, one column pitch
    // apart.
    for (int i = -3; i <= 3; ++i) {
        const int weekday = weekdays[size_t(i + 3)];
        const Style style = weekday == kSunday ? Day7Name : DayName;
        // Each weekday name is cut to its first two characters and placed three row pitches above
        // the centre.
        DrawCenteredText(onBlack, onWhite, FirstCharacters(names_.ShortDays[size_t(weekday)], 2), StyleColour[style],
                         style, H / 2 - 3 * row, W / 2 + i * col, false);
    }

    const auto sheet = MonthSheet(now.Year, now.Month, FirstDayOfWeek);
    std::optional<Point> today;
    // Six rows, from two above the centre to three below, match MonthSheet's six rows.
    for (int r = -2; r <= 3; ++r) {
        for (int i = -3; i <= 3; ++i) {
            const CalendarCell& cell = sheet[size_t(r + 2)][size_t(i + 3)];
            Style style = OutDate;
            if (cell.Month == CellMonth::Current)
                style = cell.Weekday == kSunday ? Date7 : Date;
            Color32 colour = StyleColour[style];
            // Only a cell of the current month can be today, so a neighbouring month's cell with
            // the same number is not marked.
            const bool isToday = cell.Month == CellMonth::Current && cell.Day == now.Day;
            if (isToday) {
                today = Point{i, r};
                colour = TodayColour.value_or(colour);
                // The back picture goes under today's number; the top picture is drawn after all
                // text, so it lies over it.
                if (!TodayBackLayer.Bitmap.Empty())
                    DrawInCell(onBlack, onWhite, TodayBackLayer.Bitmap, i, r);
            }
            DrawCenteredText(onBlack, onWhite, std::to_string(cell.Day), colour, style, H / 2 + r * row,
                             W / 2 + i * col, isToday);
        }
    }
    if (today && !TodayTopLayer.Bitmap.Empty())
        DrawInCell(onBlack, onWhite, TodayTopLayer.Bitmap, today->X, today->Y);

    AlphaFromBlackWhite(FaceLayer.Bitmap, onBlack, onWhite);
    NextRefresh = NextLocalMidnight(now);
}

void TOverlayAnimationCalendar::Render(Bitmap32& target, uint8_t screenKind, int32_t elapsed, const LocalTime& now)
{
    TOverlayAnimation::Render(target, screenKind, elapsed, now);
    // While NextRefresh is unset, each Render tries to compose again.
    if (!NextRefresh || now.UnixMs >= *NextRefresh)
        Compose(now);
    // Unlike the clock, the calendar is placed on every frame; only the random code is kept until
    // the next request.
    if (RandomPosition && RepositionRequested) {
        PositionCode = PickRandomPosition(*Provider, rng_, "CalendPos", "ClockPos");
        RepositionRequested = false;
    }
    if (const auto at = PlaceOverlay(PositionCode, target.Width(), target.Height(), BackgroundLayer.Width(),
                                     BackgroundLayer.Height(), Spacing, Margins)) {
        BackgroundLayer.X = FaceLayer.X = at->X;
        BackgroundLayer.Y = FaceLayer.Y = at->Y;
    }
    BackgroundLayer.Draw(target);
    FaceLayer.Draw(target);
    drawn_ = !BackgroundLayer.Bitmap.Empty();
}

void TOverlayAnimationCalendar::Notify(uint8_t event)
{
    TOverlayAnimation::Notify(event);
    if (event == 0)
        RepositionRequested = true;
}

std::optional<int64_t> TOverlayAnimationCalendar::NextChange(const LocalTime& now) const
{
    if (BackgroundLayer.Bitmap.Empty())
        return std::nullopt;
    // Answers now until the first draw, while a random position is pending, or while no face has
    // been composed.
    if (!drawn_ || (RandomPosition && RepositionRequested) || !NextRefresh)
        return now.UnixMs;
    return *NextRefresh;
}

Rect TOverlayAnimationCalendar::Bounds() const
{
    return drawn_ ? BackgroundLayer.GetBounds() : Rect{};
}

}  // namespace ss
