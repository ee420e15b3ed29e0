/*
 * Chooses what follows a failed load: nothing more with auto-load off, an immediate new load on
 * the caller's stack when a network is reachable, or a delayed one hosted by TovelMobBehaviour.
 */
#include "mob/internal/ads/AdRetry.h"

#include "engine/device/Application.h"
#include "engine/log/Log.h"
#include "mob/TovelAds.h"
#include "mob/internal/TovelMobBehaviour.h"

namespace Tovel::Mob::Internal::Ads {

void AdRetry::AfterLoadFailure(const std::string& failLog, const std::string& error,
                               const Action& loadingAction, engine::Wait retryWait) {
    engine::Log::Warning(failLog);
    engine::Log::Warning(error);
    if (!TovelAds::AutoLoad()) return;
    if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable) {
        loadingAction();
        return;
    }
    // The text says 3 seconds but the delay comes from retryWait, so the two must be changed
    // together.
    engine::Log::Warning("Network is not available, waiting 3 seconds before loading again...");
    TovelMobBehaviour::InvokeAfter(loadingAction, retryWait);
}

}  // namespace Tovel::Mob::Internal::Ads
