/*
 * Keeps the tree of transforms and converts between local and world space. Only local position,
 * rotation and scale are stored; world values are worked out on each call by walking up the
 * parents, so their cost grows with depth. Setters for world values convert back through the
 * parent. Changing the parent also updates the scene's root list, the scene handles and the active
 * state through SceneRuntime.
 */
#include "engine/scene/Transform.h"

#include <algorithm>

#include "engine/scene/EngineInternals.h"
#include "engine/scene/GameObject.h"

namespace engine {
namespace {
Vector3 Mul(const Vector3& a, const Vector3& b) { return Vector3(a.x * b.x, a.y * b.y, a.z * b.z); }
// A zero scale gives 0 instead of infinity, so inverse conversions along a flattened axis return
// 0.
float SafeInv(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }
Vector3 Div(const Vector3& a, const Vector3& b) {
    return Vector3(a.x * SafeInv(b.x), a.y * SafeInv(b.y), a.z * SafeInv(b.z));
}
}  // namespace

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A transform placed under its own descendant would make the upward walks endless.
    if (parent && (parent == this || parent->IsChildOf(*this))) return;  // no cycles
    // World values are read before the unlinking, while the old parents still count.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    GameObject& go = gameObject();
    if (parent_) {
        parent_->LeaveChild(this);
    } else if (SceneData* scene = SceneRuntime::FindScene(go.sceneHandle_)) {
        // Without a parent the object is listed as a root of its scene and must leave that list
        // instead.
        SceneRuntime::RemoveRoot(*scene, &go);
    }
    parent_ = parent;
    ++parentChanges_;
    ++GameObject::edits_;
    if (parent) {
        parent->Kids().push_back(this);
        if (go.sceneHandle_ != parent->gameObject().sceneHandle_)
            SceneRuntime::SetSceneRecursive(go, parent->gameObject().sceneHandle_);
    } else if (SceneData* scene = SceneRuntime::FindScene(go.sceneHandle_)) {
        scene->Roots().push_back(&go);
    }
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vector3 parentScale = parent ? parent->lossyScale() : Vector3(1, 1, 1);
        // Divides out the new parent's scale: a world scale of 6 under a parent of 2 is stored as
        // 3.
        localScale_ = Div(worldScale, parentScale);
    }
    Touch();
    // The new parent may differ in active state, so components may have to be enabled or disabled
    // now.
    SceneRuntime::UpdateActive(go);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(Kids().size())) return nullptr;
    return Kids()[index];
}

// Removes the children gathered in leavingChildren_. A single one is searched for from the back;
// several are sorted and filtered out in one pass, which keeps the order of the rest.
void Transform::SettleChildren() const {
    if (leavingChildren_.size() == 1) {
        auto it = std::find(children_.rbegin(), children_.rend(), leavingChildren_.front());
        if (it != children_.rend()) children_.erase(std::next(it).base());
    } else {
        std::sort(leavingChildren_.begin(), leavingChildren_.end(), std::less<Transform*>());
        std::erase_if(children_, [&](Transform* t) {
            return std::binary_search(leavingChildren_.begin(), leavingChildren_.end(), t, std::less<Transform*>());
        });
    }
    leavingChildren_.clear();
}

int Transform::GetSiblingIndex() const {
    const std::vector<Transform*>* list = parent_ ? &parent_->Kids() : nullptr;
    if (list) {
        auto it = std::find(list->begin(), list->end(), this);
        return static_cast<int>(it - list->begin());
    }
    if (SceneData* scene = SceneRuntime::FindScene(gameObject().sceneHandle_)) {
        const std::vector<GameObject*>& roots = scene->Roots();
        auto it = std::find(roots.begin(), roots.end(), &gameObject());
        return static_cast<int>(it - roots.begin());
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    auto move = [&](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        // Clamped after the item is taken out: in a list of 4, index 10 becomes 3, which is the
        // end of the remaining three.
        index = std::clamp(index, 0, static_cast<int>(list.size()));
        list.insert(list.begin() + index, item);
    };
    if (parent_) {
        move(parent_->Kids(), this);
    } else if (SceneData* scene = SceneRuntime::FindScene(gameObject().sceneHandle_)) {
        move(scene->Roots(), &gameObject());
    }
}

// Relies on the clamp in SetSiblingIndex to bring the large index down to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

// Follows the path one level at a time, taking the first child with each name and without going
// back to try a later namesake. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* child : current->Kids()) {
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path = path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<Transform*>(current);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::DetachChildren() {
    // A copy, because each SetParent call changes the list of children.
    auto children = Kids();
    for (Transform* child : children) child->SetParent(nullptr, true);
}

Vector3 Transform::localEulerAngles() const { return localRotation_.eulerAngles(); }
void Transform::SetLocalEulerAngles(const Vector3& euler) { SetLocalRotation(Quaternion::Euler(euler)); }

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    Touch();
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    // World rotation is parent times local, so the inverse of the parent goes on the left.
    localRotation_ = parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q;
    Touch();
}

Vector3 Transform::eulerAngles() const { return rotation().eulerAngles(); }
void Transform::SetEulerAngles(const Vector3& euler) { SetRotation(Quaternion::Euler(euler)); }

// Multiplies the scales axis by axis and leaves rotation out, so under rotated parents with uneven
// scale it is only approximate.
Vector3 Transform::lossyScale() const {
    return parent_ ? Mul(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::right() const { return rotation() * Vector3(1, 0, 0); }
Vector3 Transform::up() const { return rotation() * Vector3(0, 1, 0); }
Vector3 Transform::forward() const { return rotation() * Vector3(0, 0, 1); }

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

// Scales, rotates, then moves, and hands the result to the parent. With position 1, scale 2 and no
// rotation, 3 on the x axis becomes 7.
Vector3 Transform::TransformPoint(const Vector3& p) const {
    Vector3 v = localPosition_ + localRotation_ * Mul(localScale_, p);
    return parent_ ? parent_->TransformPoint(v) : v;
}

// Undoes the steps from the root downwards, in reverse order: 7 minus 1, divided by 2, is 3 again.
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    Vector3 v = parent_ ? parent_->InverseTransformPoint(p) : p;
    return Div(Quaternion::Inverse(localRotation_) * (v - localPosition_), localScale_);
}

Vector3 Transform::TransformDirection(const Vector3& d) const { return rotation() * d; }
Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
}

// Like TransformPoint but without the positions, so scale and rotation apply and moving the object
// has no effect.
Vector3 Transform::TransformVector(const Vector3& v) const {
    Vector3 r = localRotation_ * Mul(localScale_, v);
    return parent_ ? parent_->TransformVector(r) : r;
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    Vector3 r = parent_ ? parent_->InverseTransformVector(v) : v;
    return Div(Quaternion::Inverse(localRotation_) * r, localScale_);
}

void Transform::Translate(const Vector3& delta, bool relativeToSelf) {
    // A delta relative to self is turned by the rotation but not scaled, so its length is in world
    // units.
    SetPosition(position() + (relativeToSelf ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& euler, bool relativeToSelf) {
    Quaternion q = Quaternion::Euler(euler);
    if (relativeToSelf) {
        // Multiplying on the right turns about the object's own axes; the other branch multiplies
        // on the left, about the world axes.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

// Adds up the versions as far as the root, so a raised version on an ancestor shows here without
// the ancestor having to notify its descendants.
uint64_t Transform::hierarchyVersion() const {
    uint64_t v = 0;
    for (const Transform* t = this; t; t = t->parent_) v += t->version_;
    return v;
}

}  // namespace engine
