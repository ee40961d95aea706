/*
 * Runs the level's opening and switches its cameras. State entries send camera commands rather
 * than touching cameras directly; the resulting event comes back through the listener set up in
 * InitializeOnEntry, so other listeners such as the actor hear the same change. That set-up has to
 * precede the first camera command, or the flow would miss its own event.
 */
#include "Codes/Levels/L051/L051LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/async/Async.h"
#include "engine/async/Cancellation.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L051 {

using Container::EVirtualCamera;
using Container::Event::NotifyChangeVirtualCameraArgs;
using FlowMachine::StateMachineDefaultDefines;

// Null also comes back for a valid view whose scene reference is empty.
engine::VirtualCamera* L051LevelFlow::CameraFor(EVirtualCamera camera) const {
    switch (camera) {
        case EVirtualCamera::Intro: return introCamera.get();
        case EVirtualCamera::Left: return leftCamera.get();
        case EVirtualCamera::Right: return rightCamera.get();
        case EVirtualCamera::TopRight: return topRightCamera.get();
        case EVirtualCamera::TopLeft: return topLeftCamera.get();
        case EVirtualCamera::Follow: return followCamera.get();
    }
    return nullptr;
}

// Cleared first so that a repeated entry does not list cameras twice. The list holds copies of the
// references, so a field changed later is not seen until the next collection.
void L051LevelFlow::CollectVirtualCameras() {
    virtualCameras.clear();
    for (auto* field : {&introCamera, &leftCamera, &rightCamera, &topRightCamera, &topLeftCamera, &followCamera}) virtualCameras.push_back(*field);
}

void L051LevelFlow::InitializeOnEntry() {
    CollectVirtualCameras();
    MorvLib::MVCContainer::Listen<NotifyChangeVirtualCameraArgs>(*this, [this](const NotifyChangeVirtualCameraArgs& a) { OnChangeVirtualCamera(a); });
}

void L051LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (IsInState(StateMachineDefaultDefines::Entry)) {
        SendWhileLive(Container::Command::ChangeVirtualCameraCommand(EVirtualCamera::Intro));
    } else if (IsInState(StateMachineDefaultDefines::Introduction)) {
        // Started without waiting: the state entry returns at once while the delays run on.
        PlayIntroductionAsync().Forget();
    }
}

engine::Task<> L051LevelFlow::PlayIntroductionAsync() {
    // Tied to the flow: a level left during the waits never moves the next level's flow on.
    auto token = engine::GetCancellationTokenOnDestroy(*this);
    // Delays are in milliseconds, so Left comes at 2 s and the state trigger at 4 s in total.
    co_await engine::Delay(2000, token);
    SendWhileLive(Container::Command::ChangeVirtualCameraCommand(EVirtualCamera::Left));
    co_await engine::Delay(2000, token);
    // Looked up after the waits, so the trigger carries the flow that is current then, or null
    // without a manager.
    auto* manager = Modules::GameManager::InstanceOrNull();
    SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(StateMachineDefaultDefines::Interaction,
                                                                 manager ? manager->GetCurrentFlow() : nullptr));
}

void L051LevelFlow::OnChangeVirtualCamera(const NotifyChangeVirtualCameraArgs& args) {
    const int value = static_cast<int>(args.virtualCamera);
    // Returning here keeps the present view; passing on the null from CameraFor would hide every
    // listed camera.
    if (value < 0 || value > 5) return;
    ActivateVirtualCamera(CameraFor(args.virtualCamera));
}

// One pass both shows and hides: an entry is active exactly when it is the requested camera.
void L051LevelFlow::ActivateVirtualCamera(engine::VirtualCamera* camera) {
    for (auto& entry : virtualCameras) {
        auto* cam = entry.get();
        if (!cam) continue;
        cam->gameObject().SetActive(cam == camera);
    }
}

}  // namespace Codes::Levels::L051
