#pragma once
// WindowViewClip: what is seen through the car's side window (the passing cars, the ducks' twins)
// is drawn only inside the window's opening. The opening is a rectangle of `size` around
// `opening` (the window frame's centre, hung with the car's inside under the camera); every
// frame, once the camera brains have placed the camera (the AfterLateUpdate hook, order 30), its
// world box is written as "_ClipRange" of `material`, the material of every picture of the view,
// so the view stays in the opening however the camera and the panel move. Only while enabled.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Transform.h"

namespace engine {
class Material;
}

namespace Codes::Levels::L017::GamePlay {

class WindowViewClip : public engine::Component {
public:
    ENGINE_TYPE_NAME(WindowViewClip)

    engine::Ref<engine::Transform> opening;
    engine::Vector2 size{0, 0};
    std::shared_ptr<engine::Material> material;

    void OnEnable() override;
    void OnDisable() override;

    // Writes the opening's world box (the hook calls it every frame).
    void Apply();

private:
    engine::Engine::HookId hook_ = 0;
    bool hooked_ = false;
    bool written_ = false;
    engine::Vector4 last_{};
};

}  // namespace Codes::Levels::L017::GamePlay
