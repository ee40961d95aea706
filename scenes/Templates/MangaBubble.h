#pragma once
// A level's manga speech or thought bubble with placeholder art: a paper shape with its ink
// outline and a corner pointing down left, on a pivot the bubble's pop turns and scales, and a
// container for what the bubble shows.
#include <string>

#include "Codes/Levels/Common/Bubbles/BaseMangaBubble.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"

namespace Scenes::Templates {

struct MangaBubbleLook {
    std::string prefix;           // the paper and corner pictures are "<prefix>_bubble_paper" / "_corner"
    engine::Color ink;            // the outlines' colour
    float outlineMargin = 0.25f;  // the outline's size over the paper's
    float cornerSize = 0.6f;      // the corner's side
    float cornerOutlineMargin = 0.2f;  // the corner outline's size over the corner's
    float cornerX = 0.3f;         // the corner's x, as a share of the paper's width left of its centre
    float cornerDrop = 0.25f;     // the corner's distance below the paper's lower edge (its outline 0.05 lower)
    bool whiteCorner = true;      // false: the corner keeps its placeholder colour
    const char* sortingLayer = nullptr;  // null: the default layer
};

// The bubble `name` under `parent` at `at`, the paper `size` drawn at `order` (the outlines one
// below). Built inactive so its creation sees its parts.
Codes::Levels::Common::Bubbles::BaseMangaBubble& MangaBubble(const std::string& name, engine::Transform* parent,
                                                             const engine::Vector3& at, const engine::Vector2& size,
                                                             int order, const MangaBubbleLook& look);

}  // namespace Scenes::Templates
