#pragma once
// AdRetry: the retry rule the loadable ad units share after a failed load. Main thread.

#include <string>

#include "engine/core/Routine.h"
#include "mob/Actions.h"

namespace Tovel::Mob::Internal::Ads {

class AdRetry {
public:
    // Logs the unit's failure line and the network's error text. With auto-load on it
    // then loads again: at once when the phone has a network connection, else after
    // `retryWait` (the unit's reusable 3-second delay) through `loadingAction`. No limit
    // on the number of attempts.
    static void AfterLoadFailure(const std::string& failLog, const std::string& error,
                                 const Action& loadingAction, engine::Wait retryWait);
};

}  // namespace Tovel::Mob::Internal::Ads
