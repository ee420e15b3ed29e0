/*
 * Checks that looking up components by type gives the right pointer even for classes with several
 * bases. The small classes below put their Component and Clicker parts at different offsets, so a
 * lookup that did not adjust the pointer would give a wrong address. The tests ask for classes,
 * shared bases and an interface, on one node and through the tree, and repeat questions because
 * answers are remembered for each class.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Not derived from Component, so it can be found only by way of the component classes that
// implement it.
class Clicker {
public:
    virtual ~Clicker() = default;
    virtual int Click() = 0;
};

// A base that is not a component, laid out before Component: the Clicker and Component
// parts of the classes below sit at different offsets.
struct Padding {
    virtual ~Padding() = default;
    double weight[3] = {1, 2, 3};
};

class Widget : public Component {
public:
    int widgetValue = 7;
};

// Counts its clicks, so a result of 1 shows that the call reached this object for the first time.
class Knob : public Padding, public Widget, public Clicker {
public:
    int Click() override { return ++clicks; }
    int clicks = 0;
};

class Lever : public Widget, public Clicker {
public:
    int Click() override { return 100; }
};

class Plain : public Component {};

TEST(ComponentLookup, FindsEachPartOfEveryClassAtItsPlace) {
    Engine e;
    Node* n = Node::Create("n");
    // The order of adding matters: a lookup for one component returns the first that fits, and a
    // lookup for several keeps this order.
    Plain* plain = n->AddComponent<Plain>();
    Knob* knob = n->AddComponent<Knob>();
    Lever* lever = n->AddComponent<Lever>();

    // Asked twice each: the first answer is worked out, the second read back.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(n->GetComponent<Plain>(), plain);
        EXPECT_EQ(n->GetComponent<Knob>(), knob);
        EXPECT_EQ(n->GetComponent<Widget>(), static_cast<Widget*>(knob));
        EXPECT_EQ(n->GetComponent<Clicker>(), static_cast<Clicker*>(knob));
        EXPECT_EQ(n->GetComponent<Lever>(), lever);
        // Every component fits here, so the first one added is returned.
        EXPECT_EQ(n->GetComponent<Component>(), plain);
        EXPECT_EQ(n->GetComponents<Widget>(), (std::vector<Widget*>{knob, lever}));
        EXPECT_EQ(
            n->GetComponents<Clicker>(),
            (std::vector<Clicker*>{static_cast<Clicker*>(knob), static_cast<Clicker*>(lever)}));
    }
    // The parts found are usable as themselves.
    EXPECT_EQ(n->GetComponent<Clicker>()->Click(), 1);
    EXPECT_EQ(n->GetComponents<Clicker>()[1]->Click(), 100);
    EXPECT_EQ(n->GetComponent<Widget>()->widgetValue, 7);
    EXPECT_EQ(n->GetComponent<Padding>()->weight[2], 3);
}

TEST(ComponentLookup, AnswersHoldForEveryInstanceOfAClass) {
    Engine e;
    Node* a = Node::Create("a");
    Node* b = Node::Create("b");
    a->AddComponent<Plain>();
    // Asked before any Knob exists. The empty answer for Plain must hold for the Plain on the
    // other node too, yet must not hide the Knob beside it.
    EXPECT_EQ(a->GetComponent<Clicker>(), nullptr);
    EXPECT_EQ(a->GetComponent<Knob>(), nullptr);
    Knob* knob = b->AddComponent<Knob>();
    Plain* second = b->AddComponent<Plain>();
    EXPECT_EQ(b->GetComponent<Clicker>(), static_cast<Clicker*>(knob));
    EXPECT_EQ(b->GetComponents<Plain>(), std::vector<Plain*>{second});
    EXPECT_EQ(a->GetComponent<Clicker>(), nullptr);
}

TEST(ComponentLookup, VisitorStopsWhenToldAndSeesComponentsAddedMeanwhile) {
    Engine e;
    Node* n = Node::Create("n");
    n->AddComponent<Lever>();
    n->AddComponent<Plain>();
    n->AddComponent<Lever>();
    int visited = 0;
    // Returning false ends the visit: the first call raises the count to 1, and 1 < 1 is false, so
    // the second Lever is not seen.
    n->ForEachComponent<Lever>([&](Lever&) { return ++visited < 1; });
    EXPECT_EQ(visited, 1);

    std::vector<int> clicks;
    n->ForEachComponent<Clicker>([&](Clicker& c) {
        clicks.push_back(c.Click());
        // The Knob is added during the first visit and lands behind the two Levers. It is still
        // reached, last, which gives 100, 100 and 1.
        if (clicks.size() == 1) n->AddComponent<Knob>();
    });
    EXPECT_EQ(clicks, (std::vector<int>{100, 100, 1}));
}

TEST(ComponentLookup, InChildrenSkipsInactiveBranchesUnlessAsked) {
    Engine e;
    Node* root = Node::Create("root");
    Node* shown = Node::Create("shown", root);
    Node* hidden = Node::Create("hidden", root);
    Node* deep = Node::Create("deep", hidden);
    Lever* a = shown->AddComponent<Lever>();
    Lever* b = deep->AddComponent<Lever>();
    // Only `hidden` is switched off, but that takes `deep` below it out of the default search as
    // well.
    hidden->SetActive(false);
    EXPECT_EQ(root->GetComponentsInChildren<Clicker>(),
              std::vector<Clicker*>{static_cast<Clicker*>(a)});
    EXPECT_EQ(root->GetComponentsInChildren<Lever>(/*includeInactive=*/true),
              (std::vector<Lever*>{a, b}));
    // The search upwards starts at the node itself, and here finds its own Lever although the
    // branch is inactive.
    EXPECT_EQ(deep->GetComponentInParent<Lever>(), b);
}

}  // namespace
