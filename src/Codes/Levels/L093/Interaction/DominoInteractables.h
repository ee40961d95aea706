#pragma once
// The dominoes beside the mahjong table.
//
// DominoTileInteractable: one domino, lying in the pile (group 0 of its switcher) or standing
// (group 1). It starts unsimulated in the look initiallyStanding gives, at once. Touched by the
// domino hand it is picked up by that hand; PickupTile stands it up (with the punch, unless it
// already stands) and stops its body, DropTile hangs it under a container and lets its body fall.
//
// DominoTilePileInteractable: the pile, one domino per slot of dominoPositions made at its set-up.
// Touched by the domino hand (not while it slides, not when empty) it sends the hand to the last
// slot, where the hand takes the top domino (TakeTopDomino: TakeDominoCommand, then the others
// slide one after the other toward the taking end, tileMoveTime each, betweenTileMoveDelay apart;
// the pile is touchable again once domino 0 has arrived; after the last take it stays locked).
//
// InitialDominoTileInteractable: the first domino of the row. The domino hand's touch pushes it
// (an impulse at forcePoint) unless it was pushed and has not stood still upright since; it counts
// as standing again when its body turns slower than resetVelocityThreshold with its angle, folded
// into (-180, 180], within standingRange. Each switch to the dominoes sets it back up, frozen.
#include <memory>
#include <vector>

#include "Codes/Levels/Common/TweenAnim/PunchSwitchController.h"
#include "Codes/Levels/L093/Container/WaitForMahjongContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L093::Interaction {

class DominoTileInteractable : public WaitForMahjongInteractable {
public:
    ENGINE_TYPE_NAME(DominoTileInteractable)

    enum class EDominoTileState { InPile = 0, Standing = 1 };

    // Scene data.
    engine::Ref<engine::Rigidbody2D> tileRigidbody;
    engine::Ref<Common::TweenAnim::PunchSwitchController> tileSwitcher;
    bool initiallyStanding = false;
    // Run time.
    EDominoTileState tileState = EDominoTileState::InPile;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void PickupTile();
    void DropTile(engine::Transform* container);
};

class DominoTilePileInteractable : public WaitForMahjongInteractable {
public:
    ENGINE_TYPE_NAME(DominoTilePileInteractable)

    // Scene data.
    std::shared_ptr<engine::Prefab> dominoGameObject;
    engine::Ref<engine::Transform> dominoContainer;
    std::vector<engine::Ref<engine::Transform>> dominoPositions;
    float tileMoveTime = 0.3f;
    float betweenTileMoveDelay = 0.02f;
    // Run time.
    std::vector<engine::Ref<DominoTileInteractable>> dominoes;
    bool lockout = false;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void SpawnDomino(engine::Transform& slot);
    DominoTileInteractable* TakeTopDomino();
};

class InitialDominoTileInteractable : public WaitForMahjongInteractable {
public:
    ENGINE_TYPE_NAME(InitialDominoTileInteractable)

    enum class EInitialTileState { Standing = 0, Activated = 1 };

    // Scene data.
    engine::Ref<engine::Rigidbody2D> tileRigidbody;
    engine::Ref<engine::Transform> forcePoint;
    engine::Vector3 pushVector{4, 0, 0};
    MorvLib::Types::MinMaxFloat standingRange{-10.0f, 10.0f};
    float resetVelocityThreshold = 5.0f;
    // Run time.
    EInitialTileState tileState = EInitialTileState::Standing;
    engine::Vector3 startLocalPosition;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void PushTile();
    void CheckStanding();
    void OnAdamStateChanged(Container::EAdamState state);
    void ResetTile();
    // An angle in degrees folded into (-180, 180].
    static float FoldAngle(float degrees);
};

}  // namespace Codes::Levels::L093::Interaction
