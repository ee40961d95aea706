#pragma once
// A laundry cart on wheels, moved by the scene's 2D physics: every frame each wheel turns by
// wheelSpinSpeed degrees per unit of the body's horizontal velocity per second (positive speed
// and a cart rolling right: counter-clockwise). With enableDynamicSorting the cart's alternative
// draw-order group is off at start and on while Adam (his main actor's object) is inside
// altSortingTrigger; other objects in the area change nothing. Without it the group keeps the
// state the scene gave it.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L048::Gameplay {

class LaundryCart : public engine::Component {
public:
    ENGINE_TYPE_NAME(LaundryCart)
    std::vector<engine::Ref<engine::Transform>> wheels;
    engine::Ref<engine::Rigidbody2D> cartRigidbody;
    engine::Ref<engine::SortingGroup> alternateSortingPoint;
    engine::Ref<engine::Collider2D> altSortingTrigger;
    float wheelSpinSpeed = 10.0f;
    bool enableDynamicSorting = false;

    void Start() override;
    // One frame's wheel turn for a frame of `deltaTime` seconds.
    void SpinWheels(float deltaTime);

private:
    void SetAlternateSorting(bool on);
};

}  // namespace Codes::Levels::L048::Gameplay
