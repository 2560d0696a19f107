/*
 * Expands a 32-bit seed into four words of state and derives floats and bounded integers from one
 * stream of 32-bit draws. Every draw advances the state, so results depend on call order.
 */
#include "platform/core/Random.h"

namespace TarnEngine {
namespace {
std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}
std::uint32_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
}
}  // namespace

void Rng::Seed(std::uint32_t seed) {
    std::uint64_t x = seed;
    for (auto& s : _s) s = SplitMix(x);
}

std::uint32_t Rng::NextU32() {
    std::uint32_t result = Rotl(_s[1] * 5, 7) * 9;
    std::uint32_t t = _s[1] << 9;
    _s[2] ^= _s[0];
    _s[3] ^= _s[1];
    _s[1] ^= _s[2];
    _s[0] ^= _s[3];
    _s[2] ^= t;
    _s[3] = Rotl(_s[3], 11);
    return result;
}

float Rng::Value() {
    // Keeps the top 24 bits, which a float holds exactly, so the largest draw gives exactly 1.
    return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float Rng::Range(float a, float b) {
    return a + (b - a) * Value();
}

int Rng::Range(int a, int b) {
    if (b <= a) return a;
    // Widened because b - a can overflow int; for -2 and 3 the span is 5, and a draw of 7 gives 0.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(a + static_cast<std::int64_t>(NextU32() % span));
}

Rng& Random::Global() {
    static Rng rng(1);
    return rng;
}

}  // namespace TarnEngine
