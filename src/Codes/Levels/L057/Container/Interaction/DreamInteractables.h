#pragma once
// The zombie dream's two interactables. Both skip the base interaction (no freeze, no sound, no
// interact event).
//
// HamburgerInteractable: touching it does nothing.
// RifleInteractable: taken by an actor whose object does not carry the main actor (Adam's reach on
// a child object), it plays the cart's motion lines, seats Adam in the cart with a punch, rolls the
// cart to cartTargetX (1.5 s, in-cubic) and asks for FPS. Its wheels turn at 500 degrees a second
// while the state is FPS; a game reset puts the cart back with straight wheels and Adam out.
#include <string>

#include "Codes/Levels/L057/Container/ZombieDreamContainer.h"
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L057::Container::Interaction {

class HamburgerInteractable : public ZombieDreamInteractable {
public:
    ENGINE_TYPE_NAME(HamburgerInteractable)
    void OnInitialize() override {}
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class RifleInteractable : public ZombieDreamInteractable {
public:
    ENGINE_TYPE_NAME(RifleInteractable)
    static constexpr float kWheelSpeed = 500.0f;
    static constexpr float kRollTime = 1.5f;

    engine::Ref<engine::Transform> cartPivot;
    engine::Ref<engine::Transform> adamInCart;
    engine::Ref<engine::Transform> wheelLeft;
    engine::Ref<engine::Transform> wheelRight;
    engine::Ref<engine::Animator> dashLineAnimator;
    float cartTargetX = 0.0f;
    float cartStartX = 0.0f;
    std::string dashLineState = "ANM_Dashline_Play";

    void OnInitialize() override;
    void Update() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void ResetCart();
};

}  // namespace Codes::Levels::L057::Container::Interaction
