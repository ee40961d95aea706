/*
 * Connects touch areas, cameras and level flow through three independent controllers, each of
 * which subscribes in Start and then waits: for the cup state, for trigger contacts or for the
 * flow's end. What they cause elsewhere goes out as commands.
 */
#include "Codes/Levels/L033/Container/ViewController/ScreenControllers.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Levels/L033/WaitInPlaneMainActorController.h"
#include "Codes/Modules/GameManager.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L033::Container::ViewController {

using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
void ShowCollider(engine::Collider2D* c, bool show) {
    if (c) c->gameObject().SetActive(show);
}
bool IsMainActor(engine::Collider2D* other) {
    return other && other->gameObject().GetComponent<WaitInPlaneMainActorController>() != nullptr;
}
}  // namespace

void BlockedScreenController::Start() {
    // Hidden before subscribing, so that an IsBucket delivered during the subscription is not
    // undone by this call.
    ShowCollider(partiallyBlockedTrigger.get(), false);
    WaitInPlaneContainer::StartingModel()->CupState.Subscribe(*this, [this](ECupState s) { OnCupStateChanged(s); });
}

void BlockedScreenController::OnCupStateChanged(ECupState state) {
    // No branch switches the areas back, and a repeated IsBucket just sets the same flags again.
    if (state != ECupState::IsBucket) return;
    ShowCollider(defaultTrigger.get(), false);
    ShowCollider(partiallyBlockedTrigger.get(), true);
}

void ScreenZoomController::Start() {
    auto* trigger = zoomTrigger.get();
    // Without a zoomTrigger nothing is subscribed, and the zoom is never asked for from here.
    if (!trigger) return;
    engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (IsMainActor(other)) OnZoomTriggerEnter();
    });
    engine::OnTriggerExit2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (IsMainActor(other)) OnZoomTriggerExit();
    });
}

void LandingPlaneController::Start() {
    // Joining the flow is what gets OnEndEnter called.
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
    transform().SetLocalPosition({0, 0, 0});
}

// The exit timer does not depend on the animator, so the level still ends when none is assigned;
// exitDelay has to be long enough for the landing to play out.
void LandingPlaneController::OnEndEnter() {
    if (auto* a = landingAnimator.get()) a->SetTrigger(kStartLanding);
    RxTimerExtension::AttachRxTimer(*this, exitDelay, [this] { ExitLevel(); });
}

void LandingPlaneController::ExitLevel() {
    auto* manager = Modules::GameManager::InstanceOrNull();
    // With no game manager the Exit trigger is still sent, with a null flow.
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(FlowMachine::StateMachineDefaultDefines::Exit,
                                                                 manager ? manager->GetCurrentFlow() : nullptr));
}

}  // namespace Codes::Levels::L033::Container::ViewController
