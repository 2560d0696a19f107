/*
 * Keeps built navigation meshes on disk so that a later load can skip the build. LoadOrBuild
 * hashes the input and settings into a key and asks Load for a file that carries it; Load checks
 * header, sizes and checksum before the tile reaches NavMesh::FromTileData. When any of that fails
 * the mesh is built afresh and handed to Save, which writes a temporary file and renames it into
 * place. A cache that cannot be read or written costs time but does not fail the call; only a
 * failed build does.
 */
#include "platform/nav/NavMeshCache.h"

#include <unistd.h>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace TarnEngine {

namespace {
namespace fs = std::filesystem;

constexpr std::array<char, 8> Magic{'T', 'A', 'R', 'N', 'N', 'A', 'V', '\0'};
constexpr std::uint64_t FnvOffset = 14695981039346656037ull, FnvPrime = 1099511628211ull;

// The file: this header, then `tileBytes` bytes of Detour tile. Native byte order: the cache
// belongs to the machine that wrote it (another machine's file fails the checksum or the key).
struct Header {
    // The struct is written and read as raw memory, so field order and sizes are the file format.
    // Each field falls on its natural alignment, giving 56 bytes without padding. Raise Version
    // when the meaning changes, since headerBytes only notices a change of size.
    std::array<char, 8> magic;
    std::uint32_t version;
    std::uint32_t headerBytes;
    std::uint64_t key;
    std::int32_t polygons, vertices, gridWidth, gridDepth;
    std::uint64_t tileBytes;
    std::uint64_t tileChecksum;
};

// 64-bit FNV-1a: each byte is XORed in before the multiplication, so the order of the bytes
// matters. It detects changed input and accidental damage.
struct Hasher {
    std::uint64_t h = FnvOffset;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * FnvPrime;
    }
    // Hashes the object's bytes as they lie in memory, so T must have no padding, whose content is
    // undefined.
    template <class T>
    void Value(const T& v) {
        Bytes(&v, sizeof v);
    }
};

std::uint64_t Checksum(const std::vector<unsigned char>& bytes) {
    Hasher h;
    h.Bytes(bytes.data(), bytes.size());
    return h.h;
}

bool Fail(std::string* out, const std::string& what) {
    if (out) *out = what;
    return false;
}
}  // namespace

// Lengths go in ahead of the vertex and index arrays so that bytes cannot shift from one to the
// other and give the same stream. Merely reordering triangles changes the key and causes a
// rebuild.
std::uint64_t NavMeshCache::Key(const NavMeshInput& in, const NavMeshSettings& s) {
    Hasher h;
    h.Value(Version);
    h.Value(in.vertices.size());
    h.Bytes(in.vertices.data(), in.vertices.size() * sizeof(Vec3));
    h.Value(in.triangles.size());
    h.Bytes(in.triangles.data(), in.triangles.size() * sizeof(int));
    h.Bytes(in.drivable.data(), in.drivable.size());
    // Listed field by field: a setting added to NavMeshSettings must be added here as well, or a
    // mesh built with its old value would still be loaded.
    for (float f : {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope,
                    s.minRegionArea, s.maxEdgeLength, s.maxSimplificationError})
        h.Value(f);
    h.Value(s.maxNodes);
    return h.h;
}

std::shared_ptr<NavMesh> NavMeshCache::Load(const std::string& path, std::uint64_t key,
                                            const NavMeshSettings& settings, std::string* why) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) return Fail(why, "no cached mesh"), nullptr;
    if (size < sizeof(Header)) return Fail(why, std::to_string(size) + " bytes is too short"), nullptr;
    std::ifstream f(path, std::ios::binary);
    Header hd{};
    if (!f.read(reinterpret_cast<char*>(&hd), sizeof hd))
        return Fail(why, "the header cannot be read"), nullptr;
    if (hd.magic != Magic || hd.headerBytes != sizeof(Header)) return Fail(why, "not a mesh file"), nullptr;
    if (hd.version != Version)
        return Fail(why, "version " + std::to_string(hd.version) + ", not " + std::to_string(Version)),
               nullptr;
    if (hd.key != key) return Fail(why, "stale (built from other input or settings)"), nullptr;
    // Compared with the real file size before the vector is allocated, so a cut or damaged file
    // cannot ask for an arbitrary amount of memory.
    if (hd.tileBytes != size - sizeof(Header))
        return Fail(why, "the tile is " + std::to_string(size - sizeof(Header)) + " bytes, not " +
                             std::to_string(hd.tileBytes)),
               nullptr;
    std::vector<unsigned char> tile(static_cast<std::size_t>(hd.tileBytes));
    if (!f.read(reinterpret_cast<char*>(tile.data()), static_cast<std::streamsize>(tile.size())))
        return Fail(why, "the tile cannot be read"), nullptr;
    // Has to precede FromTileData, because Detour would follow damaged offsets inside the tile
    // without noticing.
    if (Checksum(tile) != hd.tileChecksum) return Fail(why, "damaged (checksum)"), nullptr;
    NavMeshStats stats;
    stats.polygons = hd.polygons;
    stats.vertices = hd.vertices;
    stats.gridWidth = hd.gridWidth;
    stats.gridDepth = hd.gridDepth;
    std::string error;
    std::shared_ptr<NavMesh> mesh = NavMesh::FromTileData(tile, settings, stats, &error);
    if (!mesh) return Fail(why, error), nullptr;
    return mesh;
}

bool NavMeshCache::Save(const std::string& path, std::uint64_t key, const NavMesh& mesh, std::string* error) {
    const std::vector<unsigned char> tile = mesh.TileData();
    if (tile.empty()) return Fail(error, "the mesh has no tile");
    Header hd{};
    hd.magic = Magic;
    hd.version = Version;
    hd.headerBytes = sizeof(Header);
    hd.key = key;
    hd.polygons = mesh.stats().polygons;
    hd.vertices = mesh.stats().vertices;
    hd.gridWidth = mesh.stats().gridWidth;
    hd.gridDepth = mesh.stats().gridDepth;
    hd.tileBytes = tile.size();
    hd.tileChecksum = Checksum(tile);

    // A failure to create the directory is not checked here; it shows up as fopen failing just
    // below.
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    // One temporary name per process: two games writing at once never share a half-written file.
    const std::string tmp = path + ".tmp" + std::to_string(::getpid());
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) return Fail(error, tmp + " cannot be opened: " + std::strerror(errno));
    const bool written =
        std::fwrite(&hd, sizeof hd, 1, f) == 1 && std::fwrite(tile.data(), tile.size(), 1, f) == 1;
    // Closed even after a failed write, and its result counts: buffered bytes may only reach the
    // disk here, so a full disk can first show up at this point.
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        fs::remove(tmp, ec);
        return Fail(error, tmp + " cannot be written");
    }
    // The temporary file sits beside the target, so the rename stays on one file system and
    // replaces an older cache in one step; a reader finds the old file or the new one, whole.
    fs::rename(tmp, target, ec);
    if (ec) {
        // Copied first because the remove below overwrites `ec`.
        const std::string reason = ec.message();
        fs::remove(tmp, ec);
        return Fail(error, tmp + " cannot be renamed to " + path + ": " + reason);
    }
    return true;
}

std::shared_ptr<NavMesh> NavMeshCache::LoadOrBuild(const NavMeshInput& input, const NavMeshSettings& settings,
                                                   const std::string& path, std::string* error,
                                                   bool* fromCache) {
    if (fromCache) *fromCache = false;
    const std::uint64_t key = Key(input, settings);
    std::string why;
    if (auto mesh = Load(path, key, settings, &why)) {
        if (fromCache) *fromCache = true;
        return mesh;
    }
    std::error_code ec;
    // A missing file is the normal first run and passes silently; only a file that exists but was
    // rejected is worth a warning.
    if (fs::exists(path, ec)) Log::Warning("Navigation cache " + path + ": " + why + "; the mesh is rebuilt");
    std::shared_ptr<NavMesh> mesh = NavMesh::Build(input, settings, error);
    if (!mesh) return nullptr;
    std::string writeError;
    if (!Save(path, key, *mesh, &writeError))
        Log::Warning("Navigation cache: " + writeError + "; the mesh is built again on the next load");
    return mesh;
}

}  // namespace TarnEngine
