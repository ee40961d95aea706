#pragma once
// The cycle arithmetic shared by BiasedBendControl and BiasedSkewControl: a cycle of random length
// sweeps from the top of a range down and back up, and one random draw sets both its length and
// how far down it reaches, so longer cycles sweep further.
#include "MorvLib/Types/MinMax.h"

namespace Codes::Levels::Common::TweenAnim {

struct BiasedSway {
    // The shortest cycle the sway runs. Authored time ranges that reach 0 or below (or are not
    // numbers) are held at this length, so the cycle position never divides by zero.
    static constexpr float kMinCycleSeconds = 0.001f;

    // A new cycle for the draw r in [0, 1]: its length and its sweep [Lerp(max, 1 - k), max.Max]
    // with k = minLerp + (1 - minLerp) x r.
    static void NewCycle(float r, const MorvLib::Types::MinMaxFloat& maxRange, const MorvLib::Types::MinMaxFloat& timeRange,
                         float minLerp, MorvLib::Types::MinMaxFloat& range, float& cycleLength, float& cycleTime);
    // The value at `cycleTime` into a cycle: the sweep's top at 0 and at the end, its bottom half way.
    static float Value(const MorvLib::Types::MinMaxFloat& range, float cycleTime, float cycleLength);
};

}  // namespace Codes::Levels::Common::TweenAnim
