#pragma once
// SplitMix64: a small, well-mixed 64-bit generator that gives the same sequence on every
// machine and compiler (no standard distribution involved), for seeded simulations.

#include <cstdint>

namespace engine {

class SplitMix64 {
public:
    explicit constexpr SplitMix64(std::uint64_t seed) : state_(seed) {}

    constexpr std::uint64_t next() {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1), from the top 53 bits of the next draw.
    constexpr double nextUnit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }

    // The first draw of a generator seeded with `x`: a good spread of bits from
    // consecutive inputs.
    static constexpr std::uint64_t Mix(std::uint64_t x) { return SplitMix64(x).next(); }

private:
    std::uint64_t state_;
};

}  // namespace engine
