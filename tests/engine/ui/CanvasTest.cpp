/*
 * Checks how a canvas gets its scale, how child rects come out in screen pixels and in which order
 * canvases draw. Expected rects are worked out by hand from the screen size and a 1080 x 1920
 * reference, with the origin at the lower left and y growing upwards. Layout data is written
 * through the node and the world rect is read back without running a frame. Other tests resize the
 * fixture's device and then run a frame or a raycast to see the new size taken up.
 */
#include <cmath>
#include <functional>
#include <string>

#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using uitest::kFrame;

namespace {

class UiLayout : public uitest::UiTest {};

// Allows a thousandth of a pixel for float rounding. The four checks do not stop the test, so one
// run reports each side that is off, labelled with the case.
void ExpectRect(const Rect& actual, const Rect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

}  // namespace

TEST_F(UiLayout, ScaleFactorFromScreenAndReference) {
    using Mode = CanvasScaler::ScaleMode;
    using Match = CanvasScaler::ScreenMatchMode;
    struct Case {
        Mode mode;
        Match match;
        float weight;
        float expected;
    };
    // 1080 x 2340 against 1080 x 1920: width ratio 1, height ratio 1.21875.
    const Case kCases[] = {
        {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0, 1},
        {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 1, 1.21875f},
        {Mode::ScaleWithScreenSize, Match::MatchWidthOrHeight, 0.5f, std::sqrt(1.21875f)},
        {Mode::ScaleWithScreenSize, Match::Expand, 0, 1},
        {Mode::ScaleWithScreenSize, Match::Shrink, 0, 1.21875f},
        {Mode::ConstantPixelSize, Match::MatchWidthOrHeight, 1, 2},
    };
    Node* n = MakeCanvas("Canvas");
    auto* scaler = n->GetComponent<CanvasScaler>();
    auto* canvas = n->GetComponent<Canvas>();
    // Set once for all the cases: those that scale with the screen must ignore it, and the
    // constant pixel size case must return it despite its match weight of 1.
    scaler->setScaleFactor(2);
    for (const Case& c : kCases) {
        scaler->setUiScaleMode(c.mode);
        scaler->setScreenMatchMode(c.match);
        scaler->setMatchWidthOrHeight(c.weight);
        // The half weight tells the blend apart: the expected square root is about 1.10397, the
        // geometric mean of the two ratios, while their plain average would be 1.109375.
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-5f) << c.weight;
        ExpectRect(n->WorldRect(), {0, 0, 1080, 2340}, "canvas covers the screen");
        // The node's own rect is in canvas units, so a scale of 1.21875 goes with a height of 1920
        // units.
        EXPECT_NEAR(n->rect().height * canvas->scaleFactor(), 2340, 1e-2f);
    }
}

// Each expected corner is the anchor point in pixels plus the scaled position, minus the pivot's
// share of the scaled size. For "bottom right" that is 1080 - 20 - 282 = 778 at scale 1, and 1080
// - 302 * 1.21875 = 711.9375 when matching height. Where the anchors span the width, the size is
// added to the span: 1080 - 40 = 1040.
TEST_F(UiLayout, ChildRectsInScreenPixels) {
    struct Case {
        float match;
        Vector2 anchorMin, anchorMax, pivot, position, size;
        Rect expected;
        const char* what;
    };
    // clang-format off
    const Case kCases[] = {
        // Scale 1: canvas units are pixels.
        {0, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
            {440, 1120, 200, 100}, "centred"},
        {0, {1, 0}, {1, 0}, {1, 0}, {-20, 30}, {282, 150},
            {778, 30, 282, 150}, "bottom right"},
        {0, {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50},
            {10, 2280, 100, 50}, "top left"},
        {0, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-40, 80},
            {20, 1130, 1040, 80}, "wide band"},
        // Scale 1.21875 (matching height).
        {1, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100},
            {418.125f, 1109.0625f, 243.75f, 121.875f}, "centred"},
        {1, {1, 0}, {1, 0}, {1, 0}, {-20, 30}, {282, 150},
            {711.9375f, 36.5625f, 343.6875f, 182.8125f}, "bottom right"},
        {1, {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 50},
            {12.1875f, 2266.875f, 121.875f, 60.9375f}, "top left"},
        {1, {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-40, 80},
            {24.375f, 1121.25f, 1031.25f, 97.5f}, "wide band"},
    };
    // clang-format on
    for (const Case& c : kCases) {
        Node* canvas = MakeCanvas("Canvas", c.match);
        Node* child = Node::CreateUI("Child", canvas);
        // A reference, so the assignments below change the node's own layout data.
        RectData& r = child->rectData();
        r.anchorMin = c.anchorMin;
        r.anchorMax = c.anchorMax;
        r.pivot = c.pivot;
        r.anchoredPosition = c.position;
        r.sizeDelta = c.size;
        ExpectRect(child->WorldRect(), c.expected, c.what);
        // The frame lets the destroy take effect, so each case starts without the canvas of the
        // one before.
        canvas->Destroy();
        e.Frame(kFrame);
    }
}

TEST_F(UiLayout, StretchedChildrenFollowTheirParent) {
    Node* canvas = MakeCanvas("Canvas", /*match=*/1);
    Node* panel = Node::CreateUI("Panel", canvas);
    panel->StretchToParent();
    // Offsets are canvas units from the parent's lower-left and upper-right corners, so the upper
    // ones are negative to inset the panel. The insets add up to 40 units across and 150 down,
    // giving 1080 - 48.75 = 1031.25 by 2340 - 182.8125 = 2157.1875 pixels.
    panel->setOffsetMin({20, 100});
    panel->setOffsetMax({-20, -50});
    const float s = 1.21875f;
    ExpectRect(panel->WorldRect(), {20 * s, 100 * s, 1080 - 40 * s, 2340 - 150 * s}, "inset panel");

    // A dialog stretched over the panel covers exactly the panel.
    Node* dialog = Node::CreateUI("Dialog", panel);
    // Gives the stretch something to clear: a size of 300 left over would make the dialog larger
    // than the panel.
    dialog->rectData().sizeDelta = {300, 300};
    dialog->StretchToParent();
    ExpectRect(dialog->WorldRect(), panel->WorldRect(), "dialog over panel");
}

TEST_F(UiLayout, SettingWorldPositionMovesAnchoredPosition) {
    Node* canvas = MakeCanvas("Canvas", /*match=*/1);
    Node* button = Node::CreateUI("AddButton", canvas);
    RectData& r = button->rectData();
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0, 0};
    r.anchoredPosition = {10, 10};
    r.sizeDelta = {200, 200};

    // The position is in screen pixels but is stored in canvas units. Anchors and pivot are at the
    // lower left, so it is also the rect's corner, and 798 pixels become about 654.77 units.
    button->setPosition({798, 330, 0});
    EXPECT_NEAR(button->WorldRect().x, 798, 1e-3f);
    EXPECT_NEAR(button->WorldRect().y, 330, 1e-3f);
    EXPECT_NEAR(r.anchoredPosition.x, 798 / 1.21875f, 1e-3f);
    EXPECT_NEAR(r.anchoredPosition.y, 330 / 1.21875f, 1e-3f);
    EXPECT_NEAR(button->position().y, 330, 1e-3f);
}

TEST_F(UiLayout, CanvasFollowsTheScreenEachFrame) {
    Node* canvas = MakeCanvas("Canvas", /*match=*/1);
    Node* corner = MakeRect("Corner", canvas, {0, 0}, {100, 100});
    // Held at the upper-right corner, so the rect depends on both the width and the height of the
    // screen.
    corner->rectData().anchorMin = corner->rectData().anchorMax = {1, 1};
    corner->rectData().pivot = {1, 1};
    corner->rectData().anchoredPosition = {0, 0};

    device.width = 720;
    device.height = 1280;
    e.Frame(kFrame);
    // Matching height gives 1280 / 1920, about 0.667, so the 100-unit square is about 66.7 pixels
    // wide and starts at about (653.3, 1213.3).
    const float s = 1280.0f / 1920.0f;
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->scaleFactor(), s, 1e-5f);
    ExpectRect(corner->WorldRect(), {720 - 100 * s, 1280 - 100 * s, 100 * s, 100 * s}, "corner");
}

TEST_F(UiLayout, ScreenWithoutSizeKeepsScaleOne) {
    device.width = 0;
    device.height = 0;
    Node* canvas = MakeCanvas("Canvas", /*match=*/0.5f);
    e.Frame(kFrame);
    // Both screen ratios are 0 here. The scale must still be 1, which keeps dividing pixels by it
    // defined, while the canvas itself has no width.
    EXPECT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 1.0f);
    EXPECT_EQ(canvas->WorldRect().width, 0.0f);
}

// The kept draw order follows every change that can alter it, without a frame between.
TEST_F(UiLayout, DrawOrderFollowsEveryChangeOfCanvasesAndNodes) {
    Node* a = MakeCanvas("A");
    Node* holder = Node::Create("Holder");  // a plain node above a canvas
    Node* b = Node::CreateUI("B", holder);
    b->AddComponent<Canvas>();
    Node* c = MakeCanvas("C");
    Node* inner = MakeRect("Inner", c, {0, 0}, {10, 10});
    auto* innerCanvas = inner->AddComponent<Canvas>();
    // Joins the names into one string so that a step can compare the whole order at once.
    auto names = [] {
        std::string out;
        for (const Canvas* canvas : Canvas::DrawOrder()) out += canvas->node()->name();
        return out;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* order;
    };
    // The steps build on each other. C stays first from its move until it is kept across loads,
    // when it goes last. A then becomes the holder's second child, after B, which gives "BAC".
    const Step steps[] = {
        {"tree order; a canvas inside another draws with it", [] {}, "ABC"},
        {"a higher sorting order draws later",
         [&] { a->GetComponent<Canvas>()->setSortingOrder(1); }, "BCA"},
        {"back to the tree order", [&] { a->GetComponent<Canvas>()->setSortingOrder(0); }, "ABC"},
        {"a root moved first", [&] { c->SetAsFirstSibling(); }, "CAB"},
        {"the outer canvas disabled frees the inner one",
         [&] { c->GetComponent<Canvas>()->setEnabled(false); }, "InnerAB"},
        {"the outer canvas back", [&] { c->GetComponent<Canvas>()->setEnabled(true); }, "CAB"},
        {"a hidden holder hides its canvas", [&] { holder->SetActive(false); }, "CA"},
        {"shown again", [&] { holder->SetActive(true); }, "CAB"},
        {"kept across loads, after the active scene", [&] { c->DontDestroyOnLoad(); }, "ABC"},
        {"moved under a plain node of its own", [&] { a->SetParent(holder); }, "BAC"},
        {"the inner canvas goes", [&] { Destroy(innerCanvas); }, "BAC"},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(names(), step.order) << step.what;
    }
    // Carries out the destroy still pending from the last step. The inner canvas drew with C, so
    // the order must not change.
    e.Frame(kFrame);
    EXPECT_EQ(names(), "BAC");
    // Only B goes: the holder stays, with A still under it and drawn before C.
    b->Destroy();
    e.Frame(kFrame);
    EXPECT_EQ(names(), "AC");
}

// A raycast lays out for a screen that changed since the last frame.
TEST_F(UiLayout, RaycastSeesTheScreenAsItIsNow) {
    Node* canvas = MakeCanvas("Canvas", /*match=*/1);
    Node* corner = MakeRect("Corner", canvas, {0, 0}, {100, 100});
    corner->rectData().anchorMin = corner->rectData().anchorMax = {1, 1};
    corner->rectData().pivot = {1, 1};
    corner->rectData().anchoredPosition = {0, 0};
    corner->AddComponent<Image>();
    e.Frame(kFrame);
    device.width = 720;
    device.height = 1280;
    // No frame has run since the resize. The first point is inside the corner's new square, and
    // the second is inside its old one, which started at (958.125, 2218.125) and is now off the
    // screen.
    EXPECT_EQ(EventSystem::RaycastTop({715, 1275}), corner);
    EXPECT_EQ(EventSystem::RaycastTop({1075, 2335}), nullptr);
}
