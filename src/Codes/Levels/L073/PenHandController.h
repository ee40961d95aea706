#pragma once
// The close-up's hand holding a pen, played in the split view with its own input. It never is
// the game's main actor and is on only while the split view is open.
//
// Every frame, unless the aim is locked, the held sideways keys move the hand along
// handMoveRange (both held: no move), the thumb turns linearly over thumbRotationRange, and, after
// the frame's update, the pen's pivot turns to point at the hand point (AimAngle).
//
// Holding the down key charges: the aim locks, the hand point stays where it is while the hand
// and the pen body go down and the power rises to 1, all over 2 s. Letting go throws (with or
// without a charge before it): input off, the charge stops where it is, the releasing hand
// punches, and the pen's pivot moves 4 x (hand point - pivot) out over MoveOutDuration(power);
// at the move's end the split closes and LaunchPenCommand starts the flying pen.
//
// The split opening resets the close-up (aim free, power 0, the parts at their start) and
// switches the input on transitionDuration later; its closing switches it off. Once the level is
// ready to end the hand stays off and a press does nothing.
#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/L073/Container/WaitClerkChattingContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "MorvLib/Types/MinMax.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L073 {

class PenHandController : public Common::Characters::Base::LevelMainActorController,
                          public Container::WaitClerkChattingContainerUser,
                          public virtual Modules::InputSystem::Actor::Base::IInputPressLeftActor,
                          public virtual Modules::InputSystem::Actor::Base::IInputPressRightActor,
                          public virtual Modules::InputSystem::Actor::Base::IInputPressDownActor {
public:
    ENGINE_TYPE_NAME(PenHandController)
    static constexpr float kChargeDuration = 2.0f;
    static constexpr float kPenBodyBackDuration = 0.3f;
    static constexpr float kMoveOutScale = 4.0f;

    // Scene data.
    engine::Ref<engine::SpriteRenderer> handSpriteRenderer;
    engine::Ref<engine::SpriteRenderer> thumbSpriteRenderer;
    engine::Ref<engine::Transform> handRelease;
    engine::Ref<engine::Transform> penHandPoint;
    engine::Ref<engine::Transform> penPivot;
    engine::Ref<engine::Transform> penBody;
    float handMoveDownY = 0.0f;
    float handMoveSpeed = 1.0f;
    float penBodyDownY = 0.0f;
    MorvLib::Types::MinMaxFloat handMoveRange{-1.0f, 1.0f};
    MorvLib::Types::MinMaxFloat penMoveDurationRange{0.3f, 1.0f};
    MorvLib::Types::MinMaxFloat thumbRotationRange{0.0f, 0.0f};
    // Run time.
    float penBodyStartY = 0.0f;
    float power = 0.0f;
    bool isAimLocked = false;
    engine::Vector3 handStartLocalPosition;
    engine::Vector3 handPointStartLocalPosition;
    engine::Vector3 pivotStartLocalPosition;
    engine::Tween powerTween;
    TesskUtil::Core::FluentExt::RxTimerInfo inputTimer;

    PenHandController() { isSetMainActor = false; }

    void Start() override;
    void Update() override { MoveHand(); }
    void LateUpdate() override { AimPen(); }

    void OnStartPerformLeft(bool) override {}
    void OnStartPerformRight(bool) override {}
    void OnStartPerformDown(bool pressed) override;

    void MoveHand();
    void AimPen();
    bool IsInputOn() const { return inputOn_; }

    // The pen's angle for the hand point's offset (dx, dy) from the pivot: 0 straight up,
    // positive to the left, in [0, 360].
    static float AimAngle(float dx, float dy);
    // The thumb's angle for the hand's local x.
    static float ThumbAngle(float x, const MorvLib::Types::MinMaxFloat& moveRange, const MorvLib::Types::MinMaxFloat& rotationRange);
    // The time the pen takes to leave the close-up at this power (a full charge is the quickest).
    static float MoveOutDuration(float power, const MorvLib::Types::MinMaxFloat& range);
    // A negative angle a as 360 - (-a mod 360); others as they are.
    static float Positive(float angle);

private:
    void SetInput(bool on);
    void OnSplitScreenChanged(bool split);
    void OnReadyToEndChanged(bool ready);
    void Charge();
    void Throw();
    void LaunchPen(engine::Vector2 direction);
    bool ReadyToEnd();
    bool inputOn_ = false;
};

}  // namespace Codes::Levels::L073
