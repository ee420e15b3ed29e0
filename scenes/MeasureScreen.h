#pragma once
// MeasureScreen: the measuring screen that "Main" and "Normal" share, built under the
// scene's canvas: the menu bar with its MenuPanel, the nine tool panels, the tool menu,
// the hint overlay and the settings panel, with the measuring parts of MeasureRig, every
// reference wired and every button bound. docs/scenes.md lists the node names.
//
// MeasureScreen.cpp builds the menu bar, MeasureScreenTools.cpp the tool menu,
// MeasureScreenHints.cpp the hint overlay, MeasureScreenIcons.cpp the buttons' pictures.
// Called inside a scene build, so every part wakes once the build has wired it.

#include <memory>

#include "app/measure/MeasureRig.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

namespace Halvex {
class HintPanel;
class MenuPanel;
}  // namespace Halvex

namespace scenes {

struct MeasureScreen {
    engine::Node* menuPanel = nullptr;  // carries the MenuPanel
    Halvex::MenuPanel* menu = nullptr;
    Halvex::MeasureRig rig;
};

// Builds the screen under `canvas`. `ar`: over the camera image, without a background of
// its own; else on a plain background.
MeasureScreen BuildMeasureScreen(engine::Node* canvas, bool ar);

// The tool menu "ToolsPanel" under `parent`: one entry per tool ("ToolLength" …
// "ToolSunPosition", each calling MenuPanel::OnTools with its type) and the close button.
engine::Node* BuildToolsPanel(engine::Node* parent, Halvex::MenuPanel* menu);

// The hint overlay "HintPanel" under `parent`, active, its mask image on its own node.
Halvex::HintPanel* BuildHintPanel(engine::Node* parent);

// The measuring buttons' pictures: white signs on coloured discs.
std::shared_ptr<engine::Sprite> AddIcon();
std::shared_ptr<engine::Sprite> EndIcon();
std::shared_ptr<engine::Sprite> DeleteIcon();
std::shared_ptr<engine::Sprite> RaiseIcon();
std::shared_ptr<engine::Sprite> LowerIcon();

}  // namespace scenes
