/*
 * Turns a FreeDriveMap into scene objects. BuildFreeDriveTerrainData first computes a grid of
 * heights and ground weights from the hills, the levelled zones and the painted patches.
 * BuildFreeDriveWorld gives that one data set to both the collider and the visible mesh, so they
 * agree, and then stands the ramps and pads on it by asking GroundHeight. The terrain collider
 * must therefore have its data before anything is placed.
 */
#include "scenes/FreeDriveWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "platform/physics/TerrainData.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshKit.h"
#include "scenes/SceneShapes.h"
#include "vehicle/GroundMaterials.h"

namespace TarnGame::Scenes {

using namespace TarnEngine;

namespace {
constexpr int kLayers = 4;  // Asphalt, Grass, Sand, Gravel
// The position in this table is the splat layer number and also indexes LayerColors. Reordering
// means changing both tables, the grass index in LayerOf and the starting weights of the splat.
const char* const LayerNames[kLayers] = {"Asphalt", "Grass", "Sand", "Gravel"};
const Color LayerColors[kLayers] = {
    {0.24f, 0.25f, 0.27f, 1}, {0.29f, 0.48f, 0.2f, 1}, {0.84f, 0.74f, 0.52f, 1}, {0.53f, 0.51f, 0.48f, 1}};

int LayerOf(const std::string& ground) {
    for (int i = 0; i < kLayers; ++i)
        if (ground == LayerNames[i]) return i;
    // Index 1 is Grass, the ground for a name not in the table.
    return 1;
}

float Smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Rolling hills, 0..1: a few long waves that never repeat across the area.
float Hills(float x, float z, float size) {
    // One full wave over the terrain's side, so the factors below are waves per side and the hills
    // stretch with the size.
    const float k = 6.2831853f / size;
    float h = 0.5f + 0.22f * std::sin(1.3f * k * x + 0.4f) * std::cos(1.1f * k * z - 0.7f) +
              0.16f * std::sin(2.7f * k * (x + z) + 1.9f) + 0.08f * std::cos(4.3f * k * x - 3.1f * k * z);
    // The amplitudes add up to 0.46 around 0.5, so heights stay within 0.04..0.96 and the clamp
    // acts only if they are raised.
    return std::clamp(h, 0.0f, 1.0f);
}

// A zone the ground is levelled in: flatten weight at a point (1 inside, soft rim outside).
struct FlatZone {
    // World x and z; z sits in the y member.
    Vec2 centre;
    float radius, flatten;
};

std::vector<FlatZone> FlatZones(const FreeDriveMap& map) {
    std::vector<FlatZone> zones;
    for (const FreeDrivePatch& p : map.patches)
        if (p.flatten > 0) zones.push_back({p.centre, p.radius, p.flatten});
    // Ramps and pads stand on level ground whatever the patches say.
    for (const FreeDriveRamp& r : map.ramps) {
        // A ramp's pose is its foot, so the zone is centred half a length ahead along the yaw. A
        // 10 m ramp, 5 m wide, at z = 35 with yaw 0 gets its centre at z = 40 and a radius of 10
        // m.
        const Vec3 mid = r.pose.position + Quaternion::Euler(0, r.pose.yaw, 0) * Vec3(0, 0, r.length / 2);
        zones.push_back({{mid.x, mid.z}, r.length * 0.5f + r.width, 1});
    }
    // Pads come last on purpose of order: zones are applied in sequence, and a full-weight pad
    // overrides patches and ramps it overlaps. A 40 by 30 m yard gets a radius of 20 + 4 = 24 m.
    for (const FreeDrivePad& p : map.pads)
        zones.push_back({{p.pose.position.x, p.pose.position.z}, 0.5f * std::max(p.width, p.length) + 4, 1});
    return zones;
}
}  // namespace

std::shared_ptr<TerrainData> BuildFreeDriveTerrainData(const FreeDriveMap& map) {
    auto data = std::make_shared<TerrainData>();
    const int res = map.resolution;
    const float half = map.size / 2;
    // Hill height may be 0 in the map; the floor keeps the vertical size above zero.
    data->size = Vec3(map.size, std::max(map.hillHeight, 0.01f), map.size);
    const std::vector<FlatZone> zones = FlatZones(map);
    // The first sample lies on -half and the last on +half, hence res - 1 steps. With 400 m and
    // 129 samples, index 64 is at 0.
    auto world = [&](int i) { return -half + map.size * static_cast<float>(i) / (res - 1); };
    std::vector<float> heights(static_cast<size_t>(res * res));
    for (int zi = 0; zi < res; ++zi)
        for (int xi = 0; xi < res; ++xi) {
            const float x = world(xi), z = world(zi);
            float h = Hills(x, z, map.size);
            for (const FlatZone& f : zones) {
                const float d = glm::length(Vec2(x, z) - f.centre);
                // Full weight up to the radius, then a fade over 0.6 * radius + 10 metres. For a
                // radius of 20 m the rim is 22 m wide: half weight at 31 m, none from 42 m on.
                const float w = f.flatten * (1 - Smooth((d - f.radius) / (0.6f * f.radius + 10)));
                // Blends toward the raw hill height at the zone's centre, not the height already
                // levelled by earlier zones. Where zones overlap, the later one has the stronger
                // say.
                h = h + (Hills(f.centre.x, f.centre.y, map.size) - h) * w;
            }
            heights[static_cast<size_t>(zi * res + xi)] = h;
        }
    data->SetHeights(res, std::move(heights));
    // Splat: grass everywhere, the patches painted over it with a soft edge.
    std::vector<float> weights(static_cast<size_t>(res * res * kLayers), 0.0f);
    for (int zi = 0; zi < res; ++zi)
        for (int xi = 0; xi < res; ++xi) {
            float w[kLayers] = {0, 1, 0, 0};
            const Vec2 at(world(xi), world(zi));
            for (const FreeDrivePatch& p : map.patches) {
                const float d = glm::length(at - p.centre);
                // The paint fades out over the 3 m beyond the patch's radius.
                const float a = 1 - Smooth((d - p.radius) / 3);
                if (a <= 0) continue;
                // Scaling the old weights by 1 - a before adding a keeps their sum at 1. With a =
                // 0.25 over plain grass the result is 0.75 grass and 0.25 of the patch, and later
                // patches cover earlier ones.
                for (float& v : w) v *= 1 - a;
                w[LayerOf(p.ground)] += a;
            }
            for (int l = 0; l < kLayers; ++l)
                weights[static_cast<size_t>((zi * res + xi) * kLayers + l)] = w[l];
        }
    // The splat grid has the same resolution as the heights; TerrainMesh relies on this when it
    // reads both with one pair of indices.
    data->SetAlphamaps(res, res, kLayers, std::move(weights));
    return data;
}

float FreeDriveWorld::GroundHeight(float x, float z) const {
    if (!terrain) return 0;
    return terrain->SampleHeight(Vec3(x, 0, z));
}

GameObject* FreeDriveWorld::Pad(const std::string& name) const {
    for (const auto& [n, go] : pads)
        if (n == name) return go;
    return nullptr;
}

namespace {
// Builds the mesh in local coordinates from 0 to size, matching a terrain object that stands at
// the area's corner. Ground colours are blended into the vertices by splat weight.
MeshPtr TerrainMesh(const TerrainData& data, float size) {
    const int res = data.heightmapResolution();
    MeshBuilder b;
    const Vec3 up(0, 1, 0);
    for (int zi = 0; zi < res; ++zi)
        for (int xi = 0; xi < res; ++xi) {
            Color c(0, 0, 0, 1);
            for (int l = 0; l < kLayers; ++l) {
                const float w = data.GetAlphamap(xi, zi, l);
                c.r += LayerColors[l].r * w;
                c.g += LayerColors[l].g * w;
                c.b += LayerColors[l].b * w;
            }
            // A little variation so the grass does not read as one flat sheet.
            const float n = 0.93f + 0.07f * std::sin(xi * 1.7f + zi * 0.9f) * std::cos(zi * 1.3f - xi * 0.4f);
            c = Color(c.r * n, c.g * n, c.b * n, 1);
            const float x = size * static_cast<float>(xi) / (res - 1),
                        z = size * static_cast<float>(zi) / (res - 1);
            b.Vertex(Vec3(x, data.GetHeight(xi, zi), z), up, Vec2(x / 8, z / 8), c);
        }
    for (int zi = 0; zi + 1 < res; ++zi)
        for (int xi = 0; xi + 1 < res; ++xi) {
            const int a = zi * res + xi;
            // The corners go round the cell: with 129 samples, the first cell of the second row
            // uses 129, 130, 259 and 258.
            b.Quad(0, a, a + 1, a + res + 1, a + res, &up);
        }
    return b.Build("Terrain", true, true);
}

// The height comes from the ground, so the y authored in the pose has no effect.
void Ramp(GameObject* parent, const FreeDriveRamp& r, float groundY, int index, const MaterialPtr& look) {
    GameObject* go = GameObject::Create("Ramp" + std::to_string(index), parent);
    go->transform.SetPosition(Vec3(r.pose.position.x, groundY, r.pose.position.z));
    go->transform.SetEulerAngles(Vec3(0, r.pose.yaw, 0));
    SceneKit::AddRamp(go, r.width, r.length, r.height, look)
        ->SetSharedMaterial(GroundMaterials::Instance()->Material("Asphalt"));
}

// A flat asphalt pad tagged "Road" (skid effects are laid on it), with painted bays.
GameObject* Pad(GameObject* parent, const FreeDrivePad& p, float groundY, const MaterialPtr& asphalt,
                const MaterialPtr& paint) {
    GameObject* go = GameObject::Create(p.name, parent);
    go->tag = "Road";
    go->transform.SetPosition(Vec3(p.pose.position.x, groundY, p.pose.position.z));
    go->transform.SetEulerAngles(Vec3(0, p.pose.yaw, 0));
    // The box is 1 m thick and centred at -0.45, which puts its top 0.05 m above the ground. The
    // visible surface at 0.055 and the paint at 0.06 sit just above it, apart from each other so
    // that they don't flicker.
    auto* box = SceneKit::AddBox(go, {p.width, 1, p.length}, {0, -0.5f + 0.05f, 0});
    box->SetSharedMaterial(GroundMaterials::Instance()->Material("Asphalt"));
    GameObject* top = GameObject::Create("Surface", go);
    top->transform.SetLocalPosition({0, 0.055f, 0});
    top->AddComponent<MeshFilter>(MeshKit::Plane(p.width, p.length, 2, 2, 4));
    top->AddComponent<MeshRenderer>(asphalt);
    // Lines stand 5 m apart, starting 5 m in from one side. A 40 m pad gets seven, from -15 to 15.
    for (float x = -p.width / 2 + 5; x < p.width / 2 - 1; x += 5) {
        GameObject* line = GameObject::Create("Bay", go);
        line->transform.SetLocalPosition({x, 0.06f, p.length / 2 - 4});
        line->AddComponent<MeshFilter>(MeshKit::Plane(0.2f, 6));
        line->AddComponent<MeshRenderer>(paint);
    }
    return go;
}
}  // namespace

FreeDriveWorld BuildFreeDriveWorld(const FreeDriveMap& map) {
    FreeDriveWorld w;
    w.root = GameObject::Create("FreeDriveArea");
    w.data = BuildFreeDriveTerrainData(map);
    const float half = map.size / 2;
    GameObject* t = GameObject::Create("Terrain", w.root);
    // Terrain data starts at its corner, so this offset centres the area on the world origin, as
    // the sample positions in BuildFreeDriveTerrainData assume.
    t->transform.SetPosition(Vec3(-half, 0, -half));
    w.terrain = t->AddComponent<TerrainCollider>();
    w.terrain->SetTerrainData(w.data);
    w.terrain->SetSharedMaterial(GroundMaterials::Instance()->Material("Terrain"));
    auto ground = Material::Create("Terrain", ShaderKind::Lit, Color::White());
    ground->SetFloat("_Glossiness", 0.03f);
    t->AddComponent<MeshFilter>(TerrainMesh(*w.data, map.size));
    t->AddComponent<MeshRenderer>(ground);

    auto rampLook = Material::Create("Ramp", ShaderKind::Lit, Color(0.85f, 0.55f, 0.12f, 1));
    GameObject* ramps = GameObject::Create("Ramps", w.root);
    for (size_t i = 0; i < map.ramps.size(); ++i) {
        // The ground is sampled at the ramp's foot, which lies within the ramp's own levelled
        // zone.
        const Vec3& at = map.ramps[i].pose.position;
        Ramp(ramps, map.ramps[i], w.GroundHeight(at.x, at.z), static_cast<int>(i), rampLook);
    }
    auto asphalt = Material::Create("Pad", ShaderKind::Lit, Color(0.22f, 0.23f, 0.25f, 1));
    auto paint = Material::Create("Paint", ShaderKind::Lit, Color(0.95f, 0.85f, 0.2f, 1));
    for (const FreeDrivePad& p : map.pads)
        w.pads.emplace_back(
            p.name, Pad(w.root, p, w.GroundHeight(p.pose.position.x, p.pose.position.z), asphalt, paint));
    return w;
}

}  // namespace TarnGame::Scenes
