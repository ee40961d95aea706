#pragma once
// FitCameraToAspect: on a level camera, keeps the view the level was laid out for (16:9) whole
// on a screen narrower than that. There the camera draws into a band of the target's full width
// and the height that width has at `aspect`, centred vertically (what no camera covers stays
// black); its view keeps the orthographic size the brain gives it, so the frame outline, the
// title and the page number sit where they sit at 16:9. On a screen as wide as `aspect` or
// wider the camera covers the whole target, as without the component. The band follows the
// size of what the camera draws into (its target texture or else the screen) every frame,
// after the camera brains (the AfterLateUpdate hook), before the frame is drawn, and only
// while the component is enabled; disabling it gives the camera the whole target back.
#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"

namespace engine {
class Camera;
}

class FitCameraToAspect : public engine::Component {
public:
    ENGINE_TYPE_NAME(FitCameraToAspect)

    // Width over height of the view the level was laid out for.
    float aspect = 16.0f / 9.0f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Sets the camera's rect for the size of its target now (the hook calls it every frame).
    void Apply();

    // The camera rect (normalised) that shows a view of `aspect` whole on a target of
    // width x height: the whole target when it is at least that wide, else a centred band.
    static engine::Rect BandFor(float width, float height, float aspect);

private:
    engine::Ref<engine::Camera> camera_;
    engine::Engine::HookId hook_ = 0;
    bool hooked_ = false;
};
