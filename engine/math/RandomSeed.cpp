/*
 * Draws seeds from one shared optional generator while it is set, and from std::random_device
 * otherwise.
 */
#include "engine/math/RandomSeed.h"

#include <random>

#include "engine/math/SplitMix64.h"

namespace engine::RandomSeed {
namespace {

std::optional<SplitMix64> fixed;

}  // namespace

std::uint32_t Next() {
    // The high half of the 64-bit draw.
    if (fixed) return static_cast<std::uint32_t>(fixed->next() >> 32);
    return std::random_device{}();
}

void Fix(std::optional<std::uint64_t> seed) {
    fixed.reset();
    if (seed) fixed.emplace(*seed);
}

}  // namespace engine::RandomSeed
