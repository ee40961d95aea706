#pragma once
// The level's three interactables.
//
// TopDownCarDoorInteractable: the family car's door in the street. It starts closed; Adam's
// getting out opens it to carDoorOpenRotation 1 s later (0.5 s, out-expo). Used, it takes Adam
// back in and 1.5 s later closes behind him (0.5 s, out-expo, its sound 0.2 s into the closing).
// NotifyCloseLeavingCarDoorArgs closes it to -10 degrees 0.1 s later (its sound 0.2 s after the
// closing starts). While the component is switched off (the jam's release does so) it does
// nothing when used.
//
// CarDoorSwitchInteractable: the switch inside the car that the hand presses. Pressed, it posts
// 1700004, punches the switch, opens the in-car door (0.5 s, out-cubic), lets Adam out and shuts
// the door again at once LeaveCarDuration later. Once the traffic moves
// (NotifyDisableCarDoorSwitchInteractionArgs) it does nothing at all, not even the base
// interaction.
//
// WindowCrankInteractable: the crank's touchable part; touched, it sends the hand to the crank.
#include "Codes/Levels/L017/Container/WaitForTrafficContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L017::Container::Interaction {

class TopDownCarDoorInteractable : public WaitForTrafficInteractable {
public:
    ENGINE_TYPE_NAME(TopDownCarDoorInteractable)
    engine::Ref<engine::Transform> carDoor;
    engine::Vector3 carDoorOpenRotation{0, 0, 80};

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;

private:
    void CloseDoorBehindAdam();
};

class CarDoorSwitchInteractable : public WaitForTrafficInteractable {
public:
    ENGINE_TYPE_NAME(CarDoorSwitchInteractable)
    engine::Ref<engine::Transform> doorSwitch;
    engine::Ref<engine::Transform> carDoor;
    engine::Vector3 doorOpenRotation{0, 0, -60};
    bool isInteractionDisabled = false;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class WindowCrankInteractable : public WaitForTrafficInteractable {
public:
    ENGINE_TYPE_NAME(WindowCrankInteractable)
    void OnInitialize() override {}
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

}  // namespace Codes::Levels::L017::Container::Interaction
