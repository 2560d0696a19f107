#pragma once
// What hits do to a car: dents in its body meshes (each car dents its own copy of a mesh, never
// the shared one), wheels knocked out of line and, past half the largest dent, off the car,
// worn and broken lamps, and body parts that loosen and fall off; and the repair that brings
// all of it back. The car hands every qualifying collision to OnCollision and runs CheckRepair
// then CheckDamage every frame. Distances in metres, impulses scaled to N·s / 10000.
#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsTypes.h"
#include "vehicle/DamageData.h"

namespace TarnEngine {
class GameObject;
class MeshFilter;
class Transform;
}  // namespace TarnEngine

namespace TarnGame {

class DetachablePart;
class TarnLight;
class TarnWheelCollider;
class Tarn_CarController;

class Damage {
public:
    enum class DeformationMode { Accurate = 0, Fast = 1 };
    struct originalMeshVerts {
        std::vector<TarnEngine::Vec3> meshVerts;
    };
    struct originalWheelPos {
        TarnEngine::Vec3 wheelPosition{0};
        TarnEngine::Quat wheelRotation{1, 0, 0, 0};
    };

    static constexpr float kMaxScaledImpulse = 10;
    static constexpr float kImpulseScale = 10000;  // N·s per unit of scaled impulse

    bool automaticInstallation = true;
    bool meshDeformation = true;
    DeformationMode deformationMode = DeformationMode::Fast;
    int damageResolution = 100;  // kept for authored data; the dents do not use it
    std::uint32_t damageFilter = TarnEngine::LayerMask::Everything;
    float randomizeVertices = 1;  // degrees per axis of a dent's random twist
    float damageRadius = 0.5f;
    float damageMultiplier = 1;
    float maximumDamage = 0.5f;  // largest vertex displacement; 0 or less: unlimited
    bool repairNow = false;
    bool repaired = true;
    bool recalculateNormals = true, recalculateBounds = true;
    bool wheelDamage = true;
    float wheelDamageRadius = 1;
    float wheelDamageMultiplier = 1;
    bool wheelDetachment = true;
    bool lightDamage = true;
    float lightDamageRadius = 0.5f;
    float lightDamageMultiplier = 1;  // kept for authored data; lamps take the scaled impulse
    bool partDamage = true;
    std::vector<TarnEngine::Ref<TarnEngine::MeshFilter>> meshFilters;
    std::vector<TarnEngine::Ref<DetachablePart>> detachableParts;
    std::vector<TarnEngine::Ref<TarnLight>> lights;
    std::vector<TarnEngine::Ref<TarnWheelCollider>> wheels;
    DamageData damageData;
    std::vector<originalMeshVerts> damagedMeshData, originalMeshData;
    std::vector<originalWheelPos> damagedWheelData, originalWheelData;
    TarnEngine::Rng rng{0x7a57};  // the dents' twist; seed it for repeatable dents

    Tarn_CarController* carController() const { return _car.Get(); }
    bool deformingNow() const { return _deformingNow; }
    const TarnEngine::ContactPoint& contactPoint() const { return _contactPoint; }

    // |impulse| / 10000, 0 below the minimum, at most 10.
    static float ScaleImpulse(float impulseMagnitude, float minimum = 0.5f);

    void Initialize(Tarn_CarController* car);
    void GetMeshes(std::vector<TarnEngine::MeshFilter*> meshes);
    void GetLights(std::vector<TarnLight*> list);
    void GetParts(std::vector<DetachablePart*> parts);
    void GetWheels(std::vector<TarnWheelCollider*> list);

    void OnCollision(const TarnEngine::Collision& collision);
    // Lamps that go with the car without being its own (a hooked trailer's): hits near them
    // break them like the car's own and a repair mends them, until they are taken off again.
    void AddLights(const std::vector<TarnEngine::Ref<TarnLight>>& list);
    void RemoveLights(const std::vector<TarnEngine::Ref<TarnLight>>& list);
    // A hit on something the car tows: the lamp rules only (the car's body is not touched).
    void OnTowedCollision(const TarnEngine::Collision& collision);
    void CheckDamage();
    void CheckRepair();
    void DamageMesh(float impulse);
    void DamageWheel(float impulse);
    void DamagePart(float impulse);
    void DamageLight(float impulse);
    void DetachWheel(TarnWheelCollider* wheel);
    static TarnEngine::Vec3 NearestVertex(TarnEngine::Transform* t, TarnEngine::MeshFilter* meshFilter,
                                          const TarnEngine::Vec3& point);
    void CheckMeshData();
    void CheckWheelData();

    // A part that fell off this car or the free copy of a wheel it lost: its knocks are not hits.
    bool IsOwnDebris(const TarnEngine::GameObject* go) const;
    int LooseParts() const;     // parts hanging on their joints
    int DetachedParts() const;  // parts that fell off plus wheels that came off
    // Forgets the car and everything collected from it (a copied car collects its own).
    void Reset();

private:
    bool MeshSnapshotMissing() const;
    bool WheelSnapshotMissing() const;

    float minimumCollisionImpulse = 0.5f;
    float minimumVertDistanceForDamagedMesh = 0.002f;  // m, repair tolerance
    TarnEngine::Ref<Tarn_CarController> _car;
    TarnEngine::ContactPoint _contactPoint;
    float deformationTime = 0;
    bool deformed = true;
    bool _deformingNow = false;
    std::vector<TarnEngine::Ref<TarnEngine::GameObject>> _wheelCopies;
};

}  // namespace TarnGame
