/*
 * Dents, loosens and repairs a car. A hit is filtered and scaled in OnCollision, which moves
 * target positions for mesh vertices and wheels and passes the impulse straight on to parts and
 * lights. CheckDamage then moves the live meshes and wheels toward those targets, and CheckRepair
 * moves them back toward the originals once repairNow is set. Originals and targets are snapshots
 * indexed like meshFilters and wheels, taken on first need and dropped when those lists are
 * replaced. Initialize has to come first, since without a car hits and repairs are ignored.
 */
#include "vehicle/Damage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/MeshFilter.h"
#include "vehicle/DetachablePart.h"
#include "vehicle/TarnLight.h"
#include "vehicle/TarnWheelCollider.h"
#include "vehicle/Tarn_Caliper.h"
#include "vehicle/Tarn_CarController.h"
#include "vehicle/Tarn_DashboardObjects.h"
#include "vehicle/Tarn_GetBounds.h"
#include "vehicle/Tarn_SuspensionArm.h"

namespace TarnGame {
using namespace TarnEngine;

namespace {

// Null pointers are dropped, so positions in the result can differ from those in the input. The
// references may still become empty later, which is why each loop below tests Get().
template <typename T>
std::vector<Ref<T>> Refs(const std::vector<T*>& list) {
    std::vector<Ref<T>> out;
    for (T* t : list)
        if (t) out.emplace_back(t);
    return out;
}

// A point inside the box is returned unchanged, so its distance to the box is 0 and it takes the
// full impulse.
Vec3 ClosestOnBounds(const Bounds& b, const Vec3& p) {
    return glm::clamp(p, b.min(), b.max());
}

// Unit vector from the car toward the hit; zero when the hit is at the car's origin.
Vec3 HitDirection(const Transform* car, const Vec3& point) {
    const Vec3 d = point - car->position();
    const float len = glm::length(d);
    // The guard avoids dividing by zero. Since vertices and wheels are pushed along this vector, a
    // zero vector means that such a hit moves none of them.
    return len < 0.00001f ? Vec3(0) : d / len;
}

// A root counts as under itself. Null roots are skipped, because a car may not have all four wheel
// transforms set.
bool UnderAny(const Transform* t, const std::vector<Transform*>& roots) {
    for (Transform* r : roots)
        if (r && (t == r || t->IsChildOf(r))) return true;
    return false;
}

// One step of a vertex or wheel toward where it should be: all the way, or a share of the gap.
Vec3 StepToward(const Vec3& from, const Vec3& to, bool fast) {
    // A frame of 0.02 s closes a tenth of the gap; from 0.2 s on the cap closes it whole instead
    // of overshooting. The gap shrinks by a share each time and hardly ever reaches zero, so
    // CheckRepair works with a tolerance.
    return fast ? to : from + (to - from) * std::min(1.0f, Time::deltaTime() * 5);
}

}  // namespace

// The minimum is compared after the division, so it is given in scaled units, not in those of the
// physics impulse. A result of 0 tells the callers to ignore the hit, and the upper limit keeps
// one huge impulse from dominating.
float Damage::ScaleImpulse(float magnitude, float minimum) {
    float s = magnitude / kImpulseScale;
    if (s < minimum) s = 0;
    return std::min(s, kMaxScaledImpulse);
}

namespace {
std::vector<Component*> CosmeticParts(GameObject* go) {
    std::vector<Component*> out;
    for (auto* c : go->GetComponentsInChildren<Tarn_DashboardObjects>(true)) out.push_back(c);
    for (auto* c : go->GetComponentsInChildren<Tarn_Caliper>(true)) out.push_back(c);
    for (auto* c : go->GetComponentsInChildren<Tarn_SuspensionArm>(true)) out.push_back(c);
    return out;
}
}  // namespace

// With automatic installation off, or without a car, the lists stay as they were filled by hand
// and only damageData is told about the parts. Otherwise each enabled kind of damage replaces its
// own list.
void Damage::Initialize(Tarn_CarController* car) {
    _car = car;
    if (!car || !automaticInstallation) {
        damageData.GetParts(detachableParts);
        return;
    }
    GameObject* go = car->gameObject();
    // Wheels are moved as a whole by DamageWheel, so their meshes must not be dented as well.
    std::vector<Transform*> keepShape{car->FrontLeftWheelTransform, car->FrontRightWheelTransform,
                                      car->RearLeftWheelTransform, car->RearRightWheelTransform};
    // The cabin's instruments and mirror, the brakes and the suspension keep their shape.
    for (Component* c : CosmeticParts(go)) keepShape.push_back(c->transform());
    if (meshDeformation) {
        std::vector<MeshFilter*> found;
        for (MeshFilter* mf : go->GetComponentsInChildren<MeshFilter>(true)) {
            if (!mf->sharedMesh || UnderAny(mf->transform(), keepShape)) continue;
            if (!mf->sharedMesh->isReadable()) {
                Log::Error(
                    "Not deformable mesh detected. Mesh of the " + mf->gameObject()->name +
                    " isReadable is false; Read/Write must be enabled in import settings for this model!");
                continue;
            }
            found.push_back(mf);
        }
        GetMeshes(found);
    }
    if (lightDamage) GetLights(go->GetComponentsInChildren<TarnLight>(true));
    if (partDamage) GetParts(go->GetComponentsInChildren<DetachablePart>(true));
    if (wheelDamage) GetWheels(go->GetComponentsInChildren<TarnWheelCollider>(true));
    // Comes last so that damageData receives the part list just collected.
    damageData.GetParts(detachableParts);
}

// Clearing the snapshots matters when the new list is as long as the old one: the size test in
// MeshSnapshotMissing would not notice the change, and vertices would be pulled toward another
// mesh.
void Damage::GetMeshes(std::vector<MeshFilter*> meshes) {
    meshFilters = Refs(meshes);
    originalMeshData.clear();
    damagedMeshData.clear();
}
void Damage::GetLights(std::vector<TarnLight*> list) {
    lights = Refs(list);
}
void Damage::GetParts(std::vector<DetachablePart*> parts) {
    detachableParts = Refs(parts);
}
void Damage::GetWheels(std::vector<TarnWheelCollider*> list) {
    wheels = Refs(list);
    originalWheelData.clear();
    damagedWheelData.clear();
}

// Returns to the idle state, in which repaired and deformed are both true because nothing is
// waiting to be done. Lost wheels are only forgotten here; their objects are not destroyed.
void Damage::Reset() {
    _car.Reset();
    meshFilters.clear();
    detachableParts.clear();
    lights.clear();
    wheels.clear();
    originalMeshData.clear();
    damagedMeshData.clear();
    originalWheelData.clear();
    damagedWheelData.clear();
    _wheelCopies.clear();
    damageData = DamageData{};
    repairNow = false;
    repaired = true;
    deformed = true;
    _deformingNow = false;
    deformationTime = 0;
}

// Compares sizes only. With no meshes all three are 0 and nothing counts as missing.
bool Damage::MeshSnapshotMissing() const {
    return originalMeshData.size() != meshFilters.size() || damagedMeshData.size() != meshFilters.size();
}
bool Damage::WheelSnapshotMissing() const {
    return originalWheelData.size() != wheels.size() || damagedWheelData.size() != wheels.size();
}

// Has to run before the first dent, because whatever shape it finds becomes the goal of every
// repair. An empty reference still gets an empty entry, which keeps the indices in step with
// meshFilters.
void Damage::CheckMeshData() {
    originalMeshData.assign(meshFilters.size(), {});
    for (size_t i = 0; i < meshFilters.size(); ++i)
        if (MeshFilter* mf = meshFilters[i].Get())
            if (Mesh* m = mf->mesh()) originalMeshData[i].meshVerts = m->vertices();  // this car's own copy
    damagedMeshData = originalMeshData;
}

// Positions are local to the wheel's parent, while DamageWheel converts them through the car's
// transform. The two agree as long as that parent shares the car's frame.
void Damage::CheckWheelData() {
    originalWheelData.assign(wheels.size(), {});
    for (size_t i = 0; i < wheels.size(); ++i)
        if (TarnWheelCollider* w = wheels[i].Get())
            originalWheelData[i] = {w->transform()->localPosition(), w->transform()->localRotation()};
    damagedWheelData = originalWheelData;
}

// Nothing changes until every filter has passed: damage enabled, at least one contact, an accepted
// layer and enough impulse. A light touch therefore neither stops a repair nor marks the car as
// damaged.
void Damage::OnCollision(const Collision& collision) {
    Tarn_CarController* car = _car.Get();
    if (!car || !car->useDamage || collision.contacts.empty()) return;
    const int layer = collision.gameObject ? collision.gameObject->layer : 0;
    if ((damageFilter & LayerMask::Bit(layer)) == 0) return;
    const float impulse = ScaleImpulse(glm::length(collision.impulse), minimumCollisionImpulse);
    if (impulse <= 0) return;
    // CheckDamage acts only when deformed is false and _deformingNow is true, so both are set.
    deformed = false;
    _deformingNow = true;
    repairNow = false;  // a hit cancels a running repair
    repaired = false;
    // One contact stands for the whole collision. It must be stored before the calls below, which
    // all read the hit point from it.
    _contactPoint = collision.contacts.front();
    if (!meshFilters.empty() && meshDeformation) DamageMesh(impulse);
    if (!wheels.empty() && wheelDamage) DamageWheel(impulse);
    if (!detachableParts.empty() && partDamage) DamagePart(impulse);
    if (!lights.empty() && lightDamage) DamageLight(impulse);
}

// Duplicates are kept out because DamageLight would pass the same hit to a light once per entry.
void Damage::AddLights(const std::vector<Ref<TarnLight>>& list) {
    for (const Ref<TarnLight>& l : list)
        if (l && std::find(lights.begin(), lights.end(), l) == lights.end()) lights.push_back(l);
}

// Also drops references whose light is already gone.
void Damage::RemoveLights(const std::vector<Ref<TarnLight>>& list) {
    std::erase_if(lights, [&](const Ref<TarnLight>& l) {
        return !l || std::find(list.begin(), list.end(), l) != list.end();
    });
}

// Uses the same filters as OnCollision but reaches only the lights. The deforming flags stay
// untouched since no shape changes, while repaired must become false or CheckRepair would return
// before repairing the lights.
void Damage::OnTowedCollision(const Collision& collision) {
    Tarn_CarController* car = _car.Get();
    if (!car || !car->useDamage || !lightDamage || collision.contacts.empty()) return;
    const int layer = collision.gameObject ? collision.gameObject->layer : 0;
    if ((damageFilter & LayerMask::Bit(layer)) == 0) return;
    const float impulse = ScaleImpulse(glm::length(collision.impulse), minimumCollisionImpulse);
    if (impulse <= 0) return;
    repairNow = false;  // a hit cancels a running repair, as on the car
    repaired = false;
    _contactPoint = collision.contacts.front();
    DamageLight(impulse);
}

// Scans all vertices in mesh space, comparing squared lengths to save the square root, and returns
// a world position. With no mesh or no vertices it gives back the point itself, which the caller
// sees as a distance of 0.
Vec3 Damage::NearestVertex(Transform* t, MeshFilter* meshFilter, const Vec3& point) {
    if (!t || !meshFilter || !meshFilter->sharedMesh) return point;
    const Vec3 local = t->InverseTransformPoint(point);
    const auto& verts = meshFilter->sharedMesh->vertices();
    float best = std::numeric_limits<float>::max();
    Vec3 nearest = local;
    for (const Vec3& v : verts) {
        const Vec3 d = v - local;
        const float d2 = glm::dot(d, d);
        if (d2 < best) {
            best = d2;
            nearest = v;
        }
    }
    return t->TransformPoint(nearest);
}

// Changes only the target vertices; the visible mesh follows in CheckDamage.
void Damage::DamageMesh(float impulse) {
    Tarn_CarController* car = _car.Get();
    if (!car) return;
    if (MeshSnapshotMissing()) CheckMeshData();
    Transform* carT = car->transform();
    const Vec3 hit = _contactPoint.point;
    const Vec3 d = HitDirection(carT, hit);
    for (size_t i = 0; i < meshFilters.size(); ++i) {
        MeshFilter* mf = meshFilters[i].Get();
        if (!mf || !mf->sharedMesh || !mf->gameObject()->activeInHierarchy()) continue;
        Transform* t = mf->transform();
        // Cheap reject first: a mesh whose box is out of reach has no vertex within reach.
        const Bounds world = mf->sharedMesh->bounds().Transformed(t->localToWorldMatrix());
        if (glm::length(ClosestOnBounds(world, hit) - hit) > damageRadius) continue;
        // The box can reach the hit while its vertices do not, as with a large hollow shell, so
        // the nearest vertex is tested too.
        if (glm::length(NearestVertex(t, mf, hit) - hit) > damageRadius) continue;
        const Vec3 c = t->InverseTransformPoint(hit);
        std::vector<Vec3>& target = damagedMeshData[i].meshVerts;
        const std::vector<Vec3>& original = originalMeshData[i].meshVerts;
        for (size_t k = 0; k < target.size(); ++k) {
            // This is the target, not the visible vertex, so a second hit during the glide adds to
            // the first.
            Vec3& v = target[k];
            const float r = glm::length(c - v);
            if (r > damageRadius) continue;
            Quat twist(1, 0, 0, 0);
            // At 0 no random numbers are drawn and the push goes straight along the hit line.
            if (randomizeVertices > 0) {
                const float ax = rng.Range(-randomizeVertices, randomizeVertices);
                const float ay = rng.Range(-randomizeVertices, randomizeVertices);
                const float az = rng.Range(-randomizeVertices, randomizeVertices);
                twist = Quaternion::Euler(ax, ay, az);
            }
            // The push fades linearly: a vertex at a quarter of the radius gets three quarters of
            // the impulse, one at the edge gets none.
            const float amount = impulse * (1 - Mathf::Clamp01(r / damageRadius));
            // d points from the car's origin to the hit, so the minus sign pushes the surface
            // inward.
            const Vec3 displacement = twist * (-d * amount * damageMultiplier / 10.0f);
            // The mesh-local vertex moves through the car's frame.
            v = carT->InverseTransformPoint(carT->TransformPoint(v) + displacement);
            // Limits the total offset from the original, not the single push, so repeated hits
            // cannot fold a mesh without end. With maximumDamage 0.5, an offset of 0.8 is scaled
            // by 0.625 back to 0.5. A value of 0 switches the limit off.
            if (maximumDamage > 0 && k < original.size()) {
                const Vec3 off = v - original[k];
                const float len = glm::length(off);
                if (len > maximumDamage) v = original[k] + off * (maximumDamage / len);
            }
        }
    }
}

void Damage::DamageWheel(float impulse) {
    Tarn_CarController* car = _car.Get();
    if (!car) return;
    if (WheelSnapshotMissing()) CheckWheelData();
    Transform* carT = car->transform();
    const Vec3 hit = _contactPoint.point;
    const Vec3 d = HitDirection(carT, hit);
    for (size_t i = 0; i < wheels.size(); ++i) {
        TarnWheelCollider* w = wheels[i].Get();
        if (!w || !w->gameObject()->activeInHierarchy()) continue;
        Bounds b;
        // Measuring to the box of the model lets a hit on the tyre count at its surface. Without a
        // box the wheel's own position is used.
        const bool hasBounds = w->wheelModel && Tarn_GetBounds::Union(w->wheelModel, b);
        const float distance =
            glm::length((hasBounds ? ClosestOnBounds(b, hit) : w->transform()->position()) - hit);
        if (distance >= wheelDamageRadius) continue;
        Vec3& target = damagedWheelData[i].wheelPosition;
        // The target moves inward as a vertex does, with its own multiplier and a divisor of 50 in
        // place of 10.
        target = carT->InverseTransformPoint(
            carT->TransformPoint(target) -
            d * impulse * (1 - Mathf::Clamp01(distance / wheelDamageRadius)) * wheelDamageMultiplier / 50.0f);
        // A wheel is not clamped like a vertex but comes off at half the limit: with maximumDamage
        // 0.5, beyond 0.25 from its original place. A maximumDamage of 0 also rules out detaching.
        if (maximumDamage > 0 && wheelDetachment &&
            glm::length(target - originalWheelData[i].wheelPosition) > maximumDamage / 2)
            DetachWheel(w);
    }
}

// Swaps the wheel for a free copy of its model. The wheel object is kept but switched off, and
// that inactive state marks it as lost: DetachedParts counts it, further hits skip it, and
// CheckRepair switches it on again.
void Damage::DetachWheel(TarnWheelCollider* wheel) {
    Tarn_CarController* car = _car.Get();
    if (!car || !wheel || !wheel->gameObject()->activeInHierarchy()) return;
    Transform* model = wheel->wheelModel;
    wheel->gameObject()->SetActive(false);
    if (model) {
        GameObject* copy =
            Runtime::Get().Instantiate(model->gameObject(), model->position(), model->rotation());
        copy->name = model->gameObject()->name + " (lost)";
        copy->tag = "Untagged";  // a lost wheel is no longer the player
        copy->SetActive(true);
        auto* rb = copy->AddComponent<Rigidbody>();
        // The floor of 1 keeps a very light wheel from giving a body with next to no mass.
        if (WheelCollider* wc = wheel->wheelCollider()) rb->SetMass(std::max(1.0f, wc->mass));
        if (MeshFilter* biggest = Tarn_GetBounds::GetBiggestMesh(&copy->transform)) {
            auto* colGo = GameObject::Create("Mesh Collider", &copy->transform);
            // Along the biggest mesh's own frame, so the hull sits where the tyre is drawn.
            colGo->transform.SetPositionAndRotation(biggest->transform()->position(),
                                                    biggest->transform()->rotation());
            auto* mc = colGo->AddComponent<MeshCollider>();
            mc->SetConvex(true);
            mc->SetMesh(biggest->sharedMesh->vertices(), biggest->sharedMesh->triangles());
        }
        // Takes the car's velocity at the wheel's position, so the spin of the car carries over to
        // the lost wheel.
        if (Rigidbody* body = car->rigid()) rb->SetVelocity(body->GetPointVelocity(model->position()));
        // Remembered so that IsOwnDebris can recognise it.
        _wheelCopies.emplace_back(copy);
    }
    car->ESPBroken = true;
}

// A part with hit bounds gets an impulse that fades with distance to its box. One without bounds
// gets the full impulse within 1 unit of its position and nothing beyond.
void Damage::DamagePart(float impulse) {
    const Vec3 hit = _contactPoint.point;
    for (const Ref<DetachablePart>& ref : detachableParts) {
        DetachablePart* p = ref.Get();
        if (!p || !p->gameObject()->activeInHierarchy()) continue;
        Bounds b;
        if (p->HitBounds(b)) {
            const float distance = glm::length(ClosestOnBounds(b, hit) - hit);
            if (distance <= damageRadius)
                p->OnCollision(impulse * (1 - Mathf::Clamp01(distance / damageRadius)));
        } else if (glm::length(p->transform()->position() - hit) <= 1) {
            p->OnCollision(impulse);
        }
    }
}

// There is no fading here: each active light inside the radius gets the full impulse.
void Damage::DamageLight(float impulse) {
    const Vec3 hit = _contactPoint.point;
    for (const Ref<TarnLight>& ref : lights) {
        TarnLight* l = ref.Get();
        if (l && l->gameObject()->activeInHierarchy() &&
            glm::length(l->transform()->position() - hit) < lightDamageRadius)
            l->OnCollision(impulse);
    }
}

// Meant to be called every frame, as the glide advances by deltaTime. In Fast mode one call
// completes the deformation.
void Damage::CheckDamage() {
    if (MeshSnapshotMissing()) CheckMeshData();
    if (_deformingNow && !deformed) {
        deformed = true;
        deformationTime += Time::deltaTime();
        const bool fast = deformationMode == DeformationMode::Fast;
        for (size_t i = 0; i < meshFilters.size(); ++i) {
            MeshFilter* mf = meshFilters[i].Get();
            if (!mf || !mf->gameObject()->activeInHierarchy()) continue;
            Mesh* m = mf->mesh();
            if (!m) continue;
            std::vector<Vec3> v = m->vertices();
            const std::vector<Vec3>& target = damagedMeshData[i].meshVerts;
            // A mesh whose vertex count no longer matches its snapshot is left alone, since the
            // indices would not correspond.
            if (v.size() != target.size()) continue;
            for (size_t k = 0; k < v.size(); ++k) v[k] = StepToward(v[k], target[k], fast);
            m->SetVertices(std::move(v));
            if (recalculateNormals) m->RecalculateNormals();
            if (recalculateBounds) m->RecalculateBounds();
        }
        // The wheel snapshot is first taken in DamageWheel, so it can be missing while meshes
        // deform, for instance with wheel damage off.
        if (!WheelSnapshotMissing())
            for (size_t i = 0; i < wheels.size(); ++i)
                if (TarnWheelCollider* w = wheels[i].Get())
                    w->transform()->SetLocalPosition(
                        StepToward(w->transform()->localPosition(), damagedWheelData[i].wheelPosition, fast));
        // The glide ends by time, not by distance. At 0.02 s per frame about 50 steps leave 0.9 to
        // the power of 50, roughly half a percent of the gap.
        if (!fast && deformationTime <= 1) {
            deformed = false;  // keep gliding next frame
        } else {
            _deformingNow = false;
            deformationTime = 0;
        }
    }
    damageData.CalculateDamage();
}

// Does one step of a running repair per call, and nothing unless repairNow is set and the car is
// damaged.
void Damage::CheckRepair() {
    Tarn_CarController* car = _car.Get();
    if (!car || !repairNow || repaired) return;
    if (MeshSnapshotMissing()) CheckMeshData();
    // Assumes success; any vertex or wheel still outside the tolerance sets it back to false, and
    // the next call continues.
    repaired = true;
    const bool fast = deformationMode == DeformationMode::Fast;
    const float tolerance = minimumVertDistanceForDamagedMesh;
    for (size_t i = 0; i < meshFilters.size(); ++i) {
        MeshFilter* mf = meshFilters[i].Get();
        Mesh* m = mf ? mf->mesh() : nullptr;
        if (!m) continue;
        std::vector<Vec3> v = m->vertices();
        const std::vector<Vec3>& original = originalMeshData[i].meshVerts;
        if (v.size() != original.size()) continue;
        for (size_t k = 0; k < v.size(); ++k) {
            v[k] = StepToward(v[k], original[k], fast);
            if (glm::length(v[k] - original[k]) >= tolerance) repaired = false;
        }
        // Targets follow the shape during the repair, so a hit that interrupts it dents what is
        // visible now and does not bring the old dents back. The copy must be made before v is
        // moved away in the next line.
        damagedMeshData[i].meshVerts = v;
        m->SetVertices(std::move(v));
        if (recalculateNormals) m->RecalculateNormals();
        if (recalculateBounds) m->RecalculateBounds();
    }
    if (!WheelSnapshotMissing())
        for (size_t i = 0; i < wheels.size(); ++i) {
            TarnWheelCollider* w = wheels[i].Get();
            if (!w) continue;
            Transform* t = w->transform();
            const Vec3 p = StepToward(t->localPosition(), originalWheelData[i].wheelPosition, fast);
            if (glm::length(p - originalWheelData[i].wheelPosition) >= tolerance) repaired = false;
            t->SetLocalPosition(p);
            damagedWheelData[i].wheelPosition = p;
            t->SetLocalRotation(Quat(1, 0, 0, 0));
            // Brings back a wheel that DetachWheel switched off.
            if (!w->gameObject()->activeSelf()) w->gameObject()->SetActive(true);
            car->ESPBroken = false;
            w->Inflate();
        }
    // Runs on each call until the shape is restored, so OnRepair of parts and lights has to
    // tolerate being called repeatedly.
    for (const Ref<DetachablePart>& p : detachableParts)
        if (DetachablePart* part = p.Get()) part->OnRepair();
    for (const Ref<TarnLight>& l : lights)
        if (TarnLight* light = l.Get()) light->OnRepair();
    // The request is cleared only on completion. CrashTestScript waits for exactly this pair,
    // repaired true and repairNow false.
    if (repaired) repairNow = false;
}

// A broken part matches only by its own object, while a lost wheel also matches by its children,
// because its collider sits on a child object.
bool Damage::IsOwnDebris(const GameObject* go) const {
    if (!go) return false;
    for (const Ref<DetachablePart>& p : detachableParts)
        if (DetachablePart* part = p.Get(); part && part->broken() && part->gameObject() == go) return true;
    for (const Ref<GameObject>& c : _wheelCopies)
        if (GameObject* copy = c.Get(); copy && (copy == go || go->transform.IsChildOf(&copy->transform)))
            return true;
    return false;
}

int Damage::LooseParts() const {
    int n = 0;
    for (const Ref<DetachablePart>& p : detachableParts)
        if (DetachablePart* part = p.Get(); part && part->loose()) ++n;
    return n;
}

// Lost wheels count as well, recognised by their inactive object: two broken parts and one lost
// wheel give 3.
int Damage::DetachedParts() const {
    int n = 0;
    for (const Ref<DetachablePart>& p : detachableParts)
        if (DetachablePart* part = p.Get(); part && part->broken()) ++n;
    for (const Ref<TarnWheelCollider>& w : wheels)
        if (TarnWheelCollider* wheel = w.Get(); wheel && !wheel->gameObject()->activeSelf()) ++n;
    return n;
}

}  // namespace TarnGame
