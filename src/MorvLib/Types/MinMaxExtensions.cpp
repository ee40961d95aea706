#include "MorvLib/Types/MinMaxExtensions.h"

#include <climits>

#include "engine/core/Random.h"

namespace MorvLib::Types {

float MinMaxExtensions::RandomInRange(const MinMaxFloat& r) { return engine::Random::Range(r.Min, r.Max); }

int MinMaxExtensions::RandomInRange(const MinMaxInt& r) { return engine::Random::Range(r.Min, r.Max); }

int MinMaxExtensions::RandomInRangeInclusive(const MinMaxInt& r) {
    if (r.Max < INT_MAX) return engine::Random::Range(r.Min, r.Max + 1);
    // [Min, INT_MAX]: Max + 1 does not fit in an int.
    if (r.Min > INT_MIN) return engine::Random::Range(r.Min - 1, r.Max) + 1;
    return static_cast<int>(engine::Random::NextUInt32());
}

}  // namespace MorvLib::Types
