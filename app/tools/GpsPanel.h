#pragma once
// GpsPanel: the GPS-area tool's list form. The first time the panel is active it opens the
// app's map screen; from then on, every frame while it is active, it takes the points the
// user set there into `pois` and shows them as a numbered list with the path's length and
// the enclosed area. A point added on the map costs the same however many there are: only
// new points are read, new rows written, and the length and area carried on. Main thread.

#include <cstdint>
#include <string>
#include <vector>

#include "app/tools/Coordinate.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "platform/android/JavaObject.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace Halvex {

class Item;

class GpsPanel : public engine::Component {
public:
    // The map object shared by all GpsPanels, made on first need and kept for the run.
    static inline platform::android::JavaObject obj;

    std::vector<Tools::Poi> pois;
    bool bMeasering = true;  // cleared once the area has been read

    // Scene references.
    engine::Template itemTemplate;      // one row of the point list; carries an Item
    engine::Ref<engine::Node> content;  // the list's rows go here, stacked from its top
    engine::Ref<engine::Text> lengthText;
    engine::Ref<engine::Text> areaText;

    // Builds the GPS tool's panel node "GpsPanel" under `parent`, carrying a MapPanel and a
    // GpsPanel as the measuring screen expects, with its list, its two result texts and
    // the open-map button bound to MapPanel::OnOpenMap. It is active; a caller that wants
    // it hidden hides it within the same build, before it wakes.
    static engine::Node* Build(engine::Node* parent);

    // Makes the map object if there is none and opens the map screen.
    void Start() override;
    // Takes the map's points when they have changed since the last look.
    void Update() override;

    // Length of the path through `pois`: "111.32km", "1000.00m".
    std::string GetLength() const;
    // Area enclosed by `pois`: "1.24k㎡", "12392.03㎡". Clears bMeasering.
    std::string GetArea();
    // Empties `pois` and the map's points (the measuring screen's delete button), so the
    // next point set on the map starts a new measurement.
    void Clear();

private:
    // Reads the map's points into `pois`, given how far its change count moved: only the
    // new ones when points were only added, else all. Returns the index of the first
    // point read.
    std::size_t TakeMapPoints(std::int64_t changes);
    // Writes the two result texts, and the rows from `first` on; drops surplus rows.
    void ShowPoints(std::size_t first);

    Tools::PathMeasure measure_;  // of `pois`
    std::vector<engine::Ref<Item>> rows_;
    std::int64_t seenChange_ = -1;  // the map's change count at the last look; -1: none yet
};

}  // namespace Halvex
