#pragma once
// AdsProviderChoice: which provider the ad core builds, as the host decides before the
// package starts: the one the settings asset names, none at all, the TouTiao provider
// over the Java bridge, or the package's own on-screen simulator. The package asks the
// host nothing itself; without a choice it follows the settings asset.

#include <cstdint>

namespace Tovel::Mob {

struct AdsProviderChoice {
    enum class Provider { Asset, None, TouTiao, Simulator };

    Provider provider = Provider::Asset;
    // Seeds the simulator's fake failures, so a run repeats them.
    std::uint64_t simulatorSeed = 1;
};

}  // namespace Tovel::Mob
