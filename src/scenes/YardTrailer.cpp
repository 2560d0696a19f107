#include "scenes/YardTrailer.h"

#include <algorithm>

#include "levels/Trailer.h"
#include "levels/TrailerConnection.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "vehicle/TrailerFactory.h"

namespace TarnGame::Scenes {
using namespace TarnEngine;

namespace {

constexpr float kTriggerSize = 0.6f;  // m, edge of each side's hitch trigger cube

// A lamp's lens glows in proportion to its light, whoever drives the light.
class LampGlow : public ComponentT<LampGlow> {
public:
    Ref<Light> light;
    Color lit{1, 1, 1, 1};

    void LateUpdate() override {
        Light* l = light.Get();
        auto* r = gameObject()->GetComponent<MeshRenderer>();
        if (!l || !r || !r->sharedMaterial()) return;
        const float k = 0.15f + 0.85f * std::min(1.0f, std::max(0.0f, l->intensity));
        r->sharedMaterial()->SetColor("_EmissionColor", Color(lit.r * k, lit.g * k, lit.b * k, 1));
    }
};

void Glow(Light* light) {
    if (!light) return;
    auto* glow = light->gameObject()->AddComponent<LampGlow>();
    glow->light = light;
    glow->lit = light->color;
}

BoxCollider* Trigger(GameObject* go) {
    auto* box = go->AddComponent<BoxCollider>();
    box->SetSize(Vec3(kTriggerSize));
    box->SetIsTrigger(true);
    return box;
}

}  // namespace

Game::Trailer* BuildYardTrailer(const TrailerSetup& setup, const Vec3& position, const Quat& rotation,
                                Transform* parent) {
    TrailerModel m = TrailerFactory::BuildModel(setup, position, rotation, parent, false);
    // The legs stay in the yard as the trailer's stand; the joint holds the coupler meanwhile.
    m.legs->transform.SetParent(parent, true);
    if (auto* box = m.legs->GetComponent<BoxCollider>()) box->SetEnabled(false);

    auto* trailer = m.root->AddComponent<Game::Trailer>();
    for (size_t i = 0; i < m.wheels.size(); ++i) {
        m.wheels[i]->brakeTorque = 0;  // rolls freely; the joint holds it while parked
        trailer->Wheel_Colliders.push_back(m.wheels[i]);
        trailer->Wheel_Transforms.push_back(m.wheelModels[i]);
    }
    trailer->centerOfMass = setup.centerOfMass;
    for (Light* l : {m.brakeLights[0], m.brakeLights[1], m.indicators[0], m.indicators[1], m.reverseLight})
        Glow(l);

    GameObject* hitchGo = GameObject::Create("TrailerConnection", m.coupler);
    Trigger(hitchGo);
    auto* hitch = hitchGo->AddComponent<Game::TrailerConnection>();
    hitch->cJoint = m.root;
    hitch->connectionName = setup.id;
    hitch->brakeLights = {m.brakeLights[0], m.brakeLights[1]};
    hitch->reverseLights = {m.reverseLight, m.reverseLight};  // one lamp in the middle serves both
    hitch->flashLights = {m.indicators[0], m.indicators[1]};
    // The clunk sits on the trailer: the hitch removes itself as the sound starts.
    auto* clunk = m.root->AddComponent<AudioSource>();
    clunk->clip = AudioClip::SynthCrash(1);
    clunk->playOnAwake = false;
    clunk->volume = 0.5f;
    hitch->connectionSound = clunk;
    m.root->SetActive(true);
    return trailer;
}

GameObject* AddConnectTrigger(GameObject* car, const Vec3& local) {
    GameObject* go = GameObject::Create(Game::TrailerConnection::kTriggerName, car);
    go->transform.SetLocalPosition(local);
    Trigger(go);
    return go;
}

}  // namespace TarnGame::Scenes
