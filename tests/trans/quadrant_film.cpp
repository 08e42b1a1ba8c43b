/*
 * Builds the two quadrant pictures, films an effect played on them by a DirectPlayer, and checks
 * the filmed frames. PlayEffect records, for each requested fraction, the frame on screen at that
 * moment, and for each pixel the first frame that showed the new picture there. ExpectGeometry and
 * ShareNew judge a Shot and report through gtest failures, each stopping at its first bad pixel.
 */
#include "quadrant_film.h"

#include "direct_player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ss::test {

Color32 QuadrantColor(Pic pic, int quadrant)
{
    // Quadrants 0 to 3 get greens 40, 90, 140 and 190, all distinct and within a byte.
    const unsigned green = 40 + 50 * unsigned(quadrant);
    return pic == Pic::Old ? Argb(255, 255, green, 0) : Argb(255, 0, green, 255);
}

Bitmap32 QuadrantPicture(Pic pic)
{
    Bitmap32 picture(kW, kH);
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x)
            picture.SetPixel(x, y, QuadrantColor(pic, QuadrantOf(x + 0.5, y + 0.5)));
    }
    return picture;
}

int QuadrantOf(double x, double y)
{
    // kW / 2 and kH / 2 are integer halves, 40 and 30.
    return (x >= kW / 2 ? 1 : 0) + (y >= kH / 2 ? 2 : 0);
}

Film PlayEffect(int effect, std::span<const double> fractions, uint64_t seed)
{
    // Static, so it is built once and shared by every call.
    static const Bitmap32 oldPic = QuadrantPicture(Pic::Old), newPic = QuadrantPicture(Pic::New);
    Film film;
    film.FirstNew.assign(size_t(kW) * kH, -1);
    DirectPlayer player;
    // The frame on screen at a time is the last one shown at or before it.
    Shot previous;
    auto shown = [&](const Bitmap32& frame) {
        // The player's clock moves only when the effect sleeps, so Now is the time this frame is
        // shown.
        const double p = double(player.Clock.Now) / kDuration;
        // Each fraction this frame's time has passed gets the frame shown before it; one frame can
        // fill several fractions, taken in order.
        while (film.Shots.size() < fractions.size() && p > fractions[film.Shots.size()])
            film.Shots.push_back(previous);
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                int& first = film.FirstNew[size_t(x + y * kW)];
                // Keeps only the first frame that showed the new colour in place at this pixel.
                if (first < 0 && frame.Pixel(x, y) == newPic.Pixel(x, y))
                    first = film.Frames;
            }
        }
        previous = {frame, p, film.Frames++};
    };
    player.Play(effect, kDuration, newPic, oldPic, shown, seed);
    // What the loop revealed, not the closing frame.
    for (int& first : film.FirstNew) {
        // Frames was already incremented, so Frames - 1 is the closing frame, whose reveals do not
        // count.
        if (first == film.Frames - 1)
            first = -1;
    }
    // Fractions that no frame time passed get the closing frame.
    while (film.Shots.size() < fractions.size())
        film.Shots.push_back(previous);
    film.Last = previous;
    return film;
}

int ExpectGeometry(const Shot& shot, const Geometry& geometry, Margin margin)
{
    const Bitmap32& frame = shot.Frame;
    // Nine samples: the centre, four at the margin along the axes, and four on the diagonals at
    // the same distance.
    const double mx = margin.X, my = margin.Y, dx = mx / std::sqrt(2.0), dy = my / std::sqrt(2.0);
    const double offsets[][2] = {{0, 0},   {mx, 0},   {-mx, 0},  {0, my},   {0, -my},
                                 {dx, dy}, {dx, -dy}, {-dx, dy}, {-dx, -dy}};
    int checked = 0;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            Pic picture = Pic::Any;
            int quadrant = -1;
            bool agreed = true;
            for (const auto& o : offsets) {
                const Source s = geometry(x + 0.5 + o[0], y + 0.5 + o[1], shot.P);
                const bool nearBorder = std::abs(s.X - kW / 2) < mx || std::abs(s.Y - kH / 2) < my;
                const int q = QuadrantOf(s.X, s.Y);
                // The pixel is skipped if any sample may be either picture, lies within the margin
                // of a quadrant border in its source, or disagrees with an earlier sample.
                if (s.Picture == Pic::Any || nearBorder || (quadrant >= 0 && (s.Picture != picture || q != quadrant))) {
                    agreed = false;
                    break;
                }
                picture = s.Picture;
                quadrant = q;
            }
            if (!agreed)
                continue;
            ++checked;
            if (frame.Pixel(x, y) != QuadrantColor(picture, quadrant)) {
                ADD_FAILURE() << "at " << shot.P << " of the run, pixel " << x << "," << y << " shows " << std::hex
                              << frame.Pixel(x, y) << ", not the " << (picture == Pic::New ? "new" : "old")
                              << " picture's quadrant " << quadrant;
                // Stops at the first wrong pixel, so a bad frame gives one failure.
                return checked;
            }
        }
    }
    return checked;
}

double ShareNew(const Shot& shot, const std::function<bool(double x, double y)>& zone, int atLeast)
{
    const Bitmap32& frame = shot.Frame;
    int inZone = 0, revealed = 0;
    for (int y = 0; y < frame.Height(); ++y) {
        for (int x = 0; x < frame.Width(); ++x) {
            const int q = QuadrantOf(x + 0.5, y + 0.5);
            const Color32 c = frame.Pixel(x, y);
            // Blends and displaced content fail here, whether or not the pixel is in the zone.
            if (c != QuadrantColor(Pic::Old, q) && c != QuadrantColor(Pic::New, q)) {
                ADD_FAILURE() << "at " << shot.P << " of the run, pixel " << x << "," << y << " shows " << std::hex << c
                              << ", neither picture in place";
                return std::numeric_limits<double>::quiet_NaN();
            }
            if (zone(x + 0.5, y + 0.5)) {
                ++inZone;
                revealed += c == QuadrantColor(Pic::New, q);
            }
        }
    }
    // E.g. 120 zone pixels of which 30 show the new picture give 0.25.
    return inZone < atLeast ? std::numeric_limits<double>::quiet_NaN() : double(revealed) / inZone;
}

}  // namespace ss::test
