/*
 * Checks when the engine calls a component's lifecycle methods, by having a probe append a line to
 * a shared list at each call and comparing the list with the expected order. Nodes are made
 * through static calls that take no engine, so an Engine must be alive first; the fixture holds
 * one per test. Awake and OnEnable come at once when a node is or becomes active, while Start and
 * the update passes wait for Frame. Destruction waits for the end of a frame, or for the end of
 * the engine itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

// Shared by the probes of this file and outlives each engine, whose shutdown may still append to
// it. Tests therefore clear it before they rely on its contents.
std::vector<std::string> calls;

class Probe : public Component {
public:
    explicit Probe(std::string tag = "p") : tag_(std::move(tag)) {}
    void Awake() override { calls.push_back(tag_ + ".Awake"); }
    void OnEnable() override { calls.push_back(tag_ + ".OnEnable"); }
    void Start() override { calls.push_back(tag_ + ".Start"); }
    // Only counted, not listed: the number of fixed steps depends on the frame length and would
    // disturb the order checks.
    void FixedUpdate() override { ++fixed; }
    void Update() override { calls.push_back(tag_ + ".Update"); }
    void LateUpdate() override { calls.push_back(tag_ + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(tag_ + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(tag_ + ".OnDestroy"); }
    void OnApplicationPause(bool p) override {
        calls.push_back(tag_ + (p ? ".Pause(true)" : ".Pause(false)"));
    }
    int fixed = 0;

private:
    std::string tag_;
};

// No per-frame methods: must never be visited by the passes.
class Quiet : public Component {};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { calls.clear(); }
    Engine engine;
};

constexpr float kFrame = 1.0f / 60.0f;

}  // namespace

// Awake and OnEnable run inside AddComponent, before any frame. The first frame then reports the
// unpaused state once, ahead of Start.
TEST_F(LifecycleTest, OrderOfOneFrame) {
    Node* n = Node::Create("n");
    n->AddComponent<Probe>();
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    calls.clear();
    engine.Frame(kFrame);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"p.Pause(false)", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveNodeWakesOnFirstActivationAndStartsThatFrame) {
    Node* n = Node::Create("n");
    n->SetActive(false);
    n->AddComponent<Probe>();
    engine.Frame(kFrame);
    EXPECT_TRUE(calls.empty());
    n->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    engine.Frame(kFrame);
    // The list was not cleared after activation, so entries 0 and 1 are still Awake and OnEnable
    // and the frame's calls begin at index 2.
    EXPECT_EQ(calls[2], "p.Pause(false)");
    EXPECT_EQ(calls[3], "p.Start");
    EXPECT_EQ(calls[4], "p.Update");
    calls.clear();
    // Later switches of the node repeat OnDisable and OnEnable but not Awake, which happens once
    // in a component's life.
    n->SetActive(false);
    n->SetActive(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.OnDisable", "p.OnEnable"}));
}

// A node's own active flag is not enough: the child was never switched off, yet its component
// stays asleep until the parent is active too.
TEST_F(LifecycleTest, ChildOfInactiveParentWakesWithParent) {
    Node* parent = Node::Create("parent");
    parent->SetActive(false);
    Node* child = Node::Create("child", parent);
    child->AddComponent<Probe>("c");
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButGetsNoEnableOrStart) {
    Node* n = Node::Create("n");
    n->SetActive(false);
    auto* p = n->AddComponent<Probe>();
    p->setEnabled(false);
    n->SetActive(true);
    engine.Frame(kFrame);
    // Awake follows the node, while OnEnable and Start also need the component enabled. The pause
    // notice goes by being awake, so a disabled component still gets it.
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.Pause(false)"}));
    calls.clear();
    p->setEnabled(true);
    engine.Frame(kFrame);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

// The counts fit a step of 0.02 s with the remainder carried over: 0.1 s gives 5 steps, and two
// frames of 0.01 s together give the sixth. The 5 s frame counts as 1/3 s, so the total is about
// 0.4533 s, or 22 whole steps.
TEST_F(LifecycleTest, FixedStepsFillTheFrameAndDeltaIsCapped) {
    Node* n = Node::Create("n");
    auto* p = n->AddComponent<Probe>();
    engine.Frame(0.1f);
    EXPECT_EQ(p->fixed, 5);
    engine.Frame(0.01f);
    engine.Frame(0.01f);
    EXPECT_EQ(p->fixed, 6);
    engine.Frame(5.0f);  // capped at 1/3 s
    EXPECT_NEAR(Time::time(), 0.12f + 1.0f / 3.0f, 1e-5);
    EXPECT_EQ(p->fixed, 22);
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    Node* n = Node::Create("n");
    n->AddComponent<Probe>();
    Ref<Node> ref(n);
    engine.Frame(kFrame);
    calls.clear();
    n->Destroy();
    // Until the frame ends the node is still there, so a Ref to it tests true and no callback has
    // run.
    EXPECT_TRUE(ref);
    EXPECT_TRUE(calls.empty());
    engine.Frame(kFrame);
    EXPECT_FALSE(ref);
    // The frame still ran for it; then it went.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"p.Update", "p.LateUpdate", "p.OnDisable", "p.OnDestroy"}));
}

// Destroying the parent takes the child and its components along. The Ref converted to the base
// type must notice this as well as the original one.
TEST_F(LifecycleTest, RefsToComponentsReadNullAfterTheirNodeGoes) {
    Node* parent = Node::Create("parent");
    Node* child = Node::Create("child", parent);
    Ref<Probe> probe(child->AddComponent<Probe>());
    Ref<Component> base(probe);
    parent->Destroy();
    engine.Frame(kFrame);
    EXPECT_FALSE(probe);
    EXPECT_FALSE(base);
}

TEST_F(LifecycleTest, ComponentAddedInUpdateStartsBeforeLateUpdateOfThatFrame) {
    struct Spawner : Component {
        void Update() override {
            // Awake and OnEnable run within this call, in the middle of the update pass. The new
            // component misses that pass, then gets Start in time for LateUpdate. The flag keeps a
            // second frame from adding another.
            if (!spawned) node()->AddComponent<Probe>("s");
            spawned = true;
        }
        bool spawned = false;
    };
    Node* n = Node::Create("n");
    n->AddComponent<Spawner>();
    engine.Frame(kFrame);
    EXPECT_EQ(calls, (std::vector<std::string>{"s.Awake", "s.OnEnable", "s.Pause(false)", "s.Start",
                                               "s.LateUpdate"}));
}

TEST_F(LifecycleTest, TemplatesWakeAfterTheirFieldsAreWired) {
    struct Wired : Component {
        Ref<Node> target;
        void Awake() override { sawTarget = static_cast<bool>(target); }
        bool sawTarget = false;
    };
    Node* host = Node::Create("host");
    // The target is assigned after AddComponent returns. Were Awake to run inside that call, as it
    // does on an active node, it would see an empty Ref; Instantiate holds it back until the
    // template has returned.
    Template tmpl = [](Node* parent) {
        Node* root = Node::Create("root", parent);
        auto* w = root->AddComponent<Wired>();
        w->target = Node::Create("target", root);
        return root;
    };
    Node* made = Instantiate(tmpl, host);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->GetComponent<Wired>()->sawTarget);
    EXPECT_TRUE(made->activeInHierarchy());
}

TEST_F(LifecycleTest, PauseAndResumeReachEveryAwakeComponent) {
    Node* n = Node::Create("n");
    n->AddComponent<Probe>();
    // This frame uses up the first-frame pause notice, so the list below holds just the two
    // explicit changes.
    engine.Frame(kFrame);
    calls.clear();
    engine.SetPaused(true);
    engine.SetPaused(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"p.Pause(true)", "p.Pause(false)"}));
}

TEST_F(LifecycleTest, BehavioursWithoutFrameMethodsCostThePassesNothing) {
    Node* n = Node::Create("n");
    for (int i = 0; i < 3; ++i) n->AddComponent<Quiet>();
    auto* p = n->AddComponent<Probe>();
    engine.Frame(kFrame);
    // One frame of 1/60 s is shorter than a fixed step, so no step has run yet.
    EXPECT_EQ(p->fixed, 0);
    EXPECT_EQ(calls.back(), "p.LateUpdate");
}

// A throwing Start does not hold the component back: Update still runs in both frames. The probe
// added after it on the same node also completes its passes, and the failed Invoke is logged
// separately.
TEST_F(LifecycleTest, AnExceptionFromAppCodeIsLoggedAndTheFrameGoesOn) {
    struct Throws : Component {
        void Start() override { throw std::runtime_error("bad settings asset"); }
        void Update() override { ++updates; }
        void Fail() { throw std::runtime_error("bad call"); }
        int updates = 0;
    };
    Node* n = Node::Create("n");
    auto* t = n->AddComponent<Throws>();
    n->AddComponent<Probe>();
    t->Invoke(&Throws::Fail, 0.0f);
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    EXPECT_TRUE(Log::Contains("bad settings asset"));
    EXPECT_TRUE(Log::Contains("bad call"));
    EXPECT_EQ(t->updates, 2);
    EXPECT_EQ(calls.back(), "p.LateUpdate");
}

namespace {

// Subscribes to a class-wide event while it lives, as the measuring screen does.
class Subscriber : public Component {
public:
    // Static, so it outlives the engine and its components. A handler not removed in OnDestroy
    // would stay subscribed into the next engine.
    static inline Event<> classWide;
    void Start() override {
        token_ = classWide.Add([] {});
    }
    void OnDestroy() override { classWide.Remove(token_); }

private:
    EventToken token_ = 0;
};

}  // namespace

TEST(EngineEnd, EveryComponentIsDestroyedSoClassWideSubscriptionsGo) {
    calls.clear();
    {
        // The inner block ends the engine before the checks. Its destructor must also take the
        // node marked DontDestroyOnLoad, which survives scene changes but not the engine.
        Engine engine;
        Node::Create("scene")->AddComponent<Subscriber>();
        Node* kept = Node::Create("kept");
        kept->AddComponent<Probe>("kept");
        kept->DontDestroyOnLoad();
        // Subscribing happens in Start, so one frame has to pass before the handler count can be
        // 1.
        engine.Frame(kFrame);
        EXPECT_EQ(Subscriber::classWide.HandlerCount(), 1u);
        calls.clear();
    }
    EXPECT_EQ(Subscriber::classWide.HandlerCount(), 0u);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept.OnDisable", "kept.OnDestroy"}));
}
