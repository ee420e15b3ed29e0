/*
 * Checks the torch switch against a simulated phone. A press either switches the torch and swaps
 * the icon, or is refused with a message. The fixture builds the switch enabled for the normal
 * scene or disabled for the AR scene and runs a frame so that it starts. The tests then compare
 * three things after each press: the torch state of the device, the recorded torch and toast
 * calls, and the icon.
 */
#include <gtest/gtest.h>

#include "app/shell/Global.h"
#include "app/shell/UiBuilder.h"
#include "app/tools/FlashLightUtils.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/android/app/LightManager.h"
#include "tests/app/tools/PanelTestSupport.h"

namespace Halvex {
namespace {

class FlashLightUtilsTest : public paneltest::PanelTest {
protected:
    // Registered before a switch is built, so that the light manager is there when the switch
    // starts.
    FlashLightUtilsTest() { platform::android::app::LightManager::Register(); }
    ~FlashLightUtilsTest() override {
        // Both are static and would otherwise carry this test's mode and Java object into the next
        // test.
        Global::bARMode = savedMode_;
        FlashLightUtils::obj = {};
    }

    // A torch switch with its icon, on (the Normal scene) or off (the AR scene), started.
    void showTools(bool arMode) {
        Global::bARMode = arMode;
        engine_->BeginBuild();
        root = MakeFill(canvas, "Torch");
        light = root->AddComponent<FlashLightUtils>();
        light->lightIco = MakeImage(MakeRect(root, "Icon", {0.5f, 0.5f}, {0, 0}, {100, 100}));
        // The icon and the enabled state are set before EndBuild, so they are in place when the
        // frame below runs.
        light->setEnabled(!arMode);
        engine_->EndBuild();
        frames(1);
    }
    void press() {
        light->OnLigthControl();
        frames(1);
    }
    const engine::Sprite* icon() const { return light->lightIco->sprite().get(); }
    static const engine::Sprite* sprite(const char* name) {
        // Icons are compared by address, which relies on LoadSprite giving the same sprite for the
        // same name as long as the icon holds it.
        return engine::Resources::LoadSprite(name).get();
    }
    std::vector<std::string> torchSwitches() const {
        std::vector<std::string> out;
        // Keeps the order of the calls. A refused press leaves no entry, so an empty list means
        // the torch was not touched.
        for (const auto& r : records("torch")) out.push_back(r.Field("lit"));
        return out;
    }
    void expectRefusalToast() const {
        // Expects exactly one toast, so a caller that loops must clear the records between rounds.
        const auto toasts = records("toast");
        ASSERT_EQ(toasts.size(), 1u);
        EXPECT_EQ(toasts[0].Field("text"), "对不起，暂时无法打开闪光灯!");
        EXPECT_EQ(toasts[0].Field("duration"), "short");
    }

    engine::Node* root = nullptr;
    FlashLightUtils* light = nullptr;

private:
    const bool savedMode_ = Global::bARMode;
};

TEST_F(FlashLightUtilsTest, PressesSwitchTheTorchAndTheIconInTheNormalScene) {
    showTools(/*arMode=*/false);
    ASSERT_TRUE(light->enabled());
    EXPECT_TRUE(light->hasFlashLight);
    EXPECT_EQ(icon(), sprite("UI/Light OFF"));

    press();
    EXPECT_EQ(state.Get("torch.lit"), "true");
    EXPECT_TRUE(light->bLightOn);
    EXPECT_EQ(icon(), sprite("UI/Light ON"));

    press();
    EXPECT_EQ(state.Get("torch.lit"), "false");
    EXPECT_EQ(icon(), sprite("UI/Light OFF"));
    EXPECT_EQ(torchSwitches(), (std::vector<std::string>{"true", "false"}));
    EXPECT_TRUE(records("toast").empty());

    // Leaving the screen leaves the torch as it is.
    press();
    root->SetActive(false);
    frames(1);
    EXPECT_EQ(state.Get("torch.lit"), "true");
}

TEST_F(FlashLightUtilsTest, ATorchLitByAnotherAppGoesOutAtTheFirstPress) {
    // Lit before the switch is built. The press acts on the state of the phone, so it yields a
    // single "false" and not a "true" first.
    setDevice("torch.lit", "true");
    showTools(/*arMode=*/false);
    press();
    EXPECT_EQ(state.Get("torch.lit"), "false");
    EXPECT_FALSE(light->bLightOn);
    EXPECT_EQ(icon(), sprite("UI/Light OFF"));
    EXPECT_EQ(torchSwitches(), std::vector<std::string>{"false"});
}

TEST_F(FlashLightUtilsTest, TheArSceneOrAPhoneWithoutTorchRefusesWithAShortToast) {
    struct Case {
        const char* what;
        bool arMode;
        bool torch;
    };
    // Each case has one reason to refuse: the AR switch is disabled although the phone has a
    // torch, and the other switch is enabled on a phone without one.
    const Case kCases[] = {{"AR scene", true, true}, {"no torch", false, false}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        setDevice("torch.present", c.torch ? "true" : "false");
        showTools(c.arMode);
        EXPECT_EQ(light->enabled(), !c.arMode);
        EXPECT_EQ(light->hasFlashLight, c.torch) << "ready although disabled";
        press();
        expectRefusalToast();
        EXPECT_EQ(state.Get("torch.lit"), "false");
        EXPECT_TRUE(torchSwitches().empty());
        // The frame lets the destruction finish, and clearing the records lets the next case count
        // its own single toast.
        root->Destroy();
        frames(1);
        platform::android::Records::Get().Clear();
    }
}

TEST_F(FlashLightUtilsTest, WithALabelTheRefusalGoesIntoItWithTheCryingIcon) {
    // As on the guidance panel: the switch on a node of its own, here disabled at once.
    engine_->BeginBuild();
    engine::Node* node = MakeFill(canvas, "Guide");
    light = node->AddComponent<FlashLightUtils>();
    light->lightIco = MakeImage(MakeRect(node, "Icon", {1, 0}, {0, 0}, {150, 150}));
    // With a label set, the refusal is written there and no toast appears.
    light->label = MakeText(MakeRect(node, "Label", {0.5f, 0}, {0, 0}, {800, 100}), "", 40);
    // Disabling is what causes the refusal here: the phone has a torch, as the second half of the
    // test shows.
    light->setEnabled(false);
    engine_->EndBuild();
    frames(1);
    press();
    EXPECT_EQ(light->label->text(), "对不起，暂时无法打开闪光灯!");
    EXPECT_EQ(icon(), sprite("UI/Crying"));
    EXPECT_TRUE(records("toast").empty());
    EXPECT_EQ(state.Get("torch.lit"), "false");

    // Enabled on a phone with a torch, the same switch works.
    light->setEnabled(true);
    frames(1);
    press();
    EXPECT_EQ(state.Get("torch.lit"), "true");
    EXPECT_EQ(icon(), sprite("UI/Light ON"));
}

}  // namespace
}  // namespace Halvex
