#pragma once
// Where a vertex lands on a draw target: the draw context's rounding, shared with what draws
// beside it (text's glyph quads), so pieces that share an edge meet without a seam.
#include <SDL2/SDL.h>

#include <cmath>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// The whole pixel `position` lands on through `toClip` in the viewport `vp`; false behind the
// camera or far outside.
inline bool ClipToPixel(const Matrix4x4& toClip, const Rect& vp, const Vector3& position, SDL_FPoint& out) {
    Vector4 clip = toClip * Vector4(position, 1.0f);
    if (!(clip.w > 1e-6f)) return false;
    float x = vp.x + (clip.x / clip.w + 1.0f) * 0.5f * vp.width;
    float y = vp.y + (clip.y / clip.w + 1.0f) * 0.5f * vp.height;
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) >= 1e7f || std::fabs(y) >= 1e7f) return false;
    out = {std::floor(x + 0.5f), std::floor(y + 0.5f)};
    return true;
}

}  // namespace engine
