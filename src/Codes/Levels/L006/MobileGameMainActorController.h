#pragma once
// The main actor of level L006: Adam's right hand over the phone, moved by the move input and
// tapping with the interaction input. A press turns the index finger down over clickTransition
// seconds and, when that turn completes, lets the hand's interaction actor touch what is under
// the finger (so a press released early still touches when its turn is over); a release turns
// it back and touches nothing. Both are told to the reflection and the smudge at once
// (PressReflectionFingerCommand). Every frame the hand's place in its screen ranges goes to the
// model as two ratios (not clamped; a range of zero length gives 0). The automatic taps of the
// introduction (three on the battle button) and of the end (one, shown only, then the battle's
// end and the hand moving aside) are the two public sequences.
//
// RightHandAnimationEvent: an animation event ("OnClickEnd") that makes the hand touch now.
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L006/Container/MobileGameAdContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Codes::Levels::L006 {

class MobileGameMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                      public Container::MobileGameContainerUser {
public:
    ENGINE_TYPE_NAME(MobileGameMainActorController)

    engine::Ref<engine::Transform> battleClickHandPositionPivot;
    engine::Ref<engine::Transform> afterClickBattleHandPositionPivot;
    engine::Ref<engine::Transform> rightHandIndex;
    engine::Vector3 clickFingerRotation{0, 0, 7};
    float clickTransition = 0.2f;
    MorvLib::Types::MinMaxFloat screenHorizontalPositionRange;
    MorvLib::Types::MinMaxFloat screenVerticalPositionRange;

    void PerformMove(engine::Vector2 direction) override;
    void PerformInteraction(bool isPressed) override;
    void Update() override;
    void UpdateScreenPositionRatio();
    void AutoClickBattleOnIntro();
    void AutoClickBattleOnEnding();
    // Whether a tap reaches the phone now: the input component's actions are live (its state and
    // game switches on, the game not paused).
    bool IsTapInputLive();

    // The two ratios for a local position (public for tests).
    static engine::Vector2 ScreenRatios(const engine::Vector3& localPosition, const MorvLib::Types::MinMaxFloat& h,
                                        const MorvLib::Types::MinMaxFloat& v);

protected:
    void InitActor() override;

private:
    bool initialised_ = false;
};

class RightHandAnimationEvent : public engine::Component {
public:
    ENGINE_TYPE_NAME(RightHandAnimationEvent)
    engine::Ref<Modules::InteractableSystem::Actors::InteractableActor> actor;
    void OnClickEnd();
};

}  // namespace Codes::Levels::L006
