/*
 * Resets a frame's list; view and projection stay, meaningless while hasCamera is false.
 */
#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Clear() {
    width = height = 0;
    hasCamera = false;
    meshes.clear();
    texts3d.clear();
    glyphRuns.clear();
    uiVertices.clear();
    ui.clear();
}

}  // namespace engine
