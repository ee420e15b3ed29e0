#pragma once
// RectMask2D: clips the UI below its node to the node's world rect, as a scroll view's
// viewport does. Graphics below are drawn only inside it and catch pointers only inside
// it. Masks nest: the clip is where all enabled masks above a graphic overlap. Main
// thread only.

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

namespace engine {

class RectMask2D : public Component {
public:
    // The clip rect (world units) of the masks on active nodes at and above `node`, or
    // nothing when no mask applies. An empty overlap gives a rect of zero size.
    static std::optional<Rect> ClipAt(const Node* node);
};

}  // namespace engine
