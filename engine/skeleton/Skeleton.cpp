/*
 * Turns local bone poses into skeleton-space matrices and resolves which attachment a slot shows.
 * The constructor sets up per-character state over the shared data; callers then change poses,
 * skin, slots or IK mixes, and UpdateWorldTransform() brings the matrices up to date. That pass
 * walks the bone list front to back, so a parent has to stand before its children. IK edits local
 * rotations afterwards, and the tail of the list is computed again. World values are stale from a
 * pose change until the next pass.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/BoneAngles.h"

namespace engine {

using detail::AngleDelta;

// ---------------------------------------------------------------- bones and slots

void Bone::SetToSetupPose() {
    x = data_->x;
    y = data_->y;
    rotation = data_->rotation;
    scaleX = data_->scaleX;
    scaleY = data_->scaleY;
}

float Bone::worldRotationX() const { return std::atan2(c, a) * Mathf::Rad2Deg; }
float Bone::worldScaleX() const { return std::sqrt(a * a + c * c); }

// Removes the bone's position, then applies the inverse of the 2x2 matrix. A bone scaled to zero
// along an axis has no inverse, so the result is the origin.
Vector2 Bone::WorldToLocal(Vector2 world) const {
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return {0, 0};
    float dx = world.x - worldX, dy = world.y - worldY;
    return {(d * dx - b * dy) / det, (a * dy - c * dx) / det};
}

std::string_view Slot::attachmentName() const {
    if (attachment < 0 || attachment >= static_cast<int>(data_->attachmentNames.size())) return {};
    return data_->attachmentNames[attachment];
}

// ---------------------------------------------------------------- skeleton

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // Bones and slots keep pointers into bones_, so it gets its full size before they are taken.
    // Growing or shrinking it later would leave them dangling.
    bones_.resize(data_->bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        Bone& b = bones_[i];
        b.data_ = &data_->bones[i];
        b.parent_ = b.data_->parent >= 0 ? &bones_[b.data_->parent] : nullptr;
    }
    slots_.resize(data_->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        s.data_ = &data_->slots[i];
        s.bone_ = &bones_[s.data_->bone];
    }
    if (!data_->defaultSkin.empty()) skin_ = data_->FindSkin(data_->defaultSkin);
    // Copied because the data is const and shared; ikMix_[k] belongs to ikConstraints[k].
    for (const IkConstraintData& ik : data_->ikConstraints) ikMix_.push_back(ik.mix);
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    for (Bone& b : bones_)
        if (b.name() == name) return &b;
    return nullptr;
}
const Bone* Skeleton::FindBone(std::string_view name) const { return const_cast<Skeleton*>(this)->FindBone(name); }

Slot* Skeleton::FindSlot(std::string_view name) {
    for (Slot& s : slots_)
        if (s.name() == name) return &s;
    return nullptr;
}
const Slot* Skeleton::FindSlot(std::string_view name) const { return const_cast<Skeleton*>(this)->FindSlot(name); }

const std::string& Skeleton::skinName() const {
    static const std::string none;
    return skin_ ? skin_->name : none;
}

void Skeleton::SetSkin(std::string_view name) {
    if (name.empty()) {
        skin_ = nullptr;
        return;
    }
    const SkinData* skin = data_->FindSkin(name);
    if (!skin) throw SkeletonError("skeleton \"" + data_->name + "\" has no skin \"" + std::string(name) + "\"");
    skin_ = skin;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& s : slots_) {
        s.attachment = s.baseAttachment = s.data_->setupAttachment;
        s.color = s.baseColor = s.data_->color;
    }
}

void Skeleton::SetAttachment(std::string_view slot, std::string_view attachment) {
    Slot* s = FindSlot(slot);
    if (!s) throw SkeletonError("skeleton \"" + data_->name + "\" has no slot \"" + std::string(slot) + "\"");
    int index = -1;
    if (!attachment.empty()) {
        index = s->data_->FindAttachmentName(attachment);
        if (index < 0)
            throw SkeletonError("skeleton \"" + data_->name + "\" has no attachment \"" + std::string(attachment) +
                                "\" for slot \"" + std::string(slot) + "\"");
    }
    s->attachment = s->baseAttachment = index;
}

const AttachmentData* Skeleton::GetAttachment(int slot, int attachmentName) const {
    if (attachmentName < 0 || slot < 0 || slot >= static_cast<int>(slots_.size())) return nullptr;
    if (skin_) {
        // A skin's row may be shorter than the attachment index or hold null there; both cases
        // fall through to the shared attachments.
        const auto& row = skin_->bySlot[slot];
        if (attachmentName < static_cast<int>(row.size()) && row[attachmentName]) return row[attachmentName];
    }
    const auto& shared = data_->sharedAttachments.bySlot[slot];
    return attachmentName < static_cast<int>(shared.size()) ? shared[attachmentName] : nullptr;
}

void Skeleton::UpdateBone(Bone& bone) const {
    float rad = bone.rotation * Mathf::Deg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    // Rotation times scale. At 90 degrees with scaleX 2 and scaleY 1, la is 0, lb -1, lc 2 and ld
    // 0: the x axis points along +y at length 2.
    float la = cs * bone.scaleX, lb = -sn * bone.scaleY, lc = sn * bone.scaleX, ld = cs * bone.scaleY;
    if (const Bone* p = bone.parent_) {
        bone.a = p->a * la + p->b * lc;
        bone.b = p->a * lb + p->b * ld;
        bone.c = p->c * la + p->d * lc;
        bone.d = p->c * lb + p->d * ld;
        bone.worldX = p->a * bone.x + p->b * bone.y + p->worldX;
        bone.worldY = p->c * bone.x + p->d * bone.y + p->worldY;
    } else {
        // The skeleton's scale enters at the roots and reaches other bones through their parents.
        // With scaleX -1, a root at x 10 lands at worldX -10.
        bone.a = scaleX * la;
        bone.b = scaleX * lb;
        bone.c = scaleY * lc;
        bone.d = scaleY * ld;
        bone.worldX = scaleX * bone.x;
        bone.worldY = scaleY * bone.y;
    }
}

size_t Skeleton::IkIndex(std::string_view constraint) const {
    for (size_t i = 0; i < data_->ikConstraints.size(); ++i)
        if (data_->ikConstraints[i].name == constraint) return i;
    throw SkeletonError("skeleton \"" + data_->name + "\" has no IK constraint \"" + std::string(constraint) + "\"");
}

float Skeleton::ikMix(std::string_view constraint) const { return ikMix_[IkIndex(constraint)]; }

void Skeleton::SetIkMix(std::string_view constraint, float mix) { ikMix_[IkIndex(constraint)] = std::clamp(mix, 0.0f, 1.0f); }

void Skeleton::UpdateWorldTransform() {
    for (Bone& b : bones_) UpdateBone(b);
    for (size_t k = 0; k < data_->ikConstraints.size(); ++k) {
        const IkConstraintData& ik = data_->ikConstraints[k];
        if (ikMix_[k] <= 0) continue;
        SolveIk(ik, ikMix_[k]);
        // Starting at the constraint's first bone covers everything below it, and the next
        // constraint reads current matrices.
        for (size_t i = static_cast<size_t>(ik.bones[0]); i < bones_.size(); ++i) UpdateBone(bones_[i]);
    }
}

void Skeleton::SolveIk(const IkConstraintData& ik, float mix) {
    Bone& first = bones_[ik.bones[0]];
    const Bone& target = bones_[ik.target];
    // The target in the space the first bone's local pose lives in.
    Vector2 t;
    if (const Bone* p = first.parent_) {
        t = p->WorldToLocal(target.worldPosition());
    } else {
        // A root's local pose lies before the skeleton scale, so the scale is divided out of the
        // target.
        t = {scaleX != 0 ? target.worldX / scaleX : 0.0f, scaleY != 0 ? target.worldY / scaleY : 0.0f};
    }
    t = t - Vector2(first.x, first.y);
    float aim = std::atan2(t.y, t.x) * Mathf::Rad2Deg;
    if (ik.bones.size() == 1) {
        // Mixes along the shortest turn: from 170 towards -170 at mix 0.5 the delta is 20, not
        // -340, and the bone ends at 180.
        first.rotation += AngleDelta(first.rotation, aim) * mix;
        return;
    }
    Bone& second = bones_[ik.bones[1]];
    Vector2 offset(second.x * first.scaleX, second.y * first.scaleY);
    float l1 = offset.magnitude();
    float l2 = second.data_->length * std::fabs(second.scaleX * first.scaleX);
    // A link without length would divide by zero below, so the first bone aims alone.
    if (l1 < 1e-6f || l2 < 1e-6f) {
        first.rotation += AngleDelta(first.rotation, aim) * mix;
        return;
    }
    float dist = t.magnitude();
    // Law of cosines. With l1 = l2 = 100, t = (100, 100) and ik.bend 1, the cosine is 0, bend is
    // 90 degrees and a1 is 45 - 45 = 0. The clamp covers unreachable targets: too far straightens
    // the chain, too near folds it.
    float cosBend = std::clamp((dist * dist - l1 * l1 - l2 * l2) / (2 * l1 * l2), -1.0f, 1.0f);
    float bend = std::acos(cosBend) * static_cast<float>(ik.bend);
    float a1 = std::atan2(t.y, t.x) - std::atan2(l2 * std::sin(bend), l1 + l2 * std::cos(bend));
    float theta0 = std::atan2(offset.y, offset.x);
    // a1 is the direction of the line between the joints, but a rotation turns the x axis. theta0,
    // that line's angle inside the first bone, is taken off here and given back in r2, so the sum
    // stays a1 + bend.
    float r1 = (a1 - theta0) * Mathf::Rad2Deg;
    float r2 = (bend + theta0) * Mathf::Rad2Deg;
    first.rotation += AngleDelta(first.rotation, r1) * mix;
    second.rotation += AngleDelta(second.rotation, r2) * mix;
}

}  // namespace engine
