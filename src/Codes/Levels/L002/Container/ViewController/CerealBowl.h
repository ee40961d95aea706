#pragma once
// The cereal bowl of level L002: cereal pieces of four colours floating in the milk, four colour
// zones that count the pieces of a wrong colour inside them, the spoon lying across the bowl and
// the landing area beside it.
//
// A poke pushes a piece away from the finger; a ripple (a poke into the milk) pushes every piece
// within rippleForceDistanceLimit away from its point, harder the farther it lies (the offset is
// not normalised). When all four zones hold no piece of a wrong colour at the same moment the
// cereal count as sorted: "Valid Cereal!", ValidCerealCommand and "L002_A2", once, unless cereal
// were already thrown out with the spoon. Poking the spoon flips it: every piece lying on its
// head is catapulted out of the bowl (closing the sorting check for good), lands at a random
// place of the landing area, is drawn over the pieces that landed before it and unlocks
// "L002_A0" at the top of its throw.
//
// A zone's first report waits until its contacts have been counted by the physics (two steps
// after it starts: a contact is reported as an enter in its first step and as a stay from the
// next), so no zone reports "valid" before it has looked at what lies in it.
#include <vector>

#include "Codes/Levels/L002/Container/PrepareBreakfastContainer.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L002::Container::ViewController {

class FallingCerealGroup;
class CerealGroupController;

class CerealUnit : public BreakfastViewController {
public:
    ENGINE_TYPE_NAME(CerealUnit)

    // Scene data.
    engine::Ref<engine::Transform> shadow;
    float rippleForceMultiply = 100.0f;
    float rippleForceDistanceLimit = 2.0f;
    float rippleParticleDuration = 1.0f;
    float pokeForce = 200.0f;
    ECerealColorType color = ECerealColorType::Yellow;
    // The landing area, in the landing group's local space.
    MorvLib::Types::MinMaxFloat fallXRange{25.4f, 32.61f};
    MorvLib::Types::MinMaxFloat fallYRange{0.98f, 8.15f};
    // Fetched at start.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::Rigidbody2D> body;
    engine::Ref<engine::ParticleSystem> particles;
    engine::Disposable particleTimer;

    ECerealColorType GetColor() const { return color; }
    void Start() override;
    // The poke push away from a world point.
    void AddDirectionalForce(const engine::Vector3& from);
    // The ripple push away from a world point.
    void AddRippleForce(const engine::Vector3& ripplePosition);
    // The catapult throw into the landing group.
    void ThrowSelf(FallingCerealGroup& group);
    // Whether it was thrown out of the bowl.
    bool IsThrown() const { return isThrown_; }

private:
    bool isThrown_ = false;
};

class CerealInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                           public BreakfastContainerUser {
public:
    ENGINE_TYPE_NAME(CerealInteractable)
    static inline const std::string maskSliderProperty = "_MaskSlider";

    // Scene data.
    float clickScaleMultiply = 0.8f;
    // Own state.
    engine::Ref<CerealUnit> cerealUnit;
    engine::Vector3 initialScale{1, 1, 1};
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    bool isPoked = false;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
};

class CerealColorZone : public engine::Component {
public:
    ENGINE_TYPE_NAME(CerealColorZone)

    // Scene data.
    ECerealColorType colorType = ECerealColorType::Yellow;
    engine::Ref<CerealGroupController> cerealGroupController;
    // Own state.
    std::vector<engine::Ref<CerealUnit>> incorrectCerealList;
    engine::ReactiveProperty<int> incorrectCount{0};

    void FixedUpdate() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    // Whether the zone reports to the group yet.
    bool IsReporting() const { return reporting_; }

private:
    bool Listed(const CerealUnit* unit) const;
    void StartReporting();
    int fixedSteps_ = 0;
    bool reporting_ = false;
};

class CerealGroupController : public BreakfastViewController {
public:
    ENGINE_TYPE_NAME(CerealGroupController)

    std::vector<ECerealColorType> validColorZones;
    bool isValidated = false;
    bool hasThrownCereal = false;

    void Start() override { validColorZones = {}; }
    // A zone reports whether it holds no piece of a wrong colour.
    void ChangeColorZoneList(ECerealColorType color, bool isValid);
    void SetHasThrownCereal(bool value) { hasThrownCereal = value; }
};

class SpoonHeadTrigger : public engine::Component {
public:
    ENGINE_TYPE_NAME(SpoonHeadTrigger)

    // Scene data.
    engine::Ref<CerealGroupController> cerealGroupController;
    engine::Ref<FallingCerealGroup> fallingCerealGroup;
    // Own state.
    std::vector<engine::Ref<CerealUnit>> cerealList;

    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    // Throws every piece on the spoon's head, in list order; nothing when there is none.
    void ThrowCereals();
};

class CerealSpoonInteractable : public Modules::InteractableSystem::Interactables::InteractableItemStatic,
                                public BreakfastContainerUser {
public:
    ENGINE_TYPE_NAME(CerealSpoonInteractable)

    // Scene data.
    engine::Ref<engine::ParticleSystem> spoonRippleParticle;
    engine::Ref<engine::Transform> spoon;
    engine::Ref<engine::Transform> milkMask;
    engine::Ref<SpoonHeadTrigger> spoonHeadTrigger;
    engine::Vector3 touchRotationAmount{0, 0, 25};
    // Own state.
    engine::Vector3 spoonRestAngles, spoonTouchedAngles;
    float milkMaskRestX = 0.0f;
    float milkMaskShiftedX = -5.0f;

    // Its own start; the interactable base's start-up steps are not run.
    void Start() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void Flip(float duration);
};

class FallingCerealGroup : public engine::Component {
public:
    ENGINE_TYPE_NAME(FallingCerealGroup)
    int nextSortingOrder = 0;
    void ReceiveFallingCereal(engine::Transform& cereal, engine::SpriteRenderer* renderer);
};

}  // namespace Codes::Levels::L002::Container::ViewController
