#pragma once
// The tracing game around the three sheets (bear, butterfly, heart, in this order). Adam entering
// Tracing splits the screen and starts the game (first time: 2 s, then the papers are laid and
// the hand slides in), resumes it (the hand slides in) or replaces a sheet that finished while he
// slept. A finished trace lifts the pen and slides the hand out: a good one takes the sheet away
// and lays the next, a spoiled one throws it away and lays it fresh. Adam dozing off puts an
// Active game to sleep (the screen joins); one that dozes off during an animation sleeps as soon
// as the game becomes Active. After the heart the game hands Adam back (Awake, screen joined),
// unlocks "L091_A2" and goes back to Inactive, so nothing of it blocks waking him again.
//
// Reports that arrive while an animation runs are ignored: the first result stands. A doze that
// ends before the animation does (Adam woken, or tracing again) clears the pending sleep.
#include "Codes/Levels/L091/Container/ViewController/TracingPaperControllers.h"
#include "Codes/Levels/L091/Container/WaitInStudioContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L091::Container::ViewController {

class TracingGameController : public WaitInStudioViewController {
public:
    ENGINE_TYPE_NAME(TracingGameController)
    static const int kStartGame;
    static const int kReplaceBearTrace;
    static const int kCompleteBearTrace;
    static const int kReplaceButterflyTrace;
    static const int kCompleteButterflyTrace;
    static const int kReplaceHeartTrace;
    static const int kCompleteHeartTrace;

    // Scene data.
    engine::Ref<TracingPaperController> bearPaper;
    engine::Ref<TracingPaperController> butterflyPaper;
    engine::Ref<TracingPaperController> heartPaper;
    engine::Ref<engine::Transform> bearTraceTarget;
    engine::Ref<engine::Transform> butterflyTraceTarget;
    engine::Ref<engine::Transform> heartTraceTarget;
    engine::Ref<engine::Animator> paperAnimator;
    engine::Ref<engine::Transform> adamTracingTransform;
    engine::Ref<engine::Transform> handEntryTarget;
    engine::Ref<engine::Transform> handExitTarget;
    float startGameDelay = 2.0f;
    float bufferedReplacePaperDelay = 1.0f;
    float handTweenTime = 2.0f;
    float placeReferencePaperAnimationLength = 0.6f;
    float placeTracePaperAnimationLength = 2.2f;
    float discardPaperAnimationLength = 1.0f;
    float completePaperAnimationLength = 2.0f;
    // Run time.
    EPattern pattern = EPattern::Bear;
    bool bufferReplacePaper = false;
    bool bufferSleep = false;

    void Start() override;
    void OnAdamStateChanged(EAdamState adamState);
    void OnTracingGameStateChanged(ETracingGameState tracingGameState);
    void OnTraceFinished(const Event::NotifyFinishTraceArgs& e);

private:
    void StartTracingGame();
    void PlaceFirstPaper();
    void SlideHandIn(void (TracingGameController::*then)());
    void SlideHandOut(void (TracingGameController::*then)());
    void SlideHand(engine::Transform* target, void (TracingGameController::*then)());
    void SnapHandOut();
    void ActivateTracing();
    void CompletePaper();
    void ScheduleNextPaper();
    void ScheduleGameEnd();
    void EndTracingGame();
    void LeaveTracing();
    void DiscardPaper();
    void PlaceFreshPaper();
    void AfterSlideOut();
    void SwitchGame(ETracingGameState state);
    ETracingGameState GameState() const;
    EAdamState AdamState() const;
    void Fire(int trigger);
    bool lastCompleted_ = false;
};

}  // namespace Codes::Levels::L091::Container::ViewController
