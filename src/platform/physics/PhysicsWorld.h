#pragma once
// One Bullet dynamics world and the bookkeeping that ties it to our components: bodies with
// their compound shapes, static and trigger objects, wheels, joints, and the contact and
// trigger pairs of the last step. Internal to the physics layer; the game uses the components
// and Physics.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/core/Object.h"
#include "platform/physics/PhysicsTypes.h"

namespace TarnEngine {

class Collider;
class Rigidbody;
class WheelCollider;
class ConfigurableJoint;
class PhysicsWorld;

// userIndex of our Bullet objects: what userPointer points at.
enum : int { kBodyObject = 1, kColliderObject = 2 };

struct BodyRecord {
    const PhysicsWorld* world = nullptr;  // the world holding this record
    Rigidbody* rb = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Collider*> colliders;  // child index order
    std::vector<WheelCollider*> wheels;
    bool dirty = true;
    bool inWorld = false;
    unsigned poseVersion = 0;  // transform version after our own last write
    int depth = 0;             // hierarchy depth, parents are written back first
    Vec3 com{0};               // in the object's frame
    Vec3 preVelocity{0}, preAngular{0};
    std::uint32_t layerBits = 0;
    bool gravityInSolver = false;  // the wheel solver applied this step's gravity
};

class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    btDiscreteDynamicsWorld& dynamics() { return *_world; }

    void Add(Collider* c);
    void Remove(Collider* c);  // sends the exits of its current pairs
    void Add(Rigidbody* rb);
    void Remove(Rigidbody* rb);
    void Add(WheelCollider* w);
    void Remove(WheelCollider* w);
    void Add(ConfigurableJoint* j);
    void Remove(ConfigurableJoint* j);
    void DropConstraint(ConfigurableJoint* j);
    void MarkStructureDirty() { _structureDirty = true; }
    // Everything registered, for moving persistent objects to the next scene's world.
    void Registered(std::vector<Object*>& out) const;

    // Brings Bullet up to date with the components (new shapes, moved statics, teleports).
    void Sync();
    // One fixed step: sync, forces and drag, wheels, Bullet, write-back, callbacks.
    void Step(float dt);

    // Queries. Hits keep only colliders whose layer is in mask; exclude skips one object.
    bool RayClosest(const Vec3& from, const Vec3& to, std::uint32_t mask, bool triggers, RaycastHit& hit,
                    const btCollisionObject* exclude = nullptr);
    std::vector<RaycastHit> RayAll(const Vec3& from, const Vec3& to, std::uint32_t mask, bool triggers);
    // A batch of rays that all lie in one box (a car's suspension rays): the broad phase is walked
    // once for the box, and each ray then tests those candidates exactly as RayClosest would, in
    // the same order and with the same box test. Valid until a body, collider or box moves.
    void GatherRayCandidates(const Vec3& boxMin, const Vec3& boxMax);
    bool RayClosestAmongCandidates(const Vec3& from, const Vec3& to, std::uint32_t mask, bool triggers,
                                   RaycastHit& hit, const btCollisionObject* exclude = nullptr);
    bool SphereSweep(const Vec3& from, const Vec3& to, float radius, std::uint32_t mask, bool triggers,
                     RaycastHit& hit);

    Collider* ColliderOf(const btCollisionObject* obj, int childIndex) const;
    std::uint64_t Hash() const;
    BodyRecord* RecordOf(Rigidbody* rb) const;

private:
    struct PairState {
        Ref<Collider> a, b;
        Collision ca, cb;  // as seen from a and from b (solid pairs)
    };
    using PairKey = std::tuple<unsigned, unsigned, bool>;  // serials (low, high), trigger

    static unsigned PoseKey(const Collider* c);
    void RebuildBody(BodyRecord& r);
    void PlaceStatic(Collider* c);
    void DetachCollider(Collider* c);
    void AttachCollider(Collider* c);
    void BuildJoints();
    void ApplyPending(float dt);
    void WriteBack();
    void CollectPairs(std::map<PairKey, PairState>& now);
    void Deliver(std::map<PairKey, PairState>& now);
    void CheckJointBreaks();
    void SendExit(const PairKey& key, PairState& s);

    std::unique_ptr<btDefaultCollisionConfiguration> _config;
    std::unique_ptr<btCollisionDispatcher> _dispatcher;
    std::unique_ptr<btDbvtBroadphase> _broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
    std::unique_ptr<btDiscreteDynamicsWorld> _world;
    std::unique_ptr<btOverlapFilterCallback> _filter;

    std::vector<Collider*> _colliders;  // registration order
    std::vector<std::unique_ptr<BodyRecord>> _bodies;
    std::vector<BodyRecord*> _writeOrder;
    std::vector<WheelCollider*> _wheels;
    std::vector<ConfigurableJoint*> _joints;
    std::map<PairKey, PairState> _pairs;
    struct RayCandidate {
        const btDbvtNode* leaf;  // its box as the broad phase keeps it
        btBroadphaseProxy* proxy;
    };
    std::vector<RayCandidate> _rayCandidates;
    btAlignedObjectArray<const btDbvtNode*> _candidateStack;
    bool _structureDirty = true;
    // A joint may be waiting for its bodies: set by whatever could let one build (a joint added
    // or dropped, a body added, removed or built), cleared by BuildJoints.
    bool _jointsPending = true;
    bool _tearingDown = false;
    float _dt = 0.02f;
};

}  // namespace TarnEngine
