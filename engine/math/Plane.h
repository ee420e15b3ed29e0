#pragma once
// Plane: the points p with Dot(normal, p) + distance = 0; normal is unit length (normalised
// on construction), and the side the normal points to is the positive side.

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    Plane() = default;
    Plane(const Vector3& normal_, float distance_)
        : normal(normal_.normalized()), distance(distance_) {}
    // The plane through `point` with this normal.
    Plane(const Vector3& normal_, const Vector3& point);
    // The plane through three points, its normal Cross(b - a, c - a) normalised.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);

    // Signed distance of point from the plane (positive on the normal's side).
    float GetDistanceToPoint(const Vector3& point) const {
        return Vector3::Dot(normal, point) + distance;
    }
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    Vector3 ClosestPointOnPlane(const Vector3& point) const;
    Plane flipped() const { return Plane(-normal, -distance); }

    // Intersects the ray with the plane. Returns true when the ray meets it ahead of its
    // origin; `enter` is the distance along the ray, negative when the plane lies behind, and
    // 0 when the ray runs parallel (returns false).
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
