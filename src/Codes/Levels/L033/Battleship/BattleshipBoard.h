#pragma once
// The battleship game's boards on the plane's seat-back screens: the board controller (its two
// 6 x 6 grids of cells, the random fleet, the shots and the marks), the cells with their touch
// targets, the marker of the actor that fires for a player, and the ships.
//
// One shot runs in one synchronous pass inside the shooter's FireMissileCommand: the shooter's
// own board marks its fire cell fired; the other board makes the miss ripple, sends
// MarkCellCommand (the shooter's fire cell shows hit or miss, the opponent learns the result)
// and lets each ship test the hit, which may sink it and end the game before the send returns.
//
// The set-up of a board is a chain of one-shot timers on the board's object (cells one pair per
// betweenCellInitDelay, ships, the first turn). They belong to the game that scheduled them: a
// new InitGrid or CancelSetup (the game left) cancels the ones still pending, so a game left
// during its set-up never builds half a board into the next one nor hands out a turn later.
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "Codes/Levels/L033/Battleship/BattleshipAccess.h"
#include "Codes/Levels/L033/Battleship/BattleshipCoordinate.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Disposable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L033::Battleship {

class BattleshipCellController;
class ShipController;

// 6 x 6 cells of one grid, indexed [X][Y]; an empty slot is a cell not created (or destroyed).
using CellGrid = std::array<std::array<engine::Ref<BattleshipCellController>, Container::Defines::GridSize>,
                            Container::Defines::GridSize>;

// The player for whom the actor carrying it interacts (Adam's hand: Adam).
class BattleshipActorLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(BattleshipActorLocator)
    Container::EPlayer player = Container::EPlayer::Adam;
    Container::EPlayer GetPlayer() const { return player; }
};

// A cell's touch target: Adam fires through it when his hand's actor is Adam's and it is his turn.
class BattleshipCellInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                                   public BattleshipContainerUser {
public:
    ENGINE_TYPE_NAME(BattleshipCellInteractable)

    CoordinateRef coord;
    Container::EPlayer owner = Container::EPlayer::Adam;

    void InitCellInteractable(CoordinateRef c, Container::EPlayer o) {
        coord = c;
        owner = o;
    }
    // The base interaction first; then fires when the actor carries a locator of this cell's owner.
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    // The shot itself: only in AdamTurnPlayer on an Adam-owned cell.
    void FireAtCell();
};

class BattleshipCellController : public BattleshipViewController {
public:
    ENGINE_TYPE_NAME(BattleshipCellController)

    // Scene data.
    engine::Ref<engine::Transform> hoverRenderer;
    engine::Ref<engine::Collider2D> cellCollider;
    engine::Ref<BattleshipCellInteractable> cellInteractable;
    engine::Ref<engine::Transform> hitIcon;
    engine::Ref<engine::Transform> missIcon;
    std::shared_ptr<engine::Prefab> missRipple;
    float initMaxScale = 1.1f;
    float initScaleTime = 0.3f;
    float reEnableTime = 1.0f;
    float iconScaleTime = 0.3f;

    // Run time.
    bool fireCell = false;
    bool fired = false;
    CoordinateRef coord;
    Container::EPlayer owner = Container::EPlayer::Adam;
    bool hasShip = false;

    void InitCell(CoordinateRef c, Container::EPlayer o, bool isFireCell);
    void SetShip() { hasShip = true; }
    bool HasShip() const { return hasShip; }
    bool HasFired() const { return fired; }
    // The owner's shot at this fire cell: its touch target hidden for good.
    void PlayFireAnim();
    // A shot at this ship-grid cell: a ripple where no ship lies.
    void PlayHitAnim();
    // The shooter's fire cell shows the result.
    void MarkCell(bool hit);
    // Shrinks away (or goes at once) and is destroyed.
    void DestroyCell(bool immediate);
    void ShowHover();
    void HideHover();
    bool IsTouchTargetShown() const;

    void Start() override;

private:
    void OnGameStateChanged(Container::EGameState state);
    void ShowTouchTargetLater();
    void HideTouchTarget();
};

class ShipController : public BattleshipViewController {
public:
    ENGINE_TYPE_NAME(ShipController)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> shipRenderer;
    // One hit marker per segment, [i] for segment i from the bow.
    std::vector<engine::Ref<engine::Transform>> hitTransforms;
    Container::EShipType shipType = Container::EShipType::Patrol;
    int shipLength = 1;
    float initFadeTime = 0.3f;
    float hitTweenTime = 0.3f;
    float winFadeDelay = 2.0f;
    float loseFadeDelay = 1.0f;

    // Run time: [0] is the root (the bow); the hull extends against the heading.
    std::vector<CoordinateRef> coords;
    Container::EShipDir shipDir = Container::EShipDir::North;
    Container::EPlayer owner = Container::EPlayer::Adam;
    // Set to shipLength when the ship starts.
    int health = 0;
    bool destroyed = false;

    // Tries to lie at `root` heading `dir` on the grid; marks the covered cells on success. A
    // cell missing from the grid refuses the placement as an occupied one would.
    bool SetShipPlacement(const CoordinateRef& root, Container::EShipDir dir, const CellGrid& shipCells);
    static bool HasShipAt(const BattleshipCoordinate& c, const CellGrid& grid);
    CoordinateRef GetRoot() const { return coords.empty() ? nullptr : coords[0]; }
    const std::vector<CoordinateRef>& GetAllCoords() const { return coords; }
    // Owner, place, heading (North 0, East -90, South 180, West +90 degrees) and the fade-in.
    void InitShip(Container::EPlayer o, const engine::Vector3& localPosition);
    void CheckHit(Container::EPlayer shooter, const CoordinateRef& c);
    static float HeadingAngle(Container::EShipDir dir);

    void Start() override;

private:
    void OnGameStateChanged(Container::EGameState state);
    void FadeOutShip(bool ownerWon);
};

class BattleshipGridController : public BattleshipViewController {
public:
    ENGINE_TYPE_NAME(BattleshipGridController)

    // Scene data.
    std::shared_ptr<engine::Prefab> cellTemplate;
    std::vector<std::shared_ptr<engine::Prefab>> shipTemplates;
    engine::Ref<engine::Transform> fireCellContainer;
    engine::Ref<engine::Transform> shipCellContainer;
    engine::Ref<engine::Transform> shipContainer;
    Container::EPlayer owner = Container::EPlayer::Adam;
    float gridSpacing = 1.0f;
    float betweenCellInitDelay = 0.1f;
    float shipInitDelay = 0.5f;
    float betweenShipInitDelay = 0.3f;
    float enableInputDelay = 2.0f;
    std::vector<float> destroyDelayTimes{0.0f, 0.2f, 0.4f, 0.6f};
    // Random placements tried per ship before the ship is given up (a fleet that cannot fit).
    int placementAttemptLimit = 1000;

    // Run time: this game's fleet and grids.
    std::shared_ptr<CoordinateList> shipCoords;
    std::vector<engine::Ref<ShipController>> ships;
    CellGrid shipCells{};
    CellGrid fireCells{};

    // Builds a new game's board: cells, then ships, then the first turn.
    void InitGrid();
    // Cancels what the set-up still has pending (cells, ships, the first turn).
    void CancelSetup();
    void DestroyGridScattered();
    void DestroyGridUniform(bool immediate);

    BattleshipCellController* ShipCell(const BattleshipCoordinate* c) const;
    BattleshipCellController* FireCell(const BattleshipCoordinate* c) const;
    bool WasBuilt() const { return built_; }
    int PendingSetupSteps() const;

    void Start() override;

private:
    void ScheduleCellSpawn(int x, int y, bool isFireCell, float delay);
    void ScheduleShipPlacement(int index, float delay);
    void SpawnCell(int x, int y, bool isFireCell);
    void PlaceShip(int index);
    void OnFireMissile(const CoordinateRef& c, Container::EPlayer shooter);
    void OnMarkCell(const CoordinateRef& c, Container::EPlayer shooter, bool isHit);
    void Schedule(float delay, std::function<void()> step);

    bool built_ = false;
    std::vector<TesskUtil::Core::FluentExt::RxTimerInfo> setupTimers_;
};

}  // namespace Codes::Levels::L033::Battleship
