#pragma once
// Adam in level L026: a side-view platform character whose input the level reroutes by his state
// (the model's AdamState), and who plays the level's scripted moments.
//
// Input: in InPot the move becomes GettingOverItInputCommand and Adam does not move; otherwise
// the mover moves him and MoveCoverCommand(x != 0) follows (a release or a purely vertical move
// sends false). Interact is the shared interaction in DefaultWalk only, BreakoutCommand in every
// other state. The "up" press jumps (the jump pose first) when pressed, in DefaultWalk and on the
// ground; its release does nothing.
//
// State reactions: DefaultWalk and RunningBack show the figure whole ("_EnableClip" 0);
// WearingPot and WearingBox switch the input off and freeze the body in place ("Adam is wearing
// pot!" / "Adam is wearing box!"); InPot hides the figure and stops the mover; ReadyToEnd checks
// every frame and requests "End" once, on the first frame Adam stands on the ground (the count
// of the skeleton's ground sensor, or what the sensor overlaps now).
//
// A dropped cover item cuts the figure away: "_EnableClip" 1, "_TopToBottom" 1, "_ClipY" from
// maxClipHeight to minClipHeight in clipTime (linear; the engine's material effects hide world y
// above the value), then the input and the body are released. Leaving WearingPot or WearingBox
// before that (the item still flying, or the cut-away running) stops the cut-away and releases
// the body and the input at once; a catch's lockout then switches the input off for its length.
//
// A reset (NotifyResetAdamArgs) in disguise gives "L026_A0" (once per actor) and DefaultWalk; in
// InPot RunningBack; then, with spotLockout, the smoke-bomb lockout (seconds from the spot, with
// the defaults): 0 "Spot lockout started!", input off, Manual, "SmokeBomb"; 0.3 the bomb shows
// and flies to smokeBombTarget's local place; 1.0 it hides (back to local zero) and the first
// puff; 1.2 Adam's object hidden; 2.0 put back at startWalkEndPos (with moveAdam), "Spot lockout
// ended!", input on, the second puff, Velocity; 2.2 shown again. Every timer is tied to this
// component (they run on while its object is hidden).
//
// Scripted walks (WalkTo): inTween from the start to the arrival; a forced walk facing the
// target; the freeze with the walk unless it is the run back; the arrival (replacing any earlier
// completion of that target) ends the forced walk, sends ResetStageCommand unless it was the run
// back, moves the flow to "Interaction" after the first walk-in, and clears inTween. Without a
// SneakOutSpineController a walk logs "Invalid spine controller! Use the sneak out spine
// controller." and does nothing.
//
// On "End" Adam is put back to DefaultWalk and walks to endWalk; the level leaves "End" by the
// flow's own timer, not by this walk's arrival.
//
// A missing scene reference is an error line naming the field; only the step that needs it is
// skipped.
#include <memory>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L026/Container/SneakOutContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L026 {

namespace Spine {
class SneakOutSpineController;
}

class SneakOutMainActorController : public Common::Characters::Base::BasePlatformMainActorController,
                                    public virtual Modules::InputSystem::Actor::Base::IInputPressUpActor,
                                    public virtual FlowMachine::IOnEndEnter,
                                    public Container::SneakOutContainerUser {
public:
    ENGINE_TYPE_NAME(SneakOutMainActorController)

    static constexpr const char* kSmokeBombAnimation = "SmokeBomb";
    static constexpr const char* kInvalidSpineText = "Invalid spine controller! Use the sneak out spine controller.";

    // Scene data.
    engine::Ref<engine::Renderer> adamRenderer;
    engine::Ref<Modules::InteractableSystem::Core::InteractableMoveTarget> introWalk;
    engine::Ref<Modules::InteractableSystem::Core::InteractableMoveTarget> returnRun;
    engine::Ref<Modules::InteractableSystem::Core::InteractableMoveTarget> endWalk;
    std::shared_ptr<engine::Prefab> poofVFX;
    engine::Ref<engine::Transform> poofContainer;
    engine::Ref<engine::Transform> startWalkEndPos;
    engine::Ref<engine::Transform> poofPoint;
    engine::Ref<engine::Transform> smokeBomb;
    engine::Ref<engine::Transform> smokeBombTarget;
    float maxClipHeight = 12.0f;
    float minClipHeight = 2.0f;
    float clipTime = 0.5f;
    float fadeToBlackDelay = 2.0f;
    float spotPoofDelay = 1.0f;
    float adamToggleInPoofDelay = 0.2f;
    float hiddenTime = 1.0f;
    float smokeBombReleaseDelay = 0.3f;
    bool inTween = false;


    void PerformMove(engine::Vector2 input) override;
    void PerformInteraction() override;
    void OnStartPerformUp(bool pressed) override;
    void OnEndEnter() override;

    bool IsInTween() const { return inTween; }
    // True while Adam's body moves upward (the question cubes ask it).
    bool CanHitQCube() const;
    Spine::SneakOutSpineController* SneakOutSpine() const { return sneakOutSpine_.get(); }
    bool EndTriggered() const { return endTriggered_; }
    bool CoverAchievementDone() const { return coverAchievementDone_; }

    // The handlers (public for tests).
    void OnAdamStateChanged(Container::EAdamState state);
    void OnResetAdam(bool spotLockout, bool moveAdam);
    void OnPotShattered(const engine::Vector3& position, bool moveAdam);
    void ClipUnderCover();
    void WalkTo(Modules::InteractableSystem::Core::InteractableMoveTarget* target, bool returnToStart, bool enterInteraction);

protected:
    void InitActor() override;

private:
    void StartSpotLockout(bool moveAdam);
    void EndSpotLockout(bool moveAdam);
    void PoofToggle(bool showAdam);
    void CheckEnd();
    Container::EAdamState State();
    // Adam's figure's material, or null with an error line naming what is missing.
    engine::Material* AdamMaterial();
    // The end of the cut-away: the input on, the body simulated again with its rotation frozen.
    void GiveBackControl();

    engine::Ref<Spine::SneakOutSpineController> sneakOutSpine_;
    bool endTriggered_ = false;
    bool coverAchievementDone_ = false;
    bool endCheckSubscribed_ = false;
    // From putting a cover item on until the cut-away's end gives the body and input back.
    bool coverControlPending_ = false;
    engine::Tween clipTween_;
};

}  // namespace Codes::Levels::L026
