/*
 * Builds the Wi-Fi gauge and turns signal readings from a Java object into a needle angle and two
 * lines of text. Start makes that object and reads the signal bounds, which FixedUpdate then uses
 * to place each reading on the dial. The getters share the same object and make it again if it is
 * missing.
 */
#include "app/tools/WifiSignalMeter.h"

#include <cassert>
#include <string>

#include "app/shell/UiBuilder.h"
#include "engine/device/Application.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mob/TovelMob.h"

namespace Halvex {

using platform::android::JavaObject;

namespace {

constexpr const char* kWifiClass = "com.quirna.wifisignal.MainActivity";

}  // namespace

// --- Building ---

engine::Node* WifiSignalMeter::Build(engine::Node* parent) {
    engine::Node* root = MakeFill(parent, "WifiSignalPanel");
    auto* meter = root->AddComponent<WifiSignalMeter>();

    engine::Node* dial = MakeRect(root, "Dial", {0.5f, 0.5f}, {0, 200}, {700, 700});
    MakeImage(dial, {0.92f, 0.94f, 0.97f, 1})->setRaycastTarget(false);
    // The needle turns about its foot at the dial's centre.
    engine::Node* needle = MakeRect(dial, "Indicator", {0.5f, 0.5f}, {0, 0}, {16, 300});
    needle->rectData().pivot = {0.5f, 0};
    MakeImage(needle, {0.9f, 0.2f, 0.2f, 1})->setRaycastTarget(false);
    // Start asserts these three references, so they must be set before the component first runs.
    meter->indicator = needle;

    meter->label =
        MakeText(MakeRect(root, "SignalText", {0.5f, 0.5f}, {0, -260}, {900, 100}), "", 56);
    meter->frequency =
        MakeText(MakeRect(root, "FrequencyText", {0.5f, 0.5f}, {0, -370}, {900, 80}), "", 40);
    return root;
}

// --- Lifecycle ---

void WifiSignalMeter::Start() {
    assert(label && frequency && indicator && "WifiSignalMeter needs its scene parts");
    obj = JavaObject::Create(kWifiClass);
    SetNeedle(static_cast<float>(minRotate));
    MIN_RSSI = obj.Call<int>("GetMinRssi");
    MAX_RSSI = obj.Call<int>("GetMaxRssi");
    // FixedUpdate divides by the difference of the bounds, so equal values would leave the needle
    // without a valid angle.
    assert(MIN_RSSI != MAX_RSSI && "the Wi-Fi object gives a gauge without a range");
}

void WifiSignalMeter::OnEnable() {
    if (TovelMob::IsBannerAdAvailable()) TovelMob::ShowBannerAd(/*isAtBottom=*/true);
}

void WifiSignalMeter::OnDisable() {
    if (TovelMob::IsBannerAdAvailable()) TovelMob::HideBannerAd();
}

void WifiSignalMeter::FixedUpdate() {
    // This returns before the Java object is asked, and the needle stays at its last angle.
    if (!bConnectedWifi()) {
        label->setText(kNoWifi);
        frequency->node()->SetActive(false);
        return;
    }
    // Clamping keeps the needle within its sweep, and the text shows the clamped value too. The
    // casts avoid an integer division, which would drop the fraction. With bounds -126 and 200, a
    // reading of 37 is 163 / 326 = 0.5 of the range, so z = 0.5 * -216 + 108 = 0, needle upright.
    const int v = engine::Mathf::Clamp(getRssi(), MIN_RSSI, MAX_RSSI);
    const float z = static_cast<float>(v - MIN_RSSI) / static_cast<float>(MAX_RSSI - MIN_RSSI) *
                        static_cast<float>(maxRotate - minRotate) +
                    static_cast<float>(minRotate);
    SetNeedle(z);
    label->setText(std::to_string(v) + "dB");
    frequency->node()->SetActive(true);
    frequency->setText("连接频率：" + std::to_string(getFreqency()) + "MHz");
}

// --- Phone ---

bool WifiSignalMeter::bConnectedWifi() const {
    return engine::Application::internetReachability() ==
           engine::NetworkReachability::ReachableViaLocalAreaNetwork;
}

int WifiSignalMeter::getRssi() {
    // The 0 returned here is treated as a reading: with bounds -126 and 200 it shows "0dB" at
    // about 24.5 degrees. A later call asks the new object.
    if (!obj) {
        obj = JavaObject::Create(kWifiClass);
        return 0;
    }
    return obj.Call<int>("GetRssi");
}

int WifiSignalMeter::getFreqency() {
    if (!obj) {
        obj = JavaObject::Create(kWifiClass);
        return 0;
    }
    return obj.Call<int>("GetFrequency");
}

void WifiSignalMeter::SetNeedle(float z) {
    assert(indicator && "WifiSignalMeter needs its needle");
    indicator->setLocalEulerAngles({0, 0, z});
}

}  // namespace Halvex
