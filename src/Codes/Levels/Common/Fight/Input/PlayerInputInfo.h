#pragma once
// PlayerInputInfo: the press timing of the interaction button, in unscaled game seconds.
namespace Codes::Levels::Common::Fight::Input {

struct PlayerInputInfo {
    float pressedDownTime = 0.0f;
    float pressedUpTime = 0.0f;
    float pressedDuration = 0.0f;  // up minus down
};

}  // namespace Codes::Levels::Common::Fight::Input
