/*
 * Stores a terrain's height grid and splat weights and answers queries on them, in grid indices,
 * in 0..1 coordinates or, through the collider, at world points. The setters check the element
 * count before taking an array over, so the readers can index it without checking its size again.
 * A world point becomes a fraction of the terrain's extent from its corner, which then picks a
 * cell in either map whatever its resolution. Both setters raise the version, which a collider
 * compares with its own to see that its shape is stale.
 */
#include "platform/physics/TerrainData.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/TerrainCollider.h"

namespace TarnEngine {

void TerrainData::SetHeights(int resolution, std::vector<float> heights) {
    // Counted before the check because rejected input changes the data too: it replaces the old
    // heights with a flat map.
    ++_version;
    ++s_changes;
    if (resolution < 2 || heights.size() != static_cast<size_t>(resolution) * resolution) {
        Log::Error("TerrainData: " + std::to_string(heights.size()) + " heights do not fit a resolution of " +
                   std::to_string(resolution) + "; the terrain stays flat");
        _res = 2;  // not the asked resolution: a bad file must not make us allocate its square
        _heights.assign(4, 0.0f);
        return;
    }
    // NaN has to be caught before the clamp, which would let it through.
    for (float& h : heights) h = std::isfinite(h) ? std::clamp(h, 0.0f, 1.0f) : 0.0f;
    _res = resolution;
    _heights = std::move(heights);
}

float TerrainData::GetHeight(int x, int z) const {
    x = std::clamp(x, 0, _res - 1);
    z = std::clamp(z, 0, _res - 1);
    return _heights[static_cast<size_t>(z) * _res + x] * size.y;
}

float TerrainData::GetInterpolatedHeight(float u, float v) const {
    if (!std::isfinite(u)) u = 0;
    if (!std::isfinite(v)) v = 0;
    float fx = std::clamp(u, 0.0f, 1.0f) * (_res - 1), fz = std::clamp(v, 0.0f, 1.0f) * (_res - 1);
    // The cell index stops at _res - 2 so that its +1 neighbour exists. With 5 samples, u = 1
    // gives fx = 4, x0 = 3 and tx = 1, which reads the last sample exactly.
    int x0 = std::min(static_cast<int>(fx), _res - 2), z0 = std::min(static_cast<int>(fz), _res - 2);
    float tx = fx - x0, tz = fz - z0;
    // Same split as the collision triangles: (x0,z0)-(x1,z1) diagonal.
    float h00 = GetHeight(x0, z0), h10 = GetHeight(x0 + 1, z0), h01 = GetHeight(x0, z0 + 1),
          h11 = GetHeight(x0 + 1, z0 + 1);
    // Each branch is the plane of one triangle. On the diagonal, tx = tz = t, both reduce to h00 +
    // (h11 - h00)·t, so the surface has no step there.
    if (tx >= tz) return h00 + (h10 - h00) * tx + (h11 - h10) * tz;
    return h00 + (h11 - h01) * tx + (h01 - h00) * tz;
}

void TerrainData::SetAlphamaps(int width, int height, int layers, std::vector<float> weights) {
    ++_version;
    ++s_changes;
    if (width <= 0 || height <= 0 || layers <= 0 ||
        weights.size() != static_cast<size_t>(width) * height * layers) {
        Log::Error("TerrainData: " + std::to_string(weights.size()) + " splat weights do not fit " +
                   std::to_string(width) + "x" + std::to_string(height) + "x" + std::to_string(layers) +
                   "; the splat map is cleared");
        _aw = _ah = _layers = 0;
        _weights.clear();
        return;
    }
    _aw = width;
    _ah = height;
    _layers = layers;
    _weights = std::move(weights);
}

float TerrainData::GetAlphamap(int x, int z, int layer) const {
    if (x < 0 || z < 0 || layer < 0 || x >= _aw || z >= _ah || layer >= _layers) return 0;
    // In a map 4 wide with 3 layers, cell (1, 2), layer 1 is at (2·4 + 1)·3 + 1 = 28.
    return _weights[(static_cast<size_t>(z) * _aw + x) * _layers + layer];
}

std::vector<float> TerrainData::WeightsAt(float u, float v) const {
    if (_layers == 0) return {};
    u = std::isfinite(u) ? std::clamp(u, 0.0f, 1.0f) : 0.0f;
    v = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
    // u = 1 floors to _aw, one past the last cell, hence the clamp.
    int x = std::clamp(static_cast<int>(std::floor(u * _aw)), 0, _aw - 1);
    int z = std::clamp(static_cast<int>(std::floor(v * _ah)), 0, _ah - 1);
    std::vector<float> out(static_cast<size_t>(_layers));
    for (int l = 0; l < _layers; ++l) out[l] = GetAlphamap(x, z, l);
    return out;
}

// ---------------------------------------------------------------- collider side

Vec2 TerrainCollider::Normalised(const Vec3& p) const {
    // Reads _data unchecked, so callers must test it first.
    Vec3 corner = transform()->position();
    return {_data->size.x > 0 ? (p.x - corner.x) / _data->size.x : 0,
            _data->size.z > 0 ? (p.z - corner.z) / _data->size.z : 0};
}

float TerrainCollider::SampleHeight(const Vec3& p) const {
    if (!_data) return transform()->position().y;
    Vec2 uv = Normalised(p);
    return transform()->position().y + _data->GetInterpolatedHeight(uv.x, uv.y);
}

std::vector<float> TerrainCollider::SplatWeightsAt(const Vec3& p) const {
    if (!_data) return {};
    Vec2 uv = Normalised(p);
    return _data->WeightsAt(uv.x, uv.y);
}

int TerrainCollider::DominantLayerAt(const Vec3& p) const {
    std::vector<float> w = SplatWeightsAt(p);
    int best = -1;
    for (size_t i = 0; i < w.size(); ++i)
        if (best < 0 || w[i] > w[static_cast<size_t>(best)]) best = static_cast<int>(i);
    return best;
}

}  // namespace TarnEngine
