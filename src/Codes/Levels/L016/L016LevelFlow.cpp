/*
 * Moves the two panels in answer to the model: subscriptions made on entry turn date and side
 * changes into tweens, and the date also starts the timer that triggers the next state. Both
 * handlers move cutscene1, but only the side handler first kills the tweens running on it.
 */
#include "Codes/Levels/L016/L016LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/FStateMachine/IState.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L016 {

using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void L016LevelFlow::InitializeOnEntry() {
    if (auto* model = Container::WaitForHolidayContainer::LiveModel()) {
        model->currentDate.Subscribe(*this, [this](int date) { OnDateChanged(date); });
        // With a fresh model this first call already starts a 1 s move of cutscene1 to 32, as the
        // hand begins on the left, while the date handler ignores the initial 0.
        model->isHandOnRight.Subscribe(*this, [this](bool onRight) { OnHandSideChanged(onRight); });
    }
}

void L016LevelFlow::OnDateChanged(int date) {
    if (date != 1) return;
    if (auto* frame = frameOutlineGroupControl.get()) frame->SplitFrame(0.7f, 2.0f, 0.0f);
    if (auto* c1 = cutscene1.get()) tween::LocalMoveX(*c1, kCutscene1Left, 2.0f).SetEase(engine::Ease::InOutCubic);
    if (auto* c2 = cutscene2.get()) tween::LocalMoveX(*c2, kCutscene2Open, 2.0f).SetEase(engine::Ease::InOutCubic);
    RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] {
        // The manager and its flow are looked up when the timer fires, so the command gets the
        // flow current at that moment, or null without a manager.
        auto* manager = Modules::GameManager::InstanceOrNull();
        Common::FrameworkContainer::TriggerStateCommand command("Interaction", manager ? manager->GetCurrentFlow() : nullptr);
        SendWhileLive(command);
    });
}

void L016LevelFlow::OnHandSideChanged(bool isOnRight) {
    auto* c1 = cutscene1.get();
    if (!c1) return;
    // Without the kill, an earlier move could keep writing x against the new one.
    tween::Kill(*c1);
    tween::LocalMoveX(*c1, isOnRight ? kCutscene1Right : kCutscene1Left, 1.0f).SetEase(engine::Ease::InOutCubic);
}

void L016LevelFlow::OnUpdateInWaitingHolidays() { elapsedWaitTime.SetValue(elapsedWaitTime.Value() + engine::Time::deltaTime()); }

void L016LevelFlow::OnEntryHoliday() { D::Log("This is holiday time!"); }

void L016LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (IsInState(StateMachineDefaultDefines::End))
        if (auto* frame = frameOutlineGroupControl.get()) frame->SplitFrame(1.0f, 2.0f, 0.0f);
}

}  // namespace Codes::Levels::L016
