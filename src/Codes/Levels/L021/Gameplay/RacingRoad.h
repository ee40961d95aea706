#pragma once
// The endless road of the race, laid out of tiles taken from a pool a few at a time in front of
// the player's racing car, the tiles left behind going back to the pool.
//
// - WaypointGroup and WaypointNode: the markers of a tile's waypoints; a node may ask the chasing
//   driver to slow down (no gas) for its brake duration.
// - InfiniteMap: a road tile; it is entered on its entrance side and left on its exit side
//   (Up, Left, Right). Its trigger reports the player's car once per showing (LoadMapCommand)
//   and the chasing car once per showing (LoadPathCommand). It collects its waypoints when it
//   first runs (the frame after it is first shown, for a pooled tile).
// - ExitMap: the exit tile; the player's car through its end trigger escapes the race: the mode
//   goes back to Parking, then the race ends as escaped, then "Escaped Success And Enter Parking".
// - RacingGameMapController: builds the pool (one hidden copy of each template, by entrance
//   side), rebuilds the road 1 s after the level is back in the car park (and twice at set-up),
//   extends it as the player enters tiles (from the second entered tile on, the oldest goes back
//   and one more is added in front) and hands the chaser the start tile's path when a race
//   starts. The exit tile comes next with probability probabilityOfShowExitMap when it is
//   hidden and fits. A side without a tile in the pool logs "The list of <side> is null or clear"
//   and the road stops growing there.
#include <map>
#include <memory>
#include <vector>

#include "Codes/Levels/L021/Container/ParkingGameContainer.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace Codes::Levels::L021 {

class WaypointGroup : public engine::Component {
public:
    ENGINE_TYPE_NAME(WaypointGroup)
};

class WaypointNode : public engine::Component {
public:
    ENGINE_TYPE_NAME(WaypointNode)
    bool slowDown = false;
    float brakeDuration = 0.0f;
};

class InfiniteMap : public engine::Component, public Container::ParkingGameContainerUser {
public:
    ENGINE_TYPE_NAME(InfiniteMap)

    // Scene data.
    engine::Ref<engine::SpriteRenderer> sprite;
    engine::Ref<engine::Collider2D> trigger;
    std::vector<engine::Ref<engine::Transform>> path;
    HighwayForward entranceForward = HighwayForward::Up;
    HighwayForward exitForward = HighwayForward::Up;

    bool isPlayerEntered = false;
    bool isAIEntered = false;

    const std::vector<engine::Ref<engine::Transform>>& MapPath() const { return path; }
    HighwayForward EntranceForward() const { return entranceForward; }
    HighwayForward ExitForward() const { return exitForward; }

    virtual void Hide();
    virtual void Show();
    virtual void SetUpMap();
    void CollectPath();
    void OnCarEntered(engine::Collider2D& other);
    void SetPositionByLastMap(const InfiniteMap& last);

    void Start() override { SetUpMap(); }
};

class ExitMap : public InfiniteMap {
public:
    ENGINE_TYPE_NAME(ExitMap)
    static constexpr const char* kEscapedText = "Escaped Success And Enter Parking";
    engine::Ref<engine::Collider2D> endTrigger;

    void Show() override;
    void SetUpMap() override;
    void OnEscaped();
};

class RacingGameMapController : public Container::ParkingGameViewController {
public:
    ENGINE_TYPE_NAME(RacingGameMapController)
    static constexpr const char* kResetMapText = "[RacingGameMapController] ResetMap";

    // Scene data.
    engine::Ref<InfiniteMap> startMap;
    engine::Ref<ExitMap> exitMap;
    int mapNum = 4;
    int startHideMapNum = 2;
    float probabilityOfShowExitMap = 0.1f;
    std::vector<std::shared_ptr<engine::Prefab>> mapPrefabs;

    // Run-time state (public for tests).
    std::map<HighwayForward, std::vector<engine::Ref<InfiniteMap>>> mapPool;
    std::vector<engine::Ref<InfiniteMap>> activeMaps;  // oldest first
    engine::Ref<InfiniteMap> currentMap;
    engine::Ref<InfiniteMap> lastMap;
    int enteredMapCount = 0;

    void OnLevelInitialized() override;
    void OnGameModeChanged(GameMode mode);
    void ResetPath();
    void OnLoadMap(InfiniteMap* map);
    void BuildMapPool();
    InfiniteMap* PickMap(HighwayForward direction);
    void AppendNextMap();
    void RecycleMap(InfiniteMap& map);
    // The rebuild of the road, without the delay.
    void RebuildRoad();

private:
    engine::Task<> ResetMap();
};

}  // namespace Codes::Levels::L021
