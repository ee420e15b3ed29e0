/*
 * Registers enabled cameras in a shared list and converts points between world space and screen
 * pixels. OnEnable and OnDisable maintain the list that main() and allCameras() search. Every
 * conversion goes through view space: WorldToScreenPoint applies the view and projection matrices,
 * while the two screen functions start from ViewDirection and return through
 * cameraToWorldMatrix(). Matrices are computed anew on each call, so a moved node or resized
 * screen needs no notification.
 */
#include "engine/render/Camera.h"

#include "engine/core/Node.h"
#include "engine/device/Screen.h"

namespace engine {
namespace {

// Cameras in the order they were enabled. Refs, because the engine's teardown destroys
// nodes without disabling them first.
std::vector<Ref<Camera>>& Enabled() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

// Its own inverse, so the same matrix serves both directions. For an unrotated camera at the
// origin, world (0, 0, 5) becomes view z = -5.
const Matrix4x4 kFlipZ = Matrix4x4::Scale({1.0f, 1.0f, -1.0f});

}  // namespace

Camera* Camera::main() {
    for (const Ref<Camera>& c : Enabled()) {
        if (c && c->isMain_ && c->isActiveAndEnabled()) return c.get();
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (const Ref<Camera>& c : Enabled()) {
        if (c && c->isActiveAndEnabled()) out.push_back(c.get());
    }
    return out;
}

void Camera::OnEnable() {
    auto& cameras = Enabled();
    std::erase_if(cameras, [](const Ref<Camera>& c) { return !c; });
    cameras.emplace_back(this);
}

void Camera::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

float Camera::aspect() const {
    if (aspectSet_) return aspect_;
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

void Camera::setAspect(float aspect) {
    aspect_ = aspect;
    aspectSet_ = true;
}

void Camera::ResetAspect() {
    aspectSet_ = false;
}

int Camera::pixelWidth() const {
    return Screen::width();
}

int Camera::pixelHeight() const {
    return Screen::height();
}

Matrix4x4 Camera::projectionMatrix() const {
    return Matrix4x4::Perspective(fieldOfView_, aspect(), nearClipPlane_, farClipPlane_);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    // Built from the inverse rotation and translation rather than a general inverse, so
    // that no precision is lost far from the origin.
    return kFlipZ * Matrix4x4::Rotate(Quaternion::Inverse(node()->rotation())) *
           Matrix4x4::Translate(-node()->position());
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    // The exact reverse of worldToCameraMatrix(): the flip is undone first, then rotation and
    // translation are applied. Scale must be one here because the other matrix ignores the node's
    // scale.
    return Matrix4x4::TRS(node()->position(), node()->rotation(), Vector3::one) * kFlipZ;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
    const Vector4 clip = projectionMatrix() * Vector4::Point(view);
    const float ndcX = clip.x / clip.w;
    const float ndcY = clip.y / clip.w;
    // Maps -1..1 to 0..width: on a 1080 pixel wide screen ndcX = 0.5 gives 810. View z is negative
    // in front of the camera, hence the sign.
    return {(ndcX + 1.0f) * 0.5f * static_cast<float>(pixelWidth()),
            (ndcY + 1.0f) * 0.5f * static_cast<float>(pixelHeight()), -view.z};
}

Vector3 Camera::ViewDirection(float x, float y) const {
    const Matrix4x4 projection = projectionMatrix();
    const float ndcX = x / static_cast<float>(pixelWidth()) * 2.0f - 1.0f;
    const float ndcY = y / static_cast<float>(pixelHeight()) * 2.0f - 1.0f;
    // At depth 1 the perspective divide is by 1, so dividing by the two scale factors undoes the
    // projection. Pixel x = 270 of 1080 gives ndcX = -0.5.
    return {ndcX / projection.m00, ndcY / projection.m11, -1.0f};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    // The direction has z = -1 and is not of unit length, so the product lies screen.z along the
    // forward axis, not along the slanted ray.
    const Vector3 view = ViewDirection(screen.x, screen.y) * screen.z;
    return cameraToWorldMatrix().MultiplyPoint3x4(view);
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
    const Vector3 direction = ViewDirection(screen.x, screen.y);
    const Matrix4x4 toWorld = cameraToWorldMatrix();
    return Ray(toWorld.MultiplyPoint3x4(direction * nearClipPlane_),
               toWorld.MultiplyVector(direction));
}

}  // namespace engine
