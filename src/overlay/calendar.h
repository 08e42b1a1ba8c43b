#pragma once
// The month calendar: a background picture and, over it, a face with the month's name, the
// weekday names and six weeks of dates, today marked. The face is composed once a day.
//
// Named data: "o:cld:bg" (the background; its presence enables the calendar),
// "o:cld:todaytop" and "o:cld:todaybg" (pictures over and under today's number), "o:cld:font",
// "o:cld:aspect" (the scale × 100000000), the colour and size of each text style
// ("o:cld:monthc", "o:cld:months", …), "o:cld:todaynamec" (today's colour, optional),
// "o:cld:position", "o:cld:spacing" and the four margins "o:cld:marginleft" … "o:cld:marginbottom".

#include "core/random.h"
#include "overlay/overlay_animation.h"
#include "overlay/overlay_placement.h"
#include "render/text_engine.h"

#include <array>
#include <string>

namespace ss {

class TOverlayAnimationCalendar final : public TOverlayAnimation {
public:
    // Text styles, in the order of their named data entries.
    enum Style { Month, DayName, Day7Name, OutDate, Date, Date7, kStyleCount };

    // Composes the face for the day of `now`.
    TOverlayAnimationCalendar(TOverlayDataProvider& provider, Random& rng, TextEngine& text, const CalendarNames& names,
                              const LocalTime& now);

    void Render(Bitmap32& target, uint8_t screenKind, int32_t elapsed, const LocalTime& now) override;
    void Notify(uint8_t event) override;
    std::optional<int64_t> NextChange(const LocalTime& now) const override;
    Rect Bounds() const override;

    // Draws the month of `now` into FaceLayer and sets NextRefresh to the next midnight.
    void Compose(const LocalTime& now);

    int FirstDayOfWeek = 0;  // 0 Monday … 6 Sunday
    int PositionCode = 0;
    int Spacing = 0;
    bool RandomPosition = false;
    OverlayMargins Margins;              // scaled
    std::optional<int64_t> NextRefresh;  // the instant the face is composed again
    TBitmapOverlay FaceLayer;
    std::string FontName;                            // UTF-8
    std::array<Color32, kStyleCount> StyleColour{};  // 0x00RRGGBB
    std::optional<Color32> TodayColour;
    std::array<int, kStyleCount> StyleSize{};  // scaled; points or pixels (calendar.cpp)
    double Aspect = 1;
    TBitmapOverlay BackgroundLayer, TodayTopLayer, TodayBackLayer;
    bool RepositionRequested = false;

private:
    void DrawCenteredText(Bitmap32& onBlack, Bitmap32& onWhite, const std::string& text, Color32 colour, Style style,
                          int centreY, int centreX, bool bold);
    void DrawInCell(Bitmap32& onBlack, Bitmap32& onWhite, const Bitmap32& picture, int column, int row) const;
    int Scaled(double value) const;

    Random& rng_;
    TextEngine& text_;
    CalendarNames names_;
    bool drawn_ = false;
};

}  // namespace ss
