#pragma once
// Tweens of renderers and materials. Colours and alphas of sprite renderers are the generic
// ones of ColorTweens.h (ToColor, Fade).
#include <memory>
#include <string_view>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/tween/ColorTweens.h"
#include "engine/tween/Tweens.h"

namespace engine::tween {

// A float property of a material. The tween keeps the material alive while it runs.
Tween MaterialFloat(std::shared_ptr<Material> material, std::string_view property, float to, float duration);
// A float property of the renderer's own material (Renderer::material()); targets the renderer.
Tween MaterialFloat(Renderer& renderer, std::string_view property, float to, float duration);
// A colour property of a material ("_Color" is the main colour).
Tween MaterialColor(std::shared_ptr<Material> material, std::string_view property, const Color& to, float duration);
Tween MaterialColor(Renderer& renderer, std::string_view property, const Color& to, float duration);

}  // namespace engine::tween
