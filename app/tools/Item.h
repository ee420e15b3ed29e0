#pragma once
// Item: one row of a list of map points, "[3] 116.391276, 39.906217": the point's number,
// then longitude and latitude in degrees with six decimals. Main thread.

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

namespace Halvex {

class Item : public engine::Component {
public:
    static constexpr float kRowHeight = 80;

    engine::Ref<engine::Text> title;

    // Builds a row under `parent`: a node "Item" kRowHeight high, stretched across the
    // parent's width and hung from its top edge, carrying the Item, with its text in a
    // child "Title". Usable as a template.
    static engine::Node* Build(engine::Node* parent);

    // Writes the row's text; the row must have its title (asserted).
    void Set(int index, double lon, double lat);
};

}  // namespace Halvex
