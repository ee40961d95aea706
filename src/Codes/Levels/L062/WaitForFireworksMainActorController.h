#pragma once
// The walking Adam of L062, the one actor the player steers. On foot and on the roof the move
// input walks him; in the climbing game it becomes a climb of the active climber unless the climb
// lockout is on (a locked input is dropped). The interaction press does nothing on foot,
// interacts on the roof and, while climbing, switches climbers unless either lockout is on.
#include "Codes/Levels/Common/Characters/Base/BaseAdamMainActorController.h"
#include "Codes/Levels/L062/Container/WaitForFireworksContainer.h"

namespace Codes::Levels::L062 {

class WaitForFireworksMainActorController : public Common::Characters::Base::BaseAdamMainActorController,
                                            public Container::WaitForFireworksContainerUser {
public:
    ENGINE_TYPE_NAME(WaitForFireworksMainActorController)

    bool lockoutClimberSwitch = false;
    bool lockoutClimb = false;

    void PerformMove(engine::Vector2 input) override;
    void PerformInteraction() override;
    void OnMovePerson(const Container::Event::NotifyMovePersonArgs& args);

protected:
    void InitActor() override;
};

}  // namespace Codes::Levels::L062
