#pragma once
// ScreenCover: keeps its node covering its parent's full rect whatever scale the parent
// is at, so the dim layer of a panel that grows in (the tool menu) reaches the screen's
// edges from the panel's first frame. It undoes the parent's scale after the frame's
// tweens and updates have run, before the frame is drawn. Main thread.

#include "engine/core/Component.h"

namespace Halvex {

class ScreenCover : public engine::Component {
public:
    // At zero scale the parent shows nothing, and neither does this node.
    void LateUpdate() override;
};

}  // namespace Halvex
