/*
 * Runs a phone call and a fall through the floor for the player's actor. The call advances with
 * time each frame until it connects and requests "End"; a redial sets its hold back. The fall is a
 * chain of tween callbacks started by the hole's event, and isFalling shuts out presses and moves
 * until the chain ends. The call's timers keep running during a fall.
 */
#include "Codes/Levels/L095/HandHoldingPhoneMainActorController.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L095 {

using FlowMachine::StateMachineDefaultDefines;

void HandHoldingPhoneMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    // The inner cast picks the IGameInputActor base reached through IInputMoveActor as the one to
    // register.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this)));
    SwitchInputEnabled(true);
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
    MorvLib::MVCContainer::Listen<Container::Event::NotifyAdamFallEventArgs>(*this, [this] { OnAdamFall(); });
    // Call time counts from this subscription, not from the entry into "Interaction".
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { UpdateCallConnection(engine::Time::deltaTime()); });
}

void HandHoldingPhoneMainActorController::FireTrigger(const std::string& trigger) {
    if (auto* a = animator.get()) a->SetTrigger(trigger);
}

void HandHoldingPhoneMainActorController::OnInteractionEnter() {
    FireTrigger(callTrigger);
    if (auto* cam = cameraInteraction.get()) cam->gameObject().SetActive(true);
}

void HandHoldingPhoneMainActorController::OnEndEnter() {
    if (auto* cam = cameraInteraction.get()) cam->SetFollow(nullptr);
}

void HandHoldingPhoneMainActorController::UpdateCallConnection(float deltaTime) {
    if (isConnected) return;
    callTimer += deltaTime;
    // Two waits in a row: callTimer opens the line once, then connectTimer has to fill up. The
    // frame that opens the line already counts towards the hold: with connectedTime 10,
    // connectedHoldTime 3 and frames of 1 s, the tenth frame sets connectTimer to 1 and the
    // twelfth connects.
    if (callTimer >= connectedTime) {
        if (!canConnect) MorvLib::Core::Logger::D::Info(kCanConnectLine);
        canConnect = true;
    } else if (!canConnect) {
        return;
    }
    connectTimer += deltaTime;
    if (connectTimer < connectedHoldTime) return;
    FireTrigger(connectedTrigger);
    // Closes the early return at the top, so the state change is sent for one connection only.
    isConnected = true;
    auto* manager = Modules::GameManager::InstanceOrNull();
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(StateMachineDefaultDefines::End, manager ? manager->GetCurrentFlow() : nullptr));
}

void HandHoldingPhoneMainActorController::PerformInteraction(bool isPressed) {
    if (isFalling) return;
    auto* a = animator.get();
    // Only a press while layer 0 is in the waiting state is a redial; without an animator there is
    // none. Other presses, and releases, just go on to the base class.
    if (isPressed && a && a->GetCurrentAnimatorStateInfo(0).IsName(waitInCallIdleState)) {
        FireTrigger(cancelTrigger);
        FireTrigger(callTrigger);
        // Only the hold starts over; callTimer and canConnect keep their values, so a redial after
        // the line has opened costs at most connectedHoldTime again.
        connectTimer = 0.0f;
        ++redialCount;
        if (redialCount >= callMomCountForAchievement) Kit::UnlockAchievement("L095_A0", {.logFirst = true});
    }
    AbstractHandMainActorController::PerformInteraction(isPressed);
}

void HandHoldingPhoneMainActorController::PerformMove(engine::Vector2 direction) {
    if (isFalling) return;
    AbstractHandMainActorController::PerformMove(direction);
}

void HandHoldingPhoneMainActorController::OnAdamFall() {
    // hasFallen is not cleared when the fall ends, so later events start no second fall.
    if (!hasFallen) Fall();
}

void HandHoldingPhoneMainActorController::Fall() {
    // Has to come before isFalling is set: PerformMove returns early during a fall, so the zero
    // direction would not reach the base class and the last move could stay in force.
    PerformMove(engine::Vector2::zero());
    isFalling = true;
    hasFallen = true;
    // The collider stays off through the drop and the shake, so the tween carries the actor down
    // without contacts; FinishFall turns it on again.
    if (auto* c = collider2D.get()) c->SetEnabled(false);
    engine::tween::LocalMoveY(transform(), fallHeight, fallDuration)
        .SetEase(engine::Ease::InCubic)
        .OnComplete(*this, [this] { ShakeAfterFall(); });
}

void HandHoldingPhoneMainActorController::ShakeAfterFall() {
    engine::tween::ShakePosition(transform(), kShakeDuration, 1.0f,
                                 {.vibrato = 30, .randomness = 90.0f, .snapping = false, .fadeOut = true, .mode = engine::ShakeRandomness::Full})
        .OnComplete(*this, [this] { FinishFall(); });
}

void HandHoldingPhoneMainActorController::FinishFall() {
    // Input comes back only here, after the shake, not when the drop lands.
    isFalling = false;
    if (auto* c = collider2D.get()) c->SetEnabled(true);
    Send<Container::Command::ChangeSignalLevelCommand>(-1);
    Kit::UnlockAchievement("L095_A2", {.logFirst = true});
}

namespace Container::ViewController {

void HoleTriggerController::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().GetComponent<HandHoldingPhoneMainActorController>()) return;
    ++enterCount;
    MorvLib::Core::Logger::D::Info("Crack Sound!");
    // With countToFall 3, entries one and two only crack, and the third cracks and falls. Later
    // entries send the command again, and the actor's hasFallen ignores it.
    if (enterCount < countToFall) return;
    // The event is dispatched before this returns, so the actor's fall has begun by the time the
    // next line is logged.
    Send<Command::AdamFallCommand>();
    MorvLib::Core::Logger::D::Info("Fall Sound!");
}

}  // namespace Container::ViewController

}  // namespace Codes::Levels::L095
