#include <gtest/gtest.h>

#include "platform/ar/ArCallbackQueue.h"
#include "platform/ar/ArCameraPermission.h"
#include "tests/platform/ar/ArTestSupport.h"

namespace platform::ar {
namespace {

using ArCameraPermissionTest = test::ArTest;

TEST_F(ArCameraPermissionTest, PermissionAnswerRunsOnlyInThePerFrameStep) {
    struct Case {
        const char* setting;
        bool granted;
    };
    const Case kCases[] = {
        {"ask-grant", true},
        {"granted", true},
        {"ask-deny", false},
        {"denied", false},
    };
    for (const auto& c : kCases) {
        setDevice("permission.camera", c.setting);
        int calls = 0;
        bool answer = !c.granted;
        ArCameraPermission::request([&](bool allGranted) {
            ++calls;
            answer = allGranted;
        });
        ArCallbackQueue::RunPending();
        EXPECT_EQ(calls, 0) << c.setting;  // the phone has not answered yet
        engine.Frame(test::kFrame);        // the answer reaches the AR layer
        EXPECT_EQ(calls, 0) << c.setting;
        ArCallbackQueue::RunPending();
        EXPECT_EQ(calls, 1) << c.setting;
        EXPECT_EQ(answer, c.granted) << c.setting;
        EXPECT_EQ(ArCameraPermission::isGranted(), c.granted) << c.setting;
    }
}

TEST(ArCallbackQueue, WorkPostedWhileRunningWaitsForTheNextStep) {
    ArCallbackQueue::Clear();
    std::vector<int> ran;
    ArCallbackQueue::Post([&] {
        ran.push_back(1);
        ArCallbackQueue::Post([&] { ran.push_back(3); });
    });
    ArCallbackQueue::Post([&] { ran.push_back(2); });
    ArCallbackQueue::RunPending();
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    ArCallbackQueue::RunPending();
    EXPECT_EQ(ran, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace platform::ar
