#pragma once
// A built navigation mesh kept on disk, so a scene loads it instead of building it again.
// The file is keyed by a hash of everything the build reads (the triangles, their drivable
// flags and the settings): another key means the level or its settings changed since, and the
// file is stale. A file is trusted only when its header, version, key, size and checksum all
// match; anything else is logged and the mesh is rebuilt and written again. Writes go to a
// temporary file renamed over the old one, so a crash mid-write leaves the old file or none.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/nav/NavMesh.h"

namespace TarnEngine {

class NavMeshCache {
public:
    static constexpr std::uint32_t Version = 1;  // raise when the file layout or the build changes

    // 64-bit FNV-1a of the input and the settings.
    static std::uint64_t Key(const NavMeshInput& input, const NavMeshSettings& settings);

    // The mesh stored at `path` under `key`, or nullptr with `why` saying what was wrong
    // (missing, not a mesh file, another version, stale, truncated, damaged).
    static std::shared_ptr<NavMesh> Load(const std::string& path, std::uint64_t key,
                                         const NavMeshSettings& settings, std::string* why = nullptr);
    // Writes `mesh` under `key` atomically; false with `error` when the file cannot be written.
    static bool Save(const std::string& path, std::uint64_t key, const NavMesh& mesh,
                     std::string* error = nullptr);

    // The cached mesh, else a fresh build that is then saved. A bad or stale file and a failed
    // write are logged (the game goes on with the built mesh); nullptr only when the build fails,
    // with `error` as NavMesh::Build gives it. `fromCache` tells which happened.
    static std::shared_ptr<NavMesh> LoadOrBuild(const NavMeshInput& input, const NavMeshSettings& settings,
                                                const std::string& path, std::string* error = nullptr,
                                                bool* fromCache = nullptr);
};

}  // namespace TarnEngine
