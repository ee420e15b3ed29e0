/*
 * Checks that a button counts a click for a press and release on it, and that its tint follows its
 * state. Pointer events go through the static EventSystem to the button, which raises the click
 * and tints its target image. Changes made on the button itself work at once, while a canvas
 * group's change is checked after a frame has run.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using uitest::kFrame;

namespace {

class UiButton : public uitest::UiTest {};

const Color kGreyTint{0.78f, 0.78f, 0.78f, 0.5f};

}  // namespace

TEST_F(UiButton, RaisesOnClickOncePerClick) {
    Node* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button* button = MakeButton("AddButton", canvas, {0, 0}, {100, 100}, &clicks);
    for (int i = 0; i < 3; ++i) {
        EventSystem::PointerDown({50, 50});
        e.Frame(kFrame);
        EventSystem::PointerUp({50, 50});
        e.Frame(kFrame);
    }
    EXPECT_EQ(clicks, 3);

    // No frame runs between this call and the press, so the switch has to work immediately. The
    // counter is not reset, so an ignored click leaves it at 3.
    button->setInteractable(false);
    EventSystem::PointerDown({50, 50});
    EventSystem::PointerUp({50, 50});
    EXPECT_EQ(clicks, 3);

    // Made interactable again so that only the disabled component can be what stops the next
    // click.
    button->setInteractable(true);
    button->setEnabled(false);
    EventSystem::PointerDown({50, 50});
    EventSystem::PointerUp({50, 50});
    EXPECT_EQ(clicks, 3);
}

TEST_F(UiButton, TintFollowsTheState) {
    Node* canvas = MakeCanvas("Canvas");
    Button* button = MakeButton("OkButton", canvas, {0, 0}, {100, 100}, nullptr);
    auto* image = button->node()->GetComponent<Image>();
    ASSERT_EQ(button->targetGraphic(), image);
    image->setColor(Color::grey);

    // The tint is kept apart from the image's own colour, so it is white here although the image
    // is grey.
    EXPECT_EQ(image->tintColor(), Color::white);
    button->setInteractable(false);
    EXPECT_EQ(button->currentTint(), kGreyTint);
    EXPECT_EQ(image->tintColor(), kGreyTint);
    // The renderer draws the image's own colour under the tint.
    EXPECT_EQ(image->drawColor(), (Color{0.39f, 0.39f, 0.39f, 0.5f}));

    button->setInteractable(true);
    EventSystem::PointerDown({50, 50});
    // Pressed and disabled share the same grey and differ only in alpha, which stays 1 while
    // pressed.
    EXPECT_EQ(image->tintColor(), (Color{0.78f, 0.78f, 0.78f, 1}));
    EventSystem::PointerUp({50, 50});
    EXPECT_EQ(image->tintColor(), Color::white);

    // A group that stops interaction greys its buttons by the next frame.
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->setInteractable(false);
    group->setAlpha(0.5f);
    e.Frame(kFrame);
    EXPECT_EQ(image->tintColor(), kGreyTint);
    // Three alphas multiply: the image's 1, the disabled tint's 0.5 and the group's 0.5 make 0.25.
    EXPECT_FLOAT_EQ(image->drawColor().a, 0.25f);
}
