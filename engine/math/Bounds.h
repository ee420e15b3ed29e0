#pragma once
// Bounds: an axis-aligned box by centre and extents (half its size). Extents are assumed
// non-negative; a box of zero extents is a point and contains that point.

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    // From centre and full size.
    Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max);

    // Grows the box to hold point (or the other box).
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    // Grows the full size by amount on every axis.
    void Expand(float amount);
    // Inclusive of the faces.
    bool Contains(const Vector3& point) const;
    bool Intersects(const Bounds& other) const;
    // Slab test. True when the ray meets the box at or ahead of its origin; `distance` is
    // where it enters (0 when the origin is inside).
    bool IntersectRay(const Ray& ray, float& distance) const;
    Vector3 ClosestPoint(const Vector3& point) const;
};

inline bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}

}  // namespace engine
