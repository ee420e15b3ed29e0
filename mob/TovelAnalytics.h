#pragma once
// TovelAnalytics: the analytics core. Forwards game-style events to the configured
// vendor's implementation and keeps the app's launch count, which the splash ad's
// first-launch rule reads. No vendor implementation ships with this build, so analytics
// stays uninitialised and IsEnabled() is false; the launch count works regardless.
// Main thread only.

#include <memory>
#include <string>

#include "mob/internal/analytics/AnalyticsConfig.h"
#include "mob/internal/analytics/IAnalytics.h"

namespace Tovel::Mob {

class TovelAnalytics {
public:
    static constexpr const char* PREFS_LAUNCH_COUNT = "TovelMob_AppLaunchCount";

    static bool IsInited() { return s_inited; }
    // Throws std::runtime_error "AnyalyticsConfig is null!" for no configuration. Vendor
    // None leaves analytics uninitialised; so does a vendor without an implementation
    // here (with a warning).
    static void Init(const Internal::Analytics::AnalyticsConfig* config);
    static bool IsEnabled() { return s_implementation != nullptr; }

    // Forwarded to the implementation; nothing happens without one (callers ask IsEnabled).
    static void OnGameStarted(const std::string& level);
    static void OnGameFinished(const std::string& level);
    static void OnGameFailed(const std::string& level, const std::string& failCause);
    static void TrackCustomEvent(const std::string& eventId, const std::string& info);

    // Counts a launch: the stored count plus one, written to storage at once.
    static void OnAppStarted();
    // The stored count; 0 when none is stored.
    static int GetAppLaunchCount();

    // Forgets the analytics state (the host's shutdown, tests); the stored count stays.
    static void Shutdown();

private:
    static std::unique_ptr<Internal::Analytics::IAnalytics> CreateImplementation(
        Internal::Analytics::AnalyticsVendor vendor);

    static bool s_inited;
    static std::unique_ptr<Internal::Analytics::IAnalytics> s_implementation;
};

}  // namespace Tovel::Mob
