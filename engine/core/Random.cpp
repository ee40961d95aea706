/*
 * Draws random integers, floats and points from one generator shared by the whole process,
 * randomly seeded at first use until InitState reseeds it. Each draw goes through Next, which
 * locks for a single 32-bit word, so a seeded sequence repeats only if the calls, across all
 * threads, come in the same order.
 */
#include "engine/core/Random.h"

#include <mutex>
#include <random>

namespace engine {

namespace {
struct SharedGenerator {
    std::mutex mutex;
    std::mt19937 engine{std::random_device{}()};
};

SharedGenerator& Shared() {
    static SharedGenerator generator;
    return generator;
}

uint32_t Next() {
    SharedGenerator& g = Shared();
    std::lock_guard<std::mutex> lock(g.mutex);
    return static_cast<uint32_t>(g.engine());
}

// A uniform draw in [0, range) for 1 <= range <= 2^32 - 1, without modulo bias.
uint32_t Below(uint32_t range) {
    const uint64_t span = uint64_t{1} << 32;
    // For range 10, 2^32 % 10 is 6, so the limit is 4294967290 and the top six values are drawn
    // again.
    const uint64_t limit = span - span % range;  // largest multiple of range not above 2^32
    for (;;) {
        uint64_t v = Next();
        if (v < limit) return static_cast<uint32_t>(v % range);
    }
}

constexpr double kGridSteps = 16777215.0;  // 2^24 - 1
}  // namespace

void Random::InitState(int seed) {
    SharedGenerator& g = Shared();
    std::lock_guard<std::mutex> lock(g.mutex);
    g.engine.seed(static_cast<std::mt19937::result_type>(static_cast<uint32_t>(seed)));
}

uint32_t Random::NextUInt32() { return Next(); }

int Random::Range(int low, int high) {
    // Equal bounds consume no draw, so the sequence does not advance.
    if (low == high) return low;
    if (low < high) {
        uint32_t range = static_cast<uint32_t>(static_cast<int64_t>(high) - low);
        return static_cast<int>(static_cast<int64_t>(low) + Below(range));
    }
    // Reversed bounds count down, `high` still excluded: Range(5, 2) gives 5, 4 or 3.
    uint32_t range = static_cast<uint32_t>(static_cast<int64_t>(low) - high);
    return static_cast<int>(static_cast<int64_t>(low) - Below(range));
}

float Random::value() {
    // Dividing by 2^24 - 1 makes both 0 and 1 reachable.
    uint32_t k = Next() >> 8;  // 0 .. 2^24 - 1
    return static_cast<float>(k / kGridSteps);
}

float Random::Range(float a, float b) {
    uint32_t k = Next() >> 8;
    if (k == 0) return a;
    if (k == (1u << 24) - 1) return b;
    double t = k / kGridSteps;
    float v = static_cast<float>(a + (static_cast<double>(b) - a) * t);
    // Rounding must not leave the closed range.
    float lo = a < b ? a : b;
    float hi = a < b ? b : a;
    return v < lo ? lo : (v > hi ? hi : v);
}

Vector2 Random::insideUnitCircle() {
    // Points outside the circle are redrawn, about 21% of them, so the number of draws used
    // varies.
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

}  // namespace engine
