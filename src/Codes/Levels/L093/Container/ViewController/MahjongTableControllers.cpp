/*
 * Keeps the mahjong round going through six controllers that do not call one another here but meet
 * through commands, notifications and the shared model. The wall deals with DrawTileCommand; a
 * player's thinking timer or Adam's countdown ends the turn with DoneThinkingCommand; the discard
 * row then names a place for the tile, and a discard notification starts the delay before the
 * wall's next deal. AdamWaitingTile in the model steers both the wall's choice and the picture in
 * Adam's bubble. Three of the Start methods return before they listen when their scene data is
 * lacking, so later methods can rely on that data.
 */
#include "Codes/Levels/L093/Container/ViewController/MahjongTableControllers.h"

#include <stdexcept>
#include <string>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/render/Shader.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L093::Container::ViewController {

using Gameplay::MahjongTile;
using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::Listen;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
// Bounds the random search in ChooseTileValues, which could otherwise spin for ever on a pool with
// no fitting entry.
constexpr int kChooseTileTries = 1000;
}

// ---------------------------------------------------------------- the wall

int MahjongWallController::TilePoolEntry::GetValue() const {
    // Number suits carry their value in suitValue, honours in their own enum, shifted by one so
    // that values start at 1. suitValue is not read for an honour.
    switch (suit) {
        case ETileSuit::Circle:
        case ETileSuit::Bamboo:
        case ETileSuit::Character: return suitValue;
        case ETileSuit::Wind: return static_cast<int>(wind) + 1;
        case ETileSuit::Dragon: return static_cast<int>(dragon) + 1;
        case ETileSuit::Bonus: return static_cast<int>(bonus) + 1;
    }
    throw std::out_of_range("suit");
}

// The inverse of GetValue for honours: a Wind with suitValue 3 gets the enumerator of value 2, and
// GetValue gives 3 again. An entry built from TileValues needs this call before it is compared, or
// GetValue would answer from the default honour.
void MahjongWallController::TilePoolEntry::SetHonourFromValue() {
    switch (suit) {
        case ETileSuit::Circle:
        case ETileSuit::Bamboo:
        case ETileSuit::Character: return;
        case ETileSuit::Wind: wind = static_cast<ETileWind>(suitValue - 1); return;
        case ETileSuit::Dragon: dragon = static_cast<ETileDragon>(suitValue - 1); return;
        case ETileSuit::Bonus: bonus = static_cast<ETileBonus>(suitValue - 1); return;
    }
    throw std::out_of_range("suit");
}

Model::WaitForMahjongModel& MahjongWallController::WallModel() {
    if (!model_) model_ = WaitForMahjongContainer::StartingModel();
    return *model_;
}

void MahjongWallController::Start() {
    nextPlayer = initialNextPlayer;
    FillWall();
    // Emptied before subscribing, so that a first notification finds no earlier tile and cannot
    // arm the regret deal.
    previousAdamWaitingTile.reset();
    WallModel().AdamWaitingTile.Subscribe(*this, [this](const TileValues& tile) { OnAdamWaitingTileChanged(tile); });
    Listen<Event::NotifyDiscardTileArgs>(*this, [this] { OnTileDiscarded(); });
    Send<FlowMachine::SubscribeFlowEventCommand>(this);
}

void MahjongWallController::FillWall() {
    for (auto& slot : tileSlots)
        if (auto* s = slot.get()) SpawnTileInSlot(*s);
}

void MahjongWallController::SpawnTileInSlot(engine::Transform& slot) {
    if (!mahjongTilePrefab) return;
    auto& copy = engine::Instantiate(*mahjongTilePrefab, &slot, false);
    copy.transform().SetLocalPosition({0, 0, 0});
    // Tiles are stored in slot order and dealt from the back, so the last slot is emptied first. A
    // copy without a MahjongTile stays in its slot but is not dealt.
    if (auto* tile = copy.GetComponent<MahjongTile>()) tiles.emplace_back(tile);
}

// Deals one tile to nextPlayer. The order matters: the values are chosen while
// previousAdamWaitingTile still holds the older waiting tile, and the newer one is recorded at the
// end.
void MahjongWallController::DrawNextTile() {
    if (tiles.empty()) {
        // An empty wall changes neither the pool nor the turn; the request is just remembered.
        emptyDealAsked_ = true;
        return;
    }
    auto* tile = tiles.back().get();
    tiles.pop_back();
    // The tile is already popped, so an empty list here means that the one in hand is the last.
    const DealResult deal = ChooseTileValues(tiles.empty());
    if (tile) {
        tile->SetTileFaceSprites(tileFaceSprites.get());
        tile->SetTileValues(deal.values.first, deal.values.second);
    }
    // Must come before anything else alters the pool, because poolIndex is a plain position in it.
    TakeFromPool(deal.poolIndex);
    lastDealt_ = deal.values;
    Send<Command::DrawTileCommand>(nextPlayer, tile ? &tile->transform() : nullptr);
    const int next = static_cast<int>(nextPlayer) + 1;
    // With numPlayers at 3, a player of value 2 gives next 3, and the turn goes back to Adam.
    nextPlayer = next >= numPlayers ? EPlayer::Adam : static_cast<EPlayer>(next);
    // Say the recorded tile is A and Adam now waits for B: this deal could still bring A back as
    // the regret tile, and from here on B is the recorded one. If he changed to B and then C
    // between two deals, only C is recorded.
    if (waitingTileChanged) {
        waitingTileChanged = false;
        const TileValues waiting = WallModel().AdamWaitingTile.Value();
        TilePoolEntry entry;
        entry.suit = waiting.first;
        entry.suitValue = waiting.second;
        entry.count = 1;
        // TileValues holds a bare number, so the honour enum has to be filled in for GetValue to
        // match later.
        entry.SetHonourFromValue();
        previousAdamWaitingTile = entry;
    }
}

// Picks the values and the pool entry that pays for them; an index of -1 means that no entry loses
// a copy. The cases are ranked: the last tile is the waiting tile, then comes an armed regret,
// then a random entry. As the last tile is tested first, an armed regret does not replace it.
MahjongWallController::DealResult MahjongWallController::ChooseTileValues(bool isLastTile) {
    const TileValues waiting = WallModel().AdamWaitingTile.Value();
    if (isLastTile) return {waiting, -1};
    if (regretActive) {
        regretActive = false;
        return GetRegretTile();
    }
    // An empty pool has nothing to draw from: the waiting tile, which takes no copy.
    if (tilePool.empty()) {
        D::Err("The tile pool is empty: the wall deals the waiting tile.");
        return {waiting, -1};
    }
    const int size = static_cast<int>(tilePool.size());
    for (int attempt = 0; attempt < kChooseTileTries; ++attempt) {
        const int index = engine::Random::Range(0, size);
        const auto& entry = tilePool[static_cast<size_t>(index)];
        const TileValues values{entry.suit, entry.GetValue()};
        // The waiting tile is kept out of the random draw, for whichever player it is.
        if (values == waiting) continue;
        // Adam's random draw needs two copies, so it leaves at least one in the pool: an entry
        // with count 2 goes down to 1, and one with count 1 is passed over.
        if (nextPlayer == EPlayer::Adam && entry.count < 2) continue;
        return {values, index};
    }
    // Reached, for example, when the pool holds just the waiting tile, so that each attempt is
    // skipped.
    D::Err("Failed to find a valid tile suit and value within the iteration limit.");
    // No entry gave the tile: none loses a copy.
    return {{ETileSuit::Circle, 1}, -1};
}

// Brings back the waiting tile Adam gave up. If its entry has run out, index stays -1 and the tile
// is dealt anyway, without costing a copy.
MahjongWallController::DealResult MahjongWallController::GetRegretTile() {
    int index = -1;
    for (size_t i = 0; i < tilePool.size(); ++i) {
        if (IsPreviousWaitingTile(tilePool[i])) {
            index = static_cast<int>(i);
            break;
        }
    }
    D::Info(engine::Format("Throwing regret tile with index {0}.", index));
    if (!previousAdamWaitingTile) return {WallModel().AdamWaitingTile.Value(), index};
    return {{previousAdamWaitingTile->suit, previousAdamWaitingTile->GetValue()}, index};
}

bool MahjongWallController::IsPreviousWaitingTile(const TilePoolEntry& entry) const {
    // Compares through GetValue, not suitValue, so that honours match by their enum.
    return previousAdamWaitingTile && entry.suit == previousAdamWaitingTile->suit &&
           entry.GetValue() == previousAdamWaitingTile->GetValue();
}

void MahjongWallController::TakeFromPool(int index) {
    if (index < 0 || index >= static_cast<int>(tilePool.size())) return;
    auto& entry = tilePool[static_cast<size_t>(index)];
    entry.count -= 1;
    // Erasing shifts the later entries down by one, so an index kept from before this call may
    // point at another tile.
    if (entry.count < 1) tilePool.erase(tilePool.begin() + index);
}

void MahjongWallController::OnAdamWaitingTileChanged(const TileValues& tile) {
    // No roll is made until a waiting tile has been recorded. With regretTileChance at 0.25 about
    // one change in four arms the regret; a failed roll does not disarm one that is still pending.
    if (previousAdamWaitingTile && engine::Random::Range(0.0f, 1.0f) <= regretTileChance) regretActive = true;
    waitingTileChanged = true;
    D::Info(engine::Format("Waiting tile changed to {0} {1}.", tile.first, tile.second));
}

void MahjongWallController::OnTileDiscarded() {
    // Each discard starts a timer of its own, and pendingDeals_ counts those still running. It
    // goes down before the deal, so DrawNextTile does not count itself as pending.
    ++pendingDeals_;
    RxTimerExtension::AttachRxTimer(*this, redrawDelay, [this] {
        --pendingDeals_;
        DrawNextTile();
    });
}

// ---------------------------------------------------------------- Peter and Jessi

void MahjongPlayerController::Start() {
    // StartThinking indexes this list and divides by its size, so a player without times must not
    // get as far as listening.
    if (thinkingTimes.empty()) {
        D::Err("MahjongPlayerController on " + gameObject().name() + " has no thinkingTimes: that player does not play.");
        return;
    }
    if (auto* hand = handTransform.get(); hand && restingHandTarget)
        hand->SetLocalPosition(restingHandTarget->localPosition());
    Listen<Event::NotifyDrawTileArgs>(*this, [this](const Event::NotifyDrawTileArgs& a) { OnDrawTile(a); });
    Listen<Event::NotifyDiscardTileArgs>(*this, [this](const Event::NotifyDiscardTileArgs& a) { OnDiscardTile(a); });
}

void MahjongPlayerController::OnDrawTile(const Event::NotifyDrawTileArgs& args) {
    // The notification reaches both player controllers; the one whose turn it is reacts.
    if (args.Player != player) return;
    targetTileTransform = args.Tile.get();
    ReachForTile();
}

void MahjongPlayerController::ReachForTile() {
    playerState = EPlayerState::Drawing;
    auto* hand = handTransform.get();
    auto* tile = targetTileTransform.get();
    if (!hand || !tile) return;
    tween::Kill(*hand);
    // Reaching uses world space, because the tile hangs under another parent than the hand;
    // ReturnHand uses the local resting position.
    tween::Move(*hand, tile->position(), drawTileTweenTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] { GrabTile(); });
}

void MahjongPlayerController::GrabTile() {
    if (auto* s = handSwitcher.get()) s->PunchSwitch(1, false);
    auto* tile = targetTileTransform.get();
    if (tile) {
        tile->SetParent(tileContainer.get(), true);
        heldTile = tile->gameObject().GetComponent<MahjongTile>();
        if (auto* t = heldTile.get()) t->FlipTile();
    }
    ReturnHand();
}

// Shared by both halves of a turn. playerState is left as it was, and OnHandReturned reads from it
// whether the hand came back with a tile or from a discard.
void MahjongPlayerController::ReturnHand() {
    auto* hand = handTransform.get();
    if (!hand || !restingHandTarget) return;
    tween::Kill(*hand);
    tween::LocalMove(*hand, restingHandTarget->localPosition(), returnHandTime)
        .SetEase(engine::Ease::InQuad)
        .OnComplete(*this, [this] { OnHandReturned(); });
}

// Back from drawing, the player starts to think; back from discarding, the turn is over. The other
// two states start nothing.
void MahjongPlayerController::OnHandReturned() {
    switch (playerState) {
        case EPlayerState::Drawing: StartThinking(); break;
        case EPlayerState::Discarding: playerState = EPlayerState::NotActive; break;
        case EPlayerState::NotActive:
        case EPlayerState::Thinking: break;
    }
}

void MahjongPlayerController::StartThinking() {
    playerState = EPlayerState::Thinking;
    const float time = thinkingTimes[static_cast<size_t>(thinkingTimeIndex)];
    RxTimerExtension::AttachRxTimer(*this, time, [this] { FinishThinking(); });
    // The times are used in turn and then over again: three entries give 0, 1, 2, 0. The index
    // moves after the read, so the first turn uses the starting entry.
    thinkingTimeIndex = (thinkingTimeIndex + 1) % static_cast<int>(thinkingTimes.size());
}

void MahjongPlayerController::FinishThinking() { Send<Command::DoneThinkingCommand>(); }

void MahjongPlayerController::OnDiscardTile(const Event::NotifyDiscardTileArgs& args) {
    // This handler does not look for a player in the notification: the one who is thinking takes
    // it as his own. Adam's discards pass by, as neither hand is in Thinking then.
    if (playerState != EPlayerState::Thinking) return;
    discardSlotTransform = args.DiscardSlot.get();
    ReachForDiscardSlot();
}

void MahjongPlayerController::ReachForDiscardSlot() {
    playerState = EPlayerState::Discarding;
    auto* hand = handTransform.get();
    auto* slot = discardSlotTransform.get();
    if (!hand || !slot) return;
    tween::Kill(*hand);
    tween::Move(*hand, slot->position(), discardTileTweenTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] { PlaceDiscard(); });
}

void MahjongPlayerController::PlaceDiscard() {
    if (auto* s = handSwitcher.get()) s->PunchSwitch(0, false);
    if (auto* tile = targetTileTransform.get()) tile->SetParent(discardSlotTransform.get(), true);
    if (auto* t = heldTile.get()) t->FlipTile();
    ReturnHand();
}

// ---------------------------------------------------------------- Adam's turn timer

int MahjongAdamTurnTimerController::FillPropertyId() {
    // The static looks the id up once, on the first call.
    static const int id = engine::Shader::PropertyToID("_Fill");
    return id;
}

void MahjongAdamTurnTimerController::Start() {
    if (auto* circle = timerCircle.get()) timerMaterial = circle->material();
    if (!timerMaterial) {
        D::Err("MahjongAdamTurnTimerController on " + gameObject().name() + " has no timerCircle: Adam's turns never end.");
        return;
    }
    timerMaterial->SetFloat(FillPropertyId(), 0.0f);
    Listen<Event::NotifyStartAdamTurnArgs>(*this, [this] { OnStartAdamTurn(); });
}

// The share of Adam's time that is left, from 1 down to 0; also 0 when there is no material.
float MahjongAdamTurnTimerController::Fill() const { return timerMaterial ? timerMaterial->GetFloat(FillPropertyId()) : 0.0f; }

void MahjongAdamTurnTimerController::OnStartAdamTurn() {
    // An older countdown left running would finish first and send DoneThinkingCommand in the
    // middle of the new turn.
    if (timerTween.IsActive()) timerTween.Kill();
    if (!timerMaterial) return;
    timerMaterial->SetFloat(FillPropertyId(), 1.0f);
    // Linear, so that the fill shows the time left truly: with a timerDuration of 8, it stands at
    // 0.75 after 2 seconds.
    timerTween = tween::MaterialFloat(timerMaterial, "_Fill", 0.0f, timerDuration)
                     .SetEase(engine::Ease::Linear)
                     .SetTarget(*this)
                     .OnComplete(*this, [this] { OnTimerFinished(); });
}

void MahjongAdamTurnTimerController::OnTimerFinished() { Send<Command::DoneThinkingCommand>(); }

// ---------------------------------------------------------------- the discard row

void MahjongDiscardController::Start() {
    if (discardSlots.size() < 2) {
        D::Err(engine::Format("MahjongDiscardController on {0} needs at least two discardSlots; it names {1}.", gameObject().name(),
                              discardSlots.size()));
        return;
    }
    Listen<Event::NotifyDoneThinkingArgs>(*this, [this] { OnDoneThinking(); });
    Listen<Event::NotifySpecialTakeDominoArgs>(*this, [this] { OnSpecialTakeDomino(); });
}

void MahjongDiscardController::OnDoneThinking() {
    if (discardSlots.empty()) return;
    Send<Command::DiscardTileCommand>(discardSlots[static_cast<size_t>(discardSlotIndex)].get());
    // The index stops at the last slot: three slots are named as 0, 1, 2, 2.
    if (discardSlotIndex < static_cast<int>(discardSlots.size()) - 1) ++discardSlotIndex;
}

void MahjongDiscardController::OnSpecialTakeDomino() {
    // The tile went to the dominoes, so the place just named is still free. If slot 1 of five was
    // named, the index had moved to 2 and now returns to 1, and the next discard gets that slot.
    if (discardSlotIndex > 0) --discardSlotIndex;
}

// ---------------------------------------------------------------- Adam's revealed tiles

void MahjongAdamRevealedHandController::Start() {
    // Tiles are hidden from the end of the list. An empty list gives -1, which OnTakeDomino treats
    // as nothing left.
    currentTileIndex = static_cast<int>(revealedTiles.size()) - 1;
    Listen<Event::NotifyTakeDominoArgs>(*this, [this] { OnTakeDomino(); });
}

void MahjongAdamRevealedHandController::OnTakeDomino() {
    if (currentTileIndex < 0) return;
    if (auto* row = tileContainer.get()) {
        auto p = row->localPosition();
        // The row moves by one tileSpacing for each tile hidden. Four tiles allow four such steps;
        // after that the index is -1 and further notifications change nothing.
        row->SetLocalPosition({p.x + tileSpacing, p.y, p.z});
    }
    if (auto* tile = revealedTiles[static_cast<size_t>(currentTileIndex)].get()) tile->gameObject().SetActive(false);
    --currentTileIndex;
}

// ---------------------------------------------------------------- Adam's thinking bubble

void MahjongAdamThinkingBubbleController::Start() {
    if (auto* tile = bubbleWaitingTile.get()) tile->FlipTile();
    if (auto* j = jessiTurnIndicator.get()) j->SetLocalScale({0, 0, 0});
    WaitForMahjongContainer::StartingModel()->AdamWaitingTile.Subscribe(*this, [this](const TileValues& t) { ShowWantedTile(t); });
    Listen<Event::NotifyDrawTileArgs>(*this, [this](const Event::NotifyDrawTileArgs& a) { OnDrawTile(a); });
}

void MahjongAdamThinkingBubbleController::ShowWantedTile(const TileValues& tile) {
    auto* t = bubbleWaitingTile.get();
    if (!t) return;
    t->SetTileFaceSprites(tileFaceSprites.get());
    // Runs on each change of the waiting tile, so the bubble is up to date even if it is closed at
    // that moment.
    t->SetTileValues(tile.first, tile.second);
}

void MahjongAdamThinkingBubbleController::OnDrawTile(const Event::NotifyDrawTileArgs& args) {
    auto* bubble = thinkingBubble.get();
    auto* peter = peterTurnIndicator.get();
    auto* jessi = jessiTurnIndicator.get();
    switch (args.Player) {
        case EPlayer::Adam:
            // The turn indicators are left alone here; Jessi's keeps its size until Peter's next
            // draw resets it.
            if (bubble) bubble->CloseBubbles();
            return;
        case EPlayer::Peter:
            if (bubble) bubble->OpenBubbles();
            if (peter) tween::Scale(*peter, 1.0f, popTime).SetEase(engine::Ease::OutBack);
            if (jessi) {
                // A scale tween still running on the indicator would overwrite the zero set on the
                // next line.
                tween::Kill(*jessi);
                jessi->SetLocalScale({0, 0, 0});
            }
            return;
        case EPlayer::Jessi:
            if (peter) tween::Scale(*peter, 0.0f, popTime).SetEase(engine::Ease::InBack);
            if (jessi) tween::Scale(*jessi, 1.0f, popTime).SetEase(engine::Ease::OutBack);
            return;
    }
    // Reached only with a value outside the three players, since each case returns.
    throw std::out_of_range("player");
}

}  // namespace Codes::Levels::L093::Container::ViewController
