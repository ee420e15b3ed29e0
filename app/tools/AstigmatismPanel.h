#pragma once
// AstigmatismPanel: the astigmatism tool, a fixed dial chart that the tool menu shows and
// hides: twelve spokes of three fine lines, numbered as the hours of a clock. A user with
// astigmatism sees some spokes darker or sharper than others. No logic of its own.

namespace engine {
class Node;
}

namespace Halvex {

class AstigmatismPanel {
public:
    AstigmatismPanel() = delete;

    // Builds the panel node "AstigmatismPanel" under `parent`: the chart picture
    // "UI/Astigmatism/Chart" in the child "Chart" and the hour numbers "Hour1" … "Hour12"
    // at the ends of the spokes. It is active; a caller that wants it hidden hides it.
    static engine::Node* Build(engine::Node* parent);
};

}  // namespace Halvex
