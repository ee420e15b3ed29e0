/*
 * Checks how groups above a button or image decide whether the button is interactable, how its
 * image is tinted, how opaque an image draws and whether pointers are stopped. The tests build a
 * small node tree with the fixture's helpers, change it, and read the results from the widgets or
 * from the static group query. Tints that follow a group are read after running frames, while
 * alpha and pointer blocking are read straight after the setters. Each check builds on the state
 * left by the changes before it, so their order matters.
 */
#include "engine/ui/CanvasGroup.h"

#include <functional>

#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

const Color kGreyTint{0.78f, 0.78f, 0.78f, 0.5f};

class UiCanvasGroup : public uitest::UiTest {};

// Every change that can alter what the groups above a button allow shows in
// IsInteractable and in the button's tint once it has taken effect (a destroy at the end
// of its frame, the tint in the next).
TEST_F(UiCanvasGroup, ButtonsFollowEveryChangeOfTheGroupsAboveThem) {
    Node* canvas = MakeCanvas("Canvas");
    Node* panel = MakeRect("Panel", canvas, {0, 0}, {500, 500});
    Node* other = MakeRect("Other", canvas, {600, 0}, {400, 400});
    Button* button = MakeButton("OkButton", panel, {0, 0}, {100, 100}, nullptr);
    auto* image = button->node()->GetComponent<Image>();
    auto* panelGroup = panel->AddComponent<CanvasGroup>();
    auto* otherGroup = other->AddComponent<CanvasGroup>();
    // Set before the steps begin, so that moving the button under this group is by itself enough
    // to stop it.
    otherGroup->setInteractable(false);
    // One step assigns this and a later one destroys it. Both lambdas capture it by reference, so
    // they must stay in that order.
    CanvasGroup* canvasGroup = nullptr;

    struct Step {
        const char* what;
        std::function<void()> change;
        bool interactable;
    };
    // Steps are cumulative. Disabling the panel's group gives true although its interactable flag
    // is still false, and enabling it gives false again without setting the flag anew.
    const Step steps[] = {
        {"nothing in the way", [] {}, true},
        {"the panel's group stops interaction", [&] { panelGroup->setInteractable(false); }, false},
        {"the panel's group is disabled", [&] { panelGroup->setEnabled(false); }, true},
        {"the panel's group is enabled again", [&] { panelGroup->setEnabled(true); }, false},
        {"the panel's group allows interaction", [&] { panelGroup->setInteractable(true); }, true},
        {"the button moves under the other group", [&] { button->node()->SetParent(other); },
         false},
        {"the other group's node is hidden and shown",
         [&] {
             // No frame runs between hiding and showing, so the group has to count again after
             // both changes land in one step.
             other->SetActive(false);
             other->SetActive(true);
         },
         false},
        {"the button moves back", [&] { button->node()->SetParent(panel); }, true},
        {"a group on the canvas stops interaction",
         [&] {
             canvasGroup = canvas->AddComponent<CanvasGroup>();
             canvasGroup->setInteractable(false);
         },
         false},
        {"a second group on the panel changes nothing", [&] { panel->AddComponent<CanvasGroup>(); },
         false},
        {"the canvas's group is destroyed", [&] { Destroy(canvasGroup); }, true},
        {"the button is disabled itself", [&] { button->setInteractable(false); }, false},
    };
    for (const Step& step : steps) {
        step.change();
        e.Frame(uitest::kFrame);
        e.Frame(uitest::kFrame);
        EXPECT_EQ(button->IsInteractable(), step.interactable) << step.what;
        EXPECT_EQ(image->tintColor(), step.interactable ? Color::white : kGreyTint) << step.what;
    }
}

TEST_F(UiCanvasGroup, NestedGroupsMultiplyAlphaAndAnyOneStopsPointers) {
    Node* canvas = MakeCanvas("Canvas");
    Node* outer = MakeRect("Outer", canvas, {0, 0}, {500, 500});
    Node* inner = MakeRect("Inner", outer, {0, 0}, {400, 400});
    Image* image = MakeImage("Picture", inner, {0, 0}, {100, 100});
    auto* outerGroup = outer->AddComponent<CanvasGroup>();
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    outerGroup->setAlpha(0.5f);
    innerGroup->setAlpha(0.5f);
    // Outer 0.5 times inner 0.5 gives 0.25.
    EXPECT_FLOAT_EQ(image->drawColor().a, 0.25f);
    EXPECT_TRUE(CanvasGroup::BlocksRaycastsAt(image->node()));

    outerGroup->setBlocksRaycasts(false);
    EXPECT_FALSE(CanvasGroup::BlocksRaycastsAt(image->node()));
    // The parent of the outer node is the canvas node, above both groups, so the setting must not
    // reach upwards.
    EXPECT_TRUE(CanvasGroup::BlocksRaycastsAt(outer->parent()));
    // Hiding and showing must keep both settings: alpha becomes 0.5 * 1 = 0.5 and pointers still
    // pass.
    outer->SetActive(false);
    outer->SetActive(true);
    innerGroup->setAlpha(1);
    EXPECT_FLOAT_EQ(image->drawColor().a, 0.5f);
    EXPECT_FALSE(CanvasGroup::BlocksRaycastsAt(image->node()));
    // A disabled group drops out of both results, even though its alpha is still 0.5 and its
    // blocking flag still false.
    outerGroup->setEnabled(false);
    EXPECT_FLOAT_EQ(image->drawColor().a, 1.0f);
    EXPECT_TRUE(CanvasGroup::BlocksRaycastsAt(image->node()));
}

// The tint is made again only when something changed: a press shown by the tint stays
// through the frames while the finger is down.
TEST_F(UiCanvasGroup, PressedTintLastsWhileNothingChanges) {
    Node* canvas = MakeCanvas("Canvas");
    Button* button = MakeButton("OkButton", canvas, {0, 0}, {100, 100}, nullptr);
    auto* image = button->node()->GetComponent<Image>();
    const Color pressed = button->colors().pressedColor;
    e.Frame(uitest::kFrame);
    EventSystem::PointerDown({50, 50});
    for (int i = 0; i < 3; ++i) e.Frame(uitest::kFrame);
    EXPECT_EQ(image->tintColor(), pressed);
    // A new group that changes only alpha leaves the button interactable, so it must not replace
    // the pressed tint.
    canvas->AddComponent<CanvasGroup>()->setAlpha(0.5f);
    e.Frame(uitest::kFrame);
    EXPECT_EQ(image->tintColor(), pressed);
    // No frame follows the release, so the release itself has to bring the white tint back.
    EventSystem::PointerUp({50, 50});
    EXPECT_EQ(image->tintColor(), Color::white);
}

}  // namespace
