#pragma once
// EngineCallbacks: the Java interface `com.tovel.mob.ads.EngineCallbacks` as the ad SDK's
// wrapper declares it: 23 methods without result, each taking Strings (the ad id, and the
// network's error text for failures). The splash calls carry no ad id; shown tells that
// the splash is on screen, so that only a splash never reported on is timed out. The ad package
// implements it with a proxy; the SDK stand-in calls it from its own threads.

#include <array>
#include <string_view>

namespace platform::android::toutiao {

struct EngineCallbackMethod {
    std::string_view name;
    int stringArgs;
};

struct EngineCallbacks {
    static constexpr std::string_view kInterfaceName = "com.tovel.mob.ads.EngineCallbacks";

    static constexpr std::array<EngineCallbackMethod, 23> kMethods{{
        {"OnPluginRewardedVideoLoaded", 1},
        {"OnPluginRewardedVideoDidGetReward", 1},
        {"OnPluginRewardedVideoClosed", 1},
        {"OnPluginRewardedVideoExpired", 1},
        {"OnPluginRewardedVideoFailedToLoad", 2},
        {"OnPluginRewardedVideoFailedToPlay", 2},
        {"OnPluginInterstitialLoaded", 1},
        {"OnPluginInterstitialShown", 1},
        {"OnPluginInterstitialClicked", 1},
        {"OnPluginInterstitialClosed", 1},
        {"OnPluginInterstitialExpired", 1},
        {"OnPluginInterstitialFailed", 2},
        {"OnPluginFullscreenVideoLoaded", 1},
        {"OnPluginFullscreenVideoClosed", 1},
        {"OnPluginFullscreenVideoExpired", 1},
        {"OnPluginFullscreenVideoFailedToLoad", 2},
        {"OnPluginFullscreenVideoFailedToPlay", 2},
        {"OnPluginBannerShown", 1},
        {"OnPluginBannerClicked", 1},
        {"OnPluginBannerFailed", 2},
        {"OnPluginSplashShown", 0},
        {"OnPluginSplashCompleted", 0},
        {"OnPluginSplashFailed", 1},
    }};

    static constexpr bool Has(std::string_view method) {
        for (const auto& m : kMethods) {
            if (m.name == method) return true;
        }
        return false;
    }
};

}  // namespace platform::android::toutiao
