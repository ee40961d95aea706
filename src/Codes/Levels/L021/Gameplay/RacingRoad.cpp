/*
 * Keeps the road as a queue of tiles and turns cars touching them into commands. Ordinary tiles
 * move between mapPool and activeMaps: PickMap takes one out, AppendNextMap joins it to lastMap,
 * and RecycleMap puts it back. The start and exit tiles stay outside the pool and are only shown
 * and hidden. The load-map event moves the road on by one tile through OnLoadMap, while
 * RebuildRoad lays it afresh from the start tile, so the pool has to be built first.
 */
#include "Codes/Levels/L021/Gameplay/RacingRoad.h"

#include <algorithm>
#include <string>

#include "Codes/Levels/L021/Gameplay/RaceControllers.h"
#include "Codes/Levels/L021/ParkingGameCarController.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/async/Async.h"
#include "engine/async/Cancellation.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/math/Quaternion.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L021 {

using MorvLib::Core::Logger::D;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;

namespace {
// Looks on the collider's own object first, then on the object of its rigidbody, so a collider on
// a child of a car still leads to the car. Gives null when neither has the component.
template <class T>
T* CarriedBy(engine::Collider2D& other) {
    if (auto* c = other.gameObject().GetComponent<T>()) return c;
    if (auto* body = other.attachedRigidbody()) return body->gameObject().GetComponent<T>();
    return nullptr;
}
}  // namespace

// ---- tiles

void InfiniteMap::Hide() { gameObject().SetActive(false); }

void InfiniteMap::Show() {
    gameObject().SetActive(true);
    // Pooled tiles are used again, so both flags must be cleared on each showing, or the tile
    // would stay silent the second time round.
    isPlayerEntered = false;
    isAIEntered = false;
}

void InfiniteMap::SetUpMap() {
    if (auto* area = trigger.get())
        engine::OnTriggerEnter2DAsObservable(area->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other) OnCarEntered(*other);
        });
    // A path set in the scene is kept; only an empty one is gathered from the tile's children.
    if (path.empty()) CollectPath();
}

void InfiniteMap::CollectPath() {
    path.clear();
    auto groups = gameObject().GetComponentsInChildren<WaypointGroup>();
    if (groups.empty()) return;
    // Only the first group counts, and the order in which its nodes are returned becomes the
    // driving order. The chaser starts at the front of this list and its respawn measures from the
    // back.
    for (auto* node : groups.front()->gameObject().GetComponentsInChildren<WaypointNode>()) path.emplace_back(&node->transform());
}

void InfiniteMap::OnCarEntered(engine::Collider2D& other) {
    if (CarriedBy<ParkingGameCarController>(other)) {
        // A car with several colliders, or one that backs out and returns, would otherwise send
        // the command again and be handled as a new entry.
        if (isPlayerEntered) return;
        isPlayerEntered = true;
        ModelViewControllerExtension::SendCommand(*this, Container::Command::LoadMapCommand(this));
    } else if (CarriedBy<ParkingGameAIDrivingBehaviour>(other)) {
        if (isAIEntered) return;
        isAIEntered = true;
        ModelViewControllerExtension::SendCommand(*this, Container::Command::LoadPathCommand(this));
    }
}

// The previous tile's exit side sets the direction, and this tile's sprite width sets the
// distance. With a width of 20 and the last tile at (0, 40), Up gives (0, 60) and Left gives (-20,
// 40). Without a sprite the step is 0 and the tiles overlap. Local positions are used, so the
// parents of both tiles must share one frame.
void InfiniteMap::SetPositionByLastMap(const InfiniteMap& last) {
    const float length = sprite ? sprite->size().x : 0.0f;
    engine::Vector3 step(0, length, 0);
    if (last.exitForward == HighwayForward::Left) step = {-length, 0, 0};
    if (last.exitForward == HighwayForward::Right) step = {length, 0, 0};
    transform().SetLocalPosition(last.transform().localPosition() + step);
}

void ExitMap::Show() {
    InfiniteMap::Show();
    // Undoes the switch-off in OnEscaped, so the exit works again the next time it is laid.
    if (auto* t = endTrigger.get()) t->SetEnabled(true);
}

void ExitMap::SetUpMap() {
    InfiniteMap::SetUpMap();
    if (auto* t = endTrigger.get())
        engine::OnTriggerEnter2DAsObservable(t->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && CarriedBy<ParkingGameCarController>(*other)) OnEscaped();
        });
}

void ExitMap::OnEscaped() {
    // Switched off before anything is sent, so the same crossing cannot report a second escape.
    if (auto* t = endTrigger.get()) t->SetEnabled(false);
    SendMode(GameMode::Parking);
    ModelViewControllerExtension::SendCommand(*this, Container::Command::RacingGameEndCommand(true));
    D::Log(kEscapedText);
}

// ---- the road

void RacingGameMapController::OnLevelInitialized() {
    BuildMapPool();
    ResetMap().Forget();
    ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        *this, SimpleEvent<Container::Event::NotifyLoadMapEventArgs>::Create(
                   this, [this](Sender, const Container::Event::NotifyLoadMapEventArgs& e) { OnLoadMap(e.Map); }));
    if (auto* model = Model()) model->CurrentGameMode.Subscribe(*this, [this](GameMode m) { OnGameModeChanged(m); });
}

void RacingGameMapController::OnGameModeChanged(GameMode mode) {
    if (mode == GameMode::Racing) ResetPath();
    if (mode == GameMode::Parking) ResetMap().Forget();
}

// Sends the start tile's path without waiting for a car to touch it. The tile's isAIEntered flag
// stays as it was, so the chaser driving in later can still send the path again.
void RacingGameMapController::ResetPath() {
    engine::Log::Info("Reset Path");
    ModelViewControllerExtension::SendCommand(*this, Container::Command::LoadPathCommand(startMap.get()));
}

void RacingGameMapController::BuildMapPool() {
    mapPool.clear();
    activeMaps.clear();
    for (const auto& prefab : mapPrefabs) {
        if (!prefab) continue;
        auto& copy = engine::Instantiate(*prefab, engine::Vector3(0, 0, 0), engine::Quaternion::identity(), &transform());
        auto* tile = copy.GetComponent<InfiniteMap>();
        if (!tile) {
            D::Err("[RacingGameMapController] " + prefab->name() + " has no InfiniteMap");
            continue;
        }
        // This creates the list for an entrance side. RecycleMap only looks lists up, so a tile's
        // entrance side must not change after this point.
        mapPool[tile->EntranceForward()].emplace_back(tile);
        tile->Hide();
    }
}

InfiniteMap* RacingGameMapController::PickMap(HighwayForward direction) {
    const float draw = engine::Random::value();
    auto* exit = exitMap.get();
    // The exit has to be hidden, which keeps it from being laid twice in one road. At a
    // probability of 0.1 a draw of 0.05 picks it if it fits, while 0.4 goes on to the pool.
    if (draw < probabilityOfShowExitMap && exit && !exit->gameObject().activeSelf() && exit->EntranceForward() == direction) return exit;
    auto it = mapPool.find(direction);
    if (it != mapPool.end() && !it->second.empty()) {
        auto& list = it->second;
        const int index = engine::Random::Range(0, static_cast<int>(list.size()));
        InfiniteMap* tile = list[static_cast<size_t>(index)].get();
        // Taking the tile out of the pool keeps it from being picked again while it lies on the
        // road; RecycleMap returns it.
        list.erase(list.begin() + index);
        if (tile) return tile;
    }
    D::Err(std::string("The list of ") + EngineEnumName(direction) + " is null or clear");
    return nullptr;
}

void RacingGameMapController::AppendNextMap() {
    auto* last = lastMap.get();
    if (!last) return;
    auto* next = PickMap(last->ExitForward());
    // Without a fitting tile neither activeMaps nor lastMap changes, and RebuildRoad relies on the
    // unchanged size to notice this.
    if (!next) return;
    next->Show();
    next->SetPositionByLastMap(*last);
    activeMaps.emplace_back(next);
    lastMap = next;
}

void RacingGameMapController::RecycleMap(InfiniteMap& map) {
    if (&map != startMap.get() && &map != static_cast<InfiniteMap*>(exitMap.get())) {
        auto it = mapPool.find(map.EntranceForward());
        if (it == mapPool.end()) {
            D::Err(std::string("The list of ") + EngineEnumName(map.EntranceForward()) + " is null");
            return;
        }
        it->second.emplace_back(&map);
    }
    map.Hide();
}

engine::Task<> RacingGameMapController::ResetMap() {
    co_await engine::Delay(1000, engine::GetCancellationTokenOnDestroy(*this));
    RebuildRoad();
}

void RacingGameMapController::RebuildRoad() {
    while (!activeMaps.empty()) {
        // Copied rather than referenced, because the erase on the next line destroys the front
        // element.
        auto oldest = activeMaps.front();
        activeMaps.erase(activeMaps.begin());
        if (auto* tile = oldest.get()) RecycleMap(*tile);
    }
    currentMap = nullptr;
    enteredMapCount = 0;
    lastMap = nullptr;
    // PickMap passes over an exit that is still active, so it must be hidden before new tiles are
    // chosen.
    if (auto* exit = exitMap.get()) exit->Hide();
    if (auto* start = startMap.get()) {
        start->Show();
        activeMaps.emplace_back(start);
        lastMap = start;
        // The start tile counts towards mapNum: with 4, three more are added. The size check stops
        // the loop when nothing could be added, as it would otherwise never end.
        while (static_cast<int>(activeMaps.size()) < mapNum) {
            const size_t before = activeMaps.size();
            AppendNextMap();
            if (activeMaps.size() == before) break;
        }
    }
    D::Log(kResetMapText);
}

void RacingGameMapController::OnLoadMap(InfiniteMap* map) {
    if (!map || map == currentMap.get()) return;
    currentMap = map;
    ++enteredMapCount;
    // With startHideMapNum at 2, the first tile entered only raises the count; the second and
    // later ones each drop the oldest tile and add one. The length therefore stays the same as
    // long as a fitting tile is found.
    if (enteredMapCount < startHideMapNum || activeMaps.empty()) return;
    auto oldest = activeMaps.front();
    activeMaps.erase(activeMaps.begin());
    // Recycling before appending puts the freed tile back in the pool in time to be picked for the
    // new end of the road.
    if (auto* tile = oldest.get()) RecycleMap(*tile);
    AppendNextMap();
}

}  // namespace Codes::Levels::L021
