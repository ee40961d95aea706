#pragma once
// Adam's hand holding the phone, the main actor of L095, and the hole in the floor.
//
// Set-up (InitActor), in this order: the hand's base set-up; registers itself with its game input
// and switches input on; joins the flow's state events; listens to NotifyAdamFallEventArgs for
// its lifetime; runs UpdateCallConnection on its object's per-frame stream.
//
// The call (UpdateCallConnection, every frame from the set-up in any flow state): callTimer counts
// the scaled time; from connectedTime on (canConnect, logged once) connectTimer counts too, and at
// connectedHoldTime "Connected" fires and "End" is triggered on the game's current flow, once.
// A press in the animator state "ANM_PhoneGroup_WaitInCallIdle" hangs up and dials again
// ("Cancel", then "Call"), restarting connectTimer; from the callMomCountForAchievement-th
// redial on each redial unlocks "L095_A0". "Interaction" fires "Call" and shows the interaction
// camera; "End" clears that camera's follow target.
//
// The fall (once per visit): the mover stopped, input dropped and the collider off, a drop of
// the local y to fallHeight over fallDuration (InCubic), a shake of 0.5 s, then the collider on,
// one signal level less and "L095_A2". The base keeps clamping the hand into its screen ranges.
//
// HoleTriggerController: every entry of a collider whose own object carries the hand logs
// "Crack Sound!"; from the countToFall-th on it sends AdamFallCommand and logs "Fall Sound!".
#include <string>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/L095/Container/HandHoldingPhoneContainer.h"
#include "engine/animator/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace Codes::Levels::L095 {

class HandHoldingPhoneMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                            public Container::HandHoldingPhoneContainerUser,
                                            public FlowMachine::IOnInteractionEnter,
                                            public FlowMachine::IOnEndEnter {
public:
    ENGINE_TYPE_NAME(HandHoldingPhoneMainActorController)
    static constexpr float kShakeDuration = 0.5f;
    // Logged once, when connectedTime has passed (a redial from then on puts the call off).
    static constexpr const char* kCanConnectLine = "L095: the call may go through now";

    // Scene data.
    engine::Ref<engine::VirtualCamera> cameraInteraction;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::Collider2D> collider2D;
    float connectedTime = 45.0f;
    float connectedHoldTime = 5.0f;
    float fallHeight = -50.0f;
    float fallDuration = 1.5f;
    int callMomCountForAchievement = 5;
    std::string waitInCallIdleState = "ANM_PhoneGroup_WaitInCallIdle";
    std::string callTrigger = "Call";
    std::string cancelTrigger = "Cancel";
    std::string connectedTrigger = "Connected";
    // Run time.
    float callTimer = 0.0f;
    float connectTimer = 0.0f;
    bool canConnect = false;
    bool isConnected = false;
    bool isFalling = false;
    bool hasFallen = false;
    int redialCount = 0;

    void PerformInteraction(bool isPressed) override;
    void PerformMove(engine::Vector2 direction) override;
    void OnInteractionEnter() override;
    void OnEndEnter() override;
    void Fall();

    // The steps (public for tests).
    void UpdateCallConnection(float deltaTime);
    void OnAdamFall();
    void ShakeAfterFall();
    void FinishFall();

protected:
    void InitActor() override;

private:
    void FireTrigger(const std::string& trigger);
};

namespace Container::ViewController {

class HoleTriggerController : public HandHoldingPhoneViewController {
public:
    ENGINE_TYPE_NAME(HoleTriggerController)

    int countToFall = 5;
    int enterCount = 0;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace Container::ViewController

}  // namespace Codes::Levels::L095
