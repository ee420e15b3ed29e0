#pragma once
// Global: the app's process-wide state and helpers, used only through its static members.
// The fields take their values at class initialisation and keep them across scene loads
// until the process ends. Main thread only, unless a member says otherwise.

#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Halvex {

class Global {
public:
    Global() = delete;

    // True while the app runs (or is about to run) the AR scene "Main"; false for "Normal".
    // The start screen sets it from the AR engine's availability check.
    static inline bool bARMode = true;

    // Preference keys of the first-use hints: integers read with the default 1
    // (1 = still to show, 0 = seen).
    static inline const std::string heigthHintKey = "HEIGHT_HINT_KEY";
    static inline const std::string lengthHintKey = "LENGTH_HINT_KEY";
    static inline const std::string areaHintKey = "AREA_HINT_KEY";
    static inline const std::string circleHintKey = "CIRCLE_HINT_KEY";
    static inline const std::string volumeHintKey = "VOLUME_HINT_KEY";
    static inline const std::string visualHintKey = "VISION_HINT_KEY";
    static inline const std::string toolsHintKey = "TOOLS_HINT_KEY";
    static inline const std::string gpsHintKey = "GPS_HINT_KEY";

    // Height of the no-point position: a point whose y equals it is no valid point.
    static constexpr float INVALID_VALUE = -1024.0f;

    // Package id of the maker's floor-plan app, which the tools screen offers in the market.
    static inline const std::string floorPlanAppId = "com.quirna.floorplan";

    // The rotation of a rotation matrix's upper-left 3x3 block. Also right for half turns,
    // where 1 + m00 + m11 + m22 is zero.
    static engine::Quaternion GetRotation(const engine::Matrix4x4& m);
    // The translation column (m03, m13, m23).
    static engine::Vector3 GetPostion(const engine::Matrix4x4& m);
    // The lengths of the first three columns of the 3x3 block: the scale of a T·R·S matrix.
    static engine::Vector3 GetScale(const engine::Matrix4x4& m);

    // A routine for the caller to start: waits `delay` seconds of game time, then calls
    // `action` once and ends. Stopped with its component, like any routine.
    static engine::Routine DelayFunc(std::function<void()> action, float delay);

    // Opens the market app `marketPackageId` on the detail page of `appPackageId`. Returns
    // at once off an Android device. A refusal of Android (no such market app) reaches the
    // caller as the bridge's JavaException.
    static void RateToOther(const std::string& appPackageId, const std::string& marketPackageId);

    // Whole degrees, minutes and seconds of an angle, each truncated: "116°23′27″",
    // "-12°30′0″". The angle is taken as a 32-bit float first, so 45.999999 reads 46°0′0″.
    static std::string DegreeToDMS(double angle);

    // Shows `text` as a long Android toast. Posts to the Android UI thread and returns at
    // once; the toast uses only what was captured here.
    static void MakeToast(const std::string& text);
};

}  // namespace Halvex
