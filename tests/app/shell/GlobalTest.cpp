/*
 * Checks the helpers of Global: angles as text, position, rotation and scale read back from a
 * matrix, a delayed call, and the Android calls for toasts and market pages. The matrix and text
 * tests need no set-up, while DelayFunc is a coroutine and moves on only as an engine runs frames.
 * The Android tests use a simulated runtime, whose effects are read back from the shared Records
 * by kind and field.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/shell/Global.h"
#include "engine/core/Engine.h"
#include "platform/android/AndroidRuntime.h"
#include "platform/android/JavaException.h"
#include "platform/android/Records.h"
#include "platform/device/DeviceState.h"

namespace Halvex {
namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

TEST(Global, DegreeToDMSTruncatesEachPart) {
    struct Case {
        double angle;
        const char* text;
    };
    // For 116.391 the fraction 0.391 × 60 is 23.46, giving 23 minutes, and 0.46 × 60 is 27.6,
    // giving 27 seconds. For 10.9999 the same steps give 59.994 and then 59.64, hence 59 and 59.
    const Case kCases[] = {
        {116.391, "116°23′27″"},
        {-12.5, "-12°30′0″"},
        {0.5, "0°30′0″"},
        {0, "0°0′0″"},
        // The float conversion rounds this up to 46 before anything is truncated.
        {45.999999, "46°0′0″"},
        // Just below a whole minute and second: truncated, never rounded up.
        {10.9999, "10°59′59″"},
        // The sign stays with an angle under one degree.
        {-0.5, "-0°30′0″"},
        {359.75, "359°45′0″"},
    };
    for (const auto& c : kCases) EXPECT_EQ(Global::DegreeToDMS(c.angle), c.text) << c.angle;
}

TEST(Global, RotationOfIdentityIsIdentityExactly) {
    const Quaternion q = Global::GetRotation(Matrix4x4::identity);
    EXPECT_EQ(q.x, 0.0f);
    EXPECT_EQ(q.y, 0.0f);
    EXPECT_EQ(q.z, 0.0f);
    EXPECT_EQ(q.w, 1.0f);
}

TEST(Global, RotationAndScaleReadBackFromTRS) {
    struct Case {
        float angle;
        Vector3 axis;
    };
    // Small turns, turns past 120° (where the trace is negative) and exact and near half
    // turns, where the plain formula would divide by zero.
    const Case kCases[] = {
        {0.0f, {0, 1, 0}},    {30.0f, {0, 1, 0}},   {90.0f, {1, 0, 0}},   {100.0f, {1, 2, 3}},
        {135.0f, {0, 1, 0}},  {150.0f, {1, -1, 0}}, {180.0f, {1, 0, 0}},  {180.0f, {0, 1, 0}},
        {180.0f, {0, 0, 1}},  {180.0f, {1, 1, 1}},  {180.0f, {-2, 0, 1}}, {179.99f, {0, 3, 1}},
        {-170.0f, {0, 0, 1}},
    };
    const Vector3 translation{1.5f, -2.0f, 0.25f};
    for (const auto& c : kCases) {
        const Quaternion r = Quaternion::AngleAxis(c.angle, c.axis);
        const Matrix4x4 m = Matrix4x4::TRS(translation, r, {1, 1, 1});
        const Quaternion q = Global::GetRotation(m);
        // Compared by the angle between them and not part by part, because q and −q are the same
        // turn. The check that w is not negative then settles which of the two is returned.
        EXPECT_LT(Quaternion::Angle(q, r), 0.05f)
            << c.angle << " about " << c.axis.x << "," << c.axis.y << "," << c.axis.z;
        EXPECT_NEAR(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w, 1.0f, 1e-5f) << c.angle;
        EXPECT_GE(q.w, 0.0f) << c.angle;

        const Vector3 scale = Global::GetScale(m);
        EXPECT_NEAR(scale.x, 1.0f, 1e-6f) << c.angle;
        EXPECT_NEAR(scale.y, 1.0f, 1e-6f) << c.angle;
        EXPECT_NEAR(scale.z, 1.0f, 1e-6f) << c.angle;
        // Exact comparison works here because a TRS matrix holds the translation as it was given,
        // so reading it back involves no rounding.
        const Vector3 position = Global::GetPostion(m);
        EXPECT_EQ(position.x, translation.x);
        EXPECT_EQ(position.y, translation.y);
        EXPECT_EQ(position.z, translation.z);
    }
}

TEST(Global, ScaleReadsBackFromTRSWithAnyRotation) {
    const Vector3 scale{2.0f, 0.5f, 3.0f};
    for (float yaw : {0.0f, 45.0f, 200.0f}) {
        // A rotation keeps the length of the matrix's basis columns, so the scale can be read from
        // those lengths. The diagonal would give it only without a turn. Lengths carry no sign, so
        // the scales tried here are positive.
        const Matrix4x4 m = Matrix4x4::TRS({0, 1, 0}, Quaternion::Euler(10, yaw, -30), scale);
        const Vector3 s = Global::GetScale(m);
        EXPECT_NEAR(s.x, scale.x, 1e-5f) << yaw;
        EXPECT_NEAR(s.y, scale.y, 1e-5f) << yaw;
        EXPECT_NEAR(s.z, scale.z, 1e-5f) << yaw;
    }
}

// A component to run routines on.
class Host : public engine::Component {};

TEST(Global, DelayFuncCallsOnceAfterTheDelay) {
    engine::Engine engine;
    auto* host = engine::Node::Create("host")->AddComponent<Host>();
    int calls = 0;
    host->StartCoroutine(Global::DelayFunc([&calls] { ++calls; }, 0.5f));
    // 29 frames are about 0.483 s, still short of the delay. Three more make 0.533 s, which leaves
    // room for rounding around frame 30, where 0.5 s falls.
    for (int i = 0; i < 29; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(calls, 0);
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
    // Another second of frames shows that the call is not repeated.
    for (int i = 0; i < 60; ++i) engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(calls, 1);
}

class GlobalAndroid : public ::testing::Test {
protected:
    // Records is one object for the whole process, so it is cleared before and after each test;
    // the exact counts below would otherwise include entries from other tests.
    void SetUp() override { platform::android::Records::Get().Clear(); }
    void TearDown() override { platform::android::Records::Get().Clear(); }

    // Must be declared before the runtime, which is built on it and has to be destroyed first.
    platform::device::DeviceState state;
    platform::android::AndroidRuntime runtime{state};
};

TEST_F(GlobalAndroid, MakeToastShowsALongToastOnTheUiThread) {
    Global::MakeToast("该功能需要使用您的位置信息");
    // The toast is queued for the UI thread, so the queue must be run before the records are read.
    runtime.uiThread().Flush();
    const auto toasts = platform::android::Records::Get().OfKind("toast");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].Field("text"), "该功能需要使用您的位置信息");
    EXPECT_EQ(toasts[0].Field("duration"), "long");
}

TEST_F(GlobalAndroid, RateToOtherOpensTheAppsPageInTheNamedMarket) {
    Global::RateToOther(Global::floorPlanAppId, "com.huawei.appmarket");
    const auto started = platform::android::Records::Get().OfKind("activity");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].Field("action"), "android.intent.action.VIEW");
    EXPECT_EQ(started[0].Field("data"), "market://details?id=com.quirna.floorplan");
    EXPECT_EQ(started[0].Field("package"), "com.huawei.appmarket");
}

TEST_F(GlobalAndroid, RateToOtherWithoutTheMarketAppThrowsToTheCaller) {
    std::string error;
    // Makes the simulated phone report that the market app is not installed. The exception must
    // reach the caller, and no activity may be recorded as started.
    ASSERT_TRUE(state.Set("market.installed", "false", error)) << error;
    EXPECT_THROW(Global::RateToOther(Global::floorPlanAppId, "com.huawei.appmarket"),
                 platform::android::JavaException);
    EXPECT_TRUE(platform::android::Records::Get().OfKind("activity").empty());
}

}  // namespace
}  // namespace Halvex
