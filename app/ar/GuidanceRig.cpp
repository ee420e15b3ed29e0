/*
 * Builds the guidance panel and its controller out of nodes and components, drawing the phone
 * animation in memory instead of loading it. BuildGuidance has MakePanel create the node tree and
 * fill the panel behaviour's fields, then adds a CanvasManager and points it at the new panel and
 * the caller's targets. Both components use their fields in Awake without null tests, so the
 * fields must be set before the nodes wake. PhoneSway keeps its frames in a static that lives
 * until the program ends.
 */
#include "app/ar/GuidanceRig.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "app/ar/CanvasManager.h"
#include "app/ar/DemonstrationPanelBehaviour.h"
#include "app/ar/WorldARController.h"
#include "app/measure/AimPanel.h"
#include "app/shell/ImageAnimation.h"
#include "app/shell/UiBuilder.h"
#include "app/tools/FlashLightUtils.h"
#include "engine/core/Node.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Halvex {

using engine::Node;
using engine::Sprite;

namespace {

// What the hint says while the search has just begun.
constexpr const char* kFirstHint = "请将摄像头对准地面或桌面，缓慢左右移动手机，识别平面。";

// --- The phone's picture ---

constexpr int kPictureWidth = 180;
constexpr int kPictureHeight = 135;
constexpr int kSwayPositions = 12;
constexpr int kFramesPerPosition = 4;  // 48 frames of 0.04 s: one sway in about 2 s
// May be at most 63, the margin (180 - 54) / 2 beside the body, because PhonePicture does not
// clip: at 48 the left edge runs from 15 to 111 and the right edge reaches 165 of 180.
constexpr int kSwayPixels = 48;

// A phone seen from the front, `offset` pixels right of the picture's centre.
std::shared_ptr<Sprite> PhonePicture(int offset) {
    constexpr int kBodyWidth = 54, kBodyHeight = 100, kBorder = 5;
    // Four bytes a pixel, all zero at first, so pixels outside the body stay transparent.
    std::vector<std::uint8_t> pixels(kPictureWidth * kPictureHeight * 4, 0);
    const int left = (kPictureWidth - kBodyWidth) / 2 + offset;
    const int top = (kPictureHeight - kBodyHeight) / 2;
    for (int y = top; y < top + kBodyHeight; ++y) {
        for (int x = left; x < left + kBodyWidth; ++x) {
            // The frame is 5 pixels at the sides, 10 at the top and 15 at the bottom, which leaves
            // a screen of 44 by 75.
            const bool screen = x >= left + kBorder && x < left + kBodyWidth - kBorder &&
                                y >= top + 2 * kBorder && y < top + kBodyHeight - 3 * kBorder;
            std::uint8_t* p = &pixels[(y * kPictureWidth + x) * 4];
            p[0] = screen ? 110 : 45;
            p[1] = screen ? 190 : 48;
            p[2] = screen ? 250 : 56;
            p[3] = 255;
        }
    }
    return std::make_shared<Sprite>(kPictureWidth, kPictureHeight, std::move(pixels),
                                    "DemoPhone" + std::to_string(offset));
}

// The phone swaying left and right; made once, shared by every guidance panel.
const std::vector<std::shared_ptr<Sprite>>& PhoneSway() {
    static const std::vector<std::shared_ptr<Sprite>> frames = [] {
        std::vector<std::shared_ptr<Sprite>> out;
        for (int i = 0; i < kSwayPositions; ++i) {
            // Steps of 30 degrees: the offsets run 0, 24, 42, 48, 42, 24, 0 and then the same to
            // the left, so the phone slows near each end. The last step, -24, leads back into the
            // first.
            const double angle = 2.0 * std::numbers::pi * i / kSwayPositions;
            const auto picture =
                PhonePicture(static_cast<int>(std::lround(kSwayPixels * std::sin(angle))));
            // The copies share one picture, so 48 frames hold 12 sprites.
            out.insert(out.end(), kFramesPerPosition, picture);
        }
        return out;
    }();
    return frames;
}

// --- The panel ---

DemonstrationPanelBehaviour* MakePanel(Node* canvas) {
    Node* panel = MakeFill(canvas, "DemonstrationPanel");
    auto* demo = panel->AddComponent<DemonstrationPanelBehaviour>();

    Node* show = MakeRect(panel, "DemoShow", {0.5f, 0.5f}, {0, 80}, {900, 760});
    MakeImage(show, {1, 1, 1, 0.9f});
    demo->show = show;

    Node* device = MakeRect(show, "DemoDevice", {0.5f, 1}, {0, -50}, {480, 360});
    auto* picture = MakeImage(device);
    picture->setPreserveAspect(true);
    picture->setRaycastTarget(false);
    auto* sway = device->AddComponent<ImageAnimation>();
    sway->image = picture;
    sway->sprites = PhoneSway();
    demo->device = device;

    Node* label = MakeRect(show, "DemoLabel", {0.5f, 0}, {0, 30}, {820, 280});
    MakeText(label, kFirstHint, 44, engine::Text::kDefaultColor)->setBestFit(true);
    demo->label = label;

    // Waits below the bottom edge until the slow-movement hint brings it in.
    Node* flashLight = MakeRect(panel, "DemoFlashLight", {1, 0},
                                {-130, DemonstrationPanelBehaviour::kFlashLightOutY}, {150, 150});
    // The slides place the button's centre.
    flashLight->rectData().pivot = {0.5f, 0.5f};
    auto* icon = MakeImage(flashLight);
    icon->setSprite(engine::Resources::LoadSprite(FlashLightUtils::kLightOffIcon));
    icon->setPreserveAspect(true);
    // Placed on the panel and not on the button, because DemonstrationPanelBehaviour looks for it
    // on its own node.
    auto* torch = panel->AddComponent<FlashLightUtils>();
    torch->lightIco = icon;
    engine::Ref<FlashLightUtils> torchRef = torch;
    flashLight->AddComponent<engine::Button>()->onClick.Add([torchRef] {
        if (torchRef) torchRef->OnLigthControl();
    });
    demo->flashLight = flashLight;
    return demo;
}

}  // namespace

GuidanceRig BuildGuidance(Node* canvas, const GuidanceTargets& targets) {
    assert(canvas && canvas->hasRect());
    assert(targets.worldARController && targets.aimPanel && targets.menuPanel &&
           targets.levelPanel && targets.hintPanel);
    GuidanceRig rig;
    rig.demonstration = MakePanel(canvas);
    rig.demonstration->aimPanel = targets.aimPanel;

    rig.canvasManager = canvas->AddComponent<CanvasManager>();
    rig.canvasManager->demonstrationPanel = rig.demonstration->node();
    rig.canvasManager->levelPanel = targets.levelPanel;
    // CanvasManager shows and hides the reticle's node, whereas the panel behaviour above got the
    // component for its bShow flag.
    rig.canvasManager->aimPanel = targets.aimPanel->node();
    rig.canvasManager->menuPanel = targets.menuPanel;
    rig.canvasManager->hintPanel = targets.hintPanel;
    rig.canvasManager->worldARController = targets.worldARController;
    return rig;
}

}  // namespace Halvex
