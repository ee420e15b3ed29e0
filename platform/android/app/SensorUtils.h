#pragma once
// SensorUtils: the stand-in of the app's Java class com.quirna.sensor.SensorUtils, made
// with its no-argument constructor. It reads the phone's ambient temperature and humidity
// sensors (sensor.temperature, sensor.humidity) while started. Main thread, synchronous,
// as the app calls it:
//
// - init(): starts the sensors.
// - getTemperature() (float, °C), getHumidity() (float, %): the current reading; NaN while
//   the sensors are stopped or when the phone has none (sensor.present false), as a
//   listener that never heard from a sensor has nothing to tell.
// - destroy(): stops the sensors; harmless when they are stopped already.

#include "platform/android/JavaClassDef.h"

namespace platform::android::app {

class SensorUtils {
public:
    static constexpr const char* kClassName = "com.quirna.sensor.SensorUtils";

    // Registers the class with the Java bridge (see AppClasses).
    static void Register();
    static JavaClassDef javaClass();

    void init();
    float getTemperature() const;
    float getHumidity() const;
    void destroy();

private:
    bool started_ = false;
};

}  // namespace platform::android::app
