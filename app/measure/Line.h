#pragma once
// Line: one measured segment: the markers `start` and `end`, a thin bar `cylinder` between
// them and a 3D text label `text3D` with the segment's length ("0.25m", "8.56cm"). Made
// from the segment template under Nodes (or a CircleDrawer), which moves the end while
// the user aims and calls Finished when the next point is set. While live it redraws bar
// and label every frame; Finished draws them a last time, moves the label to the middle
// and takes the segment out of the per-frame pass, so finished segments cost nothing per
// frame. The template sets `start`, `end`, `cylinder`, `pans` and `bShowPan`.
// Main thread only.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"

namespace engine {
class Mesh;
class Node;
}  // namespace engine

namespace Halvex {

class Line : public engine::Component {
public:
    // The bar: a 12-sided open tube of this radius at unit scale.
    static constexpr int kSides = 12;
    static constexpr float kBarRadius = 0.002f;
    // Character size of the label: a line of text about 9.6 cm high, so that a length read
    // from 2 m, looking down at 20-30 degrees, still has digits some 25 pixels tall on a
    // phone screen.
    static constexpr float kLabelCharacterSize = 0.06f;
    // Condensed: a label lying on a table is seen at a slant, squeezed top to bottom.
    static constexpr float kLabelCharacterWidth = 0.6f;

    // Set by the template.
    engine::Ref<engine::Node> start;
    engine::Ref<engine::Node> end;
    engine::Ref<engine::Node> cylinder;
    bool bShowPan = false;
    std::vector<engine::Ref<engine::Node>> pans;

    // The current label; replaced by every redraw.
    engine::Ref<engine::Node> text3D;
    bool bFinished = false;

    // Logs "[Line] SetStart::bShowPan = True" (or False), shows or hides every pan marker
    // by bShowPan, and moves `start` to the point.
    void SetStart(float x, float y, float z);
    void SetEnd(float x, float y, float z);
    engine::Vector3 GetStart() const;
    engine::Vector3 GetEnd() const;
    // Distance between the two markers, metres.
    float Length() const;
    // Freezes the segment: a last redraw with the label at the midpoint. Later moves of the
    // markers change neither bar nor label.
    void Finished();

    // Called by the engine every frame while the segment is live: redraws label and bar.
    void Update() override;

private:
    // A new label at the end marker, running along the segment; level segments get a flat
    // label, face up.
    void drawText();
    // The bar from `a` to `b`, on a new mesh.
    void drawCylinder(const engine::Vector3& a, const engine::Vector3& b);
    // The bar's mesh "Cylinder" for length `l` along +z, scaled by the segment's world
    // scale: 24 vertices (vertex 2i the bottom of side i, 2i + 1 its top) and 24
    // triangles, handed to the renderer as no longer readable by code.
    std::shared_ptr<engine::Mesh> getCylinderMesh(float l) const;
};

}  // namespace Halvex
