#pragma once
// A height-field collider for a TerrainData; the object's position is the terrain's corner
// (minimum x and z, height 0); keep terrains unrotated and unscaled.
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/TerrainData.h"

namespace TarnEngine {

class TerrainCollider : public ComponentT<TerrainCollider, Collider> {
public:
    std::shared_ptr<TerrainData> terrainData() const { return _data; }
    void SetTerrainData(std::shared_ptr<TerrainData> d) {
        _data = std::move(d);
        _dataVersion = ~0u;
        MarkShapeDirty();
    }

    // World height of the surface under a world point (x, z), metres.
    float SampleHeight(const Vec3& worldPoint) const;
    // Splat weights of the alphamap cell under a world point; empty without a splat map.
    std::vector<float> SplatWeightsAt(const Vec3& worldPoint) const;
    // Texture layer with the largest weight under the point (the first on ties); −1 without one.
    int DominantLayerAt(const Vec3& worldPoint) const;

    // Rebuilds the shape when the data changed since the last build.
    bool DataChanged() const { return _data && _data->version() != _dataVersion; }
    bool ShapeDataChanged() const override { return DataChanged(); }

protected:
    std::unique_ptr<btCollisionShape> CreateShape(const Vec3& scale) const override;
    Vec3 LocalCenter() const override { return _data ? _data->size * 0.5f : Vec3(0); }

private:
    Vec2 Normalised(const Vec3& worldPoint) const;
    std::shared_ptr<TerrainData> _data;
    mutable unsigned _dataVersion = ~0u;
};

}  // namespace TarnEngine
