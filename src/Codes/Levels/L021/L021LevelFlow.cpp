/*
 * Ties the level's flow to the game mode: Racing and Parking each choose a camera and a cutscene
 * split, while RacingTransition changes neither. The end event moves the state machine to End, and
 * Update drives the parking traffic.
 */
#include "Codes/Levels/L021/L021LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"

namespace Codes::Levels::L021 {

using FlowMachine::StateMachineDefaultDefines;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;

void L021LevelFlow::InitializeOnEntry() {
    if (auto* model = Model()) model->CurrentGameMode.Subscribe(*this, [this](GameMode m) { OnGameModeChanged(m); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyTriggerEndEventArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyTriggerEndEventArgs&) { OnEndRequested(); }));
}

void L021LevelFlow::OnGameModeChanged(GameMode mode) {
    auto show = [](engine::GameObject* go, bool shown) {
        if (go) go->SetActive(shown);
    };
    if (mode == GameMode::Racing) {
        // The new camera goes on before the old one goes off, so with both set there is no moment
        // without an active one.
        show(cam2.get(), true);
        show(cam1.get(), false);
        cutsceneControl.PlayCutsceneSplit(0.0f, false, 1.0f).Forget();
    } else if (mode == GameMode::Parking) {
        show(cam1.get(), true);
        show(cam2.get(), false);
        cutsceneControl.PlayCutsceneSplit(1.0f, true, 1.0f).Forget();
    }
}

void L021LevelFlow::OnEndRequested() { TriggerState(StateMachineDefaultDefines::End); }

void L021LevelFlow::Update() {
    LevelFlow::Update();
    // The base update has already run by now; only the traffic stands still while the flow is not
    // ticking.
    if (!isTicking_) return;
    if (auto* traffic = parkingCarsController.get()) traffic->Tick();
}

}  // namespace Codes::Levels::L021
