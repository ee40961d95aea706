#pragma once
// One reel of the slot machine: a vertical strip of tiles built at random from its templates at
// start (each template used at most once), spun downward with an InBack wind-up, wrapped endlessly
// (a tile below _lowerBoundY rises by the reel height and becomes highestTile), and stopped so that
// the highest tile settles on stopTarget. The three readable rows follow the highest tile in list
// order: tiles[(h + k) mod n], [(h + k + 1) mod n], [(h + k + 2) mod n], with
// k = indexOffsetFromStopTarget, known at the stop before the settling tween ends.
//
// A reel whose template list is empty builds no tile: it says so once at start, naming its object,
// and its spin and stop do nothing, so its rows stay empty (a payline reads an empty row as no
// symbol).
#include <memory>
#include <vector>

#include "Codes/Levels/L102/Gameplay/SlotsTile.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L102::Gameplay {

class SlotsColumn : public engine::Component {
public:
    ENGINE_TYPE_NAME(SlotsColumn)

    // Scene data.
    std::vector<std::shared_ptr<engine::Prefab>> tilePrefabs;
    engine::Ref<engine::GameObject> tileContainer;
    engine::Ref<engine::GameObject> stopTarget;
    int numTiles = 7;
    float maxSpinSpeed = 60.0f;
    float windUpTime = 0.6f;
    float stopTime = 0.2f;
    float tileSpacing = 3.3f;
    int indexOffsetFromStopTarget = 1;
    // Run time.
    std::vector<engine::Ref<SlotsTile>> tiles;
    bool spinning = false;
    float spinSpeed = 0.0f;
    engine::Ref<SlotsTile> highestTile;
    engine::Ref<SlotsTile> topTile;
    engine::Ref<SlotsTile> centerTile;
    engine::Ref<SlotsTile> bottomTile;
    float _lowerBoundY = 0.0f;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void BuildReel();
    void SpinTiles(float dt);
    void StartSpin();
    void StopSpin();
    SlotsTile* GetTopTile() const { return topTile.get(); }
    SlotsTile* GetCenterTile() const { return centerTile.get(); }
    SlotsTile* GetBottomTile() const { return bottomTile.get(); }

private:
    engine::Tween spinTween_;
};

}  // namespace Codes::Levels::L102::Gameplay
