/*
 * Builds the static city from the map: ground, roads, junctions, pavements, the contents of each
 * block, street lights and ramps. Most shapes are not objects of their own; they are added to a
 * per-tile mesh builder and, where solid, to a per-tile collision mesh, and one final step turns
 * each tile into an object. Parked cars, ramps and the ground are separate objects. A single
 * random generator seeded by the map is passed through the blocks in order, so adding, removing or
 * reordering a draw changes everything generated after it. The solid shapes are counted into the
 * returned stats.
 */
#include "scenes/CityWorld.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "levels/CityMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/CarKit.h"
#include "platform/render/Material.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshKit.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/SceneShapes.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;
using Game::CityBlockKind;
using Game::CityMap;

namespace {

constexpr float TileSize = 200;     // m
constexpr float KerbHeight = 0.1f;  // m, pavement top above the road
constexpr float MarkY = 0.025f;     // m, markings above the asphalt
const Vec3 Up(0, 1, 0);

const Color Asphalt(0.17f, 0.17f, 0.18f, 1);
const Color JunctionAsphalt(0.19f, 0.19f, 0.2f, 1);
const Color Marking(0.93f, 0.93f, 0.88f, 1);
const Color Yellow(0.95f, 0.78f, 0.2f, 1);
const Color PavementGrey(0.62f, 0.62f, 0.6f, 1);
const Color Grass(0.3f, 0.5f, 0.24f, 1);
const Color Window(0.16f, 0.22f, 0.3f, 1);

// Merged static geometry, one builder per tile of the ground.
class Tiles {
public:
    explicit Tiles(float groundSize) : _half(groundSize * 0.5f) {}
    // Creates the tile on first use. References into a std::map stay valid when other tiles are
    // added, so callers may hold on to the builder. A shape goes whole into the tile of the point
    // passed here, even if it reaches over the border.
    MeshBuilder& At(float x, float z) { return _tiles.try_emplace(Key(x, z), 1).first->second; }
    // A solid box for the tile's collision mesh.
    void AddSolid(const Vec3& centre, const Vec3& size) {
        Solid& s = _solids[Key(centre.x, centre.z)];
        // Triangle indices count from the start of the tile's shared vertex list, so each box has
        // to add the number of vertices already there.
        const int base = static_cast<int>(s.vertices.size());
        const Vec3 h = size * 0.5f;
        // The bits of i choose the corner: bit 0 is +x, bit 1 is +y and bit 2 is +z. Corner 5
        // (binary 101) is therefore +x, -y, +z. The face table depends on this numbering.
        for (int i = 0; i < 8; ++i)
            s.vertices.push_back(centre + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z));
        // The corners of each face run so that the cross product of its first two edges points out
        // of the box. Changing the order would turn the face inwards.
        static const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                        {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
        // Splits each four-cornered face along the diagonal f[0] to f[2], giving 12 triangles per
        // box.
        for (const auto& f : faces)
            for (int k : {f[0], f[1], f[2], f[0], f[2], f[3]}) s.triangles.push_back(base + k);
    }
    // One mesh and one static collision mesh per tile: a query or a draw touches tens of
    // objects, not thousands.
    int Emit(GameObject* parent) {
        // One white material serves all tiles, so the colours have to come with the geometry.
        auto material = Material::Create("City", ShaderKind::Lit, Color::White());
        for (auto& [key, b] : _tiles) {
            GameObject* go = GameObject::Create(
                "Tile_" + std::to_string(key.first) + "_" + std::to_string(key.second), parent);
            go->AddComponent<MeshFilter>(b.Build(go->name));
            go->AddComponent<MeshRenderer>(material);
            // Collision is attached only to tiles that also hold drawn geometry, so a solid needs
            // something drawn in the same tile. SolidBox ensures this by using one centre for
            // both.
            auto it = _solids.find(key);
            if (it == _solids.end()) continue;
            // The lists are moved out, so the tiles can be emitted only once.
            go->AddComponent<MeshCollider>()->SetMesh(std::move(it->second.vertices),
                                                      std::move(it->second.triangles));
        }
        return static_cast<int>(_tiles.size());
    }

private:
    struct Solid {
        std::vector<Vec3> vertices;
        std::vector<int> triangles;
    };
    std::pair<int, int> Key(float x, float z) const {
        // Shifting by half the ground makes the tile at the ground's lower corner (0, 0). With a
        // ground of 1000 m, x = 0 gives floor(500 / 200) = 2. floor is used instead of a plain
        // cast so that a point just outside the lower edge lands in tile -1 and not in tile 0.
        return {static_cast<int>(std::floor((x + _half) / TileSize)),
                static_cast<int>(std::floor((z + _half) / TileSize))};
    }
    float _half;
    std::map<std::pair<int, int>, MeshBuilder> _tiles;
    std::map<std::pair<int, int>, Solid> _solids;
};

// A flat quad on the ground: centre, size along x and z.
void GroundQuad(Tiles& t, float cx, float cz, float y, float sx, float sz, const Color& c) {
    // FlatQuad takes half sizes, hence the 0.5 factors. The last argument grows by 1 for every 4
    // m, so the texture scale is the same on small and large quads.
    t.At(cx, cz).FlatQuad(0, {cx, y, cz}, Up, {0, 0, 1}, sx * 0.5f, sz * 0.5f, c, {sx / 4, sz / 4});
}

void SolidBox(Tiles& t, GameObject* colliders, const Vec3& centre, const Vec3& size, const Color& c,
              int& count) {
    t.At(centre.x, centre.z).Box(0, centre, size, c);
    // `colliders` acts only as a switch here: when it is null the box is drawn but not solid and
    // not counted. The collision itself goes into the tile's mesh, not under that object.
    if (!colliders) return;
    t.AddSolid(centre, size);
    ++count;
}

// A road piece between two junctions, along z when alongZ, else along x: asphalt, edge lines,
// the dashed centre line and a stop line before each junction on the arriving lane.
void RoadSegment(Tiles& t, const CityMap& m, bool alongZ, float line, float from, float to) {
    const float w = m.roadWidth, len = to - from, mid = (from + to) * 0.5f;
    // Lets the rest of the function work in road terms, across and along, and swaps the axes for
    // roads that run along x.
    auto quad = [&](float across, float along, float y, float sizeAcross, float sizeAlong, const Color& c) {
        if (alongZ)
            GroundQuad(t, line + across, along, y, sizeAcross, sizeAlong, c);
        else
            GroundQuad(t, along, line + across, y, sizeAlong, sizeAcross, c);
    };
    // Asphalt lies at 0.01 and the markings at MarkY, above the ground plane at 0. Surfaces at the
    // same height would flicker against each other.
    quad(0, mid, 0.01f, w, len, Asphalt);
    for (float side : {-1.0f, 1.0f}) quad(side * (w * 0.5f - 0.35f), mid, MarkY, 0.15f, len, Marking);
    const float dash = 3, gap = 6;
    // Dashes repeat every 9 m and keep 4 m clear at both ends for the crossings and stop lines. A
    // 100 m piece gets 10 dashes, the first starting at 4 m and the last at 85 m.
    for (float a = from + 4; a + dash < to - 4; a += dash + gap)
        quad(0, a + dash * 0.5f, MarkY, 0.15f, dash, Yellow);
    // Right-hand traffic: the lane arriving at `to` lies on the +across side (along z heading +z
    // the right is +x; along x heading +x the right is -z).
    const float right = alongZ ? 1.0f : -1.0f;
    // A quarter of the road width from the centre line is the middle of one direction's half. The
    // line covers 3.3 to 3.7 m from the end, just behind the zebra crossing, which covers 0.4 to
    // 2.8 m.
    quad(right * w * 0.25f, to - 3.5f, MarkY, w * 0.5f - 0.5f, 0.4f, Marking);
    quad(-right * w * 0.25f, from + 3.5f, MarkY, w * 0.5f - 0.5f, 0.4f, Marking);
    // Zebra crossings at both ends.
    for (float end : {from + 1.6f, to - 1.6f})
        for (float s = -w * 0.5f + 0.8f; s < w * 0.5f - 0.5f; s += 1.2f)
            quad(s + 0.3f, end, MarkY, 0.6f, 2.4f, Marking);
}

// `towardRoad` must be a unit vector along x or z, as it both places the arm and picks its long
// axis. Only the pole is solid; the arm and lamp are drawn without collision. All three parts go
// to the tile of the foot.
void StreetLight(Tiles& t, GameObject* colliders, const Vec3& foot, const Vec3& towardRoad, int& count) {
    const Color pole(0.28f, 0.3f, 0.32f, 1), lamp(1.0f, 0.95f, 0.75f, 1);
    SolidBox(t, colliders, foot + Vec3(0, 3.0f, 0), {0.22f, 6.0f, 0.22f}, pole, count);
    Vec3 arm = foot + towardRoad * 0.9f + Vec3(0, 5.95f, 0);
    Vec3 armSize = std::abs(towardRoad.x) > 0.5f ? Vec3(1.8f, 0.12f, 0.12f) : Vec3(0.12f, 0.12f, 1.8f);
    t.At(foot.x, foot.z).Box(0, arm, armSize, pole);
    t.At(foot.x, foot.z).Box(0, foot + towardRoad * 1.6f + Vec3(0, 5.82f, 0), {0.5f, 0.14f, 0.5f}, lamp);
}

// A factor below 1 darkens and one above 1 brightens, capped at 1 per channel; alpha is left
// alone.
Color Shade(const Color& c, float k) {
    return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a};
}

Color BuildingColour(Rng& rng) {
    static const Color palette[] = {
        {0.78f, 0.74f, 0.66f, 1}, {0.62f, 0.6f, 0.58f, 1}, {0.72f, 0.52f, 0.42f, 1}, {0.55f, 0.6f, 0.66f, 1},
        {0.85f, 0.82f, 0.75f, 1}, {0.5f, 0.42f, 0.38f, 1}, {0.68f, 0.7f, 0.72f, 1}};
    // The bound is the number of palette entries, so the two must change together.
    return palette[rng.Range(0, 7)];
}

// A building on the ground at (cx, cz), footprint sx x sz: the body, floor bands of windows on
// its four faces and a roof rim.
void Building(Tiles& t, GameObject* colliders, Rng& rng, float cx, float cz, float sx, float sz, float h,
              int& count) {
    const float base = KerbHeight;
    Color body = BuildingColour(rng);
    SolidBox(t, colliders, {cx, base + h * 0.5f, cz}, {sx, h, sz}, body, count);
    MeshBuilder& b = t.At(cx, cz);
    // The rim is 0.3 m wider and deeper than the body, so it overhangs each wall by 0.15 m.
    b.Box(0, {cx, base + h + 0.3f, cz}, {sx + 0.3f, 0.6f, sz + 0.3f}, Shade(body, 0.8f));
    const float floor = 3.5f;
    // The bands are 1.4 m high, one per 3.5 m floor, and stop at least 0.5 m below the top of the
    // wall. A 20 m building gets 5, centred at 2.3, 5.8, 9.3, 12.8 and 16.3 m.
    for (float y = base + 2.2f; y + 1.2f < base + h; y += floor) {
        // Each band sits 2 cm in front of its wall so that the two surfaces do not flicker, and
        // ends 0.6 m before the corners.
        b.FlatQuad(0, {cx + sx * 0.5f + 0.02f, y, cz}, {1, 0, 0}, Up, sz * 0.5f - 0.6f, 0.7f, Window);
        b.FlatQuad(0, {cx - sx * 0.5f - 0.02f, y, cz}, {-1, 0, 0}, Up, sz * 0.5f - 0.6f, 0.7f, Window);
        b.FlatQuad(0, {cx, y, cz + sz * 0.5f + 0.02f}, {0, 0, 1}, Up, sx * 0.5f - 0.6f, 0.7f, Window);
        b.FlatQuad(0, {cx, y, cz - sz * 0.5f - 0.02f}, {0, 0, -1}, Up, sx * 0.5f - 0.6f, 0.7f, Window);
    }
}

// Buildings in a ring along the block's four sides, leaving a courtyard.
int BuildingsBlock(Tiles& t, GameObject* colliders, const CityMap& m, Rng& rng, Vec2 lo, Vec2 hi,
                   int& count) {
    int n = 0;
    const float depthMin = 14, depthMax = 24;
    // Along the two sides parallel to x (south and north rows), then the two parallel to z
    // between them.
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side < 2;
        // One depth is drawn per side, so the buildings of a row share front and back lines.
        float depth = rng.Range(depthMin, depthMax);
        // The rows along z are shortened by the greatest possible depth plus 2 m at both ends, so
        // they cannot run into the rows along x whatever depth those drew. On a block too short
        // for this the loop below places nothing on these two sides.
        float start = alongX ? lo.x : lo.y + depthMax + 2, end = alongX ? hi.x : hi.y - depthMax - 2;
        for (float a = start; a < end - 8;) {
            // The last building is cut to the space left. Since the loop stops once 8 m or less
            // remain, it is still wider than 8 m: with 10 m left it becomes 10 m wide.
            float width = std::min(rng.Range(14.0f, 32.0f), end - a);
            float h = rng.Range(m.buildingMinHeight, m.buildingMaxHeight);
            float cAlong = a + width * 0.5f;
            float cx, cz, sx, sz;
            if (alongX) {
                cx = cAlong;
                cz = side == 0 ? lo.y + depth * 0.5f : hi.y - depth * 0.5f;
                sx = width;
                sz = depth;
            } else {
                cz = cAlong;
                cx = side == 2 ? lo.x + depth * 0.5f : hi.x - depth * 0.5f;
                sx = depth;
                sz = width;
            }
            Building(t, colliders, rng, cx, cz, sx, sz, h, count);
            ++n;
            a += width + rng.Range(2.0f, 7.0f);
        }
    }
    // The grass starts 14 m in from each edge, the least depth a row can have, so it reaches the
    // back walls of the shallowest row and runs on beneath deeper ones.
    GroundQuad(t, (lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, KerbHeight + 0.005f, hi.x - lo.x - 2 * depthMax,
               hi.y - lo.y - 2 * depthMax, Grass);
    return n;
}

int ParkBlock(Tiles& t, GameObject* colliders, Rng& rng, Vec2 lo, Vec2 hi, int& count) {
    const float cx = (lo.x + hi.x) * 0.5f, cz = (lo.y + hi.y) * 0.5f;
    const float y = KerbHeight + 0.005f;
    GroundQuad(t, cx, cz, y, hi.x - lo.x, hi.y - lo.y, Grass);
    const Color path(0.76f, 0.7f, 0.56f, 1);
    // The layers rise in 5 mm steps: grass, paths, then the pond. Equal heights would flicker
    // where they overlap.
    GroundQuad(t, cx, cz, y + 0.005f, 5, hi.y - lo.y, path);
    GroundQuad(t, cx, cz, y + 0.005f, hi.x - lo.x, 5, path);
    // A pond in one quarter.
    GroundQuad(t, cx + (hi.x - cx) * 0.5f, cz + (hi.y - cz) * 0.5f, y + 0.01f, 36, 28,
               Color(0.2f, 0.42f, 0.6f, 1));
    int trees = 0;
    const Color trunk(0.4f, 0.28f, 0.18f, 1);
    // Trees start from an 11 m grid and are shifted by up to 3 m each way, so neighbouring trunks
    // stay at least 5 m apart along the grid.
    for (float x = lo.x + 6; x < hi.x - 4; x += 11)
        for (float z = lo.y + 6; z < hi.y - 4; z += 11) {
            float px = x + rng.Range(-3.0f, 3.0f), pz = z + rng.Range(-3.0f, 3.0f);
            if (std::abs(px - cx) < 6 || std::abs(pz - cz) < 6) continue;                    // the paths
            if (px > cx + 10 && pz > cz + 10 && px < hi.x - 10 && pz < hi.y - 10) continue;  // the pond
            if (rng.Value() < 0.35f) continue;
            float h = rng.Range(3.0f, 5.0f);
            // Only the trunk is solid; the two crown boxes are drawn without collision.
            SolidBox(t, colliders, {px, y + h * 0.5f, pz}, {0.45f, h, 0.45f}, trunk, count);
            Color leaves(rng.Range(0.15f, 0.3f), rng.Range(0.38f, 0.55f), rng.Range(0.12f, 0.2f), 1);
            MeshBuilder& b = t.At(px, pz);
            float r = rng.Range(2.0f, 3.2f);
            // The lower crown box starts 0.2 r below the top of the trunk and the upper one
            // overlaps it. With h = 4 and r = 3 they cover 3.4 to 7.6 m and 6.4 to 9.4 m, so no
            // gap shows.
            b.Box(0, {px, y + h + r * 0.5f, pz}, {r * 2, r * 1.4f, r * 2}, leaves);
            b.Box(0, {px, y + h + r * 1.3f, pz}, {r * 1.3f, r, r * 1.3f}, Shade(leaves, 1.15f));
            ++trees;
        }
    return trees;
}

int CarParkBlock(Tiles& t, GameObject* root, GameObject* colliders, Rng& rng, Vec2 lo, Vec2 hi, int& count) {
    const float cx = (lo.x + hi.x) * 0.5f, cz = (lo.y + hi.y) * 0.5f, y = KerbHeight + 0.005f;
    GroundQuad(t, cx, cz, y, hi.x - lo.x, hi.y - lo.y, Asphalt);
    GameObject* cars = GameObject::Create("ParkedCars", root);
    const float bayW = 2.8f, bayL = 5.6f;
    int parked = 0;
    static const Color paints[] = {{0.8f, 0.8f, 0.82f, 1}, {0.15f, 0.2f, 0.45f, 1}, {0.5f, 0.1f, 0.1f, 1},
                                   {0.2f, 0.2f, 0.2f, 1},  {0.9f, 0.9f, 0.9f, 1},   {0.1f, 0.35f, 0.2f, 1}};
    // Rows of bays facing each other across 7 m aisles.
    for (float rowZ = lo.y + 10; rowZ + bayL < hi.y - 8; rowZ += 2 * bayL + 7) {
        for (float x = lo.x + 8; x + bayW < hi.x - 8; x += bayW) {
            for (int face = 0; face < 2; ++face) {
                float bz = rowZ + (face == 0 ? 0 : bayL) + bayL * 0.5f;
                t.At(x, bz).FlatQuad(0, {x, y + 0.01f, bz}, Up, {0, 0, 1}, 0.06f, bayL * 0.5f, Marking);
                // The random draw comes before the test of the limit, so each bay uses one even
                // when 24 cars are parked. Swapping the two would shift the draws of the blocks
                // that follow.
                if (rng.Value() < 0.3f && parked < 24) {
                    CarLook look;
                    look.paint = paints[rng.Range(0, 6)];
                    CarShape shape =
                        CarShape::For(rng.Value() < 0.5f ? CarBodyStyle::Sedan : CarBodyStyle::Hatchback);
                    CarParts p =
                        CarKit::Build("Parked" + std::to_string(parked), shape, look, &cars->transform);
                    // The first row faces +z and the second is turned by 180 degrees, so the cars
                    // of a pair stand nose to nose.
                    p.root->transform.SetPositionAndRotation(
                        {x + bayW * 0.5f, y, bz}, Quat(glm::radians(Vec3(0, face == 0 ? 0.0f : 180.0f, 0))));
                    // The box runs from the underside to the roof: a clearance of 0.15 and a roof
                    // of 1.45 give a height of 1.3 centred at 0.8. It becomes part of the tile's
                    // collision mesh and not of the car's object, so moving the car later would
                    // leave its collision behind.
                    t.AddSolid({x + bayW * 0.5f, y + (shape.roofHeight + shape.clearance) * 0.5f, bz},
                               {shape.width, shape.roofHeight - shape.clearance, shape.length});
                    ++count;
                    ++parked;
                }
            }
        }
    }
    return parked;
}

void PlazaBlock(Tiles& t, GameObject* colliders, Vec2 lo, Vec2 hi, int& count) {
    const float cx = (lo.x + hi.x) * 0.5f, cz = (lo.y + hi.y) * 0.5f, y = KerbHeight + 0.005f;
    GroundQuad(t, cx, cz, y, hi.x - lo.x, hi.y - lo.y, Color(0.74f, 0.68f, 0.6f, 1));
    // Each pass draws the four strips of a square ring with half side r, at 20 m, 40 m and so on,
    // while r is less than half the block's width along x.
    for (float r = 20; r < (hi.x - lo.x) * 0.5f; r += 20) {
        GroundQuad(t, cx, cz - r, y + 0.004f, 2 * r, 0.6f, Color(0.6f, 0.55f, 0.5f, 1));
        GroundQuad(t, cx, cz + r, y + 0.004f, 2 * r, 0.6f, Color(0.6f, 0.55f, 0.5f, 1));
        GroundQuad(t, cx - r, cz, y + 0.004f, 0.6f, 2 * r, Color(0.6f, 0.55f, 0.5f, 1));
        GroundQuad(t, cx + r, cz, y + 0.004f, 0.6f, 2 * r, Color(0.6f, 0.55f, 0.5f, 1));
    }
    SolidBox(t, colliders, {cx, y + 0.4f, cz}, {12, 0.8f, 12}, Color(0.7f, 0.7f, 0.72f, 1), count);
    // The water lies 1 cm above the top of the basin, which ends at y + 0.8, and has no collision
    // of its own.
    GroundQuad(t, cx, cz, y + 0.81f, 11, 11, Color(0.25f, 0.5f, 0.7f, 1));
    SolidBox(t, colliders, {cx, y + 2.5f, cz}, {1.2f, 4, 1.2f}, Color(0.8f, 0.8f, 0.82f, 1), count);
}

void StuntBlock(Tiles& t, GameObject* colliders, Vec2 lo, Vec2 hi, int& count) {
    const float cx = (lo.x + hi.x) * 0.5f, cz = (lo.y + hi.y) * 0.5f, y = KerbHeight + 0.005f;
    GroundQuad(t, cx, cz, y, hi.x - lo.x, hi.y - lo.y, Color(0.5f, 0.5f, 0.52f, 1));
    // Striped edge and a few containers to jump between.
    const Color stripe(0.95f, 0.55f, 0.1f, 1);
    GroundQuad(t, cx, lo.y + 1, y + 0.004f, hi.x - lo.x, 0.8f, stripe);
    GroundQuad(t, cx, hi.y - 1, y + 0.004f, hi.x - lo.x, 0.8f, stripe);
    static const Color box[] = {{0.7f, 0.2f, 0.15f, 1}, {0.15f, 0.35f, 0.6f, 1}, {0.2f, 0.5f, 0.3f, 1}};
    int i = 0;
    // Containers are 6 m long and start every 30 m, which leaves gaps of 24 m between them.
    for (float x = lo.x + 8; x < hi.x - 8; x += 30, ++i)
        SolidBox(t, colliders, {x, y + 1.3f, hi.y - 6}, {6, 2.6f, 2.5f}, box[i % 3], count);
}

void Ramp(GameObject* parent, const Game::CityRamp& r, int index, const std::shared_ptr<Material>& material) {
    GameObject* go = GameObject::Create("Ramp" + std::to_string(index), parent);
    // Raised by the kerb height so that the ramp's base meets the top of the pavement slab; the
    // map's ramp heights are therefore relative to that slab.
    go->transform.SetPositionAndRotation(r.pose.position + Vec3(0, KerbHeight, 0),
                                         Quat(glm::radians(Vec3(0, r.pose.yaw, 0))));
    SceneKit::AddRamp(go, r.width, r.length, r.height, material);
}

}  // namespace

// Overwrites `root` with the new city object, under which everything built here is placed.
CityWorldStats BuildCityWorld(const CityMap& m, GameObject*& root) {
    CityWorldStats s;
    root = GameObject::Create("City");
    Tiles tiles(m.groundSize);
    Rng rng(m.seed);

    GameObject* ground = GameObject::Create("Ground", root);
    ground->AddComponent<MeshFilter>(MeshKit::Plane(m.groundSize, m.groundSize, 14, 14, 4.0f));
    ground->AddComponent<MeshRenderer>(
        Material::Create("Grass", ShaderKind::Lit, Color(0.33f, 0.42f, 0.28f, 1)));
    auto* groundBox = ground->AddComponent<BoxCollider>();
    groundBox->SetSize({m.groundSize, 1, m.groundSize});
    // The box is 1 m thick and centred half a metre down, so its top is level with the ground
    // plane at y = 0.
    groundBox->SetCenter({0, -0.5f, 0});

    GameObject* colliders = GameObject::Create("Colliders", root);
    const float w = m.roadWidth, hw = w * 0.5f;
    // Roads: every line runs from the first crossing road to the last, in pieces between junctions.
    for (int pass = 0; pass < 2; ++pass) {
        const bool alongZ = pass == 0;
        const std::vector<float>& lines = alongZ ? m.roadsX : m.roadsZ;
        const std::vector<float>& cross = alongZ ? m.roadsZ : m.roadsX;
        for (float line : lines)
            for (size_t j = 0; j + 1 < cross.size(); ++j)
                RoadSegment(tiles, m, alongZ, line, cross[j] + hw, cross[j + 1] - hw);
    }
    // Road pieces stop half a road width short of each crossing, and these squares fill the
    // openings. Crossings at 0 and 120 with a 14 m road leave a piece from 7 to 113.
    for (float x : m.roadsX)
        for (float z : m.roadsZ) GroundQuad(tiles, x, z, 0.012f, w, w, JunctionAsphalt);

    // Blocks: a pavement slab around each, then what the block holds.
    for (int r = 0; r < m.Rows(); ++r)
        for (int c = 0; c < m.Cols(); ++c) {
            Vec2 lo = m.BlockMin(c, r), hi = m.BlockMax(c, r);
            // The block is widened by the pavement on all sides for the slab and the street
            // lights, while its contents keep to lo and hi.
            const Vec2 plo = lo - Vec2(m.pavement), phi = hi + Vec2(m.pavement);
            SolidBox(tiles, colliders, {(plo.x + phi.x) * 0.5f, KerbHeight * 0.5f, (plo.y + phi.y) * 0.5f},
                     {phi.x - plo.x, KerbHeight, phi.y - plo.y}, PavementGrey, s.colliders);
            switch (m.BlockAt(c, r)) {
                case CityBlockKind::Buildings:
                    s.buildings += BuildingsBlock(tiles, colliders, m, rng, lo, hi, s.colliders);
                    break;
                case CityBlockKind::Park:
                    s.trees += ParkBlock(tiles, colliders, rng, lo, hi, s.colliders);
                    break;
                case CityBlockKind::CarPark:
                    s.parkedCars += CarParkBlock(tiles, root, colliders, rng, lo, hi, s.colliders);
                    break;
                case CityBlockKind::Plaza:
                    PlazaBlock(tiles, colliders, lo, hi, s.colliders);
                    break;
                case CityBlockKind::Stunt:
                    StuntBlock(tiles, colliders, lo, hi, s.colliders);
                    break;
            }
            // Street lights along the four kerbs, arms over the road.
            const float inset = 0.8f;
            // The lights on the far side are shifted by half a spacing, so the two rows alternate:
            // with 30 m spacing they stand at 6, 36 and at 21, 51 m from the slab's edge.
            for (float x = plo.x + 6; x < phi.x - 6; x += m.streetLightSpacing) {
                StreetLight(tiles, colliders, {x, KerbHeight, plo.y + inset}, {0, 0, -1}, s.colliders);
                StreetLight(tiles, colliders, {x + m.streetLightSpacing * 0.5f, KerbHeight, phi.y - inset},
                            {0, 0, 1}, s.colliders);
                s.streetLights += 2;
            }
            // Starting half a spacing further in keeps these lights away from the first ones of
            // the rows along x at the corner.
            for (float z = plo.y + 6 + m.streetLightSpacing * 0.5f; z < phi.y - 6;
                 z += m.streetLightSpacing) {
                StreetLight(tiles, colliders, {plo.x + inset, KerbHeight, z}, {-1, 0, 0}, s.colliders);
                StreetLight(tiles, colliders, {phi.x - inset, KerbHeight, z}, {1, 0, 0}, s.colliders);
                s.streetLights += 2;
            }
        }
    GameObject* ramps = GameObject::Create("Ramps", root);
    auto rampMaterial = Material::Create("Ramp", ShaderKind::Lit, Color(0.85f, 0.55f, 0.15f, 1));
    for (size_t i = 0; i < m.ramps.size(); ++i) Ramp(ramps, m.ramps[i], static_cast<int>(i), rampMaterial);
    s.ramps = static_cast<int>(m.ramps.size());
    // Must come after the last shape has been added: geometry put into the tiles later would never
    // become an object.
    s.tiles = tiles.Emit(root);
    return s;
}

}  // namespace TarnGame::Scenes
