#pragma once
// VisualPanel: the vision tool. While it is shown, a chart with one letter E floats 1.5 m
// in front of the camera; the panel forwards the four direction buttons to the chart's
// VisionTable and shows the result of the last test and the line being tested. A finished
// test starts again at once; its result stays on screen until the next answer. Main thread.

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace Halvex {

class VisionTable;

class VisualPanel : public engine::Component {
public:
    // The chart's distance in front of the camera, metres.
    static constexpr float kChartDistance = 1.5f;

    engine::Ref<engine::Text> result;         // the last test's acuity, or "---"
    engine::Ref<engine::Text> currentResult;  // the acuity of the line being tested
    engine::Ref<engine::Node> nodes;          // the chart is made under this world node
    engine::Template tableTemplate;           // the chart; carries a VisionTable
    engine::Ref<engine::Node> table;          // the chart made from it, or none
    engine::Ref<VisionTable> visionTable;     // its test

    // Builds the vision tool's panel node "VisualPanel" under `parent`: the texts "Result"
    // and "CurrentResult" and the buttons "RightButton", "UpButton", "LeftButton" and
    // "DownButton", bound to OnCheck with their directions; and, as a root of the active
    // scene, the world node "VisionNodes" for the chart, made from VisionTable::Build.
    // The panel is active; a caller that wants it hidden hides it within the same build.
    static engine::Node* Build(engine::Node* parent);

    // Each showing: makes the chart when there is none and starts a test; "---" as result.
    void OnEnable() override;
    // Each hiding: destroys the chart and forgets its test; "---" as result.
    void OnDisable() override;
    // Every frame, after the camera has moved: puts the chart 1.5 m ahead of the camera,
    // facing the way it looks. With Global::bARMode and a live AR session the camera is the
    // session's camera pose of the current frame; else the main camera, and without one
    // the chart stays where it is.
    void LateUpdate() override;

    // The direction buttons, each with its VisionTable::Direction. An ended test shows its
    // acuity in green from 5.0, white from 4.7 and black below, and a new test starts;
    // otherwise the result reads "---". The line being tested is shown each time.
    // Needs a shown panel (asserted).
    void OnCheck(int dir);
};

}  // namespace Halvex
