// The splash scene: the app's name while the ad package starts.

#include "app/shell/SplashPanel.h"
#include "app/shell/UiBuilder.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

using namespace Halvex;

using engine::Color;

// The scene has no buttons and hands its component no references, so the layout can change freely
// here. The name and slogan are placed from the centre, the starting hint from the bottom edge,
// which keeps it low on taller screens.
void BuildSplashScene(engine::Scene&) {
    engine::Node* canvas = MakeCanvas("Canvas");
    engine::Node* panel = MakeFill(canvas, "SplashPanel");
    MakeImage(panel, Color::white);
    panel->AddComponent<Halvex::SplashPanel>();
    MakeText(MakeRect(panel, "Logo", {0.5f, 0.5f}, {0, 200}, {900, 200}), "Halvex", 120);
    MakeText(MakeRect(panel, "Slogan", {0.5f, 0.5f}, {0, 40}, {900, 80}), "AR测量 · 实用工具箱", 48,
             Color{0.4f, 0.4f, 0.4f, 1});
    MakeText(MakeRect(panel, "StartingHint", {0.5f, 0}, {0, 160}, {900, 60}), "正在启动…", 36,
             Color{0.55f, 0.55f, 0.55f, 1});
}

}  // namespace scenes
