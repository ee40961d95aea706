#pragma once
// The parts of the "L013" scene around the ceremony: the audience on the hall's benches with its
// four special members, the confetti, the fence gate, the stage and catwalk doors, the catwalk
// with the light's grab point, the catwalk's view (the right panel while Adam rides the light),
// the floor panner and the celebration shown at the end.
#include "Codes/Levels/L013/Container/ViewController/SpotlightController.h"
#include "engine/scene/Transform.h"

namespace Scenes::L013 {

// Layout (world units, as in scenes/L013.cpp).
inline constexpr float kAudienceRowA = -3.35f;   // the front bench's figures (centres)
inline constexpr float kAudienceRowB = -6.35f;   // the back bench's feet
inline constexpr float kSpecialX[4] = {-10.0f, -2.5f, 2.5f, 10.0f};
inline constexpr float kCatwalkFeetY = 4.4f;     // Adam's feet on the catwalk

// Things on the catwalk (the lamp, the catwalk door) sit on this layer: only Adam, who takes it
// while he is up there, meets them.
void SetCatwalkLayerRules();
void BuildAudience();
void BuildFence();
// The doors, the catwalk, its view (under `camera`, slid in by the flow's cutscene control as
// its second view) and the floor panner, following `spotlight`.
engine::Transform& BuildCatwalk(engine::Transform& camera, Codes::Levels::L013::Container::ViewController::SpotlightController& spotlight);
void BuildCelebration();

}  // namespace Scenes::L013
