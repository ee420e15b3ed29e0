// The measuring screen's menu bar: the MenuPanel with the result label, the top buttons,
// the nine tool panels, the measuring buttons and the settings panel, wired together.
//
// Sections: buttons · parts of the bar · the settings panel · the screen.

#include "scenes/MeasureScreen.h"

#include "app/measure/HintPanel.h"
#include "app/measure/MeasureMethod.h"
#include "app/measure/MenuPanel.h"
#include "app/measure/Nodes.h"
#include "app/shell/Dialog.h"
#include "app/shell/LongPressButton.h"
#include "app/shell/SettingPanel.h"
#include "app/shell/UiBuilder.h"
#include "app/tools/AchromatopsiaChart.h"
#include "app/tools/AstigmatismPanel.h"
#include "app/tools/GpsPanel.h"
#include "app/tools/HearingPanel.h"
#include "app/tools/LevelIndicator.h"
#include "app/tools/Protractor.h"
#include "app/tools/RespiratoryRatePanel.h"
#include "app/tools/SunMeterPanel.h"
#include "app/tools/VisualPanel.h"
#include "app/tools/WifiSignalMeter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MessageTarget.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace scenes {

using namespace Halvex;

using engine::Color;
using engine::Node;
using engine::Vector2;
using Halvex::MenuPanel;

namespace {

const Color kBackground{0.96f, 0.97f, 0.98f, 1};
const Color kAccent{0.16f, 0.50f, 0.93f, 1};
const Color kBar{0, 0, 0, 0.45f};

constexpr Vector2 kButtonSize{200, 200};
constexpr float kLevelSide = 240;

// --- Buttons ---

// A picture button whose pivot is `pivot` of its rect, placed at `position` from `anchor`.
Node* MakePictureNode(Node* parent, const char* name, Vector2 anchor, Vector2 pivot,
                      Vector2 position, Vector2 size, std::shared_ptr<engine::Sprite> picture) {
    Node* node = MakeRect(parent, name, anchor, position, size);
    node->rectData().pivot = pivot;
    auto* image = MakeImage(node);
    image->setSprite(std::move(picture));
    image->setPreserveAspect(true);
    return node;
}

template <class Handler>
Node* MakePictureButton(Node* parent, const char* name, Vector2 anchor, Vector2 pivot,
                        Vector2 position, std::shared_ptr<engine::Sprite> picture,
                        Handler onClick) {
    Node* node =
        MakePictureNode(parent, name, anchor, pivot, position, kButtonSize, std::move(picture));
    node->AddComponent<engine::Button>()->onClick.Add(std::move(onClick));
    return node;
}

// The raise and lower buttons act through their long-press, which repeats while held.
template <class Handler>
Node* MakeHoldButton(Node* parent, const char* name, Vector2 position,
                     std::shared_ptr<engine::Sprite> picture, Handler action) {
    Node* node =
        MakePictureNode(parent, name, {0, 0}, {0, 0}, position, kButtonSize, std::move(picture));
    node->AddComponent<Halvex::LongPressButton>()->MethodCallBack.Add(std::move(action));
    return node;
}

// --- Parts of the bar ---

// The nine tool panels, all hidden; their own builders where the tool has one.
void MakeToolPanels(Node* screen, MenuPanel* menu) {
    menu->levelPanel = Halvex::Protractor::Build(screen);
    menu->wifiSignalPanel = Halvex::WifiSignalMeter::Build(screen);
    menu->visualPanel = Halvex::VisualPanel::Build(screen);
    menu->astigmatismPanel = Halvex::AstigmatismPanel::Build(screen);
    menu->achromatopsiaPanel = Halvex::AchromatopsiaChart::Build(screen);
    menu->hearingPanel = Halvex::HearingPanel::Build(screen);
    menu->gpsPanel = Halvex::GpsPanel::Build(screen);
    menu->sunPositionPanel = Halvex::SunMeterPanel::Build(screen);
    menu->respiratoryRatePanel = Halvex::RespiratoryRatePanel::Build(screen);
    for (Node* panel :
         {menu->levelPanel.get(), menu->wifiSignalPanel.get(), menu->visualPanel.get(),
          menu->astigmatismPanel.get(), menu->achromatopsiaPanel.get(), menu->hearingPanel.get(),
          menu->gpsPanel.get(), menu->sunPositionPanel.get(), menu->respiratoryRatePanel.get()}) {
        panel->SetActive(false);
    }
}

// The result label between the back and settings buttons, and the tool and flashlight
// buttons below them.
void MakeTopBar(Node* screen, MenuPanel* menu) {
    Node* bar = MakeRect(screen, "ResultBar", {0.5f, 1}, {0, -120}, {600, 110});
    MakeImage(bar, kBar)->setRaycastTarget(false);
    Node* result = MakeFill(bar, "ResultText");
    engine::Text* label = MakeText(result, "", 48, Color::white);
    label->setBestFit(true);
    label->setBestFitMinSize(28);
    label->setBestFitMaxSize(48);
    menu->resultText = result;

    auto* back =
        MakeButton(MakeRect(screen, "BackButton", {0, 1}, {30, -120}, {200, 110}), "返回", 40);
    back->onClick.Add([menu] { menu->OnBackButton(); });
    auto* settings =
        MakeButton(MakeRect(screen, "SettingButton", {1, 1}, {-30, -120}, {200, 110}), "设置", 40);
    settings->onClick.Add([menu] { menu->OnSettingButton(); });

    Node* tools = MakePictureNode(screen, "ToolsButton", {0, 1}, {0, 1}, {30, -270}, {160, 160},
                                  engine::Resources::LoadSprite("UI/Tools/Length"));
    tools->AddComponent<engine::Button>()->onClick.Add([menu] { menu->OnToolsButton(); });
    menu->toolsButton = tools;
    // The tool menu's torch switch binds this button; the menu only holds it.
    Node* flashlight = MakePictureNode(screen, "FlashlightButton", {1, 1}, {1, 1}, {-30, -270},
                                       {160, 160}, engine::Resources::LoadSprite("UI/Light OFF"));
    flashlight->AddComponent<engine::Button>();
    menu->flashlightButton = flashlight;
}

// Add and end in the right column, raise and lower at the left edge, delete between them.
// Their places here are where the layouts move them on a 1080-wide screen.
void MakeMeasuringButtons(Node* screen, MenuPanel* menu) {
    menu->addButton = MakePictureButton(screen, "AddButton", {1, 0}, {0.5f, 0}, {-282, 366},
                                        AddIcon(), [menu] { menu->OnAddButton(); });
    menu->okButton = MakePictureButton(screen, "EndButton", {1, 0}, {0.5f, 0}, {-282, 75},
                                       EndIcon(), [menu] { menu->OnEndButton(); });
    MakePictureButton(screen, "DeleteButton", {0.5f, 0}, {0.5f, 0}, {0, 75}, DeleteIcon(),
                      [menu] { menu->OnDeleteButton(); });
    menu->incButton =
        MakeHoldButton(screen, "IncButton", {0, 366}, RaiseIcon(), [menu] { menu->OnIncButton(); });
    menu->decButton =
        MakeHoldButton(screen, "DecButton", {0, 75}, LowerIcon(), [menu] { menu->OnDecButton(); });
}

void WireHints(MenuPanel* menu, Halvex::HintPanel* hints) {
    menu->hintPanel = hints->node();
    menu->measureBtnHint = hints->measureBtnHint;
    menu->addBtnHint = hints->addBtnHint;
    menu->okBtnHint = hints->okBtnHint;
    menu->incBtnHint = hints->incBtnHint;
    menu->decBtnHint = hints->decBtnHint;
}

// --- The settings panel ---

// Hidden until the settings button shows it.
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

}  // namespace

// --- The screen ---

MeasureScreen BuildMeasureScreen(Node* canvas, bool ar) {
    MeasureScreen out;
    Node* screen = MakeFill(canvas, "MenuPanel");
    if (!ar) MakeImage(MakeFill(screen, "Background"), kBackground);
    auto* menu = screen->AddComponent<MenuPanel>();
    // The one entry the phone's Java side reaches by name.
    const engine::Ref<MenuPanel> menuRef = menu;
    screen->AddComponent<engine::MessageTarget>()->Bind("ReceiveMessage",
                                                        [menuRef](const std::string& msg) {
                                                            if (menuRef)
                                                                menuRef->ReceiveMessage(msg);
                                                        });
    // Slot 0 is not the screen's; the click is slot 1.
    menu->audioClips = {nullptr, engine::AudioClip::Load("Sounds/Click")};
    screen->AddComponent<engine::AudioSource>();
    menu->dialogTemplate = &Halvex::Dialog::Build;

    MakeToolPanels(screen, menu);
    MakeTopBar(screen, menu);
    out.rig = Halvex::BuildMeasureRig(screen);
    // The bubble level sits under the title, where it is seen while aiming, and reads the
    // surface under the reticle.
    Node* level = Halvex::LevelIndicator::Build(screen, kLevelSide);
    level->rectData().anchorMin = level->rectData().anchorMax = {0.5f, 1};
    level->rectData().anchoredPosition = {0, -340};
    level->GetComponent<Halvex::LevelIndicator>()->aimPanel = out.rig.aimPanel;
    menu->measureMethod = out.rig.measureMethod;
    menu->nodesBehaviour = out.rig.nodes;
    MakeMeasuringButtons(screen, menu);
    // The hints sit over the buttons they point at and under every modal panel: the tool
    // menu, and the dialogs the screen makes as its last children.
    WireHints(menu, BuildHintPanel(screen));
    menu->toolsPanel = BuildToolsPanel(screen, menu);

    menu->settingPanel = MakeSettingPanel(canvas);
    out.menuPanel = screen;
    out.menu = menu;
    return out;
}

}  // namespace scenes
