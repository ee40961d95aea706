#pragma once
// The main actor of L093: Adam's hand at the mahjong table. He holds two tiles, in leftSlot and
// rightSlot (the initial tile stands in the left one; the first tile he draws goes right).
//
// Between turns the player moves the hand freely; its trigger entering a ToDominoGameTriggerLocator
// area sends SwitchAdamStateCommand(PlayingDominoes), which switches the hand's input off until
// PlayingMahjong puts the hand back at returnFromDominoTarget and turns it on again. A tile dealt
// to Adam meanwhile is drawn then (bufferDrawTile).
//
// A turn: the hand moves to the dealt tile (speed-based, tweenSpeed 5 u/s, InOutQuad), takes it
// standing, lays it into the free slot, sends StartAdamTurnCommand and thinks, pointing at the
// slot it laid the tile in. Left and right move the hand between the two slots. When the turn's
// discard place is named, the hovered tile goes to it (face up) and the other one is the new
// waiting tile (SwitchAdamWaitingTileCommand). With the move input exactly (1, 0) last received
// while thinking, the tile goes to the dominoes instead (SpecialTakeDominoCommand).
#include "Codes/Levels/Common/Characters/Base/AbstractHandMainActorController.h"
#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/Common/TweenAnim/PunchSwitchController.h"
#include "Codes/Levels/L093/Container/WaitForMahjongContainer.h"
#include "Codes/Levels/L093/Gameplay/MahjongTile.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace Codes::Levels::L093 {

class AdamMahjongMainActorController : public Common::Characters::Base::AbstractHandMainActorController,
                                       public Container::WaitForMahjongContainerUser {
public:
    ENGINE_TYPE_NAME(AdamMahjongMainActorController)

    enum class EMahjongPlayerState { FreeMove = 0, Drawing = 1, Thinking = 2, Discarding = 3 };
    enum class EMahjongHandState { Default = 0, Grabbing = 1, Pointing = 2 };
    enum class ETileSlot { Left = 0, Right = 1, None = 2 };

    // Scene data.
    engine::Ref<Common::TweenAnim::PunchSwitchController> handSwitcher;
    engine::Ref<engine::Transform> handTileContainer;
    engine::Ref<Common::Characters::Mover::SmoothMoverController> smoothMover;
    engine::Ref<engine::Collider2D> switchGameTrigger;
    engine::Ref<engine::Transform> leftSlot;
    engine::Ref<engine::Transform> rightSlot;
    engine::Ref<engine::Transform> bringToDominoTarget;
    engine::Ref<engine::Transform> returnFromDominoTarget;
    engine::Ref<Gameplay::MahjongTile> initialTile;
    float tweenSpeed = 5.0f;
    engine::Vector3 afterDiscardMoveVec{0, -1, 0};
    // Run time.
    EMahjongPlayerState playerState = EMahjongPlayerState::FreeMove;
    EMahjongHandState handState = EMahjongHandState::Default;
    engine::Ref<engine::Transform> targetTileTransform;
    engine::Ref<engine::Transform> discardSlotTransform;
    engine::Ref<Gameplay::MahjongTile> leftTile;
    engine::Ref<Gameplay::MahjongTile> rightTile;
    engine::Ref<Gameplay::MahjongTile> tileInHand;
    ETileSlot freeSlot = ETileSlot::Right;
    ETileSlot hoveredSlot = ETileSlot::Right;
    bool bufferDrawTile = false;
    bool bufferDiscardTile = false;
    bool thinkingHoldingRight = false;

    void PerformMove(engine::Vector2 direction) override;
    void Update() override;

    void OnAdamStateChanged(Container::EAdamState state);
    void OnDrawTile(const Container::Event::NotifyDrawTileArgs& args);
    void OnDiscardTile(const Container::Event::NotifyDiscardTileArgs& args);
    void EnterDominoGame();
    void StartDrawing();
    void PlaceDrawnTile();
    void ChooseSlot(float x);
    void DiscardHoveredTile();
    void BringTileToDominoes();

protected:
    void InitActor() override;

private:
    Container::Model::WaitForMahjongModel* model_ = nullptr;
    Container::Model::WaitForMahjongModel& HandModel();
    engine::Tween MoveWorld(const engine::Vector3& to);
    engine::Tween MoveLocal(const engine::Vector3& to);
    void SwitchHand(EMahjongHandState state);
};

}  // namespace Codes::Levels::L093
