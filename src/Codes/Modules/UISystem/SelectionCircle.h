#pragma once
// The selection circle the menus draw around the selected entry: an image whose material has a
// float "_Fill" (0 empty, 1 full). Selected: the circle shows, the fill tweens of its image are
// killed (not completed), "_Fill" drops to 0 and fills to 1 in 0.2 s of real time. Not selected:
// the circle hides and gets its resting scale back. The fill tweens target the image, so they end
// with it.
#include "engine/math/Vector3.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace Codes::Modules::UISystem::SelectionCircle {

inline constexpr float kFillDuration = 0.2f;
inline constexpr const char* kFillProperty = "_Fill";

// Nothing without a circle; an image without a material shows and hides without a fill.
void Show(engine::Transform* circle, engine::Image* image, bool selected, const engine::Vector3& restingScale);
// Kills the fill tweens of the image, sets "_Fill" to 0 and tweens it to 1 (real time).
void PlayFill(engine::Image* image);

}  // namespace Codes::Modules::UISystem::SelectionCircle
