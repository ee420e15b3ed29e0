/*
 * Checks which node a touch hits, which handlers then hear of it, and when queued input is
 * delivered. Most tests lay out overlapping widgets, send pointer events straight to the static
 * event system and compare click counters that the buttons raise. The queued calls take another
 * path: they wait until a frame runs, and a pause drops them. The event system also keeps the last
 * touch down and up, with the frame and the path of the node hit, which the queue tests read back.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/device/Input.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;
using uitest::kFrame;

namespace {

class UiPointer : public uitest::UiTest {
protected:
    // Presses and lifts at one point with no frame between, so clicks can be checked right after
    // it returns.
    void Tap(Vector2 p) {
        EventSystem::PointerDown(p);
        EventSystem::PointerUp(p);
    }
};

// Records the pointer events it gets, as a long-press control would use them.
class PressProbe : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    // Both handlers write to one log, so a test sees the order of the events as well as their
    // number.
    void OnPointerDown(const PointerEvent& e) override { log.push_back("down"); }
    void OnPointerUp(const PointerEvent& e) override { log.push_back("up"); }
    std::vector<std::string> log;
};

}  // namespace

TEST_F(UiPointer, LaterSiblingOnTopTakesTheTap) {
    Node* canvas = MakeCanvas("Canvas");
    int a = 0, b = 0;
    MakeButton("A", canvas, {100, 100}, {200, 200}, &a);
    // A covers 100 to 300 and B covers 200 to 400 on both axes, so they share the square from 200
    // to 300.
    MakeButton("B", canvas, {200, 200}, {200, 200}, &b);

    Tap({250, 250});  // where both overlap
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    Tap({150, 150});  // only A
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    Tap({900, 900});  // nothing
    EXPECT_EQ(a + b, 2);
    EXPECT_EQ(EventSystem::RaycastTop({900, 900}), nullptr);
}

TEST_F(UiPointer, CoveringWidgetsSwallowTheTap) {
    struct Case {
        const char* what;
        // Adds the cover to the canvas. The counter is for covers that are buttons, which must not
        // be clicked either.
        std::function<void(Node* canvas, int* coverClicks)> cover;
    };
    const Case kCases[] = {
        {"full-screen blocker image",
         [](Node* canvas, int*) {
             Node* mask = Node::CreateUI("Mask", canvas);
             mask->StretchToParent();
             mask->AddComponent<Image>()->setColor({0, 0, 0, 0.75f});
         }},
        {"non-interactable button on top",
         [this](Node* canvas, int* coverClicks) {
             MakeButton("Top", canvas, {0, 0}, {400, 400}, coverClicks)->setInteractable(false);
         }},
        {"transparent image still catches touches",
         [](Node* canvas, int*) {
             Node* banner = Node::CreateUI("Banner", canvas);
             banner->StretchToParent();
             banner->AddComponent<Image>()->setColor(Color::clear);
         }},
    };
    for (const Case& c : kCases) {
        Node* canvas = MakeCanvas("Canvas");
        int clicks = 0, coverClicks = 0;
        MakeButton("Below", canvas, {100, 100}, {200, 200}, &clicks);
        // Runs after the button is made, so the cover is the later sibling and lies on top.
        c.cover(canvas, &coverClicks);
        Tap({150, 150});
        EXPECT_EQ(clicks, 0) << c.what;
        EXPECT_EQ(coverClicks, 0) << c.what;
        // No clicks could also mean that the tap missed everything, so this checks that another
        // node is the one on top.
        EXPECT_NE(EventSystem::RaycastTop({150, 150})->name(), "Below") << c.what;
        // The destroy is done by the end of the frame, so an old cover cannot catch the next
        // case's tap.
        canvas->Destroy();
        e.Frame(kFrame);
    }
}

TEST_F(UiPointer, OverlaysThatLetTapsThrough) {
    struct Case {
        const char* what;
        std::function<void(Node* overlay)> open;
    };
    const Case kCases[] = {
        {"inactive overlay", [](Node* o) { o->SetActive(false); }},
        {"image disabled", [](Node* o) { o->GetComponent<Image>()->setEnabled(false); }},
        {"not a raycast target",
         [](Node* o) { o->GetComponent<Image>()->setRaycastTarget(false); }},
        {"group not blocking raycasts",
         [](Node* o) { o->AddComponent<CanvasGroup>()->setBlocksRaycasts(false); }},
        {"group above not blocking raycasts",
         [](Node* o) { o->parent()->AddComponent<CanvasGroup>()->setBlocksRaycasts(false); }},
        // It shrinks onto the tapped point itself, so only its lack of area lets the tap by.
        {"scaled to zero",
         [](Node* o) {
             o->setLocalScale({0, 0, 0});
         }},
    };
    for (const Case& c : kCases) {
        Node* canvas = MakeCanvas("Canvas");
        int clicks = 0;
        MakeButton("Below", canvas, {100, 100}, {200, 200}, &clicks);
        // The overlay's parent holds only the overlay, not the button.
        Node* overlayParent = Node::CreateUI("OverlayParent", canvas);
        overlayParent->StretchToParent();
        Node* overlay = MakeImage("Overlay", overlayParent, {100, 100}, {200, 200})->node();
        // Moves the pivot without moving the rect: a quarter of 200 is 50, and 150 - 50 puts the
        // corner back at 100. Scaling to zero then shrinks the overlay onto (150, 150), the point
        // that is tapped.
        overlay->rectData().pivot = {0.25f, 0.25f};
        overlay->rectData().anchoredPosition = {150, 150};
        // Proves that the overlay is on top before the change; otherwise a click on the button
        // would say nothing about the change.
        ASSERT_EQ(EventSystem::RaycastTop({150, 150}), overlay);
        c.open(overlay);
        Tap({150, 150});
        EXPECT_EQ(clicks, 1) << c.what;
        canvas->Destroy();
        e.Frame(kFrame);
    }
}

TEST_F(UiPointer, TextInsideButtonRoutesToTheButton) {
    Node* canvas = MakeCanvas("Canvas", /*match=*/1);
    int clicks = 0;
    Button* button = MakeButton("OkButton", canvas, {100, 100}, {200, 80}, &clicks);
    Node* label = Node::CreateUI("Text", button->node());
    label->StretchToParent();
    label->AddComponent<Text>()->setText("确定");

    // Taken from the laid-out label because the canvas is scaled by 1.21875: the button's 100-unit
    // corner is at 121.875 pixels, and its centre is at (243.75, 170.625).
    const Vector2 centre = label->WorldRect().center();
    // The raycast returns the label itself, so the click counted below has to travel up from it to
    // the button.
    EXPECT_EQ(EventSystem::RaycastTop(centre), label);
    Tap(centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiPointer, HigherSortingOrderCanvasWins) {
    int top = 0, below = 0;
    // Made before the main canvas, so tree order would draw it below; only the sorting order puts
    // it on top.
    Node* popup = MakeCanvas("Popup", 0, /*sortingOrder=*/10000);
    MakeButton("OkButton", popup, {0, 0}, {500, 500}, &top);
    Node* main = MakeCanvas("Main", 0, /*sortingOrder=*/0);
    MakeButton("AddButton", main, {0, 0}, {500, 500}, &below);

    Tap({250, 250});
    EXPECT_EQ(top, 1);
    EXPECT_EQ(below, 0);

    // The hidden popup must stop catching taps at once, as no frame runs before the next one.
    popup->SetActive(false);
    Tap({250, 250});
    EXPECT_EQ(below, 1);
}

TEST_F(UiPointer, ClickNeedsDownAndUpOnTheSameButton) {
    Node* canvas = MakeCanvas("Canvas");
    int a = 0, b = 0;
    MakeButton("A", canvas, {0, 0}, {100, 100}, &a);
    MakeButton("B", canvas, {200, 0}, {100, 100}, &b);

    // Neither pair is a click: the first lifts on the other button, the second on nothing.
    EventSystem::PointerDown({50, 50});
    EventSystem::PointerUp({250, 50});
    EventSystem::PointerDown({50, 50});
    EventSystem::PointerUp({900, 900});
    EXPECT_EQ(a + b, 0);
    // Sliding off and back onto the button before lifting still clicks it.
    EventSystem::PointerDown({50, 50});
    // Drag takes a movement, not a position, so these two cancel out and leave the pointer where
    // it was pressed.
    EventSystem::Drag({200, 0});
    EventSystem::Drag({-200, 0});
    EventSystem::PointerUp({50, 50});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
}

TEST_F(UiPointer, UpReachesThePressedNodeWhereverThePointerLifts) {
    Node* canvas = MakeCanvas("Canvas");
    Button* inc = MakeButton("IncButton", canvas, {0, 0}, {100, 100}, nullptr);
    auto* probe = inc->node()->AddComponent<PressProbe>();

    EventSystem::PointerDown({50, 50});
    EXPECT_TRUE(inc->pressed());  // the button and the probe on its node both got the down
    // Lifts far outside the button, yet both the button and the probe must hear of it, or the
    // button would stay pressed.
    EventSystem::PointerUp({800, 800});
    EXPECT_EQ(probe->log, (std::vector<std::string>{"down", "up"}));
    EXPECT_FALSE(inc->pressed());

    // A disabled handler gets nothing; the button on the same node still does.
    probe->setEnabled(false);
    Tap({50, 50});
    // Still the two entries from the first press and release.
    EXPECT_EQ(probe->log.size(), 2u);
}

TEST_F(UiPointer, NonInteractableGroupStopsClicksButStillBlocks) {
    Node* canvas = MakeCanvas("Canvas");
    int below = 0, inGroup = 0;
    MakeButton("Below", canvas, {0, 0}, {100, 100}, &below);
    Node* panel = Node::CreateUI("Panel", canvas);
    panel->StretchToParent();
    auto* group = panel->AddComponent<CanvasGroup>();
    group->setInteractable(false);
    // Lies on the same spot as the button below and is drawn later. While its group refuses
    // interaction it must still catch the tap, so neither counter moves.
    Button* button = MakeButton("InGroup", panel, {0, 0}, {100, 100}, &inGroup);

    Tap({50, 50});
    EXPECT_EQ(inGroup, 0);
    EXPECT_EQ(below, 0);
    EXPECT_FALSE(button->IsInteractable());

    group->setInteractable(true);
    Tap({50, 50});
    EXPECT_EQ(inGroup, 1);
}

TEST_F(UiPointer, DragScrollsAndCancelsTheTap) {
    Node* canvas = MakeCanvas("Canvas");
    Node* view = MakeRect("ScrollView", canvas, {0, 1000}, {400, 300});
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    auto* scroll = view->AddComponent<ScrollRect>();
    // The view shows y from 1000 to 1300. The content starts 700 lower and spans 300 to 1300, so
    // its top 300 pixels are in view.
    Node* content = MakeRect("Content", view, {0, -700}, {400, 1000});
    scroll->setContent(content);
    int first = 0, last = 0;
    MakeButton("First", content, {0, 900}, {400, 100}, &first);  // shown at the top
    MakeButton("Last", content, {0, 0}, {400, 100}, &last);      // below the viewport

    EventSystem::PointerDown({200, 1250});
    // Moves the content from 300 to 310. The first button then spans 1210 to 1310, so the finger
    // still lifts over it, and only the drag can have stopped the click.
    EventSystem::Drag({0, 10});
    EventSystem::PointerUp({200, 1260});
    EXPECT_EQ(first, 0);
    EXPECT_NEAR(content->WorldRect().y, 310, 1e-3f);

    // The clipped part of the content catches nothing; what is in view does.
    Tap({200, 350});
    // After the scroll this button spans 310 to 410. The tap at 350 is inside its rect but outside
    // the view, which starts at 1000.
    EXPECT_EQ(last, 0);
    // A new press without a drag clicks again, so the cancelling ends with the press it belongs
    // to.
    Tap({200, 1260});
    EXPECT_EQ(first, 1);
}

TEST_F(UiPointer, DestroyedTargetGetsNothing) {
    Node* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button* button = MakeButton("Once", canvas, {0, 0}, {100, 100}, &clicks);
    EventSystem::PointerDown({50, 50});
    button->node()->Destroy();
    // Completes the destroy while the pointer is still down, so the release has no pressed node
    // left to reach. It must still clear the pointer's down state.
    e.Frame(kFrame);
    EventSystem::PointerUp({50, 50});
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(EventSystem::pointerIsDown());
}

TEST_F(UiPointer, VisibleTextsInDrawOrder) {
    // Made first but sorted above the main canvas, so its text must come last in the list.
    Node* top = MakeCanvas("Popup", 0, /*sortingOrder=*/5);
    Node* main = MakeCanvas("Main");
    auto addText = [](const char* name, Node* parent, const char* text) {
        Node* n = Node::CreateUI(name, parent);
        n->AddComponent<Text>()->setText(text);
        return n;
    };
    addText("Message", top, "模拟弹出广告");
    Node* result = addText("Result", main, "长度测量");
    addText("Hint", result, "点击完成测量");
    // This text sits on an inactive node and the next is itself disabled. Both are left out, so
    // three of the five texts remain.
    addText("Hidden", main, "x")->SetActive(false);
    addText("Off", main, "y")->GetComponent<Text>()->setEnabled(false);

    const auto texts = EventSystem::VisibleTexts();
    // Stops the test here on a wrong count, before the entries are indexed.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0].path, "Main/Result");
    EXPECT_EQ(texts[0].text, "长度测量");
    EXPECT_EQ(texts[1].path, "Main/Result/Hint");
    EXPECT_EQ(texts[2].path, "Popup/Message");
    EXPECT_EQ(texts[2].text, "模拟弹出广告");
}

namespace {

// A handler that remembers which of its callbacks had run when the click came.
class OrderProbe : public Component {
public:
    void Start() override { log->push_back("start"); }
    void Update() override { log->push_back("update"); }
    // Not owned. The test must set it before the first frame, because the callbacks use it without
    // a null check.
    std::vector<std::string>* log = nullptr;
};

}  // namespace

TEST_F(UiPointer, QueuedTouchArrivesAfterStartAndBeforeUpdate) {
    Node* canvas = MakeCanvas("Canvas");
    std::vector<std::string> log;
    Button* button = MakeButton("Late", canvas, {0, 0}, {100, 100}, nullptr);
    button->onClick.Add([&log] { log.push_back("click"); });
    // A component made just before the touch, as a scene switch leaves them: not started.
    auto* probe = button->node()->AddComponent<OrderProbe>();
    probe->log = &log;
    EventSystem::QueuePointerDown({50, 50});
    EventSystem::QueuePointerUp({50, 50});
    EXPECT_TRUE(log.empty()) << "nothing is delivered between frames";
    e.Frame(kFrame);
    // One frame delivers both the down and the up, with the click between the probe's two
    // callbacks.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "click", "update"}));
    EXPECT_EQ(EventSystem::lastUp().hitPath, "Canvas/Late");
    // The frame count does not move on when the frame ends, so it still names the frame that
    // delivered the touch.
    EXPECT_EQ(EventSystem::lastUp().frame, Time::frameCount());
}

TEST_F(UiPointer, QueuedTouchOnNothingIsRecordedAsSuch) {
    MakeCanvas("Canvas");
    EventSystem::QueuePointerDown({900, 900});
    e.Frame(kFrame);
    // A miss is recorded too: the frame number is that of the frame just run, while it stays -1
    // when nothing was delivered, as in the pausing test.
    EXPECT_EQ(EventSystem::lastDown().frame, Time::frameCount());
    EXPECT_EQ(EventSystem::lastDown().hitPath, "");
}

TEST_F(UiPointer, PausingDropsQueuedTouchesAndKeys) {
    Node* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    MakeButton("B", canvas, {0, 0}, {100, 100}, &clicks);
    EventSystem::QueuePointerDown({50, 50});
    EventSystem::QueuePointerUp({50, 50});
    Input::PressKey(KeyCode::Escape);
    // Resuming at once, with no frame while paused, shows that the pause itself empties the
    // queues.
    e.SetPaused(true);
    e.SetPaused(false);
    // The frame that would have delivered the touches and the key had they still been queued.
    e.Frame(kFrame);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(EventSystem::lastDown().frame, -1);
}

TEST_F(UiPointer, QueuedKeyIsDownForOneFrameAndHeldUntilReleased) {
    Input::PressKey(KeyCode::Escape);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape)) << "applied inside the next frame";
    e.Frame(kFrame);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // The key is not pressed again, so the second frame ends its "down" state while it still
    // counts as held.
    e.Frame(kFrame);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::ReleaseKey(KeyCode::Escape);
    // The release is queued like the press and is checked after the next frame.
    e.Frame(kFrame);
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
}
