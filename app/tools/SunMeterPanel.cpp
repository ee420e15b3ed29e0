#include "app/tools/SunMeterPanel.h"

#include <cassert>
#include <string>
#include <vector>

#include "app/shell/Global.h"
#include "app/shell/UiBuilder.h"
#include "app/tools/CelestialCoordinates.h"
#include "engine/device/Clock.h"
#include "engine/device/Input.h"
#include "engine/device/Permission.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "mob/TovelMob.h"

namespace Halvex {
namespace {

using Status = engine::LocationServiceStatus;

constexpr int kFixWaitSeconds = 5;

// A service that has never reported a position hands out an empty record.
bool HasReported(const engine::LocationInfo& data) {
    return data.timestamp != 0;
}

engine::Text* AddRow(engine::Node* root, int row, const std::string& name, const std::string& label,
                     const std::string& value) {
    const float y = -300.0f - 120.0f * static_cast<float>(row);
    MakeText(MakeRect(root, name + "Label", {0.5f, 1}, {-260, y}, {400, 100}), label, 44);
    return MakeText(MakeRect(root, name + "Text", {0.5f, 1}, {200, y}, {520, 100}), value, 44);
}

}  // namespace

// --- Building ---

engine::Node* SunMeterPanel::Build(engine::Node* parent) {
    engine::Node* root = MakeFill(parent, "SunPositionPanel");
    auto* panel = root->AddComponent<SunMeterPanel>();
    panel->tAsc = AddRow(root, 0, "Asc", "赤经", "");
    panel->tDec = AddRow(root, 1, "Dec", "赤纬", "");
    panel->tAzimuth = AddRow(root, 2, "Azimuth", "方位角", "--");
    panel->tAltitude = AddRow(root, 3, "Altitude", "高度角", "--");
    return root;
}

// --- Lifecycle ---

void SunMeterPanel::Start() {
    assert(tAsc && tDec && tAzimuth && tAltitude && "SunMeterPanel needs its four texts");
    if (engine::Input::location().isEnabledByUser()) StartFix();
    tAsc->setText("3h 28m 33s");
    tDec->setText("18°53′34.66″");
}

void SunMeterPanel::OnEnable() {
    if (!engine::Permission::HasUserAuthorizedPermission(engine::Permission::FineLocation)) {
        // The answer comes in a later frame, when the panel may be gone; the toast needs
        // no panel.
        engine::Permission::RequestUserPermission(
            engine::Permission::FineLocation,
            [self = engine::Ref<SunMeterPanel>(this)](const std::vector<std::string>& granted,
                                                      const std::vector<std::string>&) {
                if (granted.empty()) {
                    Global::MakeToast(kPermissionToast);
                } else if (self) {
                    self->OnLocationGranted();
                }
            });
    } else if (fixPending_) {
        StartFix();
    }
    InvokeRepeating(&SunMeterPanel::Calc, /*delay=*/1, /*period=*/1);
    if (TovelMob::IsBannerAdAvailable()) TovelMob::ShowBannerAd(/*isAtBottom=*/true);
}

void SunMeterPanel::OnDisable() {
    CancelInvoke(&SunMeterPanel::Calc);
    if (TovelMob::IsBannerAdAvailable()) TovelMob::HideBannerAd();
    if (fixPending_) {
        // Hiding ends the routine; the service would run on unheard. The fix stays pending
        // and starts again when the panel is shown.
        StopCoroutine(fix_);
        engine::Input::location().Stop();
    }
}

// --- Position fix ---

void SunMeterPanel::OnLocationGranted() {
    if (engine::Input::location().isEnabledByUser()) StartFix();
}

void SunMeterPanel::StartFix() {
    // One fix at a time: an older one would stop the service under the new one.
    StopCoroutine(fix_);
    fixPending_ = true;
    if (node()->activeInHierarchy()) fix_ = StartCoroutine(GetLocationInfo());
}

engine::Routine SunMeterPanel::GetLocationInfo() {
    engine::Log::Info("[i] GetLocationInfo()");
    engine::LocationService& location = engine::Input::location();
    location.Start();
    int maxWait = kFixWaitSeconds;
    while (location.status() == Status::Initializing && maxWait >= 1) {
        co_await engine::Wait(/*seconds=*/1);
        --maxWait;
    }
    if (maxWait < 1) co_await engine::NextFrame();
    if (location.status() == Status::Failed) {
        co_await engine::NextFrame();
        location.Stop();
        fixPending_ = false;
        co_return;
    }
    const engine::LocationInfo data = location.lastData();
    location.Stop();
    fixPending_ = false;
    // Timed out before any position came: nothing to show rather than the Sun over 0°, 0°.
    if (!HasReported(data)) co_return;
    latitude = data.latitude;
    longitude = data.longitude;
    engine::Log::Info(engine::Format("[i] latitude = {0}, longitude = {1}", latitude, longitude));
    bCoordValid = true;
}

// --- Sun ---

void SunMeterPanel::Calc() {
    if (!bCoordValid) return;
    const engine::Vector3 sun = CelestialCoordinates::CalculateWorldCoordinates(
        longitude, latitude, "Sun", engine::Clock::UtcNow());
    tAzimuth->setText(Global::DegreeToDMS(sun.y));
    tAltitude->setText(Global::DegreeToDMS(sun.x));
}

}  // namespace Halvex
