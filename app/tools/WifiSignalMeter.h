#pragma once
// WifiSignalMeter: the Wi-Fi signal gauge (the WifiSignal tool). The first time it is
// active it makes the Wi-Fi object, puts the needle at the weakest place and takes the
// gauge's bounds from the phone. Then, every fixed step while it is shown, it turns the
// needle to the connected network's signal and writes the signal in dB and the channel
// frequency; without a Wi-Fi connection it writes the warning instead and hides the
// frequency. While it is shown a bottom banner ad runs, if one is available. Main thread.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/android/JavaObject.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace Halvex {

class WifiSignalMeter : public engine::Component {
public:
    static constexpr const char* kNoWifi = "未检测到WIFI连接，请先连接WIFI！";

    engine::Ref<engine::Text> label;      // reading or warning
    engine::Ref<engine::Text> frequency;  // hidden while there is no Wi-Fi
    engine::Ref<engine::Node> indicator;  // the needle, turned about the screen's normal
    int minRotate = 108;                  // needle angle at the weakest signal, degrees
    int maxRotate = -108;                 // at the strongest
    int MIN_RSSI = -126;                  // dBm; replaced from the phone at start
    int MAX_RSSI = 200;
    platform::android::JavaObject obj;  // the Wi-Fi object

    // Builds the gauge's panel node "WifiSignalPanel" under `parent`: the dial with the
    // needle "Dial/Indicator", the reading "SignalText" and the frequency line
    // "FrequencyText". It is active; a caller that wants it hidden hides it within the
    // same build, before it wakes.
    static engine::Node* Build(engine::Node* parent);

    // First time active: makes the Wi-Fi object, sets the needle to minRotate and reads
    // MIN_RSSI and MAX_RSSI from the phone. GetMinRssi and GetMaxRssi must differ.
    void Start() override;
    // Each showing / hiding: shows / hides the bottom banner, if one is available.
    void OnEnable() override;
    void OnDisable() override;
    // Every fixed step while shown: the warning without Wi-Fi (the Wi-Fi object is not
    // asked then), else needle, "-65dB" and "连接频率：2437MHz".
    void FixedUpdate() override;

    // The engine reaches the internet through the local area network.
    bool bConnectedWifi() const;
    // The signal and the frequency; a call that has to make the missing Wi-Fi object
    // returns 0.
    int getRssi();
    int getFreqency();

private:
    void SetNeedle(float z);
};

}  // namespace Halvex
