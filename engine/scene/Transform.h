#pragma once
// Position, rotation and scale of a scene object, and its place in the hierarchy.
#include <string_view>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform : public Component {
public:
    ENGINE_TYPE_NAME(Transform)
    Transform() = default;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    int childCount() const { return static_cast<int>(Kids().size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return Kids(); }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A child by name, or a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;
    void DetachChildren();
    // Room for `count` children (and as many leaving at once), for a parent whose children come in
    // during play: a hand that cards are dealt into lists them without allocating.
    void ReserveChildren(size_t count) {
        children_.reserve(count);
        leavingChildren_.reserve(count);
    }

    // Local values.
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) { localPosition_ = p; Touch(); }
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) { localRotation_ = q; Touch(); }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) { localScale_ = s; Touch(); }
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& euler);

    // World values.
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& euler);
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 right() const;
    Vector3 up() const;
    Vector3 forward() const;

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const;
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, bool relativeToSelf = true);
    void Rotate(const Vector3& euler, bool relativeToSelf = true);

    // Counts every change of this transform; physics uses it to notice direct writes.
    uint64_t version() const { return version_; }
    // Counts every change of any transform.
    static uint64_t changes() { return changes_; }
    // Sum of this and the ancestors' versions: changes when any of them moved.
    uint64_t hierarchyVersion() const;
    // Counts every change of parent of any transform (a new parent can leave the sum above unchanged).
    static uint64_t parentChanges() { return parentChanges_; }

private:
    friend class GameObject;
    friend class SceneRuntime;
    void Touch() {
        ++version_;
        ++changes_;
    }

    // The children, in order. A child that leaves waits in `leavingChildren_` until the list's
    // next use, so that many children leaving in a row (a frame's destroyed objects) cost one
    // pass over the list, not one each; until then the list may hold freed transforms, which
    // only `SettleChildren` reads, comparing pointers.
    std::vector<Transform*>& Kids() const {
        if (!leavingChildren_.empty()) SettleChildren();
        return children_;
    }
    void LeaveChild(Transform* child) { leavingChildren_.push_back(child); }
    void SettleChildren() const;

    Transform* parent_ = nullptr;
    mutable std::vector<Transform*> children_;
    mutable std::vector<Transform*> leavingChildren_;
    Vector3 localPosition_{0, 0, 0};
    Quaternion localRotation_ = Quaternion::identity();
    Vector3 localScale_{1, 1, 1};
    uint64_t version_ = 0;
    static inline uint64_t parentChanges_ = 0;
    static inline uint64_t changes_ = 0;
};

}  // namespace engine
