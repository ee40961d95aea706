#pragma once
// WaitInSubwayModel: what the subway-wait level keeps of Adam and of the passenger who wants the
// seat. Both start at rest: Adam holds the right handle, the seat taker is idle.
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L038::Container {

enum class EAdamState { RightHand, LeftAndRightHands, Freestanding, Falling, Hanging, Sitting, Resetting };
enum class ESeatTakerState { Idle, Seeking, Taking, Sitting, Leaving };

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
