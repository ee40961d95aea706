/*
 * Shows and hides the level's extra cameras on request and carries out the flow's steps at its
 * end. Commands sent elsewhere arrive as events at the handlers registered on entry, and those
 * handlers all go through ShowCamera. State changes take a separate path, through OnStateEntered.
 */
#include "Codes/Levels/L033/L033LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L033 {

using Container::ECamType;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Event = Container::Event;

namespace {
void ShowCamera(engine::VirtualCamera* camera, bool show) {
    // An unassigned camera is skipped, so the level runs on without that shot.
    if (camera) camera->gameObject().SetActive(show);
}
}  // namespace

void L033LevelFlow::InitializeOnEntry() {
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyToggleCameraArgs>::Create(
                   this, [this](Sender, const Event::NotifyToggleCameraArgs& e) { OnToggleCamera(e.CamType, e.IsOn); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyAttendantReturnedArgs>::Create(
                   this, [this](Sender, const Event::NotifyAttendantReturnedArgs&) { OnAttendantReturned(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyCallAttendantArgs>::Create(
                   this, [this](Sender, const Event::NotifyCallAttendantArgs& e) { OnCallAttendant(e.IsRefill); }));
}

void L033LevelFlow::OnCallAttendant(bool isRefill) {
    ShowCamera(attendantCam.get(), true);
    // A refill gets no timer: its shot stays until OnAttendantReturned, so the refill sequence
    // must send that event. The timer looks the camera up again when it fires instead of holding
    // the pointer.
    if (!isRefill) RxTimerExtension::AttachRxTimer(*this, peekShowTime, [this] { ShowCamera(attendantCam.get(), false); });
}

void L033LevelFlow::OnAttendantReturned() { ShowCamera(attendantCam.get(), false); }

void L033LevelFlow::OnToggleCamera(ECamType camType, bool isOn) {
    switch (camType) {
        case ECamType::Zoom: ShowCamera(zoomCam.get(), isOn); break;
        case ECamType::CheatZoom: ShowCamera(cheatZoomCam.get(), isOn); break;
        // Main ends up here, since the flow holds no camera for it: asking for Main does not hide
        // a zoom that is still shown.
        default: break;
    }
}

void L033LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    // The base has handled the entry by now. The state argument goes only to it; the branches ask
    // IsInState instead.
    if (IsInState(StateMachineDefaultDefines::End)) {
        cutsceneControl.PlayCutsceneSplit(0.0f, false, 2.0f).Forget();
    } else if (IsInState(StateMachineDefaultDefines::Exit)) {
        if (auto* cutscene = endingCutscene.get()) cutscene->SetParent(&transform(), true);
    }
}

}  // namespace Codes::Levels::L033
