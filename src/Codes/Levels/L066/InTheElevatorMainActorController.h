#pragma once
// Adam's hand in front of the car's button panel, the level's main actor. The direction keys
// move it (up and down its own local y, sideways its anchor's local x, each at its speed up to
// its limit, stopping where it is when the held key is let go); the interaction key dips the
// index finger and presses the button under the fingertip, if any. Moving up into the panel's
// upper area slides the panel to its second height, and back below. The hand makes room for
// the fireman (input off, down by 3 under its lower limit after 1 s) while the car is in
// Fireman, takes no input outside the ride's mode, and drops out of view on
// NotifyMoveHandDownArgs.
#include "Codes/Levels/Common/Characters/Base/LevelMainActorController.h"
#include "Codes/Levels/L066/Container/InTheElevatorContainer.h"
#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L066 {

class ElevatorButton;

enum class HandVerticalState { None = 0, Up = 1, Down = 2 };
enum class HandHorizontalState { None = 0, Left = 1, Right = 2 };

class InTheElevatorMainActorController : public Common::Characters::Base::LevelMainActorController,
                                         public Modules::InputSystem::Actor::Base::IInputPressControlActor,
                                         public virtual Modules::InputSystem::Actor::Base::IInputInteractionActor,
                                         public Container::InTheElevatorContainerUser {
public:
    ENGINE_TYPE_NAME(InTheElevatorMainActorController)

    // Scene data.
    engine::Ref<engine::Transform> handAnchor;
    engine::Ref<engine::Transform> handIndex;
    engine::Ref<engine::Transform> panelGroup;
    engine::Vector2 horizontalLimit;
    float horizontalSpeed = 6.0f;
    engine::Vector2 verticalLimit;
    float verticalSpeed = 6.0f;
    MorvLib::Types::MinMaxFloat panelGroupRangeY;
    MorvLib::Types::MinMaxFloat handChangeAreaRangeY;

    void OnStartPerformUp(bool isPressed) override;
    void OnStartPerformDown(bool isPressed) override;
    void OnStartPerformLeft(bool isPressed) override;
    void OnStartPerformRight(bool isPressed) override;
    void OnStartPerformInteraction(bool isPressed) override;
    void Update() override;

    ElevatorButton* HoveredButton() const { return hoveredButton.get(); }
    bool IsInUpperArea() const { return isInUpperArea.Value(); }

protected:
    void InitActor() override;

private:
    void PressHoveredButton();
    void OnButtonEnter(engine::Collider2D* other);
    void OnButtonExit(engine::Collider2D* other);
    void OnGameModeChanged(EGameMode mode);
    void OnElevatorStateChanged(ElevatorState state);
    void OnUpperAreaChanged(bool isUpper);
    void OnMoveHandDown();
    void MoveVertical(HandVerticalState state, bool isPressed, float to);
    void MoveHorizontal(HandHorizontalState state, bool isPressed, float to);

    HandVerticalState verticalState = HandVerticalState::None;
    HandHorizontalState horizontalState = HandHorizontalState::None;
    ElevatorState lastElevatorState = ElevatorState::Opened;
    engine::Ref<ElevatorButton> hoveredButton;
    engine::Vector3 startLocalPosition;
    engine::ReactiveProperty<bool> isInUpperArea{false};
};

}  // namespace Codes::Levels::L066
