#include "app/ar/ArSessionRig.h"

#include "app/ar/SessionComponent.h"
#include "app/ar/WorldARController.h"
#include "engine/core/Node.h"

namespace Halvex {

ArSessionRig BuildArSession() {
    engine::Node* node = engine::Node::Create("ARSession");
    ArSessionRig rig;
    rig.session = node->AddComponent<SessionComponent>();
    // Plane detection for the reticle and the hit tests of the measurement.
    rig.session->Config.planeFindingMode = platform::ar::ArPlaneFindingMode::HorizontalAndVertical;
    rig.worldARController = node->AddComponent<WorldARController>();
    return rig;
}

}  // namespace Halvex
