#include "platform/Launch.h"

#include "engine/audio/AudioLog.h"
#include "engine/device/Application.h"
#include "engine/log/Log.h"
#include "platform/android/Records.h"
#include "platform/android/app/MapScreen.h"
#include "platform/android/framework/WebViewScreen.h"
#include "platform/android/toutiao/AdNetworkSettings.h"

namespace platform {

void ResetForLaunch() {
    engine::Log::Clear();
    engine::AudioLog::Clear();
    engine::Application::ResetQuit();
    android::Records::Get().Clear();
    android::toutiao::AdNetworkSettings::Get().Reset();
    android::WebViewScreen::Get().Reset();
    android::app::MapScreen::Get().Reset();
}

}  // namespace platform
