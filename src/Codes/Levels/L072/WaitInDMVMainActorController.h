#pragma once
// The main actor of L072: Adam's writing arm over the clipboard. Move input moves the hand with
// the pen (clamped to screenXRange and screenYRange); holding the interaction button turns the
// hand into the writing pose (0.2 s) and puts the pen down, releasing it lifts the pen. In a
// no-draw zone a press shakes the arm and plays the cannot-draw sound instead, and a drawing pen
// dragged into one lifts. The arm tilts with its x, and moving past boardViewTriggerRangeX slides
// the board view to the other half (with hysteresis).
//
// The stand-ups: at 68 the hand goes to the call position (1 s), the ticket drops, after 3 s the
// hand comes back (1 s; SitDown and the Left board view when the way back starts, the input when
// it ends) and "L072_A0" unlocks achievementDelay seconds after the stand-up began. At 89 the hand
// goes to the call position for good. A pen that is down (or going down) when a stand-up begins
// is lifted first, so the automatic moves never draw.
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L072/Container/WaitInDMVContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L072 {

namespace Audio {
class L072SoundControl;
}

class WaitInDMVMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                     public Container::WaitInDMVContainerUser {
public:
    ENGINE_TYPE_NAME(WaitInDMVMainActorController)

    // Scene data.
    engine::Ref<engine::Animator> ticketAnimator;
    engine::Ref<engine::Transform> penPoint;
    engine::Ref<engine::Transform> rightHand;
    engine::Ref<engine::Transform> rightArm;
    MorvLib::Types::MinMaxFloat boardViewTriggerRangeX{-1.0f, 1.0f};
    engine::Vector2 armMovePositionOnCall;
    float handRotationAmountOnDraw = 20.0f;
    MorvLib::Types::MinMaxFloat armRotationRangeZ;
    MorvLib::Types::MinMaxFloat armPositionRangeX;
    MorvLib::Types::MinMaxFloat leftScreenRangeY;
    MorvLib::Types::MinMaxFloat rightScreenRangeY;
    float achievementDelay = 2.0f;

    void PerformMove(engine::Vector2 input) override;
    void PerformInteraction(bool pressed) override;
    void StandUpFake();
    void StandUpReal();

    // 'a' for a >= 0, else 360 - (-a mod 360).
    static float NormalizeAngle(float a);
    // The actor's z angle for a local x (the formula of UpdateArmRotation).
    float ArmAngleFor(float localX) const;

    bool IsStandingUp() const { return isStandingUp; }
    bool IsDrawing() const { return isDrawing; }
    bool IsRealNumberCalled() const { return isRealNumberCalled; }
    // The handlers (public for tests).
    void OnCallNumberChanged(int number);
    void OnStandUpStateChanged(Container::EAdamStandUpState state);

protected:
    void InitActor() override;

private:
    void OnPenDown();
    void RejectDraw();
    void ReturnToSeat();
    void UnlockTicketAchievement();
    void UpdateBoardView();
    void UpdatePenPoint();
    void UpdateArmRotation();
    void OnMovingChanged(bool moving);

    bool isStandingUp = false;
    bool isRealNumberCalled = false;
    bool isPenInNoDrawZone = false;
    bool isDrawing = false;
    bool penPressed = false;
    engine::Vector3 initialHandEulerAngles;
    engine::Vector2 initialLocalPosition;
    engine::Vector2 initialArmLocalPosition;
    engine::Vector3 initialEulerAngles;
    Container::Model::WaitInDMVModel* model = nullptr;
    engine::Ref<Audio::L072SoundControl> soundControl;
    engine::ReactiveProperty<bool> isMoving{false};
};

}  // namespace Codes::Levels::L072
