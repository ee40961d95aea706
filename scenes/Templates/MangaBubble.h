#pragma once
// A manga speech bubble of a level: a root (built inactive so the bubble's creation sees its
// parts) with a pivot holding the outline, the paper, the corner and its outline, and a container
// for what the bubble shows; `size` is the paper's. Drawn on `layer` at `order` (the outline and
// the corner's outline below the paper). The bubble starts closed (its pivot at scale 0).
#include <string>

#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Scenes::Templates {

struct MangaBubbleLook {
    engine::Color ink{0.12f, 0.12f, 0.15f, 1};
    engine::Color paper{1, 1, 1, 1};
    const char* layer = "Front";
    // The corner's place along the bottom edge, as a fraction of the half width (-1 left, 1 right).
    float cornerAt = -0.6f;
};

Codes::Levels::Common::Bubbles::BaseMangaBubble& MangaBubble(const std::string& name, engine::Transform* parent, const engine::Vector3& at,
                                                             const engine::Vector2& size, int order, const MangaBubbleLook& look = {});

}  // namespace Scenes::Templates
