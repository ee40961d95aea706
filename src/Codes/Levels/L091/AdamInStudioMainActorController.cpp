/*
 * Turns input, timers and model events into Adam's dozing, waking, watching and tracing. Input
 * methods and timers do not set his state themselves: they send SwitchAdamStateCommand, and
 * OnAdamStateChanged, subscribed to the model, plays the clip and starts or stops timers. Shake
 * counts the shakes, and TickShakeWindow tests the count once a frame. InitActor must run before
 * the rest, since it records the rest position and makes the subscriptions.
 */
#include "Codes/Levels/L091/AdamInStudioMainActorController.h"

#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/core/Random.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L091 {

namespace Event = Container::Event;
namespace Command = Container::Command;
namespace tween = engine::tween;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace InputActors = Modules::InputSystem::Actor::Base;

EAdamState AdamInStudioMainActorController::State() const {
    // The model is looked up on each call, since it may not be live; he then counts as Sleeping,
    // and GameState likewise gives Inactive.
    auto* model = Container::WaitInStudioContainer::LiveModel();
    return model ? model->AdamState.Value() : EAdamState::Sleeping;
}

ETracingGameState AdamInStudioMainActorController::GameState() const {
    auto* model = Container::WaitInStudioContainer::LiveModel();
    return model ? model->TracingGameState.Value() : ETracingGameState::Inactive;
}

void AdamInStudioMainActorController::InitActor() {
    BaseAdamMainActorController::InitActor();
    // Recorded before input is registered, so no shake has moved him yet. Each return goes to this
    // point, which keeps overlapping shakes from adding up to a lasting drift.
    restPosition = transform().position();
    Container::WaitInStudioContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<Event::NotifyFinishTraceArgs>(*this, [this](const Event::NotifyFinishTraceArgs& e) { OnTraceFinished(e); });
    Listen<Event::NotifySplitScreenArgs>(*this, [this](const Event::NotifySplitScreenArgs& e) { OnSplitScreen(e); });
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputMoveActor*>(this)));
    SwitchInputEnabled(true);
    engine::EveryUpdate(*this).Subscribe(*this, [this](engine::Unit) { TickShakeWindow(engine::Time::deltaTime()); });
}

void AdamInStudioMainActorController::Play(const char* clip, float timeScale) {
    if (auto* spine = GetAdamSpineController()) spine->ForcePlayAnimation(clip, timeScale, true, false, true);
}

void AdamInStudioMainActorController::PerformMove(engine::Vector2 direction) {
    if (cutsceneSplitting) return;
    const EAdamState state = State();
    CheckAdamState(state, "adamState");
    if (state != EAdamState::Sleeping && state != EAdamState::ForcedSleeping) return;
    if (GameState() == ETracingGameState::InAnimation) return;
    // A zero direction would not move him but would still count as a shake, and enough of them
    // would wake him.
    if (direction.x == 0.0f && direction.y == 0.0f) return;
    Shake({direction.x, direction.y, 0});
}

void AdamInStudioMainActorController::PerformInteraction() {
    if (cutsceneSplitting) return;
    const EAdamState state = State();
    CheckAdamState(state, "adamState");
    // With 2 of 3 traces done, interact leads from Awake or Looking to Tracing; with all 3 done it
    // swaps those two states. In any other state the press sends nothing.
    const bool tracesLeft = numCompletedTraces < totalNumTraces;
    if (state == EAdamState::Awake) {
        SendWhileLive(Command::SwitchAdamStateCommand(tracesLeft ? EAdamState::Tracing : EAdamState::Looking));
    } else if (state == EAdamState::Looking) {
        SendWhileLive(Command::SwitchAdamStateCommand(tracesLeft ? EAdamState::Tracing : EAdamState::Awake));
        // The Tracing case of OnAdamStateChanged plays no clip, so without this the WatchTV clip
        // would not be replaced on the way from Looking to Tracing.
        Play(kIdle);
    }
}

void AdamInStudioMainActorController::OnStartPerformUp(bool isPressed) {
    if (!isPressed) return;
    if (State() == EAdamState::Awake) SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::Looking));
}

void AdamInStudioMainActorController::OnStartPerformDown(bool isPressed) {
    if (!isPressed) return;
    // The state is read once per press, so a press while Looking stops at Awake and does not go on
    // to Sleeping.
    const EAdamState state = State();
    CheckAdamState(state, "adamState");
    if (state == EAdamState::Awake)
        SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::Sleeping));
    else if (state == EAdamState::Looking)
        SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::Awake));
}

void AdamInStudioMainActorController::Shake(engine::Vector3 direction) {
    // Measured from where he is now, not from restPosition: at x 10.2 an input of 1 with shakeDist
    // 0.5 aims at 10.7, even if he rests at 10.
    const engine::Vector3 to = transform().position() + direction * shakeDist;
    tween::Move(transform(), to, shakeMoveTime).OnComplete(*this, [this] { ReturnToRestPosition(); });
    shakeCount += 1;
    // Each shake refills the whole window. With 0.7 s, shakes 0.5 s apart keep adding up, while a
    // pause of 1 s loses the count.
    shakeTimer = shakeWindow;
    SendWhileLive(Command::ShakeCommand(engine::Vector2{direction.x, direction.y}));
}

void AdamInStudioMainActorController::ReturnToRestPosition() { tween::Move(transform(), restPosition, shakeMoveTime); }

void AdamInStudioMainActorController::TickShakeWindow(float deltaTime) {
    shakeTimer -= deltaTime;
    // The count is cleared before TryWakeUp looks at it, so shakes whose window has run out cannot
    // wake him. Holding the timer at 0 keeps it from sinking further while nobody shakes him.
    if (shakeTimer <= 0.0f) {
        shakeCount = 0;
        shakeTimer = 0.0f;
    }
    TryWakeUp();
}

void AdamInStudioMainActorController::TryWakeUp() {
    // ForcedSleeping can be shaken too, but this state test keeps shakes from ending it. The test
    // also stops further commands once he is Awake, as the count stays up until its window runs
    // out.
    if (shakeCount >= shakesToWake && State() == EAdamState::Sleeping) SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::Awake));
}

void AdamInStudioMainActorController::OnAdamStateChanged(EAdamState adamState) {
    CheckAdamState(adamState, "adamState");
    switch (adamState) {
        case EAdamState::Sleeping:
            PlayAsleep();
            break;
        case EAdamState::Awake:
            StartAwakeTimers();
            Play(kIdle);
            break;
        case EAdamState::Looking:
            UnlockL091Achievement("L091_A0");
            Play(kWatchTV);
            break;
        case EAdamState::Tracing:
            break;
        case EAdamState::ForcedSleeping:
            // He may be forced to sleep before he was ever awake, when no timer has been stored;
            // the flag keeps Dispose from being called on an unset one.
            if (hasAwakeTimer) {
                awakeTimer.DisposableTimer.Dispose();
                hasAwakeTimer = false;
            }
            // If the screen splits or joins during a tracing animation, the sleep clip waits
            // cutsceneSplitTime so that it does not start in the middle of it; otherwise he sleeps
            // at once.
            if (cutsceneSplitting && GameState() == ETracingGameState::InAnimation)
                RxTimerExtension::AttachRxTimer(*this, cutsceneSplitTime, [this] { PlayAsleep(); });
            else
                PlayAsleep();
            break;
    }
}

void AdamInStudioMainActorController::PlayAsleep() { Play(kAsleep, sleepingTimeScale); }

void AdamInStudioMainActorController::StartAwakeTimers() {
    const float t = MorvLib::Types::MinMaxExtensions::RandomInRange(awakeRange);
    // A draw of 12 s with a sleepWarningTime of 2 blinks after 10 s and sends him to sleep after
    // 12. The lower end of awakeRange must stay above sleepWarningTime, or this delay could reach
    // zero or less.
    RxTimerExtension::AttachRxTimer(*this, t - sleepWarningTime, [this] { SendWarningBlink(); });
    awakeTimer = RxTimerExtension::AttachRxTimer(*this, t, [this] { FallAsleep(); });
    hasAwakeTimer = true;
}

void AdamInStudioMainActorController::SendWarningBlink() { SendWhileLive(Command::WarningBlinkCommand()); }

void AdamInStudioMainActorController::FallAsleep() { SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::Sleeping)); }

// Reaching totalNumTraces here is what makes PerformInteraction stop offering Tracing.
void AdamInStudioMainActorController::OnTraceFinished(const Event::NotifyFinishTraceArgs& e) {
    // A report made while the game sleeps only marks its sheet for replacement: no picture is done.
    if (e.Completed && GameState() != ETracingGameState::Asleep) numCompletedTraces += 1;
}

void AdamInStudioMainActorController::OnSplitScreen(const Event::NotifySplitScreenArgs&) {
    // Besides blocking move and interact, this flag is what OnAdamStateChanged reads to decide
    // whether the sleep clip is delayed.
    cutsceneSplitting = true;
    RxTimerExtension::AttachRxTimer(*this, cutsceneSplitTime, [this] { EndSplitLock(); });
}

void AdamInStudioMainActorController::EndSplitLock() { cutsceneSplitting = false; }

}  // namespace Codes::Levels::L091
