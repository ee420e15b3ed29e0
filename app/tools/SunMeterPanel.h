#pragma once
// SunMeterPanel: the sun tool. It takes the phone's position once from the location
// service (asking for the location permission when needed) and then shows, every second
// of device time, the Sun's azimuth and altitude there in degrees, minutes and seconds.
// Until a fix has been taken the two texts keep what the scene gave them. While the panel
// is shown a bottom banner ad runs, if one is available. Main thread.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace Halvex {

class SunMeterPanel : public engine::Component {
public:
    static constexpr const char* kPermissionToast =
        "该功能需要使用您的位置信息，请在设置->应用->权限管理里打开对应的“位置信息”权限！";

    engine::Ref<engine::Text> tAsc;  // shows "3h 28m 33s"
    engine::Ref<engine::Text> tDec;  // shows "18°53′34.66″"
    engine::Ref<engine::Text> tAzimuth;
    engine::Ref<engine::Text> tAltitude;
    float latitude = 30.460993f;   // observer, degrees north
    float longitude = 114.40957f;  // observer, degrees east
    bool bCoordValid = false;      // a fix has been taken; nothing is computed before

    // Builds the sun tool's panel node "SunPositionPanel" under `parent`, with a label and
    // a value text for each of right ascension, declination, azimuth and altitude. It is
    // active; a caller that wants it hidden hides it within the same build, before it wakes.
    static engine::Node* Build(engine::Node* parent);

    // First time active: writes the two fixed texts and, when the user has location
    // switched on, starts taking a fix.
    void Start() override;
    // Each showing: asks for the location permission when it is not granted (a refusal
    // shows a toast, a grant starts a fix), resumes a fix that a hiding cut short,
    // schedules Calc every second from a second on, and shows the banner.
    void OnEnable() override;
    // Each hiding: cancels Calc, hides the banner, and stops a fix still under way along
    // with the location service.
    void OnDisable() override;

    // Writes the Sun's azimuth and altitude for the fix and the phone's current UTC time;
    // nothing before a fix.
    void Calc();

private:
    // Starts the location service and takes its position, waiting up to 5 s for it.
    engine::Routine GetLocationInfo();
    void StartFix();
    void OnLocationGranted();

    engine::Coroutine fix_;
    bool fixPending_ = false;  // a fix was started and has not ended yet
};

}  // namespace Halvex
