#pragma once
// IAnalytics: what an analytics vendor's implementation offers the analytics core. Called
// on the main thread; results travel to the vendor, none come back.

#include <string>

#include "mob/internal/analytics/AnalyticsConfig.h"

namespace Tovel::Mob::Internal::Analytics {

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void Init(const AnalyticsConfig& config) = 0;
    virtual void StartLevel(const std::string& level) = 0;
    virtual void FinishLevel(const std::string& level) = 0;
    virtual void FailLevel(const std::string& level, const std::string& failCause) = 0;
    virtual void CustomEvent(const std::string& eventId, const std::string& info) = 0;
};

}  // namespace Tovel::Mob::Internal::Analytics
