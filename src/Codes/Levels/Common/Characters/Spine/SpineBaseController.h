#pragma once
// SpineBaseController: the component every skeletal-animated character carries. It wraps the
// character's SkeletonAnimation and gives the game:
//   - ForcePlayAnimation and its variants: play a clip by name on a track with a speed, looping,
//     blending or not, restarting or not;
//   - SetFaceDirection / LockFacingDir: turn the figure (the art faces left; Right mirrors the
//     skeleton with x scale -1), with a lock that stops the automatic turning of move updates;
//   - skins as a base name plus an action suffix ("_HandsUp");
//   - the move hooks the movers call each time they move the character, empty here (the
//     table-driven controllers choose walk and idle clips in them).
//
// The rule of ForcePlayAnimation is what scripted scenes rely on: a request is skipped when its
// clip name equals CachedState (the last request), unless forceRestart. A skipped request still
// gives its time scale (and, with `instantly`, a zero delay and mix) to the entry track 0 plays,
// so repeating a request changes the speed of the running clip. OnSwitchIntoAnimationState is
// raised on every request, before CachedState takes the new name.
//
// ForcePlayAnimationByTrack shares CachedState with track 0 and, when its request is skipped,
// times track 0's entry and returns track 0's clip duration: levels were written against that.
//
// Creation (Awake): the spine-character row is looked up when spineCharacterId > 10000, the
// base skin name is taken from the skeleton component's initial skin, then OnSpineAwake.
// First frame (Start): SetupSpineData. A subclass that overrides Start calls this one.
//
// Without skeletonAnimation the play and skin operations log an error and do nothing; the
// facing operations store the direction only; show and hide do nothing. Unknown clip or skin
// names are refused by the skeleton runtime (engine::SkeletonError).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Codes/Modules/InteractableSystem/Actors/CharacterInterfaces.h"
#include "cfg/SpineCharacter.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/UIEvent.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/core/Format.h"

namespace Codes::Levels::Common::Characters::Spine {

// Whether move updates may choose walk and idle clips.
enum class EAnimationControlMode { Velocity = 0, Manual = 1 };
ENGINE_ENUM_NAMES(EAnimationControlMode, "Velocity", "Manual")

class SpineBaseController : public engine::Component, public Modules::InteractableSystem::Actors::IWalkAnimation {
public:
    ENGINE_TYPE_NAME(SpineBaseController)

    enum class Direction { Left = 0, Right = 1 };

    // Scene data.
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    // Only an id above 10000 selects a row of the spine-character table.
    int spineCharacterId = -1;
    std::string skinBaseName;
    std::string skinAction;
    std::shared_ptr<const cfg::SpineCharacter> spineCharacterRow;
    bool facingLocked = false;

    // Raised by every play request with CurrentState.
    engine::UIEvent<const std::string&> OnSwitchIntoAnimationState;

    Direction FacingDirection() const { return facingDirection_; }
    EAnimationControlMode AnimControlMode() const { return animControlMode_; }
    // The clip name the last play request ended with (none before the first).
    const std::optional<std::string>& CachedState() const { return cachedState_; }
    // The clip name this controller last set on the skeleton (none before the first).
    const std::optional<std::string>& CurrentState() const { return currentState_; }

    // The skeleton of skeletonAnimation, its current skin (suffix included) and x scale.
    engine::Skeleton& Skeleton();
    std::string SkinName();
    float ScaleX();

    // Plays animName on track 0 (see the rule above).
    void ForcePlayAnimation(const std::string& animName, float timeScale = 1, bool loop = true, bool instantly = false,
                            bool forceRestart = false);
    void PlayAnimationInstantly(const std::string& animName, float timeScale = 1, bool loop = true,
                                bool forceRestart = false);
    // As ForcePlayAnimation, setting the clip on trackIndex; the duration in seconds of the
    // entry it timed (0 when there is none).
    float ForcePlayAnimationByTrack(const std::string& animName, int trackIndex, float timeScale = 1, bool loop = true,
                                    bool instantly = false, bool forceRestart = false);

    // Stores the direction; mirrors the skeleton (Right -1, Left +1) when there is one. The lock
    // is not consulted.
    void SetFaceDirection(Direction dir);
    void LockFacingDir(bool locked) { facingLocked = locked; }
    // Locks, then turns to dir.
    void LockFacingDir(Direction dir);
    void SetAnimControlMode(EAnimationControlMode mode) { animControlMode_ = mode; }

    // What a walk-to target does with the figure: Manual mode while it walks; Velocity mode and
    // no facing lock after; a looping clip played instantly=false; the facing set or locked.
    void TakeWalkControl() override { SetAnimControlMode(EAnimationControlMode::Manual); }
    void ReleaseWalkControl() override {
        facingLocked = false;
        SetAnimControlMode(EAnimationControlMode::Velocity);
    }
    void PlayWalkClip(const std::string& clip, float timeScale, bool forceRestart) override {
        ForcePlayAnimation(clip, timeScale, true, false, forceRestart);
    }
    void Face(Side side) override { SetFaceDirection(side == Side::Left ? Direction::Left : Direction::Right); }
    void LockFacing(Side side) override { LockFacingDir(side == Side::Left ? Direction::Left : Direction::Right); }

    // Virtual operations (the table-driven controllers override the move hooks and the set-up).
    virtual void SetSkinAction(const std::string& action);
    virtual void HideSpineAnimObject();
    // Called by the platform movers with the body's velocity and whether it is off the ground.
    virtual void OnMoveSpinePlatformUpdate(engine::Vector2 move, bool airborne) {}
    // Called by the movers with the move input each time they move the character.
    virtual void OnMoveSpineAnimationUpdate(engine::Vector2 move) {}
    virtual void SetSkin(const std::string& skin);
    virtual void SetSkinAndSkinAction(const std::string& skin, const std::string& action);
    // Run once, on the first frame.
    virtual void SetupSpineData() {}
    virtual void ShowSpineAnimObject();
    // Sets the skin skinBaseName + skinAction, resets the slots to the setup pose and redraws
    // at once, so the new skin shows in this frame.
    virtual void ApplySkin();
    // Run at the end of the creation step.
    virtual void OnSpineAwake() {}

    void Awake() override;
    void Start() override;

protected:
    void SetCachedState(std::optional<std::string> state) { cachedState_ = std::move(state); }
    void SetCurrentState(std::optional<std::string> state) { currentState_ = std::move(state); }
    // The skeleton component when it is set and has skeleton data; else null (after an error
    // line naming `operation` when `report`).
    engine::SkeletonAnimation* Animation(std::string_view operation, bool report = true);

private:
    std::shared_ptr<engine::TrackEntry> Play(const std::string& animName, int trackIndex, float timeScale, bool loop,
                                             bool instantly, bool forceRestart);

    Direction facingDirection_ = Direction::Left;
    EAnimationControlMode animControlMode_ = EAnimationControlMode::Velocity;
    std::optional<std::string> cachedState_;
    std::optional<std::string> currentState_;
    // Room for the states' names, made with the controller: a state's first name moves in there,
    // so the first clip played mid-level allocates nothing either.
    static std::string RoomForStateName();
    std::string cachedRoom_ = RoomForStateName();
    std::string currentRoom_ = RoomForStateName();
    std::string skinRoom_ = RoomForStateName();
};
ENGINE_ENUM_NAMES(SpineBaseController::Direction, "Left", "Right")

}  // namespace Codes::Levels::Common::Characters::Spine
