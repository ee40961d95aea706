#pragma once
// WaitInSubwayModel: what the subway-wait level keeps of Adam and of the passenger who wants the
// seat. Both start at rest: Adam holds the right handle, the seat taker is idle. A new
// subscriber hears the current value at once; setting the value already held notifies nobody.
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L038::Container {

// Adam holds the right handle only; both handles; stands without holding; has just lost his
// balance; hangs from the handles (the hanging rig); sits on the seat; walks back to his place.
enum class EAdamState { RightHand, LeftAndRightHands, Freestanding, Falling, Hanging, Sitting, Resetting };
// The passenger who wants the seat: idle; walking to the seat; taking the seat Adam left;
// sitting on it; walking away.
enum class ESeatTakerState { Idle, Seeking, Taking, Sitting, Leaving };
// The hanging rig starts trying to grab, or lets go.
enum class EHangState { Start, Stop };
enum class EHand { Left, Right };
// Which of Adam's hands a handle serves at the start.
enum class EInitialHandleState { HeldByLeft, HeldByRight, NotHeld };
ENGINE_ENUM_NAMES(EAdamState, "RightHand", "LeftAndRightHands", "Freestanding", "Falling", "Hanging", "Sitting", "Resetting")
ENGINE_ENUM_NAMES(ESeatTakerState, "Idle", "Seeking", "Taking", "Sitting", "Leaving")

class WaitInSubwayModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EAdamState> AdamState{EAdamState::RightHand};
    engine::ReactiveProperty<ESeatTakerState> SeatTakerState{ESeatTakerState::Idle};

protected:
    void OnInit() override {
        AdamState.SetValue(EAdamState::RightHand);
        SeatTakerState.SetValue(ESeatTakerState::Idle);
    }
};

}  // namespace Codes::Levels::L038::Container
