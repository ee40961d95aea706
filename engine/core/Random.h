#pragma once
// The engine's shared random generator: one global Mersenne Twister (std::mt19937) with our own
// arithmetic on its 32-bit outputs, so a seed gives the same draws with every standard library.
// Seeded from the system's entropy source at start-up unless InitState is called.
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Random {
public:
    // Restarts the shared sequence; the same seed gives the same draws afterwards.
    static void InitState(int seed);

    // An int n with low <= n < high; low when the two are equal. With high < low the ends swap
    // roles: high < n <= low (low stays the end that can be returned).
    static int Range(int low, int high);
    // A float between a and b, both ends included (either order).
    static float Range(float a, float b);
    // A float in [0, 1], both ends included: one of 2^24 evenly spaced values from 0 to 1.
    static float value();
    // A uniformly random point inside (or on) the circle of radius 1.
    static Vector2 insideUnitCircle();
    // A uniformly random point inside (or on) the sphere of radius 1.
    static Vector3 insideUnitSphere();

    // The next raw 32-bit output of the shared generator.
    static uint32_t NextUInt32();
};

}  // namespace engine
