#pragma once
// FlashLightUtils: the torch switch. It works on any node and for any button bound to
// OnLigthControl: as soon as its node is first active (it wakes, even while disabled) it
// readies the one torch object of the app and asks whether the phone has a torch; a press
// then switches the torch and shows the state in `lightIco`. While
// the component is disabled (the AR scene), or without a torch, a press is refused: the
// refusal text goes into `label` with a crying icon, or without a label into a short
// Android toast. Leaving the screen does not switch the torch off. Main thread; only the
// toast runs on the Android UI thread.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "platform/android/JavaObject.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Halvex {

class FlashLightUtils : public engine::Component {
public:
    static constexpr const char* kRefusal = "对不起，暂时无法打开闪光灯!";
    static constexpr const char* kLightOnIcon = "UI/Light ON";
    static constexpr const char* kLightOffIcon = "UI/Light OFF";
    static constexpr const char* kCryingIcon = "UI/Crying";

    // The torch object of the whole app, made when a switch first starts.
    static inline platform::android::JavaObject obj;

    engine::Ref<engine::Image> lightIco;  // set in the scene
    engine::Ref<engine::Text> label;      // may be absent: the refusal is a toast then
    bool hasFlashLight = false;
    bool bLightOn = false;  // what the icon shows

    // When the node is first active: makes the torch object, readies it, takes
    // hasFlashLight from it and shows the icon. Runs for a disabled switch too, so that
    // one on a node that is hidden right after the scene wakes is ready all the same.
    void Awake() override;

    // The torch button: with a torch and the component enabled, switches the torch the
    // other way from what the torch itself reports, then shows the icon; else refuses.
    void OnLigthControl();

    // Thin wrappers over the torch object.
    void init();
    bool hasLight() const;
    bool isOn() const;
    void LightOn();
    void LightOff();
    // The icon shows "UI/Light ON" while bLightOn is set, else "UI/Light OFF".
    void RefreshUI();

private:
    void Refuse();
};

}  // namespace Halvex
