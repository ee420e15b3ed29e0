/*
 * Checks that actions handed to MainThreadDispatcher wait in a queue and run inside the engine's
 * next frame. The tests queue lambdas that append to `ran`, step the engine by hand and compare
 * the list after a step, which shows both the order and the frame in which an action ran. The
 * dispatcher sits on a node in the engine's kept scene, so an engine has to exist before Init.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "mob/internal/MainThreadDispatcher.h"

namespace {

using Tovel::Mob::Internal::MainThreadDispatcher;

constexpr float kFrame = 1.0f / 60.0f;

class MainThreadDispatcherTest : public ::testing::Test {
protected:
    MainThreadDispatcherTest() {
        engine::Log::SetEcho(false);
        engine::Log::Clear();
        MainThreadDispatcher::Init();
    }

    // A member, so it is constructed before the constructor body calls Init.
    engine::Engine engine;
    std::vector<std::string> ran;
};

TEST_F(MainThreadDispatcherTest, ARaisingActionIsLoggedAndTheRestOfTheBatchStillRuns) {
    MainThreadDispatcher::DispatchInMainThread([this] { ran.push_back("first"); });
    MainThreadDispatcher::DispatchInMainThread([] { throw std::runtime_error("boom"); });
    MainThreadDispatcher::DispatchInMainThread([this] { ran.push_back("third"); });
    EXPECT_TRUE(ran.empty()) << "nothing runs before the next frame";

    // One frame drains all three. The exception is caught around the single action, not around the
    // batch.
    engine.Frame(kFrame);

    EXPECT_EQ(ran, (std::vector<std::string>{"first", "third"}));
    EXPECT_TRUE(engine::Log::Contains("Invoke action exception: boom"));
}

TEST_F(MainThreadDispatcherTest, AnActionQueuedDuringTheDrainRunsInTheNextFrame) {
    MainThreadDispatcher::DispatchInMainThread([this] {
        ran.push_back("outer");
        MainThreadDispatcher::DispatchInMainThread([this] { ran.push_back("inner"); });
    });
    // A drain takes only what was queued when it began, so an action that queues itself again
    // cannot keep a frame from ending.
    engine.Frame(kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer"}));
    engine.Frame(kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(MainThreadDispatcherTest, LivesOnOneRootNodeKeptAcrossSceneLoads) {
    engine::SceneManager::Register("Other", [](engine::Scene&) {});
    MainThreadDispatcher* first = MainThreadDispatcher::Instance();
    // A repeated Init has to find the existing instance; a second one would show up as another
    // root node.
    MainThreadDispatcher::Init();
    EXPECT_EQ(MainThreadDispatcher::Instance(), first);
    engine::Scene& kept = engine.keptScene();
    ASSERT_EQ(kept.rootCount(), 1u);
    EXPECT_EQ(kept.root(0)->name(), "TovelMainThreadDispatcher");

    engine::SceneManager::LoadScene("Other");
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    MainThreadDispatcher::DispatchInMainThread([this] { ran.push_back("after load"); });
    engine.Frame(kFrame);
    EXPECT_EQ(ran, (std::vector<std::string>{"after load"}));
}

// A plain TEST, since the fixture would bring an engine with it.
TEST(MainThreadDispatcher, WithoutAnEngineNothingIsMadeAndActionsAreDroppedWithAWarning) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    EXPECT_EQ(MainThreadDispatcher::Instance(), nullptr);
    bool ran = false;
    MainThreadDispatcher::DispatchInMainThread([&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(engine::Log::Contains("an action was dropped"));
}

}  // namespace
