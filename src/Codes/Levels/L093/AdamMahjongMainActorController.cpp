/*
 * Drives Adam's hand through a mahjong turn: fetch the drawn tile, hover over one of two slots,
 * then discard the hovered tile or carry it to the dominoes. playerState gates input and events,
 * going from FreeMove through Drawing, Thinking and Discarding back to FreeMove, and the later
 * steps hang on the completion of hand tweens. A draw that comes during dominoes, or a discard
 * that comes while the hand is between slots, is buffered and replayed later. freeSlot links the
 * turns: the slot emptied by one discard receives the next drawn tile.
 */
#include "Codes/Levels/L093/AdamMahjongMainActorController.h"

#include <stdexcept>

#include "Codes/Levels/L093/Container/WaitForMahjongContainer.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L093 {

using Container::EAdamState;
using MorvLib::MVCContainer::Listen;
namespace Command = Container::Command;
namespace Event = Container::Event;
namespace tween = engine::tween;
namespace InputActors = Modules::InputSystem::Actor::Base;

// Fetched on first use and then cached, so callers do not depend on InitActor having run its
// subscription.
Container::Model::WaitForMahjongModel& AdamMahjongMainActorController::HandModel() {
    if (!model_) model_ = Container::WaitForMahjongContainer::StartingModel();
    return *model_;
}

void AdamMahjongMainActorController::InitActor() {
    AbstractHandMainActorController::InitActor();
    leftTile = initialTile.get();
    if (auto* tile = initialTile.get()) {
        tile->transform().SetParent(leftSlot.get(), false);
        tile->transform().SetLocalPosition({0, 0, 0});
        tile->FlipTile();
    }
    // The starting tile fills the left slot, so the first draw goes right. This must be set before
    // the draw event is heard, because StartDrawing and PlaceDrawnTile pick their slot from it.
    freeSlot = ETileSlot::Right;
    hoveredSlot = ETileSlot::Right;
    HandModel().AdamState.Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<Event::NotifyDrawTileArgs>(*this, [this](const Event::NotifyDrawTileArgs& a) { OnDrawTile(a); });
    Listen<Event::NotifyDiscardTileArgs>(*this, [this](const Event::NotifyDiscardTileArgs& a) { OnDiscardTile(a); });
    if (auto* trigger = switchGameTrigger.get())
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<Gameplay::ToDominoGameTriggerLocator>()) EnterDominoGame();
        });
    // The cast names its path through IInputMoveActor; a direct one would be ambiguous if
    // IGameInputActor were reachable as separate bases.
    if (auto* input = GetInputController())
        input->RegisterCommand(static_cast<InputActors::IGameInputActor*>(static_cast<InputActors::IInputMoveActor*>(this)));
}

void AdamMahjongMainActorController::Update() {
    // The screen clamp holds only while the player steers the hand.
    if (playerState == EMahjongPlayerState::FreeMove) AbstractHandMainActorController::Update();
}

void AdamMahjongMainActorController::EnterDominoGame() { Send<Command::SwitchAdamStateCommand>(EAdamState::PlayingDominoes); }

void AdamMahjongMainActorController::OnAdamStateChanged(EAdamState state) {
    switch (state) {
        case EAdamState::PlayingDominoes:
            SwitchInputEnabled(false);
            // With input off, no new direction would correct this flag, and a stale true would
            // send the next discard to the dominoes.
            thinkingHoldingRight = false;
            return;
        case EAdamState::PlayingMahjong:
            SwitchInputEnabled(true);
            // The hand is put back before a buffered draw starts, since that draw's tween begins
            // wherever the hand is.
            if (auto* back = returnFromDominoTarget.get()) transform().SetPosition(back->position());
            if (bufferDrawTile) {
                bufferDrawTile = false;
                StartDrawing();
            }
            return;
    }
    throw std::out_of_range("adamState");
}

void AdamMahjongMainActorController::OnDrawTile(const Event::NotifyDrawTileArgs& args) {
    if (args.Player != Container::EPlayer::Adam) return;
    // Stored even when the draw has to wait, because StartDrawing reads it on the return to
    // mahjong. Only one draw is held: a second one replaces the target.
    targetTileTransform = args.Tile.get();
    if (HandModel().AdamState.Value() == EAdamState::PlayingDominoes) {
        bufferDrawTile = true;
        return;
    }
    StartDrawing();
}

void AdamMahjongMainActorController::OnDiscardTile(const Event::NotifyDiscardTileArgs& args) {
    if (playerState != EMahjongPlayerState::Thinking) return;
    discardSlotTransform = args.DiscardSlot.get();
    // None means that ChooseSlot's move is still under way; its completion carries out the
    // buffered discard with the slot stored above.
    if (hoveredSlot == ETileSlot::None) {
        bufferDiscardTile = true;
        return;
    }
    DiscardHoveredTile();
}

void AdamMahjongMainActorController::PerformMove(engine::Vector2 direction) {
    switch (playerState) {
        case EMahjongPlayerState::FreeMove: AbstractHandMainActorController::PerformMove(direction); return;
        case EMahjongPlayerState::Drawing:
        case EMahjongPlayerState::Discarding: return;
        case EMahjongPlayerState::Thinking:
            ChooseSlot(direction.x);
            // Only an exact (1, 0) counts as holding right: (0.7, 0.7) or (0.9, 0) clears the
            // flag, as does a release reported as (0, 0). DiscardHoveredTile reads it to choose
            // between the discard slot and the dominoes.
            thinkingHoldingRight = direction.x == 1.0f && direction.y == 0.0f;
            return;
    }
    throw std::out_of_range("playerState");
}

// Speed based, so tweenSpeed is a rate and not a duration: a longer way takes longer.
engine::Tween AdamMahjongMainActorController::MoveWorld(const engine::Vector3& to) {
    return tween::Move(transform(), to, tweenSpeed).SetSpeedBased().SetEase(engine::Ease::InOutQuad);
}

// Callers pass a slot's localPosition, which puts the hand on the slot only while both share the
// same parent space.
engine::Tween AdamMahjongMainActorController::MoveLocal(const engine::Vector3& to) {
    return tween::LocalMove(transform(), to, tweenSpeed).SetSpeedBased().SetEase(engine::Ease::InOutQuad);
}

void AdamMahjongMainActorController::SwitchHand(EMahjongHandState state) {
    handState = state;
    // The enumerator's number is passed as the switcher's index, so the order of EMahjongHandState
    // has to match the switcher's entries.
    if (auto* s = handSwitcher.get()) s->PunchSwitch(static_cast<int>(state), false);
}

void AdamMahjongMainActorController::StartDrawing() {
    auto* tile = targetTileTransform.get();
    if (!tile) return;
    playerState = EMahjongPlayerState::Drawing;
    tween::Kill(transform());
    MoveWorld(tile->position()).OnComplete(*this, [this] {
        if (auto* mover = smoothMover.get()) mover->StopImmediately();
        // Goes to the base directly, since this class's own PerformMove ignores input while
        // Drawing. The zero direction drops any steering still held from before the draw.
        AbstractHandMainActorController::PerformMove({0, 0});
        auto* t = targetTileTransform.get();
        if (!t) return;
        t->SetParent(handTileContainer.get(), true);
        SwitchHand(EMahjongHandState::Grabbing);
        tileInHand = t->gameObject().GetComponent<Gameplay::MahjongTile>();
        if (auto* m = tileInHand.get()) m->FlipTile();
        auto* slot = freeSlot == ETileSlot::Left ? leftSlot.get() : rightSlot.get();
        if (!slot) return;
        MoveLocal(slot->localPosition()).OnComplete(*this, [this] { PlaceDrawnTile(); });
    });
}

// Ends the draw. playerState becomes Thinking only after the turn command is sent, so a discard
// raised during that send is ignored by OnDiscardTile.
void AdamMahjongMainActorController::PlaceDrawnTile() {
    auto* slot = freeSlot == ETileSlot::Left ? leftSlot.get() : rightSlot.get();
    if (freeSlot == ETileSlot::None || !slot) {
        MorvLib::Core::Logger::D::Err("Adam has no free slot to place drawn tile.");
        return;
    }
    (freeSlot == ETileSlot::Left ? leftTile : rightTile) = tileInHand.get();
    if (auto* t = tileInHand.get()) t->transform().SetParent(slot, true);
    hoveredSlot = freeSlot;
    Send<Command::StartAdamTurnCommand>();
    playerState = EMahjongPlayerState::Thinking;
    SwitchHand(EMahjongHandState::Pointing);
}

// Moves only towards the other slot: from Right any negative x goes Left, while a positive x does
// nothing.
void AdamMahjongMainActorController::ChooseSlot(float x) {
    ETileSlot ending;
    engine::Transform* slot;
    if (hoveredSlot == ETileSlot::Right && x < 0) {
        ending = ETileSlot::Left;
        slot = leftSlot.get();
    } else if (hoveredSlot == ETileSlot::Left && x > 0) {
        ending = ETileSlot::Right;
        slot = rightSlot.get();
    } else {
        return;
    }
    if (!slot) return;
    // None marks the hand as in between: further ChooseSlot calls fall through to the return, and
    // a discard is buffered until the slot is reached.
    hoveredSlot = ETileSlot::None;
    MoveLocal(slot->localPosition()).OnComplete(*this, [this, ending] {
        hoveredSlot = ending;
        if (bufferDiscardTile) {
            bufferDiscardTile = false;
            DiscardHoveredTile();
        }
    });
}

// Needs hoveredSlot to be Left or Right, since anything else is handled as Right. If Left is
// hovered, the left tile goes, the right one is announced as the waiting tile, and the next draw
// lands on the left. The old tile reference stays in its slot field until PlaceDrawnTile
// overwrites it.
void AdamMahjongMainActorController::DiscardHoveredTile() {
    playerState = EMahjongPlayerState::Discarding;
    freeSlot = hoveredSlot;
    const bool left = hoveredSlot == ETileSlot::Left;
    tileInHand = left ? leftTile.get() : rightTile.get();
    if (auto* kept = (left ? rightTile : leftTile).get()) Send<Command::SwitchAdamWaitingTileCommand>(kept->GetTileValues());
    if (auto* t = tileInHand.get()) t->transform().SetParent(handTileContainer.get(), true);
    SwitchHand(EMahjongHandState::Grabbing);
    tween::Kill(transform());
    if (thinkingHoldingRight) {
        auto* target = bringToDominoTarget.get();
        // Without a target the hand moves to where it already is, so the follow-up still hangs on
        // a tween's completion.
        MoveWorld(target ? target->position() : transform().position()).OnComplete(*this, [this] { BringTileToDominoes(); });
        return;
    }
    auto* slot = discardSlotTransform.get();
    MoveWorld(slot ? slot->position() : transform().position()).OnComplete(*this, [this] {
        if (auto* t = tileInHand.get()) {
            t->transform().SetParent(discardSlotTransform.get(), true);
            SwitchHand(EMahjongHandState::Default);
            t->FlipTile();
        }
        // Steering returns only after the hand has backed off by afterDiscardMoveVec; until then
        // Discarding keeps PerformMove blocked.
        MoveLocal(transform().localPosition() + afterDiscardMoveVec).OnComplete(*this, [this] { playerState = EMahjongPlayerState::FreeMove; });
    });
}

// The tile ends under the discard slot as in a normal discard, but hidden, and the hand is free at
// once without backing off.
void AdamMahjongMainActorController::BringTileToDominoes() {
    if (auto* t = tileInHand.get()) {
        t->transform().SetParent(discardSlotTransform.get(), true);
        t->gameObject().SetActive(false);
    }
    Send<Command::SpecialTakeDominoCommand>();
    playerState = EMahjongPlayerState::FreeMove;
}

}  // namespace Codes::Levels::L093
