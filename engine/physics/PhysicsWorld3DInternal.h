#pragma once
// Private constants shared by the 3D physics world's sources.

namespace engine {

constexpr float kContactOffset = 0.01f;  // solid pairs touch within this gap
constexpr float kFriction = 0.6f;

}  // namespace engine
