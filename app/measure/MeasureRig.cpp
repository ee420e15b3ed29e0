/*
 * Builds the measuring nodes in code and joins them by pointer. BuildMeasureRig makes the camera,
 * then the reticle panel, which the measurement nodes and the method selector both receive, so it
 * has to exist before them. The small helpers above it draw the button icons pixel by pixel, place
 * UI nodes and bind the taps. The pointers returned in MeasureRig refer to components that belong
 * to their nodes.
 */
#include "app/measure/MeasureRig.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "app/measure/ARCamera.h"
#include "app/measure/AimPanel.h"
#include "app/measure/MeasureMethod.h"
#include "app/measure/MeasureTemplates.h"
#include "app/measure/Nodes.h"
#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/ar/ArFrame.h"

namespace Halvex {

using engine::Color;
using engine::Node;
using engine::Vector2;

namespace {

// Chinese for "Please aim the reticle at a recognised plane".
constexpr const char* kNoPlaneMessage = "请将准心对准已识别的平面";

// --- Method button icons, drawn in code: white shapes on a clear ground ---

// `inside` takes a point of the icon in -1..1 (y up) and tells whether it is white.
template <class Shape>
std::shared_ptr<engine::Sprite> Icon(const char* name, Shape inside) {
    constexpr int kSize = 96;
    // Four bytes a pixel, all zero at first, so whatever the shape leaves out stays fully
    // transparent.
    std::vector<std::uint8_t> pixels(kSize * kSize * 4, 0);
    for (int row = 0; row < kSize; ++row) {
        for (int col = 0; col < kSize; ++col) {
            // Samples the pixel's centre: column 0 gives x = 0.5 / 96 * 2 - 1, about -0.99, and
            // row 0 gives y of about 0.99, so the first row is the top of the icon.
            const float x = (col + 0.5f) / kSize * 2 - 1;
            const float y = 1 - (row + 0.5f) / kSize * 2;
            if (!inside(x, y)) continue;
            std::uint8_t* p = &pixels[(row * kSize + col) * 4];
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    }
    return std::make_shared<engine::Sprite>(kSize, kSize, std::move(pixels), name);
}

std::shared_ptr<engine::Sprite> AimIcon() {
    return Icon("AimMethod", [](float x, float y) {
        // A ring, four arms and a centre dot. The arms start at 0.3 and the dot ends at 0.12,
        // which leaves a clear gap: the point (0, 0.2) is in none of the three.
        const float r = std::sqrt(x * x + y * y);
        const bool ring = r > 0.62f && r < 0.78f;
        const bool cross = (std::fabs(x) < 0.05f && std::fabs(y) > 0.3f && std::fabs(y) < 0.95f) ||
                           (std::fabs(y) < 0.05f && std::fabs(x) > 0.3f && std::fabs(x) < 0.95f);
        return ring || cross || r < 0.12f;
    });
}

std::shared_ptr<engine::Sprite> PhoneCornerIcon() {
    return Icon("PhoneCornerMethod", [](float x, float y) {
        // The outline is the outer rectangle minus one 0.08 smaller on each side. The filled disc
        // of radius 0.2 sits on the corner (-0.45, -0.85), the lower left, to mark the measuring
        // corner.
        const bool body = std::fabs(x) < 0.45f && std::fabs(y) < 0.85f;
        const bool hollow = std::fabs(x) < 0.37f && std::fabs(y) < 0.77f;
        const float cx = x + 0.45f, cy = y + 0.85f;
        return (body && !hollow) || cx * cx + cy * cy < 0.2f * 0.2f;
    });
}

// --- Parts ---

Node* MakeUiNode(const char* name, Node* parent, Vector2 anchor, Vector2 position, Vector2 size) {
    Node* node = Node::CreateUI(name, parent);
    engine::RectData& r = node->rectData();
    // Both anchors meet in one point, so `size` is the node's own size and does not grow with the
    // parent.
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return node;
}

engine::Camera* MakeCamera() {
    Node* node = Node::Create("ARCamera");
    auto* camera = node->AddComponent<engine::Camera>();
    camera->setIsMain(true);
    // Taken from the AR frame's constant, so that drawn nodes and the camera image share one field
    // of view.
    camera->setFieldOfView(platform::ar::ArFrame::kFieldOfView);
    node->AddComponent<ARCamera>();
    return camera;
}

AimPanel* MakeAimPanel() {
    Node* root = Node::Create("AimPanel");
    auto* panel = root->AddComponent<AimPanel>();
    // Set before the reticle is made, because the template captures this very material; a colour
    // change through the panel then reaches both ring and dot.
    panel->material = std::make_shared<engine::Material>("Aim", Color::white);
    panel->aim = engine::Instantiate(MakeReticleTemplate(panel->material), root);

    // The message has a canvas of its own, so it comes and goes with the panel's node.
    Node* canvasNode = Node::CreateUI("AimCanvas", root);
    canvasNode->AddComponent<engine::Canvas>();
    auto* scaler = canvasNode->AddComponent<engine::CanvasScaler>();
    scaler->setUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // Sizes below are in units of a screen 1080 wide; matching by width alone, the 900-unit
    // message takes five sixths of the width on any screen shape.
    scaler->setReferenceResolution({1080, 1920});
    scaler->setMatchWidthOrHeight(0);
    Node* message = MakeUiNode("Message", canvasNode, {0.5f, 0.5f}, {0, -160}, {900, 90});
    auto* text = message->AddComponent<engine::Text>();
    text->setText(kNoPlaneMessage);
    text->setFontSize(40);
    text->setColor(Color::white);
    text->setAlignment(engine::TextAnchor::MiddleCenter);
    // The text lies across the middle of the screen and must not catch taps.
    text->setRaycastTarget(false);
    panel->message = message;
    return panel;
}

Nodes* MakeNodes(AimPanel* aimPanel) {
    auto* nodes = Node::Create("Nodes")->AddComponent<Nodes>();
    nodes->aimPanel = aimPanel;
    nodes->lineTemplate = MakeLineTemplate();
    nodes->planeTemplate = MakePolygonTemplate();
    // Needs `lineTemplate` assigned first: the circle's radius lines come from a copy of it and
    // share its meshes and materials.
    nodes->circleTemplate = MakeCircleTemplate(nodes->lineTemplate);
    return nodes;
}

template <class Handler>
Node* MakeMethodButton(const char* name, Node* parent, std::shared_ptr<engine::Sprite> icon,
                       Handler onClick) {
    // Both buttons share one place: only the current method's is ever shown.
    Node* node = MakeUiNode(name, parent, {1, 0}, {-120, 520}, {100, 100});
    auto* image = node->AddComponent<engine::Image>();
    image->setSprite(std::move(icon));
    image->setPreserveAspect(true);
    // The handler is moved into the button's click event, so whatever it captures lives as long as
    // that event keeps it.
    node->AddComponent<engine::Button>()->onClick.Add(std::move(onClick));
    return node;
}

MeasureMethod* MakeMeasureMethod(Node* menu, AimPanel* aimPanel) {
    Node* root = Node::CreateUI("MeasureMethod", menu);
    root->StretchToParent();
    auto* measureMethod = root->AddComponent<MeasureMethod>();
    measureMethod->aimPanel = aimPanel;
    // The handlers hold this reference instead of a bare pointer and test it on each tap, so a tap
    // after the component is gone does nothing.
    const engine::Ref<MeasureMethod> self = measureMethod;
    measureMethod->aimMethod = MakeMethodButton("AimMethod", root, AimIcon(), [self] {
        if (self) self->OnAimMethod();
    });
    measureMethod->phoneCornerMethod =
        MakeMethodButton("PhoneCornerMethod", root, PhoneCornerIcon(), [self] {
            if (self) self->OnPhoneCornerMethod();
        });
    return measureMethod;
}

}  // namespace

MeasureRig BuildMeasureRig(Node* menu) {
    // Checked only in builds with assertions on; elsewhere the caller alone must see to it.
    assert(menu && menu->hasRect() && "the method buttons go on a UI node");
    MeasureRig rig;
    rig.camera = MakeCamera();
    rig.aimPanel = MakeAimPanel();
    rig.nodes = MakeNodes(rig.aimPanel);
    rig.measureMethod = MakeMeasureMethod(menu, rig.aimPanel);
    return rig;
}

}  // namespace Halvex
