/*
 * Opens message dialogs over a test screen, taps them through the event system and checks the
 * texts, the buttons and what happens on closing. Open builds the dialog, shows it and runs one
 * frame, so its rectangles are ready when a tap looks up a button's centre. A tap on a button
 * raises that button's event at once, and the dialog is gone after the next frame. Tests keep a
 * Ref to the node rather than a plain pointer, because they look at it again after it may have
 * been destroyed.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "app/shell/Dialog.h"
#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiTestSupport.h"

using engine::EventSystem;
using engine::Node;
using engine::Ref;
using engine::Vector2;
using Halvex::Dialog;
using uitest::kFrame;

namespace {

class DialogTest : public uitest::UiTest {
protected:
    DialogTest() {
        canvas = MakeCanvas("Canvas");
        screen = Node::CreateUI("Screen", canvas);
        screen->StretchToParent();
    }

    // Opens a dialog the way the screens do: a child of the screen, stretched over it.
    Dialog* Open(const std::string& content, const std::string& title, int type) {
        Node* node = engine::Instantiate(&Dialog::Build, screen);
        node->setLocalScale({1, 1, 1});
        node->setOffsetMin({0, 0});
        node->setOffsetMax({0, 0});
        auto* dialog = node->GetComponent<Dialog>();
        dialog->Show(content, title, type);
        // Without a frame here, tests would read rectangles and tap positions before the new
        // dialog had been through an update.
        e.Frame(kFrame);
        return dialog;
    }

    static void Tap(Vector2 p) {
        EventSystem::PointerDown(p);
        EventSystem::PointerUp(p);
    }
    static void TapNode(Node* node) { Tap(node->WorldRect().center()); }

    static std::vector<std::string> ShownButtons(const Dialog* dialog) {
        std::vector<std::string> names;
        for (auto* b : dialog->node()->GetComponentsInChildren<engine::Button>()) {
            names.push_back(b->node()->name());
        }
        // Sorting makes the result independent of the order in the node tree, so expected lists
        // must be alphabetical, with CancelButton before OkButton.
        std::sort(names.begin(), names.end());
        return names;
    }

    static bool TextVisible(const std::string& text) {
        // This asks what can be seen on screen. A label's text() alone would not tell whether it
        // is hidden.
        for (const auto& t : EventSystem::VisibleTexts()) {
            if (t.text == text) return true;
        }
        return false;
    }

    Node* canvas = nullptr;
    Node* screen = nullptr;
};

}  // namespace

TEST_F(DialogTest, TemplateCoversTheScreenAndShowsTheTexts) {
    Dialog* dialog = Open("正在测量中", "提示信息", Dialog::MB_OK);
    Node* node = dialog->node();
    EXPECT_EQ(node->name(), "Dialog");
    EXPECT_EQ(node->parent(), screen);
    const engine::Rect r = node->WorldRect();
    const engine::Rect s = screen->WorldRect();
    EXPECT_FLOAT_EQ(r.x, s.x);
    EXPECT_FLOAT_EQ(r.y, s.y);
    EXPECT_FLOAT_EQ(r.width, s.width);
    EXPECT_FLOAT_EQ(r.height, s.height);

    EXPECT_EQ(dialog->title->text(), "提示信息");
    EXPECT_EQ(dialog->content->text(), "正在测量中");
    EXPECT_EQ(dialog->title->node()->name(), "Title");
    EXPECT_EQ(dialog->content->node()->name(), "Content");
    EXPECT_TRUE(TextVisible("提示信息"));
    EXPECT_TRUE(TextVisible("正在测量中"));
    EXPECT_TRUE(TextVisible("确定"));
    EXPECT_FALSE(TextVisible("取消"));
}

TEST_F(DialogTest, TypeChoosesTheButtons) {
    using Names = std::vector<std::string>;
    struct Case {
        int type;
        Names shown;
    };
    // A single flag leaves one button and both flags together leave two. Values that are no such
    // combination do not touch the buttons, so a new dialog keeps the two from its template.
    const Case kCases[] = {
        {Dialog::MB_OK, {"OkButton"}},
        {Dialog::MB_CANCEL, {"CancelButton"}},
        {Dialog::MB_OK | Dialog::MB_CANCEL, {"CancelButton", "OkButton"}},
        {0, {"CancelButton", "OkButton"}},  // the template shows both
        {4, {"CancelButton", "OkButton"}},
    };
    for (const Case& c : kCases) {
        Dialog* dialog = Open("msg", "title", c.type);
        EXPECT_EQ(ShownButtons(dialog), c.shown) << "type " << c.type;
        dialog->node()->Destroy();
    }
}

TEST_F(DialogTest, OtherTypesLeaveTheButtonsAsTheyWere) {
    Dialog* dialog = Open("first", "title", Dialog::MB_CANCEL);
    // Starting with only the cancel button makes an unwanted reset visible. The value -1 has every
    // bit set, the one for OK included, yet OK does not come back, so the type is matched as a
    // whole and not bit by bit.
    for (int type : {0, -1, 4, 7}) {
        dialog->Show("again", "title 2", type);
        EXPECT_EQ(ShownButtons(dialog), std::vector<std::string>{"CancelButton"}) << type;
    }
    // The texts are still replaced.
    EXPECT_EQ(dialog->content->text(), "again");
    EXPECT_EQ(dialog->title->text(), "title 2");
}

TEST_F(DialogTest, EachButtonRaisesItsEventOnceAndRemovesTheDialog) {
    struct Case {
        const char* button;
        int okRaised, cancelRaised;
    };
    const Case kCases[] = {{"OkButton", 1, 0}, {"CancelButton", 0, 1}};
    for (const Case& c : kCases) {
        Dialog* dialog = Open("msg", "title", Dialog::MB_OK | Dialog::MB_CANCEL);
        int ok = 0, cancel = 0;
        dialog->OkEvent.Add([&] { ++ok; });
        dialog->CancelEvent.Add([&] { ++cancel; });
        Ref<Node> node = dialog->node();
        Node* button = node->FindDescendant(c.button);
        // The position is taken before the first tap because the button no longer exists when the
        // second tap goes to the same place.
        const Vector2 at = button->WorldRect().center();

        Tap(at);
        // The counts are checked before a frame runs, so the event has to be raised during the tap
        // itself and not put off to the next update.
        EXPECT_EQ(ok, c.okRaised) << c.button;
        EXPECT_EQ(cancel, c.cancelRaised) << c.button;
        e.Frame(kFrame);
        EXPECT_FALSE(node) << c.button;
        EXPECT_EQ(screen->childCount(), 0u) << c.button;

        Tap(at);  // nothing left there
        e.Frame(kFrame);
        // One event in total, after two taps, shows that the closed dialog does not react again.
        EXPECT_EQ(ok + cancel, 1) << c.button;
    }
}

TEST_F(DialogTest, WithoutSubscribersAButtonJustClosesIt) {
    // Raising an event that nobody listens to must work, and the button has to close the dialog by
    // itself, not through a subscriber.
    for (const char* button : {"OkButton", "CancelButton"}) {
        Dialog* dialog = Open("msg", "title", Dialog::MB_OK | Dialog::MB_CANCEL);
        Ref<Node> node = dialog->node();
        TapNode(node->FindDescendant(button));
        e.Frame(kFrame);
        EXPECT_FALSE(node) << button;
    }
}

TEST_F(DialogTest, TapsBesideOrOnTheBoxReachNothing) {
    int below = 0;
    // This button is added to the screen before the dialog and is large enough to lie under the
    // tapped places. A tap that got through the dialog would raise its count.
    MakeButton("Below", screen, {0, 0}, {1080, 1920}, &below);
    Dialog* dialog = Open("msg", "title", Dialog::MB_OK);
    int events = 0;
    dialog->OkEvent.Add([&] { ++events; });
    dialog->CancelEvent.Add([&] { ++events; });
    Ref<Node> node = dialog->node();

    const engine::Rect s = screen->WorldRect();
    Tap({s.x + 5, s.y + 5});                   // the dim corner
    TapNode(node->FindDescendant("Content"));  // the message
    TapNode(node->FindDescendant("Title"));    // the title
    e.Frame(kFrame);
    EXPECT_EQ(below, 0);
    EXPECT_EQ(events, 0);
    // Only the buttons close the dialog, so it must still exist a frame after taps on the dimmed
    // area and the texts.
    EXPECT_TRUE(node);
}
