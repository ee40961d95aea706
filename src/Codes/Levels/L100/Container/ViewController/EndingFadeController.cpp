/*
 * Ends the level through a one-way chain: OnEndEnter decides when to begin, StartFade raises the
 * filter's alpha, OnFadeComplete unlocks the achievement and sets a timer, and ExitLevel triggers
 * the Exit state. Adam's state in the model picks between starting at once and waiting for
 * NotifyFinishCutsceneSplitArgs. Two flags keep the chain single: listening_ prevents a second
 * listener, fadeStarted a second fade.
 */
#include "Codes/Levels/L100/Container/ViewController/EndingFadeController.h"

#include <stdexcept>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/timer/Timer.h"
#include "engine/tween/ColorTweens.h"

namespace Codes::Levels::L100::Container::ViewController {

void EndingFadeController::Start() {
    if (auto* f = fadeFilter.get()) {
        auto c = f->color();
        // Only the alpha is cleared, so the filter keeps its tint and starts out invisible.
        c.a = 0.0f;
        f->SetColor(c);
    }
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
}

void EndingFadeController::OnEndEnter() {
    auto* model = Model();
    // Without a model the state counts as Walking, so the ending runs at once instead of waiting
    // for a split.
    const EAdamState state = model ? model->AdamState.Value() : EAdamState::Walking;
    switch (state) {
        case EAdamState::Walking:
            StartFade();
            return;
        case EAdamState::LookingAtPainting:
            Send<Command::ForceExitCloseUpPaintingCommand>();
            break;
        case EAdamState::SwitchingGalleries:
            break;
        default:
            throw std::out_of_range("adamState");
    }
    // Reached only when Adam was not walking; a repeated End must not register the listener twice.
    if (listening_) return;
    listening_ = true;
    MorvLib::MVCContainer::Listen<Event::NotifyFinishCutsceneSplitArgs>(*this, [this] { OnFinishCutsceneSplit(); });
}

void EndingFadeController::OnFinishCutsceneSplit() {
    auto* model = Model();
    if (model && model->AdamState.Value() == EAdamState::Walking) StartFade();
}

void EndingFadeController::StartFade() {
    if (fadeStarted) return;
    fadeStarted = true;
    auto* f = fadeFilter.get();
    // With no filter the fade is skipped, but the achievement and the exit still follow.
    if (!f) {
        OnFadeComplete();
        return;
    }
    engine::tween::Fade(*f, 1.0f, fadeTime).OnComplete(*this, [this] { OnFadeComplete(); });
}

void EndingFadeController::OnFadeComplete() {
    Common::Kit::UnlockAchievement(kAchievement, {.logFirst = true});
    engine::AttachTimer(*this, lingerTime, [this] { ExitLevel(); });
}

void EndingFadeController::ExitLevel() {
    auto* manager = Modules::GameManager::InstanceOrNull();
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(FlowMachine::StateMachineDefaultDefines::Exit,
                                                                   manager ? manager->GetCurrentFlow() : nullptr));
}

}  // namespace Codes::Levels::L100::Container::ViewController
