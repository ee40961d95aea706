#pragma once
// The domino hand: the second hand of L093, with an input of its own that is on only while
// AdamState is PlayingDominoes. Each switch to the dominoes replays its entry tween from
// enterTweenStart to enterTweenEnd (x InOutQuad, y OutQuad, both speed-based at tweenSpeed); while
// a tween runs the hand is not steered, touches nothing, is not clamped and does not leave.
//
// Empty-handed a press touches what lies under the hand (the pile, a domino on the table, the first
// domino). A held domino rises to yValHoldingTile and moves only sideways; letting go stands it
// where the hand is (a let-go during a tween is carried out at the tween's end). A special domino
// (Adam's tile carried over) drops on the next press instead. Its trigger entering a
// ToMahjongGameTriggerLocator area sends SwitchAdamStateCommand(PlayingMahjong).
#include <functional>
#include <memory>

#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/Common/Interactbles/RaycastInteractable.h"
#include "Codes/Levels/Common/TweenAnim/PunchSwitchController.h"
#include "Codes/Levels/L093/Container/WaitForMahjongContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/Prefab.h"

namespace Codes::Levels::L093::Interaction {
class DominoTileInteractable;
}

namespace Codes::Levels::L093::Container::ViewController {

class DominoHandController : public WaitForMahjongViewController,
                             public virtual Modules::InputSystem::Actor::Base::IInputMoveActor,
                             public virtual Modules::InputSystem::Actor::Base::IInputInteractionActor {
public:
    ENGINE_TYPE_NAME(DominoHandController)

    enum class EDominoHandState { EmptyHanded = 0, HoldingDomino = 1, HoldingSpecialDomino = 2 };

    // Scene data.
    std::shared_ptr<engine::Prefab> dominoGameObject;
    engine::Ref<Modules::InputSystem::GameInput> dominoArmGameInput;
    engine::Ref<Common::Characters::Mover::SmoothMoverController> smoothMover;
    engine::Ref<Common::Interactbles::RaycastInteractable> interactable;
    engine::Ref<engine::Collider2D> switchGameTrigger;
    engine::Ref<engine::Transform> dominoContainer;
    engine::Ref<engine::Transform> worldTileContainer;
    engine::Ref<engine::Transform> enterTweenStart;
    engine::Ref<engine::Transform> enterTweenEnd;
    engine::Ref<Common::TweenAnim::PunchSwitchController> handSwitcher;
    MorvLib::Types::MinMaxFloat xRange;
    MorvLib::Types::MinMaxFloat yRange;
    MorvLib::Types::MinMaxFloat xRangeHoldingTile;
    float yValHoldingTile = 0.0f;
    float tweenSpeed = 14.0f;
    // Run time.
    EDominoHandState handState = EDominoHandState::EmptyHanded;
    engine::Ref<Interaction::DominoTileInteractable> heldDomino;
    bool inTween = false;
    bool bufferDrop = false;

    void Start() override;
    void OnPerformMove(engine::Vector2 input) override;
    void OnCancelMove(engine::Vector2 input) override;
    void OnStartPerformInteraction(bool pressed) override;

    void MoveToTarget(const engine::Vector3& target, std::function<void()> callback);
    void PickupDomino(Interaction::DominoTileInteractable* tile);
    void OnAdamStateChanged(EAdamState state);
    void PlayEnterTween();
    void ClampPosition();
    void ReturnToMahjong();
    void DropDomino();
    void OnSpecialTakeDomino();
};

}  // namespace Codes::Levels::L093::Container::ViewController
