#pragma once
// PlatformManager: picks the AR platform of the AR scene: the Huawei AR Engine's node tree
// is switched on and the other platform's off, before the first frame of the scene.
// Main thread only.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Halvex {

class PlatformManager : public engine::Component {
public:
    // Set in the scene.
    engine::Ref<engine::Node> huaweiAR;
    engine::Ref<engine::Node> arkit;

    // Called by the engine as the scene is built.
    void Awake() override;
};

}  // namespace Halvex
