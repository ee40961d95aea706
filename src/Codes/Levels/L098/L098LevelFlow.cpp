/*
 * Joins the level's flow events to two actions, the split of the screen and the collapse of Adam.
 */
#include "Codes/Levels/L098/L098LevelFlow.h"

#include <exception>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L098 {

using MorvLib::Core::Logger::D;

void L098LevelFlow::InitializeOnEntry() {
    Container::WaitForSunsetContainer::StartingModel();
    Container::WaitForSunsetContainerUser::Send<FlowMachine::SubscribeFlowEventCommand>(static_cast<FlowMachine::IOnEndEnter*>(this));
}

void L098LevelFlow::OnInteractionEnter() { RunCutsceneSplit().Forget(); }

engine::Task<> L098LevelFlow::RunCutsceneSplit() {
    // The split outlives this call, so self is tested after the wait before the result is logged,
    // and clip is a local copy that needs no member by then.
    engine::Ref<L098LevelFlow> self(this);
    const float clip = clipVal;
    try {
        co_await cutsceneControl.PlayCutsceneSplit(clip, true, splitTime);
    } catch (const engine::OperationCanceledException&) {
        // The task is not awaited, so errors end here: cancelling is silent, other exceptions
        // leave a warning.
        co_return;
    } catch (const std::exception& e) {
        D::Warning(engine::Format("L098LevelFlow: the split ended early: {0}", e.what()));
        co_return;
    }
    if (self) D::Info(engine::Format("L098LevelFlow: split to {0}", clip));
}

void L098LevelFlow::OnEndEnter() { Container::WaitForSunsetContainerUser::Send<Container::Command::CollapseAdamCommand>(); }

}  // namespace Codes::Levels::L098
