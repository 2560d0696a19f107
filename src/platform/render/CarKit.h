#pragma once
// A parametric car built from procedural meshes: a rounded lower body with wheel arches, a
// greenhouse with tinted windows and a painted roof, bumpers and grille in dark trim, head and
// tail lights as their own emissive meshes, and four separate wheels. Front is +z, the origin
// is on the ground under the middle of the car.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace TarnEngine {

enum class CarBodyStyle { Sedan, Hatchback, SUV, SportsCar, Pickup, Truck };

// Proportions in metres; z positions are along the car from its middle (front +z).
struct CarShape {
    CarBodyStyle style = CarBodyStyle::Sedan;
    float length = 4.6f;
    float width = 1.82f;
    float clearance = 0.16f;  // underside above the ground
    float beltline = 0.95f;   // top of the lower body (bottom of the side windows)
    float roofHeight = 1.44f;
    float wheelRadius = 0.33f;
    float wheelWidth = 0.23f;
    float frontAxle = 1.38f;        // z of the front axle
    float rearAxle = -1.32f;        // z of the rear axle
    float windshieldBase = 0.78f;   // z where the windshield meets the hood
    float roofFront = 0.05f;        // z where the roof starts
    float roofRear = -0.95f;        // z where the roof ends
    float rearWindowBase = -1.55f;  // z where the rear window meets the trunk (or the tail)
    float hoodDrop = 0.14f;         // how much lower the nose is than the beltline
    float tailDrop = 0.04f;
    float roofWidth = 0.80f;     // roof width as a fraction of the beltline width
    float noseRoundness = 5.0f;  // plan-view end exponent: lower is rounder
    float bedStart = 0.0f;       // pickup: z where the open bed begins (behind the cab)
    float cargoHeight = 0.0f;    // truck: height of the cargo box top above the ground (0: none)

    static CarShape For(CarBodyStyle style);
};

// A body panel cut out of the lower body so it can loosen and fall off on its own: its mesh is
// in the panel's frame, whose origin is the hinge (car space `hinge`); the panel turns about
// `axis` (car space) when it hangs loose, by up to `swing` degrees either way.
enum class CarPanelKind { Hood, Trunk, Door, BumperFront, BumperRear };
struct CarPanel {
    std::string name;
    CarPanelKind kind = CarPanelKind::Hood;
    MeshPtr mesh;  // submesh 0 paint, submesh 1 trim, like the body
    Vec3 hinge{0};
    Vec3 axis{1, 0, 0};
    float swing = 30;  // degrees
    float mass = 10;   // kg
};

// The meshes of one car shape. Body: submesh 0 paint, submesh 1 trim. The panels (bumpers,
// hood, trunk where the style has one, a door on each side) are not part of the body mesh.
struct CarMeshes {
    MeshPtr body, windows, headlight, tailLight, wheel, cargo;
    std::vector<CarPanel> panels;
};

struct CarLook {
    Color paint{0.75f, 0.08f, 0.06f, 1};
    Color glass{0.06f, 0.08f, 0.10f, 0.72f};
    Color trim{0.07f, 0.07f, 0.08f, 1};
    Color tyre{0.05f, 0.05f, 0.05f, 1};
    Color rim{0.72f, 0.73f, 0.75f, 1};
    Color headlight{1.0f, 0.96f, 0.86f, 1};
    Color tailLight{0.9f, 0.05f, 0.04f, 1};
    float paintGloss = 0.85f;
    bool headlightsOn = true;
    bool addLights = true;  // spot lights on the headlights, point lights on the tail lights
};

// The object tree BuildCar makes. Wheels are FL, FR, RL, RR; each wheel object is the anchor
// at the wheel centre with the visible tyre as its child "Model".
struct CarParts {
    GameObject* root = nullptr;
    GameObject* body = nullptr;
    GameObject* windows = nullptr;
    GameObject* cargo = nullptr;
    std::array<GameObject*, 4> wheels{};
    std::array<GameObject*, 4> wheelModels{};
    std::array<GameObject*, 2> headlights{};
    std::array<GameObject*, 2> tailLights{};
    std::array<Light*, 2> headlightLights{};
    std::array<Light*, 2> brakeLights{};
    GameObject* exhaust = nullptr;  // at the tailpipe, pointing backwards
    // The body panels, children of the body at their hinges, in the order of CarMeshes::panels.
    std::vector<GameObject*> panels;
    std::vector<CarPanel> panelInfo;
    MeshRenderer* bodyRenderer = nullptr;
};

namespace CarKit {

// The style of its name ("Sedan", "Hatchback", "SUV", "SportsCar", "Pickup", "Truck"), or none.
std::optional<CarBodyStyle> StyleNamed(std::string_view name);

CarMeshes BuildMeshes(const CarShape& shape);
// Half the width (m) of the greenhouse's outer skin at car-space height y and position z: the
// full half width at its foot, narrowing to 0 at the roof line; 0 outside the greenhouse.
float CabinHalfWidth(const CarShape& shape, float z, float y);
// Wheel centres (car space) the shape implies: FL, FR, RL, RR.
std::array<Vec3, 4> WheelPositions(const CarShape& shape);
// Builds the car under parent (or as a root). wheelPositions overrides where the wheels go.
CarParts Build(const std::string& name, const CarShape& shape, const CarLook& look = {},
               Transform* parent = nullptr, const std::array<Vec3, 4>* wheelPositions = nullptr);
// Materials as Build makes them, for garages that repaint.
MaterialPtr PaintMaterial(const Color& c, float gloss = 0.85f);
MaterialPtr LampMaterial(const std::string& name, const Color& c, float emission);

}  // namespace CarKit
}  // namespace TarnEngine
