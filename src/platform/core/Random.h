#pragma once
// Seedable random numbers (xoshiro128**). The static calls use one process-wide generator
// seeded from --seed; components that need their own stream keep an Rng.
#include <cstdint>

namespace TarnEngine {

class Rng {
public:
    explicit Rng(std::uint32_t seed = 1) { Seed(seed); }
    void Seed(std::uint32_t seed);
    std::uint32_t NextU32();
    float Value();  // [0, 1]
    float Range(float minInclusive, float maxInclusive);
    int Range(int minInclusive, int maxExclusive);  // min when max <= min

private:
    std::uint32_t _s[4];
};

class Random {
public:
    static void InitState(std::uint32_t seed) { Global().Seed(seed); }
    static float value() { return Global().Value(); }
    static float Range(float a, float b) { return Global().Range(a, b); }
    static int Range(int a, int b) { return Global().Range(a, b); }
    static Rng& Global();
};

}  // namespace TarnEngine
