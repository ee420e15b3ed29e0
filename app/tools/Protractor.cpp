/*
 * Turns the phone's gravity vector into a needle angle and a title text. Build makes the dial,
 * needle and diagnostic line and hands the last two to the component, which Update asserts on.
 * Start switches the gyroscope on; from then on Update reads it, and one clamped angle drives both
 * needle and title.
 */
#include "app/tools/Protractor.h"

#include <cassert>
#include <string>

#include "app/shell/UiBuilder.h"
#include "engine/device/Input.h"
#include "engine/math/Mathf.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Halvex {

using engine::Node;

namespace {

constexpr float kGyroInterval = 0.1f;

// Dividing by this rounded π puts a float −π a hair beyond −180, which the lower bound in Update
// catches.
double Degrees(float radians) {
    return static_cast<double>(radians) / 3.1415927 * 180;
}

}  // namespace

// --- Building ---

Node* Protractor::Build(Node* parent) {
    Node* root = MakeFill(parent, "LevelPanel");
    auto* protractor = root->AddComponent<Protractor>();

    // Above the centre, and low enough to stay below the title bar on a 16:10 screen.
    Node* dial = MakeRect(root, "Dial", {0.5f, 0.5f}, {0, 270}, {700, 700});
    MakeImage(dial, {0.92f, 0.94f, 0.97f, 1})->setRaycastTarget(false);
    Node* needle = MakeRect(dial, "Indicator", {0.5f, 0.5f}, {0, 0}, {12, 320});
    // Turns about its foot at the dial's centre.
    needle->rectData().pivot = {0.5f, 0};
    MakeImage(needle, {0.16f, 0.50f, 0.93f, 1})->setRaycastTarget(false);
    protractor->indicatorTransform = needle;

    // Above the screen's bottom row of buttons, which would hide its middle.
    engine::Text* label =
        MakeText(MakeRect(root, "AngleLabel", {0.5f, 0}, {0, 290}, {1000, 120}), "", 26);
    // The line strings five numbers together, so it may shrink to fit its box but never grows past
    // 26.
    label->setBestFit(true);
    label->setBestFitMaxSize(26);
    protractor->label = label;
    return root;
}

// --- Lifecycle ---

void Protractor::Start() {
    engine::Gyroscope& gyro = engine::Input::gyro();
    gyro.setEnabled(true);
    gyro.setUpdateInterval(kGyroInterval);
}

void Protractor::Update() {
    assert(label && indicatorTransform && "Protractor needs its scene parts");
    const engine::Gyroscope& gyro = engine::Input::gyro();
    const engine::Vector3 g = gyro.gravity();
    // The square root is never negative, so tilt stays within −90 to 90: gravity wholly along z
    // gives ±90, none along z gives 0.
    const double tilt =
        Degrees(engine::Mathf::Atan2(g.z, engine::Mathf::Sqrt(g.x * g.x + g.y * g.y)));
    const double roll = Degrees(engine::Mathf::Atan2(g.x, g.y));

    const engine::Vector3 e = gyro.attitude().eulerAngles();
    label->setText("手机与水平面的夹角: " + engine::ToString(tilt) + " / 手机绕自身旋转的角度为: " +
                   engine::ToString(roll) + "---" + "EulerAngles: " + engine::ToString(e.x) +
                   " / " + engine::ToString(e.y) + " / " + engine::ToString(e.z));

    // Roll −90 gives c −90, z −90 and the title "0.0°"; roll 30 is held at 0, giving z −180 and
    // "-90.0°".
    const float c = static_cast<float>(roll > 0 ? 0 : (roll < -180 ? -180 : roll));
    const float z = -90.0f - (c + 90.0f);
    indicatorTransform->setLocalEulerAngles({0, 0, z});
    UpdateTitleEvent.Raise(engine::FormatNumber(z + 90.0f, "0.0") + "°");
}

}  // namespace Halvex
