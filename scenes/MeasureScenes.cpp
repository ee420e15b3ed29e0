// The measuring scenes: "Main" measures in the camera image with AR, "Normal" runs the
// same screen without AR tracking and starts on the level tool. "Main" also holds the AR
// platform switch with the AR engine's node tree.

#include "app/ar/ArSessionRig.h"
#include "app/ar/GuidanceRig.h"
#include "app/measure/MenuPanel.h"
#include "app/shell/PlatformManager.h"
#include "app/shell/UiBuilder.h"
#include "engine/core/Scene.h"
#include "scenes/MeasureScreen.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

using namespace Halvex;

using engine::Node;

void BuildMainScene(engine::Scene&) {
    // First, so the session's update comes before everything that reads its frame.
    Halvex::ArSessionRig session = Halvex::BuildArSession();
    Node* canvas = MakeCanvas("Canvas");
    MeasureScreen screen = BuildMeasureScreen(canvas, /*ar=*/true);
    // The guidance leads until a plane is found, then reveals the reticle and the menu.
    Halvex::BuildGuidance(canvas, {session.worldARController, screen.rig.aimPanel, screen.menuPanel,
                                   screen.menu->levelPanel.get(), screen.menu->hintPanel.get()});

    Node* platforms = Node::Create("PlatformManager");
    auto* manager = platforms->AddComponent<Halvex::PlatformManager>();
    manager->huaweiAR = Node::Create("HuaweiAR", platforms);
    // Another AR platform's tree; this app never switches it on.
    manager->arkit = Node::Create("ARKit", platforms);
}

void BuildNormalScene(engine::Scene&) {
    BuildMeasureScreen(MakeCanvas("Canvas"), /*ar=*/false);
}

}  // namespace scenes
