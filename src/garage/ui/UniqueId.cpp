/*
 * Builds random GUID text from two 64-bit draws and, for a scene object, puts the scene name in
 * front.
 */
#include "garage/ui/UniqueId.h"

#include <cstdio>
#include <random>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace TarnGame::UI {
using namespace TarnEngine;

std::string UniqueId::NewGuid() {
    // Identifiers must differ between runs, so this does not use the seeded game random.
    static std::mt19937_64 rng{(static_cast<std::uint64_t>(std::random_device{}()) << 32) ^
                               std::random_device{}()};
    std::uint64_t a = rng(), b = rng();
    // Clears bits 12 to 15 and sets them to 4, so the third group starts with 4.
    a = (a & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    // Forces the top two bits to 10, so the fourth group starts with 8, 9, a or b.
    b = (b & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
    // 32 hex digits, 4 hyphens and the terminator.
    char buf[37];
    std::snprintf(buf, sizeof buf, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(a >> 32),
                  static_cast<unsigned>((a >> 16) & 0xFFFF), static_cast<unsigned>(a & 0xFFFF),
                  static_cast<unsigned>(b >> 48), static_cast<unsigned long long>(b & 0xFFFFFFFFFFFFull));
    return buf;
}

void UniqueId::GenerateId() {
    Scene* s = gameObject()->scene();
    std::string scene = s ? s->name() : (Runtime::Exists() ? Runtime::Get().ActiveScene().name() : "");
    // Each call replaces Id, so data stored under the old one is no longer found by it.
    Id = scene + "_" + NewGuid();
}

}  // namespace TarnGame::UI
