/*
 * Exercises the Android framework classes that app code reaches by name through the Java bridge.
 * Calls are matched by method name and argument classes, faults come back as JavaException, and
 * visible effects such as toasts and started activities become entries in the process-wide
 * Records. Work for the UI thread is posted and needs a Flush before its result is read, while
 * messages to engine nodes wait for the next engine frame. The device state supplies the clock and
 * says whether the market is installed.
 */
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
    // Records outlives each test, so it is emptied on both sides. The fixed clock makes the time
    // field of a toast predictable.
    void SetUp() override {
        Records::Get().Clear();
        std::string error;
        ASSERT_TRUE(state.Set("clock", "2024-06-21 12:22:00", error)) << error;
    }
    void TearDown() override { Records::Get().Clear(); }

    JavaObject activity() const {
        return JavaClass("com.halvex.engine.HostActivity").GetStatic<JavaObject>("currentActivity");
    }

    // What the app does to send the user to an app's page in the market.
    void openMarketPage(const std::string& appId, const std::string& market) {
        // The setters fill one intent, and the package limits it to a single market app. If no
        // installed app matches, startActivity throws and the exception passes through to the
        // test.
        JavaObject intent = JavaObject::Create("android.content.Intent");
        intent.Call("setAction",
                    JavaClass("android.content.Intent").GetStatic<std::string>("ACTION_VIEW"));
        intent.Call("setData",
                    JavaClass("android.net.Uri")
                        .CallStatic<JavaObject>("parse", "market://details?id=" + appId));
        intent.Call("setPackage", market);
        activity().Call("startActivity", intent);
    }

    // Declared before the runtime, which is built from it and is therefore destroyed first.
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
    // The activity, the class and the text are captured by value, so the runnable has its own
    // copies when it runs later. Only ranOnUi is a reference, which is sound because the Flush
    // below runs the work while the test is still in scope.
    host.Call("runOnUiThread", JavaRunnable::Make([host, toastClass, text, &ranOnUi, this] {
                  ranOnUi = runtime.uiThread().IsCurrent();
                  JavaObject toast = toastClass.CallStatic<JavaObject>(
                      "makeText", host, text, toastClass.GetStatic<int>("LENGTH_LONG"));
                  toast.Call("show");
              }));
    // The toast must still show the old text, which proves that the runnable holds a copy.
    text = "changed after posting";
    // Waits for the posted work; the flag and the records may be read only after it.
    runtime.uiThread().Flush();

    EXPECT_TRUE(ranOnUi);
    const auto toasts = Records::Get().OfKind("toast");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].Field("text"), "该功能需要使用您的位置信息");
    EXPECT_EQ(toasts[0].Field("duration"), "long");
    EXPECT_EQ(toasts[0].Field("time"), "2024-06-21 12:22:00");
    // A record's line is its kind followed by each field as name="value", in the order the fields
    // were added.
    EXPECT_EQ(
        toasts[0].line(),
        "toast text=\"该功能需要使用您的位置信息\" duration=\"long\" time=\"2024-06-21 12:22:00\"");
}

TEST_F(FrameworkTest, ToastStaticsAndTheApplicationContext) {
    JavaClass toastClass("android.widget.Toast");
    EXPECT_EQ(toastClass.GetStatic<int>("LENGTH_LONG"), 1);
    EXPECT_EQ(toastClass.GetStatic<int>("LENGTH_SHORT"), 0);
    const JavaObject context = activity().Call<JavaObject>("getApplicationContext");
    EXPECT_TRUE(context.IsInstanceOf("android.content.Context"));
    EXPECT_TRUE(activity().IsInstanceOf("android.app.Activity"));

    activity().Call(
        "runOnUiThread", JavaRunnable::Make([context, toastClass] {
            // The application context is accepted in place of the activity, and the plain 0, equal
            // to LENGTH_SHORT, is recorded as short.
            toastClass.CallStatic<JavaObject>("makeText", context, "对不起", 0).Call("show");
        }));
    runtime.uiThread().Flush();
    const auto toasts = Records::Get().OfKind("toast");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].Field("duration"), "short");
}

TEST_F(FrameworkTest, ToastOffTheUiThreadThrowsAsOnThePhone) {
    try {
        // The test's own thread is not the UI thread. The fault already comes from makeText,
        // before any show, so no toast is recorded.
        JavaClass("android.widget.Toast").CallStatic("makeText", activity(), "hi", 1);
        ADD_FAILURE() << "no exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.javaClass(), "java.lang.RuntimeException");
        EXPECT_NE(e.message().find("Looper.prepare()"), std::string::npos);
    }
    EXPECT_TRUE(Records::Get().OfKind("toast").empty());
}

TEST_F(FrameworkTest, MarketIntentIsRecordedWithActionDataAndPackage) {
    openMarketPage("com.quirna.floorplan", "com.huawei.appmarket");
    const auto started = Records::Get().OfKind("activity");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].Field("action"), "android.intent.action.VIEW");
    EXPECT_EQ(started[0].Field("data"), "market://details?id=com.quirna.floorplan");
    EXPECT_EQ(started[0].Field("package"), "com.huawei.appmarket");
}

TEST_F(FrameworkTest, MarketIntentWithoutItsMarketAppFindsNoActivity) {
    struct Case {
        const char* marketInstalled;
        const char* package;
    };
    // Either condition is enough to fail: the right package while the market is not installed, or
    // an installed market with a package that is not its own.
    const Case kCases[] = {{"false", "com.huawei.appmarket"}, {"true", "com.other.market"}};
    for (const Case& c : kCases) {
        std::string error;
        ASSERT_TRUE(state.Set("market.installed", c.marketInstalled, error)) << error;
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
    // Checked after both rounds: a start that throws leaves no record.
    EXPECT_TRUE(Records::Get().OfKind("activity").empty());
}

TEST_F(FrameworkTest, IntentSettersGiveBackTheIntentAndCheckTheirArgumentClass) {
    JavaObject intent = JavaObject::Create("android.content.Intent");
    // The setter returns the very same Java object, not a copy, so calls can be chained.
    EXPECT_EQ(intent.Call<JavaObject>("setPackage", "com.huawei.appmarket").instance(),
              intent.instance());
    EXPECT_EQ(intent.Call<std::string>("toString"), "Intent { pkg=com.huawei.appmarket }");
    try {
        // setData takes a Uri. An intent finds no matching method, and the error names the
        // signature that was looked for, with the class of the argument passed.
        intent.Call("setData", JavaObject::Create("android.content.Intent"));
        ADD_FAILURE() << "no exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.javaClass(), "java.lang.NoSuchMethodError");
        EXPECT_EQ(e.message(), "android.content.Intent.setData(android.content.Intent)");
    }
}

TEST_F(FrameworkTest, RunOnUiThreadTakesOnlyRunnables) {
    // The argument is checked when the call is made, so the error reaches the caller and not the
    // UI thread.
    try {
        activity().Call("runOnUiThread", JavaObject::Create("android.content.Intent"));
        ADD_FAILURE() << "no exception";
    } catch (const JavaException& e) {
        EXPECT_EQ(e.javaClass(), "java.lang.NoSuchMethodError");
        EXPECT_NE(e.message().find("runOnUiThread(android.content.Intent)"), std::string::npos);
    }
}

TEST(Records, AReaderSeesEachRecordOnceAcrossAClear) {
    Records& r = Records::Get();
    // There is no fixture here to empty the shared records.
    r.Clear();
    std::uint64_t next = 0;
    // Asks from the highest possible position, so nothing comes back and next moves to the present
    // end, wherever earlier tests left it. From there the reader sees only what is added later.
    r.Since(UINT64_MAX, next);
    r.Add({"a", {}});
    r.Add({"b", {}});
    auto seen = r.Since(next, next);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].kind, "b");
    EXPECT_TRUE(r.Since(next, next).empty());
    // Cleared, then one more before the reader looks again: it is new, the cleared are gone.
    r.Add({"c", {}});
    r.Clear();
    r.Add({"d", {}});
    seen = r.Since(next, next);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].kind, "d");
    r.Clear();
}

}  // namespace
}  // namespace platform::android

namespace platform::android {
namespace {

TEST_F(FrameworkTest, SendMessageFromAnyThreadReachesTheNamedNodeOnTheMainThread) {
    engine::Engine engine;
    std::vector<std::string> got;
    // The message is routed by two names, the node's and the bound one, and both must match the
    // first two arguments of SendMessage.
    engine::Node::Create("MenuPanel")
        ->AddComponent<engine::MessageTarget>()
        ->Bind("ReceiveMessage", [&got](const std::string& m) { got.push_back(m); });
    std::thread java([] {
        JavaClass("com.halvex.engine.HostActivity")
            .CallStatic<void>("SendMessage", "MenuPanel", "ReceiveMessage", "面积 12.5㎡");
    });
    // Once the thread is joined the message has been sent, so an empty list means that it is
    // waiting and not that it is late. The join also lets got be read without a lock.
    java.join();
    EXPECT_TRUE(got.empty()) << "handed over, not called on the Java thread";
    // The frame delivers the waiting message on the thread that runs it, here the test's main
    // thread.
    engine.Frame(1.0f / 60);
    EXPECT_EQ(got, std::vector<std::string>{"面积 12.5㎡"});
}

}  // namespace
}  // namespace platform::android
