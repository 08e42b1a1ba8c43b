#pragma once
// Affine maps between picture coordinates (continuous, y growing downwards).

namespace ss {

// Forward map from source to destination coordinates: x' = A*x + B*y + C, y' = D*x + E*y + F.
struct Affine {
    double A = 1, B = 0, C = 0;
    double D = 0, E = 1, F = 0;

    static Affine Identity() { return {}; }
    static Affine Translation(double dx, double dy) { return {1, 0, dx, 0, 1, dy}; }
    static Affine Scaling(double sx, double sy) { return {sx, 0, 0, 0, sy, 0}; }
    // Rotation by `degrees` counter-clockwise on screen (y grows downwards) about (cx, cy).
    static Affine Rotation(double degrees, double cx, double cy);
    // The map that applies this one first, then `next`.
    Affine Then(const Affine& next) const;
    // False (and `out` untouched) when the map is singular or not finite.
    bool Invert(Affine& out) const;
};

}  // namespace ss
