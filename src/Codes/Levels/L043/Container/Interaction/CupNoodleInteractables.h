#pragma once
// The interactables of the cup-noodle level.
//
// InteractableLidSealUnit: one rim segment of the lid, sealed or leaking steam. Pressed by the
// left hand (only while the player controls the left hand): a leaking rim segment is sealed
// (SealLidCommand) and every rim press shakes the bowl from the hand's place; segment 0 is the
// lid's tab: it hands the control to the fork hand, asks the flow to end the level, and shakes
// the bowl 0.5 s later.
//
// InteractableWatchButton adds time to the watch (its cap dips); InteractableWatch, the cup's
// side (InteractableCupNoodleSide) wobble; the napkin stretches and springs back; the pizza box's
// lid bounces. None of the last four runs the base interaction.
#include <memory>

#include "Codes/Levels/L043/Container/WaitForCupNoodleContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L043::Container::ViewController {
class WatchController;
}

namespace Codes::Levels::L043::Container::Interaction {

using Modules::InteractableSystem::Actors::InteractableActor;

class InteractableLidSealUnit : public WaitForCupNoodleInteractable {
public:
    ENGINE_TYPE_NAME(InteractableLidSealUnit)
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    std::shared_ptr<engine::Sprite> sealSprite;
    std::shared_ptr<engine::Sprite> leakSprite;
    engine::Ref<engine::ParticleSystem> vaporParticle;
    int unitIndex = 0;
    bool isLeaking = false;
    const std::string fillPropertyName = "_Fill";
    const std::string initialDegreePropertyName = "_InitialDegree";

    void InitializeRotation(int index, float rotationIncrease);
    void SetIndex(int index) { unitIndex = index; }
    void SetIsLeaking(bool leaking);
    void SetVapor(bool enabled, bool force);
    void SetSliderFillProperty(float value);
    bool VaporOn() const;
    void InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) override;
};

class InteractableWatchButton : public WaitForCupNoodleInteractable {
public:
    ENGINE_TYPE_NAME(InteractableWatchButton)
    engine::Ref<engine::Transform> buttonTop;
    engine::Ref<ViewController::WatchController> watchController;
    engine::Vector3 buttonTopStartLocalPosition;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) override;
};

// A wobble on touch: the body's start angles kept at set-up, a 0.2 s rotation shake of (0, 0, 2).
class InteractableWatch : public WaitForCupNoodleInteractable {
public:
    ENGINE_TYPE_NAME(InteractableWatch)
    engine::Vector3 startEulerAngles;
    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) override;
};

class InteractableCupNoodleSide : public WaitForCupNoodleInteractable {
public:
    ENGINE_TYPE_NAME(InteractableCupNoodleSide)
    engine::Vector3 startEulerAngles;
    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) override;
};

class InteractableNapkin : public WaitForCupNoodleInteractable {
public:
    ENGINE_TYPE_NAME(InteractableNapkin)
    engine::Ref<engine::deform::Stretch> napkinStretch;
    engine::Ref<engine::deform::Stretch> napkinBrokenStretch;
    float stretchDuration = 0.1f;
    float stretchAmount = 0.02f;
    void InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) override;
};

class InteractablePizzaBox : public WaitForCupNoodleInteractable {
public:
    ENGINE_TYPE_NAME(InteractablePizzaBox)
    engine::Ref<engine::Transform> lid;
    engine::Vector3 lidStartLocalPosition;
    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, InteractableActor* actor) override;
};

}  // namespace Codes::Levels::L043::Container::Interaction
