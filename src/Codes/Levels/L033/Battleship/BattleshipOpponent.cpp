/*
 * Runs the opponent's side of the game from game state changes and board events. A change to
 * AdamNotTurnPlayer starts a delay, after which ReturnFire picks a way of aiming by the hunting
 * state; the chosen cell goes through FireAt, which records it, sends the missile and hands the
 * turn back. Mark and sink notices then move the hunting state for the next turn. The figure's
 * controller follows the same game state with delays of its own and shares nothing else with the
 * shooting, so its timing fits only as long as its delays stay below the return fire delay.
 */
#include "Codes/Levels/L033/Battleship/BattleshipOpponent.h"

#include <stdexcept>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Codes::Levels::L033::Battleship {

using namespace Container;
using TesskUtil::Core::FluentExt::RxTimerExtension;

EShipDir Opposite(EShipDir dir) {
    switch (dir) {
        case EShipDir::North: return EShipDir::South;
        case EShipDir::East: return EShipDir::West;
        case EShipDir::South: return EShipDir::North;
        case EShipDir::West: return EShipDir::East;
    }
    return dir;
}

// ---- the computer player

void OpponentGameController::Start() {
    state = EOpponentState::Random;
    WaitInPlaneContainer::StartingModel()->GameState.Subscribe(*this, [this](EGameState s) { OnGameStateChanged(s); });
    Listen<Event::NotifyMarkCellArgs>(*this, [this](const Event::NotifyMarkCellArgs& e) { OnMarkCell(e.Coordinate, e.Shooter, e.IsHit); });
    Listen<Event::NotifySinkShipArgs>(*this, [this](const Event::NotifySinkShipArgs& e) { OnSinkShip(e.ShipType, e.Owner); });
    Listen<Event::NotifyBroadcastShipCoordsArgs>(*this, [this](const Event::NotifyBroadcastShipCoordsArgs& e) { OnBroadcastShipCoords(e.ShipCoords); });
}

void OpponentGameController::CancelGameTimers() {
    gridInitTimer_.DisposableTimer.Dispose();
    returnFireTimer_.DisposableTimer.Dispose();
    destroyGridTimer_.DisposableTimer.Dispose();
}

bool OpponentGameController::HasPendingReturnFire() const {
    // Reads the handle that CancelGameTimers disposes, so leaving the game also ends the pending
    // state reported here.
    return !returnFireTimer_.DisposableTimer.IsDisposed();
}

void OpponentGameController::OnGameStateChanged(EGameState s) {
    switch (s) {
        case EGameState::Inactive:
            // The game is left: nothing of it may run on.
            CancelGameTimers();
            if (auto* grid = gridController.get()) {
                grid->CancelSetup();
                grid->DestroyGridUniform(false);
            }
            break;
        case EGameState::Setup:
            // The count and the fired cells start afresh for each set-up; a cell left marked from
            // an earlier game would be refused by IsValidTarget.
            shipsLeft = numShips;
            gridInitTimer_ = RxTimerExtension::AttachRxTimer(*this, gridInitDelay, [this] {
                if (auto* grid = gridController.get()) grid->InitGrid();
            });
            firedCells = {};
            break;
        case EGameState::AdamNotTurnPlayer:
            returnFireTimer_ = RxTimerExtension::AttachRxTimer(*this, returnFireDelay, [this] { ReturnFire(); });
            break;
        case EGameState::AdamWin:
            destroyGridTimer_ = RxTimerExtension::AttachRxTimer(*this, destroyGridDelay, [this] {
                if (auto* grid = gridController.get()) grid->DestroyGridScattered();
            });
            break;
        case EGameState::AdamLose:
            destroyGridTimer_ = RxTimerExtension::AttachRxTimer(*this, destroyGridDelay, [this] { DestroyGridUniformly(); });
            break;
        default: break;
    }
}

void OpponentGameController::DestroyGridUniformly() {
    if (auto* grid = gridController.get()) grid->DestroyGridUniform(false);
}

// Only the opponent's own shots steer the hunt. A hit moves lastKnownHit to the new cell and the
// state one step on: Random to Scout, Scout to FollowUp, while FollowUp stays. A miss matters only
// in FollowUp, where the line has ended on this side; a missed scout shot keeps Scout, so the next
// turn tries another neighbour of the same hit.
void OpponentGameController::OnMarkCell(const CoordinateRef& c, EPlayer shooter, bool isHit) {
    if (shooter != EPlayer::Opponent) return;
    if (isHit) {
        lastKnownHit = c;
        if (state == EOpponentState::Random) state = EOpponentState::Scout;
        else if (state == EOpponentState::Scout) state = EOpponentState::FollowUp;
    } else if (state == EOpponentState::FollowUp) {
        state = EOpponentState::TraceBack;
    }
}

void OpponentGameController::OnSinkShip(EShipType, EPlayer owner) {
    switch (owner) {
        case EPlayer::Opponent:
            --shipsLeft;
            // With numShips = 3 the third sinking brings the count to 0 and ends the game.
            if (shipsLeft <= 0) {
                engine::Log::Info("Adam wins!");
                SendWhileLive(Command::SwitchGameStateCommand(EGameState::AdamWin));
            }
            return;
        // Adam's ship is gone, so there is no line left to follow. This relies on the sink notice
        // coming after the hit notice of the same shot: in the other order OnMarkCell would turn
        // Random into Scout again.
        case EPlayer::Adam: state = EOpponentState::Random; return;
    }
    throw std::out_of_range("Owner");
}

void OpponentGameController::ReturnFire() {
    switch (state) {
        case EOpponentState::Random:
            if (engine::Random::value() < cheatChance) {
                engine::Log::Info("Firing cheat!");
                FireCheat();
            } else {
                engine::Log::Info("Firing randomly!");
                FireRandom();
            }
            break;
        case EOpponentState::Scout:
            engine::Log::Info("Firing scout!");
            FireScout();
            break;
        case EOpponentState::FollowUp:
            engine::Log::Info("Firing follow up!");
            FireFollowUp();
            break;
        case EOpponentState::TraceBack:
            engine::Log::Info("Firing trace back!");
            FireTraceBack();
            break;
    }
}

bool OpponentGameController::IsValidTarget(const BattleshipCoordinate* c) const {
    // The null test takes in steps that Offset found to be off the board, and the range test has
    // to come before the indexing below.
    if (!c || !c->IsOnBoard()) return false;
    return !firedCells[static_cast<size_t>(c->X)][static_cast<size_t>(c->Y)];
}

void OpponentGameController::FireRandom() {
    // Draws cells until an unused one comes up, with a limit because the draws get less likely to
    // succeed as the board fills: with 30 of 36 cells used, one draw in six fits. Range has to
    // leave out its upper bound here, or x could reach GridSize.
    for (int i = 0; i < iterationLimit; ++i) {
        const int x = engine::Random::Range(0, Defines::GridSize);
        const int y = engine::Random::Range(0, Defines::GridSize);
        auto c = BattleshipCoordinate::Make(x, y);
        if (IsValidTarget(c)) {
            FireAt(c);
            return;
        }
    }
    engine::Log::Error("Fire iteration limit reached!");
}

void OpponentGameController::FireCheat() {
    for (int i = 0; i < iterationLimit; ++i) {
        if (!cheatCoords || cheatCoords->empty()) {
            engine::Log::Error("Ran out of cheat coords!");
            FireRandom();
            return;
        }
        const int index = engine::Random::Range(0, static_cast<int>(cheatCoords->size()));
        const CoordinateRef c = (*cheatCoords)[static_cast<size_t>(index)];
        // The drawn cell leaves the list whether or not it can be used, so a cell already fired at
        // is not drawn again and the list shrinks on every pass.
        cheatCoords->erase(cheatCoords->begin() + index);
        if (IsValidTarget(c)) {
            FireAt(c);
            return;
        }
    }
    engine::Log::Error("Fire iteration limit reached!");
}

void OpponentGameController::FireScout() {
    std::array<EShipDir, 4> dirs{EShipDir::North, EShipDir::East, EShipDir::South, EShipDir::West};
    int left = static_cast<int>(dirs.size());
    // Tries the four neighbours of the hit in random order. The first `left` entries of dirs are
    // the ones still untried; without a known hit the loop is skipped and the shot is random.
    while (left > 0 && lastKnownHit) {
        const int index = engine::Random::Range(0, left);
        const EShipDir dir = dirs[static_cast<size_t>(index)];
        const auto step = lastKnownHit->Offset(dir, 1);
        if (IsValidTarget(step)) {
            // Kept for the next turn: if this shot hits, FireFollowUp goes on in the same
            // direction from the new hit.
            lastKnownHitDir = dir;
            FireAt(step);
            return;
        }
        // Closes the gap so the untried directions stay at the front: dropping index 1 from North,
        // East, South, West leaves North, South, West with left = 3.
        for (int k = index; k + 1 < left; ++k) dirs[static_cast<size_t>(k)] = dirs[static_cast<size_t>(k + 1)];
        --left;
    }
    engine::Log::Info("Scout shot has no valid directions! Firing randomly.");
    FireRandom();
}

void OpponentGameController::FireFollowUp() {
    const auto step = lastKnownHit ? lastKnownHit->Offset(lastKnownHitDir, 1) : nullptr;
    if (IsValidTarget(step)) {
        FireAt(step);
        return;
    }
    engine::Log::Info("Follow up shot was invalid! Trying a trace back shot.");
    FireTraceBack();
}

void OpponentGameController::FireTraceBack() {
    // Turns round and walks back over the cells already hit to the first unused one. After hits at
    // (2, 3) and (3, 3) and a miss at (4, 3), the direction becomes West: d = 1 is (2, 3), already
    // fired at, and d = 2 is (1, 3), which is taken. traceBackLimit bounds how far this looks.
    lastKnownHitDir = Opposite(lastKnownHitDir);
    for (int d = 1; d <= traceBackLimit && lastKnownHit; ++d) {
        const auto step = lastKnownHit->Offset(lastKnownHitDir, d);
        if (IsValidTarget(step)) {
            // Set before firing, so that the notice of this very shot is judged as a follow-up: a
            // hit carries on in the new direction, a miss leads to TraceBack.
            state = EOpponentState::FollowUp;
            FireAt(step);
            return;
        }
    }
    engine::Log::Info("Trace back shot reached limit! Firing randomly.");
    state = EOpponentState::Random;
    FireRandom();
}

void OpponentGameController::FireAt(const CoordinateRef& c) {
    if (!c || !c->IsOnBoard()) return;
    // Marked before the missile is sent, hit or miss, so that no later choice accepts this cell.
    firedCells[static_cast<size_t>(c->X)][static_cast<size_t>(c->Y)] = true;
    engine::Log::Info("Opponent is firing a missile at: " + c->ToString());
    SendWhileLive(Command::FireMissileCommand(c, EPlayer::Opponent));
    // The missile may have ended the game, so the model is looked up again and its state read only
    // now. Handing the turn to Adam after AdamLose would overwrite the result.
    auto* model = WaitInPlaneContainer::LiveModel();
    if (!model) return;
    if (model->GameState.Value() == EGameState::AdamLose) {
        engine::Log::Info("Shot won opponent the game!");
        return;
    }
    SendWhileLive(Command::SwitchGameStateCommand(EGameState::AdamTurnPlayer));
}

// ---- the figure

void OpponentFigureController::Start() {
    // Skip(1) drops the first state delivered, so the figure acts only on later changes.
    WaitInPlaneContainer::StartingModel()->GameState.AsObservable().Skip(1).Subscribe(*this, [this](EGameState s) { OnGameStateChanged(s); });
}

void OpponentFigureController::OnGameStateChanged(EGameState s) {
    if (s == EGameState::AdamNotTurnPlayer) {
        playTimer = RxTimerExtension::AttachRxTimer(*this, playAnimDelay, [this] { PlayTurnAnimation(); });
        hasPlayTimer_ = true;
    } else if (s == EGameState::AdamWin && hasPlayTimer_) {
        // A win for Adam calls off a turn animation still waiting for its delay; the flag keeps
        // this from touching a timer that was not started yet.
        playTimer.DisposableTimer.Dispose();
    }
}

void OpponentFigureController::PlayTurnAnimation() {
    if (auto* spine = playerSpine.get()) spine->ForcePlayAnimation("Play", 1, true, false, true);
    // With the default values the figure is idle again at 0.8 + 0.3 = 1.1 into the turn, ahead of
    // the return fire at 2.0.
    RxTimerExtension::AttachRxTimer(*this, playAnimTime, [this] { ReturnToIdle(); });
}

void OpponentFigureController::ReturnToIdle() {
    if (auto* spine = playerSpine.get()) spine->Act(Scriptables::EActionType::Idle);
}

}  // namespace Codes::Levels::L033::Battleship
