/*
 * Finds where a ray enters a box or cylinder. Raycast turns the ray into the solid's local frame,
 * where the shape is centred on the origin and aligned with the axes, lets the matching helper
 * solve it there, and turns the normal back. Both outputs are left alone on a miss.
 */
#include "platform/ar/WorldSolid.h"

#include <cmath>
#include <limits>

namespace platform::ar {
namespace {

using engine::Vector3;

// Entry of a local-space ray into the box of half sizes `half` about the origin.
bool EnterBox(const Vector3& origin, const Vector3& dir, const Vector3& half, float& distance,
              Vector3& normal) {
    // The ray is inside the box between the latest entry and the earliest exit over the three
    // pairs of faces.
    float tNear = -std::numeric_limits<float>::infinity();
    float tFar = std::numeric_limits<float>::infinity();
    int nearAxis = -1;
    float nearSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = dir[axis];
        // Parallel to this pair of faces: either between them all along, or never.
        if (d == 0.0f) {
            if (o < -half[axis] || o > half[axis]) return false;
            continue;
        }
        // With half size 1, a ray from x = -3 along +x gives 2 and 4. From x = 3 along -x it gives
        // 4 and 2, so they are swapped and the normal points to +x.
        float t0 = (-half[axis] - o) / d;
        float t1 = (half[axis] - o) / d;
        float sign = -1.0f;  // entering through the face on the negative side
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        if (t0 > tNear) {
            tNear = t0;
            nearAxis = axis;
            nearSign = sign;
        }
        if (t1 < tFar) tFar = t1;
        if (tNear > tFar) return false;
    }
    // An entry at or behind the origin means the ray starts inside or on the box, or has left it
    // behind.
    if (nearAxis < 0 || tNear <= 0.0f) return false;
    distance = tNear;
    normal = Vector3::zero;
    normal[nearAxis] = nearSign;
    return true;
}

// Entry of a local-space ray into the upright cylinder of radius r and half height h.
bool EnterCylinder(const Vector3& origin, const Vector3& dir, float r, float h, float& distance,
                   Vector3& normal) {
    bool found = false;
    float best = std::numeric_limits<float>::infinity();
    // Side wall: x² + z² = r², entered where the ray moves inwards.
    const float a = dir.x * dir.x + dir.z * dir.z;
    if (a > 0.0f) {
        // Half the usual linear term, so the roots are (-b ± √disc) / a. From x = -3 along +x with
        // r = 1: b = -3, c = 8, disc = 1, t = 2.
        const float b = origin.x * dir.x + origin.z * dir.z;
        const float c = origin.x * origin.x + origin.z * origin.z - r * r;
        const float disc = b * b - a * c;
        if (disc >= 0.0f) {
            // The smaller root is the way in; from inside the wall it is negative and drops out
            // below.
            const float t = (-b - std::sqrt(disc)) / a;
            const float y = origin.y + dir.y * t;
            if (t > 0.0f && y >= -h && y <= h) {
                best = t;
                normal = Vector3(origin.x + dir.x * t, 0.0f, origin.z + dir.z * t) / r;
                found = true;
            }
        }
    }
    // Caps, entered from above the top or below the bottom.
    if (dir.y != 0.0f) {
        for (const float capY : {h, -h}) {
            const bool outside = capY > 0.0f ? origin.y > capY : origin.y < capY;
            if (!outside) continue;
            const float t = (capY - origin.y) / dir.y;
            // A cap wins only if it is met before the wall hit found above.
            if (t <= 0.0f || t >= best) continue;
            const float x = origin.x + dir.x * t;
            const float z = origin.z + dir.z * t;
            if (x * x + z * z > r * r) continue;
            best = t;
            normal = Vector3(0.0f, capY > 0.0f ? 1.0f : -1.0f, 0.0f);
            found = true;
        }
    }
    if (found) distance = best;
    return found;
}

}  // namespace

bool WorldSolid::Raycast(const engine::Ray& ray, float& distance, Vector3& normal) const {
    if (ray.direction.sqrMagnitude() == 0.0f) return false;
    const engine::Quaternion toLocal = engine::Quaternion::Inverse(rotation);
    // Rotation keeps lengths, so the local distance holds in the world unchanged.
    const Vector3 origin = toLocal * (ray.origin - center);
    const Vector3 dir = toLocal * ray.direction;
    Vector3 localNormal;
    const bool hit = shape == WorldSolidShape::Box
                         ? EnterBox(origin, dir, size * 0.5f, distance, localNormal)
                         : EnterCylinder(origin, dir, radius, height * 0.5f, distance, localNormal);
    if (hit) normal = rotation * localNormal;
    return hit;
}

}  // namespace platform::ar
