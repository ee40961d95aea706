/*
 * Builds a player's battleship board over time, resolves the shots fired at it and takes it down
 * again. InitGrid queues timers that spawn the cells and then place the ships, which set the
 * hasShip flags that later decide hit or miss. Boards hear the same fire and mark events and pick
 * their part by comparing the shooter with their owner. The model's GameState ties the rest
 * together: it gates the set-up steps, shows and hides the touch targets and makes the ships fade
 * at the end of a game.
 */
#include "Codes/Levels/L033/Battleship/BattleshipBoard.h"

#include <string>
#include <utility>

#include "Codes/Levels/L033/Battleship/RippleEffect.h"
#include "Codes/Levels/L033/WaitInPlaneMainActorController.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L033::Battleship {

using namespace Container;
using TesskUtil::Core::FluentExt::RxTimerExtension;
namespace tween = engine::tween;

namespace {
constexpr int kGrid = Defines::GridSize;

void SetShown(engine::Component* c, bool shown) {
    if (c) c->gameObject().SetActive(shown);
}
}  // namespace

bool IsMainActor(const engine::Collider2D& other) { return other.gameObject().GetComponent<WaitInPlaneMainActorController>() != nullptr; }

// ---- the touch target

void BattleshipCellInteractable::InteractWith(const engine::RaycastHit2D& hit,
                                              Modules::InteractableSystem::Actors::InteractableActor* actor) {
    InteractableItemStatic::InteractWith(hit, actor);
    // An actor without a locator, or with one for the other player, gets the base interaction and
    // fires nothing.
    if (!actor) return;
    auto* locator = actor->gameObject().GetComponentInParent<BattleshipActorLocator>();
    if (locator && locator->GetPlayer() == owner) FireAtCell();
}

void BattleshipCellInteractable::FireAtCell() {
    auto* model = WaitInPlaneContainer::LiveModel();
    // The state check also limits Adam to one shot a turn: the switch to AdamNotTurnPlayer below
    // makes a second touch return here.
    if (!model || model->GameState.Value() != EGameState::AdamTurnPlayer || owner != EPlayer::Adam) return;
    if (!coord) return;
    engine::Log::Info(engine::Format("Player {0} firing a missile at: {1}", owner, coord->ToString()));
    SendWhileLive(Command::FireMissileCommand(coord, owner));
    // The send runs the whole shot before it returns and may end the game, so the model is fetched
    // again instead of reusing the old pointer.
    model = WaitInPlaneContainer::LiveModel();
    if (!model) return;
    // A winning shot has already set AdamWin by now; passing the turn on would overwrite that
    // result.
    if (model->GameState.Value() == EGameState::AdamWin) {
        engine::Log::Info("Shot won Adam the game!");
    } else {
        SendWhileLive(Command::SwitchGameStateCommand(EGameState::AdamNotTurnPlayer));
    }
}

// ---- a cell

void BattleshipCellController::InitCell(CoordinateRef c, EPlayer o, bool isFireCell) {
    coord = c;
    owner = o;
    fireCell = isFireCell;
    // The coordinate is moved from last, after coord has taken its copy.
    if (auto* target = cellInteractable.get()) target->InitCellInteractable(std::move(c), o);
}

void BattleshipCellController::Start() {
    // InitCell has to run before this, as SpawnCell does right after creating the cell: fireCell
    // decides here whether the cell reacts to the hand and the turns. Ship-grid cells skip both
    // and keep their touch target hidden.
    if (fireCell) {
        if (auto* area = cellCollider.get()) {
            engine::OnTriggerEnter2DAsObservable(*area)
                .Where([](engine::Collider2D* other) { return other && IsMainActor(*other); })
                .Subscribe(*this, [this] { ShowHover(); });
            engine::OnTriggerExit2DAsObservable(*area)
                .Where([](engine::Collider2D* other) { return other && IsMainActor(*other); })
                .Subscribe(*this, [this] { HideHover(); });
        }
        WaitInPlaneContainer::StartingModel()->GameState.Subscribe(*this, [this](EGameState s) { OnGameStateChanged(s); });
    }
    HideHover();
    if (auto* icon = hitIcon.get()) icon->SetLocalScale({0, 0, 0});
    if (auto* icon = missIcon.get()) icon->SetLocalScale({0, 0, 0});
    HideTouchTarget();
    auto& t = transform();
    const float half = initScaleTime / 2.0f;
    // With the defaults the cell swells to 1.1 in 0.15 s, then settles at 1 in another 0.15 s.
    tween::Scale(t, engine::Vector3(initMaxScale, initMaxScale, 1.0f), half).SetEase(engine::Ease::Linear).OnComplete(*this, [this, half] {
        tween::Scale(transform(), engine::Vector3(1, 1, 1), half).SetEase(engine::Ease::Linear);
    });
}

void BattleshipCellController::OnGameStateChanged(EGameState state) {
    // A cell already fired at ignores turn changes, so its target does not come back. States other
    // than the two turns leave the target as it is; after a win FireAtCell's own state check
    // refuses the touch.
    if (!fireCell || fired) return;
    const bool adams = owner == EPlayer::Adam;
    if (state == EGameState::AdamTurnPlayer) {
        if (adams) ShowTouchTargetLater();
        else HideTouchTarget();
    } else if (state == EGameState::AdamNotTurnPlayer) {
        if (adams) HideTouchTarget();
        else ShowTouchTargetLater();
    }
}

void BattleshipCellController::ShowTouchTargetLater() {
    // The delay keeps the targets hidden at the start of a turn, for 1 s by default.
    RxTimerExtension::AttachRxTimer(*this, reEnableTime, [this] {
        // A cell fired at meanwhile keeps its touch target hidden for good.
        if (!fired) SetShown(cellInteractable.get(), true);
    });
}

void BattleshipCellController::HideTouchTarget() { SetShown(cellInteractable.get(), false); }

bool BattleshipCellController::IsTouchTargetShown() const {
    auto* target = cellInteractable.get();
    return target && target->gameObject().activeSelf();
}

void BattleshipCellController::PlayFireAnim() {
    HideTouchTarget();
    // This flag outlives the hiding above: OnGameStateChanged and the timer in
    // ShowTouchTargetLater both check it before showing the target again.
    fired = true;
}

void BattleshipCellController::PlayHitAnim() {
    // hasShip was set when the fleet was placed, so a hit leaves without a ripple and its marker
    // comes from ShipController::CheckHit.
    if (hasShip || !missRipple) return;
    engine::Instantiate(*missRipple, &transform(), false);
}

void BattleshipCellController::MarkCell(bool hit) {
    auto* icon = (hit ? hitIcon : missIcon).get();
    if (!icon) return;
    // Start left both icons at scale zero, so growing one to 1 is what reveals it; OutBack
    // overshoots a little before it settles.
    tween::Scale(*icon, engine::Vector3(1, 1, 1), iconScaleTime).SetEase(engine::Ease::OutBack);
}

void BattleshipCellController::DestroyCell(bool immediate) {
    // Stops the opening swell first, which would otherwise go on scaling the cell against the
    // shrink below.
    tween::Kill(transform());
    if (immediate) {
        engine::Destroy(gameObject());
        return;
    }
    tween::Scale(transform(), engine::Vector3(0, 0, 0), initScaleTime).SetEase(engine::Ease::OutSine).OnComplete(*this, [this] {
        engine::Destroy(gameObject());
    });
}

void BattleshipCellController::ShowHover() { SetShown(hoverRenderer.get(), true); }
void BattleshipCellController::HideHover() { SetShown(hoverRenderer.get(), false); }

// ---- a ship

float ShipController::HeadingAngle(EShipDir dir) {
    // Angles turn counter-clockwise from a bow that points up, so East is a quarter turn
    // clockwise, -90.
    switch (dir) {
        case EShipDir::North: return 0.0f;
        case EShipDir::East: return -90.0f;
        case EShipDir::South: return 180.0f;
        case EShipDir::West: return 90.0f;
    }
    return 0.0f;
}

bool ShipController::HasShipAt(const BattleshipCoordinate& c, const CellGrid& grid) {
    // Must come before the indexing: a negative X or Y cast to size_t would become a huge index.
    if (!c.IsOnBoard()) return false;
    auto* cell = grid[static_cast<size_t>(c.X)][static_cast<size_t>(c.Y)].get();
    // A missing cell reads as having no ship, which is why SetShipPlacement tests for the cell
    // itself as well.
    return cell && cell->HasShip();
}

bool ShipController::SetShipPlacement(const CoordinateRef& root, EShipDir dir, const CellGrid& shipCells) {
    auto cellAt = [&](const BattleshipCoordinate& c) -> BattleshipCellController* {
        return shipCells[static_cast<size_t>(c.X)][static_cast<size_t>(c.Y)].get();
    };
    // The order counts: cellAt indexes without a range check, so the root has to be known to be on
    // the board first.
    if (!root || !root->IsOnBoard() || !cellAt(*root) || HasShipAt(*root, shipCells)) return false;
    // A length below 1 is treated as 1, so coords[0] exists.
    const int length = shipLength < 1 ? 1 : shipLength;
    coords.assign(static_cast<size_t>(length), nullptr);
    coords[0] = root;
    shipDir = dir;
    for (int i = 1; i < length; ++i) {
        auto next = coords[static_cast<size_t>(i - 1)]->Offset(dir, -1);
        // The null test is the one guard before cellAt indexes, so the loop relies on Offset
        // giving null for a step off the board.
        if (!next || !cellAt(*next) || HasShipAt(*next, shipCells)) return false;
        coords[static_cast<size_t>(i)] = std::move(next);
    }
    // Cells are marked only once the whole hull fits. A failed try leaves the grid untouched; the
    // coords and heading it leaves behind are overwritten by the next try.
    for (const auto& c : coords) cellAt(*c)->SetShip();
    return true;
}

void ShipController::InitShip(EPlayer o, const engine::Vector3& localPosition) {
    owner = o;
    transform().SetLocalPosition(localPosition);
    // Uses the heading stored by SetShipPlacement, so a successful placement has to come first.
    transform().SetLocalRotation(engine::Quaternion::Euler(0, 0, HeadingAngle(shipDir)));
    if (auto* r = shipRenderer.get()) {
        auto c = r->color();
        // Starts fully transparent so that the fade below has something to bring in.
        c.a = 0;
        r->SetColor(c);
        tween::Fade(*r, 1.0f, initFadeTime);
    }
}

void ShipController::Start() {
    for (auto& ref : hitTransforms) {
        if (auto* marker = ref.get()) {
            // Set in world space, which undoes the heading of the hull and keeps the marker
            // upright whichever way the ship lies.
            marker->SetRotation(engine::Quaternion::identity());
            marker->SetLocalScale({0, 0, 0});
        }
    }
    health = shipLength;
    WaitInPlaneContainer::StartingModel()->GameState.Subscribe(*this, [this](EGameState s) { OnGameStateChanged(s); });
}

void ShipController::CheckHit(EPlayer shooter, const CoordinateRef& c) {
    if (shooter == owner) return;
    for (size_t i = 0; i < coords.size() && static_cast<int>(i) < shipLength; ++i) {
        if (!coords[i] || !coords[i]->Equals(c)) continue;
        // A segment without a marker still costs health; it just shows nothing.
        if (i < hitTransforms.size()) {
            if (auto* marker = hitTransforms[i].get())
                tween::Scale(*marker, engine::Vector3(1, 1, 1), hitTweenTime).SetEase(engine::Ease::OutBack);
        }
        --health;
    }
    // A ship of length 3 goes from 3 to 0 on its third matching shot and is reported then. The
    // flag is set before the send, so that listeners already see the ship as destroyed and a later
    // call does not report it again.
    if (health <= 0 && !destroyed) {
        destroyed = true;
        engine::Log::Info(engine::Format("Player {0}'s {1} has been sunk!", owner, shipType));
        SendWhileLive(Command::SinkShipCommand(shipType, owner));
    }
}

void ShipController::OnGameStateChanged(EGameState state) {
    switch (state) {
        case EGameState::Inactive: FadeOutShip(false); break;
        // The flag tells whether this ship's owner won; it picks the delay, by default 2 s for the
        // winner's ships and 1 s for the others.
        case EGameState::AdamWin: FadeOutShip(owner == EPlayer::Adam); break;
        case EGameState::AdamLose: FadeOutShip(owner == EPlayer::Opponent); break;
        default: break;
    }
}

void ShipController::FadeOutShip(bool ownerWon) {
    // Runs in stages: wait, shrink the hit markers, fade the hull, destroy the object. With the
    // defaults a winner's ship is gone after 2.0 + 0.3 + 0.3 = 2.6 s, a loser's after 1.6 s.
    RxTimerExtension::AttachRxTimer(*this, ownerWon ? winFadeDelay : loseFadeDelay, [this] {
        auto fadeSprite = [this] {
            auto* r = shipRenderer.get();
            if (!r) {
                engine::Destroy(gameObject());
                return;
            }
            tween::Fade(*r, 0.0f, initFadeTime).SetEase(engine::Ease::OutQuad).OnComplete(*this, [this] { engine::Destroy(gameObject()); });
        };
        bool first = true;
        bool hung = false;
        for (auto& ref : hitTransforms) {
            auto* marker = ref.get();
            if (!marker) continue;
            auto shrink = tween::Scale(*marker, engine::Vector3(0, 0, 0), hitTweenTime).SetEase(engine::Ease::OutQuad);
            // The markers shrink over the same time, so the first one found carries the callback
            // for all of them; one on each would start several fades.
            if (first) {
                shrink.OnComplete(*this, fadeSprite);
                hung = true;
            }
            first = false;
        }
        // With no marker to wait for, the hull fades straight away; otherwise the ship would never
        // be destroyed.
        if (!hung) fadeSprite();
    });
}

// ---- the board

void BattleshipGridController::Start() {
    Listen<Event::NotifyFireMissileArgs>(*this, [this](const Event::NotifyFireMissileArgs& e) { OnFireMissile(e.Coordinate, e.Shooter); });
    Listen<Event::NotifyMarkCellArgs>(*this, [this](const Event::NotifyMarkCellArgs& e) { OnMarkCell(e.Coordinate, e.Shooter, e.IsHit); });
}

void BattleshipGridController::Schedule(float delay, std::function<void()> step) {
    // Keeping the timer is what lets CancelSetup stop the step; set-up work attached directly
    // would escape it.
    setupTimers_.push_back(RxTimerExtension::AttachRxTimer(*this, delay, std::move(step)));
}

void BattleshipGridController::CancelSetup() {
    for (auto& timer : setupTimers_) timer.DisposableTimer.Dispose();
    setupTimers_.clear();
}

int BattleshipGridController::PendingSetupSteps() const {
    int n = 0;
    for (const auto& timer : setupTimers_)
        if (!timer.DisposableTimer.IsDisposed()) ++n;
    return n;
}

void BattleshipGridController::InitGrid() {
    // Has to come before anything is reset, or a leftover step of the last game could write into
    // the new grids.
    CancelSetup();
    // Two cells per place, one entry per ship and one for the first turn: 6 x 6 x 2 = 72, so 78
    // with five ships.
    setupTimers_.reserve(static_cast<size_t>(kGrid * kGrid * 2) + shipTemplates.size() + 1);
    shipCoords = std::make_shared<CoordinateList>();
    ships.clear();
    // This drops references and destroys nothing. The DestroyGrid methods find the cells through
    // these grids, so the old board has to be taken down before this point.
    shipCells = CellGrid{};
    fireCells = CellGrid{};
    built_ = true;
    float delay = 0;
    for (int y = 0; y < kGrid; ++y) {
        for (int k = 0; k < kGrid; ++k) {
            ScheduleCellSpawn(k, y, false, delay);
            // Fire cells fill each row from the other end: with k = 0 the ship cell at x = 0
            // appears together with the fire cell at x = 5.
            ScheduleCellSpawn(kGrid - 1 - k, y, true, delay);
            delay += betweenCellInitDelay;
        }
    }
    // With the defaults the last pair comes at 3.5 s and the first ship at 3.6 + 0.5 = 4.1 s.
    // Ships must follow the cells, as a missing cell refuses a placement.
    delay += shipInitDelay;
    for (int i = 0; i < static_cast<int>(shipTemplates.size()); ++i) {
        ScheduleShipPlacement(i, delay);
        delay += betweenShipInitDelay;
    }
    // The list is still empty here. PlaceShip fills this same list later, so a receiver that keeps
    // the pointer sees the ships arrive.
    if (owner == EPlayer::Adam) SendWhileLive(Command::BroadcastShipCoordsCommand(shipCoords));
    // Comes last because leaving Setup turns any SpawnCell or PlaceShip still to come into a
    // no-op.
    Schedule(delay + enableInputDelay, [this] { SendWhileLive(Command::SwitchGameStateCommand(EGameState::AdamTurnPlayer)); });
}

void BattleshipGridController::ScheduleCellSpawn(int x, int y, bool isFireCell, float delay) {
    Schedule(delay, [this, x, y, isFireCell] { SpawnCell(x, y, isFireCell); });
}

void BattleshipGridController::ScheduleShipPlacement(int index, float delay) {
    Schedule(delay, [this, index] { PlaceShip(index); });
}

void BattleshipGridController::SpawnCell(int x, int y, bool isFireCell) {
    auto* model = WaitInPlaneContainer::LiveModel();
    if (!model || model->GameState.Value() != EGameState::Setup || !cellTemplate) return;
    auto* parent = (isFireCell ? fireCellContainer : shipCellContainer).get();
    if (!parent) parent = &transform();
    auto& cell = engine::Instantiate(*cellTemplate, parent, false);
    // Named after its board and place ("AdamFireCell_3_0"), so that it can be found by name.
    cell.SetName(engine::Format("{0}{1}Cell_{2}_{3}", owner, isFireCell ? "Fire" : "Ship", x, y));
    // Y is negated so that row 0 is at the top: with a spacing of 1, cell (3, 2) sits at (3, -2).
    cell.transform().SetLocalPosition({gridSpacing * static_cast<float>(x), -gridSpacing * static_cast<float>(y), 0});
    auto* controller = cell.GetComponent<BattleshipCellController>();
    if (controller) controller->InitCell(BattleshipCoordinate::Make(x, y), owner, isFireCell);
    (isFireCell ? fireCells : shipCells)[static_cast<size_t>(x)][static_cast<size_t>(y)] = controller;
}

void BattleshipGridController::PlaceShip(int index) {
    auto* model = WaitInPlaneContainer::LiveModel();
    if (!model || model->GameState.Value() != EGameState::Setup) return;
    const auto& shipTemplate = shipTemplates[static_cast<size_t>(index)];
    if (!shipTemplate) return;
    auto* parent = shipContainer.get();
    if (!parent) parent = &transform();
    // The ship is created before its place is known, because the placement test lives on its
    // component; both failure paths below destroy it again.
    auto& go = engine::Instantiate(*shipTemplate, parent, false);
    auto* ship = go.GetComponent<ShipController>();
    if (!ship) {
        engine::Log::Error(engine::Format("BattleshipGridController: the ship template {0} has no ShipController", shipTemplate->name()));
        engine::Destroy(go);
        return;
    }
    bool placed = false;
    for (int attempt = 0; attempt < placementAttemptLimit && !placed; ++attempt) {
        // The upper bound is exclusive, so x and y run from 0 to 5 and the heading takes one of
        // four values.
        const int x = engine::Random::Range(0, kGrid);
        const int y = engine::Random::Range(0, kGrid);
        const auto dir = static_cast<EShipDir>(engine::Random::Range(0, 4));
        placed = ship->SetShipPlacement(BattleshipCoordinate::Make(x, y), dir, shipCells);
    }
    if (!placed) {
        engine::Log::Error(engine::Format("BattleshipGridController: no room for the ship {0} (length {1}) after {2} attempts; it is left out",
                                          shipTemplate->name(), ship->shipLength, placementAttemptLimit));
        engine::Destroy(go);
        return;
    }
    // The ship's own coords[0] keeps this coordinate alive after the returned reference is gone.
    const auto& root = *ship->GetRoot();
    ship->InitShip(owner, {gridSpacing * static_cast<float>(root.X), -gridSpacing * static_cast<float>(root.Y), 0});
    std::string cells;
    for (const auto& c : ship->GetAllCoords()) {
        shipCoords->push_back(c);
        if (!c) continue;
        cells += ' ';
        cells += c->ToString();
    }
    // A ship joins the fleet only after a successful placement, so one that was left out is never
    // tested for hits.
    ships.emplace_back(ship);
    // Where the ship lies, bow first: the level's playthroughs aim their shots by it.
    engine::Log::Info(engine::Format("Player {0}'s {1} lies at:{2}", owner, ship->shipType, cells));
}

BattleshipCellController* BattleshipGridController::ShipCell(const BattleshipCoordinate* c) const {
    // Null stands for no coordinate, a place off the board, or a cell not spawned or already
    // destroyed; callers treat these alike.
    if (!c || !c->IsOnBoard()) return nullptr;
    return shipCells[static_cast<size_t>(c->X)][static_cast<size_t>(c->Y)].get();
}

BattleshipCellController* BattleshipGridController::FireCell(const BattleshipCoordinate* c) const {
    if (!c || !c->IsOnBoard()) return nullptr;
    return fireCells[static_cast<size_t>(c->X)][static_cast<size_t>(c->Y)].get();
}

void BattleshipGridController::OnFireMissile(const CoordinateRef& c, EPlayer shooter) {
    if (shooter == owner) {
        auto* cell = FireCell(c.get());
        if (cell && !cell->HasFired()) cell->PlayFireAnim();
        return;
    }
    auto* cell = ShipCell(c.get());
    // A shot at a place without a cell ends here, with neither a mark nor a hit test.
    if (!cell) return;
    cell->PlayHitAnim();
    // Sent before the ships are tested, so the result is on the shooter's board before a sink can
    // end the game.
    SendWhileLive(Command::MarkCellCommand(c, shooter, cell->HasShip()));
    // A sink may end the game and the listeners may change the fleet list: walk a copy.
    auto fleet = ships;
    for (auto& ref : fleet)
        if (auto* ship = ref.get()) ship->CheckHit(shooter, c);
}

void BattleshipGridController::OnMarkCell(const CoordinateRef& c, EPlayer shooter, bool isHit) {
    auto* cell = FireCell(c.get());
    if (!cell) return;
    // The event reaches both boards; the one that was shot at ignores it.
    if (shooter == owner) cell->MarkCell(isHit);
}

void BattleshipGridController::DestroyGridScattered() {
    for (auto* grid : {&fireCells, &shipCells}) {
        for (int x = 0; x < kGrid; ++x) {
            for (int y = 0; y < kGrid; ++y) {
                auto* cell = (*grid)[static_cast<size_t>(x)][static_cast<size_t>(y)].get();
                // With no delay times to choose from, the cells stay where they are. A value
                // listed twice is picked twice as often.
                if (!cell || destroyDelayTimes.empty()) continue;
                const float delay =
                    destroyDelayTimes[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(destroyDelayTimes.size())))];
                engine::Ref<BattleshipCellController> ref(cell);
                // Attached directly and not through Schedule, so a new InitGrid does not cancel
                // the removal of old cells. The Ref is checked when the timer fires, since the
                // cell may have been destroyed by then.
                RxTimerExtension::AttachRxTimer(*this, delay, [ref] {
                    if (auto* c = ref.get()) c->DestroyCell(false);
                });
            }
        }
    }
}

void BattleshipGridController::DestroyGridUniform(bool immediate) {
    if (!built_) return;
    for (auto* grid : {&fireCells, &shipCells}) {
        for (auto& column : *grid) {
            // Goes through cells alone; the ships leave by themselves through FadeOutShip when the
            // game state changes.
            for (auto& ref : column)
                if (auto* cell = ref.get()) cell->DestroyCell(immediate);
        }
    }
}

}  // namespace Codes::Levels::L033::Battleship
