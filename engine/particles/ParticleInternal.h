#pragma once
// What the particle system's files share (engine/particles internal).
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace engine::particle_detail {

// A stable [0, 1] value per particle and purpose, so a random-between-two value keeps its
// place between the ends for the particle's whole life.
inline float SeedLerp(uint32_t seed, uint32_t salt) {
    uint32_t x = seed ^ (salt * 0x9E3779B9u);
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return static_cast<float>(x >> 8) * (1.0f / 16777216.0f);
}

enum Salt : uint32_t {
    kSaltVelX = 1,
    kSaltVelY,
    kSaltVelZ,
    kSaltSpeedMod,
    kSaltForceX,
    kSaltForceY,
    kSaltForceZ,
    kSaltColor,
    kSaltSize,
    kSaltRotation,
    kSaltGravity,
    kSaltBounce,
    kSaltDampen,
    kSaltLoss,
};

inline uint64_t SplitMix(uint64_t& s) {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

inline bool IsLive(const Component& c) { return c.enabled() && c.gameObject().activeInHierarchy(); }

constexpr float kSkin = 1e-3f;

}  // namespace engine::particle_detail
