// The sandbox scene: a canvas with a tap counter, a cover panel and a status line.

#include "app/shell/UiBuilder.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "scenes/SandboxPanel.h"

namespace scenes {

using namespace Halvex;

using engine::Color;

void BuildSandboxScene(engine::Scene&) {
    engine::Node* canvas = MakeCanvas("Canvas");
    MakeImage(MakeFill(canvas, "Background"), Color{0.95f, 0.95f, 0.95f, 1});
    // Added before the widgets, since the click handlers below capture its pointer and its
    // references are filled in as each widget is made.
    auto* panel = canvas->AddComponent<SandboxPanel>();

    MakeText(MakeRect(canvas, "Title", {0.5f, 1}, {0, -80}, {900, 100}), "Halvex sandbox", 56);
    // The starting text repeats the pattern that OnTap writes, which replaces the whole string; a
    // change of wording has to be made in both places.
    panel->counter =
        MakeText(MakeRect(canvas, "Counter", {0.5f, 0.5f}, {0, 300}, {800, 100}), "Taps: 0", 48);
    panel->status =
        MakeText(MakeRect(canvas, "Status", {0.5f, 0.5f}, {0, 180}, {800, 80}), "Starting", 40);

    auto* tap =
        MakeButton(MakeRect(canvas, "TapButton", {0.5f, 0.5f}, {0, 0}, {500, 140}), "Tap me");
    tap->onClick.Add([panel] { panel->OnTap(); });
    auto* show =
        MakeButton(MakeRect(canvas, "CoverButton", {0.5f, 0.5f}, {0, -200}, {500, 140}), "Cover");
    show->onClick.Add([panel] { panel->OnShowCover(); });

    engine::Node* cover = MakeFill(canvas, "CoverPanel");
    MakeImage(cover, Color{0, 0, 0, 0.6f});
    MakeText(MakeRect(cover, "CoverText", {0.5f, 0.5f}, {0, 200}, {900, 100}), "Covered", 48,
             Color::white);
    auto* close =
        MakeButton(MakeRect(cover, "CloseButton", {0.5f, 0.5f}, {0, -200}, {500, 140}), "Close");
    close->onClick.Add([panel] { panel->OnCloseCover(); });
    // Switched off last, once its children and handler are in place. The close button sits inside
    // the cover and so vanishes with it; the button that brings it back is outside.
    cover->SetActive(false);
    panel->cover = cover;
}

}  // namespace scenes
