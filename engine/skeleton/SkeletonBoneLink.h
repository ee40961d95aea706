#pragma once
// Ties a scene object to one bone (or to a slot's bone) of the nearest skeleton component at
// or above it (or the one given with SetSkeleton).
//   Follow (0):   each update moves the object to the bone: its world position (z kept), its
//                 world rotation (when followRotation) and, when followFlip, the sign of its
//                 x scale follows a mirrored skeleton. Attachment points ("Top", "Hand") are
//                 links in this mode; other objects parent under them.
//   Override (1): each update poses the bone from the object instead: the bone takes the
//                 object's position (when overridePosition) and rotation (when
//                 overrideRotation) and scale (when overrideScale: the object's local x and y
//                 scale), after the animation is applied and before world transforms and IK,
//                 so the animation goes on underneath. IK targets are bones driven this way.
// An unknown bone or slot name is an error line naming the object and the name, once; the
// link then does nothing until it is given a name the skeleton has.
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {

class SkeletonHost;
class Bone;

enum class SkeletonBoneLinkMode { Follow = 0, Override = 1 };

class SkeletonBoneLink : public Component {
public:
    ENGINE_TYPE_NAME(SkeletonBoneLink)

    const std::string& boneName() const { return bone_; }
    void SetBone(std::string_view bone);
    // Follows the bone the slot is on.
    void SetSlot(std::string_view slot);
    SkeletonBoneLinkMode mode() const { return mode_; }
    void SetMode(SkeletonBoneLinkMode mode) { mode_ = mode; }

    bool followRotation = true;
    bool followFlip = true;
    bool overridePosition = true;
    bool overrideRotation = true;
    bool overrideScale = false;

    // The skeleton component it works on; by default the nearest at or above the object.
    SkeletonHost* skeleton() const;
    void SetSkeleton(SkeletonHost* host);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Used by the skeleton component.
    Bone* ResolveBone();
    void PoseBone(SkeletonHost& host, Bone& bone);
    void FollowBone(SkeletonHost& host, const Bone& bone);

private:
    void Attach();
    void Detach();

    std::string bone_, slot_;
    SkeletonBoneLinkMode mode_ = SkeletonBoneLinkMode::Follow;
    Ref<Component> hostComponent_;
    SkeletonHost* host_ = nullptr;
    bool attached_ = false;
    const void* resolvedFor_ = nullptr;  // the skeleton the bone index belongs to
    int boneIndex_ = -1;
    bool reported_ = false;
};

}  // namespace engine
