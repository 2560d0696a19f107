#pragma once
// Pieces the parts of PhysicsWorld share (its .cpp files: world and step, bodies, joints,
// contacts, queries). Internal to the physics layer.
#include <btBulletDynamicsCommon.h>

#include <functional>
#include <memory>

namespace TarnEngine {

class Component;
class GameObject;

namespace PhysicsDetail {

// The shape of a body without colliders and of a joint's stand-in body; never freed.
btCollisionShape* EmptyShape();

// Calls fn on every live component of an active object (a copy of the list: handlers may add).
void SendToObject(GameObject* go, const std::function<void(Component*)>& fn);

// Contact hooks the world installs on Bullet: the layer filter of pairs (broadphase and again
// before each narrow phase) and the material combination of each new contact point.
std::unique_ptr<btOverlapFilterCallback> MakePairFilter();
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& d, const btDispatcherInfo& info);
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                      const btCollisionObjectWrapper* w1, int, int);

}  // namespace PhysicsDetail
}  // namespace TarnEngine
