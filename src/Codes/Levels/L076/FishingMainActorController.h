#pragma once
// The main actor of the fishing level: the rod that the player steers. Move moves it like every
// hand; Interact (pressed) pulls the line up: the rod rises to pullUpStartPointHeight at
// pullUpSpeed units a second (trigger "Pull"), at the top the hook's items go to the other side,
// and pullUpInAirDuration later the line is cast back down to castStartPointHeight (out-cubic);
// when the cast arrives the pull is over. While a pull is under way (the model's IsPulling) move
// and interact input are ignored.
//
// A tentacle that grabs the hook forces a pull-up: trigger "Hold", a rise by forcePullUpPosAdded
// over forcePullUpAddPosDuration, a hold of forcePullUpHoldDuration, the hook sprites hidden and
// a normal pull-up; forcePullUpShowHookDelay after the start the hook sprites show again (a timer
// of its own, which a later forced pull-up does not cancel). A new forced pull-up kills the
// running sequence without completing it.
//
// The hand base's clamp holds the rod inside its screen ranges every frame, during these moves too.
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L076/Container/FishingContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L076 {

class FishingMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                   public Container::FishingContainerUser {
public:
    ENGINE_TYPE_NAME(FishingMainActorController)

    // Scene data.
    engine::Ref<engine::Animator> fishingAdamAnimator;
    engine::Ref<engine::Transform> fishHookSpriteGroupLeft;
    engine::Ref<engine::Transform> fishHookSpriteGroupRight;
    float pullUpStartPointHeight = 70.0f;
    float castStartPointHeight = 26.0f;
    float pullUpSpeed = 10.0f;
    float castSpeed = 10.0f;
    float pullUpInAirDuration = 1.0f;
    engine::Vector3 forcePullUpPosAdded{0, 5, 0};
    float forcePullUpAddPosDuration = 0.5f;
    float forcePullUpShowHookDelay = 3.0f;
    float forcePullUpHoldDuration = 1.0f;
    // Run time.
    engine::Sequence forcePullUpSequence;

    void PerformInteraction(bool pressed) override;
    void PerformMove(engine::Vector2 direction) override;
    void PullUp();
    void ForcePullUp();
    void OnHookGrabbed(const Container::Event::NotifyGrabHookEventArgs& args);

protected:
    void InitActor() override;

private:
    bool IsPulling();
    void BeginPulling();
    void OnPullUpTop();
    void CastLine();
    void EndPulling();
    void SetHookSpritesShown(bool shown);
};

}  // namespace Codes::Levels::L076
