#pragma once
// SeededDraws: a small generator of uniform draws that gives the same sequence for a seed
// on every run and every machine (SplitMix64, no standard distribution). Plain value.

#include <cstdint>

namespace platform::ar {

class SeededDraws {
public:
    explicit SeededDraws(std::uint64_t seed) : state_(seed) {}

    std::uint64_t nextBits() {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(nextBits() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [-1, 1).
    float symmetric() { return static_cast<float>(unit() * 2.0 - 1.0); }

private:
    std::uint64_t state_;
};

}  // namespace platform::ar
