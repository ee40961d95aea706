/*
 * Moves the level's cameras and split screen along with the hand state, the space event and the
 * flow's own states. The handlers pick a clip value and hand it to one coroutine, which waits for
 * the split and then reports its end with a command. Requests are not queued here, so a new one
 * may start while an earlier one is still waiting.
 */
#include "Codes/Levels/L053/L053LevelFlow.h"

#include <exception>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/async/Cancellation.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L053 {

using Container::EHandState;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Core::Logger::D;

void L053LevelFlow::InitializeOnEntry() {
    Container::WaitForNetworkContainer::StartingModel()->HandState.Subscribe(*this, [this](EHandState s) { OnHandStateChanged(s); });
    MorvLib::MVCContainer::Listen<Container::Event::NotifyShowSpaceArgs>(*this, [this] { OnShowSpace(); });
}

void L053LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (IsInState(StateMachineDefaultDefines::End)) {
        PlayCutsceneSplit(0.0f);
        SetCameraActive(endingCam.get(), true);
    }
}

void L053LevelFlow::SetCameraActive(engine::VirtualCamera* camera, bool active) {
    if (camera) camera->gameObject().SetActive(active);
}

// The under-desk camera that Unplugging turns on is turned off by FreeMoving; the other hand
// states leave it as it is.
void L053LevelFlow::OnHandStateChanged(EHandState state) {
    switch (state) {
        case EHandState::FreeMoving:
            PlayCutsceneSplit(0.0f);
            SetCameraActive(unpluggingCam.get(), false);
            break;
        case EHandState::ViewingRouterInfo:
            PlayCutsceneSplit(infoClipVal);
            break;
        case EHandState::Wiring:
            PlayCutsceneSplit(wiringClipVal);
            break;
        case EHandState::Unplugging:
            SetCameraActive(unpluggingCam.get(), true);
            break;
        case EHandState::Dialing:
            break;
        default:
            // Never set (the command refuses it); ignored as the flow's rule says.
            break;
    }
}

void L053LevelFlow::OnShowSpace() {
    ShowSpecialEndingTitle("?");
    PlayCutsceneSplit(spaceClipVal);
}

void L053LevelFlow::PlayCutsceneSplit(float clipValue) { RunCutsceneSplit(clipValue).Forget(); }

// Waits for one split and reports its end whether it finished, was cancelled or threw. An
// exception from the split stops here, since the caller drops the task with Forget and could not
// handle it.
engine::Task<> L053LevelFlow::RunCutsceneSplit(float clipValue) {
    // Taken before the wait, because the flow can be destroyed while the coroutine is suspended.
    // Afterwards self tells whether members may still be touched; clipValue lives in the
    // coroutine's own frame and stays usable either way.
    engine::Ref<L053LevelFlow> self(this);
    try {
        co_await cutsceneControl.PlayCutsceneSplit(clipValue, clipValue != 0.0f, splitTime);
    } catch (const engine::OperationCanceledException&) {
        // Stopped or torn down with its objects: the request still ends (below, while the flow lives).
    } catch (const std::exception& e) {
        // A split cut short (a moved object destroyed) still ends its request.
        D::Warning(engine::Format("L053: a split ended early: {0}", e.what()));
    } catch (...) {
        D::Warning("L053: a split ended early");
    }
    if (!self) co_return;
    D::Info(engine::Format("L053: the split to {0} is over", clipValue));
    self->SendWhileLive(Container::Command::FinishCutsceneSplitCommand());
}

}  // namespace Codes::Levels::L053
