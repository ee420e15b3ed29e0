/*
 * Drives the tool menu and its torch switch on a hand-built screen and checks what the user and
 * the device would notice: button colours, the torch state, toasts, the document page and the
 * market request. Each test calls build first, which fills the fixture's pointers, and then calls
 * the panel's handlers directly instead of sending touches. Effects outside the node tree are read
 * back from the device state and the recorded platform calls. The AR flag and the torch's static
 * object outlive a test, so the fixture puts them back.
 */
#include <gtest/gtest.h>

#include "app/shell/Global.h"
#include "app/shell/UiBuilder.h"
#include "app/tools/FlashLightUtils.h"
#include "app/tools/ToolsPanel.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "platform/android/app/LightManager.h"
#include "tests/app/tools/PanelTestSupport.h"

namespace Halvex {
namespace {

using engine::Color;
using engine::Node;

class ToolsPanelTest : public paneltest::PanelTest {
protected:
    ToolsPanelTest() { platform::android::app::LightManager::Register(); }
    ~ToolsPanelTest() override {
        Global::bARMode = savedMode_;
        FlashLightUtils::obj = {};
    }

    // The tool menu as the measuring screen has it: built active with its torch switch,
    // three tool buttons and a label without an image, then hidden by the screen's start.
    void build(bool arMode) {
        Global::bARMode = arMode;
        engine_->BeginBuild();
        screen = MakeFill(canvas, "Screen");
        menu = MakeFill(screen, "ToolsPanel");
        tools = menu->AddComponent<ToolsPanel>();
        torch = menu->AddComponent<FlashLightUtils>();
        // The torch icon hangs under the screen, not the menu, so hiding the menu does not hide
        // it.
        torch->lightIco = MakeImage(MakeRect(screen, "FlashlightButton", {1, 1}, {0, 0}, {9, 9}));
        Node* grid = MakeRect(menu, "Grid", {0.5f, 0.5f}, {0, 0}, {600, 600});
        for (const char* name : {"ToolA", "ToolB", "ToolC"}) {
            buttons.push_back(MakeImage(MakeRect(grid, name, {0.5f, 0.5f}, {0, 0}, {9, 9})));
        }
        // Puts a child without an Image among the buttons, so recolouring the grid has to cope
        // with one.
        MakeRect(grid, "Caption", {0.5f, 0.5f}, {0, 0}, {9, 9});
        tools->toolsContent = grid;
        tools->docTemplate = [](Node* parent) {
            Node* page = MakeRect(parent, "DocPage", {0.5f, 0.5f}, {0, 0}, {100, 100});
            page->rectData().anchorMin = {0, 0};
            page->rectData().anchorMax = {1, 1};
            // Starts the page at half scale, so finding scale one later shows that OnDoc has set
            // it.
            page->setLocalScale({0.5f, 0.5f, 1});
            return page;
        };
        engine_->EndBuild();
        menu->SetActive(false);
        frames(1);
    }

    Node* screen = nullptr;
    Node* menu = nullptr;
    ToolsPanel* tools = nullptr;
    FlashLightUtils* torch = nullptr;
    std::vector<engine::Image*> buttons;

private:
    // Initialised before build can change the flag, so it holds the mode from before the test.
    const bool savedMode_ = Global::bARMode;
};

TEST_F(ToolsPanelTest, TheChosenToolsButtonIsRedAndTheOthersWhite) {
    build(/*arMode=*/false);
    tools->OnTools(buttons[1]);
    EXPECT_EQ(buttons[0]->color(), Color::white);
    EXPECT_EQ(buttons[1]->color(), Color::red);
    EXPECT_EQ(buttons[2]->color(), Color::white);
    tools->OnTools(buttons[2]);
    EXPECT_EQ(buttons[1]->color(), Color::white);
    EXPECT_EQ(buttons[2]->color(), Color::red);
}

TEST_F(ToolsPanelTest, TheTorchIsReadyBeforeTheMenuIsEverOpened) {
    struct Case {
        bool arMode;
        const char* lit;  // after one press
        std::size_t toasts;
    };
    // In the normal scene one press lights the torch silently; in the AR scene the component is
    // disabled, and the press leaves it dark and gives one toast.
    for (const Case& c : {Case{false, "true", 0}, Case{true, "false", 1}}) {
        SCOPED_TRACE(c.arMode ? "AR scene" : "Normal scene");
        build(c.arMode);
        EXPECT_EQ(torch->enabled(), !c.arMode);
        EXPECT_TRUE(torch->hasFlashLight);
        torch->OnLigthControl();
        frames(1);
        EXPECT_EQ(state.Get("torch.lit"), c.lit);
        EXPECT_EQ(records("toast").size(), c.toasts);
        screen->Destroy();
        frames(1);
        // build appends to this list, so without clearing, the second round would hold six
        // buttons, the first three from the destroyed screen. The records and the torch state are
        // reset for the same reason: toasts are counted per round and each press must start unlit.
        buttons.clear();
        platform::android::Records::Get().Clear();
        setDevice("torch.lit", "false");
    }
}

TEST_F(ToolsPanelTest, TheDocumentPageFillsTheMenusParentAndTheLayoutOpensTheMarket) {
    build(/*arMode=*/false);
    tools->OnDoc();
    Node* page = screen->Find("DocPage");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->localScale(), engine::Vector3::one);
    EXPECT_EQ(page->offsetMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(page->offsetMax(), (engine::Vector2{0, 0}));

    tools->OnLayout();
    const auto started = records("activity");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].Field("data"), "market://details?id=com.quirna.floorplan");
    EXPECT_EQ(started[0].Field("package"), "com.huawei.appmarket");
}

}  // namespace
}  // namespace Halvex
