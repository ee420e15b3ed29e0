// The failure scene "Quit": why AR could not start, and the way into "Normal".

#include "app/shell/QuitPanel.h"
#include "app/shell/UiBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scenes/SceneBuilders.h"

namespace scenes {

using namespace Halvex;

using engine::Color;
using engine::Node;

// The component goes on the screen node before its widgets are made, because infoLabel and the
// button's handler both need its pointer. The label starts empty, so nothing is explained until
// text is set through infoLabel. The handler keeps a plain pointer; button and component live
// under the same screen node.
void BuildQuitScene(engine::Scene&) {
    Node* canvas = MakeCanvas("Canvas");
    Node* screen = MakeFill(canvas, "QuitPanel");
    MakeImage(screen, Color{0.96f, 0.97f, 0.98f, 1});
    auto* quit = screen->AddComponent<Halvex::QuitPanel>();

    MakeText(MakeRect(screen, "Title", {0.5f, 0.5f}, {0, 400}, {900, 120}), "提示", 60);
    quit->infoLabel =
        MakeText(MakeRect(screen, "InfoLabel", {0.5f, 0.5f}, {0, 100}, {920, 400}), "", 44);
    auto* ok = MakeButton(MakeRect(screen, "OKButton", {0.5f, 0.5f}, {0, -300}, {600, 140}), "确定",
                          48, Color{0.16f, 0.50f, 0.93f, 1});
    ButtonLabel(ok)->setColor(Color::white);
    ok->onClick.Add([quit] { quit->OnOK(); });
}

}  // namespace scenes
