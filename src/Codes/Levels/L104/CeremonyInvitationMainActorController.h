#pragma once
// Adam's hand over the call screen, the main actor of L104, and the level's clock.
//
// Set-up (InitActor), in this order: the hand's base set-up; registers itself with its game input
// and switches input on; joins the flow's state events; runs UpdateConnection on its object's
// per-frame stream. Each press cycles the filter (ChangeFilterCommand) and fires "Click", in any
// state of the flow; a release does nothing more. "Interaction" fires "Call" and shows the call
// camera; "End" clears that camera's follow target.
//
// The call (UpdateConnection, every frame from the set-up in any flow state): callTimer counts the
// scaled time; once it reaches connectedTime, the first frame in which no face dance runs sends
// "End" to the game's current flow and fires "Connected", once.
#include <string>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L104/Container/CeremonyInvitationContainer.h"
#include "engine/animator/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L104 {

namespace Container::ViewController {
class AdamVickeyFaceController;
}

class CeremonyInvitationMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                              public Container::CeremonyInvitationContainerUser,
                                              public FlowMachine::IOnInteractionEnter,
                                              public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(CeremonyInvitationMainActorController)

    // Scene data.
    engine::Ref<engine::VirtualCamera> cameraInteraction;
    engine::Ref<engine::Animator> animator;
    engine::Ref<Container::ViewController::AdamVickeyFaceController> adamVickeyFaceController;
    float connectedTime = 45.0f;
    // Run time.
    float callTimer = 0.0f;
    bool isConnected = false;
    bool isConnectTimeReached = false;
    std::string callTrigger = "Call";
    std::string clickTrigger = "Click";
    std::string connectedTrigger = "Connected";

    void PerformInteraction(bool pressed) override;
    void PerformMove(engine::Vector2 direction) override;
    void OnInteractionEnter() override;
    void OnEndEnter() override;
    // The per-frame step (public for tests).
    void UpdateConnection(float deltaTime);

protected:
    void InitActor() override;

private:
    void FireTrigger(const std::string& trigger);
};

}  // namespace Codes::Levels::L104
