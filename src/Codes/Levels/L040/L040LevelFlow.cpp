/*
 * Counts Adam's paintings, turns the inspirations on and off by timers and switches the
 * inspiration camera with them. The timers only send toggle commands; the camera changes when the
 * flow hears the resulting event, like any other listener. The set-up has to come before
 * "Interaction", or toggles and paintings would go unheard.
 */
#include "Codes/Levels/L040/L040LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"

#include <string>

namespace Codes::Levels::L040 {

using Container::EAdamState;
using Container::Event::NotifyToggleInspirationArgs;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void L040LevelFlow::InitializeOnEntry() {
    if (auto* cam = inspirationCam.get()) cam->SetActive(false);
    auto* model = Container::WaitForInspirationContainer::StartingModel();
    // Subscribing calls the handler at once with the current state. The flow is not in
    // "Interaction" during its set-up, so that first Painting is not counted.
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<NotifyToggleInspirationArgs>::Create(
                   this, [this](Sender sender, const NotifyToggleInspirationArgs& args) { OnToggleInspiration(sender, args); }));
}

void L040LevelFlow::OnToggleInspiration(Sender, const NotifyToggleInspirationArgs& args) {
    MorvLib::Core::Logger::D::Info(std::string("L040: the ") + EngineEnumName(args.inspirationType) + " inspiration is " +
                                   (args.isOn ? "on" : "off"));
    if (auto* cam = inspirationCam.get()) cam->SetActive(args.isOn);
}

void L040LevelFlow::OnAdamStateChanged(EAdamState state) {
    if (state != EAdamState::Painting || !IsInState(StateMachineDefaultDefines::Interaction)) return;
    ++numPaintingsPainted;
    if (numPaintingsPainted >= paintingsForAchievement) UnlockAchievement("L040_A1");
}

void L040LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (!IsInState(StateMachineDefaultDefines::Interaction)) return;
    for (const auto& data : inspirationTimerData) StartInspirationTimer(data);
}

void L040LevelFlow::StartInspirationTimer(const InspirationTimerData& data) {
    // Copied out so that the timers' closures do not refer to the list entry.
    const auto type = data.type;
    RxTimerExtension::AttachRxTimer(*this, data.appearanceDelay,
                                    [this, type] { SendWhileLive(Container::Command::ToggleInspirationCommand(type, true)); });
    // With a delay of 5 and a duration of 3 the inspiration is on from 5 s to 8 s after the entry.
    // No entry waits for another, so their spans may overlap.
    RxTimerExtension::AttachRxTimer(*this, data.appearanceDelay + data.duration,
                                    [this, type] { SendWhileLive(Container::Command::ToggleInspirationCommand(type, false)); });
}

}  // namespace Codes::Levels::L040
