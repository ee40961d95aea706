#pragma once
// The cover panel of the crossing light's box and its screws.
//
// LightBoxPanelControl (on the panel): when it starts it takes the 2D hinge joints on its own
// object (component order) and the ScrewItems on its object and its active descendants (depth
// first), and binds joint i to screw i. Every screw holds exactly one joint, so the scene gives
// the panel as many joints as screws, in the same order. When the counts differ, the error
// line names both counts, the pairs that exist are bound, and a screw left without a joint
// still drops but releases nothing.
//
// ScrewItem: the finger's touch runs the base interaction, then Unscrew. A turn is refused
// while one runs and once maxRotateTime turns have started; otherwise rotateCount grows at
// once, the screw shakes (0.2 s, strength 0.1, vibrato 10, randomness 90, fading out) and turns
// by rotateDegree about its local z, added to its rotation, over rotateDuration. When the last
// turn ends the screw drops: its body becomes dynamic with a velocity of (±[2, 4], 0) (either
// side, evenly) and its joint is disabled. Nothing puts a screw back.
#include <vector>

#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/core/Ref.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L035::Interaction {

class ScrewItem : public Modules::InteractableSystem::Interactables::InteractableItemStatic {
public:
    ENGINE_TYPE_NAME(ScrewItem)
    static constexpr float kShakeTime = 0.2f;
    static constexpr float kShakeStrength = 0.1f;
    static constexpr float kMinDropSpeed = 2.0f;
    static constexpr float kMaxDropSpeed = 4.0f;

    // Scene data.
    float rotateDegree = 90.0f;
    float rotateDuration = 0.5f;
    int maxRotateTime = 10;
    // Run time.
    int rotateCount = 0;
    engine::Ref<engine::Rigidbody2D> screwRigidbody;
    engine::Ref<engine::HingeJoint2D> boundJoint;
    bool isRotating = false;

    void OnInitialize() override;
    void InteractWith(const engine::RaycastHit2D& hit, Modules::InteractableSystem::Actors::InteractableActor* actor) override;
    void Unscrew();
    void BindJoint(engine::HingeJoint2D* joint) { boundJoint = joint; }

private:
    void OnRotateComplete();
};

class LightBoxPanelControl : public engine::Component {
public:
    ENGINE_TYPE_NAME(LightBoxPanelControl)

    // Run time (found when the panel starts).
    std::vector<engine::Ref<ScrewItem>> screws;
    std::vector<engine::Ref<engine::HingeJoint2D>> panelJoints;

    void Start() override;
};

}  // namespace Codes::Levels::L035::Interaction
