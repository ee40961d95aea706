#pragma once
// The broken-down car's interactables. Each first runs the base interaction (also when it then
// refuses) and, with Adam, walks him to its move target before it acts (the target's completion
// action replaced each time). The hood swaps its closed and open pictures with a punch (the smoke
// shows on opening and stops emitting on closing) while Adam turns his back for the same time;
// the jack lifts its collider, at most usageLimit times, one lift at a time; the detach spot
// takes the tyre off the lifted car.
#include "Codes/Levels/L074/Container/RoadsideContainer.h"
#include "engine/core/Ref.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L074::Interaction {

class CarHoodInteractable : public Container::RoadsideInteractable {
public:
    ENGINE_TYPE_NAME(CarHoodInteractable)
    engine::Ref<engine::Transform> openHoodTransform, closeHoodTransform;
    engine::Ref<engine::ParticleSystem> smokeVFX;
    float punchTime = 0.2f;
    float punchScale = 1.1f;
    bool hoodOpen = false;
    bool inPunch = false;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void ToggleHood();

private:
    void PunchOut(engine::Transform& picture, std::function<void()> then);
    void PunchIn(engine::Transform& picture, std::function<void()> then);
};

class JackInteractable : public Container::RoadsideInteractable {
public:
    ENGINE_TYPE_NAME(JackInteractable)
    engine::Ref<engine::Transform> jackColliderTransform;
    float liftHeight = 1.0f;
    float liftTime = 0.1f;
    int usageLimit = 5;
    int timesUsed = 0;
    bool inLiftTween = false;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void LiftJack();
};

class DetachTireInteractable : public Container::RoadsideInteractable {
public:
    ENGINE_TYPE_NAME(DetachTireInteractable)
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void DetachTire();
};

}  // namespace Codes::Levels::L074::Interaction
