/*
 * Switches groups of a car's objects on and off by camera distance. Start launches Collect, which
 * fills the groups one physics step later, while Update measures the distance and hands it to
 * Step. Step turns it into a level and calls SetLOD only when that level differs from the last one
 * applied, so frames at a steady level touch no objects.
 */
#include "vehicle/Tarn_LOD.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "vehicle/HoodCamera.h"
#include "vehicle/TarnWheelCollider.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/WheelCamera.h"

namespace TarnGame {
using namespace TarnEngine;

void Tarn_LOD::LODGroup::EnableGroup() {
    // The flag starts true, so a first call here changes nothing; objects are written only when
    // the group really flips.
    if (active) return;
    active = true;
    for (auto& g : group)
        if (GameObject* go = g.Get()) go->SetActive(true);
    for (auto& w : wheelColliderGroup)
        if (TarnWheelCollider* c = w.Get()) c->alignWheel = c->drawSkid = true;
}

void Tarn_LOD::LODGroup::DisableGroup() {
    if (!active) return;
    active = false;
    for (auto& g : group)
        if (GameObject* go = g.Get()) go->SetActive(false);
    for (auto& w : wheelColliderGroup)
        if (TarnWheelCollider* c = w.Get()) c->alignWheel = c->drawSkid = false;
}

// The limits are strict and scale with bias. At bias 2 they are 50, 100 and 200: 49 gives 2, 50
// gives 1, 200 gives −1.
int Tarn_LOD::LevelFor(float d, float bias) {
    if (d < 25 * bias) return 2;
    if (d < 50 * bias) return 1;
    if (d < 100 * bias) return 0;
    return -1;
}

void Tarn_LOD::SetLOD() {
    for (int i = 0; i < 3; ++i) {
        if (i <= _level)
            lodGroup[static_cast<size_t>(i)].EnableGroup();
        else
            lodGroup[static_cast<size_t>(i)].DisableGroup();
    }
}

void Tarn_LOD::Step(float distance) {
    _distanceToCamera = distance;
    if (int l = LevelFor(distance, lodBias); l >= 0) _level = l;
    // _oldLevel starts at −1, which no stored level equals, so the first Step applies its level.
    if (_level != _oldLevel) {
        _oldLevel = _level;
        SetLOD();
    }
}

void Tarn_LOD::Start() {
    StartRoutine(Collect());
}

Routine Tarn_LOD::Collect() {
    co_await NextFixedStep();
    GameObject* car = gameObject();
    if (Transform* t = car->transform.Find("All Audio Sources")) lodGroup[1].Add(t->gameObject());
    for (Light* l : car->GetComponentsInChildren<Light>(true)) lodGroup[0].Add(l->gameObject());
    if (auto* h = car->GetComponentInChildren<HoodCamera>(true)) lodGroup[1].Add(h->gameObject());
    if (auto* w = car->GetComponentInChildren<WheelCamera>(true)) lodGroup[1].Add(w->gameObject());
    for (ParticleSystem* p : car->GetComponentsInChildren<ParticleSystem>(true))
        lodGroup[1].Add(p->gameObject());
    if (auto* c = car->GetComponent<Tarn_CarController>())
        for (TarnWheelCollider* w : c->allWheelColliders()) lodGroup[0].wheelColliderGroup.emplace_back(w);
}

void Tarn_LOD::Update() {
    // The last known distance stands while no camera renders.
    if (Camera* cam = Camera::main())
        _distanceToCamera = glm::length(cam->transform()->position() - transform()->position());
    Step(_distanceToCamera);
}

}  // namespace TarnGame
