/*
 * Lets a hand walk over a card's cells and scratch them, and picks the winning cells at the start.
 * Trigger contacts record the cell under the hand in hoveredCell, and ScratchCell acts on that
 * record. The scratching flag then holds the hand still and lets LateUpdate extend the stroke
 * until a timer runs StopScratching. Coins and the view's open state are not kept here; changes to
 * them go out as commands.
 */
#include "Codes/Levels/L071/Gameplay/SavingMoney/SavingMoneyScratchCard.h"

#include "engine/core/LiveHandler.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/timer/Timer.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L071::Gameplay::SavingMoney {

namespace tween = engine::tween;
using namespace Container::Command;

// ---- cells and card

void SavingMoneyScratchCardCell::SetHitCell() {
    hitCell = true;
    if (auto* miss = missIcon.get()) miss->SetEnabled(false);
    if (auto* hit = hitIcon.get()) hit->SetEnabled(true);
}

void SavingMoneyScratchCardCell::ScratchCell() {
    // Marked before the payout goes out, so anything reacting to the command already finds the
    // cell used.
    scratched = true;
    if (hitCell) SendWhileLive(ChangeNumCoinsCommand(hitPayout));
}

// Draws without replacement: with 9 cells and 2 hits the first index comes from 0 to 8 and the
// second from 0 to 7. The reference is copied before the erase, which shifts the later entries
// down. Run it once only, as another run would draw more winners from the cells left over.
void SavingMoneyScratchCard::OnStart() {
    for (int i = 0; i < numHitCells && !cells.empty(); ++i) {
        const auto at = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(cells.size())));
        auto cell = cells[at];
        cells.erase(cells.begin() + static_cast<std::ptrdiff_t>(at));
        if (auto* c = cell.get()) c->SetHitCell();
    }
}

// ---- the scratching hand

void SavingMoneyScratcher::OnStart() {
    if (auto* hand = handTransform.get()) hand->SetLocalScale({0, 0, 0});
    if (auto* trigger = cellTrigger.get(); trigger && listenerId_ < 0) {
        listenedTrigger_ = trigger;
        listenerId_ = trigger->AddContactListener([this](engine::ContactEvent2D event, engine::Collider2D& other, const engine::Collision2D*) {
            if (event == engine::ContactEvent2D::TriggerEnter) OnCellTriggerEnter(other);
        });
    }
}

void SavingMoneyScratcher::OnDestroy() {
    if (auto* trigger = listenedTrigger_.get(); trigger && listenerId_ >= 0) trigger->RemoveContactListener(listenerId_);
    listenerId_ = -1;
}

void SavingMoneyScratcher::OnCellTriggerEnter(engine::Collider2D& other) {
    if (auto* cell = other.gameObject().GetComponent<SavingMoneyScratchCardCell>()) hoveredCell = cell;
    if (other.gameObject().GetComponent<SavingMoneyScratchCardExitLocator>()) SendWhileLive(ToggleScratchCardViewCommand(false));
}

// Extends the stroke once a frame, after the ordinary updates, so it follows where the point has
// moved to in this frame.
void SavingMoneyScratcher::LateUpdate() {
    if (!scratching) return;
    auto* manager = scratchManager.get();
    auto* point = scratchPoint.get();
    if (manager && point) manager->DrawAtWorldPosition(point->position());
}

void SavingMoneyScratcher::ShowScratcher() {
    if (auto* mover = gridMover.get()) mover->SetGridPosition(resetRow, resetColumn);
    auto* hand = handTransform.get();
    if (!hand) return;
    // Stops a shrink still running from HideScratcher, which would otherwise fight this growth
    // over the same scale.
    tween::Kill(*hand);
    tween::Scale(*hand, 1.0f, handScaleTime).SetEase(engine::Ease::OutBack).SetTarget(*hand);
}

void SavingMoneyScratcher::HideScratcher() {
    auto* hand = handTransform.get();
    if (!hand) return;
    tween::Kill(*hand);
    tween::Scale(*hand, 0.0f, handScaleTime).SetEase(engine::Ease::InQuad).SetTarget(*hand);
}

void SavingMoneyScratcher::MoveScratcher(engine::Vector2 direction) {
    if (scratching) return;
    if (auto* mover = gridMover.get()) mover->TryMove(direction);
}

void SavingMoneyScratcher::ScratchCell() {
    auto* mover = gridMover.get();
    // Between two cells hoveredCell may name either one, so the scratch waits for the hand to
    // arrive.
    if (mover && mover->IsInTween()) return;
    auto* cell = hoveredCell.get();
    if (!cell || cell->IsScratched()) return;
    // The price goes out before any payout: with the default payout of 3 a winning cell sends -1
    // then +3, a gain of 2, and a losing one sends only -1.
    SendWhileLive(ChangeNumCoinsCommand(-1));
    cell->ScratchCell();
    // Opens the stroke before the flag lets LateUpdate add to it; StopScratching closes it with
    // ReleaseDraw.
    if (auto* manager = scratchManager.get(); manager && scratchPoint.get()) manager->StartDrawAtWorldPosition(scratchPoint.get()->position());
    scratching = true;
    if (auto* animator = scratcherAnimator.get()) animator->SetTrigger(kScratchTrigger);
    engine::AttachTimer(*this, scratchTime, engine::LiveHandler<void()>::Bind(this, [this] { StopScratching(); }));
}

void SavingMoneyScratcher::StopScratching() {
    if (auto* manager = scratchManager.get()) manager->ReleaseDraw();
    scratching = false;
}

}  // namespace Codes::Levels::L071::Gameplay::SavingMoney
