/*
 * Drives the tracing game as a state machine whose steps are chained by timers and hand tweens.
 * Changes of Adam's state and finished-trace events come in; commands that switch the game state,
 * the split screen and the pen go out, and the resulting state changes return through
 * OnTracingGameStateChanged. InAnimation covers the time between two spells of drawing: while it
 * lasts, finish reports are dropped and a doze is only noted in bufferSleep. The chains that lay a
 * sheet end in SlideHandIn with ActivateTracing, which opens the game for drawing.
 */
#include "Codes/Levels/L091/Container/ViewController/TracingGameController.h"

#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L091::Container::ViewController {

using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

// These names must match the trigger parameters of the controller that paperAnimator plays.
const int TracingGameController::kStartGame = engine::Animator::StringToHash("StartGame");
const int TracingGameController::kReplaceBearTrace = engine::Animator::StringToHash("ReplaceBearTrace");
const int TracingGameController::kCompleteBearTrace = engine::Animator::StringToHash("CompleteBearTrace");
const int TracingGameController::kReplaceButterflyTrace = engine::Animator::StringToHash("ReplaceButterflyTrace");
const int TracingGameController::kCompleteButterflyTrace = engine::Animator::StringToHash("CompleteButterflyTrace");
const int TracingGameController::kReplaceHeartTrace = engine::Animator::StringToHash("ReplaceHeartTrace");
const int TracingGameController::kCompleteHeartTrace = engine::Animator::StringToHash("CompleteHeartTrace");

namespace {
void Show(engine::Transform* t, bool shown) {
    if (t) t->gameObject().SetActive(shown);
}
void SetPaper(TracingPaperController* paper, bool active) {
    if (paper) paper->SetActive(active);
}
}  // namespace

// Reads the state from the model each time instead of keeping a copy. Without a live model the
// game counts as Inactive, and in AdamState Adam counts as Sleeping.
ETracingGameState TracingGameController::GameState() const {
    auto* model = WaitInStudioContainer::LiveModel();
    return model ? model->TracingGameState.Value() : ETracingGameState::Inactive;
}

EAdamState TracingGameController::AdamState() const {
    auto* model = WaitInStudioContainer::LiveModel();
    return model ? model->AdamState.Value() : EAdamState::Sleeping;
}

void TracingGameController::SwitchGame(ETracingGameState state) { SendWhileLive(Command::SwitchTracingGameStateCommand(state)); }

void TracingGameController::Fire(int trigger) {
    if (auto* a = paperAnimator.get()) a->SetTrigger(trigger);
}

void TracingGameController::Start() {
    Show(bearTraceTarget.get(), false);
    Show(butterflyTraceTarget.get(), false);
    Show(heartTraceTarget.get(), false);
    auto* model = WaitInStudioContainer::StartingModel();
    // Neither subscription skips the current value, so both handlers can run during Start; the
    // trace targets are hidden before that.
    model->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    model->TracingGameState.Subscribe(*this, [this](ETracingGameState s) { OnTracingGameStateChanged(s); });
    Listen<Event::NotifyFinishTraceArgs>(*this, [this](const Event::NotifyFinishTraceArgs& e) { OnTraceFinished(e); });
}

void TracingGameController::OnAdamStateChanged(EAdamState adamState) {
    CheckAdamState(adamState, "adamState");
    switch (adamState) {
        case EAdamState::Awake:
            bufferSleep = false;
            break;
        case EAdamState::Looking:
            break;
        case EAdamState::Tracing:
            bufferSleep = false;
            SendWhileLive(Command::SplitScreenCommand(true));
            if (GameState() == ETracingGameState::Inactive) {
                StartTracingGame();
            } else if (bufferReplacePaper) {
                // The sheet finished during sleep, so it is replaced before the hand returns. With
                // the default times the hand starts to slide in after 1.0 + 1.0 + 2.2 = 4.2 s:
                // this delay, the discard and the fresh sheet.
                bufferReplacePaper = false;
                SnapHandOut();
                SwitchGame(ETracingGameState::InAnimation);
                RxTimerExtension::AttachRxTimer(*this, bufferedReplacePaperDelay, [this] { DiscardPaper(); });
            } else {
                // Putting the hand at the exit at once gives the slide in its full path, wherever
                // the hand stopped when Adam fell asleep.
                SnapHandOut();
                SwitchGame(ETracingGameState::InAnimation);
                SlideHandIn(&TracingGameController::ActivateTracing);
            }
            break;
        case EAdamState::Sleeping:
        case EAdamState::ForcedSleeping:
            switch (GameState()) {
                case ETracingGameState::Active:
                    SwitchGame(ETracingGameState::Asleep);
                    break;
                case ETracingGameState::InAnimation:
                    // Asleep cannot cut into a running animation chain; the doze waits here until
                    // the game turns Active.
                    bufferSleep = true;
                    break;
                case ETracingGameState::Inactive:
                case ETracingGameState::Asleep:
                    break;
            }
            break;
    }
}

void TracingGameController::OnTracingGameStateChanged(ETracingGameState tracingGameState) {
    CheckTracingGameState(tracingGameState, "tracingGameState");
    switch (tracingGameState) {
        case ETracingGameState::Active:
            // A doze noted during the animation takes effect here. The second test catches Adam
            // being in ForcedSleeping with no doze noted, so the game does not stay open for
            // drawing while he is held asleep.
            if (bufferSleep) {
                bufferSleep = false;
                SwitchGame(ETracingGameState::Asleep);
            } else if (AdamState() == EAdamState::ForcedSleeping) {
                SwitchGame(ETracingGameState::Asleep);
            }
            break;
        case ETracingGameState::Asleep:
            SendWhileLive(Command::SplitScreenCommand(false));
            break;
        case ETracingGameState::Inactive:
        case ETracingGameState::InAnimation:
            break;
    }
}

void TracingGameController::OnTraceFinished(const Event::NotifyFinishTraceArgs& e) {
    const ETracingGameState state = GameState();
    if (state == ETracingGameState::Asleep) {
        // e.Completed is not looked at here: whatever finishes during sleep is thrown away and
        // laid again with the same pattern when Adam next enters Tracing.
        bufferReplacePaper = true;
        return;
    }
    // Only a trace being drawn finishes: the first report's result stands while its animation runs.
    if (state != ETracingGameState::Active) return;
    // The state changes before anything else, so a second report for the same sheet fails the
    // Active test above.
    SwitchGame(ETracingGameState::InAnimation);
    SendWhileLive(Command::ToggleTraceCommand(false, nullptr, false));
    // Kept in a field because the callback of SlideHandOut takes no arguments; AfterSlideOut reads
    // it when the hand is out.
    lastCompleted_ = e.Completed;
    SlideHandOut(&TracingGameController::AfterSlideOut);
}

void TracingGameController::AfterSlideOut() {
    if (lastCompleted_)
        CompletePaper();
    else
        DiscardPaper();
}

void TracingGameController::StartTracingGame() {
    // The start delay already counts as animation, so a doze during it is noted and not lost.
    SwitchGame(ETracingGameState::InAnimation);
    RxTimerExtension::AttachRxTimer(*this, startGameDelay, [this] { PlaceFirstPaper(); });
}

void TracingGameController::PlaceFirstPaper() {
    Fire(kStartGame);
    // The hand waits for both sheets to be laid: 0.6 + 2.2 = 2.8 s by default.
    RxTimerExtension::AttachRxTimer(*this, placeReferencePaperAnimationLength + placeTracePaperAnimationLength,
                                    [this] { SlideHandIn(&TracingGameController::ActivateTracing); });
    SetPaper(bearPaper.get(), true);
    Show(bearTraceTarget.get(), true);
}

// Moves the hand to target and then calls then, if given. With no target it tweens to where it
// already is, so then still comes after handTweenTime and the chain goes on. With no hand it
// returns at once and then is not called.
void TracingGameController::SlideHand(engine::Transform* target, void (TracingGameController::*then)()) {
    auto* hand = adamTracingTransform.get();
    if (!hand) return;
    // Stops a slide still under way, so that two tweens do not pull the same transform to
    // different places.
    tween::Kill(*hand);
    const engine::Vector3 to = target ? target->localPosition() : hand->localPosition();
    auto t = tween::LocalMove(*hand, to, handTweenTime).SetEase(engine::Ease::OutQuad);
    if (then) t.OnComplete(*this, [this, then] { (this->*then)(); });
}

void TracingGameController::SlideHandIn(void (TracingGameController::*then)()) { SlideHand(handEntryTarget.get(), then); }

void TracingGameController::SlideHandOut(void (TracingGameController::*then)()) { SlideHand(handExitTarget.get(), then); }

void TracingGameController::SnapHandOut() {
    auto* hand = adamTracingTransform.get();
    if (!hand) return;
    tween::Kill(*hand);
    if (auto* exit = handExitTarget.get()) hand->SetLocalPosition(exit->localPosition());
}

// The test keeps a late callback from waking a game that has since gone Asleep or Inactive.
void TracingGameController::ActivateTracing() {
    if (GameState() == ETracingGameState::InAnimation) SwitchGame(ETracingGameState::Active);
}

// Takes the finished sheet away and moves pattern on to the next one. Heart has no successor, so
// its case leaves pattern alone and ends the game.
void TracingGameController::CompletePaper() {
    CheckPattern(pattern, "pattern");
    switch (pattern) {
        case EPattern::Bear:
            pattern = EPattern::Butterfly;
            Fire(kCompleteBearTrace);
            SetPaper(bearPaper.get(), false);
            Show(bearTraceTarget.get(), false);
            SetPaper(butterflyPaper.get(), true);
            Show(butterflyTraceTarget.get(), true);
            ScheduleNextPaper();
            break;
        case EPattern::Butterfly:
            pattern = EPattern::Heart;
            Fire(kCompleteButterflyTrace);
            SetPaper(butterflyPaper.get(), false);
            Show(butterflyTraceTarget.get(), false);
            SetPaper(heartPaper.get(), true);
            Show(heartTraceTarget.get(), true);
            ScheduleNextPaper();
            break;
        case EPattern::Heart:
            Fire(kCompleteHeartTrace);
            SetPaper(heartPaper.get(), false);
            Show(heartTraceTarget.get(), false);
            ScheduleGameEnd();
            break;
    }
}

// The next sheet is already enabled, but the hand stays out until the old one is gone and the new
// ones are laid: 2.0 + 0.6 + 2.2 = 4.8 s by default.
void TracingGameController::ScheduleNextPaper() {
    RxTimerExtension::AttachRxTimer(*this,
                                    completePaperAnimationLength + placeReferencePaperAnimationLength + placeTracePaperAnimationLength,
                                    [this] { SlideHandIn(&TracingGameController::ActivateTracing); });
}

void TracingGameController::ScheduleGameEnd() {
    RxTimerExtension::AttachRxTimer(*this, completePaperAnimationLength, [this] { EndTracingGame(); });
}

void TracingGameController::EndTracingGame() {
    // The achievement does not wait for the slide; LeaveTracing runs handTweenTime later.
    SlideHandOut(&TracingGameController::LeaveTracing);
    UnlockL091Achievement("L091_A2");
}

void TracingGameController::LeaveTracing() {
    SendWhileLive(Command::SwitchAdamStateCommand(EAdamState::Awake));
    SendWhileLive(Command::SplitScreenCommand(false));
    // The game is over: back to Inactive, so Adam's shakes wake him again.
    SwitchGame(ETracingGameState::Inactive);
}

// Leaves pattern as it is, so the same figure is laid again and drawn from the start.
void TracingGameController::DiscardPaper() {
    CheckPattern(pattern, "pattern");
    switch (pattern) {
        case EPattern::Bear:
            Fire(kReplaceBearTrace);
            break;
        case EPattern::Butterfly:
            Fire(kReplaceButterflyTrace);
            break;
        case EPattern::Heart:
            Fire(kReplaceHeartTrace);
            break;
    }
    RxTimerExtension::AttachRxTimer(*this, discardPaperAnimationLength, [this] { PlaceFreshPaper(); });
}

void TracingGameController::PlaceFreshPaper() {
    // Sent after the discard animation has run its time, so the spoiled drawing is not reset while
    // the sheet is still being thrown away.
    SendWhileLive(Command::ResetTracingPaperCommand(pattern));
    RxTimerExtension::AttachRxTimer(*this, placeTracePaperAnimationLength,
                                    [this] { SlideHandIn(&TracingGameController::ActivateTracing); });
}

}  // namespace Codes::Levels::L091::Container::ViewController
