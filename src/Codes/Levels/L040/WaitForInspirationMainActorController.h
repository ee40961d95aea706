#pragma once
// Adam in his room, the level's main actor: two skeletons, one seated at the easel and one
// standing, swapped as the model's AdamState changes (the animation controller is pointed at
// the one to drive).
//
// The painting cycle, from the moment AdamState becomes Painting: "Paint"; 1 s the picture of
// the last inspiration that went off on the trash can's animator ("PaintCat", "PaintGiorno",
// "PaintDog", "PaintFinal"); 3 s ConsiderPainting and "Idle"; outside "End" 4 s "CrumplePaper"
// and 4.5 s "Crumple"; 6 s the look ends: in "Introduction" it sends "Interaction" and then
// Thinking, in "End" it sends "Exit", else Thinking. Its timers are never cancelled.
//
// Input: moves walk Adam while he stands (Walking), else they turn the current puzzle; the
// interact press while Thinking asks to stand (the bubble closes, then Adam walks); both are
// dropped while Adam is locked (the bubble's sequences, a puzzle's finish, a back turn or the
// curtain pose).
//
// "End" (the Final inspiration on): seated, the painting bulb lights, "Turn" and 2 s later the
// final painting; standing, the standing bulb lights, Adam turns his back (facing Right when his
// world x is below finalInspirationTurnXThreshold, else Left), and 2 s + 3.5 s later walks to
// the end of his walk path (leftEndWalkPath when his x is below rightEndWalkPath's, else
// rightEndWalkPath; "L040: Adam walks to <its name>") and paints there. The base flow has frozen every mover's body at "End":
// that walk is a tween of Adam's transform, which moves the frozen body along, and it freezes
// and releases nothing itself, so the player's controls stay off to the end.
#include <string>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L040/Container/WaitForInspirationContainer.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace Codes::Modules::InteractableSystem::Core {
class InteractableMoveTarget;
}

namespace Codes::Levels::L040 {

namespace Container::ViewController {
class LockingScalableThinkingBubbleController;
class InspirationBulb;
}  // namespace Container::ViewController

class WaitForInspirationMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                              public Container::WaitForInspirationContainerUser,
                                              public FlowMachine::IOnIntroductionEnter,
                                              public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(WaitForInspirationMainActorController)
    static const int PaintCatHash;
    static const int PaintGiornoHash;
    static const int PaintDogHash;
    static const int PaintFinalHash;
    static const int CrumpleHash;

    // Scene data.
    engine::Ref<Container::ViewController::LockingScalableThinkingBubbleController> bubble;
    engine::Ref<engine::Animator> trashCanAnimator;
    engine::Ref<engine::SkeletonAnimation> paintingAdam;
    engine::Ref<engine::SkeletonAnimation> standingAdam;
    engine::Ref<engine::SpriteRenderer> standingShadow;
    engine::Ref<engine::SpriteRenderer> paintingShadow;
    engine::Ref<Modules::InteractableSystem::Core::InteractableMoveTarget> leftEndWalkPath;
    engine::Ref<Modules::InteractableSystem::Core::InteractableMoveTarget> rightEndWalkPath;
    engine::Ref<Container::ViewController::InspirationBulb> paintingInspirationBulb;
    engine::Ref<Container::ViewController::InspirationBulb> standingInspirationBulb;
    float paintTime = 3.0f;
    float paintingAppearDelay = 1.0f;
    float mullTime = 3.0f;
    float crumpleAnimDelay = 1.0f;
    float crumpleAnimTriggerDelay = 1.5f;
    float turnTime = 2.0f;
    float finalInspirationWalkDelay = 3.5f;
    float backTurnInteractionTime = 1.0f;
    float flipCurtainAnimationTime = 2.0f;
    float finalInspirationTurnXThreshold = 1.5f;
    // Run time.
    Container::EInspirationType mostRecentInspiration = Container::EInspirationType::Cat;
    bool lockout = false;
    TesskUtil::Core::FluentExt::RxTimerInfo mullTimer;
    TesskUtil::Core::FluentExt::RxTimerInfo backTurnTimer;

    void PerformMove(engine::Vector2 direction) override;
    void PerformInteraction() override;
    void OnIntroductionEnter() override;
    void OnEndEnter() override;

    // Called by the curtain once Adam has reached it, and by the easel and the plant.
    void PlayFlipCurtain();
    void BackTurn(bool rightOfItem);

    // The walk-path end and the facing the standing end chooses at world x `x`.
    Modules::InteractableSystem::Core::InteractableMoveTarget* FinalSpotFor(float x) const;
    bool FinalFacingIsRight(float x) const { return x < finalInspirationTurnXThreshold; }

protected:
    void InitActor() override;

private:
    using Sender = MorvLib::Module::SimpleEvent::Sender;
    void OnAdamStateChanged(Container::EAdamState state);
    void OnToggleInspiration(const Container::Event::NotifyToggleInspirationArgs& args);
    void OnLockAdamInteraction(const Container::Event::NotifyLockAdamInteractionArgs& args) { lockout = args.isLocked; }
    void StartPainting();
    void TriggerPaintingAnimation();
    void FinishPainting();
    void LookAtPainting();
    void EndFlipCurtain();
    void EndBackTurn();
    void ScheduleFinalWalk();
    void WalkToFinalSpot();
    void OnFinalSpotReached();
    void TurnToPaint();
    void Play(const char* clip);
    void SetSkin(const char* skin);
    void Drive(engine::SkeletonAnimation* skeleton);
    void ShowSeated(bool seated);
    Container::EAdamState State();
    bool hasMullTimer_ = false;
    bool hasBackTurnTimer_ = false;
};

}  // namespace Codes::Levels::L040
