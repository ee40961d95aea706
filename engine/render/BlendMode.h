#pragma once
// How a draw combines with what the target holds (source colour s with alpha a, target d):
// Alpha s*a + d*(1-a); Additive s*a + d; Multiply s*d + d*(1-a); Opaque s.
namespace engine {
enum class BlendMode { Alpha, Additive, Multiply, Opaque };
}  // namespace engine
