#pragma once
// The mahjong table of L093: the wall, the two other players, Adam's turn timer, the discard row,
// Adam's revealed tiles and his thinking bubble.
//
// MahjongWallController lays a face-down tile in each of its slots when it starts and deals from
// the last slot towards the first: the first deal when the flow enters "Interaction", then one
// deal redrawDelay (2 s) after each discard (each discard its own timer, tied to the wall). The
// face of a tile is chosen when it is dealt (ChooseTileValues): the last tile is Adam's waiting
// tile; after Adam gave up a waiting tile the next deal is, with regretTileChance, the tile he gave
// up (the regret tile, "Throwing regret tile with index {0}."); otherwise a random pool entry that
// is not the waiting tile and, for Adam, has at least two copies left. The regret tile and the last
// tile are dealt also when the pool holds no copy of them. An empty pool deals the waiting tile
// with the error "The tile pool is empty: the wall deals the waiting tile." and 1000 rejected
// draws deal (Circle, 1) with the error "Failed to find a valid tile suit and value within the
// iteration limit."; neither takes a copy from the pool. Each change of the waiting tile logs
// "Waiting tile changed to {suit} {value}." (the first delivery at start too). IsPlayOver: the wall
// is empty and the deal after the last discard has run, with no deal pending.
//
// MahjongPlayerController plays Peter or Jessi: reach for the dealt tile, take it standing, back
// to rest, think (thinkingTimes in turn), DoneThinkingCommand, then lay the tile face up on the
// named place and go back. An empty thinkingTimes is refused when the player starts (an error
// naming the object; that player never plays).
//
// MahjongAdamTurnTimerController: "_Fill" of its circle's own material from 1 to 0 over
// timerDuration (3 s) from each NotifyStartAdamTurnArgs, then DoneThinkingCommand; a new start
// kills the running fill without its end.
//
// MahjongDiscardController names the next place on each NotifyDoneThinkingArgs (the last place
// over and over once the row is full) and steps back one place for a discard carried to the
// dominoes, never below place 0. A row of fewer than two places is refused when it starts (an
// error naming the object).
//
// MahjongAdamRevealedHandController hides one of Adam's revealed tiles for each domino taken,
// from the last, and moves the row tileSpacing along +x.
//
// MahjongAdamThinkingBubbleController shows the waiting tile in Adam's bubble, closes the bubble
// on Adam's deals, opens it and pops Peter's indicator on Peter's, and Jessi's on Jessi's.
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Codes/FlowMachine/IStateEvent.h"
#include "Codes/Levels/Common/Bubbles/Base/ThinkingBubble.h"
#include "Codes/Levels/Common/TweenAnim/PunchSwitchController.h"
#include "Codes/Levels/L093/Container/WaitForMahjongContainer.h"
#include "Codes/Levels/L093/Gameplay/MahjongTile.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L093::Container::ViewController {

class MahjongWallController : public WaitForMahjongViewController, public FlowMachine::IOnInteractionEnter {
public:
    ENGINE_TYPE_NAME(MahjongWallController)

    struct TilePoolEntry {
        ETileSuit suit = ETileSuit::Circle;
        int suitValue = 1;
        ETileWind wind = ETileWind::East;
        ETileDragon dragon = ETileDragon::Red;
        ETileBonus bonus = ETileBonus::Spring;
        int count = 1;

        int GetValue() const;
        void SetHonourFromValue();
    };
    // A deal: the tile and the pool entry that loses a copy (-1: none).
    struct DealResult {
        TileValues values;
        int poolIndex = -1;
    };

    // Scene data.
    std::shared_ptr<engine::Prefab> mahjongTilePrefab;
    std::vector<engine::Ref<engine::Transform>> tileSlots;
    engine::Ref<Gameplay::TileFaceSprites> tileFaceSprites;
    std::vector<TilePoolEntry> tilePool;
    float redrawDelay = 2.0f;
    float regretTileChance = 0.5f;
    EPlayer initialNextPlayer = EPlayer::Adam;
    int numPlayers = 3;
    // Run time.
    std::vector<engine::Ref<Gameplay::MahjongTile>> tiles;
    EPlayer nextPlayer = EPlayer::Adam;
    std::optional<TilePoolEntry> previousAdamWaitingTile;
    bool regretActive = false;
    bool waitingTileChanged = false;

    void Start() override;
    void OnInteractionEnter() override { DrawNextTile(); }

    void FillWall();
    void SpawnTileInSlot(engine::Transform& slot);
    void DrawNextTile();
    DealResult ChooseTileValues(bool isLastTile);
    DealResult GetRegretTile();
    bool IsPreviousWaitingTile(const TilePoolEntry& entry) const;
    void TakeFromPool(int index);
    void OnAdamWaitingTileChanged(const TileValues& tile);
    void OnTileDiscarded();

    // The table's play is over: every tile dealt and the deal after the last discard run.
    bool IsPlayOver() const { return tiles.empty() && emptyDealAsked_ && pendingDeals_ == 0; }
    // The tile dealt last (the test hook of the routes).
    std::optional<TileValues> LastDealtTile() const { return lastDealt_; }
    int PendingDeals() const { return pendingDeals_; }

private:
    Model::WaitForMahjongModel* model_ = nullptr;
    Model::WaitForMahjongModel& WallModel();
    std::optional<TileValues> lastDealt_;
    bool emptyDealAsked_ = false;
    int pendingDeals_ = 0;
};

class MahjongPlayerController : public WaitForMahjongViewController {
public:
    ENGINE_TYPE_NAME(MahjongPlayerController)

    enum class EPlayerState { NotActive = 0, Drawing = 1, Thinking = 2, Discarding = 3 };

    // Scene data.
    engine::Ref<engine::Transform> handTransform;
    engine::Ref<engine::Transform> restingHandTarget;
    engine::Ref<engine::Transform> tileContainer;
    engine::Ref<Common::TweenAnim::PunchSwitchController> handSwitcher;
    EPlayer player = EPlayer::Peter;
    float drawTileTweenTime = 1.0f;
    float discardTileTweenTime = 1.0f;
    float returnHandTime = 1.0f;
    std::vector<float> thinkingTimes;
    // Run time.
    EPlayerState playerState = EPlayerState::NotActive;
    engine::Ref<engine::Transform> targetTileTransform;
    engine::Ref<engine::Transform> discardSlotTransform;
    engine::Ref<Gameplay::MahjongTile> heldTile;
    int thinkingTimeIndex = 0;

    void Start() override;
    void OnDrawTile(const Event::NotifyDrawTileArgs& args);
    void OnDiscardTile(const Event::NotifyDiscardTileArgs& args);
    void ReachForTile();
    void GrabTile();
    void ReturnHand();
    void OnHandReturned();
    void StartThinking();
    void FinishThinking();
    void ReachForDiscardSlot();
    void PlaceDiscard();
};

class MahjongAdamTurnTimerController : public WaitForMahjongViewController {
public:
    ENGINE_TYPE_NAME(MahjongAdamTurnTimerController)

    static int FillPropertyId();

    // Scene data.
    engine::Ref<engine::SpriteRenderer> timerCircle;
    float timerDuration = 3.0f;
    // Run time.
    std::shared_ptr<engine::Material> timerMaterial;
    engine::Tween timerTween;

    void Start() override;
    void OnStartAdamTurn();
    void OnTimerFinished();
    float Fill() const;
};

class MahjongDiscardController : public WaitForMahjongViewController {
public:
    ENGINE_TYPE_NAME(MahjongDiscardController)

    // Scene data.
    std::vector<engine::Ref<engine::Transform>> discardSlots;
    // Run time.
    int discardSlotIndex = 0;

    void Start() override;
    void OnDoneThinking();
    void OnSpecialTakeDomino();
};

class MahjongAdamRevealedHandController : public WaitForMahjongViewController {
public:
    ENGINE_TYPE_NAME(MahjongAdamRevealedHandController)

    // Scene data.
    engine::Ref<engine::Transform> tileContainer;
    std::vector<engine::Ref<engine::Transform>> revealedTiles;
    float tileSpacing = 2.5f;
    // Run time.
    int currentTileIndex = -1;

    void Start() override;
    void OnTakeDomino();
};

class MahjongAdamThinkingBubbleController : public WaitForMahjongViewController {
public:
    ENGINE_TYPE_NAME(MahjongAdamThinkingBubbleController)

    // Scene data.
    engine::Ref<Common::Bubbles::Base::ThinkingBubble> thinkingBubble;
    engine::Ref<Gameplay::MahjongTile> bubbleWaitingTile;
    engine::Ref<Gameplay::TileFaceSprites> tileFaceSprites;
    engine::Ref<engine::Transform> peterTurnIndicator;
    engine::Ref<engine::Transform> jessiTurnIndicator;
    float popTime = 0.3f;

    void Start() override;
    void ShowWantedTile(const TileValues& tile);
    void OnDrawTile(const Event::NotifyDrawTileArgs& args);
};

}  // namespace Codes::Levels::L093::Container::ViewController
