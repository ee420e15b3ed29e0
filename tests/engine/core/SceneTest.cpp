/*
 * Checks how scenes are registered, loaded and switched. A scene is a name with a function that
 * builds its nodes; LoadFirstScene makes it active at once, while LoadScene and LoadSceneAsync
 * leave the switch to a later point in Frame. A counter of OnDestroy calls shows when the old
 * scene's nodes go.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Reset in SetUp, since the engine of the previous test adds to it on shutdown.
int destroyed = 0;

struct Counted : Component {
    void OnDestroy() override { ++destroyed; }
};

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        destroyed = 0;
        SceneManager::Register("A", [](Scene&) { Node::Create("a")->AddComponent<Counted>(); });
        SceneManager::Register("B", [](Scene&) { Node::Create("b"); });
    }
    Engine engine;
};

}  // namespace

TEST_F(SceneTest, LoadSceneSwitchesAtTheEndOfTheFrameAndKeepsMarkedNodes) {
    ASSERT_TRUE(engine.LoadFirstScene("A"));
    Node* kept = Node::Create("kept");
    kept->DontDestroyOnLoad();
    Ref<Node> keptRef(kept);
    // This only asks for the switch. The old scene stays active until the frame ends, so code
    // running in that frame keeps its nodes.
    SceneManager::LoadScene("B");
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    engine.Frame(kFrame);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(keptRef);
    EXPECT_NE(engine.activeScene().FindRoot("b"), nullptr);
}

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
    ASSERT_TRUE(engine.LoadFirstScene("A"));
    auto op = SceneManager::LoadSceneAsync("B");
    ASSERT_TRUE(op);
    op->allowSceneActivation = false;
    // Thirty frames are far more than this load needs: with the flag up, one frame is enough to
    // finish. Progress resting at 0.9 is thus the hold itself, not a slow load.
    for (int i = 0; i < 30; ++i) engine.Frame(kFrame);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
    op->allowSceneActivation = true;
    engine.Frame(kFrame);
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "B");
}

TEST_F(SceneTest, RoutineAwaitsAnAsyncLoad) {
    struct Waiter : Component {
        Routine Wait(std::shared_ptr<SceneLoadOperation> op) {
            co_await op;
            done = Time::frameCount();
        }
        std::int64_t done = 0;
    };
    ASSERT_TRUE(engine.LoadFirstScene("A"));
    Node* kept = Node::Create("kept");
    // Without this mark the waiter would be destroyed with scene A at the switch, its routine
    // would end with it, and the pointer read by the loop would dangle.
    kept->DontDestroyOnLoad();
    auto* waiter = kept->AddComponent<Waiter>();
    auto op = SceneManager::LoadSceneAsync("B");
    waiter->StartCoroutine(waiter->Wait(op));
    // The limit of ten frames makes a routine that never resumes fail the test instead of hanging
    // it.
    for (int i = 0; i < 10 && !waiter->done; ++i) engine.Frame(kFrame);
    EXPECT_TRUE(op->isDone());
    EXPECT_GT(waiter->done, 0);
}

// The three ways to load report an unknown name differently: false, a null operation, or no result
// at all. In each case scene A stays active, even after a frame in which a switch could have
// happened.
TEST_F(SceneTest, UnknownSceneIsAnErrorThatChangesNothing) {
    ASSERT_TRUE(engine.LoadFirstScene("A"));
    EXPECT_FALSE(engine.LoadFirstScene("Nowhere"));
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    SceneManager::LoadScene("Nowhere");
    engine.Frame(kFrame);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "A");
}
