#pragma once
// Procedural meshes, so the game needs no model files. Sizes in metres; every mesh sits on its
// local origin as documented per shape, with outward normals and bounds computed.
#include <vector>

#include "platform/render/Mesh.h"

namespace TarnEngine {

enum class Axis { X, Y, Z };

struct RoadStripOptions {
    float width = 7.0f;  // metres, kerb to kerb
    int lanes = 2;       // dashed lines between lanes
    float edgeLineWidth = 0.15f;
    float edgeInset = 0.3f;  // edge line distance from the road edge
    float dashLength = 3.0f, gapLength = 6.0f, dashWidth = 0.15f;
    float uvTile = 4.0f;  // metres per texture repeat along the road
    Color asphalt{0.16f, 0.16f, 0.17f, 1};
    Color marking{0.92f, 0.92f, 0.88f, 1};
};

namespace MeshKit {

MeshPtr Box(const Vec3& size, const Vec3& centre = Vec3(0));
// On the xz plane facing up, centred on the origin, subdivided; uv repeats every uvTile metres.
MeshPtr Plane(float width, float depth, int segmentsX = 1, int segmentsZ = 1, float uvTile = 0);
// Centred on the origin along the axis, with caps.
MeshPtr Cylinder(float radius, float height, int segments = 24, Axis axis = Axis::Y);
// Base on y = 0, tip at height.
MeshPtr Cone(float radius, float height, int segments = 24);
MeshPtr Sphere(float radius, int segments = 24);
// A wedge rising along +z from 0 to height over length; base on y = 0, centred on x.
MeshPtr Ramp(float width, float length, float height);
// A road along the centre line (points on the ground, at least two). Submesh 0 asphalt,
// submesh 1 markings (edge lines and dashed lane lines, 1 cm above the surface).
MeshPtr RoadStrip(const std::vector<Vec3>& centreLine, const RoadStripOptions& options = {});
MeshPtr StraightRoad(float length, const RoadStripOptions& options = {});  // along +z from the origin
// An orange traffic cone with a white band (vertex colours) on a square foot; base on y = 0.
MeshPtr TrafficCone(float height = 0.7f);
// A concrete jersey barrier along x (vertex colours: red and white stripes if striped).
MeshPtr Barrier(float length = 2.0f, bool striped = false);
// A wheel along x, centred: submesh 0 tyre, submesh 1 rim.
MeshPtr Wheel(float radius, float width, int segments = 28);

}  // namespace MeshKit
}  // namespace TarnEngine
