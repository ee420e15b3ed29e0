// The measuring scenes: "Main" measures in the camera image with AR, "Normal" runs the
// same screen without AR tracking and starts on the level tool. "Main" also holds the AR
// platform switch with the AR engine's node tree.

#include "app/measure/ArSessionStandIn.h"
#include "app/shell/PlatformManager.h"
#include "engine/core/Scene.h"
#include "scenes/MeasureScreen.h"
#include "scenes/SceneBuilders.h"
#include "app/shell/UiBuilder.h"

namespace scenes {

using namespace Halvex;

using engine::Node;

void BuildMainScene(engine::Scene&) {
    // First, so the session's update comes before everything that reads its frame.
    auto* session = Node::Create("ARSession")->AddComponent<Halvex::ArSessionStandIn>();
    MeasureScreen screen = BuildMeasureScreen(MakeCanvas("Canvas"), /*ar=*/true);
    // Shown once the AR session has found a plane.
    screen.menuPanel->SetActive(false);
    session->menuPanel = screen.menuPanel;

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
