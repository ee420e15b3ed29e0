/*
 * Turns one world plane into a tracked plane and answers whether points and rays meet it.
 * Construction moves the polygon so that its bounding rectangle is centred on the pose, and the
 * later tests rely on that frame. A ray is cut with the infinite plane first, then the meeting
 * point goes into local axes, through a rectangle test and last through the polygon itself.
 */
#include "platform/ar/ArPlane.h"

#include <algorithm>
#include <cmath>

namespace platform::ar {

using engine::Vector2;
using engine::Vector3;

ArPlane::ArPlane(int id, const WorldPlane& plane)
    : id_(id), requiredSeconds_(plane.recognizeAfter) {
    // The polygon needs at least one vertex, since the bounds start from the first. Corners (0, 0)
    // and (2, 1) give mid (1, 0.5), extents 2 and 1, and a stored polygon running from (-1, -0.5)
    // to (1, 0.5).
    Vector2 lo = plane.polygon.front();
    Vector2 hi = lo;
    for (const Vector2& v : plane.polygon) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    const Vector2 mid{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f};
    centerPose_ = {plane.pose.transformPoint({mid.x, 0.0f, mid.y}), plane.pose.rotation};
    trueCenter_ = centerPose_.position;
    toLocal_ = engine::Quaternion::Inverse(centerPose_.rotation);
    normal_ = centerPose_.yAxis();
    extentX_ = hi.x - lo.x;
    extentZ_ = hi.y - lo.y;
    polygon_.reserve(plane.polygon.size());
    for (const Vector2& v : plane.polygon) polygon_.push_back({v.x - mid.x, v.y - mid.y});
    if (plane.vertical) {
        type_ = ArPlaneType::Vertical;
    } else {
        type_ = normal_.y > 0.0f ? ArPlaneType::HorizontalUpwardFacing
                                 : ArPlaneType::HorizontalDownwardFacing;
    }
}

bool ArPlane::InsideLocal(float x, float z) const {
    if (std::fabs(x) > extentX_ * 0.5f + kEdgeTolerance ||
        std::fabs(z) > extentZ_ * 0.5f + kEdgeTolerance) {
        return false;
    }
    // Even-odd rule: count the edges that a ray from (x, z) towards +x crosses.
    bool inside = false;
    const std::size_t n = polygon_.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2& a = polygon_[i];
        const Vector2& b = polygon_[j];
        // Exactly one end of the edge lies above z, so b.y - a.y is never zero in the division.
        if ((a.y > z) != (b.y > z) && x < (b.x - a.x) * (z - a.y) / (b.y - a.y) + a.x) {
            inside = !inside;
        }
    }
    return inside || NearBoundary(x, z);
}

bool ArPlane::NearBoundary(float x, float z) const {
    const Vector2 p{x, z};
    const std::size_t n = polygon_.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vector2 a = polygon_[j];
        const Vector2 edge{polygon_[i].x - a.x, polygon_[i].y - a.y};
        const Vector2 offset{p.x - a.x, p.y - a.y};
        const float lengthSquared = edge.x * edge.x + edge.y * edge.y;
        // A repeated vertex is an edge of no length: its distance is the vertex's.
        const float t =
            lengthSquared > 0.0f
                ? std::clamp((offset.x * edge.x + offset.y * edge.y) / lengthSquared, 0.0f, 1.0f)
                : 0.0f;
        const float dx = offset.x - edge.x * t;
        const float dy = offset.y - edge.y * t;
        if (dx * dx + dy * dy <= kEdgeTolerance * kEdgeTolerance) return true;
    }
    return false;
}

bool ArPlane::ContainsPoint(const Vector3& world) const {
    const Vector3 local = toLocal_ * (world - centerPose_.position);
    return InsideLocal(local.x, local.z);
}

bool ArPlane::Raycast(const engine::Ray& ray, float& distance) const {
    const float facing = Vector3::Dot(normal_, ray.direction);
    if (std::fabs(facing) < 1e-6f) return false;
    const float t = Vector3::Dot(normal_, centerPose_.position - ray.origin) / facing;
    // Written as a negation so that a NaN is refused too; `distance` is left alone on every miss.
    if (!(t > 0.0f)) return false;
    if (!ContainsPoint(ray.GetPoint(t))) return false;
    distance = t;
    return true;
}

void ArPlane::SetHeightOffset(float metres) {
    if (type_ == ArPlaneType::Vertical) return;
    // Starts from the true centre, so calls on successive frames do not add up, and 0 puts the
    // plane back.
    centerPose_.position = trueCenter_ + Vector3::up * metres;
}

}  // namespace platform::ar
