/*
 * Switches the phone's torch through a static Java object and mirrors the result in an icon.
 * Waking creates that object, readies it, then asks it for torch support; a press is turned away
 * unless that answer was yes and the component is enabled. The icon is drawn from bLightOn, which
 * LightOn and LightOff set, so a redraw has to follow the switch.
 */
#include "app/tools/FlashLightUtils.h"

#include <cassert>
#include <string>

#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/android/JavaClass.h"
#include "platform/android/JavaRunnable.h"

namespace Halvex {

using platform::android::JavaClass;
using platform::android::JavaObject;

namespace {

constexpr const char* kLightClass = "com.quirna.flashlight.LightManager";

void SetIcon(engine::Image* image, const char* sprite) {
    assert(image && "FlashLightUtils needs its icon");
    image->setSprite(engine::Resources::LoadSprite(sprite));
}

}  // namespace

// --- Lifecycle ---

void FlashLightUtils::Awake() {
    obj = JavaObject::Create(kLightClass);
    init();
    hasFlashLight = hasLight();
    RefreshUI();
}

// --- Button ---

void FlashLightUtils::OnLigthControl() {
    if (!hasFlashLight || !enabled()) {
        Refuse();
        return;
    }
    // The torch may have been lit or put out by another app: ask it, not bLightOn.
    if (isOn()) {
        // If another app lit the torch while bLightOn is false, this press puts it out and the
        // icon stays at "UI/Light OFF".
        LightOff();
    } else {
        LightOn();
    }
    RefreshUI();
}

void FlashLightUtils::Refuse() {
    if (label) {
        // The crying icon stays until RefreshUI next runs.
        label->setText(kRefusal);
        SetIcon(lightIco.get(), kCryingIcon);
        return;
    }
    const JavaObject activity =
        JavaClass("com.halvex.engine.HostActivity").GetStatic<JavaObject>("currentActivity");
    const JavaObject context = activity.Call<JavaObject>("getApplicationContext");
    const JavaClass toastClass("android.widget.Toast");
    // The text is copied and `this` is left out of the capture, so the runnable does not depend on
    // the component still existing when the UI thread gets to it.
    const std::string text = kRefusal;
    // The UI thread uses only what is captured here.
    activity.Call("runOnUiThread",
                  platform::android::JavaRunnable::Make([context, toastClass, text] {
                      const JavaObject toast = toastClass.CallStatic<JavaObject>(
                          "makeText", context, text, toastClass.GetStatic<int>("LENGTH_SHORT"));
                      toast.Call("show");
                  }));
}

// --- Torch ---

void FlashLightUtils::init() {
    obj.Call<bool>("init");
}

bool FlashLightUtils::hasLight() const {
    return obj.Call<bool>("isSupportFlash");
}

bool FlashLightUtils::isOn() const {
    return obj.Call<bool>("isTurnOnFlash");
}

void FlashLightUtils::LightOn() {
    obj.Call("lightsOn");
    bLightOn = true;
}

void FlashLightUtils::LightOff() {
    obj.Call("lightsOff");
    bLightOn = false;
}

void FlashLightUtils::RefreshUI() {
    SetIcon(lightIco.get(), bLightOn ? kLightOnIcon : kLightOffIcon);
}

}  // namespace Halvex
