/*
 * Drives the figure's Spine clips and skins and the scale of the icon pivot. Requests come from
 * three sides: direct calls such as Petrify and Shake, entries of the flow's states, and changes
 * of the model's adamState. Start has to run before the first Shake, because it records the place
 * each shake returns to. markedNumber_ links the parts: mark events raise it, a catch clears it
 * and the ending reads it.
 */
#include "Codes/Levels/L024/Container/ViewController/AdamRightController.h"

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "MorvLib/Core/Logger/D.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L024::Container::ViewController {

using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void AdamRightController::Play(const char* clip, bool loop, float timeScale) {
    if (auto* s = spine.get()) s->ForcePlayAnimation(clip, timeScale, loop, false, true);
}

// The running tween is killed first, or two tweens would write the same scale. Duration 0, used by
// Start to hide the pivot, takes no ease.
void AdamRightController::ScalePivot(float to, float duration, bool in, float delay) {
    auto* p = pivot.get();
    if (!p) return;
    tween::Kill(*p);
    auto t = tween::Scale(*p, to, duration);
    if (duration > 0.0f) t.SetEase(in ? engine::Ease::InBack : engine::Ease::OutBack);
    if (delay > 0.0f) t.SetDelay(delay);
}

void AdamRightController::Start() {
    if (auto* s = spine.get()) spineStartLocalPosition_ = s->transform().localPosition();
    ScalePivot(0.0f, 0.0f, false);
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyMarkFriendEventArgs>::Create(
                   this, [this](Sender, const Event::NotifyMarkFriendEventArgs&) { CountMarkedFriend(); }));
    // Skip(1) drops the first value delivered, so a state already set at subscription does not
    // move the pivot; only later changes do.
    if (auto* model = Container::WaitInHideSeekContainer::LiveModel()) model->adamState.Skip(1).Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    ModelViewControllerExtension::SendCommand(*this, FlowMachine::SubscribeFlowEventCommand(this));
}

void AdamRightController::CoverEyes() { Play("CoverEyes", true); }
void AdamRightController::UncoverEyes() { Play("UncoverEyes", true); }

void AdamRightController::Petrify() {
    if (auto* s = spine.get()) s->SetSkin(kPetrifiedSkin);
    // Time scale 0 holds the clip still, which makes the figure stand like stone.
    Play("UncoverEyes", true, 0.0f);
}

// Restores the skin but starts no clip, so the figure moves again only with the next Play.
void AdamRightController::Recover() {
    if (auto* s = spine.get()) s->SetSkin(kNormalSkin);
    if (auto* p = stoneParticle.get()) p->Emit(20);
}

void AdamRightController::Shake() {
    if (auto* s = spine.get()) {
        auto& t = s->transform();
        // A shake still running would take its start from wherever it had moved the figure.
        tween::Kill(t);
        t.SetLocalPosition(spineStartLocalPosition_);
        tween::ShakePosition(t, 0.2f, 0.2f, {.vibrato = 40, .randomness = 90.0f, .snapping = false, .fadeOut = true});
    }
    if (auto* p = stoneParticle.get()) p->Emit(10);
}

void AdamRightController::OnIntroductionEnter() {
    Play("Transition_CoverEyes", true);
    RxTimerExtension::AttachRxTimer(*this, 0.2f, [this] { Play("CoverEyes", true); });
}

void AdamRightController::OnInteractionEnter() {
    if (auto* p = pivot.get()) tween::Kill(*p);
    // The same 2 s wait starts the countdown in CountDownTalkingBubbleControl; change both
    // together to keep the icons and the bubble in step.
    RxTimerExtension::AttachRxTimer(*this, 2.0f, [this] {
        if (auto* p = pivot.get()) tween::Scale(*p, 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
    });
}

void AdamRightController::OnEndEnter() {
    ScalePivot(0.0f, 0.5f, true);
    RxTimerExtension::AttachRxTimer(*this, 2.0f, [this] { PutHandsDown(); });
}

void AdamRightController::OnAdamStateChanged(EAdamState state) {
    switch (state) {
        case EAdamState::LookingAround: ScalePivot(1.0f, 0.5f, false); break;
        case EAdamState::BeingCaught:
            ScalePivot(0.0f, 0.5f, true);
            // Marks count only since the last catch: two marks, a catch and two more leave 2, too
            // few for the smirk.
            markedNumber_ = 0;
            break;
        case EAdamState::Petrified: break;
    }
}

void AdamRightController::CountMarkedFriend() {
    ++markedNumber_;
    if (markedNumber_ >= markNumberMax) UnlockAchievement("L024_A1");
}

void AdamRightController::PutHandsDown() {
    Play("Transition_HandsDown", false);
    RxTimerExtension::AttachRxTimer(*this, 0.5f, [this] { Play("Idle_HandsDown", true); });
    // kSmirkMarks is a constant apart from the scene's markNumberMax, so changing one does not
    // move the other.
    if (markedNumber_ >= kSmirkMarks) {
        if (auto* s = spine.get()) s->SetSkin(kSmirkingSkin);
    }
}

}  // namespace Codes::Levels::L024::Container::ViewController
