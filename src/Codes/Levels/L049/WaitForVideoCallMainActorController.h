#pragma once
// The phone in Adam's hand, the main actor of L049: moved by the player around the room, a press
// flips the phone's camera between front and back.
//
// Set-up (InitActor), in this order: the hand's base set-up; registers itself with its game
// input and switches input on; joins the flow's state events (OnInteractionEnter, OnEndEnter);
// listens to the pumpkin moment's show and hide events for its lifetime; counts the call on
// its object's per-frame stream.
//
// On "Interaction" the animator's "Call" fires and the interaction camera's object is shown. A
// press, unless the pumpkin moment runs (then the input is ignored entirely), touches what lies
// under the hand and, on the press only, fires "Click" and sends FlipCameraCommand. On "End" the
// interaction camera's follow target is cleared, so the view stays where it is.
//
// UpdateConnection (every frame from the actor's start, in any state): once `connectedTime`
// seconds have passed (isCallReady latches) and no pumpkin moment runs, the call connects once:
// "End" is triggered on the game's current flow, then the animator's "Connected" fires.
#include <string>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L049/Container/WaitForVideoCallContainer.h"
#include "engine/animator/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L049 {

class WaitForVideoCallMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                            public Container::WaitForVideoCallContainerUser,
                                            public FlowMachine::IOnInteractionEnter,
                                            public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(WaitForVideoCallMainActorController)

    // Scene data.
    engine::Ref<engine::VirtualCamera> cameraInteraction;
    engine::Ref<engine::Animator> animator;
    float connectedTime = 45.0f;
    std::string callTrigger = "Call";
    std::string clickTrigger = "Click";
    std::string connectedTrigger = "Connected";
    // Run time.
    float elapsedTime = 0.0f;
    bool isCallReady = false;
    bool hasConnected = false;
    bool isPumpkinHeadShown = false;

    void PerformInteraction(bool isPressed) override;
    void OnInteractionEnter() override;
    void OnEndEnter() override;

    // The steps (public for tests).
    void UpdateConnection(float deltaTime);
    void OnShowPumpkinHead() { isPumpkinHeadShown = true; }
    void OnHidePumpkinHead() { isPumpkinHeadShown = false; }

protected:
    void InitActor() override;

private:
    void FireTrigger(const std::string& trigger);
};

}  // namespace Codes::Levels::L049
