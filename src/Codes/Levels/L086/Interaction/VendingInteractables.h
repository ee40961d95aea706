#pragma once
// The vending machine in the hall and the keys of its close-up's number pad.
//
// VendingMachineInteractable: touched, it walks Adam to autoMovePoint (his input staying off) and
// opens the close-up; one already standing within 0.1 of the point opens it at once. Each cup the
// close-up's machine sells vanishes from the hall machine and a cup shows in its tray.
//
// VendingNumPadInteractable: a key, touched by the close-up's finger. While the machine takes
// codes it passes its meaning on (a digit, Backspace, Confirm, Cancel) and dips in a 0.2 s punch;
// while the machine is busy it does nothing at all.
#include "Codes/Levels/L086/Container/ViewController/VendingMachineController.h"
#include "Codes/Levels/L086/Container/WaitPlaneBoardingContainer.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L086::Interaction {

class VendingMachineInteractable : public Common::Kit::LevelInteractable<Container::WaitPlaneBoardingContainer>,
                                   public Interface::IAutoMoveCallback {
public:
    ENGINE_TYPE_NAME(VendingMachineInteractable)
    static constexpr float kReachedDistance = 0.1f;
    // Scene data.
    engine::Ref<engine::Transform> autoMovePoint;
    engine::Ref<engine::Transform> upperNoodle;
    engine::Ref<engine::Transform> lowerNoodle;
    engine::Ref<engine::Transform> droppedNoodle;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void OnAutoMoveComplete() override;
    void OnSmallVendingNoodleDrop(const Container::Event::NotifySmallVendingNoodleDropArgs& args);
};

class VendingNumPadInteractable : public Common::Kit::LevelInteractable<Container::WaitPlaneBoardingContainer> {
public:
    ENGINE_TYPE_NAME(VendingNumPadInteractable)
    // Scene data.
    ENumPadType numPadType = ENumPadType::Zero;
    // Set up.
    engine::Ref<Container::ViewController::VendingMachineController> vendingMachine;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

}  // namespace Codes::Levels::L086::Interaction
