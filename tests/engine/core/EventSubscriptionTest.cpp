// A subscription removes its handler when it goes, is reset or moved over, and does nothing
// once its event has gone.

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"

namespace {

using engine::Event;
using engine::EventSubscription;

TEST(EventSubscription, RemovesItsHandlerWhenItGoesIsResetOrIsMovedOver) {
    Event<int> event;
    int sum = 0;
    {
        EventSubscription a = event.Subscribe([&](int v) { sum += v; });
        EventSubscription b = event.Subscribe([&](int v) { sum += 10 * v; });
        event.Raise(1);
        EXPECT_EQ(sum, 11);
        b.Reset();
        b.Reset();  // a second reset does nothing
        EXPECT_FALSE(b.active());
        event.Raise(1);
        EXPECT_EQ(sum, 12);

        EventSubscription moved = std::move(a);
        EXPECT_TRUE(moved.active());
        EXPECT_FALSE(a.active());
        event.Raise(1);
        EXPECT_EQ(sum, 13) << "moved, the handler is still there once";
        moved = event.Subscribe([&](int v) { sum += 100 * v; });
        event.Raise(1);
        EXPECT_EQ(sum, 113) << "the handler moved over is gone";
    }
    EXPECT_EQ(event.HandlerCount(), 0u);
    event.Raise(1);
    EXPECT_EQ(sum, 113);
}

TEST(EventSubscription, OutlivingItsEventDoesNothing) {
    auto event = std::make_unique<Event<>>();
    int calls = 0;
    EventSubscription s = event->Subscribe([&] { ++calls; });
    const engine::EventToken kept = event->Add([&] { ++calls; });
    event->Raise();
    EXPECT_EQ(calls, 2);
    event.reset();
    EXPECT_FALSE(s.active());
    s.Reset();  // nothing to remove from, and no crash
    (void)kept;
}

// A component's subscription to a class-wide event goes with the component, at the
// latest when the engine ends, so a relaunch starts with none.
class Listener : public engine::Component {
public:
    static inline Event<> classWide;
    void Start() override {
        subscription_ = classWide.Subscribe([] {});
    }

private:
    EventSubscription subscription_;
};

TEST(EventSubscription, AComponentsSubscriptionGoesWithTheEngine) {
    {
        engine::Engine engine;
        engine::Node::Create("scene")->AddComponent<Listener>();
        engine.Frame(0.02f);
        EXPECT_EQ(Listener::classWide.HandlerCount(), 1u);
    }
    EXPECT_EQ(Listener::classWide.HandlerCount(), 0u);
}

}  // namespace
