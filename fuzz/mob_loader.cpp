// Any bytes as the ad package's settings asset: the loader reads it or gives a reason,
// and never lets an exception out.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "mob/TovelMobLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto loader = Tovel::Mob::TovelMobLoader::FromJson(text, &error);
    if (!loader && error.empty()) std::abort();
    return 0;
}
