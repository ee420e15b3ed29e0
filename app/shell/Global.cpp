/*
 * Takes rotation, translation and scale out of a transform matrix, formats angles as text, runs a
 * delayed call and reaches Android through the Java bridge. The functions share no mutable state
 * here and need no order of calls. Both Android helpers fetch the host's current activity anew for
 * each call; the market helper starts its intent directly, while the toast is handed to the UI
 * thread.
 */
#include "app/shell/Global.h"

#include <cmath>

#include "engine/device/Application.h"
#include "engine/text/Format.h"
#include "platform/android/JavaClass.h"
#include "platform/android/JavaObject.h"
#include "platform/android/JavaRunnable.h"

namespace Halvex {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using platform::android::JavaClass;
using platform::android::JavaObject;

namespace {

float Sqrt(float value) {
    return static_cast<float>(std::sqrt(static_cast<double>(value)));
}

JavaObject CurrentActivity() {
    return JavaClass("com.halvex.engine.HostActivity").GetStatic<JavaObject>("currentActivity");
}

}  // namespace

// --- Matrix decomposition ---

Quaternion Global::GetRotation(const Matrix4x4& m) {
    // A positive trace makes 4w² = 1 + trace exceed 1, so w is above 0.5 and dividing by 4w is
    // stable. Columns must have unit length, since scale is not divided out here.
    if (m.m00 + m.m11 + m.m22 > 0) {
        const float w = 0.5f * Sqrt(1 + m.m00 + m.m11 + m.m22);
        const float d = 4 * w;
        return {(m.m21 - m.m12) / d, (m.m02 - m.m20) / d, (m.m10 - m.m01) / d, w};
    }
    // Near a half turn w goes to zero and dividing by it amplifies rounding, so the
    // quaternion is built from the largest diagonal element instead.
    Quaternion q;
    if (m.m00 >= m.m11 && m.m00 >= m.m22) {
        const float s = 2 * Sqrt(1 + m.m00 - m.m11 - m.m22);
        q = {s / 4, (m.m01 + m.m10) / s, (m.m02 + m.m20) / s, (m.m21 - m.m12) / s};
    } else if (m.m11 >= m.m22) {
        // A half turn about y has the diagonal (-1, 1, -1): s = 2 * sqrt(4) = 4, which gives y = 1
        // and w = 0.
        const float s = 2 * Sqrt(1 + m.m11 - m.m00 - m.m22);
        q = {(m.m01 + m.m10) / s, s / 4, (m.m12 + m.m21) / s, (m.m02 - m.m20) / s};
    } else {
        const float s = 2 * Sqrt(1 + m.m22 - m.m00 - m.m11);
        q = {(m.m02 + m.m20) / s, (m.m12 + m.m21) / s, s / 4, (m.m10 - m.m01) / s};
    }
    // Same sign convention as the branch above: w never negative.
    if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
    return q;
}

Vector3 Global::GetPostion(const Matrix4x4& m) {
    return {m.m03, m.m13, m.m23};
}

Vector3 Global::GetScale(const Matrix4x4& m) {
    // Lengths are never negative, so a mirrored axis comes back with a positive scale.
    return {Sqrt(m.m00 * m.m00 + m.m10 * m.m10 + m.m20 * m.m20),
            Sqrt(m.m01 * m.m01 + m.m11 * m.m11 + m.m21 * m.m21),
            Sqrt(m.m02 * m.m02 + m.m12 * m.m12 + m.m22 * m.m22)};
}

// --- Routines and texts ---

engine::Routine Global::DelayFunc(std::function<void()> action, float delay) {
    // The routine holds its own copy of the action, so the caller's may go away during the wait.
    co_await engine::Wait(delay);
    if (action) action();
}

std::string Global::DegreeToDMS(double angle) {
    const float a = std::fabs(static_cast<float>(angle));
    const int degrees = static_cast<int>(a);
    // For 116.391 the fraction gives 23.46 minutes, and the remaining 0.46 * 60 = 27.6 seconds is
    // cut to 27.
    const double m = static_cast<double>(a - static_cast<float>(degrees)) * 60.0;
    const int minutes = static_cast<int>(m);
    const int seconds = static_cast<int>((m - minutes) * 60.0);
    std::string text = angle < 0 ? "-" : "";
    return text + engine::ToString(degrees) + "°" + engine::ToString(minutes) + "′" +
           engine::ToString(seconds) + "″";
}

// --- Android ---

void Global::RateToOther(const std::string& appPackageId, const std::string& marketPackageId) {
    if (engine::Application::platform() != engine::RuntimePlatform::Android) return;
    const JavaObject intent = JavaObject::Create("android.content.Intent");
    intent.Call("setAction",
                JavaClass("android.content.Intent").GetStatic<std::string>("ACTION_VIEW"));
    intent.Call("setData",
                JavaClass("android.net.Uri")
                    .CallStatic<JavaObject>("parse", "market://details?id=" + appPackageId));
    // Limits the intent to this one market, so no other app can answer the market link.
    intent.Call("setPackage", marketPackageId);
    CurrentActivity().Call("startActivity", intent);
}

void Global::MakeToast(const std::string& text) {
    const JavaObject activity = CurrentActivity();
    const JavaClass toastClass("android.widget.Toast");
    // The block can run after this function has returned, so it captures everything by value.
    activity.Call("runOnUiThread",
                  platform::android::JavaRunnable::Make([activity, toastClass, text] {
                      const JavaObject toast = toastClass.CallStatic<JavaObject>(
                          "makeText", activity, text, toastClass.GetStatic<int>("LENGTH_LONG"));
                      toast.Call("show");
                  }));
}

}  // namespace Halvex
