#pragma once
// The fidget panel's bulb: shows the toy's progress as a number with two decimals ("0.00").
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class UIText;
}

namespace Codes::Modules::Fidget::Core {

class LightingBulbController : public engine::Component {
public:
    ENGINE_TYPE_NAME(LightingBulbController)
    engine::Ref<engine::UIText> fillText;
    void SetProgress(float value);
};

}  // namespace Codes::Modules::Fidget::Core
