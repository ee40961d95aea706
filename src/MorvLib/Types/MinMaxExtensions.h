#pragma once
// Operations on the range values: random draws from the engine's shared generator, clamping,
// membership and interpolation.
#include "MorvLib/Types/MinMax.h"

namespace MorvLib::Types {

struct MinMaxExtensions {
    // A float in [Min, Max], both ends included.
    static float RandomInRange(const MinMaxFloat& r);
    // An int with Min <= n < Max (Max excluded); Min when the two are equal.
    static int RandomInRange(const MinMaxInt& r);
    // An int with Min <= n <= Max.
    static int RandomInRangeInclusive(const MinMaxInt& r);

    // Min when value < Min, else Max when value > Max, else value. The Min test comes first, so
    // a reversed range gives Min below Min and Max for everything else.
    static float Clamp(const MinMaxFloat& r, float value) {
        if (value < r.Min) return r.Min;
        if (value > r.Max) return r.Max;
        return value;
    }
    static int Clamp(const MinMaxInt& r, int value) {
        if (value < r.Min) return r.Min;
        if (value > r.Max) return r.Max;
        return value;
    }
    // Both ends included; false for NaN.
    static bool IsInRange(const MinMaxFloat& r, float value) { return r.Min <= value && value <= r.Max; }
    static bool IsInRange(const MinMaxInt& r, int value) { return r.Min <= value && value <= r.Max; }

    // Max - Min (negative for a reversed range).
    static float Length(const MinMaxFloat& r) { return r.Max - r.Min; }
    static float MidPoint(const MinMaxFloat& r) { return r.Min + (r.Max - r.Min) * 0.5f; }
    // t clamped to [0, 1] first.
    static float Lerp(const MinMaxFloat& r, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return r.Min + (r.Max - r.Min) * t;
    }
};

}  // namespace MorvLib::Types
