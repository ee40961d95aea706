#pragma once
// The hairdresser's hand with the cutter, the main actor of L061: moved by the player over the
// hair; a press cuts at the cutter's centre (the hand's position) with the hair's own radius.
//
// Set-up (InitActor): the hand's base set-up; registers itself with its game input, input off;
// joins the flow's state events. "Interaction" switches the input on, "End" off again. After a
// cut that removed hair it logs "L061: <n> triangles of hair are left" (n the uncut ones; "1 triangle ... is" for one), and
// "L061: the last of the hair is cut" when none is left.
#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L061/Container/HaircutContainer.h"
#include "Codes/Levels/L061/HaircutMeshController.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L061 {

class HaircutMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                   public Container::HaircutContainerUser,
                                   public FlowMachine::IOnInteractionEnter,
                                   public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(HaircutMainActorController)

    // Scene data.
    engine::Ref<HaircutMeshController> hair;

    void PerformInteraction(bool isPressed) override;
    void OnInteractionEnter() override { SwitchInputEnabled(true); }
    void OnEndEnter() override { SwitchInputEnabled(false); }

    // One cut at the hand's position (public for tests).
    void Cut();

protected:
    void InitActor() override;
};

}  // namespace Codes::Levels::L061
