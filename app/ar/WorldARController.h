#pragma once
// WorldARController: watches the AR session for planes. At every fixed physics step it
// refills `planes` with every plane the live session knows and, while there is at least
// one and someone listens, raises RecogizedPlaneEvent; so the event comes again at every
// fixed step as long as planes exist. Without a session (before connecting, after a
// failure) there are none. Main thread only.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace platform::ar {
class ArPlane;
}

namespace Halvex {

class WorldARController : public engine::Component {
public:
    // The session's planes at the last fixed step; valid while that session lives.
    std::vector<const platform::ar::ArPlane*> planes;
    // Raised from the fixed step, on the main thread.
    engine::Event<> RecogizedPlaneEvent;

    // Called by the engine at every fixed step while the component is enabled.
    void FixedUpdate() override;
};

}  // namespace Halvex
