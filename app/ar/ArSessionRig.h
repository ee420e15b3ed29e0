#pragma once
// BuildArSession: the AR session's part of the scene "Main": the scene root "ARSession"
// with the SessionComponent (world tracking, horizontal and vertical planes) and the
// WorldARController. Called by the scene builder inside its build, before any other root
// is made, so that the session's per-frame step comes first in every frame and connects
// when the build ends. The builder keeps the controller to wire the guidance.

namespace Halvex {

class SessionComponent;
class WorldARController;

struct ArSessionRig {
    SessionComponent* session = nullptr;
    WorldARController* worldARController = nullptr;
};

ArSessionRig BuildArSession();

}  // namespace Halvex
