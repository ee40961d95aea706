#pragma once
// Angle arithmetic the skeleton's poses and mixes share.
#include <cmath>

namespace engine::detail {

// The shortest turn from `from` to `to`, in degrees (-180..180].
inline float AngleDelta(float from, float to) {
    float d = to - from;
    if (d > 180.0f || d <= -180.0f) d -= 360.0f * std::ceil((d - 180.0f) / 360.0f);
    return d;
}

}  // namespace engine::detail
