/*
 * Builds, composes and inverts the 2x3 forward maps. Then puts this map's output into the next
 * map. Invert succeeds only for a nonsingular map whose inverse is finite.
 */
#include "core/affine.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace ss {

Affine Affine::Rotation(double degrees, double cx, double cy)
{
    const double r = degrees * std::numbers::pi / 180.0;
    const double c = std::cos(r), s = std::sin(r);
    // With y pointing down, a counter-clockwise turn on screen takes (1, 0) towards (0, -1).
    return {c, s, cx - c * cx - s * cy, -s, c, cy + s * cx - c * cy};
}

Affine Affine::Then(const Affine& n) const
{
    // Substituting x' and y' into n gives x'' = n.A*x' + n.B*y' + n.C, so the offset column picks
    // up n's linear part applied to this map's offsets, plus n's own.
    return {n.A * A + n.B * D, n.A * B + n.B * E, n.A * C + n.B * F + n.C,
            n.D * A + n.E * D, n.D * B + n.E * E, n.D * C + n.E * F + n.F};
}

bool Affine::Invert(Affine& out) const
{
    const double det = A * E - B * D;
    // Singular or non-finite maps are refused before dividing. The inverse is checked again below
    // because a tiny determinant can still overflow 1/det.
    if (det == 0 || !std::isfinite(det) || !std::isfinite(C) || !std::isfinite(F))
        return false;
    const double id = 1.0 / det;
    const Affine inv{E * id, -B * id, (B * F - E * C) * id, -D * id, A * id, (D * C - A * F) * id};
    for (double v : {inv.A, inv.B, inv.C, inv.D, inv.E, inv.F})
        if (!std::isfinite(v))
            return false;
    out = inv;
    return true;
}

}  // namespace ss
