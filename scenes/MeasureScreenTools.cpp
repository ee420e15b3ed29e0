// The tool menu: a dimmed sheet with the fourteen tools in a grid of four columns, each an
// icon with a short name, and a close button.

#include <iterator>
#include <string>

#include "app/measure/MeasureType.h"
#include "app/measure/MenuPanel.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scenes/MeasureScreen.h"
#include "app/shell/UiBuilder.h"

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
const Color kDim{0, 0, 0, 0.6f};
const Color kAccent{0.16f, 0.50f, 0.93f, 1};

void MakeEntry(Node* grid, int index, Halvex::MenuPanel* menu) {
    const Entry& entry = kEntries[index];
    const float x = (index % kColumns - (kColumns - 1) / 2.0f) * kCell;
    const float y = -(index / kColumns) * kCell;
    Node* node = MakeRect(grid, std::string("Tool") + entry.name, {0.5f, 1}, {x, y}, {200, 210});
    // A clear image takes the tap over the whole cell.
    MakeImage(node, Color::clear);
    const int type = static_cast<int>(entry.type);
    node->AddComponent<engine::Button>()->onClick.Add([menu, type] { menu->OnTools(type); });

    engine::Image* icon = MakeImage(MakeRect(node, "Icon", {0.5f, 1}, {0, 0}, {150, 150}));
    icon->setSprite(engine::Resources::LoadSprite(std::string("UI/Tools/") + entry.icon));
    icon->setRaycastTarget(false);
    MakeText(MakeRect(node, "Label", {0.5f, 0}, {0, 0}, {210, 56}), entry.label, 34);
}

}  // namespace

Node* BuildToolsPanel(Node* parent, Halvex::MenuPanel* menu) {
    Node* panel = MakeFill(parent, "ToolsPanel");
    // The dim layer takes the taps beside the sheet.
    MakeImage(panel, kDim);
    Node* sheet = MakeRect(panel, "Sheet", {0.5f, 0.5f}, {0, 0}, {960, 1300});
    MakeImage(sheet, Color::white);
    MakeText(MakeRect(sheet, "Title", {0.5f, 1}, {0, -40}, {800, 90}), "测量工具", 52);

    Node* grid = MakeRect(sheet, "Grid", {0.5f, 1}, {0, -170}, {kColumns * kCell, 900});
    for (int i = 0; i < static_cast<int>(std::size(kEntries)); ++i) MakeEntry(grid, i, menu);

    auto* close = MakeButton(MakeRect(sheet, "ToolsCloseButton", {0.5f, 0}, {0, 50}, {600, 120}),
                             "关闭", 44, kAccent);
    ButtonLabel(close)->setColor(Color::white);
    close->onClick.Add([menu] { menu->OnToolsCloseButton(); });
    // Closed, as the screen's start-up leaves it; the first opening grows it in.
    panel->setLocalScale(engine::Vector3::zero);
    panel->SetActive(false);
    return panel;
}

}  // namespace scenes
