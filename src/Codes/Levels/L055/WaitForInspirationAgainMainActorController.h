#pragma once
// Adam the painter, the level's main actor: two skeletons, one seated at the easel and one
// standing, swapped as the model's AdamState changes (the animation controller is pointed at the
// one to drive).
//
// The painting cycle of a picture, from StartPainting at 0 s: "Paint" (Adam may not stand); 1 s
// MaterializePaintingCommand; 2 s "Idle"; 3 s "RightHand_Transition_SwipePaper"; 3.7 s
// "RightHand_SwipePaper"; 4.5 s SetAsidePaintingCommand; 5 s the idle action; 5.5 s
// FinishPainting: Adam may stand, the bubble shrinks and opens, "Think", and the next
// inspiration is scheduled (the bulbs flash 1 s before it opens): Rabbit 8 s after the intro
// picture (which also sends "Interaction"), StillLife and Duck 3 s after the picture before.
// Its timers are never cancelled.
//
// Input by posture: seated moves go to the line puzzle, the interact press while Adam may stand
// asks to stand (the bubble closes, then Adam stands); standing and holding moves walk, the
// interact press touches what is in reach. All input is dropped while locked (the bubble's
// sequences, a solved puzzle, the curtain turn).
//
// "End": the bubble closes; seated Adam stands up; he walks to the end spot his place picks.
#include <string>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L055/Container/WaitForInspirationAgainContainer.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace Codes::Modules::InteractableSystem::Core {
class InteractableMoveTarget;
}

namespace Codes::Levels::L055 {

namespace Container::ViewController {
class LockingScalableThinkingBubbleController;
class InspirationBulb;
class ItemController;
}  // namespace Container::ViewController

class WaitForInspirationAgainMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                                   public Container::WaitForInspirationAgainContainerUser,
                                                   public FlowMachine::IOnIntroductionEnter,
                                                   public FlowMachine::IOnInteractionEnter,
                                                   public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(WaitForInspirationAgainMainActorController)
    using MoveTarget = Modules::InteractableSystem::Core::InteractableMoveTarget;

    // Scene data.
    engine::Ref<Container::ViewController::LockingScalableThinkingBubbleController> bubble;
    engine::Ref<engine::SkeletonAnimation> sittingSkeletonAnimation;
    engine::Ref<engine::SkeletonAnimation> standingSkeletonAnimation;
    engine::Ref<engine::SpriteRenderer> standingShadow;
    engine::Ref<engine::SpriteRenderer> paintingShadow;
    engine::Ref<engine::Transform> itemContainer;
    std::vector<engine::Ref<Container::ViewController::InspirationBulb>> inspirationBulbs;
    engine::Ref<MoveTarget> defaultEndWalk;
    engine::Ref<MoveTarget> middleEndWalk;
    engine::Ref<MoveTarget> topEndWalk;
    float firstInspirationDelay = 8.0f;
    float bulbForewarnTime = 1.0f;
    float betweenInspirationTime = 3.0f;
    float paintTime = 2.0f;
    float paintMaterializationDelay = 1.0f;
    float considerTime = 1.0f;
    float setAsideDelay = 1.5f;
    float swipeTime = 1.0f;
    float setAsideAnimTime = 0.7f;
    float swipeAnimTime = 1.3f;
    float turnCurtainAnimationTime = 2.0f;
    // Run time.
    engine::Ref<Container::ViewController::ItemController> heldItem;
    bool lockout = false;
    bool canStand = false;
    bool facingBack = false;
    Container::EAdamState lastAdamState = Container::EAdamState::Sitting;

    void PerformMove(engine::Vector2 input) override;
    void PerformInteraction() override;
    void OnIntroductionEnter() override;
    void OnInteractionEnter() override;
    void OnEndEnter() override;

    // Called by the level.
    bool CanEndLevel() const { return canStand && !lockout; }
    void TurnBack(bool faceLeft);
    void FaceInteractable(bool faceLeft);
    Container::ViewController::ItemController* GetItem() const { return heldItem.get(); }
    void PickupItem(Container::ViewController::ItemController* item);
    // The end spot for Adam at `position`.
    MoveTarget* EndSpotFor(const engine::Vector3& position) const;

    // The steps (public for tests).
    void StartPainting(Container::EInspirationType type);
    void OnAdamStateChanged(Container::EAdamState state);
    void OnToggleCurtain();
    void OnLockAdamInput(const Container::Event::NotifyLockAdamInputArgs& args);

protected:
    void InitActor() override;

private:
    void OnToggleInspiration(const Container::Event::NotifyToggleInspirationArgs& args);
    void ConsiderPainting(Container::EInspirationType type);
    void FinishPainting(Container::EInspirationType type);
    void ScheduleInspiration(Container::EInspirationType next, float delay);
    void Play(const char* clip, bool instantly = false);
    void SetSkin(const char* skin);
    void ActIdle();
    void Face(bool left);
    Container::EAdamState State() const;
};

}  // namespace Codes::Levels::L055
