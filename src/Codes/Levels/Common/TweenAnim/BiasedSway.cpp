/*
 * Turns one random draw into a cycle's length and sweep, then maps time within that cycle to a
 * value along a cosine. The caller keeps NewCycle's three outputs and passes them back to Value.
 */
#include "Codes/Levels/Common/TweenAnim/BiasedSway.h"

#include <cmath>
#include <numbers>

#include "MorvLib/Types/MinMaxExtensions.h"

namespace Codes::Levels::Common::TweenAnim {

using MorvLib::Types::MinMaxExtensions;
using MorvLib::Types::MinMaxFloat;

void BiasedSway::NewCycle(float r, const MinMaxFloat& maxRange, const MinMaxFloat& timeRange, float minLerp,
                          MinMaxFloat& range, float& cycleLength, float& cycleTime) {
    cycleTime = 0.0f;
    const float length = MinMaxExtensions::Lerp(timeRange, r);
    // Written so that a NaN length fails the comparison and takes the floor too.
    cycleLength = length > kMinCycleSeconds ? length : kMinCycleSeconds;
    const float k = MinMaxExtensions::Lerp(MinMaxFloat(minLerp, 1.0f), r);
    // With minLerp 0.5 and r 0.5, k is 0.75, so a maxRange of -10 to 10 sweeps from -5 to 10.
    range = MinMaxFloat(MinMaxExtensions::Lerp(maxRange, 1.0f - k), maxRange.Max);
}

float BiasedSway::Value(const MinMaxFloat& range, float cycleTime, float cycleLength) {
    const float c = std::cos(cycleTime / cycleLength * 2.0f * std::numbers::pi_v<float>);
    return MinMaxExtensions::Lerp(range, c * 0.5f + 0.5f);
}

}  // namespace Codes::Levels::Common::TweenAnim
