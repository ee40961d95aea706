/*
 * Turns two events into hand motion. A taken photo starts two independent tween pairs, button and
 * finger, where the first half starts the second from its OnComplete. Entering the flow's end
 * state fires an animator trigger and starts a timer that sends the exit command.
 */
#include "Codes/Levels/L075/Container/ViewController/HandControllers.h"

#include <cmath>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L075::Container::ViewController {

namespace tween = engine::tween;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
// fmod keeps the sign of its input, so a negative remainder is lifted by one turn: -30 gives 330,
// and 725 gives 5.
float PositiveDegrees(float a) {
    float r = std::fmod(a, 360.0f);
    if (r < 0.0f) r += 360.0f;
    return r;
}
}  // namespace

void AdamHandController::Start() {
    // The rest angles are read once, before any press. Read during a press, they would hold a
    // half-bent finger and the return would stop there.
    if (auto* pivot = rightIndexPivotTransform.get()) {
        const auto e = pivot->localEulerAngles();
        initialIndexEuler = {PositiveDegrees(e.x), PositiveDegrees(e.y), PositiveDegrees(e.z)};
    }
    MorvLib::MVCContainer::Listen<Event::NotifyTakePhotoArgs>(*this, [this] { OnTakePhoto(); });
}

void AdamHandController::OnTakePhoto() {
    PressShutterButton();
    BendIndexFinger();
}

void AdamHandController::PressShutterButton() {
    auto* button = shutterButtonTransform.get();
    if (!button) return;
    tween::LocalMoveY(*button, buttonPressDist, buttonPressTime * 0.5f)
        .SetEase(engine::Ease::InQuad)
        .OnComplete(*this, [this] { ReleaseShutterButton(); });
}

void AdamHandController::ReleaseShutterButton() {
    if (auto* button = shutterButtonTransform.get())
        tween::LocalMoveY(*button, 0.0f, buttonPressTime * 0.5f).SetEase(engine::Ease::InQuad);
}

void AdamHandController::BendIndexFinger() {
    auto* pivot = rightIndexPivotTransform.get();
    if (!pivot) return;
    tween::LocalRotate(*pivot, {0, 0, indexRotAmount}, buttonPressTime * 0.5f)
        .SetEase(engine::Ease::InQuad)
        .OnComplete(*this, [this] { StraightenIndexFinger(); });
}

void AdamHandController::StraightenIndexFinger() {
    if (auto* pivot = rightIndexPivotTransform.get())
        tween::LocalRotate(*pivot, initialIndexEuler, buttonPressTime * 0.5f).SetEase(engine::Ease::InQuad);
}

void VickeyHandController::Start() { Send<FlowMachine::SubscribeFlowEventCommand>(static_cast<FlowMachine::IStateEvent*>(this)); }

void VickeyHandController::OnEndEnter() {
    if (auto* animator = vickeyHandAnimator.get()) animator->SetTrigger(kShowHash);
    // Started whether or not the animator is set, so a missing animator does not hold up the exit.
    RxTimerExtension::AttachRxTimer(*this, exitDelay, [this] { TriggerExit(); });
}

void VickeyHandController::TriggerExit() {
    // The flow is looked up when the timer fires, not when it starts; without a manager the
    // command carries a null flow.
    auto* manager = Modules::GameManager::InstanceOrNull();
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(FlowMachine::StateMachineDefaultDefines::Exit,
                                                                  manager ? manager->GetCurrentFlow() : nullptr));
}

}  // namespace Codes::Levels::L075::Container::ViewController
