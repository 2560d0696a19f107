#pragma once
// A trailer's build, as authored in assets/vehicles/trailer.json: box body, one axle, a tongue
// with its coupler, support legs and the hitch's play. Loading validates every field; a problem
// is logged with the file and field and the field keeps its default, so a bad file still gives
// a towable trailer. Metres in trailer space (front +z, origin on the ground under the body's
// middle), kilograms, degrees.
#include <string>

#include "platform/core/Math.h"
#include "platform/physics/WheelFrictionCurve.h"

namespace TarnGame {

struct TrailerSetup {
    std::string file;  // where it came from (for messages)
    std::string id = "trailer";
    TarnEngine::Color paint{0.32f, 0.36f, 0.4f, 1};
    float length = 3.6f;        // body
    float width = 1.8f;         // body
    float deckHeight = 0.65f;   // top of the deck above the ground at rest
    float sideHeight = 0.45f;   // side boards above the deck
    float tongueLength = 1.4f;  // from the body's front to the coupler
    float mass = 750;
    TarnEngine::Vec3 centerOfMass{0, 0.45f, 0.15f};
    float axleZ = -0.2f;  // axle position along the body
    float track = 1.9f;   // between the wheel centres
    float wheelRadius = 0.33f;
    float wheelWidth = 0.2f;
    float wheelMass = 20;
    float suspensionDistance = 0.2f;
    TarnEngine::JointSpring suspension{30000, 2500, 0.5f};
    TarnEngine::WheelFrictionCurve forwardFriction{0.4f, 1, 0.8f, 0.6f, 1};
    TarnEngine::WheelFrictionCurve sidewaysFriction{0.25f, 1, 0.5f, 0.8f, 1};
    float couplerHeight = 0.55f;  // coupler above the ground while the trailer stands on its legs
    float pitchLimit = 25;        // hitch play about the trailer's cross axis
    float rollLimit = 15;         // hitch play about its long axis

    static TrailerSetup LoadFromFile(const std::string& path);
    static TrailerSetup FromJson(const std::string& jsonText, const std::string& sourceName);
    // The coupler, trailer space.
    TarnEngine::Vec3 Coupler() const { return {0, couplerHeight, length / 2 + tongueLength}; }
};

}  // namespace TarnGame
