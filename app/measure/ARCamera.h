#pragma once
// ARCamera: keeps its node, the node of the scene's main Camera, at the AR camera pose of
// the live session's current frame, so that the drawings are seen from where the phone
// is. Without a session the node stays where it is. Main thread only.

#include "engine/core/Component.h"

namespace Halvex {

class ARCamera : public engine::Component {
public:
    // Called by the engine every frame, after every Update (the session's per-frame step
    // included) and before drawing.
    void LateUpdate() override;
};

}  // namespace Halvex
