/*
 * Builds Qt fonts from the show's TextFont requests, with antialiasing, hinting and a fixed 96
 * dots per inch set in code rather than taken from the desktop. Measure uses QFontMetrics, and
 * Draw paints with a QPainter straight into the Bitmap32's own pixels. Both first make sure a Qt
 * GUI application exists, creating an offscreen one when the program has none. UserCalendar reads
 * month and weekday names and the first day of the week from the system locale.
 */
#include "platform/qt/qt_text_engine.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace ss {

namespace {

// Beyond this a glyph is larger than any screen.
constexpr int kMaxPixelSize = 4096;

// The sign is dropped; 12 points gives 16 pixels, and 10 points gives 13.33, rounded to 13.
int PixelsOfPoints(int points)
{
    return int(std::lround(std::abs(double(points)) * 96.0 / 72.0));
}

QFont MakeFont(const TextFont& wanted)
{
    QFont font(QString::fromUtf8(wanted.Name.data(), qsizetype(wanted.Name.size())));
    // Style is a set of bit flags; each masked value converts to true when its bit is set.
    font.setBold(wanted.Style & kFontBold);
    font.setItalic(wanted.Style & kFontItalic);
    font.setUnderline(wanted.Style & kFontUnderline);
    font.setStrikeOut(wanted.Style & kFontStrikeOut);
    // Grey antialiasing and the font's own hinting, whatever the desktop prefers.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    // 0 points would round to 0 pixels, which the clamp raises to 1.
    const int pixels = std::clamp(PixelsOfPoints(wanted.Points), 1, kMaxPixelSize);
    font.setPixelSize(pixels);
    // A negative size asks for a character cell of that height rather than an em. With 20 pixels
    // and a cell of 25, the em becomes 20 × 20 / 25 = 16.
    if (wanted.Points < 0) {
        // A character cell of `pixels`: scale the em by the face's cell-to-em ratio.
        const int cell = QFontMetrics(font).height();
        if (cell > 0)
            font.setPixelSize(std::clamp(int(std::lround(double(pixels) * pixels / cell)), 1, kMaxPixelSize));
    }
    return font;
}

QString ToQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

}  // namespace

QtTextEngine::QtTextEngine() = default;

QtTextEngine::~QtTextEngine() = default;

void QtTextEngine::EnsureApplication()
{
    if (QCoreApplication::instance()) {
        // An application without GUI support cannot load fonts, and a second application cannot be
        // created beside it.
        if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            throw std::logic_error("text needs a Qt GUI application");
        return;
    }
    // Qt takes the options it reads out of the arguments: each application gets them afresh.
    static char name[] = "screenshow";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    arguments_ = {name, option, platform, nullptr};
    // A member, because QGuiApplication keeps a reference to the count for its whole life.
    argumentCount_ = 3;
    ownApplication_ = std::make_unique<QGuiApplication>(argumentCount_, arguments_.data());
}

TextExtent QtTextEngine::Measure(const TextFont& font, std::string_view utf8)
{
    EnsureApplication();
    const QFontMetrics metrics(MakeFont(font));
    // The width is the advance, the distance to the next pen position, not the inked bounding box.
    return {metrics.horizontalAdvance(ToQString(utf8)), metrics.height()};
}

void QtTextEngine::Draw(Bitmap32& target, int x, int y, const TextFont& font, std::string_view utf8, Color32 colour)
{
    // An empty target returns before any application is created.
    if (target.Empty())
        return;
    EnsureApplication();
    // 0xAARRGGBB words are RGB32's layout; the painter then treats the target as opaque.
    QImage image(reinterpret_cast<uchar*>(target.Bits()), target.Width(), target.Height(),
                 qsizetype(target.Width()) * 4, QImage::Format_RGB32);
    const QFont qfont = MakeFont(font);
    QPainter painter(&image);
    painter.setFont(qfont);
    painter.setPen(QColor(RedOf(colour), GreenOf(colour), BlueOf(colour)));
    // y is the top of the text, but drawText places its baseline, so the ascent is added.
    painter.drawText(QPoint(x, y + QFontMetrics(qfont).ascent()), ToQString(utf8));
}

CalendarNames QtTextEngine::UserCalendar()
{
    const QLocale locale = QLocale::system();
    CalendarNames names;
    // Qt counts Monday as 1 to Sunday as 7, so this gives 0 for Monday through 6 for Sunday.
    names.FirstDayOfWeek = std::clamp(int(locale.firstDayOfWeek()) - 1, 0, 6);
    for (int m = 0; m < 12; ++m)
        names.Months[size_t(m)] = locale.standaloneMonthName(m + 1, QLocale::LongFormat).toStdString();
    for (int d = 0; d < 7; ++d)
        names.ShortDays[size_t(d)] = locale.dayName(d + 1, QLocale::ShortFormat).toStdString();
    return names;
}

}  // namespace ss
