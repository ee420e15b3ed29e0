/*
 * Passes one Register() call on to each of the app's bridge classes; Map2D's also resets the
 * shared map screen, so a repeat drops its points.
 */
#include "platform/android/app/AppClasses.h"

#include "platform/android/app/LightManager.h"
#include "platform/android/app/Map2D.h"
#include "platform/android/app/SensorUtils.h"
#include "platform/android/app/SinWavePlay.h"
#include "platform/android/app/WifiSignal.h"

namespace platform::android::app {

void AppClasses::Register() {
    LightManager::Register();
    SensorUtils::Register();
    WifiSignal::Register();
    SinWavePlay::Register();
    Map2D::Register();
}

}  // namespace platform::android::app
