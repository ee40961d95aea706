/*
 * Turns button presses into credit changes, money transactions and reel spins. The triggers keep
 * hoveredButton current, and a press acts on whatever it holds at that moment. SpinReels takes the
 * stake, starts the columns and queues timers that stop them one by one and finally call
 * EvaluateSpin, which reads the rows the columns fixed at their stops. Credits change through
 * AddCredits, which keeps the count in range and the display in step, while lockout holds off a
 * second spin until the first is read.
 */
#include "Codes/Levels/L102/MiniGames/SlotsMiniGameController.h"

#include <algorithm>

#include "Codes/Levels/L102/MiniGames/SelectorTrigger.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L102::MiniGames {

namespace tween = engine::tween;
using Gameplay::SlotsColumn;
using Gameplay::SlotsTile;
using TesskUtil::Core::FluentExt::RxTimerExtension;

void SlotsMiniGameController::InitMiniGame() {
    BindButtonTrigger(spinButtonTrigger.get(), ESlotsButton::Spin);
    BindButtonTrigger(buyCreditsButtonTrigger.get(), ESlotsButton::BuyCredits);
    BindButtonTrigger(cashOutButtonTrigger.get(), ESlotsButton::CashOut);
}

// The three areas share one field: entering an area stores its button, and leaving one clears it.
void SlotsMiniGameController::BindButtonTrigger(engine::Collider2D* trigger, ESlotsButton button) {
    BindSelectorTrigger(*this, trigger, [this, button] { hoveredButton = button; },
                        [this] { hoveredButton = ESlotsButton::None; });
}

void SlotsMiniGameController::OnChangeSelection(engine::Vector2 input) {
    if (auto* mover = handSmoothMover.get()) mover->Move(input);
}

void SlotsMiniGameController::OnInteractSelection(bool pressed) {
    // A release only lifts the finger; the action has already happened on the press.
    if (!pressed) {
        ReleaseIndexFinger();
        return;
    }
    PressIndexFinger();
    switch (hoveredButton) {
        case ESlotsButton::Spin: SpinReels(); break;
        case ESlotsButton::BuyCredits: PurchaseCredits(); break;
        case ESlotsButton::CashOut: CashOutCredits(); break;
        case ESlotsButton::None: break;
    }
}

void SlotsMiniGameController::OnIntro() { Send<Container::Command::SwitchMiniGameStateCommand>(EMiniGameState::Interaction); }

void SlotsMiniGameController::OnEnding() { Send<Container::Command::SwitchMiniGameStateCommand>(EMiniGameState::Inactive); }

void SlotsMiniGameController::PressIndexFinger() {
    auto* pivot = indexPivot.get();
    if (!pivot) return;
    // Ends a press or release still under way, so that two tweens do not turn the pivot at once.
    tween::Kill(*pivot);
    tween::LocalRotate(*pivot, {0, 0, indexPivotRot}, indexPressInTime).SetEase(engine::Ease::OutQuad);
}

void SlotsMiniGameController::ReleaseIndexFinger() {
    auto* pivot = indexPivot.get();
    if (!pivot) return;
    tween::Kill(*pivot);
    tween::LocalRotate(*pivot, {0, 0, 0}, indexPressOutTime).SetEase(engine::Ease::OutQuad);
}

// Returns the change really made after clamping, which can be smaller than delta: at 98 credits
// with a maximum of 99, a win of 30 returns 1 and the rest is lost.
int SlotsMiniGameController::AddCredits(int delta) {
    const int old = credits;
    credits = std::clamp(credits + delta, 0, maxCredits);
    if (auto* text = creditsText.get()) text->SetText(engine::Format("{0:00}", credits));
    return credits - old;
}

void SlotsMiniGameController::PurchaseCredits() {
    const int added = AddCredits(buyInCredits);
    // Charges for the credits that went in, not for buyInCredits; a full machine adds 0 and books
    // nothing.
    if (added > 0) Send<Container::Command::MakeTransactionCommand>(-(creditValue * static_cast<float>(added)), buyInIcon);
}

// The transaction is sent first because its amount is read from credits, which the next step
// empties: 12 credits at 0.2 pay 2.40. lockout is not tested, so cashing out also works during a
// spin, and a win then lands on the emptied counter.
void SlotsMiniGameController::CashOutCredits() {
    if (credits <= 0) return;
    Send<Container::Command::MakeTransactionCommand>(creditValue * static_cast<float>(credits), cashOutIcon);
    AddCredits(-credits);
}

// With three columns and the default times, the reels stop at 1.8, 2.0 and 2.2 s and the lines are
// read at 2.4 s. A null column is skipped and takes up no delay.
void SlotsMiniGameController::SpinReels() {
    if (lockout || credits <= 0) return;
    AddCredits(-1);
    lockout = true;
    float delay = 0.0f;
    for (auto& ref : columns) {
        auto* column = ref.get();
        if (!column) continue;
        column->StartSpin();
        // The timer is attached to this controller, not to the reel, so the reel is held by a Ref
        // and looked up again when the timer fires.
        engine::Ref<SlotsColumn> reel(column);
        RxTimerExtension::AttachRxTimer(*this, spinTime + delay, [reel] {
            if (auto* c = reel.get()) c->StopSpin();
        });
        delay += columnStopDelay;
    }
    // Must come after the last stop, since StopSpin is what sets the rows that the paylines read.
    RxTimerExtension::AttachRxTimer(*this, spinTime + delay, [this] { EvaluateSpin(); });
}

void SlotsMiniGameController::EvaluateSpin() {
    lockout = false;
    // Each call also starts the flashing of its own winning tiles. The three payouts are added as
    // one sum, so the limit on credits applies to the total.
    const int total = EvaluatePayLine(EPayLine::Top) + EvaluatePayLine(EPayLine::Center) + EvaluatePayLine(EPayLine::Bottom);
    if (total > 0) AddCredits(total);
}

// Lemon, Bar, Bar, Bar, Seven gives bestStart 1 and bestLength 3: the middle three tiles flash and
// the line pays triplePayout, 10 by default.
int SlotsMiniGameController::EvaluatePayLine(EPayLine line) {
    std::vector<SlotsTile*> row;
    row.reserve(columns.size());
    for (auto& ref : columns) {
        auto* column = ref.get();
        SlotsTile* tile = nullptr;
        if (column) {
            switch (line) {
                case EPayLine::Top: tile = column->topTile.get(); break;
                case EPayLine::Center: tile = column->centerTile.get(); break;
                case EPayLine::Bottom: tile = column->bottomTile.get(); break;
            }
        }
        row.push_back(tile);
    }
    if (row.empty() || !row.front()) return 0;
    // The longest run of equal symbols, the leftmost of equal runs; an empty row (a reel without
    // tiles) ends a run and starts none.
    size_t bestStart = 0, bestLength = 1, runStart = 0, runLength = 1;
    for (size_t i = 1; i < row.size(); ++i) {
        if (row[i] && row[runStart] && row[i]->tileType == row[runStart]->tileType) {
            // The strict comparison keeps the leftmost of equal runs, as a later run must be
            // longer to replace it.
            if (++runLength > bestLength) {
                bestLength = runLength;
                bestStart = runStart;
            }
        } else {
            runStart = i;
            runLength = 1;
        }
    }
    if (bestLength < 3) return 0;
    // No null test is needed here: a run grows past 1 only when both compared tiles exist.
    for (size_t i = bestStart; i < bestStart + bestLength; ++i) row[i]->FlashTile();
    return GetPayout(row[bestStart]->tileType, static_cast<int>(bestLength));
}

int SlotsMiniGameController::GetPayout(ETileType symbol, int count) const {
    if (count < 3) return 0;
    // Maps 3, 4 and 5 to 0, 1 and 2; a longer run is paid as five.
    const int column = std::min(count, 5) - 3;
    switch (symbol) {
        case ETileType::Cherry:
        case ETileType::Watermelon:
        case ETileType::Lemon: return column == 0 ? tripleFruitPayout : column == 1 ? quadFruitPayout : quintFruitPayout;
        case ETileType::Gem:
        case ETileType::Heart:
        case ETileType::Bar: return column == 0 ? triplePayout : column == 1 ? quadPayout : quintPayout;
        case ETileType::Seven: return column == 0 ? tripleSevenPayout : column == 1 ? quadSevenPayout : quintSevenPayout;
    }
    return 0;
}

}  // namespace Codes::Levels::L102::MiniGames
