#pragma once
// Thermometer: the thermometer and hygrometer, a readout in the tool menu. The first time
// it is shown it starts the phone's sensors, shows "--- ℃" and "--- %RH" and takes one
// reading a second later ("26.5 ℃", "48.0 %RH", each also logged after "Thermometer: ").
// A phone without the sensors gives no reading, and the dashes stay. While it is shown a
// bottom banner ad runs, if one is available; hiding it cancels a reading still pending
// and stops the sensors. Showing it again neither restarts the sensors nor reads again:
// the last texts stay. Main thread.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/android/JavaObject.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace Halvex {

class Thermometer : public engine::Component {
public:
    static constexpr const char* kNoTemperature = "--- ℃";
    static constexpr const char* kNoHumidity = "--- %RH";
    static constexpr float kReadingDelay = 1.0f;

    // Set in the scene; a text that is absent is skipped.
    engine::Ref<engine::Text> tempeText;
    engine::Ref<engine::Text> humiText;
    platform::android::JavaObject obj;  // the sensor object, made on first need and kept

    // Builds the readout "ThermometerPanel" under `parent`, centred `y` below its top: the
    // temperature "TempText" and the humidity "HumiText" side by side. It is active; a
    // caller that wants it hidden hides it within the same build.
    static engine::Node* Build(engine::Node* parent, float y);

    // First time shown: starts the sensors, shows the dashes, schedules the reading.
    void Start() override;
    // Each showing: the bottom banner, if one is available.
    void OnEnable() override;
    // Each hiding: the banner away, the pending reading cancelled, the sensors stopped.
    void OnDisable() override;

    // The one reading, 1 s after the first showing.
    void ReadSensors();

private:
    void Show(const engine::Ref<engine::Text>& text, float value, const char* pattern);
};

}  // namespace Halvex
