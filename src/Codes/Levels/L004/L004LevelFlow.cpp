/*
 * Drives the level's cameras, frame outline and class bell from two inputs: the flow's state and
 * the model's GameView. InitializeOnEntry hooks up the view and the teacher's objection, and
 * OnStateEntered starts either the timed introduction or the ending. The introduction is a
 * coroutine that finishes by sending the command for Interaction. SetFrameSplit is the shared way
 * to the outline for both view changes and the ending. Scene references are checked before use, so
 * an unset one only drops its own effect.
 */
#include "Codes/Levels/L004/L004LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/async/Async.h"
#include "engine/async/Cancellation.h"
#include "engine/camera/CameraBrain.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L004 {

using Container::Model::EGameView;
using FlowMachine::StateMachineDefaultDefines;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::SimpleEvent;
namespace tween = engine::tween;

namespace {
void ShowCamera(engine::Ref<engine::VirtualCamera>& camera, bool shown) {
    if (auto* c = camera.get()) c->gameObject().SetActive(shown);
}
}  // namespace

void L004LevelFlow::InitializeOnEntry() {
    if (auto* model = Model()) model->GameView.Subscribe(*this, [this](EGameView view) { OnGameViewChanged(view); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Events::NotifyTeacherObjection>::Create(this, &L004LevelFlow::OnTeacherObjection));
}

// The base class handles the entry first; the branches then ask the flow itself, not the `state`
// argument, where it is.
void L004LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    if (IsInState(StateMachineDefaultDefines::Introduction)) {
        // Forget lets the coroutine run on by itself, so the state change does not wait for the
        // introduction.
        RunIntroduction().Forget();
    } else if (IsInState(StateMachineDefaultDefines::End)) {
        RingClassBell();
        SetFrameSplit(false);
    }
}

engine::Task<> L004LevelFlow::RunIntroduction() {
    // A level handed "Introduction" before its first frame was drawn (the start-up's hand-over)
    // has shown no camera yet: the introduction camera is shown once, so there is a picture to
    // blend from.
    if (auto* brain = engine::FindObjectOfType<engine::CameraBrain>(); brain && !brain->ActiveVirtualCamera())
        co_await engine::Yield(engine::GetCancellationTokenOnDestroy(*this));
    ShowCamera(cameraIntro, false);
    // Adding 0.5 before the cast rounds to the nearest millisecond: 4.0 s gives 4000.5, which is
    // cut to 4000.
    const float seconds = Model() ? Model()->IntroBlendTime : 4.0f;
    // Tied to the flow: a level left during the wait never moves the next level's flow on.
    co_await engine::Delay(static_cast<int>(seconds * 1000.0f + 0.5f), engine::GetCancellationTokenOnDestroy(*this));
    // Looked up after the wait, so the command carries the flow that is current then, or null
    // without a manager.
    auto* manager = Modules::GameManager::InstanceOrNull();
    ModelViewControllerExtension::SendCommand(
        *this, Common::FrameworkContainer::TriggerStateCommand(StateMachineDefaultDefines::Interaction,
                                                              manager ? manager->GetCurrentFlow() : nullptr));
}

// Each case sets both cameras, so the result does not depend on which view came before.
void L004LevelFlow::OnGameViewChanged(EGameView view) {
    switch (view) {
        case EGameView::Top:
            ShowCamera(cameraTop, true);
            ShowCamera(cameraDown, false);
            break;
        case EGameView::Down:
            ShowCamera(cameraTop, false);
            ShowCamera(cameraDown, true);
            // Not cancelled by a later change of view (it ends with the flow).
            TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] { SetFrameSplit(true); });
            break;
        case EGameView::Middle:
            ShowCamera(cameraTop, false);
            ShowCamera(cameraDown, false);
            // Coming from Top, the frame is left as it is.
            if (auto* model = Model(); model && model->LastGameView == EGameView::Down) SetFrameSplit(false);
            break;
    }
}

void L004LevelFlow::SetFrameSplit(bool split) {
    auto* frame = frameOutlineControl.get();
    if (!frame) return;
    // Without the kill, a split and a restore started close together would both drive the outline.
    tween::Kill(*frame);
    if (split)
        frame->SplitFrame(0.4f, 2.0f, 0.0f);
    else
        frame->FullDisplay(FrameOutlineGroupControl::EDisplay::ToRight, 2.0f);
}

void L004LevelFlow::OnTeacherObjection(MorvLib::Module::SimpleEvent::Sender, const Container::Events::NotifyTeacherObjection&) {
    auto* camera = cameraTop.get();
    if (!camera) return;
    if (auto* animation = camera->gameObject().GetComponent<engine::TweenAnimation>()) animation->RestartAll();
}

void L004LevelFlow::RingClassBell() {
    // Set before the bell is looked up, so the class counts as over even in a scene without a
    // bell.
    if (auto* model = Model()) model->IsClassOver = true;
    auto* bell = classBell.get();
    if (!bell) return;
    bell->gameObject().SetActive(true);
    // The pop-up grows from zero for 0.2 s; the shrink starts at 2.0 s and switches the bell off
    // at 2.1 s.
    bell->SetLocalScale({0, 0, 0});
    tween::Scale(*bell, 1.0f, 0.2f).SetEase(engine::Ease::OutBack);
    engine::Ref<engine::Transform> ref(bell);
    tween::Scale(*bell, 0.0f, 0.1f).SetEase(engine::Ease::InCubic).SetDelay(2.0f).OnComplete([ref] {
        if (auto* b = ref.get()) b->gameObject().SetActive(false);
    });
}

}  // namespace Codes::Levels::L004
