/*
 * Carries a pose between one scene object and one skeleton bone, in either direction. Attach
 * registers the link with the host that was given, or else with the nearest one found from the
 * object upwards, and Detach takes it out again. ResolveBone turns the stored name into a bone of
 * the host's current skeleton, which PoseBone then writes from the object's transform and
 * FollowBone reads to place the object. The bone's index is kept per skeleton, so a change of name
 * or host has to reset resolvedFor_.
 */
#include "engine/skeleton/SkeletonBoneLink.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace engine {

namespace {

bool Near(const Vector3& a, const Vector3& b) {
    return std::fabs(a.x - b.x) < 1e-6f && std::fabs(a.y - b.y) < 1e-6f && std::fabs(a.z - b.z) < 1e-6f;
}
}  // namespace

void SkeletonBoneLink::SetBone(std::string_view bone) {
    bone_ = std::string(bone);
    slot_.clear();
    resolvedFor_ = nullptr;
}

void SkeletonBoneLink::SetSlot(std::string_view slot) {
    slot_ = std::string(slot);
    bone_.clear();
    resolvedFor_ = nullptr;
}

// host_ is a plain pointer, so it counts only while hostComponent_ still refers to a component.
SkeletonHost* SkeletonBoneLink::skeleton() const { return hostComponent_ ? host_ : nullptr; }

void SkeletonBoneLink::SetSkeleton(SkeletonHost* host) {
    Detach();
    host_ = host;
    hostComponent_ = host ? Ref<Component>(&host->hostComponent()) : Ref<Component>();
    resolvedFor_ = nullptr;
    if (host && isActiveAndEnabled()) Attach();
}

void SkeletonBoneLink::Attach() {
    // Awake and OnEnable both come here; the flag keeps the link from being added to the host
    // twice.
    if (attached_) return;
    if (!skeleton()) {
        SkeletonHost* found = gameObject().GetComponentInParent<SkeletonHost>();
        host_ = found;
        hostComponent_ = found ? Ref<Component>(&found->hostComponent()) : Ref<Component>();
    }
    if (SkeletonHost* host = skeleton()) {
        host->AddLink(*this);
        attached_ = true;
    }
}

void SkeletonBoneLink::Detach() {
    if (!attached_) return;
    if (SkeletonHost* host = skeleton()) host->RemoveLink(*this);
    attached_ = false;
}

void SkeletonBoneLink::Awake() { Attach(); }
void SkeletonBoneLink::OnEnable() { Attach(); }
void SkeletonBoneLink::OnDisable() { Detach(); }
void SkeletonBoneLink::OnDestroy() { Detach(); }

Bone* SkeletonBoneLink::ResolveBone() {
    SkeletonHost* host = skeleton();
    if (!host || !host->hasSkeleton()) return nullptr;
    Skeleton& sk = host->skeleton();
    // A failed search is kept too, as index -1, so a wrong name is not searched for again until
    // the name, host or skeleton changes.
    if (resolvedFor_ != &sk) {
        resolvedFor_ = &sk;
        boneIndex_ = -1;
        if (!slot_.empty()) {
            if (const Slot* slot = sk.FindSlot(slot_)) boneIndex_ = slot->bone().index();
        } else if (const Bone* bone = sk.FindBone(bone_)) {
            boneIndex_ = bone->index();
        }
        if (boneIndex_ < 0 && !reported_) {
            reported_ = true;
            Log::Error("SkeletonBoneLink on \"" + name() + "\": skeleton \"" + sk.data().name + "\" has no " +
                       (slot_.empty() ? "bone \"" + bone_ : "slot \"" + slot_) + "\"");
        }
        if (boneIndex_ >= 0) reported_ = false;
    }
    return boneIndex_ >= 0 ? &sk.bones()[boneIndex_] : nullptr;
}

void SkeletonBoneLink::PoseBone(SkeletonHost& host, Bone& bone) {
    Skeleton& sk = host.skeleton();
    Transform& t = transform();
    const Bone* parent = bone.parent();
    if (overridePosition) {
        Vector2 s = host.WorldToSkeleton(t.position());
        // Without a parent only the skeleton's scale is divided out: with scaleX -1, a point at x
        // 3 becomes local x -3. A zero scale gives 0 instead of a division by zero.
        Vector2 local = parent ? parent->WorldToLocal(s)
                               : Vector2(sk.scaleX != 0 ? s.x / sk.scaleX : 0.0f, sk.scaleY != 0 ? s.y / sk.scaleY : 0.0f);
        bone.x = local.x;
        bone.y = local.y;
    }
    if (overrideRotation) {
        Vector3 axis = host.hostComponent().transform().InverseTransformDirection(t.right());
        Vector2 v(axis.x, axis.y);
        if (parent) {
            float det = parent->a * parent->d - parent->b * parent->c;
            // Applies the inverse of the parent's 2x2 matrix to the direction. When the parent is
            // squashed flat there is no inverse, and the skeleton-space direction is used as it
            // is.
            if (std::fabs(det) > 1e-12f) v = {(parent->d * axis.x - parent->b * axis.y) / det, (parent->a * axis.y - parent->c * axis.x) / det};
        } else {
            v = {sk.scaleX != 0 ? axis.x / sk.scaleX : 0.0f, sk.scaleY != 0 ? axis.y / sk.scaleY : 0.0f};
        }
        bone.rotation = std::atan2(v.y, v.x) * Mathf::Rad2Deg;
    }
    if (overrideScale) {
        const Vector3 s = t.localScale();
        bone.scaleX = s.x;
        bone.scaleY = s.y;
    }
}

void SkeletonBoneLink::FollowBone(SkeletonHost& host, const Bone& bone) {
    Transform& t = transform();
    Vector3 p = host.SkeletonToWorld(bone.worldPosition());
    Vector3 now = t.position();
    p.z = now.z;
    if (!Near(p, now)) t.SetPosition(p);
    bool mirrored = bone.a * bone.d - bone.b * bone.c < 0;
    if (followRotation) {
        float angle = bone.worldRotationX();
        // On a skeleton mirrored in x, an unrotated bone's x axis points to 180 degrees. Taking
        // 180 off gives 0, and the negative x scale set below does the mirroring instead.
        if (mirrored && followFlip) angle -= 180.0f;
        Quaternion q = host.hostComponent().transform().rotation() * Quaternion::Euler(0, 0, angle);
        t.SetRotation(q);
    }
    if (followFlip) {
        Vector3 s = t.localScale();
        if ((s.x < 0) != mirrored) t.SetLocalScale(Vector3(-s.x, s.y, s.z));
    }
}

}  // namespace engine
