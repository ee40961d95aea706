#pragma once
// The mouse cursor over the computer, the level's main actor. While the bus game runs it sends
// ChangeGameSteeringCommand every frame: true while the interaction input is held (read first)
// and the cursor is over the game page's Steer button (the app button its hover ray finds: the
// scene's interactable actor detects by ray), else false; once the game stops it sends
// nothing and the steering keeps its last value. A press clicks what the cursor is on, then
// pulses the cursor: down to clickScale over clickDownDuration and, at the same moment, a second
// tween back to 1 over clickUpDuration (out-back) after clickDownDuration; an earlier pulse is
// not stopped.
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L052/Container/WaitForDownloadContainer.h"

namespace Codes::Levels::L052 {

namespace Container::WebDownloadApp {
class WebAppClickableItem;
}

class WaitForDownloadMainActorController : public Common::Characters::Base::AbstractMouseMainActorController,
                                           public Container::WaitForDownloadContainerUser {
public:
    ENGINE_TYPE_NAME(WaitForDownloadMainActorController)
    float clickScale = 0.95f;
    float clickDownDuration = 0.1f;
    float clickUpDuration = 0.2f;

    void PerformInteraction(bool isPressed) override;
    void UpdateSteering();
    bool IsHoveringSteerButton();

protected:
    void InitActor() override;
};

}  // namespace Codes::Levels::L052
