/*
 * Passes game events to a vendor implementation when one exists and keeps a launch count in the
 * player preferences. The two halves are independent: events need a successful Init, while the
 * count needs none and outlives Shutdown. CreateImplementation returns null for every vendor, so
 * Init ends at its warning and the event methods do nothing.
 */
#include "mob/TovelAnalytics.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Tovel::Mob {

using Internal::Analytics::AnalyticsConfig;
using Internal::Analytics::AnalyticsVendor;
using Internal::Analytics::IAnalytics;

bool TovelAnalytics::s_inited = false;
std::unique_ptr<IAnalytics> TovelAnalytics::s_implementation;

void TovelAnalytics::Init(const AnalyticsConfig* config) {
    if (!config) throw std::runtime_error("AnyalyticsConfig is null!");
    // Leaves before touching s_implementation, so a None configuration does not replace anything.
    if (config->vender == AnalyticsVendor::None) return;
    s_implementation = CreateImplementation(config->vender);
    if (!s_implementation) {
        engine::Log::Warning("[TovelMob] No analytics implementation for vendor " +
                             std::to_string(static_cast<int>(config->vender)) +
                             "; analytics stays off.");
        return;
    }
    s_implementation->Init(*config);
    // Reached only when the implementation's own Init has returned without throwing.
    s_inited = true;
}

// Null is the signal for an unsupported vendor, which Init turns into a warning instead of an
// exception.
std::unique_ptr<IAnalytics> TovelAnalytics::CreateImplementation(AnalyticsVendor) {
    // The vendors' SDKs are not part of this build.
    return nullptr;
}

void TovelAnalytics::OnGameStarted(const std::string& level) {
    if (s_implementation) s_implementation->StartLevel(level);
}

void TovelAnalytics::OnGameFinished(const std::string& level) {
    if (s_implementation) s_implementation->FinishLevel(level);
}

void TovelAnalytics::OnGameFailed(const std::string& level, const std::string& failCause) {
    if (s_implementation) s_implementation->FailLevel(level, failCause);
}

void TovelAnalytics::TrackCustomEvent(const std::string& eventId, const std::string& info) {
    if (s_implementation) s_implementation->CustomEvent(eventId, info);
}

void TovelAnalytics::OnAppStarted() {
    // With nothing stored the count reads 0 and becomes 1, so code running after this call on a
    // first launch sees 1, not 0.
    engine::PlayerPrefs::SetInt(PREFS_LAUNCH_COUNT, GetAppLaunchCount() + 1);
    engine::PlayerPrefs::Save();
}

int TovelAnalytics::GetAppLaunchCount() {
    return engine::PlayerPrefs::GetInt(PREFS_LAUNCH_COUNT, 0);
}

void TovelAnalytics::Shutdown() {
    s_implementation.reset();
    s_inited = false;
}

}  // namespace Tovel::Mob
