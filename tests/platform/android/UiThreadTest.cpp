#include <gtest/gtest.h>

#include <atomic>
#include <vector>

#include "engine/log/Log.h"
#include "platform/android/UiThread.h"

namespace platform::android {
namespace {

TEST(UiThread, RunsPostedWorkInOrderOnItsOwnThread) {
    UiThread ui;
    std::vector<int> order;  // touched only on the UI thread until flush() returns
    bool onUi = true;
    for (int i = 0; i < 50; ++i) {
        ui.Post([&, i] {
            onUi = onUi && ui.IsCurrent();
            order.push_back(i);
        });
    }
    ui.Flush();
    EXPECT_FALSE(ui.IsCurrent());
    EXPECT_TRUE(onUi);
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[i], i);
}

TEST(UiThread, FlushWaitsForWorkPostedByWork) {
    UiThread ui;
    int depth = 0;
    std::function<void()> nest = [&] {
        if (++depth < 5) ui.Post(nest);
    };
    ui.Post(nest);
    ui.Flush();
    EXPECT_EQ(depth, 5);
}

TEST(UiThread, WorkThatThrowsIsLoggedAndTheThreadGoesOn) {
    engine::Log::SetEcho(false);
    engine::Log::Clear();
    UiThread ui;
    bool ranAfter = false;
    ui.Post([] { throw std::runtime_error("torch busy"); });
    ui.Post([&] { ranAfter = true; });
    ui.Flush();
    EXPECT_TRUE(ranAfter);
    EXPECT_TRUE(engine::Log::Contains("[Android] uncaught exception on the UI thread: torch busy"));
    engine::Log::SetEcho(true);
}

TEST(UiThread, GoingRunsWhatIsStillQueued) {
    std::atomic<int> ran{0};
    {
        UiThread ui;
        for (int i = 0; i < 20; ++i) ui.Post([&] { ++ran; });
    }
    EXPECT_EQ(ran.load(), 20);
}

}  // namespace
}  // namespace platform::android
