/*
 * Copies the AR camera's position and rotation to the node in the late pass; the node's scale is
 * left alone.
 */
#include "app/measure/ARCamera.h"

#include "engine/core/Node.h"
#include "platform/ar/ArSession.h"

namespace Halvex {

void ARCamera::LateUpdate() {
    const platform::ar::ArSession* session = platform::ar::ArSession::Current();
    if (!session) return;
    const platform::ar::ArPose& pose = session->frame().cameraPose();
    node()->setPosition(pose.position);
    node()->setRotation(pose.rotation);
}

}  // namespace Halvex
