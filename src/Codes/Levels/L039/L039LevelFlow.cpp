/*
 * Switches between the left and right views as the model's camera value changes, and ends the
 * level when the level-end event arrives. The set-up registers both listeners; the end handler
 * raises a flag that freezes the view and starts the timer that triggers the end state.
 */
#include "Codes/Levels/L039/L039LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"

namespace Codes::Levels::L039 {

using Container::EVirtualCamera;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void L039LevelFlow::InitializeOnEntry() {
    auto* model = Container::WaitOrientationContainer::StartingModel();
    // Subscribing reports the current camera at once, so this also sets the first view.
    model->CurrentCamera.Subscribe(*this, [this](EVirtualCamera c) { OnCurrentCameraChanged(c); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyLevelEndArgs>::Create(
                   this, [this](Sender sender, const Container::Event::NotifyLevelEndArgs& args) { OnLevelEnd(sender, args); }));
}

void L039LevelFlow::OnCurrentCameraChanged(EVirtualCamera camera) {
    if (isLevelEnded) return;
    const bool right = camera == EVirtualCamera::RightCamera;
    Show(rightCamera.get(), right);
    Show(leftCamera.get(), !right);
}

void L039LevelFlow::OnEnterInteractionState() { Show(introCamera.get(), false); }

void L039LevelFlow::OnLevelEnd(Sender, const Container::Event::NotifyLevelEndArgs&) {
    // Without the flag, a camera change during the 2 s wait would switch away from the left view
    // again.
    isLevelEnded = true;
    Show(leftCamera.get(), true);
    Show(rightCamera.get(), false);
    RxTimerExtension::AttachRxTimer(*this, kLevelEndToEnd, [this] { TriggerEndState(); });
}

void L039LevelFlow::TriggerEndState() { TriggerState(StateMachineDefaultDefines::End); }

}  // namespace Codes::Levels::L039
