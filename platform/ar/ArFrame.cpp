/*
 * Turns a placed camera into screen rays, and tests those rays and a view volume against the
 * world. Place must run first, since the rays and the view test both use the pose and projection
 * factors it stores. hitTest also needs the tracking state, planes and world, which are set
 * outside Place; it gathers hits from four sources and then orders them by distance.
 */
#include "platform/ar/ArFrame.h"

#include <algorithm>
#include <cmath>

#include "platform/ar/MeshBvh.h"

namespace platform::ar {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

void ArFrame::Place(const ArPose& camera, int width, int height) {
    cameraPose_ = camera;
    width_ = width;
    height_ = height;
    // The same construction as engine::Camera's, so that the reticle lands where the
    // renderer draws the world.
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    // With a 60° vertical field m11 is about 1.732, and m00 is that divided by the aspect: 3.464
    // for a 1080 by 2160 display.
    const Matrix4x4 projection = Matrix4x4::Perspective(kFieldOfView, aspect, 0.05f, 100.0f);
    projectionX_ = projection.m00;
    projectionY_ = projection.m11;
    // The z flip turns view space's forward, -z, into the pose's +z.
    cameraToWorld_ = Matrix4x4::TRS(camera.position, camera.rotation, Vector3::one) *
                     Matrix4x4::Scale({1.0f, 1.0f, -1.0f});
}

engine::Ray ArFrame::screenPointToRay(float x, float y) const {
    const float ndcX = x / static_cast<float>(width_) * 2.0f - 1.0f;
    const float ndcY = y / static_cast<float>(height_) * 2.0f - 1.0f;
    // Undoes the projection at depth one: the bottom edge, y = 0, gives ndcY = -1 and a view y of
    // about -0.577, the tangent of 30° downwards.
    const Vector3 view{ndcX / projectionX_, ndcY / projectionY_, -1.0f};
    return engine::Ray(cameraPose_.position, cameraToWorld_.MultiplyVector(view));
}

bool ArFrame::IsInView(const Vector3& world, float range) const {
    const Vector3 offset = world - cameraPose_.position;
    if (offset.sqrMagnitude() >= range * range) return false;
    const Vector3 local = Quaternion::Inverse(cameraPose_.rotation) * offset;
    if (local.z <= 0.0f) return false;
    // Same as asking whether both NDC coordinates lie within ±1, without dividing: 2 m ahead,
    // points up to about 1.155 m above or below the axis pass.
    return std::fabs(local.x * projectionX_) <= local.z &&
           std::fabs(local.y * projectionY_) <= local.z;
}

std::vector<ArHitResult> ArFrame::hitTest(float x, float y) const {
    std::vector<ArHitResult> hits;
    if (trackingState_ != ArTrackingState::Tracking || !planes_ || !world_) return hits;
    const engine::Ray ray = screenPointToRay(x, y);

    for (const ArPlane* plane : *planes_) {
        float distance = 0.0f;
        if (!plane->Raycast(ray, distance)) continue;
        hits.push_back({ArTrackableType::Plane,
                        plane,
                        {ray.GetPoint(distance), plane->centerPose().rotation},
                        distance});
    }
    const float radiusSquared = kFeaturePointRadius * kFeaturePointRadius;
    for (const WorldFeaturePoint& point : world_->featurePoints) {
        const Vector3 offset = point.position - ray.origin;
        const float along = Vector3::Dot(offset, ray.direction);
        // Pythagoras gives the squared distance from point to ray, which holds for a unit
        // direction; points behind the camera are dropped first.
        if (along <= 0.0f || offset.sqrMagnitude() - along * along > radiusSquared) continue;
        hits.push_back({ArTrackableType::Point,
                        nullptr,
                        {point.position, Quaternion::FromToRotation(Vector3::up, point.normal)},
                        offset.magnitude()});
    }
    for (const WorldSolid& solid : world_->solids) {
        float distance = 0.0f;
        Vector3 normal;
        if (!solid.Raycast(ray, distance, normal)) continue;
        hits.push_back({ArTrackableType::None,
                        nullptr,
                        {ray.GetPoint(distance), Quaternion::FromToRotation(Vector3::up, normal)},
                        distance});
    }
    if (world_->meshBvh) {
        float distance = 0.0f;
        Vector3 normal;
        if (world_->meshBvh->Raycast(ray, distance, normal)) {
            hits.push_back(
                {ArTrackableType::None,
                 nullptr,
                 {ray.GetPoint(distance), Quaternion::FromToRotation(Vector3::up, normal)},
                 distance});
        }
    }
    // Ties keep the order of gathering: planes, feature points, solids, mesh.
    std::stable_sort(hits.begin(), hits.end(), [](const ArHitResult& a, const ArHitResult& b) {
        return a.distance < b.distance;
    });
    return hits;
}

}  // namespace platform::ar
