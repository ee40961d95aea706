#pragma once
// Puts 2D colliders under the UI pointer events: on a camera's object, while enabled, it reports
// every collider (triggers included) under a screen point inside the camera's view, seen through
// that camera, on the layers of eventMask and of the camera's culling mask. An orthographic
// camera looks straight along its view; a perspective one meets each collider at its own z.
// Hits are nearest first and carry the sorting layer and order of the collider's renderer (its
// outermost sorting group's when it has one), so they merge with UI hits (PointerHit).
// Queries go through the public 2D physics queries.
#include <vector>

#include "engine/input/PointerEvents.h"
#include "engine/scene/Component.h"

namespace engine {

class Camera;

class Physics2DRaycaster : public Component, public IPointerRaycaster {
public:
    ENGINE_TYPE_NAME(Physics2DRaycaster)
    int eventMask = -1;

    Camera* eventCamera() const;
    void Raycast(const PointerEvent& data, std::vector<PointerHit>& results) override;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
