/*
 * Chooses the level's ending and stages it. Both end requests ask the noodle timer for its state
 * and share hasEnded as a gate, so the first ending applied wins. The chosen ending sets up its
 * scene groups before triggering "End", and entering that state starts the timer for the frame
 * split.
 */
#include "Codes/Levels/L043/L043LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"

namespace Codes::Levels::L043 {

using Container::EEndNoodleType;
using Container::EPlayerControlType;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
void ShowGroup(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
}  // namespace

void L043LevelFlow::InitializeOnEntry() {
    Container::WaitForCupNoodleContainer::StartingModel();
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
    MorvLib::MVCContainer::Listen<Container::Event::NotifyTryEnteringEndEventArgs>(*this, [this] { OnTryEnteringEnd(); });
    MorvLib::MVCContainer::Listen<Container::Event::NotifyEnterEndEventArgs>(*this, [this] { OnEnterEnd(); });
}

// Without a timer the answer is NoodleBlock, so a pull on the tab does nothing and the forced end
// shows the block ending.
EEndNoodleType L043LevelFlow::NoodleState() const {
    auto* timer = cupNoodleTimeController.get();
    return timer ? timer->CheckNoodleState() : EEndNoodleType::NoodleBlock;
}

void L043LevelFlow::OnTryEnteringEnd() {
    if (hasEnded) return;
    if (NoodleState() == EEndNoodleType::WellCooked) ShowWellCookedEnding();
}

void L043LevelFlow::OnEnterEnd() {
    if (hasEnded) return;
    auto* model = Model();
    if (model && model->PlayerControlType.Value() != EPlayerControlType::RightHand)
        Container::WaitForCupNoodleContainerUser::Send<Container::Command::ChangePlayerControlTypeCommand>(EPlayerControlType::RightHand);
    // Every state other than NoodleBlock gets the well-cooked ending here, whereas the tab asks
    // for exactly WellCooked.
    if (NoodleState() == EEndNoodleType::NoodleBlock)
        ShowNoodleBlockEnding();
    else
        ShowWellCookedEnding();
}

void L043LevelFlow::ShowWellCookedEnding() {
    // Set before the state change so that a request arriving during it is already refused. The
    // check itself is in the two callers, not here.
    hasEnded = true;
    ShowGroup(normalEndGroup.get(), true);
    ShowGroup(noodleBlockEndGroup.get(), false);
    ShowGroup(wellCookedNoodleInBowl.get(), true);
    // All four objects are set explicitly, so the result does not depend on what the scene had
    // active.
    ShowGroup(noodleBlockInBowl.get(), false);
    TriggerState(StateMachineDefaultDefines::End);
}

void L043LevelFlow::ShowNoodleBlockEnding() {
    hasEnded = true;
    ShowGroup(normalEndGroup.get(), false);
    ShowGroup(noodleBlockEndGroup.get(), true);
    ShowGroup(wellCookedNoodleInBowl.get(), false);
    ShowGroup(noodleBlockInBowl.get(), true);
    TriggerState(StateMachineDefaultDefines::End);
    UnlockAchievement("L043_A1");
}

void L043LevelFlow::OnEndEnter() {
    RxTimerExtension::AttachRxTimer(*this, kEndToSplit, [this] { PlayEndingSplit(); });
}

void L043LevelFlow::PlayEndingSplit() { cutsceneControl.PlayCutsceneSplit(0.0f, true, kSplitDuration).Forget(); }

}  // namespace Codes::Levels::L043
