/*
 * Taps a toggle through the event system and also sets it from code, checking that its state, the
 * enabled flag of its graphic and the reported values stay in step. MakeToggle appends what
 * onValueChanged reports to a shared list, so a test can check both the values and how often they
 * came.
 */
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

class UiToggle : public uitest::UiTest {
protected:
    Toggle* MakeToggle(Node* canvas) {
        Image* background = MakeImage("ShowHintToggle", canvas, {0, 0}, {100, 100});
        auto* toggle = background->node()->AddComponent<Toggle>();
        Node* check = Node::CreateUI("Checkmark", background->node());
        check->StretchToParent();
        toggle->setGraphic(check->AddComponent<Image>());
        toggle->onValueChanged.Add([this](bool on) { changes.push_back(on); });
        return toggle;
    }
    // At match 0 on a 1080 wide screen the canvas scale is 1, so this point is the middle of the
    // 100 x 100 toggle.
    static void Tap() {
        EventSystem::PointerDown({50, 50});
        EventSystem::PointerUp({50, 50});
    }
    std::vector<bool> changes;
};

}  // namespace

TEST_F(UiToggle, ClickFlipsAndReportsTheNewValue) {
    Toggle* toggle = MakeToggle(MakeCanvas("Canvas"));
    ASSERT_TRUE(toggle->isOn());
    Tap();
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(toggle->graphic()->enabled());
    Tap();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_TRUE(toggle->graphic()->enabled());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));

    toggle->setInteractable(false);
    Tap();
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(UiToggle, SettingFromCodeNotifiesOnlyRealChanges) {
    Toggle* toggle = MakeToggle(MakeCanvas("Canvas"));
    toggle->setIsOn(true);  // already on
    EXPECT_TRUE(changes.empty());
    // The silent setter still updates the graphic; just the callback is skipped.
    toggle->SetIsOnWithoutNotify(false);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(toggle->graphic()->enabled());
    toggle->setIsOn(true);
    EXPECT_EQ(changes, (std::vector<bool>{true}));
}
