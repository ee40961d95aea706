/*
 * Keeps one camera active for the level and turns the frame with the control panel. Set-up fills
 * the camera list first, then listens for area moves and the audio-visual room's zone, and
 * observes the model. Each camera change goes through ActivateCamera, which knows only the listed
 * cameras. Opening the close-up remembers the camera it replaces, and closing it restores that
 * one.
 */
#include "Codes/Levels/L085/L085LevelFlow.h"

#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Modules/Transition/LevelTransitionManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L085 {

using Container::AwardCeremonyContainer;
using MorvLib::Core::Logger::D;
namespace Event = Container::Event;

void L085LevelFlow::InitializeOnEntry() {
    // Emptied first so that a repeated entry doesn't list the cameras twice. The close-up's camera
    // is listed too, which is how switching to an area camera turns it off.
    areaCameras.clear();
    for (auto* camera : {&auditoriumCamera, &hallwayCamera, &loungeCamera, &avRoomCamera, &controlPanelCamera}) areaCameras.push_back(*camera);
    MorvLib::MVCContainer::Listen<Event::NotifyMoveAdamToAreaArgs>(*this, [this](const Event::NotifyMoveAdamToAreaArgs& e) { OnMoveAdamToArea(e); });
    MorvLib::MVCContainer::Listen<Event::NotifySwitchAvRoomCameraArgs>(
        *this, [this](const Event::NotifySwitchAvRoomCameraArgs& e) { OnSwitchAvRoomCamera(e); });
    ActivateCamera(auditoriumCamera.get());
    auto* model = AwardCeremonyContainer::StartingModel();
    model->LevelState.Subscribe(*this, [](ELevelState s) { D::Info(engine::Format("L085: the ceremony is at {0}", LevelStateName(s))); });
    model->IsInControlPanel.Subscribe(*this, [this](bool on) { OnControlPanelChanged(on); });
}

// Null, or a camera outside the list, leaves every listed camera off.
void L085LevelFlow::ActivateCamera(engine::VirtualCamera* camera) {
    for (auto& entry : areaCameras)
        if (auto* c = entry.get()) c->gameObject().SetActive(c == camera);
    if (camera) D::Info("L085: the camera is " + camera->gameObject().name());
}

void L085LevelFlow::OnMoveAdamToArea(const Event::NotifyMoveAdamToAreaArgs& e) {
    switch (e.Area) {
        case EAreaType::Auditorium: ActivateCamera(auditoriumCamera.get()); return;
        case EAreaType::Hallway: ActivateCamera(hallwayCamera.get()); return;
        case EAreaType::Lounge: ActivateCamera(loungeCamera.get()); return;
    }
}

void L085LevelFlow::OnSwitchAvRoomCamera(const Event::NotifySwitchAvRoomCameraArgs& e) {
    ActivateCamera(e.IsAvRoom ? avRoomCamera.get() : hallwayCamera.get());
}

void L085LevelFlow::OnControlPanelChanged(bool isInControlPanel) {
    if (auto* closeUp = controlPanelCamera.get()) {
        if (isInControlPanel) {
            // The active camera must be found before ActivateCamera switches it off. With the
            // hallway's camera on, it is stored here and comes back on closing.
            cameraBeforeControlPanel_ = nullptr;
            for (auto& entry : areaCameras)
                if (auto* c = entry.get(); c && c != closeUp && c->gameObject().activeSelf()) cameraBeforeControlPanel_ = c;
            ActivateCamera(closeUp);
        } else if (closeUp->gameObject().activeSelf()) {
            // The auditorium's camera stands in when no earlier one was found or it no longer
            // exists.
            ActivateCamera(cameraBeforeControlPanel_.get() ? cameraBeforeControlPanel_.get() : auditoriumCamera.get());
        }
    }
    auto* frame = frameOutlineControl.get();
    if (!frame) return;
    // Stopped first so that a quick open and close doesn't leave two tweens driving the frame.
    engine::tween::Kill(*frame);
    auto* model = AwardCeremonyContainer::LiveModel();
    frame->FullDisplay(isInControlPanel ? FrameOutlineGroupControl::EDisplay::ToLeft : FrameOutlineGroupControl::EDisplay::ToRight,
                       model ? model->DefaultTweenDuration : 2.0f);
}

// The early return skips the base class's teardown as well, not just part of it.
void L085LevelFlow::OnDestroy() {
    // A restart of the level reloads its scene to go on with the ceremony where it was: the
    // container (and its model) stays for the reloaded flow.
    if (auto* transitions = Modules::Transition::LevelTransitionManager::InstanceOrNull(); transitions && transitions->IsRestartingLevel())
        return;
    LevelFlow::OnDestroy();
}

}  // namespace Codes::Levels::L085
