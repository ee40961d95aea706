/*
 * Runs the search for flaws in a stack of papers, with a marker that walks over the front sheet.
 * Looking down starts a timer that releases the marker and the input; flips, misses and finds then
 * stop, pause or restart the marker. A find travels from the flaw as a command, comes back to the
 * stack as an event, and is recorded there so that the marker skips that sheet later. The stack
 * and the marker each hold one pending timer, which is cancelled before a new phase begins.
 */
#include "Codes/Levels/L064/Gameplay/Paperwork.h"

#include <algorithm>
#include <cmath>

#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L064::Gameplay {

namespace tween = engine::tween;
using engine::Ease;
using engine::Vector3;
using TesskUtil::Core::FluentExt::RxTimerExtension;

namespace {
// Disposing stops the callback, and the reset leaves the record as if no timer had been started.
// Callers use it without checking whether one is pending.
void CancelTimer(TesskUtil::Core::FluentExt::RxTimerInfo& timer) {
    timer.DisposableTimer.Dispose();
    timer = {};
}
}  // namespace

// ---------------------------------------------------------------- a sheet

void InterviewPaperwork::Awake() {
    sortingGroup = gameObject().GetComponent<engine::SortingGroup>();
    // The points are stored in the holder's local space, the same space the marker moves in once
    // StartTracking has put it under that holder.
    targetPositions.clear();
    if (auto* holder = pointsHolder.get()) {
        for (int i = 0; i < holder->childCount(); ++i) targetPositions.push_back(holder->GetChild(i)->localPosition());
    }
    if (targetPositions.empty()) engine::Log::Error("L064: the paper " + gameObject().name() + " has no spotter points");
    // The flaw is looked up while it is still active and switched off afterwards; from then on
    // SetAsFrontPaper decides when it can be found.
    flaw = gameObject().GetComponentInChildren<Interaction::FlawInteractable>();
    if (auto* f = flaw.get())
        f->gameObject().SetActive(false);
    else
        engine::Log::Error("L064: the paper " + gameObject().name() + " has no active flaw");
}

// Keeps the flaws of covered sheets switched off, which is why OnFlawSpotted can take the front
// paper as the one whose flaw was found.
void InterviewPaperwork::SetAsFrontPaper(bool isFront) {
    if (auto* f = flaw.get()) f->gameObject().SetActive(isFront);
}

// ---------------------------------------------------------------- the marker

void FlawSpotter::Start() {
    // Tracking moves the marker under a paper, so its own parent is remembered here for
    // StopTracking to return to.
    homeParent = transform().parent();
    transform().SetLocalScale({0, 0, 0});
}

void FlawSpotter::CancelPending() { CancelTimer(pendingTimer); }

// Puts the marker on the first point and lets it grow there. A paper without points is refused
// before the marker is moved.
void FlawSpotter::StartTracking(InterviewPaperwork& paper) {
    CancelPending();
    targetIndex = 0;
    legsWalked = 0;
    auto* holder = paper.GetPointsHolder();
    if (!holder || paper.GetTargetPositions().empty()) {
        engine::Log::Error("L064: the marker cannot track " + paper.gameObject().name() + ": it has no points");
        return;
    }
    engine::Log::Info("L064: the marker walks " + paper.gameObject().name());
    // The parent has to change before the local position is set, since the points are relative to
    // the holder.
    transform().SetParent(holder, true);
    targetPositions = paper.GetTargetPositions();
    transform().SetLocalPosition(targetPositions.front());
    transform().SetLocalEulerAngles({0, 0, 0});
    tween::Scale(transform(), 1.0f, 0.5f).SetEase(Ease::OutBack);
    // The first leg waits 1 s, of which growing takes 0.5 s, so the marker rests at full size for
    // another 0.5 s.
    pendingTimer = RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] { MoveToNextTarget(); });
}

// Walks one leg and calls itself when the leg completes, so the marker circles the points until
// its tween is killed.
void FlawSpotter::MoveToNextTarget() {
    if (targetPositions.empty()) return;
    // A single point: the marker stays on it (a leg of no length would follow itself at once).
    if (targetPositions.size() == 1) return;
    if (moveSpeed <= 0.0f) {
        engine::Log::Error("L064: the marker's moveSpeed is not above 0: it stays on its point");
        return;
    }
    // Wraps around the list: with three points, index 2 gives (2 + 1) % 3 = 0.
    targetIndex = (targetIndex + 1) % static_cast<int>(targetPositions.size());
    const Vector3 to = targetPositions[static_cast<size_t>(targetIndex)];
    const Vector3& from = transform().localPosition();
    // Time is distance over speed, which keeps the pace even on legs of different length: from (0,
    // 0) to (3, 4) at moveSpeed 2 it is 5 / 2 = 2.5 s. Measuring from the current position also
    // covers a marker that was stopped between two points.
    const float duration = std::hypot(to.x - from.x, to.y - from.y) / moveSpeed;
    ++legsWalked;
    tween::LocalMove(transform(), to, duration).SetEase(Ease::Linear).OnComplete(*this, [this] { MoveToNextTarget(); });
}

void FlawSpotter::StopTracking() {
    // A first leg still waiting on the timer would otherwise set the marker walking after it has
    // been put away.
    CancelPending();
    if (auto* home = homeParent.get()) transform().SetParent(home, true);
    // The kill must precede the shrink, because both act on this transform and a later kill would
    // end the shrink as well.
    tween::Kill(transform());
    tween::Scale(transform(), 0.0f, 0.5f).SetEase(Ease::InBack);
}

void FlawSpotter::PauseTracking() {
    CancelPending();
    tween::Kill(transform());
    // Read after the walk is killed and before the shake begins, so the marker returns to the
    // exact spot where it was halted.
    const Vector3 rest = transform().localPosition();
    tween::ShakePosition(transform(), 0.5f, Vector3{0.1f, 0.1f, 0.1f}, {.vibrato = 25, .randomness = 90.0f, .snapping = false, .fadeOut = true})
        .OnComplete(*this, [this, rest] { transform().SetLocalPosition(rest); });
}

// Heads for the following point and does not finish the interrupted leg: a marker halted on its
// way to point 1 of three continues towards point 2.
void FlawSpotter::ResumeTracking() { MoveToNextTarget(); }

// ---------------------------------------------------------------- the stack

void SpotFlawController::InitActor() {
    LevelMainActorController::InitActor();
    if (auto* input = inputController.get()) input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputPressUpActor*>(this));
    SwitchInputEnabled(false);
    // The handler runs at once with the current state, before the papers are collected below. That
    // works because LookDown only starts a timer here, and BeginSpotting uses the front paper
    // later.
    Container::WaitInInterviewContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    MorvLib::MVCContainer::Listen<Container::Event::NotifySpottedFlawArgs>(*this, [this] { OnFlawSpotted(); });
    papers.clear();
    for (auto* paper : gameObject().GetComponentsInChildren<InterviewPaperwork>()) papers.emplace_back(paper);
    if (papers.empty()) {
        engine::Log::Error("L064: the paperwork holds no paper");
        return;
    }
    frontPaper = papers.front();
    if (auto* p = frontPaper.get()) p->SetAsFrontPaper(true);
    // Durations of 0 lay the stack out without a visible movement.
    ArrangePapers(0.0f);
    RotatePapers(0.0f, 0.0f);
}

void SpotFlawController::CancelPending() { CancelTimer(pendingTimer); }

bool SpotFlawController::IsSpotted(const InterviewPaperwork* paper) const {
    return std::any_of(spottedPapers.begin(), spottedPapers.end(), [paper](const auto& p) { return p.get() == paper; });
}

// Index 0 is the front sheet and gets the highest sorting order: three papers receive 3, 2 and 1,
// at x positions of 0, 1 and 2 times paperPositionDifferenceX.
void SpotFlawController::ArrangePapers(float duration) {
    const int n = static_cast<int>(papers.size());
    for (int i = 0; i < n; ++i) {
        auto* paper = papers[static_cast<size_t>(i)].get();
        if (!paper) continue;
        if (auto* group = paper->GetSortingGroup()) group->SetSortingOrder(n - i);
        tween::LocalMoveX(paper->transform(), static_cast<float>(i) * paperPositionDifferenceX, duration).SetEase(Ease::InOutQuad);
    }
}

void SpotFlawController::RotatePapers(float duration, float startAngle) {
    for (size_t i = 0; i < papers.size(); ++i) {
        if (auto* paper = papers[i].get())
            tween::LocalRotate(paper->transform(), {0, 0, startAngle + static_cast<float>(i) * paperRotationDifference}, duration)
                .SetEase(Ease::InOutQuad);
    }
}

// Any change of state cancels the pending timer, so neither a delayed start nor the end of a pause
// can switch the input on after Adam has looked away.
void SpotFlawController::OnAdamStateChanged(EAdamState state) {
    CancelPending();
    if (state == EAdamState::LookDown) {
        pendingTimer = RxTimerExtension::AttachRxTimer(*this, Container::LookDuration(), [this] { BeginSpotting(); });
        return;
    }
    SwitchInputEnabled(false);
}

void SpotFlawController::BeginSpotting() {
    TrackFrontPaperIfUnspotted();
    SwitchInputEnabled(true);
}

void SpotFlawController::TrackFrontPaperIfUnspotted() {
    auto* paper = frontPaper.get();
    auto* spotter = flawSpotter.get();
    if (paper && spotter && !IsSpotted(paper)) spotter->StartTracking(*paper);
}

void SpotFlawController::ResumeSpotting() {
    if (auto* spotter = flawSpotter.get()) spotter->ResumeTracking();
    SwitchInputEnabled(true);
}

// The marker is put away here, before the state changes, since OnAdamStateChanged deals only with
// the timer and the input.
void SpotFlawController::OnStartPerformUp(bool pressed) {
    if (!pressed) return;
    if (Container::CurrentAdamState() != EAdamState::LookDown) return;
    if (auto* spotter = flawSpotter.get()) spotter->StopTracking();
    Send<Container::Command::ChangeAdamInterviewStateCommand>(EAdamState::LookForward);
}

void SpotFlawController::OnStartPerformLeft(bool pressed) {
    if (pressed) FlipPaper(false);
}
void SpotFlawController::OnStartPerformRight(bool pressed) {
    if (pressed) FlipPaper(true);
}

// Moves the front sheet to the back (right) or the back sheet to the front (left). The moving
// sheet is out of the list until the sequence puts it back, so input stays off meanwhile; another
// flip would work on a stack one sheet short.
void SpotFlawController::FlipPaper(bool isToRight) {
    if (papers.empty()) return;
    CancelPending();
    if (auto* spotter = flawSpotter.get()) spotter->StopTracking();
    SwitchInputEnabled(false);
    if (auto* p = frontPaper.get()) p->SetAsFrontPaper(false);
    auto paperToMove = isToRight ? papers.front() : papers.back();
    if (isToRight)
        papers.erase(papers.begin());
    else
        papers.pop_back();
    // The remaining sheets turn to their new angles at once. With three papers and a difference of
    // 5, a right flip gives them 0 and 5 and sends the moved one to 10; a left flip gives them 5
    // and 10, leaving 0 for the moved one.
    RotatePapers(0.3f, isToRight ? 0.0f : paperRotationDifference);
    auto* moving = paperToMove.get();
    if (!moving) return;
    // The size is already one lower here, which makes it the index the sheet will have at the
    // back.
    const float z = isToRight ? paperRotationDifference * static_cast<float>(papers.size()) : 0.0f;
    auto flip = tween::NewSequence();
    flip.Append(tween::LocalMoveX(moving->transform(), isToRight ? 20.0f : -20.0f, 0.3f).SetEase(Ease::InOutQuad))
        .Join(tween::LocalRotate(moving->transform(), {0, 0, z}, 0.1f).SetDelay(0.1f).SetEase(Ease::InOutQuad))
        .AppendCallback(*this,
                        [this, paperToMove, isToRight] {
                            // The sheet is now at its far side position, so its place in the
                            // drawing order changes while it is away from the stack; ArrangePapers
                            // then slides it in.
                            if (isToRight)
                                papers.push_back(paperToMove);
                            else
                                papers.insert(papers.begin(), paperToMove);
                            // The list holds at least the sheet just returned, so taking the front
                            // is valid even for a stack of one.
                            frontPaper = papers.front();
                            if (auto* p = frontPaper.get()) p->SetAsFrontPaper(true);
                            ArrangePapers(0.3f);
                        })
        .AppendInterval(0.3f)
        .AppendCallback(*this, [this] {
            // Adam may have stopped looking at the papers during the flip ("End" when he is
            // called): the papers then stay without input and without a marker.
            if (Container::CurrentAdamState() != EAdamState::LookDown) return;
            SwitchInputEnabled(true);
            // The marker waits 2 s after input returns; another flip within that time cancels it,
            // so quick leafing does not bring it out on every sheet.
            pendingTimer = RxTimerExtension::AttachRxTimer(*this, 2.0f, [this] { TrackFrontPaperIfUnspotted(); });
        });
    flip.SetTarget(*this);
}

// With an item in reach the press goes to the interaction system. Otherwise it counts as a miss:
// the marker shakes for 0.5 s and input stays off until the timer resumes both after 1 s.
void SpotFlawController::OnStartPerformInteraction(bool pressed) {
    if (!pressed) return;
    auto* actor = interactableActor.get();
    if (actor && actor->InteractableItemsCount() >= 1) {
        actor->HandleActorInteractions();
        return;
    }
    if (auto* spotter = flawSpotter.get()) spotter->PauseTracking();
    SwitchInputEnabled(false);
    CancelPending();
    pendingTimer = RxTimerExtension::AttachRxTimer(*this, 1.0f, [this] { ResumeSpotting(); });
}

void SpotFlawController::OnFlawSpotted() {
    if (auto* spotter = flawSpotter.get()) spotter->StopTracking();
    Send<Container::Command::ShakeCameraCommand>();
    auto* paper = frontPaper.get();
    // Each paper is recorded once; TrackFrontPaperIfUnspotted reads this list to leave the marker
    // away from finished sheets.
    if (paper && !IsSpotted(paper)) {
        spottedPapers.push_back(frontPaper);
        engine::Log::Info("L064: the flaw on " + paper->gameObject().name() + " is spotted");
    }
}

}  // namespace Codes::Levels::L064::Gameplay

namespace Codes::Levels::L064::Interaction {

namespace tween = engine::tween;
using engine::Ease;

void FlawInteractable::OnInitialize() {
    if (auto* s = flawSprite.get()) s->gameObject().SetActive(false);
    if (auto* c = circle.get()) c->gameObject().SetActive(false);
}

void FlawInteractable::InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    SpotFlaw();
}

void FlawInteractable::SpotFlaw() {
    // SetAsFrontPaper switches the flaw on again whenever its paper returns to the front, so the
    // flag keeps an old find from being reported twice.
    if (isSpotted) return;
    isSpotted = true;
    Send<Container::Command::SpottedFlawCommand>();
    auto* sprite = flawSprite.get();
    if (sprite) {
        sprite->gameObject().SetActive(true);
        sprite->SetLocalScale({0, 0, 0});
    }
    // The circle moves up to the flaw's parent because the last step of the sequence switches this
    // object off, and a circle still beneath it would vanish too.
    if (auto* c = circle.get()) c->SetParent(transform().parent(), true);
    // With a sprite the sequence lasts 0.5 + 0.5 + 0.3 = 1.3 s and the circle appears after the
    // first 0.5 s; without one the circle comes at once and only the 0.5 s interval remains.
    auto sequence = tween::NewSequence();
    if (sprite) sequence.Append(tween::Scale(*sprite, 1.0f, 0.5f).SetEase(Ease::OutBack));
    sequence.AppendCallback(*this, [this] {
        if (auto* c = circle.get()) c->gameObject().SetActive(true);
    });
    sequence.AppendInterval(0.5f);
    if (sprite) sequence.Append(tween::Scale(*sprite, 0.0f, 0.3f).SetEase(Ease::InQuad));
    sequence.AppendCallback(*this, [this] { gameObject().SetActive(false); });
    sequence.SetTarget(*this);
}

}  // namespace Codes::Levels::L064::Interaction
