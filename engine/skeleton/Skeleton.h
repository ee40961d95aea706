#pragma once
// A skeleton: one character's pose over shared SkeletonData.
//
// Bones hold a local pose (position, rotation in degrees, scale, in the parent bone's space)
// and, after UpdateWorldTransform(), their transform in skeleton space: the 2x2 matrix
// [a b; c d] and the position (worldX, worldY). ScaleX / ScaleY mirror or scale the whole
// skeleton about its origin (ScaleX -1 mirrors it horizontally). IK constraints run inside
// UpdateWorldTransform(), in file order, after the bones' own transforms.
//
// Slots hold the attachment they show (an index into the slot's attachment names, -1 for none)
// and a colour. What a slot shows is looked up in the current skin first, then among the
// attachments shared by every skin. Each slot keeps a base state (its setup values, changed by
// SetAttachment and SetSlotsToSetupPose) that animation starts from every time it is applied.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

class Skeleton;

class Bone {
public:
    const BoneData& data() const { return *data_; }
    const std::string& name() const { return data_->name; }
    int index() const { return data_->index; }
    Bone* parent() const { return parent_; }

    // Local pose.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    void SetToSetupPose();

    // Skeleton-space transform, as of the last UpdateWorldTransform().
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
    Vector2 worldPosition() const { return {worldX, worldY}; }
    // The direction of the bone's x axis in skeleton space, in degrees.
    float worldRotationX() const;
    // The length of the bone's x axis in skeleton space.
    float worldScaleX() const;
    // A point of this bone's space in skeleton space, and back.
    Vector2 LocalToWorld(Vector2 local) const { return {a * local.x + b * local.y + worldX, c * local.x + d * local.y + worldY}; }
    Vector2 WorldToLocal(Vector2 world) const;

private:
    friend class Skeleton;
    const BoneData* data_ = nullptr;
    Bone* parent_ = nullptr;
};

class Slot {
public:
    const SlotData& data() const { return *data_; }
    const std::string& name() const { return data_->name; }
    int index() const { return data_->index; }
    Bone& bone() const { return *bone_; }

    // What is shown now (set by animation).
    int attachment = -1;
    Color color = Color::white();
    // What animation starts from.
    int baseAttachment = -1;
    Color baseColor = Color::white();

    // The attachment's name; empty for none.
    std::string_view attachmentName() const;

private:
    friend class Skeleton;
    const SlotData* data_ = nullptr;
    Bone* bone_ = nullptr;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }

    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    Bone& rootBone() { return bones_.front(); }

    Bone* FindBone(std::string_view name);
    const Bone* FindBone(std::string_view name) const;
    Slot* FindSlot(std::string_view name);
    const Slot* FindSlot(std::string_view name) const;

    // The current skin (null: only the shared attachments) and its name ("" for none).
    const SkinData* skin() const { return skin_; }
    const std::string& skinName() const;
    // Sets the skin by name; "" clears it. An unknown name throws SkeletonError naming it and
    // leaves the skin as it was. The slots keep the attachments they show; what those names
    // resolve to comes from the new skin (call SetSlotsToSetupPose to show its setup).
    void SetSkin(std::string_view name);
    void SetSkin(const SkinData* skin) { skin_ = skin; }

    void SetToSetupPose();
    void SetBonesToSetupPose();
    // Every slot back to its setup attachment and colour, shown and as the base state.
    void SetSlotsToSetupPose();
    // Shows `attachment` on the slot from now on (the base state); "" shows nothing. Throws
    // SkeletonError for an unknown slot or a name no skin has for it.
    void SetAttachment(std::string_view slot, std::string_view attachment);

    // The attachment a slot's state resolves to under the current skin; null when none.
    const AttachmentData* GetAttachment(int slot, int attachmentName) const;
    const AttachmentData* CurrentAttachment(const Slot& slot) const { return GetAttachment(slot.index(), slot.attachment); }

    float scaleX = 1, scaleY = 1;
    Color color = Color::white();

    // How much an IK constraint applies now (0..1; the file's mix at first). An unknown name
    // throws SkeletonError.
    float ikMix(std::string_view constraint) const;
    void SetIkMix(std::string_view constraint, float mix);

    void UpdateWorldTransform();

private:
    void UpdateBone(Bone& bone) const;
    void SolveIk(const IkConstraintData& ik, float mix);
    size_t IkIndex(std::string_view constraint) const;

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    const SkinData* skin_ = nullptr;
    std::vector<float> ikMix_;
};

}  // namespace engine
