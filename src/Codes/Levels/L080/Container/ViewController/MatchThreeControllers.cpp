/*
 * Plays a scripted advert in two layers. MatchThreeAdController steps through its moves with
 * timers, and MatchThreeHandController performs a move as a chain of tweens in which the
 * completion of one stage starts the next. The two are not synchronised: the timer for the next
 * move starts as soon as the hand has been told to begin the current one. The hand reports the
 * failed swap by command, and the advert takes a life when it hears the fail-swap event. One
 * moveTimer holds whichever step is pending, a move or the popup.
 */
#include "Codes/Levels/L080/Container/ViewController/MatchThreeControllers.h"

#include <cmath>
#include <exception>
#include <stdexcept>

#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L080::Container::ViewController {

using Gameplay::MatchThreeCell;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

// ---- the hand

void MatchThreeHandController::Start() {
    if (auto* grab = grabHand.get()) grab->gameObject().SetActive(false);
    // Recorded before a move or drift shifts the hand; ResetHand returns it here.
    startLocalPosition = transform().localPosition();
}

void MatchThreeHandController::ResetHand() {
    if (auto* group = handGroup.get()) group->gameObject().SetActive(true);
    transform().SetLocalPosition(startLocalPosition);
}

void MatchThreeHandController::DisableHand() {
    if (auto* group = handGroup.get()) group->gameObject().SetActive(false);
}

void MatchThreeHandController::MoveToCellAndTryMove(MatchThreeCell* cell, EMoveDir moveDir, bool chainDrift) {
    if (!cell) return;
    // Drift starts itself again on completion, so this kill is what ends it. Without it, the old
    // tweens and the new travel would write the same position.
    tween::Kill(transform());
    // The later stages run after delays, so they carry a Ref and ask it again for the cell instead
    // of keeping the raw pointer.
    engine::Ref<MatchThreeCell> target(cell);
    const auto at = cell->transform().position();
    tween::MoveX(transform(), at.x, moveTime).SetEase(engine::Ease::InOutQuad);
    // X and Y last equally long, so one completion, on Y, is enough to start the grab.
    tween::MoveY(transform(), at.y, moveTime).SetEase(engine::Ease::OutBack).OnComplete(*this, [this, target, moveDir, chainDrift] {
        GrabCell(target.get(), moveDir, chainDrift);
    });
}

void MatchThreeHandController::GrabCell(MatchThreeCell* cell, EMoveDir swapDir, bool chainDrift) {
    auto* group = handGroup.get();
    if (!cell || !group) return;
    engine::Ref<MatchThreeCell> target(cell);
    // The press takes punchTime in two halves, 0.15 seconds up to 1.1 and 0.15 back to 1 at the
    // defaults. The open hand is swapped for the grabbing one at the peak, and the push waits
    // until the scale is back.
    tween::Scale(*group, punchScale, punchTime * 0.5f).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this, target, swapDir, chainDrift] {
        if (auto* open = defaultHand.get()) open->gameObject().SetActive(false);
        if (auto* grab = grabHand.get()) grab->gameObject().SetActive(true);
        if (auto* c = target.get()) c->transform().SetParent(cellContainer.get(), true);
        if (auto* g = handGroup.get())
            tween::Scale(*g, 1.0f, punchTime * 0.5f).SetEase(engine::Ease::InQuad).OnComplete(*this, [this, target, swapDir, chainDrift] {
                TryMoveCell(target.get(), swapDir, chainDrift);
            });
    });
}

void MatchThreeHandController::TryMoveCell(MatchThreeCell* cell, EMoveDir swapDir, bool chainDrift) {
    // A cell that is gone by now ends the chain before FailSwapCommand, so this move reports no
    // failed swap.
    if (!cell) return;
    engine::Vector3 offset;
    // GetTryMoveOffset throws for a direction it does not handle. Catching it here logs the
    // problem and ends the move, so the exception does not escape from a tween callback.
    try {
        offset = GetTryMoveOffset(swapDir);
    } catch (const std::exception& e) {
        D::Err(engine::Format("L080: the advert's hand cannot try a swap: {0}", e.what()));
        return;
    }
    engine::Ref<MatchThreeCell> target(cell);
    // Kept for the way back: a push to the right from x = 3 with a distance of 2 goes to 5 and
    // returns to 3.
    const engine::Vector3 startingPosition = transform().localPosition();
    tween::LocalMove(transform(), startingPosition + offset, tryMoveTime * 0.5f)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete(*this, [this, target, chainDrift, startingPosition] {
            Send<Command::FailSwapCommand>();
            tween::LocalMove(transform(), startingPosition, tryMoveTime * 0.5f).SetEase(engine::Ease::InQuad).OnComplete(*this, [this, target, chainDrift] {
                ReleaseCell(target.get(), chainDrift);
            });
        });
}

// Unlike the two stages before it, this one goes on without a cell, because the hand still has to
// open and return to scale 1.
void MatchThreeHandController::ReleaseCell(MatchThreeCell* cell, bool chainDrift) {
    auto* group = handGroup.get();
    if (!group) return;
    engine::Ref<MatchThreeCell> target(cell);
    tween::Scale(*group, punchScale, punchTime * 0.5f).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this, target, chainDrift] {
        if (auto* grab = grabHand.get()) grab->gameObject().SetActive(false);
        if (auto* open = defaultHand.get()) open->gameObject().SetActive(true);
        if (auto* c = target.get()) c->RestoreCellContainer();
        if (auto* g = handGroup.get()) {
            auto back = tween::Scale(*g, 1.0f, punchTime * 0.5f).SetEase(engine::Ease::InQuad);
            if (chainDrift) back.OnComplete(*this, [this] { Drift(); });
        }
    });
}

// The distance is applied to one axis with the sign of the direction: Down with tryMoveDist 2
// gives (0, -2, 0).
engine::Vector3 MatchThreeHandController::GetTryMoveOffset(EMoveDir dir) const {
    switch (dir) {
        case EMoveDir::Up:
            return {0, tryMoveDist, 0};
        case EMoveDir::Down:
            return {0, -tryMoveDist, 0};
        case EMoveDir::Left:
            return {-tryMoveDist, 0, 0};
        case EMoveDir::Right:
            return {tryMoveDist, 0, 0};
    }
    throw std::out_of_range("dir");
}

engine::Ease MatchThreeHandController::DrawDriftEase() {
    // All three eases of the drift are meant: the top of the integer draw is left out.
    switch (engine::Random::Range(0, 3)) {
        case 0:
            return engine::Ease::OutQuad;
        case 1:
            return engine::Ease::InQuad;
        default:
            return engine::Ease::InOutQuad;
    }
}

// Each step starts from where the last one ended, not from a fixed centre, so the hand can wander.
// The angle covers a full circle in radians; a quarter turn with radius 1 leaves X as it is and
// raises Y by 1. Separate eases for X and Y can bend the path. The Y completion starts the next
// step, so drifting lasts until the tweens are killed.
void MatchThreeHandController::Drift() {
    const float angle = engine::Random::Range(0.0f, 6.2831855f);
    const auto p = transform().localPosition();
    tween::LocalMoveX(transform(), p.x + std::cos(angle) * driftRadius, driftTime).SetEase(DrawDriftEase());
    tween::LocalMoveY(transform(), p.y + std::sin(angle) * driftRadius, driftTime).SetEase(DrawDriftEase()).OnComplete(*this, [this] { Drift(); });
}

// ---- the advert

void MatchThreeAdController::Start() {
    WaitInHospitalContainer::StartingModel()->AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<Event::NotifyPreparePlayAdArgs>(*this, [this] { OnPreparePlayAd(); });
    Listen<Event::NotifyPlayAdArgs>(*this, [this] { OnPlayAd(); });
    Listen<Event::NotifyFailSwapArgs>(*this, [this] { OnFailSwap(); });
}

void MatchThreeAdController::OnAdamStateChanged(EAdamState adamState) {
    // Walking is the only state that stops the advert. The position in the script is left alone
    // here and goes back to 0 in OnPreparePlayAd.
    if (adamState != EAdamState::Walking) return;
    moveTimer.DisposableTimer.Dispose();
    if (auto* h = hand.get()) h->DisableHand();
}

void MatchThreeAdController::OnPreparePlayAd() {
    if (auto* popup = gameOverPopup.get()) popup->SetLocalScale({0, 0, 0});
    moveIndex = 0;
    if (auto* bar = topBar.get()) bar->SetLife(baseLifeCount);
    if (auto* h = hand.get()) h->ResetHand();
}

// Continues from moveIndex, so OnPreparePlayAd has to come first. After a full run the index
// equals the number of moves, and playing again without preparation does nothing.
void MatchThreeAdController::OnPlayAd() { ScheduleNextMove(); }

void MatchThreeAdController::OnFailSwap() {
    if (auto* bar = topBar.get()) bar->TakeDamage();
}

void MatchThreeAdController::ScheduleNextMove() {
    // A script without (further) moves plays nothing.
    if (moveIndex < 0 || moveIndex >= static_cast<int>(moves.size())) return;
    // Copied so that the timer's callback does not depend on a reference into the vector.
    const SwapMove move = moves[static_cast<std::size_t>(moveIndex)];
    moveTimer = RxTimerExtension::AttachRxTimer(*this, move.delay, [this, move] { PerformNextMove(move); });
}

void MatchThreeAdController::PerformNextMove(const SwapMove& move) {
    // Worked out before the index advances. With three moves, index 2 is the last: it gets no
    // drift, the index becomes 3 and the popup is scheduled.
    const bool last = moveIndex == static_cast<int>(moves.size()) - 1;
    // At the defaults a whole move takes 1.0 + 0.3 + 1.0 + 0.3 = 2.6 seconds. A shorter delay on
    // the next move starts it while this one is still under way.
    if (auto* h = hand.get()) h->MoveToCellAndTryMove(move.cell.get(), move.swapDir, !last);
    ++moveIndex;
    if (moveIndex < static_cast<int>(moves.size())) ScheduleNextMove();
    else ScheduleGameOverPopup();
}

void MatchThreeAdController::ScheduleGameOverPopup() {
    // Sharing moveTimer lets Adam's walking cancel a pending popup just as it cancels a pending
    // move.
    moveTimer = RxTimerExtension::AttachRxTimer(*this, gameOverPopupDelay, [this] { ShowGameOverPopup(); });
}

void MatchThreeAdController::ShowGameOverPopup() {
    // Grows from the scale of 0 that OnPreparePlayAd has set.
    if (auto* popup = gameOverPopup.get()) tween::Scale(*popup, 1.0f, gameOverPopupTweenTime).SetEase(engine::Ease::OutQuad);
}

}  // namespace Codes::Levels::L080::Container::ViewController
