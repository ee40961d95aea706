#pragma once
// LineRendererSmoother: smoothing settings stored with a line. Nothing in the running game
// smooths a line from them; they are scene data kept with the line they belong to.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/render/LineRenderer.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::Common::LineRendererSmoother {

class LineRendererSmoother : public engine::Component {
public:
    ENGINE_TYPE_NAME(LineRendererSmoother)
    engine::Ref<engine::LineRenderer> Line;
    std::vector<engine::Vector3> InitialState{engine::Vector3()};
    float SmoothingLength = 2.0f;
    int SmoothingSections = 10;
};

}  // namespace Codes::Levels::Common::LineRendererSmoother
