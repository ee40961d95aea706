/*
 * Reacts to state entries with timers and subscriptions, and turns model changes into tweens and
 * camera switches. The introduction's nested timers end by triggering "Interaction", and the model
 * is subscribed to only on entering that state, so earlier changes of camera or split screen move
 * nothing here. Timers and panel tweens take their length from the same TweenDuration, which keeps
 * them in step.
 */
#include "Codes/Levels/L086/L086LevelFlow.h"

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L086 {

namespace tween = engine::tween;
using FlowMachine::StateMachineDefaultDefines;
using TesskUtil::Core::FluentExt::RxTimerExtension;

float L086LevelFlow::TweenDuration() {
    // Timer callbacks may ask for this when no model is live; they then get 2 s instead of a null
    // access.
    auto* model = Container::WaitPlaneBoardingContainer::LiveModel();
    return model ? model->DefaultTweenDuration : 2.0f;
}

void L086LevelFlow::InitializeOnEntry() {
    if (auto* opening = openingGroup.get()) opening->gameObject().SetActive(true);
    if (auto* second = cutsceneControl.cutscene2.get()) second->gameObject().SetActive(false);
    MorvLib::MVCContainer::Listen<Container::Event::NotifyFocusDropNoodleArgs>(
        *this, [this](const Container::Event::NotifyFocusDropNoodleArgs& e) { OnFocusDropNoodle(e); });
}

void L086LevelFlow::OnStateEntered(MorvLib::FStateMachine::IState& state) {
    LevelFlow::OnStateEntered(state);
    const std::string name = state.name();
    if (name == StateMachineDefaultDefines::Introduction) {
        PlayIntroduction();
        return;
    }
    if (name != StateMachineDefaultDefines::Interaction) return;
    auto* model = Container::WaitPlaneBoardingContainer::StartingModel();
    model->IsCameraTransition.Subscribe(*this, [this](bool value) { OnCameraTransitionChanged(value); });
    model->IsSplitScreen.Subscribe(*this, [this](bool isSplit) { OnSplitScreenChanged(isSplit); });
    // With a duration of 2 s, counted from the start of "Introduction", the frame opens at 3 s,
    // "Interaction" begins at 5 s and the opening ends at 7 s.
    RxTimerExtension::AttachRxTimer(*this, TweenDuration(), [this] { EndOpening(); });
}

void L086LevelFlow::PlayIntroduction() {
    RxTimerExtension::AttachRxTimer(*this, kIntroductionWait, [this] {
        SetFrameSplit(false);
        // Started together with the frame's tween and for the same time, so the state changes as
        // the frame finishes opening.
        RxTimerExtension::AttachRxTimer(*this, TweenDuration(), [this] { TriggerState(StateMachineDefaultDefines::Interaction); });
    });
}

void L086LevelFlow::SetFrameSplit(bool isSplit) {
    auto* frame = cutsceneControl.frameOutlineGroupControl.get();
    if (!frame) return;
    // A change in the middle of a slide replaces the running tween; otherwise two tweens would
    // pull the frame to different places.
    tween::Kill(*frame);
    if (isSplit) {
        frame->SplitFrame(kSplitValue, TweenDuration(), 0.0f);
    } else {
        frame->FullDisplay(::FrameOutlineGroupControl::EDisplay::ToRight, TweenDuration());
    }
}

void L086LevelFlow::OnSplitScreenChanged(bool isSplit) {
    SetFrameSplit(isSplit);
    auto* view = cutsceneControl.cutscene1.get();
    // The frame has already been handled, so a missing first panel costs only its own slide.
    if (!view) return;
    tween::Kill(*view);
    tween::LocalMoveX(*view, isSplit ? cutsceneControl.cutscene1SplitX : cutsceneControl.cutscene1EndX, TweenDuration())
        .SetEase(engine::Ease::InOutQuad);
}

void L086LevelFlow::OnCameraTransitionChanged(bool value) {
    // The two cameras get opposite values from one flag, so with both assigned exactly one is
    // active after each change.
    if (auto* camera = defaultCamera.get()) camera->gameObject().SetActive(!value);
    if (auto* camera = followCamera.get()) camera->gameObject().SetActive(value);
}

void L086LevelFlow::EndOpening() {
    // The second panel is shown before the opening is hidden, so neither step leaves both of them
    // off.
    if (auto* second = cutsceneControl.cutscene2.get()) second->gameObject().SetActive(true);
    if (auto* opening = openingGroup.get()) opening->gameObject().SetActive(false);
}

void L086LevelFlow::OnFocusDropNoodle(const Container::Event::NotifyFocusDropNoodleArgs&) {
    auto* view = cutsceneControl.cutscene2.get();
    if (!view) return;
    // Not stopped first: a second drop pans beside the first.
    tween::NewSequence()
        .Append(tween::LocalMoveY(*view, cutscene2FocusNoodleY, 1.2f).SetEase(engine::Ease::InOutCubic))
        .AppendInterval(1.6f)
        .Append(tween::LocalMoveY(*view, 0.0f, 1.2f).SetEase(engine::Ease::InOutCubic));
}

}  // namespace Codes::Levels::L086
