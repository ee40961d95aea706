#pragma once
// The two panels of a split frame drawn apart with the stencil: a mask that marks a panel's
// pixels (on the frame outline, redrawn as the split moves) and a material for pictures drawn only
// inside one panel.
#include <memory>
#include <string>

#include "Codes/Levels/Common/FrameOutline/MaskMeshControl.h"
#include "engine/render/Material.h"
#include "engine/scene/Transform.h"

namespace Scenes::Templates {

// A material for pictures drawn only where the mask of `panel` (a stencil value) marked the screen.
std::shared_ptr<engine::Material> PanelContent(int panel, const std::string& name);

// The mask `name` of one panel under `parent` (the frame outline): it keeps the right side of the
// split when `keepRight`, the left one otherwise, and writes `panel` where it covers.
MaskMeshControl& PanelMask(const std::string& name, bool keepRight, engine::Transform& parent, int panel);

}  // namespace Scenes::Templates
