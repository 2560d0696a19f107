#pragma once
// One recorded run of a level: the player car's pedal and steering inputs and its pose at every
// physics step from "GO!" to the finish, the finish time and a hash of the car's state at the
// finish. The simulation is deterministic, so feeding the inputs back step by step drives the
// same path to the same hash; the poses let a ghost be drawn without simulating it.
//
// File: "TGHOST" magic, format version, level key, step count, the steps, finish time and
// hash, then a CRC-32 of everything before it; little-endian. A file that is short, long, of
// another version or with a wrong checksum is refused with a message, never half read.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace TarnGame::Game {

struct GhostStep {
    float throttle = 0, brake = 0, steer = 0, handbrake = 0, boost = 0;  // 0..1 (steer -1..1)
    TarnEngine::Vec3 position{0};
    TarnEngine::Quat rotation{1, 0, 0, 0};
};

struct GhostRun {
    static constexpr std::uint32_t FormatVersion = 1;
    static constexpr std::size_t MaxSteps = 50 * 60 * 30;  // 30 minutes of 50 Hz steps

    std::string levelKey;  // "Stunt0": level type name + index
    std::vector<GhostStep> steps;
    std::int64_t finishMs = 0;
    std::uint64_t finishHash = 0;

    std::string Serialize() const;
    // Null (and `error` says why) for anything but a whole, intact file of this version.
    static std::optional<GhostRun> Parse(const std::string& bytes, std::string& error);
};

// The ghost file of a level in the data directory: ghosts/<levelKey>.ghost.
std::string GhostPath(const std::string& levelKey);
// Writes atomically (a temporary file, flushed, then renamed over the old one); false on failure.
bool SaveGhost(const GhostRun& run);
// The stored run of a level; a missing file is no run, a damaged one is reported and ignored.
std::optional<GhostRun> LoadGhost(const std::string& levelKey);

// FNV-1a over the bits of a body's position, rotation and velocities: equal states, equal hash.
std::uint64_t CarStateHash(const TarnEngine::Vec3& position, const TarnEngine::Quat& rotation,
                           const TarnEngine::Vec3& velocity, const TarnEngine::Vec3& angularVelocity);

}  // namespace TarnGame::Game
