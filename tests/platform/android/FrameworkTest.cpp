#include <gtest/gtest.h>

#include <string>

#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/MessageTarget.h"
#include "engine/core/Node.h"
#include "platform/android/AndroidRuntime.h"
#include "platform/android/JavaClass.h"
#include "platform/android/JavaException.h"
#include "platform/android/JavaObject.h"
#include "platform/android/JavaRunnable.h"
#include "platform/android/Records.h"
#include "platform/device/DeviceState.h"

namespace platform::android {
namespace {

class FrameworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        Records::Get().clear();
        std::string error;
        ASSERT_TRUE(state.set("clock", "2024-06-21 12:22:00", error)) << error;
    }
    void TearDown() override { Records::Get().clear(); }

    JavaObject activity() const {
        return JavaClass("com.halvex.engine.HostActivity").getStatic<JavaObject>("currentActivity");
    }

    // What the app does to send the user to an app's page in the market.
    void openMarketPage(const std::string& appId, const std::string& market) {
        JavaObject intent = JavaObject::create("android.content.Intent");
        intent.call("setAction",
                    JavaClass("android.content.Intent").getStatic<std::string>("ACTION_VIEW"));
        intent.call("setData",
                    JavaClass("android.net.Uri")
                        .CallStatic<JavaObject>("parse", "market://details?id=" + appId));
        intent.call("setPackage", market);
        activity().call("startActivity", intent);
    }

    device::DeviceState state;
    AndroidRuntime runtime{state};
};

TEST_F(FrameworkTest, ToastPostedThroughRunOnUiThreadShowsTheCapturedText) {
    // As the app makes a toast: the activity, the class and the text are taken on the main
    // thread; the runnable makes and shows the toast on the UI thread.
    JavaObject host = activity();
    JavaClass toastClass("android.widget.Toast");
    std::string text = "该功能需要使用您的位置信息";
    bool ranOnUi = false;
    host.call("runOnUiThread", JavaRunnable::make([host, toastClass, text, &ranOnUi, this] {
                  ranOnUi = runtime.uiThread().isCurrent();
                  JavaObject toast = toastClass.CallStatic<JavaObject>(
                      "makeText", host, text, toastClass.getStatic<int>("LENGTH_LONG"));
                  toast.call("show");
              }));
    text = "changed after posting";
    runtime.uiThread().flush();

    EXPECT_TRUE(ranOnUi);
    const auto toasts = Records::Get().ofKind("toast");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].field("text"), "该功能需要使用您的位置信息");
    EXPECT_EQ(toasts[0].field("duration"), "long");
    EXPECT_EQ(toasts[0].field("time"), "2024-06-21 12:22:00");
    EXPECT_EQ(
        toasts[0].line(),
        "toast text=\"该功能需要使用您的位置信息\" duration=\"long\" time=\"2024-06-21 12:22:00\"");
}

TEST_F(FrameworkTest, ToastStaticsAndTheApplicationContext) {
    JavaClass toastClass("android.widget.Toast");
    EXPECT_EQ(toastClass.getStatic<int>("LENGTH_LONG"), 1);
    EXPECT_EQ(toastClass.getStatic<int>("LENGTH_SHORT"), 0);
    const JavaObject context = activity().call<JavaObject>("getApplicationContext");
    EXPECT_TRUE(context.isInstanceOf("android.content.Context"));
    EXPECT_TRUE(activity().isInstanceOf("android.app.Activity"));

    activity().call(
        "runOnUiThread", JavaRunnable::make([context, toastClass] {
            toastClass.CallStatic<JavaObject>("makeText", context, "对不起", 0).call("show");
        }));
    runtime.uiThread().flush();
    const auto toasts = Records::Get().ofKind("toast");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].field("duration"), "short");
}

TEST_F(FrameworkTest, ToastOffTheUiThreadThrowsAsOnThePhone) {
    try {
        JavaClass("android.widget.Toast").CallStatic("makeText", activity(), "hi", 1);
        ADD_FAILURE() << "no exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.javaClass(), "java.lang.RuntimeException");
        EXPECT_NE(e.message().find("Looper.prepare()"), std::string::npos);
    }
    EXPECT_TRUE(Records::Get().ofKind("toast").empty());
}

TEST_F(FrameworkTest, MarketIntentIsRecordedWithActionDataAndPackage) {
    openMarketPage("com.quirna.floorplan", "com.huawei.appmarket");
    const auto started = Records::Get().ofKind("activity");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].field("action"), "android.intent.action.VIEW");
    EXPECT_EQ(started[0].field("data"), "market://details?id=com.quirna.floorplan");
    EXPECT_EQ(started[0].field("package"), "com.huawei.appmarket");
}

TEST_F(FrameworkTest, MarketIntentWithoutItsMarketAppFindsNoActivity) {
    struct Case {
        const char* marketInstalled;
        const char* package;
    };
    const Case kCases[] = {{"false", "com.huawei.appmarket"}, {"true", "com.other.market"}};
    for (const Case& c : kCases) {
        std::string error;
        ASSERT_TRUE(state.set("market.installed", c.marketInstalled, error)) << error;
        try {
            openMarketPage("com.quirna.floorplan", c.package);
            ADD_FAILURE() << "no exception for " << c.package;
        } catch (const JavaException& e) {
            EXPECT_EQ(e.javaClass(), "android.content.ActivityNotFoundException");
            EXPECT_NE(e.message().find("dat=market://details?id=com.quirna.floorplan"),
                      std::string::npos)
                << e.what();
        }
    }
    EXPECT_TRUE(Records::Get().ofKind("activity").empty());
}

TEST_F(FrameworkTest, IntentSettersGiveBackTheIntentAndCheckTheirArgumentClass) {
    JavaObject intent = JavaObject::create("android.content.Intent");
    EXPECT_EQ(intent.call<JavaObject>("setPackage", "com.huawei.appmarket").instance(),
              intent.instance());
    EXPECT_EQ(intent.call<std::string>("toString"), "Intent { pkg=com.huawei.appmarket }");
    try {
        intent.call("setData", JavaObject::create("android.content.Intent"));
        ADD_FAILURE() << "no exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.javaClass(), "java.lang.NoSuchMethodError");
        EXPECT_EQ(e.message(), "android.content.Intent.setData(android.content.Intent)");
    }
}

TEST_F(FrameworkTest, RunOnUiThreadTakesOnlyRunnables) {
    try {
        activity().call("runOnUiThread", JavaObject::create("android.content.Intent"));
        ADD_FAILURE() << "no exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.javaClass(), "java.lang.NoSuchMethodError");
        EXPECT_NE(e.message().find("runOnUiThread(android.content.Intent)"), std::string::npos);
    }
}

TEST(Records, AReaderSeesEachRecordOnceAcrossAClear) {
    Records& r = Records::Get();
    r.clear();
    std::uint64_t next = 0;
    r.since(UINT64_MAX, next);
    r.add({"a", {}});
    r.add({"b", {}});
    auto seen = r.since(next, next);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].kind, "b");
    EXPECT_TRUE(r.since(next, next).empty());
    // Cleared, then one more before the reader looks again: it is new, the cleared are gone.
    r.add({"c", {}});
    r.clear();
    r.add({"d", {}});
    seen = r.since(next, next);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, "d");
    r.clear();
}

}  // namespace
}  // namespace platform::android

namespace platform::android {
namespace {

TEST_F(FrameworkTest, SendMessageFromAnyThreadReachesTheNamedNodeOnTheMainThread) {
    engine::Engine engine;
    std::vector<std::string> got;
    engine::Node::Create("MenuPanel")
        ->AddComponent<engine::MessageTarget>()
        ->Bind("ReceiveMessage", [&got](const std::string& m) { got.push_back(m); });
    std::thread java([] {
        JavaClass("com.halvex.engine.HostActivity")
            .CallStatic<void>("SendMessage", "MenuPanel", "ReceiveMessage", "面积 12.5㎡");
    });
    java.join();
    EXPECT_TRUE(got.empty()) << "handed over, not called on the Java thread";
    engine.Frame(1.0f / 60);
    EXPECT_EQ(got, std::vector<std::string>{"面积 12.5㎡"});
}

}  // namespace
}  // namespace platform::android
