/*
 * Box operations work on the two corners, derived from centre and extents on each call. Both
 * Encapsulate forms merge corners and store the result through SetMinMax, while the queries change
 * nothing.
 */
#include "engine/math/Bounds.h"

#include <limits>
#include <utility>

#include "engine/math/Mathf.h"

namespace engine {

void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    // The centre is built from the new extents, so they come first: corners 2 and 6 give extent 2,
    // centre 4.
    extents = (max - min) * 0.5f;
    center = min + extents;
}

void Bounds::Encapsulate(const Vector3& point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

void Bounds::Expand(float amount) {
    const float half = amount * 0.5f;
    extents += Vector3{half, half, half};
}

bool Bounds::Contains(const Vector3& point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
           point.z >= lo.z && point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 lo = min(), hi = max();
    const Vector3 olo = other.min(), ohi = other.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z &&
           hi.z >= olo.z;
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    if (ray.direction == Vector3::zero) return false;
    // Starting at 0 rather than minus infinity rejects boxes wholly behind the origin.
    float tNear = 0.0f;
    float tFar = std::numeric_limits<float>::infinity();
    const Vector3 lo = min(), hi = max();
    for (int axis = 0; axis < 3; ++axis) {
        const float o = ray.origin[axis];
        const float d = ray.direction[axis];
        if (d == 0.0f) {
            // Parallel to this slab: inside it or never.
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - o) / d;
        float t1 = (hi[axis] - o) / d;
        // A ray running in the negative direction meets the high face first.
        if (t0 > t1) std::swap(t0, t1);
        tNear = Mathf::Max(tNear, t0);
        tFar = Mathf::Min(tFar, t1);
        // The slab intervals no longer overlap. From x = -3 along +x, a box spanning -1..1 gives
        // 2..4, so distance becomes 2; on a miss distance is left unwritten.
        if (tNear > tFar) return false;
    }
    distance = tNear;
    return true;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    // Clamps each axis separately, so a point inside comes back unchanged.
    return Vector3::Max(min(), Vector3::Min(point, max()));
}

}  // namespace engine
