/*
 * Checks and requests the camera permission through the engine, passing the reply on by way of
 * ArCallbackQueue.
 */
#include "platform/ar/ArCameraPermission.h"

#include "engine/device/Permission.h"
#include "platform/ar/ArCallbackQueue.h"

namespace platform::ar {

bool ArCameraPermission::isGranted() {
    return engine::Permission::HasUserAuthorizedPermission(engine::Permission::Camera);
}

void ArCameraPermission::request(std::function<void(bool allGranted)> answer) {
    engine::Permission::RequestUserPermissions(
        {engine::Permission::Camera},
        [answer = std::move(answer)](const std::vector<std::string>& /*granted*/,
                                     const std::vector<std::string>& denied) {
            // Reduced to a bool here because `denied` is only a reference, which the queued work
            // may outlive; an empty list counts as granted.
            const bool allGranted = denied.empty();
            ArCallbackQueue::Post([answer, allGranted] { answer(allGranted); });
        });
}

}  // namespace platform::ar
