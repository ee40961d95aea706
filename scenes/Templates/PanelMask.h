#pragma once
// The two panels of a split frame drawn apart with the stencil: a mask that marks a panel's
// pixels (on the frame outline, redrawn as the split moves) and a material for pictures drawn only
// inside one panel.
#include <memory>
#include <string>

#include "Codes/Levels/Common/FrameOutline/MaskMeshControl.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace Scenes::Templates {

// A material for pictures drawn only where the mask of `panel` (a stencil value) marked the screen.
std::shared_ptr<engine::Material> PanelContent(int panel, const std::string& name);

// The mask `name` of one panel under `parent` (the frame outline): it keeps the right side of the
// split when `keepRight`, the left one otherwise, and writes `panel` where it covers.
MaskMeshControl& PanelMask(const std::string& name, bool keepRight, engine::Transform& parent, int panel);

// A flat picture of a close-up shown in one panel: on the "Front" layer, drawn with `content`
// (a PanelContent material), so only inside that panel.
engine::SpriteRenderer& PanelProp(const std::shared_ptr<engine::Material>& content, const std::string& name, engine::Transform* parent,
                                  const engine::Vector3& at, const engine::Vector2& size, int order, const engine::Color& color);

}  // namespace Scenes::Templates
