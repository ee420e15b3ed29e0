/*
 * Copies the session's plane list into `planes` at each fixed step, then signals listeners if it
 * is not empty.
 */
#include "app/ar/WorldARController.h"

#include "platform/ar/ArSession.h"

namespace Halvex {

void WorldARController::FixedUpdate() {
    planes.clear();
    if (const platform::ar::ArSession* session = platform::ar::ArSession::Current()) {
        planes = session->allPlanes();
    }
    if (!planes.empty() && RecogizedPlaneEvent.HasHandlers()) RecogizedPlaneEvent.Raise();
}

}  // namespace Halvex
