// The measuring scenes "Main" (with AR) and "Normal" (without). For now each is a title
// with its settings panel, a settings button that shows it and a back button to "Start";
// "Main" also holds the AR platform switch with the AR engine's node tree.

#include "app/shell/PlatformManager.h"
#include "app/shell/SettingPanel.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiBuilder.h"

namespace scenes {

using engine::Color;
using engine::Node;

namespace {

const Color kBackground{0.96f, 0.97f, 0.98f, 1};
const Color kAccent{0.16f, 0.50f, 0.93f, 1};

// The settings panel, hidden until the settings button shows it.
Node* MakeSettingPanel(Node* canvas) {
    Node* panel = MakeFill(canvas, "SettingPanel");
    MakeImage(panel, Color{0, 0, 0, 0.6f});
    auto* settings = panel->AddComponent<Halvex::SettingPanel>();

    Node* dialog = MakeRect(panel, "Dialog", {0.5f, 0.5f}, {0, 0}, {900, 600});
    MakeImage(dialog, Color::white);
    MakeText(MakeRect(dialog, "Title", {0.5f, 1}, {0, -50}, {800, 100}), "设置", 56);
    auto* toggle = MakeToggle(MakeRect(dialog, "HintToggle", {0.5f, 0.5f}, {0, 20}, {760, 120}),
                              "显示测量工具的使用提示", 40);
    toggle->onValueChanged.Add([settings](bool) { settings->OnToggleHint(); });
    settings->showHintToggle = toggle;
    auto* close = MakeButton(MakeRect(dialog, "SettingCloseButton", {0.5f, 0}, {0, 50}, {600, 120}),
                             "关闭", 44, kAccent);
    ButtonLabel(close)->setColor(Color::white);
    close->onClick.Add([settings] { settings->OnClose(); });

    panel->SetActive(false);
    return panel;
}

// The screen both scenes share for now: the title, the settings and back buttons.
void BuildMeasureScreen(const std::string& title) {
    Node* canvas = MakeCanvas("Canvas");
    Node* screen = MakeFill(canvas, "MeasurePanel");
    MakeImage(screen, kBackground);
    MakeText(MakeRect(screen, "Title", {0.5f, 1}, {0, -120}, {700, 120}), title, 60);

    auto* back =
        MakeButton(MakeRect(screen, "BackButton", {0, 1}, {30, -120}, {200, 110}), "返回", 40);
    back->onClick.Add([] { engine::SceneManager::LoadScene("Start"); });

    Node* settings = MakeSettingPanel(canvas);
    auto* open =
        MakeButton(MakeRect(screen, "SettingButton", {1, 1}, {-30, -120}, {200, 110}), "设置", 40);
    open->onClick.Add([settings] { settings->SetActive(true); });
}

}  // namespace

void BuildMainScene(engine::Scene&) {
    BuildMeasureScreen("AR测量");
    Node* platforms = Node::Create("PlatformManager");
    auto* manager = platforms->AddComponent<Halvex::PlatformManager>();
    manager->huaweiAR = Node::Create("HuaweiAR", platforms);
    // Another AR platform's tree; this app never switches it on.
    manager->arkit = Node::Create("ARKit", platforms);
}

void BuildNormalScene(engine::Scene&) {
    BuildMeasureScreen("普通测量");
}

}  // namespace scenes
