/*
 * Steers the level's cameras, crowd timers and ending from state changes and container events.
 * OnStateEntered starts the timer chain, in which ScheduleNextCrowdBatch and CallCrowdBatch call
 * each other until callCrowdBatchIndex reaches the end of the list. The handlers subscribed on
 * entry run alongside and share lockFloatCam with the ending, which uses it to overrule the
 * posture handler.
 */
#include "Codes/Levels/L019/L019LevelFlow.h"

#include <string>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/FStateMachine/IState.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L019 {

using Container::EAdamState;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Event = Container::Event;

// Accepts null, so callers can pass an unset camera reference without a test.
void L019LevelFlow::Show(engine::VirtualCamera* cam, bool shown) {
    if (cam) cam->gameObject().SetActive(shown);
}

void L019LevelFlow::InitializeOnEntry() {
    if (auto* model = Container::WaitInAmusementContainer::LiveModel())
        model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyToggleClutchArgs>::Create(
                   this, [this](Sender, const Event::NotifyToggleClutchArgs& e) { OnToggleClutch(e.show); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyLandOnPlatformArgs>::Create(
                   this, [this](Sender, const Event::NotifyLandOnPlatformArgs&) { Show(platformCam.get(), true); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyFallFromPlatformArgs>::Create(
                   this, [this](Sender, const Event::NotifyFallFromPlatformArgs&) { Show(platformCam.get(), false); }));
}

void L019LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    // The branches ask the machine for its current state instead of looking at the argument, after
    // the base class has handled the entry.
    if (IsInState(StateMachineDefaultDefines::Interaction)) {
        Show(mainCam.get(), true);
        if (callCrowdBatchIntervals.empty()) {
            // Without a batch nothing would ever end the level: it ends on the next frame.
            MorvLib::Core::Logger::D::Err("L019LevelFlow: no crowd batch intervals; the level ends at once");
            // A timer of zero length is used instead of a direct trigger, so that the flow does
            // not change state inside its own entry handler.
            batchTimer_ = RxTimerExtension::AttachRxTimer(*this, 0.0f, [this] { TriggerState(StateMachineDefaultDefines::End); });
            return;
        }
        ScheduleNextCrowdBatch();
    } else if (IsInState(StateMachineDefaultDefines::End)) {
        auto* model = Container::WaitInAmusementContainer::LiveModel();
        // Only the exact posture at this moment counts: if Adam is still Ascending or already
        // Descending, the ending camera shows.
        if (model && model->AdamState.Value() == EAdamState::Floating) {
            UnlockAchievement("L019_A2", kUnlockAfterLine);
            lockFloatCam = true;
        } else {
            Show(endingCam.get(), true);
        }
    } else if (IsInState(StateMachineDefaultDefines::Exit)) {
        if (auto* cam = floatCam.get()) cam->SetFollow(nullptr);
        if (auto* lock = floatCamLock.get()) lock->SetEnabled(false);
    }
}

void L019LevelFlow::ScheduleNextCrowdBatch() {
    // An index outside the list starts no timer, so a call after the last batch has no effect.
    if (callCrowdBatchIndex < 0 || callCrowdBatchIndex >= static_cast<int>(callCrowdBatchIntervals.size())) return;
    batchTimer_ = RxTimerExtension::AttachRxTimer(*this, callCrowdBatchIntervals[static_cast<size_t>(callCrowdBatchIndex)],
                                                  [this] { CallCrowdBatch(); });
}

void L019LevelFlow::CallCrowdBatch() {
    MorvLib::Core::Logger::D::Log("Calling crowd batch " + std::to_string(callCrowdBatchIndex));
    Send<Container::Command::CallCrowdBatchCommand>(callCrowdBatchIndex);
    // Advanced only after the command has used the current index. With intervals of 5 and 10
    // seconds, batch 0 goes out at 5 s and batch 1 at 15 s; the index is then 2, equal to the
    // size, and the flow goes to End.
    ++callCrowdBatchIndex;
    if (callCrowdBatchIndex < static_cast<int>(callCrowdBatchIntervals.size()))
        ScheduleNextCrowdBatch();
    else
        TriggerState(StateMachineDefaultDefines::End);
}

void L019LevelFlow::OnAdamStateChanged(EAdamState state) {
    switch (Container::CheckedEnum(state, 5, "adamState")) {
        case EAdamState::Walking:
            if (!lockFloatCam) Show(floatCam.get(), false);
            break;
        case EAdamState::Ascending: Show(floatCam.get(), true); break;
        // These postures leave the float camera as it is, so once Ascending has shown it, it stays
        // on until Adam is Walking again.
        case EAdamState::Sitting:
        case EAdamState::Floating:
        case EAdamState::Descending: break;
    }
}

void L019LevelFlow::OnToggleClutch(bool show) {
    cutsceneControl.PlayCutsceneSplit(show ? showPurseClipVal : 1.0f, false, screenSplitTime).Forget();
    // Done for opening and closing alike. With a split time of 1 s, a purse closed at 0 s and
    // reopened at 0.4 s would otherwise lose its panel at 1 s.
    panelHideTimer_.DisposableTimer.Dispose();
    auto* panel = pursePanel.get();
    if (!panel) return;
    if (show) {
        panel->gameObject().SetActive(true);
        return;
    }
    engine::Ref<engine::Transform> panelRef(panel);
    panelHideTimer_ = RxTimerExtension::AttachRxTimer(*this, screenSplitTime, [panelRef] {
        if (auto* p = panelRef.get()) p->gameObject().SetActive(false);
    });
}

// Stays true while the frame is closing, since the panel is hidden only when that timer fires.
bool L019LevelFlow::IsPursePanelShown() const {
    auto* panel = pursePanel.get();
    return panel && panel->gameObject().activeSelf();
}

}  // namespace Codes::Levels::L019
