/*
 * Implements the geometry that effect frames are compared against. Swept, InTriangle, InRoundRect
 * and Hand answer whether a point is revealed at fraction p, and Reveal turns such a predicate
 * into a Geometry. Slides and Zooms build Geometries that map a frame point back to a point of the
 * new or the old picture. Each returned lambda captures its arguments by value, so it stays usable
 * after the call returns.
 */
#include "effect_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ss::test {

Geometry Reveal(Revealed revealed)
{
    return [revealed](double x, double y, double p) { return Source{revealed(x, y, p) ? Pic::New : Pic::Old, x, y}; };
}

bool Swept(double u, double from, double to, double p, double share)
{
    // The edge moves linearly from `from` to `to` while p runs from 0 to share, then stays at
    // `to`; e.g. from 1, to 0, share 0.5 and p 0.25 put the edge at 0.5.
    const double edge = from + (to - from) * std::clamp(p / share, 0.0, 1.0);
    // min and max let the edge run in either direction.
    return u >= std::min(from, edge) && u <= std::max(from, edge);
}

bool InTriangle(Pt a, Pt b, Pt c, double x, double y)
{
    const auto side = [x, y](Pt from, Pt to) {
        return (to.X - from.X) * (y - from.Y) - (to.Y - from.Y) * (x - from.X);
    };
    const double s1 = side(a, b), s2 = side(b, c), s3 = side(c, a);
    // All three signs must be strictly equal: points on an edge or a vertex count as outside, and
    // either winding order of a, b and c works.
    return (s1 > 0 && s2 > 0 && s3 > 0) || (s1 < 0 && s2 < 0 && s3 < 0);
}

bool InRoundRect(double left, double top, double right, double bottom, double cornerW, double cornerH, double x,
                 double y)
{
    if (x < left || x >= right || y < top || y >= bottom)
        return false;
    // Halving the capped ellipse size keeps opposite corners from overlapping.
    const double rx = std::min(cornerW, right - left) / 2, ry = std::min(cornerH, bottom - top) / 2;
    if (rx <= 0 || ry <= 0)
        return true;
    // The centre of the corner ellipse nearest to the point, if the point lies in a corner.
    const double cx = std::clamp(x, left + rx, right - rx), cy = std::clamp(y, top + ry, bottom - ry);
    // Away from the corners the clamp leaves the centre on the point itself, so u and v are 0 and
    // the point counts as inside.
    const double u = (x - cx) / rx, v = (y - cy) / ry;
    return u * u + v * v <= 1;
}

namespace {

// Where the ray from `from` through (x, y) leaves the picture.
Pt Exit(Pt from, double x, double y)
{
    const double dx = x - from.X, dy = y - from.Y;
    const double inf = std::numeric_limits<double>::infinity();
    // The ray parameter at the vertical border the ray heads for; a ray with no x movement never
    // meets one.
    const double tx = dx > 0 ? (W - from.X) / dx : dx < 0 ? -from.X / dx : inf;
    const double ty = dy > 0 ? (H - from.Y) / dy : dy < 0 ? -from.Y / dy : inf;
    const double t = std::min(tx, ty);
    return {from.X + t * dx, from.Y + t * dy};
}

// When the free end running along `path` reaches `at`; infinity if it never does.
double PathTime(const std::vector<Pt>& path, const std::vector<double>& shares, Pt at)
{
    double start = 0;
    for (size_t i = 0; i + 1 < path.size(); ++i) {
        const Pt a = path[i], b = path[i + 1];
        const double length = std::hypot(b.X - a.X, b.Y - a.Y);
        // along is the projection of `at` onto the leg a-b and off its perpendicular distance;
        // only points within 1e-9 of the leg and between its ends count as on it.
        const double along = ((at.X - a.X) * (b.X - a.X) + (at.Y - a.Y) * (b.Y - a.Y)) / length;
        const double off = std::abs((at.X - a.X) * (b.Y - a.Y) - (at.Y - a.Y) * (b.X - a.X)) / length;
        if (off < 1e-9 && along >= 0 && along <= length)
            return start + shares[i] * along / length;
        start += shares[i];
    }
    return std::numeric_limits<double>::infinity();
}

}  // namespace

Revealed Hand(Pt pivot, std::vector<Pt> path, std::vector<double> shares)
{
    return [=](double x, double y, double p) {
        // The pivot has no direction and is never revealed; any other point is revealed once the
        // hand's end has passed where that point's ray from the pivot leaves the picture.
        return (x != pivot.X || y != pivot.Y) && PathTime(path, shares, Exit(pivot, x, y)) < p;
    };
}

Geometry Slides(std::vector<Slide> slides)
{
    return [slides](double x, double y, double p) {
        // Walking backwards lets later slides cover earlier ones.
        for (auto s = slides.rbegin(); s != slides.rend(); ++s) {
            // moved runs from 0 to 1 over Ms; a non-positive Ms means the piece is already home.
            // E.g. Ms 500 at p 0.25 gives moved 0.5, so half the offset remains.
            const double moved = s->Ms <= 0 ? 1 : std::clamp(p * kDuration / s->Ms, 0.0, 1.0);
            const double sx = x - s->X0 * (1 - moved), sy = y - s->Y0 * (1 - moved);
            const auto inSlot = [&](double u, double v) {
                return u >= s->Left && u < s->Right && v >= s->Top && v < s->Bottom;
            };
            // Both the seen point and its source must lie in the slot, so nothing is drawn from
            // outside it.
            if (inSlot(x, y) && inSlot(sx, sy))
                return Source{Pic::New, sx, sy};
        }
        return Source{Pic::Old, x, y};
    };
}

Geometry Zooms(std::vector<Zoom> zooms)
{
    return [zooms](double x, double y, double p) {
        for (auto z = zooms.rbegin(); z != zooms.rend(); ++z) {
            const double left = z->X0 + (z->X1 - z->X0) * p, top = z->Y0 + (z->Y1 - z->Y0) * p;
            const double width = z->W0 + (z->W1 - z->W0) * p, height = z->H0 + (z->H1 - z->H0) * p;
            // Maps the point linearly from the current rectangle onto the source rectangle.
            if (x >= left && x < left + width && y >= top && y < top + height)
                return Source{Pic::New, z->SrcLeft + (x - left) / width * (z->SrcRight - z->SrcLeft),
                              z->SrcTop + (y - top) / height * (z->SrcBottom - z->SrcTop)};
        }
        return Source{Pic::Old, x, y};
    };
}

}  // namespace ss::test
