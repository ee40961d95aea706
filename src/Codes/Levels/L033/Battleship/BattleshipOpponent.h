#pragma once
// The battleship game's computer player and its figure in the next seat.
//
// OpponentGameController builds and clears the opponent's board with the game, takes the
// opponent's turn returnFireDelay after each shot of Adam, chooses its target with a small
// hunting state machine (random shots, a scout shot beside a hit, follow-ups along the line, a
// trace back to the line's other end), now and then cheats by firing at one of Adam's ship
// cells (the very list Adam's board broadcast), counts its own ships afloat and declares Adam
// the winner when none is left. Its timers belong to the game: leaving the game (Inactive)
// cancels the pending board build, return fire and board clearing.
//
// OpponentFigureController acts the turn out: playAnimDelay after Adam's shot "Play", and
// playAnimTime later back to idle, before the missile flies.
#include <array>
#include <memory>

#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L033/Battleship/BattleshipAccess.h"
#include "Codes/Levels/L033/Battleship/BattleshipBoard.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L033::Battleship {

enum class EOpponentState { Random = 0, Scout = 1, FollowUp = 2, TraceBack = 3 };
ENGINE_ENUM_NAMES(EOpponentState, "Random", "Scout", "FollowUp", "TraceBack")

// North and South, East and West swapped; any other value unchanged.
Container::EShipDir Opposite(Container::EShipDir dir);

class OpponentGameController : public BattleshipViewController {
public:
    ENGINE_TYPE_NAME(OpponentGameController)

    // Scene data.
    engine::Ref<BattleshipGridController> gridController;
    float gridInitDelay = 2.0f;
    float cheatChance = 0.0f;
    int iterationLimit = 1000;
    int traceBackLimit = 3;
    float returnFireDelay = 2.0f;
    float destroyGridDelay = 2.0f;
    int numShips = 3;

    // Run time.
    EOpponentState state = EOpponentState::Random;
    CoordinateRef lastKnownHit;
    Container::EShipDir lastKnownHitDir = Container::EShipDir::North;
    int shipsLeft = 0;
    std::array<std::array<bool, Container::Defines::GridSize>, Container::Defines::GridSize> firedCells{};
    // Adam's ship cells, shared with his board (not a copy); entries are taken out by cheat shots.
    std::shared_ptr<CoordinateList> cheatCoords;

    void Start() override;

    void OnGameStateChanged(Container::EGameState s);
    void OnMarkCell(const CoordinateRef& c, Container::EPlayer shooter, bool isHit);
    void OnSinkShip(Container::EShipType type, Container::EPlayer owner);
    void OnBroadcastShipCoords(std::shared_ptr<CoordinateList> coords) { cheatCoords = std::move(coords); }
    // The opponent's turn.
    void ReturnFire();
    void FireRandom();
    void FireCheat();
    void FireScout();
    void FireFollowUp();
    void FireTraceBack();
    void FireAt(const CoordinateRef& c);
    bool IsValidTarget(const BattleshipCoordinate* c) const;
    bool IsValidTarget(const CoordinateRef& c) const { return IsValidTarget(c.get()); }
    void DestroyGridUniformly();
    bool HasPendingReturnFire() const;

private:
    void CancelGameTimers();
    TesskUtil::Core::FluentExt::RxTimerInfo gridInitTimer_;
    TesskUtil::Core::FluentExt::RxTimerInfo returnFireTimer_;
    TesskUtil::Core::FluentExt::RxTimerInfo destroyGridTimer_;
};

class OpponentFigureController : public BattleshipViewController {
public:
    ENGINE_TYPE_NAME(OpponentFigureController)

    // Scene data.
    engine::Ref<Common::Characters::Spine::TableAnimSpineController> playerSpine;
    float playAnimDelay = 0.8f;
    float playAnimTime = 0.3f;
    // The last "Play" delay started.
    TesskUtil::Core::FluentExt::RxTimerInfo playTimer;

    void Start() override;

private:
    void OnGameStateChanged(Container::EGameState s);
    void PlayTurnAnimation();
    void ReturnToIdle();
    bool hasPlayTimer_ = false;
};

}  // namespace Codes::Levels::L033::Battleship
