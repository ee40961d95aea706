#pragma once
// The levels' manga speech bubble, built for a scene: a root (built inactive so the bubble's
// creation sees its parts) holding the pivot with the outline, the paper, the corner with its
// outline (their material carries "_SampleValue") and the container for what is shown inside.
// `size` is the paper's; the corner hangs under its left third. Everything is drawn on
// `sortingLayer` from `order` up. Icons go under the container (MangaBubbleIcon).
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}
namespace Codes::Levels::Common::Bubbles {
class BaseMangaBubble;
}

namespace Scenes::Templates {

struct MangaBubbleLook {
    engine::Color ink{0.12f, 0.1f, 0.14f, 1};
    engine::Color paper{1, 1, 1, 1};
    const char* paperSprite = "manga_bubble_paper";
    const char* cornerSprite = "manga_bubble_corner";
    const char* sortingLayer = "Front";
};

Codes::Levels::Common::Bubbles::BaseMangaBubble& MangaBubble(const std::string& name, engine::Transform* parent, const engine::Vector3& at,
                                                             const engine::Vector2& size, int order, const MangaBubbleLook& look = {});

// A picture `name` inside the bubble's container (hidden until asked for), on the bubble's layer.
engine::Transform& MangaBubbleIcon(Codes::Levels::Common::Bubbles::BaseMangaBubble& bubble, const std::string& name,
                                   const engine::Vector2& size, int order, const char* sortingLayer = "Front");

}  // namespace Scenes::Templates
