/*
 * Runs the parents' lecture as a chain of timers plus a per-frame countdown, and switches it
 * between talk, battle and scolding. ShowTalkingBubble and HideTalkingBubble schedule each other,
 * so the loop lives until ShowTalkingBubble declines to go on. State changes and the fight's
 * events arrive through subscriptions made in Start, and the flags for battle, scolding and pause
 * decide what a step may do. When the countdown drops below 0, a coroutine plays the closing steps
 * and triggers the flow.
 */
#include "Codes/Levels/L028/Container/ViewController/MomDadController.h"

#include <exception>

#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/Common/FrameworkContainer/TriggerStateCommand.h"
#include "Codes/Modules/GameManager.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/async/Async.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L028::Container::ViewController {

using FlowMachine::StateMachineDefaultDefines;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

void MomDadController::Start() {
    // StartScolding overwrites both timings, so EndScolding needs these copies to restore the
    // scene's values.
    savedTalkingBubbleInterval = talkingBubbleInterval;
    savedTalkingBubbleDuration = talkingBubbleDuration;
    lectureTimer = lectureTimerMax;
    if (lectureTimerMax <= 0.0f) {
        engine::Log::Error(name() + " : lectureTimerMax must be above 0 (it is " + engine::ToText(lectureTimerMax) +
                           "); the lecture ends at once");
        // A tiny positive value rather than 0, because TickLectureTimer ignores a timer that is
        // not above 0. With a frame of 0.016 s, 0.000001 - 0.016 is below 0 and the end sequence
        // starts.
        lectureTimer = 1e-6f;
    }
    ShowTalkingBubble();
    WaitForParentsLectureContainer::StartingModel()->GameState.Subscribe(*this, [this](EGameState s) { OnGameStateChanged(s); });
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyLoseFightArgs>::Create(this, [this](Sender, const Event::NotifyLoseFightArgs&) { StartScolding(); }));
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Event::NotifyHurtEffectArgs>::Create(
                   this, [this](Sender, const Event::NotifyHurtEffectArgs& e) { OnHurtEffect(e.IsAdamHurt); }));
    RxTimerExtension::AttachRxTimer(*this, 0.1f, [this] { PlayIdlePoses(); });
}

// Does nothing for a missing character; a null skin leaves the current skin as it is.
void MomDadController::Pose(Common::Characters::Spine::SpineBaseController* who, const char* animation, const char* skin) {
    if (!who) return;
    who->ForcePlayAnimation(animation, 1.0f, true, false, true);
    if (skin) who->SetSkin(skin);
}

void MomDadController::PlayIdlePoses() {
    Pose(dadSpineController.get(), idleAnimation, dadIdleSkin);
    Pose(momSpineController.get(), talkingAnimation, momIdleSkin);
}

void MomDadController::GenerateRandomText() {
    if (auto* text = bubbleText.get()) text->SetText(GenerateScoldingText());
}

void MomDadController::MomSpineLaunchAttack(bool attacking) {
    if (isScolding) return;
    if (attacking) {
        Pose(momSpineController.get(), scoldingAnimation, momScoldingSkin);
    } else {
        Pose(momSpineController.get(), mouthShutAnimation, momIdleSkin);
    }
}

void MomDadController::ShowTalkingBubble() {
    // Returning here queues no further timer, which is how the bubble loop ends. ResumeLecture or
    // StartScolding has to start it again.
    if (isInBattle || lectureTimer < 0.0f) return;
    GenerateRandomText();
    if (auto* bubble = talkingBubble.get()) bubble->OpenBubble(0.0f, 0.2f);
    RxTimerExtension::AttachRxTimer(*this, talkingBubbleDuration, [this] { HideTalkingBubble(); });
}

void MomDadController::HideTalkingBubble() {
    if (auto* bubble = talkingBubble.get()) bubble->HideBubble(0.0f, true);
    // Queued unconditionally: the decision whether to go on is left to ShowTalkingBubble when the
    // interval is over.
    RxTimerExtension::AttachRxTimer(*this, talkingBubbleInterval, [this] { ShowTalkingBubble(); });
}

void MomDadController::Update() { TickLectureTimer(engine::Time::deltaTime()); }

void MomDadController::TickLectureTimer(float deltaTime) {
    // After the drop below 0 this test also keeps later frames out, so the end sequence cannot
    // start a second time.
    if (isLectureTimerPaused || !(lectureTimer > 0.0f)) return;
    lectureTimer -= deltaTime;
    if (lectureTimer < 0.0f) {
        ++endSequenceStarts;
        PlayEndLevelSequence().Forget();
    }
}

// Does not dispose the timer held before; a caller that wants it cancelled must do that first, as
// StartScolding does.
void MomDadController::SetPending(TesskUtil::Core::FluentExt::RxTimerInfo info) {
    pendingTimer = std::move(info);
    hasPendingTimer = true;
}

void MomDadController::OnGameStateChanged(EGameState state) {
    isLectureTimerPaused = state == EGameState::Rpg;
    auto* mom = momSpineController.get();
    auto* dad = dadSpineController.get();
    if (state == EGameState::Rpg) {
        isInBattle = true;
        if (auto* bubble = talkingBubble.get()) bubble->HideBubble(0.0f, true);
        Pose(mom, mouthShutAnimation, momIdleSkin);
        if (mom) tween::LocalMoveY(mom->transform(), 0.0f, 0.5f).SetDelay(2.0f);
        if (dad) tween::LocalMoveY(dad->transform(), 0.0f, 0.5f).SetDelay(2.0f);
    } else if (isInBattle) {
        isInBattle = false;
        if (mom) tween::LocalMoveY(mom->transform(), -0.4f, 0.5f);
        if (dad) tween::LocalMoveY(dad->transform(), 0.4f, 0.5f);
        // The 1 s wait outlasts the 0.5 s moves, so talk resumes with both parents back in place.
        // The handle is kept so that StartScolding can cancel it.
        SetPending(RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] { ResumeLecture(); }));
    }
}

void MomDadController::ResumeLecture() {
    // A resume that comes due during the scolding must not start another bubble loop or replace
    // Mom's scolding pose.
    if (isScolding) return;
    ShowTalkingBubble();
    Pose(momSpineController.get(), talkingAnimation, momIdleSkin);
}

void MomDadController::StartScolding() {
    // Cancels the resume queued on leaving the battle, and must come before SetPending below
    // overwrites its handle.
    if (hasPendingTimer) pendingTimer.DisposableTimer.Dispose();
    isScolding = true;
    talkingBubbleInterval = 0.5f;
    talkingBubbleDuration = 0.5f;
    // Comes after the new timings because it reads the duration when it queues the hide. It opens
    // the bubble only if the battle has already been left, since it returns while isInBattle is
    // set.
    ShowTalkingBubble();
    Pose(momSpineController.get(), scoldingAnimation, momScoldingSkin);
    Pose(dadSpineController.get(), scoldingAnimation, dadScoldingSkin);
    isLectureTimerPaused = true;
    SetPending(RxTimerExtension::AttachRxTimer(*this, 10.0f, [this] { EndScolding(); }));
}

void MomDadController::EndScolding() {
    // The bubble loop is not restarted here; it is still running and picks up the restored timings
    // at its next step.
    isScolding = false;
    talkingBubbleInterval = savedTalkingBubbleInterval;
    talkingBubbleDuration = savedTalkingBubbleDuration;
    Pose(momSpineController.get(), talkingAnimation, momIdleSkin);
    Pose(dadSpineController.get(), idleAnimation, dadIdleSkin);
    isLectureTimerPaused = false;
}

void MomDadController::OnHurtEffect(bool isAdamHurt) {
    if (isAdamHurt) return;
    if (auto* splash = splashAnimator.get()) splash->Play(attackSplashState);
}

engine::Task<> MomDadController::PlayEndLevelSequence() {
    // The object can be destroyed while the coroutine is suspended, so after each wait self is
    // tested and members are reached through it.
    engine::Ref<MomDadController> self(this);
    auto token = engine::GetCancellationTokenOnDestroy(*this);
    // Each step's failure is logged; the sequence still goes on to "End", so the level never hangs.
    auto step = [&self](const char* what, auto&& action) {
        try {
            action();
        } catch (const std::exception& e) {
            engine::Log::Error((self ? self->name() : std::string("MomDadController")) + " : the end sequence's " + what +
                               " failed: " + e.what());
        }
    };
    step("command", [&] { self->SendWhileLive(Command::EndLevelSequenceCommand()); });
    co_await engine::Delay(2000, token);
    if (!self) co_return;
    step("mouth shut", [&] {
        if (auto* bubble = self->talkingBubble.get()) bubble->HideBubble(0.0f, true);
        if (auto* mom = self->momSpineController.get()) mom->ForcePlayAnimation(mouthShutAnimation, 1.0f, true, false, true);
    });
    co_await engine::Delay(2000, token);
    if (!self) co_return;
    step("closing pose", [&] {
        if (auto* mom = self->momSpineController.get()) mom->ForcePlayAnimation(scoldingOverAnimation, 1.0f, true, false, true);
    });
    co_await engine::Delay(1, token);
    if (!self) co_return;
    // "End" is taken from "Interaction" only: a lecture that ran out before the flow got there
    // waits for it.
    for (;;) {
        auto* manager = Modules::GameManager::InstanceOrNull();
        auto* flow = manager ? manager->GetCurrentFlow() : nullptr;
        // Polls once a frame while the flow is in Entry or Introduction. Without a manager or a
        // flow it leaves the loop at once, and the trigger is then sent with a null flow.
        if (!flow || !(flow->IsInState(StateMachineDefaultDefines::Entry) || flow->IsInState(StateMachineDefaultDefines::Introduction))) break;
        co_await engine::DelayFrame(1, token);
        if (!self) co_return;
    }
    step("\"End\"", [&] {
        auto* manager = Modules::GameManager::InstanceOrNull();
        self->SendWhileLive(Common::FrameworkContainer::TriggerStateCommand(StateMachineDefaultDefines::End,
                                                                            manager ? manager->GetCurrentFlow() : nullptr));
    });
}

}  // namespace Codes::Levels::L028::Container::ViewController
