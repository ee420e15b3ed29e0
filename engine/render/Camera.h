#pragma once
// Camera: a perspective view from its node, looking along the node's +z with +y up.
// Only the node's position and rotation count; its scale is ignored. Screen points are
// in pixels of the phone screen (Screen::width() × Screen::height()), origin at the
// lower-left corner, with z the distance in front of the camera along its forward axis.
// Main thread only.
//
// Matrices follow the engine's convention: camera space looks down -z (right-handed,
// as GL), so worldToCameraMatrix() flips z, and projectionMatrix() maps that space to
// clip space with z in -1..1.

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

class Camera : public Component {
public:
    // The first enabled camera on an active node with isMain set, in the order they were
    // enabled; null when there is none.
    static Camera* main();
    // Every enabled camera on an active node, in the order they were enabled.
    static std::vector<Camera*> allCameras();

    bool isMain() const { return isMain_; }
    void setIsMain(bool isMain) { isMain_ = isMain; }

    // Vertical field of view in degrees.
    float fieldOfView() const { return fieldOfView_; }
    void setFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return nearClipPlane_; }
    void setNearClipPlane(float distance) { nearClipPlane_ = distance; }
    float farClipPlane() const { return farClipPlane_; }
    void setFarClipPlane(float distance) { farClipPlane_ = distance; }
    // Width over height: the screen's unless set; ResetAspect() follows the screen again.
    float aspect() const;
    void setAspect(float aspect);
    void ResetAspect();

    int pixelWidth() const;
    int pixelHeight() const;

    Matrix4x4 projectionMatrix() const;
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;

    // The pixel where `world` appears, z its distance in front of the camera. Points
    // behind the camera get a negative z (and mirrored x, y); points in the camera's own
    // plane (z = 0) have no screen position.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    // The world point at pixel (x, y) and distance z in front of the camera; the inverse
    // of WorldToScreenPoint for z > 0.
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    // The ray from the near plane through pixel (x, y); screen.z is ignored.
    Ray ScreenPointToRay(const Vector3& screen) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // The view-space (camera looks down -z) direction through pixel (x, y), at depth 1.
    Vector3 ViewDirection(float x, float y) const;

    bool isMain_ = false;
    float fieldOfView_ = 60.0f;
    float nearClipPlane_ = 0.05f;
    float farClipPlane_ = 100.0f;
    float aspect_ = 0.0f;
    bool aspectSet_ = false;
};

}  // namespace engine
