#pragma once
// The measuring drawings' templates: the segment (a Line with its markers and bar), the
// filled polygon (a PolygonDrawer), the circle overlay (a CircleDrawer) and the reticle
// model. Each factory makes the materials and meshes that every copy of its template
// shares, so they are called once, by the scene builder, and the templates handed to
// Nodes, CircleDrawer and AimPanel. Main thread only.

#include <memory>

#include "engine/core/Engine.h"

namespace engine {
class Material;
}

namespace Halvex {

// "Line": a Line with the markers "Start" and "End" (each with a flat "Pan" disc, shown
// for height poles) and the bar "Cylinder".
engine::Template MakeLineTemplate();
// "Polygon": a PolygonDrawer with its mesh holder and renderer, filled half-transparent.
engine::Template MakePolygonTemplate();
// "CircleOverlay": a CircleDrawer drawing its radius with `lineTemplate`.
engine::Template MakeCircleTemplate(engine::Template lineTemplate);
// "Aim": the reticle, a flat ring with a centre dot in the x–z plane, about 10 units
// across, drawn with `material` (AimPanel scales it to centimetres and recolours it).
engine::Template MakeReticleTemplate(std::shared_ptr<engine::Material> material);

}  // namespace Halvex
