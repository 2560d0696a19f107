#pragma once
// Position, rotation and scale of a GameObject, relative to its parent, plus the hierarchy
// (parent and ordered children). World values are cached per transform and recomputed on the
// first read after this transform or an ancestor changed: a change marks the subtree dirty
// (stopping where a node is already dirty, since a dirty node's descendants are dirty too).
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace TarnEngine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : _gameObject(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return _gameObject; }

    // Local pose (metres, unit quaternion, scale factors).
    Vec3 localPosition() const { return _localPosition; }
    Quat localRotation() const { return _localRotation; }
    Vec3 localScale() const { return _localScale; }
    Vec3 localEulerAngles() const { return Quaternion::EulerAngles(_localRotation); }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    // World pose.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const { return Quaternion::EulerAngles(rotation()); }
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& q);

    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    Mat4 localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const;  // rotation only
    Vec3 InverseTransformDirection(const Vec3& d) const;
    Vec3 TransformVector(const Vec3& v) const;  // rotation and scale
    Vec3 InverseTransformVector(const Vec3& v) const;
    // This transform's position in the local space of `space`. When `space` is an ancestor the
    // value comes from the local poses in between, so it is exact and free of the noise of a
    // round trip through world space; otherwise it is space->InverseTransformPoint(position()).
    Vec3 PositionIn(const Transform* space) const;

    void Translate(const Vec3& delta, bool worldSpace = false);
    void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& worldPoint, const Vec3& up = Vec3(0, 1, 0));

    // Hierarchy.
    Transform* parent() const { return _parent; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Direct child by name, or a path "a/b/c" of descendants; null when absent.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;  // true for itself too

    // Bumped on every change of this transform or an ancestor's; physics uses it to detect teleports.
    unsigned version() const;
    // Bumped on changes of this transform only (not its ancestors).
    unsigned localVersion() const { return _version; }
    // Bumped on every change of any transform: equal counts mean no transform changed between.
    static unsigned long long ChangeCount() { return s_changes; }

private:
    friend class GameObject;
    friend class Runtime;
    // Dirty bits: the world matrix, and the world rotation with the lossy scale. A position
    // change leaves the rotations below it valid.
    enum : unsigned char { kMatrixDirty = 1, kRotationDirty = 2, kAllDirty = 3 };
    void Touch() {
        ++_version;
        ++s_changes;
    }
    static inline unsigned long long s_changes = 0;
    void MarkDirty(unsigned char bits);
    void RefreshRotation() const;
    const Mat4& WorldMatrix() const;
    const Mat4& InverseWorldMatrix() const;

    GameObject* _gameObject;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    Vec3 _localPosition{0, 0, 0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1, 1, 1};
    unsigned _version = 0;

    mutable Mat4 _world{1.0f};
    mutable Mat4 _worldInverse{1.0f};
    mutable Quat _worldRotation{1, 0, 0, 0};
    mutable Vec3 _worldScale{1, 1, 1};
    mutable unsigned char _dirty = kAllDirty;
    // Bits some child cleared since this transform last marked its children: a walk down skips
    // the children of a node none of whose children was read since (they are all still dirty).
    mutable unsigned char _cleanBelow = 0;
    mutable bool _inverseValid = false;  // _worldInverse matches _world
};

}  // namespace TarnEngine
