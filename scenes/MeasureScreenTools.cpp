// The tool menu: a dimmed sheet with the fourteen tools in a grid of four columns, each an
// icon with a short name; below them the torch, the thermometer, the document page and the
// floor-plan app, the thermometer's readout (shown by its entry), and a close button.

#include <iterator>
#include <string>

#include "app/measure/MeasureType.h"
#include "app/measure/MenuPanel.h"
#include "app/shell/ScreenCover.h"
#include "app/shell/UiBuilder.h"
#include "app/tools/FlashLightUtils.h"
#include "app/tools/Thermometer.h"
#include "app/tools/ToolsPanel.h"
#include "engine/core/Node.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/MeasureScreen.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

using namespace Halvex;

using engine::Color;
using engine::Node;
using Halvex::MeasureType;

namespace {

struct Entry {
    MeasureType type;
    const char* name;   // node "Tool<name>"
    const char* icon;   // under UI/Tools/
    const char* label;  // kept apart from the tools' titles
};

constexpr Entry kEntries[] = {
    {MeasureType::Length, "Length", "Length", "长度"},
    {MeasureType::Height, "Height", "Height", "高度"},
    {MeasureType::Area, "Area", "Area", "面积"},
    {MeasureType::Circle, "Circle", "Circle", "圆"},
    {MeasureType::Volume, "Volume", "Volume", "体积"},
    {MeasureType::Level, "Level", "Level", "水平仪"},
    {MeasureType::WifiSignal, "WifiSignal", "WifiSignal", "WIFI"},
    {MeasureType::Visual, "Visual", "Vision", "视力"},
    {MeasureType::Astigmatism, "Astigmatism", "Astigmatism", "散光"},
    {MeasureType::Achromatopsia, "Achromatopsia", "Achromatopsia", "色盲"},
    {MeasureType::Hearing, "Hearing", "Hearing", "听力"},
    {MeasureType::GpsArea, "GpsArea", "GpsArea", "GPS面积"},
    {MeasureType::RespiratoryRate, "RespiratoryRate", "RespiratoryRate", "呼吸"},
    {MeasureType::SunPosition, "SunPosition", "SunPosition", "太阳"},
};
static_assert(std::size(kEntries) == static_cast<int>(MeasureType::Count));

constexpr int kColumns = 4;
constexpr float kCell = 220;
constexpr float kGridTop = -150;
constexpr float kExtrasTop = kGridTop - 4 * kCell;
constexpr float kThermometerY = kExtrasTop - kCell - 75;
const Color kDim{0, 0, 0, 0.6f};
const Color kAccent{0.16f, 0.50f, 0.93f, 1};

// A cell of four columns under `parent`: a clear image over the cell that takes the tap
// (and that the menu marks), an icon and a short name.
Node* MakeCell(Node* parent, const std::string& name, int index, const std::string& icon,
               const char* label) {
    const float x = (index % kColumns - (kColumns - 1) / 2.0f) * kCell;
    const float y = -(index / kColumns) * kCell;
    Node* node = MakeRect(parent, name, {0.5f, 1}, {x, y}, {200, 210});
    MakeImage(node, Color::clear);
    engine::Image* picture = MakeImage(MakeRect(node, "Icon", {0.5f, 1}, {0, 0}, {150, 150}));
    picture->setSprite(engine::Resources::LoadSprite(icon));
    picture->setPreserveAspect(true);
    picture->setRaycastTarget(false);
    MakeText(MakeRect(node, "Label", {0.5f, 0}, {0, 0}, {210, 56}), label, 34);
    return node;
}

void MakeEntry(Node* grid, int index, Halvex::MenuPanel* menu, Halvex::ToolsPanel* tools) {
    const Entry& entry = kEntries[index];
    Node* node = MakeCell(grid, std::string("Tool") + entry.name, index,
                          std::string("UI/Tools/") + entry.icon, entry.label);
    const int type = static_cast<int>(entry.type);
    const engine::Ref<engine::Image> mark = node->GetComponent<engine::Image>();
    node->AddComponent<engine::Button>()->onClick.Add([menu, tools, type, mark] {
        menu->OnTools(type);
        tools->OnTools(mark.get());
    });
}

// The torch, the thermometer, the document page and the floor-plan app, under the grid.
void MakeExtras(Node* sheet, Node* panel, Halvex::MenuPanel* menu, Halvex::ToolsPanel* tools) {
    Node* extras = MakeRect(sheet, "Extras", {0.5f, 1}, {0, kExtrasTop}, {kColumns * kCell, kCell});

    auto* torch = panel->AddComponent<Halvex::FlashLightUtils>();
    // The torch's state shows on the measuring screen's button, which presses the same switch.
    torch->lightIco = menu->flashlightButton->GetComponent<engine::Image>();
    const engine::Ref<Halvex::FlashLightUtils> torchRef = torch;
    auto press = [torchRef] {
        if (torchRef) torchRef->OnLigthControl();
    };
    MakeCell(extras, "ToolFlashLight", 0, Halvex::FlashLightUtils::kLightOffIcon, "手电筒")
        ->AddComponent<engine::Button>()
        ->onClick.Add(press);
    menu->flashlightButton->GetComponent<engine::Button>()->onClick.Add(press);

    Node* readout = Halvex::Thermometer::Build(sheet, kThermometerY);
    readout->SetActive(false);
    const engine::Ref<Node> readoutRef = readout;
    MakeCell(extras, "ToolThermometer", 1, "UI/Tools/Thermometer", "温湿度")
        ->AddComponent<engine::Button>()
        ->onClick.Add([readoutRef] { readoutRef->SetActive(!readoutRef->activeSelf()); });

    MakeCell(extras, "ToolDoc", 2, "UI/Tools/Doc", "说明")
        ->AddComponent<engine::Button>()
        ->onClick.Add([tools] { tools->OnDoc(); });
    MakeCell(extras, "ToolLayout", 3, "UI/Tools/Layout", "户型图")
        ->AddComponent<engine::Button>()
        ->onClick.Add([tools] { tools->OnLayout(); });
}

}  // namespace

Node* BuildToolsPanel(Node* parent, Halvex::MenuPanel* menu) {
    Node* panel = MakeFill(parent, "ToolsPanel");
    // The dim layer takes the taps beside the sheet; it covers the whole screen while the
    // menu grows in.
    Node* dim = MakeFill(panel, "Dim");
    MakeImage(dim, kDim);
    dim->AddComponent<Halvex::ScreenCover>();
    auto* tools = panel->AddComponent<Halvex::ToolsPanel>();
    tools->docTemplate = &WebViewPanelTemplate;
    Node* sheet = MakeRect(panel, "Sheet", {0.5f, 0.5f}, {0, 0}, {960, 1620});
    MakeImage(sheet, Color::white);
    MakeText(MakeRect(sheet, "Title", {0.5f, 1}, {0, -40}, {800, 90}), "测量工具", 52);

    Node* grid = MakeRect(sheet, "Grid", {0.5f, 1}, {0, kGridTop}, {kColumns * kCell, 4 * kCell});
    tools->toolsContent = grid;
    for (int i = 0; i < static_cast<int>(std::size(kEntries)); ++i) {
        MakeEntry(grid, i, menu, tools);
    }
    MakeExtras(sheet, panel, menu, tools);

    auto* close = MakeButton(MakeRect(sheet, "ToolsCloseButton", {0.5f, 0}, {0, 50}, {600, 120}),
                             "关闭", 44, kAccent);
    ButtonLabel(close)->setColor(Color::white);
    close->onClick.Add([menu] { menu->OnToolsCloseButton(); });
    // Closed, as the screen's start-up leaves it; the first opening grows it in. It stays
    // active through the build, so that its torch switch wakes with the screen: the screen
    // hides it as it starts.
    panel->setLocalScale(engine::Vector3::zero);
    return panel;
}

}  // namespace scenes
