#pragma once
// ScaleWithCameraZoom: on a camera's object, keeps what hangs under the camera as part of the
// screen (a level's frame outline, its goal title, its page number) the same size on the screen
// whatever orthographic size the camera's brain gives it, so a close-up keeps them in view.
// Each listed part's local x and y (position and scale) are the ones it had when the component
// woke, times orthographicSize / referenceSize; z is left alone. A part is written when that
// factor differs from the one it was last written for (and once at the start, or when it hangs
// under the camera again), so between zooms whatever else moves or scales it (a tween of its
// own, the tutorial's frame zoom) keeps its hand on it. A part that is not a child of the camera
// at that moment (the page transition holds the frame apart while it plays) is left as it is,
// and written again once it is back. The update runs every frame after the camera brains wrote
// the camera (the AfterLateUpdate hook, order 10), before the frame is drawn, and only while the
// component is enabled.
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace engine {
class Camera;
}

namespace Codes::Levels::Common::CinemachineExtension {

class ScaleWithCameraZoom : public engine::Component {
public:
    ENGINE_TYPE_NAME(ScaleWithCameraZoom)

    // The orthographic size at which the parts have their authored place and size.
    float referenceSize = 10.0f;
    // Scene data: children of the camera's object.
    std::vector<engine::Ref<engine::Transform>> parts;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Places the parts for the camera's size now (the hook calls it every frame).
    void Apply();

private:
    struct Authored {
        engine::Ref<engine::Transform> part;
        engine::Vector3 localPosition;
        engine::Vector3 localScale;
        float writtenFactor = 0.0f;  // the factor last written, 0 when it is to be written anew
    };
    std::vector<Authored> authored_;
    engine::Ref<engine::Camera> camera_;
    engine::Engine::HookId hook_ = 0;
    bool hooked_ = false;
};

}  // namespace Codes::Levels::Common::CinemachineExtension
