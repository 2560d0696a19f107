/*
 * Turns the obstacle list into loose physics bodies standing at their authored spots. For each
 * entry LookOf supplies the name, collision box, mass and burst colour, MeshOf supplies the
 * visible shape, and BuildCityObstacles joins them with an audio source and a particle child made
 * by Burst. CollidableObject goes on last, when the body, the source and the particles are already
 * in place.
 */
#include "scenes/CityObstacles.h"

#include <string>

#include "levels/CityPickups.h"
#include "levels/pickups/CollidableObject.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "scenes/SceneShapes.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;
using namespace TarnGame::Game;

namespace {

struct Look {
    const char* name;
    Vec3 size;  // collision box, m
    float massKg;
    Color bits;  // colour of the burst
};

Look LookOf(CityObstacleKind kind) {
    switch (kind) {
        case CityObstacleKind::Bin:
            return {"Bin", {0.6f, 1.0f, 0.6f}, 12, Color(0.2f, 0.5f, 0.25f, 1)};
        case CityObstacleKind::Barrier:
            return {"Barrier", {2.0f, 1.0f, 0.45f}, 25, Color(0.95f, 0.25f, 0.2f, 1)};
        case CityObstacleKind::Cone:
            break;
    }
    return {"Cone", {0.36f, 0.7f, 0.36f}, 4, Color(1, 0.5f, 0.1f, 1)};
}

MeshPtr MeshOf(CityObstacleKind kind) {
    switch (kind) {
        case CityObstacleKind::Bin:
            return MeshKit::Cylinder(0.3f, 1.0f, 16);
        case CityObstacleKind::Barrier:
            return MeshKit::Barrier(2.0f, true);
        case CityObstacleKind::Cone:
            break;
    }
    return MeshKit::TrafficCone(0.7f);
}

void Burst(GameObject* parent, const Color& color) {
    GameObject* go = GameObject::Create("Bits", parent);
    go->transform.SetLocalPosition({0, 0.5f, 0});
    auto* p = go->AddComponent<ParticleSystem>();
    // Neither looping nor self-starting, and with no steady rate: the particles have to be asked
    // for from outside, at the moment of the knock.
    p->main.loop = false;
    p->main.playOnAwake = false;
    p->main.duration = 0.5f;
    p->main.startLifetime = 0.8f;
    p->main.startSpeed = 4;
    p->main.startSize = 0.12f;
    p->main.startColor = color;
    p->main.gravityModifier = 1;
    p->main.maxParticles = 40;
    p->emission.rateOverTime = 0;  // bursts only
    p->shape.angle = 60;
    p->colorOverLifetime.start = color;
}

}  // namespace

void BuildCityObstacles(const CityPickups& p, GameObject* root) {
    GameObject* container = GameObject::Create("Obstacles", root);
    // Synthesised once, then shared by every obstacle through the shared pointers.
    const std::vector<std::shared_ptr<AudioClip>> thuds = {AudioClip::SynthCrash(0), AudioClip::SynthCrash(1),
                                                           AudioClip::SynthCrash(2)};
    int n = 0;
    for (const CityObstacle& o : p.obstacles) {
        const Look look = LookOf(o.kind);
        GameObject* go = GameObject::Create(look.name + std::to_string(n++), container);
        // The authored height is ignored; obstacles stand 1 cm above zero, turned by yaw alone.
        go->transform.SetPositionAndRotation({o.pose.position.x, 0.01f, o.pose.position.z},
                                             Quat(glm::radians(Vec3(0, o.pose.yaw, 0))));
        if (o.kind == CityObstacleKind::Bin) {
            GameObject* model = GameObject::Create("Model", go);
            model->transform.SetLocalPosition({0, 0.5f, 0});
            SceneKit::AddMesh(model, MeshOf(o.kind), Color(0.2f, 0.45f, 0.25f, 1));
        } else {
            SceneKit::AddMesh(go, MeshOf(o.kind), Color::White());  // vertex colours
        }
        // Centred at half its height so that its underside is at the object's origin: a 0.7 m cone
        // gets a centre of 0.35 and spans 0 to 0.7.
        SceneKit::AddBox(go, look.size, {0, look.size.y * 0.5f, 0});
        auto* body = go->AddComponent<Rigidbody>();
        body->SetMass(look.massKg);
        body->SetCenterOfMass({0, look.size.y * 0.25f, 0});  // weighted low: it tips and rolls away
        body->drag = 0.2f;
        body->angularDrag = 0.3f;
        auto* source = go->AddComponent<AudioSource>();
        source->playOnAwake = false;
        source->spatialBlend = 1;
        Burst(go, look.bits);
        go->AddComponent<CollidableObject>()->_sounds = thuds;
    }
}

}  // namespace TarnGame::Scenes
