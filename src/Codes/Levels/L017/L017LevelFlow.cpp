/*
 * Runs the level from its opening picture to its end state. Entering a state starts the scripted
 * part: a tween sequence leads to a timer, and the timer's callback opens the interaction and
 * subscribes to the level. From then on the model's camera position picks the cameras, and in-car
 * events turn the frame and slide the second view together. Scene references are looked up and
 * tested at each use, so an empty one skips its own step and the rest still runs.
 */
#include "Codes/Levels/L017/L017LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/FStateMachine/IState.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L017 {

using Container::ECameraPosition;
using Container::ESplitScreen;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace Event = Container::Event;
namespace tween = engine::tween;

void L017LevelFlow::InitializeOnEntry() {
    if (auto* opening = openingScene.get()) opening->gameObject().SetActive(true);
    if (auto* view = cutsceneControl.cutscene2.get()) {
        // The position is read before the view is moved; read afterwards, cutscene2IntroY would be
        // saved as the base height.
        const auto p = view->localPosition();
        cutscene2BaseY = p.y;
        view->SetLocalPosition({cutsceneControl.cutscene2EndX, cutscene2IntroY, p.z});
    }
    PlayMusic(SoundEvent::L017_Music_TrafficJam);
}

void L017LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (IsInState(StateMachineDefaultDefines::Introduction)) PlayIntroduction();
    // Runs on every state entry, not just the introduction, so the volume control is called for
    // each state the flow enters.
    if (auto* volume = globalVolumeControl.get()) volume->FollowLevelState(*this);
}

// The introduction's steps are bound to the flow: a flow destroyed meanwhile runs none of them.
void L017LevelFlow::PlayIntroduction() {
    auto* opening = openingScene.get();
    auto sequence = tween::NewSequence();
    sequence.AppendInterval(1.0f);
    if (opening) {
        sequence.Append(tween::LocalRotate(*opening, {0, 0, 45}, 1.0f)
                            .SetEase(engine::Ease::InExpo)
                            .OnStart(*this, [] { PlaySound(SoundEvent::L017_Opening_Tip); }));
    } else {
        // Fills the time of the missing tip, so the later steps keep their times: the hiding
        // callback comes at 2 s and the split at 7 s, with or without a picture.
        sequence.AppendInterval(1.0f);
    }
    sequence.AppendCallback(*this, [this] {
        // The reference is looked up again because the picture may have gone since the sequence
        // was built.
        if (auto* o = openingScene.get()) o->gameObject().SetActive(false);
    });
    sequence.AppendInterval(5.0f);
    sequence.AppendCallback(*this, [this] {
        SlideSecondView(cutsceneControl.cutscene2SplitX);
        SplitScreen(ESplitScreen::ToRight, 2.0f, [this] { OnIntroductionSplitDone(); });
    });
    sequence.SetTarget(*this);
}

// The slide has a fixed 2 s while the frame's turn takes its time from the caller. They end
// together because the callers pass 2 s too: the introduction directly, leaving the car through
// LeaveCarDuration (2), entering it through half of EnterCarDuration (4 * 0.5). Change one and the
// other must follow.
void L017LevelFlow::SlideSecondView(float x) {
    if (auto* view = cutsceneControl.cutscene2.get()) tween::LocalMoveX(*view, x, 2.0f).SetEase(engine::Ease::InOutCubic);
}

void L017LevelFlow::SplitScreen(ESplitScreen direction, float duration, std::function<void()> onComplete) {
    if (auto* frame = frameOutlineControl.get()) {
        // Stops a turn still running on the frame, so that two turns do not pull at it at once.
        tween::Kill(*frame);
        // The two enumerations are matched by name: their numbers differ.
        frame->FullDisplay(Container::CheckedEnum(direction, 2, "splitScreen") == ESplitScreen::ToRight
                               ? FrameOutlineGroupControl::EDisplay::ToRight
                               : FrameOutlineGroupControl::EDisplay::ToLeft,
                           duration);
    }
    // Completion hangs on this timer and not on the frame, so onComplete still runs when there is
    // no frame; the introduction needs that to reach "Interaction".
    RxTimerExtension::AttachRxTimer(*this, duration, [done = std::move(onComplete)] {
        if (done) done();
    });
}

void L017LevelFlow::OnIntroductionSplitDone() {
    if (auto* view = cutsceneControl.cutscene2.get())
        view->SetLocalPosition({cutsceneControl.cutscene2EndX, cutscene2BaseY, 0});
    TriggerState(StateMachineDefaultDefines::Interaction);
    SubscribeLevelEvents();
}

void L017LevelFlow::SubscribeLevelEvents() {
    // A second call would register each handler again and run it twice per event.
    if (listening_) return;
    listening_ = true;
    if (auto* model = Container::WaitForTrafficContainer::LiveModel())
        model->CameraPosition.Subscribe(*this, [this](ECameraPosition p) { OnCameraPositionChanged(p); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyReachEndingArgs>::Create(
                   this, [this](Sender, const Event::NotifyReachEndingArgs&) { TriggerState(StateMachineDefaultDefines::End); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyIfInCarArgs>::Create(
                   this, [this](Sender, const Event::NotifyIfInCarArgs& e) { OnIsInCarChanged(e.isInCar); }));
}

void L017LevelFlow::SetCameraActive(engine::Ref<engine::VirtualCamera>& camera, bool active) {
    if (auto* c = camera.get()) c->gameObject().SetActive(active);
}

void L017LevelFlow::OnCameraPositionChanged(ECameraPosition position) {
    // The state tested is that of the game manager's current flow, not of this object; with no
    // manager or no current flow the cameras still switch.
    auto* manager = Modules::GameManager::InstanceOrNull();
    auto* current = manager ? manager->GetCurrentFlow() : nullptr;
    if (current && current->IsInState(StateMachineDefaultDefines::End)) return;
    switch (Container::CheckedEnum(position, 3, "cameraPosition")) {
        case ECameraPosition::Up:
            // The wanted camera goes on before the others go off, so the switch does not pass
            // through a moment with all of them off.
            SetCameraActive(cameraUp, true);
            SetCameraActive(cameraDown, false);
            SetCameraActive(cameraCar, false);
            break;
        case ECameraPosition::Down:
            SetCameraActive(cameraDown, true);
            SetCameraActive(cameraUp, false);
            SetCameraActive(cameraCar, false);
            break;
        // Nothing is switched off here; the next Up or Down turns the car camera off again.
        case ECameraPosition::Car: SetCameraActive(cameraCar, true); break;
    }
}

void L017LevelFlow::OnIsInCarChanged(bool isInCar) {
    auto* model = Container::WaitForTrafficContainer::LiveModel();
    if (!model) return;
    if (isInCar) {
        // Entering waits 4 * 0.5 = 2 s before the frame turns, whereas leaving turns it at once.
        RxTimerExtension::AttachRxTimer(*this, model->EnterCarDuration * 0.5f, [this] { ShowInCarSplit(); });
        return;
    }
    SplitScreen(ESplitScreen::ToLeft, model->LeaveCarDuration, nullptr);
    SlideSecondView(cutsceneControl.cutscene2EndX);
    PlaySound(SoundEvent::L017_Frame_ToStreet);
}

void L017LevelFlow::ShowInCarSplit() {
    // The model is looked up again since the container may have been cleared during the wait; the
    // fallback of 2 s equals half of EnterCarDuration.
    auto* model = Container::WaitForTrafficContainer::LiveModel();
    SplitScreen(ESplitScreen::ToRight, model ? model->EnterCarDuration * 0.5f : 2.0f, nullptr);
    SlideSecondView(cutsceneControl.cutscene2SplitX);
    PlaySound(SoundEvent::L017_Frame_ToCar);
}

}  // namespace Codes::Levels::L017
