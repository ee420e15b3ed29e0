/*
 * Checks work that is spread over time: delayed and repeating calls, coroutines, events and
 * tweens. Apart from events, these advance only inside Engine::Frame, so tests drive them with
 * frames of a chosen length and no real waiting. Their lifetimes differ: invokes outlast
 * deactivation of the node, routines end with it, and both invokes and tweens go when the node is
 * destroyed. The liveCount checks confirm that nothing is left behind.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/InvokeRunner.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"
#include "engine/core/TweenRunner.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

void RunSeconds(Engine& e, float seconds) {
    // Adding 0.5 rounds to the nearest frame, because a product that falls just under a whole
    // number would otherwise lose one. 0.45 s gives 27 frames and 0.1 s gives 6.
    int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) e.Frame(kFrame);
}

class Timer : public Component {
public:
    void Tick() { ++ticks; }
    void Once() { ++once; }
    int ticks = 0;
    int once = 0;
};

// Each tick schedules many one-off calls, so the list of calls grows under the running one.
class Spawner : public Component {
public:
    void Tick() {
        ++ticks;
        for (int i = 0; i < 100; ++i) Invoke(&Spawner::Once, 0.0f);
    }
    void Once() { ++once; }
    int ticks = 0;
    int once = 0;
};

class Looper : public Component {
public:
    Routine Count() {
        while (true) {
            ++count;
            co_await NextFrame();
        }
    }
    Routine WaitThenMark(float s) {
        co_await Wait(s);
        marked = Time::time();
    }
    Routine Child() {
        log.push_back("child start");
        co_await Wait(0.5f);
        log.push_back("child end");
    }
    Routine Parent() {
        log.push_back("parent start");
        co_await Child();
        log.push_back("parent resumed");
    }
    Routine EndOfFrames() {
        while (true) {
            ++eof;
            co_await EndOfFrame();
        }
    }
    int count = 0;
    int eof = 0;
    // Negative means the wait has not ended yet, as engine time does not go below zero.
    float marked = -1;
    std::vector<std::string> log;
};

}  // namespace

// The checks stand clear of the due times, at 0.45 s and 0.55 s around the call due at 0.5 s, so
// rounding in the summed frame times cannot tip them. A one-off call stops counting as invoking
// once it has run.
TEST(Invoke, RunsAfterDelayAndRepeats) {
    Engine e;
    auto* t = Node::Create("n")->AddComponent<Timer>();
    t->Invoke(&Timer::Once, 0.5f);
    t->InvokeRepeating(&Timer::Tick, 0.0f, 1.0f);
    EXPECT_TRUE(t->IsInvoking(&Timer::Once));
    RunSeconds(e, 0.45f);
    EXPECT_EQ(t->once, 0);
    RunSeconds(e, 0.1f);
    EXPECT_EQ(t->once, 1);
    EXPECT_FALSE(t->IsInvoking(&Timer::Once));
    RunSeconds(e, 2.4f);     // to 2.95 s
    EXPECT_EQ(t->ticks, 3);  // at 0, 1 and 2 s
    t->CancelInvoke(&Timer::Tick);
    RunSeconds(e, 2.0f);
    EXPECT_EQ(t->ticks, 3);
}

// Ticks fall due at 0.1, 0.2, 0.3, 0.4 and 0.5 s, so 0.55 s gives five although the node is
// inactive throughout.
TEST(Invoke, KeepsRunningOnInactiveNodeAndDiesWithComponent) {
    Engine e;
    Node* n = Node::Create("n");
    auto* t = n->AddComponent<Timer>();
    t->InvokeRepeating(&Timer::Tick, 0.1f, 0.1f);
    n->SetActive(false);
    RunSeconds(e, 0.55f);
    EXPECT_EQ(t->ticks, 5);
    n->Destroy();
    e.Frame(kFrame);
    EXPECT_EQ(e.invokes().liveCount(), 0u);
}

// One frame may run a repeating call several times. Calls missed during a long frame are made up,
// not dropped, and the one due exactly at the frame's end is included.
TEST(Invoke, ShortPeriodCatchesUpOnALongFrame) {
    Engine e;
    auto* t = Node::Create("n")->AddComponent<Timer>();
    t->InvokeRepeating(&Timer::Tick, 0.0f, 0.04f);
    e.Frame(0.2f);
    EXPECT_EQ(t->ticks, 6);  // 0, .04, .08, .12, .16, .20
}

TEST(Invoke, RepeatingCallThatSchedulesMoreKeepsRepeating) {
    Engine e;
    auto* s = Node::Create("n")->AddComponent<Spawner>();
    // Each tick adds 100 calls while the runner is in the middle of this one. The repeating entry
    // must survive that growth and still be rescheduled.
    s->InvokeRepeating(&Spawner::Tick, 0.0f, 0.1f);
    RunSeconds(e, 0.35f);
    EXPECT_EQ(s->ticks, 4);   // at 0, .1, .2 and .3 s
    EXPECT_EQ(s->once, 400);  // each tick's calls run in the frame after it
    EXPECT_TRUE(s->IsInvoking(&Spawner::Tick));
}

TEST(Routines, ResumeOnFramesTimeAndEndOfFrame) {
    Engine e;
    auto* l = Node::Create("n")->AddComponent<Looper>();
    l->StartCoroutine(l->Count());
    EXPECT_EQ(l->count, 1);  // runs to its first wait at once
    // Each frame resumes the routine once, which adds one to the count and stops at NextFrame
    // again: 1, then 2, then 3.
    e.Frame(kFrame);
    e.Frame(kFrame);
    EXPECT_EQ(l->count, 3);
    l->StartCoroutine(l->WaitThenMark(1.0f));
    RunSeconds(e, 0.9f);
    EXPECT_LT(l->marked, 0);
    RunSeconds(e, 0.2f);
    EXPECT_GE(l->marked, 1.0f);
    l->StartCoroutine(l->EndOfFrames());
    EXPECT_EQ(l->eof, 1);
    e.Frame(kFrame);
    EXPECT_EQ(l->eof, 2);
}

TEST(Routines, ParentWaitsForChild) {
    Engine e;
    auto* l = Node::Create("n")->AddComponent<Looper>();
    // The child starts within the same call, as soon as the parent awaits it, so both start lines
    // are there before any frame. The parent goes on only after the child's half second.
    l->StartCoroutine(l->Parent());
    EXPECT_EQ(l->log, (std::vector<std::string>{"parent start", "child start"}));
    RunSeconds(e, 0.6f);
    EXPECT_EQ(l->log, (std::vector<std::string>{"parent start", "child start", "child end",
                                                "parent resumed"}));
}

// Switching the node back on does not revive the routine: the count stays at the 1 reached before
// its first wait.
TEST(Routines, StopForGoodOnDeactivation) {
    Engine e;
    Node* n = Node::Create("n");
    auto* l = n->AddComponent<Looper>();
    l->StartCoroutine(l->Count());
    n->SetActive(false);
    n->SetActive(true);
    RunSeconds(e, 0.5f);
    EXPECT_EQ(l->count, 1);
    EXPECT_EQ(e.routines().liveCount(), 0u);
}

// Unlike deactivating the node, disabling the component leaves its routines alone.
TEST(Routines, DisablingTheBehaviourKeepsThemRunning) {
    Engine e;
    auto* l = Node::Create("n")->AddComponent<Looper>();
    l->StartCoroutine(l->Count());
    l->setEnabled(false);
    e.Frame(kFrame);
    EXPECT_EQ(l->count, 2);
}

TEST(Routines, StartOnInactiveNodeWarnsAndDoesNothing) {
    Engine e;
    Node* n = Node::Create("inactive");
    auto* l = n->AddComponent<Looper>();
    n->SetActive(false);
    Coroutine c = l->StartCoroutine(l->Count());
    EXPECT_FALSE(c.running());
    // Calling Count() only creates the routine; its body first runs when StartCoroutine accepts
    // it. Here it is refused, so not even the first increment happens.
    EXPECT_EQ(l->count, 0);
    EXPECT_TRUE(Log::Contains("'inactive' is inactive"));
}

TEST(Routines, StopCoroutineAndUntil) {
    Engine e;
    auto* l = Node::Create("n")->AddComponent<Looper>();
    Coroutine c = l->StartCoroutine(l->Count());
    l->StopCoroutine(c);
    EXPECT_FALSE(c.running());
    bool flag = false;
    int after = 0;
    // The lambda needs a name: a coroutine lambda reaches its captures through the closure object,
    // and a temporary would be gone when the routine resumes.
    auto waiter = [&]() -> Routine {
        co_await Until([&] { return flag; });
        ++after;
    };
    l->StartCoroutine(waiter());
    // The condition is tested again as frames pass, so the routine stays parked while the flag is
    // false and resumes in the first frame after it turns true.
    RunSeconds(e, 0.2f);
    EXPECT_EQ(after, 0);
    flag = true;
    e.Frame(kFrame);
    EXPECT_EQ(after, 1);
}

// "a1": a handler's name and the value it saw. Streamed: g++ 12 warns falsely
// (-Wrestrict) about "a" + std::to_string(v) once it is inlined.
static std::string Seen(char name, int value) {
    std::ostringstream s;
    s << name << value;
    return s.str();
}

TEST(Events, RaiseUsesTheListFromItsStart) {
    Event<int> ev;
    std::vector<std::string> seen;
    // Declared before the first handler, which captures it by reference and needs the token that
    // is filled in later.
    EventToken b = 0;
    EventToken a = ev.Add([&](int v) {
        seen.push_back(Seen('a', v));
        ev.Remove(b);                                  // still called in this raise
        ev.Add([&](int) { seen.push_back("late"); });  // first called next raise
    });
    b = ev.Add([&](int v) { seen.push_back(Seen('b', v)); });
    // The first raise works on the handlers present when it began: b is still called after its
    // removal, and the new one is not. By the second raise a and b are both gone, leaving only the
    // late one.
    ev.Raise(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1"}));
    seen.clear();
    ev.Remove(a);
    ev.Raise(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"late"}));
    // A token that has already been removed is reported with false.
    EXPECT_FALSE(ev.Remove(a));
}

TEST(Tweens, ScaleReachesTargetAndCompletesOnce) {
    Engine e;
    Node* n = Node::Create("n");
    n->setLocalScale({0.1f, 0.1f, 1});
    int done = 0;
    Tweens::Scale(n, {1, 1, 1}, 1.0f).OnComplete([&] { ++done; });
    RunSeconds(e, 0.5f);
    EXPECT_GT(n->localScale().x, 0.1f);
    EXPECT_LT(n->localScale().x, 1.0f);
    RunSeconds(e, 0.6f);
    // The tween must land on its target value and not stop at the last step before it. The run of
    // 1.1 s passes the end, so completing twice would show in the counter.
    EXPECT_FLOAT_EQ(n->localScale().x, 1.0f);
    EXPECT_EQ(done, 1);
}

// Two seconds is twice the tween's length, yet completion is never reported: a tween cut off with
// its node is dropped, not finished.
TEST(Tweens, DieWithTheirNode) {
    Engine e;
    Node* n = Node::Create("n");
    int done = 0;
    Tweens::MoveY(n, 5, 1.0f).OnComplete([&] { ++done; });
    n->Destroy();
    RunSeconds(e, 2.0f);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(e.tweens().liveCount(), 0u);
}
