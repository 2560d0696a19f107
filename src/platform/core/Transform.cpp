/*
 * Keeps the local pose as the only stored truth and derives world values from it on demand. World
 * setters convert their argument through the parent and end up writing local values, then mark
 * caches dirty and bump the change counters. Points and vectors go through the cached matrix,
 * while directions use the separately cached rotation. Even const reads write to the mutable
 * caches, both here and in the ancestors they consult. Hierarchy edits change either the parent's
 * child list or the root list held by Runtime.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace TarnEngine {

void Transform::SetLocalPosition(const Vec3& p) {
    _localPosition = p;
    MarkDirty(kMatrixDirty);
    Touch();
}
void Transform::SetLocalRotation(const Quat& q) {
    _localRotation = glm::normalize(q);
    MarkDirty(kAllDirty);
    Touch();
}
void Transform::SetLocalScale(const Vec3& s) {
    _localScale = s;
    MarkDirty(kAllDirty);
    Touch();
}

// Relies on two rules: a dirty node has no clean descendant for that bit, and a node with a clean
// child has the bit in _cleanBelow. For example, if only this node's matrix was read since the
// last move, the next move marks this node and stops before the children.
void Transform::MarkDirty(unsigned char bits) {
    if ((_dirty & bits) == bits) return;  // the subtree below already carries these bits
    _dirty |= bits;
    if (!(_cleanBelow & bits)) return;  // no child cleared these bits since the last walk
    _cleanBelow &= static_cast<unsigned char>(~bits);
    for (Transform* c : _children) c->MarkDirty(bits);
}

// Each cache is computed from the parent's cache exactly as the chain would compute it, so a
// cached value equals the uncached one bit for bit.
const Mat4& Transform::WorldMatrix() const {
    if (_dirty & kMatrixDirty) {
        Mat4 local = glm::translate(Mat4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                     glm::scale(Mat4(1.0f), _localScale);
        // The parent's call cleans the whole chain above first, so a clean node never sits under a
        // dirty ancestor.
        _world = _parent ? _parent->WorldMatrix() * local : local;
        _dirty &= ~kMatrixDirty;
        // Without this the parent's next MarkDirty would skip its children and leave this matrix
        // stale.
        if (_parent) _parent->_cleanBelow |= kMatrixDirty;
        // The inverse is only flagged here and computed when asked for, so plain matrix reads
        // don't pay for it.
        _inverseValid = false;
    }
    return _world;
}

const Mat4& Transform::InverseWorldMatrix() const {
    const Mat4& m = WorldMatrix();
    if (!_inverseValid) {
        _worldInverse = glm::inverse(m);
        _inverseValid = true;
    }
    return _worldInverse;
}

void Transform::RefreshRotation() const {
    if (!(_dirty & kRotationDirty)) return;
    if (_parent) {
        _parent->RefreshRotation();
        _worldRotation = _parent->_worldRotation * _localRotation;
        // Scales multiply per axis and ignore rotation between levels, so the result is
        // approximate when a rotated child sits under a non-uniform scale.
        _worldScale = _parent->_worldScale * _localScale;
    } else {
        _worldRotation = _localRotation;
        _worldScale = _localScale;
    }
    _dirty &= ~kRotationDirty;
    if (_parent) _parent->_cleanBelow |= kRotationDirty;
}

Mat4 Transform::localToWorldMatrix() const {
    return WorldMatrix();
}
Mat4 Transform::worldToLocalMatrix() const {
    return InverseWorldMatrix();
}

Vec3 Transform::position() const {
    // Goes through the parent's matrix only, leaving this transform's own matrix uncomputed.
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}
Quat Transform::rotation() const {
    RefreshRotation();
    return _worldRotation;
}
Vec3 Transform::lossyScale() const {
    RefreshRotation();
    return _worldScale;
}

void Transform::SetPosition(const Vec3& p) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(const Quat& q) {
    // World rotation is parent * local, so the parent's inverse has to be applied on the left.
    SetLocalRotation(_parent ? glm::inverse(_parent->rotation()) * q : q);
}
void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    // Both local values come from the parent alone, so one walk down the subtree marks both.
    _localPosition = _parent ? _parent->InverseTransformPoint(p) : p;
    _localRotation = glm::normalize(_parent ? glm::inverse(_parent->rotation()) * q : q);
    MarkDirty(kAllDirty);
    Touch();
    Touch();  // as a position and a rotation set one after the other
}

Vec3 Transform::TransformPoint(const Vec3& p) const {
    return Vec3(WorldMatrix() * Vec4(p, 1.0f));
}
Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return Vec3(InverseWorldMatrix() * Vec4(p, 1.0f));
}
Vec3 Transform::TransformDirection(const Vec3& d) const {
    return rotation() * d;
}
Vec3 Transform::InverseTransformDirection(const Vec3& d) const {
    return glm::inverse(rotation()) * d;
}
Vec3 Transform::TransformVector(const Vec3& v) const {
    // A w of 0 drops the translation, where TransformPoint uses 1 to keep it.
    return Vec3(WorldMatrix() * Vec4(v, 0.0f));
}
Vec3 Transform::InverseTransformVector(const Vec3& v) const {
    return Vec3(InverseWorldMatrix() * Vec4(v, 0.0f));
}

Vec3 Transform::PositionIn(const Transform* space) const {
    if (space == this) return Vec3(0);
    if (!space || !IsChildOf(space)) return space ? space->InverseTransformPoint(position()) : position();
    Vec3 p = _localPosition;
    // Climbs from the parent up to, but not including, space, applying scale, rotation and
    // translation at each level. With p = (1,0,0) and an unrotated parent at (0,3,0) scaled by 2,
    // the result is (2,3,0).
    for (const Transform* t = _parent; t != space; t = t->_parent)
        p = t->_localPosition + t->_localRotation * (t->_localScale * p);
    return p;
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}
void Transform::Rotate(const Vec3& euler, bool worldSpace) {
    Quat r = Quaternion::Euler(euler);
    if (worldSpace)
        SetRotation(r * rotation());
    else
        SetLocalRotation(_localRotation * r);
}
void Transform::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    Quat r = Quaternion::AngleAxis(degrees, axis);
    SetPosition(point + r * (position() - point));
    SetRotation(r * rotation());
}
void Transform::LookAt(const Vec3& target, const Vec3& up) {
    Vec3 d = target - position();
    // A target practically at this position gives no direction, so the rotation is left alone.
    if (glm::length(d) > 1e-6f) SetRotation(Quaternion::LookRotation(d, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this) return;
    if (parent && parent->IsChildOf(this)) return;  // would make a cycle
    // The world pose must be read before relinking, while it still comes from the old parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    GameObject* go = _gameObject;
    bool wasActive = go->activeInHierarchy();
    if (_parent) {
        auto& sib = _parent->_children;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    } else {
        Runtime::Get().DetachRoot(go);
    }
    _parent = parent;
    if (parent) {
        parent->_children.push_back(this);
    } else {
        Runtime::Get().AttachRoot(go, nullptr);
    }
    if (parent && parent->gameObject()->scene() != go->scene())
        Runtime::Get().MoveToScene(go, parent->gameObject()->scene());
    // Needed even when the pose is kept: a clean node attached under a dirty parent would
    // otherwise break the rule MarkDirty stops on.
    MarkDirty(kAllDirty);
    GameObject::BumpTreeEpoch();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = parent ? parent->lossyScale() : Vec3(1);
        // Divides out the new parent's scale: world 6 under a parent of 2 gives local 3. An axis
        // where the parent is 0 can't be divided, so it takes the world value as its local scale.
        SetLocalScale(Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z));
    }
    Touch();
    bool nowActive = go->activeInHierarchy();
    // Comes last, so whatever reacts to the change sees the final parent, scene and pose.
    if (wasActive != nowActive) Runtime::Get().OnActiveChanged(go, nowActive);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return t;
}

Transform* Transform::GetChild(int index) const {
    return index >= 0 && index < childCount() ? _children[index] : nullptr;
}

int Transform::GetSiblingIndex() const {
    const auto& sib = _parent ? _parent->_children : Runtime::Get().RootsOf(_gameObject->scene());
    for (size_t i = 0; i < sib.size(); ++i)
        if (sib[i] == this) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto& sib = _parent ? _parent->_children : Runtime::Get().MutableRootsOf(_gameObject->scene());
    auto it = std::find(sib.begin(), sib.end(), this);
    if (it == sib.end()) return;
    sib.erase(it);
    // The index counts positions after removal. With three siblings two remain, so anything above
    // 2 becomes 2 and appends at the end.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
    GameObject::BumpHierarchyEpoch();  // look-ups in hierarchy order are cached against it
}
void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

// Follows the first child with a matching name at each level and never backtracks to a later
// namesake. An empty path returns this transform, and "a/" gives the same result as "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->_children)
            if (c->_gameObject->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

unsigned Transform::version() const {
    unsigned v = _version;
    // The odd multiplier means a single bump of an ancestor still changes the sum, even with
    // unsigned wraparound, and by a different amount than a local bump.
    for (const Transform* t = _parent; t; t = t->_parent) v += t->_version * 2654435761u;
    return v;
}

}  // namespace TarnEngine
