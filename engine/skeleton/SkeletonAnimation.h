#pragma once
// The skeleton components: SkeletonAnimation (a renderer in the world) and SkeletonGraphic (a
// UI graphic on a canvas). Both are a SkeletonHost: skeleton data, a Skeleton, an
// AnimationState, bone overrides and links, and the drawn quads.
//
//   auto& sk = go.AddComponent<SkeletonAnimation>();
//   sk.SetSkeletonDataName("Adam_SkeletonData");      // Resources "Skeletons/Adam_SkeletonData"
//   sk.SetInitialSkin("Adam_Young_Default");          // else the file's default skin
//   sk.SetInitialAnimation("Idle", true);             // else the file's default clip
//   sk.state().SetAnimation(0, "Walk", true);
//
// The skeleton is made when the component wakes (or when data is set after that, or on the
// first use of skeleton() / state()): initial skin, setup pose, initial clip on track 0.
//
// Every frame, in the Animation phase (after the tweens), while the component is enabled and
// its object active: the state advances by the scaled frame time (unscaled when
// `unscaledTime`) x `timeScale`, the tracks are applied over the setup pose, the bone overrides
// are written (code overrides, then links in Override mode, in the order they were enabled),
// world transforms and IK are computed, links in Follow mode move their objects, the quads are
// rebuilt, and then the state's callbacks run. ForceUpdate() does the part after the
// animation (overrides, world, followers, quads) at once: after SetSkin it makes the new skin
// show in the same frame.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonDrawList.h"
#include "engine/ui/Graphic.h"

namespace engine {

class SkeletonBoneLink;
class SkeletonRenderSeparator;
class Transform;

class SkeletonHost {
public:
    virtual ~SkeletonHost();

    // Skeleton data. SetSkeletonDataName loads it by name (SkeletonData::Load; throws
    // SkeletonDataError). Setting data again makes a new skeleton and state.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    void SetSkeletonDataName(std::string_view name);
    const std::shared_ptr<const SkeletonData>& skeletonData() const { return data_; }
    bool hasSkeleton() const { return data_ != nullptr; }

    // Read when the skeleton is made.
    void SetInitialSkin(std::string skin) { initialSkin_ = std::move(skin); }
    // The initial skin's name: the one set, else the file's default skin ("" for none).
    const std::string& initialSkinName() const;
    void SetInitialAnimation(std::string clip, bool loop);
    const std::string& initialAnimationName() const;
    bool initialLoop() const { return initialLoop_; }

    // The skeleton and its state (made now when needed). Without data they throw SkeletonError.
    Skeleton& skeleton();
    AnimationState& state();

    // The current skin; SetSkin throws SkeletonError for an unknown name (nothing changes).
    const std::string& skinName() const;
    void SetSkin(std::string_view skin);
    void SetToSetupPose();
    void SetSlotsToSetupPose();
    // Mirror or scale the whole skeleton (ScaleX -1 turns art that faces left to the right).
    float scaleX() const;
    void SetScaleX(float s);
    float scaleY() const;
    void SetScaleY(float s);

    // Multiplies the frame time for this skeleton (on top of the state's own time scale).
    float timeScale = 1;
    // Advance by unscaled frame time (menus shown while the game is paused).
    bool unscaledTime = false;

    // One frame by hand (what the Animation phase does).
    void Advance(float deltaTime);
    // Overrides, world transforms, followers and quads now, without advancing the animation.
    void ForceUpdate();

    // Bones. FindBone is null for an unknown name; the others throw SkeletonError.
    Bone* FindBone(std::string_view name);
    // Sets a bone's local position and / or rotation (parent bone's space, degrees) after each
    // application of the animation, until cleared.
    void SetBoneOverride(std::string_view bone, std::optional<Vector2> localPosition, std::optional<float> localRotation);
    void ClearBoneOverride(std::string_view bone);
    void ClearBoneOverrides();
    // Where a bone (or a slot's bone) is in the world, and the world angle of its x axis.
    Vector3 BoneWorldPosition(std::string_view bone);
    float BoneWorldRotation(std::string_view bone);
    Vector3 SlotWorldPosition(std::string_view slot);
    // Skeleton space <-> world, through the component's transform.
    Vector3 SkeletonToWorld(Vector2 point) const;
    Vector2 WorldToSkeleton(const Vector3& point) const;

    // The quads as of the last update; world corners follow the component's transform now.
    const SkeletonDrawList& drawList() const;

    // Skeleton units -> units of the component's transform (1 in the world, pixels per unit
    // on a canvas).
    virtual float unitScale() const { return 1.0f; }

    // Used by SkeletonBoneLink and SkeletonRenderSeparator.
    void AddLink(SkeletonBoneLink& link);
    void RemoveLink(SkeletonBoneLink& link);
    void SetSeparator(SkeletonRenderSeparator* separator) { separator_ = separator; }

    virtual Component& hostComponent() = 0;
    const Component& hostComponent() const { return const_cast<SkeletonHost*>(this)->hostComponent(); }

protected:
    void HostAwake();
    void HostOnEnable();
    void HostOnDisable();
    void HostOnDestroy();
    // The part's sorting when no separator gives one.
    virtual int baseSortingLayerID() const { return 0; }
    virtual int baseSortingOrder() const { return 0; }
    virtual std::shared_ptr<Material> partMaterial() const { return nullptr; }
    virtual bool drawsOnCanvas() const { return false; }
    void BuildQuads();
    const std::vector<SkeletonQuad>& builtQuads() const { return drawList_.quads; }
    const std::vector<SkeletonDrawPart>& builtParts() const { return drawList_.parts; }

private:
    void EnsureSkeleton();
    void Initialize();
    void ApplyOverrides();
    void UpdateFollowers();
    Bone& RequireBone(std::string_view name);

    struct BoneOverride {
        bool position = false, rotation = false;
        Vector2 localPosition;
        float localRotation = 0;
    };

    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    std::string initialSkin_, initialAnimation_;
    bool initialLoop_ = true;
    bool initialAnimationSet_ = false;
    bool awoken_ = false;
    std::vector<BoneOverride> overrides_;
    bool anyOverride_ = false;
    std::vector<SkeletonBoneLink*> links_;
    SkeletonRenderSeparator* separator_ = nullptr;
    mutable SkeletonDrawList drawList_;
    bool registered_ = false;
};

class SkeletonAnimation : public Renderer, public SkeletonHost {
public:
    ENGINE_TYPE_NAME(SkeletonAnimation)
    SkeletonAnimation() = default;

    void Awake() override { HostAwake(); }
    void OnEnable() override { HostOnEnable(); }
    void OnDisable() override { HostOnDisable(); }
    void OnDestroy() override { HostOnDestroy(); }
    Component& hostComponent() override { return *this; }

    // The box of the quads in the object's space.
    Bounds localBounds() const override;
    // Each attachment as its stand-in (a rounded shape of its rectangle in the colour of its
    // region's name, tinted by its colour): the pictures are not loaded yet. With more than one
    // part (a render separator), the parts sort on their own.
    void Draw(DrawContext& context) const override;
    int drawPartCount() const override;
    void GetDrawPartSorting(int part, int& sortingLayerId, int& sortingOrder) const override;
    void DrawPart(DrawContext& context, int part) const override;

    // Draws every part whose material is `original` with `replacement` instead.
    void SetMaterialOverride(const std::shared_ptr<Material>& original, std::shared_ptr<Material> replacement);
    void RemoveMaterialOverride(const std::shared_ptr<Material>& original);
    bool HasMaterialOverride(const std::shared_ptr<Material>& original) const;

protected:
    int baseSortingLayerID() const override { return sortingLayerID(); }
    int baseSortingOrder() const override { return sortingOrder(); }
    std::shared_ptr<Material> partMaterial() const override;
    std::shared_ptr<Material> FallbackMaterial() const override;

private:
    std::vector<std::pair<std::shared_ptr<Material>, std::shared_ptr<Material>>> materialOverrides_;
};

class SkeletonGraphic : public Graphic, public SkeletonHost {
public:
    ENGINE_TYPE_NAME(SkeletonGraphic)
    SkeletonGraphic() = default;

    void Awake() override { HostAwake(); }
    void OnEnable() override { HostOnEnable(); }
    void OnDisable() override { HostOnDisable(); }
    void OnDestroy() override { HostOnDestroy(); }
    Component& hostComponent() override { return *this; }

    // Canvas units per skeleton unit (100 by default).
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float v) { pixelsPerUnit_ = v > 0 ? v : 1.0f; }
    float unitScale() const override { return pixelsPerUnit_; }

    // Every part at the graphic's place in its canvas, as the world component draws its parts.
    void Draw(DrawContext& context) const override;

protected:
    std::shared_ptr<Material> partMaterial() const override { return material(); }
    bool drawsOnCanvas() const override { return true; }

private:
    float pixelsPerUnit_ = 100.0f;
};

}  // namespace engine
