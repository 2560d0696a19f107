#pragma once
// Terrain content: a square height map and a splat map of texture-layer weights.
// Heights are 0..1 of size.y; sample (x, z) is at x·size.x/(res−1), z·size.z/(res−1) from the
// terrain's corner. Splat weights are per alphamap cell and layer.
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace TarnEngine {

class TerrainData {
public:
    Vec3 size{100, 10, 100};  // metres

    int heightmapResolution() const { return _res; }
    // Resolution at least 2; heights row by row (z major), res·res values, clamped to 0..1.
    // A wrong count logs an error and leaves a flat 2 × 2 map.
    void SetHeights(int resolution, std::vector<float> heights);
    float GetHeight(int x, int z) const;  // metres, indices clamped
    float GetInterpolatedHeight(
        float u, float v) const;  // metres at normalised 0..1 coordinates (clamped; NaN reads 0)

    int alphamapWidth() const { return _aw; }
    int alphamapHeight() const { return _ah; }
    int alphamapLayers() const { return _layers; }
    // weights: (z·width + x)·layers + layer. A wrong count logs an error and clears the map.
    void SetAlphamaps(int width, int height, int layers, std::vector<float> weights);
    float GetAlphamap(int x, int z, int layer) const;  // 0 outside the map
    // Weights of the cell under normalised coordinates (u along x, v along z, clamped).
    std::vector<float> WeightsAt(float u, float v) const;

    unsigned version() const { return _version; }
    // Bumped on every change of any terrain's data: equal counts mean no terrain changed between.
    static unsigned long long ChangeCount() { return s_changes; }
    const std::vector<float>& heights() const { return _heights; }

private:
    int _res = 2;
    std::vector<float> _heights = std::vector<float>(4, 0.0f);
    int _aw = 0, _ah = 0, _layers = 0;
    std::vector<float> _weights;
    unsigned _version = 0;
    static inline unsigned long long s_changes = 0;
};

}  // namespace TarnEngine
