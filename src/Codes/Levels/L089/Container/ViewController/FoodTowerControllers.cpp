/*
 * Decides when a food tower stands, using contacts, events and a timer. Physics callbacks gather
 * each piece's neighbours and its contact with the base, and its update turns them into a building
 * mark. That mark travels two ways: by command and event to the base's list, and by direct reading
 * to the height zone, which times how long it has held a marked piece. When the time is reached,
 * the zone announces the tower, and the pieces and the base set their own flags from that event.
 */
#include "Codes/Levels/L089/Container/ViewController/FoodTowerControllers.h"

#include <algorithm>

#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L089::Container::ViewController {

namespace {
using Pieces = std::vector<engine::Ref<BuildTowerSingleFoodController>>;

bool Holds(const Pieces& list, const BuildTowerSingleFoodController* piece) {
    return std::any_of(list.begin(), list.end(), [piece](const auto& held) { return held.get() == piece; });
}
// Stay callbacks and the pieces' updates offer the same piece again and again, so duplicates and
// null are dropped here.
void Add(Pieces& list, BuildTowerSingleFoodController* piece) {
    if (piece && !Holds(list, piece)) list.emplace_back(piece);
}
// Removes the piece, and any piece that is gone.
void Remove(Pieces& list, const BuildTowerSingleFoodController* piece) {
    // Passing null is allowed and just sweeps out the pieces that are gone.
    std::erase_if(list, [piece](const auto& held) { return held.get() == nullptr || held.get() == piece; });
}
BuildTowerSingleFoodController* PieceOf(engine::GameObject* go) {
    return go ? go->GetComponent<BuildTowerSingleFoodController>() : nullptr;
}
engine::GameObject* OtherOf(engine::Collision2D& c) { return c.collider ? &c.collider->gameObject() : c.gameObject; }
}  // namespace

void BuildTowerSingleFoodController::Start() {
    touchingFoods.clear();
    MorvLib::MVCContainer::Listen<Event::NotifyTowerIsBuiltArgs>(*this, [this] { OnTowerIsBuilt(); });
}

void BuildTowerSingleFoodController::Update() {
    if (isTowerBuilt) return;
    SendWhileLive(Command::AddFoodToTowerListCommand(isBuildingTower, this));
    if (isOnTowerBase) {
        isBuildingTower = true;
        return;
    }
    isBuildingTower = false;
    for (const auto& other : touchingFoods) {
        // A neighbour may have been destroyed since the contact was noted, so the handle is tested
        // before its mark is read.
        if (other && other->IsBuildingTower()) {
            isBuildingTower = true;
            break;
        }
    }
}

void BuildTowerSingleFoodController::OnCollisionStay2D(engine::Collision2D& collision) {
    if (isTowerBuilt) return;
    auto* go = OtherOf(collision);
    if (go == &gameObject()) return;
    Add(touchingFoods, PieceOf(go));
}

void BuildTowerSingleFoodController::OnCollisionExit2D(engine::Collision2D& collision) {
    // Contacts that end are still taken out after the tower is built; only adding stops. If the
    // other object is no piece of food, PieceOf gives null and the call is a plain sweep.
    Remove(touchingFoods, PieceOf(OtherOf(collision)));
}

void BuildTowerSingleFoodController::OnTriggerStay2D(engine::Collider2D& other) {
    if (isTowerBuilt) return;
    // The base is recognised by the controller on the trigger's object, so other triggers leave
    // the mark alone.
    if (other.gameObject().GetComponent<FoodTowerMasterController>()) isOnTowerBase = true;
}

void BuildTowerSingleFoodController::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<FoodTowerMasterController>()) isOnTowerBase = false;
}

void FoodTowerMasterController::Start() {
    towerFoods.clear();
    MorvLib::MVCContainer::Listen<Event::NotifyFoodTowerListChangeArgs>(
        *this, [this](const Event::NotifyFoodTowerListChangeArgs& e) { OnFoodTowerListChange(e); });
    MorvLib::MVCContainer::Listen<Event::NotifyTowerIsBuiltArgs>(*this, [this] { OnTowerIsBuilt(); });
}

// Pieces repeat their mark every frame until the tower is built, so this runs often with nothing
// to change; Add and Remove both tolerate that.
void FoodTowerMasterController::OnFoodTowerListChange(const Event::NotifyFoodTowerListChangeArgs& e) {
    if (e.IsBuildingTower)
        Add(towerFoods, e.Food);
    else
        Remove(towerFoods, e.Food);
}

void FoodTowerAchieveController::Start() { foodsInZone.clear(); }

void FoodTowerAchieveController::Update() { Hold(engine::Time::deltaTime()); }

void FoodTowerAchieveController::OnTriggerStay2D(engine::Collider2D& other) {
    if (isTowerBuilt) return;
    auto* piece = PieceOf(&other.gameObject());
    if (piece && piece->IsBuildingTower()) Add(foodsInZone, piece);
}

void FoodTowerAchieveController::OnTriggerExit2D(engine::Collider2D& other) { Remove(foodsInZone, PieceOf(&other.gameObject())); }

// The timer follows the zone, not a particle piece: one piece may replace another without a reset
// if the zone is never found empty. With holdTime 2 and frames of 0.5 seconds, the fourth frame in
// a row builds the tower, while an empty zone after the third puts the timer back to 0.
void FoodTowerAchieveController::Hold(float deltaTime) {
    if (isTowerBuilt) return;
    // Gone pieces must be swept out before the empty test, or a dead handle would count as food in
    // the zone.
    Remove(foodsInZone, nullptr);
    if (foodsInZone.empty()) {
        holdTimer = 0.0f;
        return;
    }
    holdTimer += deltaTime;
    if (holdTimer < holdTime) return;
    // The zone does not listen for its own event, so it sets the flag itself; this keeps the
    // command and the unlock to a single run.
    isTowerBuilt = true;
    MorvLib::Core::Logger::D::Info("Food tower is built!");
    SendWhileLive(Command::TowerIsBuiltCommand());
    Kit::UnlockAchievement("L089_A2", {.logFirst = true});
}

}  // namespace Codes::Levels::L089::Container::ViewController
