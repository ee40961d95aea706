/*
 * Routes the player's move and interaction input by the AdamState read from the model at each
 * press, so no copy of the state is kept here. Listeners set up in InitActor maintain the two
 * lockout flags and reposition Adam when another component asks for it. Climbing input is only
 * passed on as commands; this class moves no climber itself.
 */
#include "Codes/Levels/L062/WaitForFireworksMainActorController.h"

#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/physics/Physics2D.h"

namespace Codes::Levels::L062 {

using Container::EAdamState;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
namespace Ev = Container::Event;

void WaitForFireworksMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Ev::NotifyToggleClimberSwitchLockoutArgs>::Create(
                   this, [this](Sender, const Ev::NotifyToggleClimberSwitchLockoutArgs& a) { lockoutClimberSwitch = a.lockout; }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Ev::NotifyToggleClimbLockoutArgs>::Create(
                   this, [this](Sender, const Ev::NotifyToggleClimbLockoutArgs& a) {
                       // Logged only when the value changes, so repeated lock or unlock events do
                       // not fill the log.
                       if (lockoutClimb != a.lockout) MorvLib::Core::Logger::D::Info(a.lockout ? "L062: climbing locked" : "L062: climbing unlocked");
                       lockoutClimb = a.lockout;
                   }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Ev::NotifyMovePersonArgs>::Create(this, [this](Sender, const Ev::NotifyMovePersonArgs& a) { OnMovePerson(a); }));
    if (auto* input = GetInputController()) {
        // The cast goes through IDefaultCharacterActor to fix which base path leads to
        // IGameInputActor, which matters if the interface can be reached by more than one.
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IGameInputActor*>(
            static_cast<Modules::InputSystem::Actor::IDefaultCharacterActor*>(this)));
    }
    SwitchInputEnabled(true);
}

void WaitForFireworksMainActorController::PerformMove(engine::Vector2 input) {
    auto* model = Container::WaitForFireworksContainer::LiveModel();
    // With no live model there is no state to route by, so the input is dropped.
    if (!model) return;
    if (model->AdamState.Value() != EAdamState::Climbing) {
        BaseAdamMainActorController::PerformMove(input);
        return;
    }
    // The command carries only the axis vector; which climber moves is not decided here.
    if (!lockoutClimb) Send<Container::Command::ClimbCommand>(input);
}

void WaitForFireworksMainActorController::PerformInteraction() {
    auto* model = Container::WaitForFireworksContainer::LiveModel();
    if (!model) return;
    switch (model->AdamState.Value()) {
        case EAdamState::Walking: return;
        case EAdamState::OnRoof: BaseAdamMainActorController::PerformInteraction(); return;
        case EAdamState::Climbing:
            // The climb lockout blocks this press too, so the player cannot swap climbers between
            // being spotted and the unlock that ends the white fade, as long as the lock is on.
            if (!lockoutClimberSwitch && !lockoutClimb) Send<Container::Command::SwitchActiveClimberCommand>();
            return;
    }
}

void WaitForFireworksMainActorController::OnMovePerson(const Ev::NotifyMovePersonArgs& args) {
    // The event serves both climbers; a move meant for Johnny is not for this actor.
    if (args.person != Container::EActiveClimber::Adam) return;
    transform().SetPosition(args.position);
    // Setting the transform directly does not update the 2D physics at once. Syncing here lets
    // queries made in the same frame find Adam at his new place.
    engine::Physics2D::SyncTransforms();
    if (auto* spine = GetAdamSpineController()) spine->SetFaceDirection(args.facing);
}

}  // namespace Codes::Levels::L062
