#pragma once
// Input: keys and the phone's sensors. The host queues key presses and releases; the
// engine applies them inside the next frame, where touches are delivered (after pending
// Start calls, before Update). The gyroscope and the location service answer from the
// installed device. Main thread.

#include "engine/device/DeviceServices.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class KeyCode { Escape, Return, Space, Menu };

class Gyroscope {
public:
    bool enabled() const;
    void setEnabled(bool enabled);
    float updateInterval() const { return updateInterval_; }
    void setUpdateInterval(float seconds);
    Quaternion attitude() const;
    Vector3 gravity() const;
    Vector3 rotationRate() const;

private:
    float updateInterval_ = 1.0f / 60.0f;
};

class LocationService {
public:
    bool isEnabledByUser() const;
    LocationServiceStatus status() const;
    LocationInfo lastData() const;
    void Start(float desiredAccuracyInMeters = 10.0f, float updateDistanceInMeters = 10.0f);
    void Stop();
};

class Input {
public:
    // True in the frame in which `key` went down (the back key is Escape).
    static bool GetKeyDown(KeyCode key);
    // True while `key` is held.
    static bool GetKey(KeyCode key);
    static Gyroscope& gyro();
    static LocationService& location();

    // --- Host side ---
    // The key goes down in the next frame: it reads as down in that frame and as held
    // until a release is applied.
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);

    // --- Engine side ---
    // Ends the previous frame's key-down flags and applies the queued presses and
    // releases, in order.
    static void ApplyQueuedKeys();
    // Drops the queued presses and releases and lets every key go.
    static void ClearKeys();
};

}  // namespace engine
