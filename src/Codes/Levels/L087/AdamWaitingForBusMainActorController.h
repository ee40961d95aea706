#pragma once
// Adam walking about the snowy bus stop: the level flow's main actor. Walking, facing and
// interaction are the base's. He follows the model's ViewState: while the screen is not split he
// takes input and wears "Adam_MidAge_Winter"; while it is split (the hands make fire) he has no
// input and wears "Adam_MidAge_SetFire".
//
// The walk to the log frees his input again 0.1 s after his arrival, as every walk-to target
// does, although the screen is split by then: during the fire-making both he and the hands take
// the move input, and the log can be used again (which ends the fire-making).
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L087/Container/WaitingForBusContainer.h"

namespace Codes::Levels::L087 {

class AdamWaitingForBusMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                             public Container::WaitingForBusContainerUser {
public:
    ENGINE_TYPE_NAME(AdamWaitingForBusMainActorController)
    static constexpr const char* kWinterSkin = "Adam_MidAge_Winter";
    static constexpr const char* kSetFireSkin = "Adam_MidAge_SetFire";

    // The handler of ViewState (public for tests).
    void OnAdamControlChanged(EViewState state);

protected:
    void InitActor() override;

private:
    Container::Model::AdamWaitingForBusModel* model_ = nullptr;
};

}  // namespace Codes::Levels::L087
