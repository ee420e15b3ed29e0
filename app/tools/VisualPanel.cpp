/*
 * Builds the vision panel and runs its acuity test against a chart kept in front of the camera.
 * Build sets the references while the panel is off; switching it on runs OnEnable, which makes the
 * chart and starts its test. From then on LateUpdate moves the chart with the camera, and the
 * buttons send answers through OnCheck. OnDisable drops the chart, so table and visionTable are
 * set and cleared together, and a test cut short does not resume.
 */
#include "app/tools/VisualPanel.h"

#include <cassert>
#include <string>

#include "app/shell/Global.h"
#include "app/shell/UiBuilder.h"
#include "app/tools/VisionTable.h"
#include "engine/core/Node.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/ar/ArSession.h"

namespace Halvex {
namespace {

using engine::Node;
using engine::Vector2;
using engine::Vector3;

constexpr const char* kNoResult = "---";
const engine::Color kResultBox{0.55f, 0.58f, 0.62f, 0.85f};

// The callback keeps a plain pointer to the panel, which works because the button sits under the
// same root node that carries the panel.
void MakeDirectionButton(Node* root, VisualPanel* panel, const char* name, const char* label,
                         Vector2 position, int dir) {
    auto* button = MakeButton(MakeRect(root, name, {0.5f, 0}, position, {130, 130}), label, 72);
    button->onClick.Add([panel, dir] { panel->OnCheck(dir); });
}

// The bounds are inclusive: 4.6 gives black, 4.7 white and 5.0 green. A result of 0, when no line
// was passed, is black too.
engine::Color ResultColor(float acuity) {
    if (acuity >= 5.0f) return engine::Color::green;
    if (acuity >= 4.7f) return engine::Color::white;
    return engine::Color::black;
}

}  // namespace

// --- Building ---

Node* VisualPanel::Build(Node* parent) {
    Node* root = MakeFill(parent, "VisualPanel");
    // Wired while inactive, so that a build outside a scene build wakes a complete panel.
    root->SetActive(false);
    auto* panel = root->AddComponent<VisualPanel>();

    // Mid grey, so that the result reads in each of its colours, on the camera image and
    // on the plain background alike.
    Node* box = MakeRect(root, "ResultBox", {0.5f, 1}, {0, -460}, {800, 250});
    MakeImage(box, kResultBox)->setRaycastTarget(false);
    MakeText(MakeRect(root, "ResultLabel", {0.5f, 1}, {-200, -480}, {360, 100}), "检测结果", 44,
             engine::Color::white);
    panel->result =
        MakeText(MakeRect(root, "Result", {0.5f, 1}, {200, -480}, {360, 100}), kNoResult, 56);
    MakeText(MakeRect(root, "CurrentLabel", {0.5f, 1}, {-200, -590}, {360, 100}), "当前", 44,
             engine::Color::white);
    panel->currentResult =
        MakeText(MakeRect(root, "CurrentResult", {0.5f, 1}, {200, -590}, {360, 100}), "", 56);

    // A cross between the screen's bottom buttons and the chart at the screen's centre, low
    // enough to stay clear of the chart on a 16:10 screen.
    MakeDirectionButton(root, panel, "UpButton", "↑", {0, 565}, VisionTable::up);
    // The cross is centred on y = 425, with its arms 140 above and below. As the buttons are 130
    // high, 10 units stay free between the rows.
    MakeDirectionButton(root, panel, "LeftButton", "←", {-160, 425}, VisionTable::left);
    MakeDirectionButton(root, panel, "RightButton", "→", {160, 425}, VisionTable::right);
    MakeDirectionButton(root, panel, "DownButton", "↓", {0, 285}, VisionTable::down);

    // Both nodes and tableTemplate must be set before the root is switched on below, as OnEnable
    // asserts them and makes the chart from them.
    panel->nodes = Node::Create("VisionNodes");
    panel->tableTemplate = &VisionTable::Build;
    root->SetActive(true);
    return root;
}

// --- Lifecycle ---

void VisualPanel::OnEnable() {
    assert(result && currentResult && nodes && tableTemplate && "VisualPanel is not wired");
    if (!table) {
        table = engine::Instantiate(tableTemplate, nodes.get());
        visionTable = table->GetComponent<VisionTable>();
        assert(visionTable && "the chart template carries no VisionTable");
        visionTable->Initialized();
    }
    result->setText(kNoResult);
}

void VisualPanel::OnDisable() {
    // Clearing both references makes LateUpdate return early and lets the next OnEnable make a new
    // chart.
    if (table) table->Destroy();
    table = nullptr;
    visionTable = nullptr;
    if (result) result->setText(kNoResult);
}

void VisualPanel::LateUpdate() {
    if (!table) return;
    Vector3 position;
    engine::Quaternion rotation;
    // Outside AR mode, or when no session is live, this is null and the main camera is used
    // instead.
    const platform::ar::ArSession* session =
        Global::bARMode ? platform::ar::ArSession::Current() : nullptr;
    if (session) {
        const platform::ar::ArPose& pose = session->frame().cameraPose();
        position = pose.position;
        rotation = pose.rotation;
    } else if (const engine::Camera* camera = engine::Camera::main()) {
        position = camera->node()->position();
        rotation = camera->node()->rotation();
    } else {
        return;
    }
    const Vector3 forward = rotation * Vector3::forward;
    table->setPosition(position + forward * kChartDistance);
    // The chart keeps upright: only its forward axis follows the camera.
    table->setRotation(engine::Quaternion::LookRotation(forward));
    table->setLocalScale(Vector3::one);
}

// --- Answers ---

void VisualPanel::OnCheck(int dir) {
    assert(visionTable && "an answer without a test");
    // Both acuities are read before Initialized(), which would reset them. A test that passes 4.7
    // and gets one right answer on 4.8 shows 4.70 in white, with 4.80 as the current line.
    if (visionTable->OnCheck(dir)) {
        const float v = visionTable->GetResult();
        result->setText(engine::FormatNumber(v, "0.00"));
        result->setColor(ResultColor(v));
        currentResult->setText(engine::FormatNumber(visionTable->GetCurrentResult(), "0.00"));
        visionTable->Initialized();
        return;
    }
    // The colour is reset with the text, so the dashes do not keep the green or white of the last
    // result.
    result->setText(kNoResult);
    result->setColor(engine::Color::black);
    currentResult->setText(engine::FormatNumber(visionTable->GetCurrentResult(), "0.00"));
}

}  // namespace Halvex
