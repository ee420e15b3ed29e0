/*
 * Shows one temperature and one humidity reading taken through a Java sensor object. Start creates
 * and initialises that object, writes the placeholder texts and schedules ReadSensors, which
 * passes each value to Show for formatting and logging. Hiding cancels a reading that is still
 * waiting and tells the object to shut down.
 */
#include "app/tools/Thermometer.h"

#include <cmath>
#include <string>

#include "app/shell/UiBuilder.h"
#include "engine/log/Log.h"
#include "engine/text/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "mob/TovelMob.h"

namespace Halvex {

using platform::android::JavaObject;

namespace {

constexpr const char* kSensorClass = "com.quirna.sensor.SensorUtils";

}  // namespace

// --- Building ---

engine::Node* Thermometer::Build(engine::Node* parent, float y) {
    engine::Node* root = MakeRect(parent, "ThermometerPanel", {0.5f, 1}, {0, y}, {880, 130});
    MakeImage(root, {0.93f, 0.96f, 1, 1})->setRaycastTarget(false);
    auto* thermometer = root->AddComponent<Thermometer>();
    // Anchored at a quarter and three quarters of the 880 width, the two 420-wide texts span 10 to
    // 430 and 450 to 870, so they don't overlap.
    thermometer->tempeText =
        MakeText(MakeRect(root, "TempText", {0.25f, 0.5f}, {0, 0}, {420, 110}), "", 52);
    thermometer->humiText =
        MakeText(MakeRect(root, "HumiText", {0.75f, 0.5f}, {0, 0}, {420, 110}), "", 52);
    return root;
}

// --- Lifecycle ---

void Thermometer::Start() {
    if (!obj) obj = JavaObject::Create(kSensorClass);
    obj.Call("init");
    if (tempeText) tempeText->setText(kNoTemperature);
    if (humiText) humiText->setText(kNoHumidity);
    Invoke(&Thermometer::ReadSensors, kReadingDelay);
}

void Thermometer::OnEnable() {
    if (TovelMob::IsBannerAdAvailable()) TovelMob::ShowBannerAd(/*isAtBottom=*/true);
}

void Thermometer::OnDisable() {
    if (TovelMob::IsBannerAdAvailable()) TovelMob::HideBannerAd();
    // Cancelled before the destroy call, so that no late reading reaches a stopped sensor object.
    CancelInvoke(&Thermometer::ReadSensors);
    // At every hiding, also when an earlier one has stopped them already.
    if (obj) obj.Call("destroy");
}

// --- Reading ---

void Thermometer::ReadSensors() {
    // Each value is checked on its own, so a phone with just one of the sensors still shows that
    // one.
    Show(tempeText, obj.Call<float>("getTemperature"), "{0:0.0} ℃");
    Show(humiText, obj.Call<float>("getHumidity"), "{0:0.0} %RH");
}

void Thermometer::Show(const engine::Ref<engine::Text>& text, float value, const char* pattern) {
    if (!text) return;
    // No sensor, no number: the dashes stay rather than a made-up reading.
    if (std::isnan(value)) {
        // Logs what the text still shows, such as "--- ℃".
        engine::Log::Info("Thermometer: " + text->text());
        return;
    }
    const std::string shown = engine::Format(pattern, value);
    text->setText(shown);
    engine::Log::Info("Thermometer: " + shown);
}

}  // namespace Halvex
