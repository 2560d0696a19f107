/*
 * Turns a recorded run into a byte string and back, and keeps that string in one file per level
 * key. SaveGhost serializes the run, writes a temporary file and renames it into place; LoadGhost
 * reads the file whole, lets Parse check it, then compares the stored level key with the one asked
 * for. Serialize and Parse share one field order without tags or padding, so a layout change must
 * be made in both, along with a new FormatVersion. CarStateHash stands apart and reduces a body's
 * state to the number a run carries as finishHash.
 */
#include "levels/ghost/GhostRun.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace TarnGame::Game {
using namespace TarnEngine;

namespace {

constexpr char Magic[6] = {'T', 'G', 'H', 'O', 'S', 'T'};
constexpr std::size_t MaxKeyLength = 64;
// Must match the float list in Serialize and the indexes in Parse; one step takes 12 * 4 = 48
// bytes.
constexpr std::size_t StepFloats = 12;  // 5 inputs, 3 position, 4 rotation

// Bitwise CRC-32, low bit first. The length is passed separately so that Parse can leave out the
// four checksum bytes at the end.
std::uint32_t Crc32(const std::string& data, std::size_t length) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= static_cast<unsigned char>(data[i]);
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Copies the value's bytes in host order, so the file is little-endian when the host is.
template <typename T>
void Put(std::string& out, T v) {
    unsigned char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out.append(reinterpret_cast<const char*>(b), sizeof(T));
}

// Reads values in sequence. `at` must not pass in.size(), or the unsigned subtraction in Get would
// wrap; a failed Get leaves v and `at` unchanged.
struct Cursor {
    const std::string& in;
    std::size_t at = 0;
    template <typename T>
    bool Get(T& v) {
        if (in.size() - at < sizeof(T)) return false;
        std::memcpy(&v, in.data() + at, sizeof(T));
        at += sizeof(T);
        return true;
    }
};

}  // namespace

std::string GhostRun::Serialize() const {
    std::string out(Magic, sizeof Magic);
    Put<std::uint32_t>(out, FormatVersion);
    Put<std::uint32_t>(out, static_cast<std::uint32_t>(levelKey.size()));
    out += levelKey;
    Put<std::uint32_t>(out, static_cast<std::uint32_t>(steps.size()));
    for (const GhostStep& s : steps) {
        for (float f : {s.throttle, s.brake, s.steer, s.handbrake, s.boost, s.position.x, s.position.y,
                        s.position.z, s.rotation.w, s.rotation.x, s.rotation.y, s.rotation.z})
            Put<float>(out, f);
    }
    Put<std::int64_t>(out, finishMs);
    Put<std::uint64_t>(out, finishHash);
    // The checksum is computed before Put appends it, so it covers the bytes up to here and not
    // itself.
    Put<std::uint32_t>(out, Crc32(out, out.size()));
    return out;
}

std::optional<GhostRun> GhostRun::Parse(const std::string& bytes, std::string& error) {
    if (bytes.size() < sizeof Magic + 4 || std::memcmp(bytes.data(), Magic, sizeof Magic) != 0) {
        error = "not a ghost file";
        return std::nullopt;
    }
    if (bytes.size() < 4 + sizeof Magic) {
        error = "truncated";
        return std::nullopt;
    }
    std::uint32_t stored = 0;
    std::memcpy(&stored, bytes.data() + bytes.size() - 4, 4);
    Cursor c{bytes, sizeof Magic};
    std::uint32_t version = 0, keyLength = 0, count = 0;
    if (!c.Get(version)) {
        error = "truncated";
        return std::nullopt;
    }
    // Tested before the checksum, so a file of another version is reported by its version number
    // and not as damaged.
    if (version != FormatVersion) {
        error = "format version " + std::to_string(version) + " (this game reads " +
                std::to_string(FormatVersion) + ")";
        return std::nullopt;
    }
    if (Crc32(bytes, bytes.size() - 4) != stored) {
        error = "checksum mismatch (truncated or damaged)";
        return std::nullopt;
    }
    GhostRun run;
    if (!c.Get(keyLength) || keyLength > MaxKeyLength || bytes.size() - c.at < keyLength) {
        error = "bad level key";
        return std::nullopt;
    }
    run.levelKey = bytes.substr(c.at, keyLength);
    c.at += keyLength;
    if (!c.Get(count) || count > MaxSteps) {
        error = "bad step count";
        return std::nullopt;
    }
    // The size must match exactly: steps, finish time, hash and checksum, nothing more.
    const std::size_t expected = c.at + static_cast<std::size_t>(count) * StepFloats * 4 + 8 + 8 + 4;
    // With key "Stunt0" and 100 steps the count ends at byte 24, so 24 + 4800 + 20 = 4844 bytes
    // are expected.
    if (bytes.size() != expected) {
        error = "size " + std::to_string(bytes.size()) + " bytes, expected " + std::to_string(expected);
        return std::nullopt;
    }
    run.steps.resize(count);
    for (GhostStep& s : run.steps) {
        float f[StepFloats];
        // The results can be ignored because the exact size check has already proved that these
        // bytes exist.
        for (float& x : f) c.Get(x);
        s.throttle = f[0], s.brake = f[1], s.steer = f[2], s.handbrake = f[3], s.boost = f[4];
        s.position = Vec3(f[5], f[6], f[7]);
        s.rotation = Quat(f[8], f[9], f[10], f[11]);
    }
    c.Get(run.finishMs);
    c.Get(run.finishHash);
    return run;
}

std::string GhostPath(const std::string& levelKey) {
    return Application::dataPath() + "/ghosts/" + levelKey + ".ghost";
}

bool SaveGhost(const GhostRun& run) {
    namespace fs = std::filesystem;
    const fs::path path = GhostPath(run.levelKey);
    std::error_code ec;
    // An error here is not handled on the spot: without the directory, the fopen below fails and
    // is logged.
    fs::create_directories(path.parent_path(), ec);
    const fs::path tmp = path.string() + ".tmp";
    {
        const std::string bytes = run.Serialize();
        std::FILE* f = std::fopen(tmp.c_str(), "wb");
        if (!f) {
            Log::Error("Ghost of " + run.levelKey + " cannot be written to " + tmp.string());
            return false;
        }
        // Buffered bytes can still fail to be written at the flush or the close, so both must
        // succeed before the old file is replaced.
        const bool written =
            std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
        const bool closed = std::fclose(f) == 0;
        if (!written || !closed) {
            Log::Error("Ghost of " + run.levelKey + " could not be written whole; the old one is kept");
            fs::remove(tmp, ec);
            return false;
        }
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        Log::Error("Ghost of " + run.levelKey + " could not replace " + path.string() + ": " + ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    return true;
}

std::optional<GhostRun> LoadGhost(const std::string& levelKey) {
    const std::string path = GhostPath(levelKey);
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string error;
    auto run = GhostRun::Parse(ss.str(), error);
    if (!run) {
        Log::Warning("Ghost file " + path + " is ignored: " + error);
        return std::nullopt;
    }
    // Catches an intact file that was copied or renamed from another level.
    if (run->levelKey != levelKey) {
        Log::Warning("Ghost file " + path + " is ignored: it holds a run of " + run->levelKey);
        return std::nullopt;
    }
    return run;
}

std::uint64_t CarStateHash(const Vec3& p, const Quat& q, const Vec3& v, const Vec3& w) {
    std::uint64_t h = 1469598103934665603ull;
    for (float f : {p.x, p.y, p.z, q.w, q.x, q.y, q.z, v.x, v.y, v.z, w.x, w.y, w.z}) {
        std::uint32_t bits;
        // Hashes the bits and not the values, so 0.0 and -0.0 give different hashes; the shifts
        // take the low byte first whatever the host order.
        std::memcpy(&bits, &f, sizeof bits);
        for (int i = 0; i < 4; ++i) {
            h ^= (bits >> (8 * i)) & 0xFFu;
            h *= 1099511628211ull;
        }
    }
    return h;
}

}  // namespace TarnGame::Game
