#pragma once
// AdsAndroidCallbacks: the receiver the ad SDK's wrapper calls back, presented over the
// Java bridge as an implementation of `com.tovel.mob.ads.EngineCallbacks`. Each of the 22
// methods copies its Strings into an action that raises the matching AdsEvents event, and
// hands the action to the MainThreadDispatcher; nothing else happens on the calling
// thread, so any number of SDK threads may call at once.
//
// Made on the main thread (by the TouTiao provider's Init); making it also makes the
// dispatcher node, so the node exists before the wrapper can call back.

#include <memory>
#include <span>
#include <string_view>

#include "platform/android/JavaObject.h"
#include "platform/android/JavaProxy.h"

namespace Tovel::Mob::Internal::Ads {

class AdsAndroidCallbacks final : public platform::android::JavaProxy {
public:
    AdsAndroidCallbacks();

    // The receiver and the Java object that stands for it.
    static std::shared_ptr<AdsAndroidCallbacks> Create();
    static platform::android::JavaObject ToJava(std::shared_ptr<AdsAndroidCallbacks> callbacks);

    // On the calling SDK thread. A method the interface does not declare, or arguments
    // that are not its Strings, throw java.lang.NoSuchMethodError back to the caller.
    platform::android::JavaValue Invoke(
        std::string_view method, std::span<const platform::android::JavaValue> args) override;
};

}  // namespace Tovel::Mob::Internal::Ads
