#pragma once
// Adam's hand, the main actor of L102. It never moves: while the running minigame is in its
// Interaction phase the stick (its value when moved and when let go) becomes a
// ChangeSelectionCommand and the button (press and release) an InteractSelectionCommand; at every
// other time both are dropped. No interactable is touched.
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L102/Container/PaycheckContainer.h"

namespace Codes::Levels::L102 {

class PaycheckMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                    public Container::PaycheckContainerUser {
public:
    ENGINE_TYPE_NAME(PaycheckMainActorController)

    void PerformMove(engine::Vector2 input) override;
    void PerformInteraction(bool pressed) override;

protected:
    void InitActor() override;

private:
    bool InInteraction();
};

}  // namespace Codes::Levels::L102
