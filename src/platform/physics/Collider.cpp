/*
 * Builds a collider's Bullet shape on demand and answers bounds and closest-point queries from it.
 * Changes to the shape's parameters only raise flags; the rebuild waits until Shape() runs, which
 * bounds() can also cause. Enabling and disabling go through the physics system, while _world,
 * when set, is told of changes and of destruction.
 */
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace TarnEngine {
namespace {
unsigned g_nextSerial = 1;
}

Collider::Collider() : _serial(g_nextSerial++) {}
// Copies the settings only: the new collider takes its own serial and starts with no shape and no
// world.
Collider::Collider(const Collider& o)
    : Component(o), _isTrigger(o._isTrigger), _material(o._material), _serial(g_nextSerial++) {}
Collider::~Collider() {
    if (_world) _world->Remove(this);
}

void Collider::SetIsTrigger(bool trigger) {
    if (trigger == _isTrigger) return;
    _isTrigger = trigger;
    if (_world) _world->MarkStructureDirty();
}

void Collider::SetSharedMaterial(std::shared_ptr<PhysicMaterial> m) {
    _material = std::move(m);
    MarkShapeDirty();
}

Rigidbody* Collider::attachedRigidbody() const {
    GameObject* go = gameObject();
    if (!go) return nullptr;
    // The parent search runs again only after the hierarchy epoch moves; a null result is cached
    // too.
    if (_attachedEpoch != GameObject::HierarchyEpoch()) {
        _attachedBody = go->GetComponentInParent<Rigidbody>();
        _attachedEpoch = GameObject::HierarchyEpoch();
    }
    return _attachedBody;
}

void Collider::MarkShapeDirty() {
    _shapeDirty = true;
    if (_world) _world->MarkStructureDirty();
}

btCollisionShape* Collider::Shape() {
    if (!HasShape()) return nullptr;
    Vec3 scale = gameObject() ? transform()->lossyScale() : Vec3(1);
    // Scale is baked into the shape, so a changed lossy scale forces a rebuild even when no setter
    // ran. Rebuilding frees the old shape, so don't keep the returned pointer across one.
    if (!_shape || _shapeDirty || scale != _shapeScale) {
        _shape = CreateShape(scale);
        _shapeScale = scale;
        _shapeDirty = false;
        if (_shape) _shape->setUserPointer(this);
    }
    return _shape.get();
}

Mat4 Collider::ColliderToWorld() const {
    const Transform* t = transform();
    Mat4 m = glm::translate(Mat4(1.0f), t->position()) * glm::mat4_cast(t->rotation());
    // The matrix carries no scale, so the centre is scaled here: (0, 1, 0) at scale 2 moves 2
    // units along the object's rotated y axis.
    return glm::translate(m, LocalCenter() * t->lossyScale());
}

Bounds Collider::bounds() const {
    auto* self = const_cast<Collider*>(this);
    btCollisionShape* s = self->Shape();
    if (!s) return ShapelessBounds();
    Mat4 m = ColliderToWorld();
    btTransform t;
    t.setFromOpenGLMatrix(&m[0][0]);
    btVector3 mn, mx;
    s->getAabb(t, mn, mx);
    return Bounds::FromMinMax(Vec3(mn.x(), mn.y(), mn.z()), Vec3(mx.x(), mx.y(), mx.z()));
}

Vec3 Collider::ClosestPointOnBounds(const Vec3& p) const {
    Bounds b = bounds();
    return glm::clamp(p, b.min(), b.max());
}

Vec3 Collider::ClosestPoint(const Vec3& p) const {
    return ClosestPointOnBounds(p);
}
Vec3 Collider::ClosestPointOnLocalBounds(const Vec3& p) const {
    return ClosestPointOnBounds(p);
}

void Collider::OnEnable() {
    if (auto* sys = PhysicsSystem::Instance()) sys->Register(this);
}
void Collider::OnDisable() {
    if (auto* sys = PhysicsSystem::Instance())
        sys->Unregister(this);
    else if (_world)
        _world->Remove(this);
}

Transform* RaycastHit::transform() const {
    if (!collider) return nullptr;
    return collider->transform();
}

}  // namespace TarnEngine
