#pragma once
// The control room of "L085": the panel Adam touches in the audio-visual room, the close-up of
// the panel with its hand, the stage's spotlights and disco ball, and the full-view whites.
#include "engine/camera/VirtualCamera.h"
#include "engine/scene/Transform.h"

namespace Scenes::L085 {

// Where the close-up lies in the world, and the camera that shows it.
inline constexpr float kCloseUpX = 400.0f;

// The panel in the audio-visual room (the hallway's right end, under `hallway`).
void BuildThirdPersonPanel(engine::Transform* hallway);
// The close-up of the panel at kCloseUpX: the hand, the colour game, the drawer and hammer, the
// crackable screen, the time-travel button under its box, the sliders and the monitors.
void BuildCloseUp();
// Above the stage (under `hall`): the four spotlights with their beams and the disco ball.
void BuildStageLights(engine::Transform* hall);
// The two full-view whites, hung under the level's camera.
void BuildWhiteScreen(engine::Transform* camera);

}  // namespace Scenes::L085
