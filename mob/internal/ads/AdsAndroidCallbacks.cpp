/*
 * Maps the name of a Java callback to the AdsEvents raise it stands for and queues that raise for
 * the main thread. Invoke looks the name up in a constant table, checks the arguments against the
 * shape the row implies, then copies the strings into an action for the MainThreadDispatcher.
 * Calls share only constant data, so concurrent ones need no lock here.
 */
#include "mob/internal/ads/AdsAndroidCallbacks.h"

#include <string>

#include "mob/internal/MainThreadDispatcher.h"
#include "mob/internal/ads/AdsEvents.h"
#include "platform/android/toutiao/EngineCallbacks.h"

namespace Tovel::Mob::Internal::Ads {
namespace {

using platform::android::JavaType;
using platform::android::JavaValue;

// One callback method and the raise it leads to; at most one of the three is set, none
// for the two splash calls without arguments.
struct Route {
    std::string_view method;
    void (*withId)(const std::string&) = nullptr;
    void (*withIdAndError)(const std::string&, const std::string&) = nullptr;
    void (*withError)(const std::string&) = nullptr;
};

// The column a raise stands in fixes the callback's shape: id, then id with error, then error
// alone, with nullptr for the columns skipped. A row with no raise at all reaches the last two
// branches of Invoke, which tell the splash calls apart by name, so another row of that kind needs
// its own branch there.
constexpr Route kRoutes[] = {
    {"OnPluginRewardedVideoLoaded", &AdsEvents::RaiseRewardedVideoLoadedEvent},
    {"OnPluginRewardedVideoDidGetReward", &AdsEvents::RaiseRewardedVideoGotRewardEvent},
    {"OnPluginRewardedVideoClosed", &AdsEvents::RaiseRewardedVideoClosedEvent},
    {"OnPluginRewardedVideoExpired", &AdsEvents::RaiseRewardedVideoExpiredEvent},
    {"OnPluginRewardedVideoFailedToLoad", nullptr, &AdsEvents::RaiseRewardedVideoFailedToLoadEvent},
    {"OnPluginRewardedVideoFailedToPlay", nullptr, &AdsEvents::RaiseRewardedVideoFailedToPlayEvent},
    {"OnPluginInterstitialLoaded", &AdsEvents::RaiseInterstitialLoadedEvent},
    {"OnPluginInterstitialShown", &AdsEvents::RaiseInterstitialShownEvent},
    {"OnPluginInterstitialClicked", &AdsEvents::RaiseInterstitialClickedEvent},
    {"OnPluginInterstitialClosed", &AdsEvents::RaiseInterstitialClosedEvent},
    {"OnPluginInterstitialExpired", &AdsEvents::RaiseInterstitialExpiredEvent},
    {"OnPluginInterstitialFailed", nullptr, &AdsEvents::RaiseInterstitialFailedEvent},
    {"OnPluginFullscreenVideoLoaded", &AdsEvents::RaiseFullscreenVideoLoadedEvent},
    {"OnPluginFullscreenVideoClosed", &AdsEvents::RaiseFullscreenVideoClosedEvent},
    {"OnPluginFullscreenVideoExpired", &AdsEvents::RaiseFullscreenVideoExpiredEvent},
    {"OnPluginFullscreenVideoFailedToLoad", nullptr,
     &AdsEvents::RaiseFullscreenVideoFailedToLoadEvent},
    {"OnPluginFullscreenVideoFailedToPlay", nullptr,
     &AdsEvents::RaiseFullscreenVideoFailedToPlayEvent},
    {"OnPluginBannerShown", &AdsEvents::RaiseBannerShownEvent},
    {"OnPluginBannerClicked", &AdsEvents::RaiseBannerClickedEvent},
    {"OnPluginBannerFailed", nullptr, &AdsEvents::RaiseBannerFailedEvent},
    {"OnPluginSplashShown"},
    {"OnPluginSplashCompleted"},
    {"OnPluginSplashFailed", nullptr, nullptr, &AdsEvents::RaiseSplashFailedEvent},
};

const Route* FindRoute(std::string_view method) {
    for (const Route& r : kRoutes) {
        if (r.method == method) return &r;
    }
    return nullptr;
}

// The expected count follows from the column that is set: OnPluginBannerFailed has withIdAndError
// and gives 2, OnPluginSplashFailed gives 1, OnPluginSplashShown gives 0.
std::size_t ArgCount(const Route& r) {
    if (r.withId || r.withError) return 1;
    return r.withIdAndError ? 2 : 0;
}

}  // namespace

AdsAndroidCallbacks::AdsAndroidCallbacks()
    : JavaProxy(std::string(platform::android::toutiao::EngineCallbacks::kInterfaceName)) {
    MainThreadDispatcher::Init();
}

std::shared_ptr<AdsAndroidCallbacks> AdsAndroidCallbacks::Create() {
    return std::make_shared<AdsAndroidCallbacks>();
}

platform::android::JavaObject AdsAndroidCallbacks::ToJava(
    std::shared_ptr<AdsAndroidCallbacks> callbacks) {
    return platform::android::JavaObject::FromProxy(std::move(callbacks));
}

JavaValue AdsAndroidCallbacks::Invoke(std::string_view method, std::span<const JavaValue> args) {
    const Route* route = FindRoute(method);
    // The null test comes first because ArgCount reads through the route. NoSuchMethod must throw,
    // as the code below uses the route and the arguments without testing them again.
    if (!route || args.size() != ArgCount(*route)) NoSuchMethod(method, args);
    // Every argument is tested before anything is queued, so a bad second argument cannot leave a
    // half-handled callback behind.
    for (const JavaValue& a : args) {
        if (!a.ConvertibleTo(JavaType::String)) NoSuchMethod(method, args);
    }
    if (route->withId) {
        // The action runs after this call has returned, while `args` is only a view of the
        // caller's values, so the string is copied into the capture.
        MainThreadDispatcher::DispatchInMainThread(
            [raise = route->withId, adId = args[0].As<std::string>()] { raise(adId); });
    } else if (route->withIdAndError) {
        MainThreadDispatcher::DispatchInMainThread(
            [raise = route->withIdAndError, adId = args[0].As<std::string>(),
             error = args[1].As<std::string>()] { raise(adId, error); });
    } else if (route->withError) {
        MainThreadDispatcher::DispatchInMainThread(
            [raise = route->withError, error = args[0].As<std::string>()] { raise(error); });
    } else if (route->method == "OnPluginSplashShown") {
        // A function-local static is initialised once even if several threads arrive together.
        static const MainThreadDispatcher::Action kSplashShown = [] {
            AdsEvents::RaiseSplashShownEvent();
        };
        MainThreadDispatcher::DispatchInMainThread(kSplashShown);
    } else {
        // Carries nothing, so one action serves every call.
        static const MainThreadDispatcher::Action kSplashCompleted = [] {
            AdsEvents::RaiseSplashCompletedEvent();
        };
        MainThreadDispatcher::DispatchInMainThread(kSplashCompleted);
    }
    return {};
}

}  // namespace Tovel::Mob::Internal::Ads
