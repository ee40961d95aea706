#pragma once
// The other half of the office desk: the boss at the back of the room, the thrown office things
// of the chair game with their paths and spawner, the chair's hit box, the dust that falls from
// the ceiling after the rooftop, the rooftop's content (the building, Adam's head, the cracks,
// the puff) and the finger duel's two hands at Taylor's desk.
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Transform.h"

namespace Scenes::L067 {

struct ChairGameParts {
    engine::Transform* room = nullptr;      // the office
    engine::Transform* seat = nullptr;      // the chair's seat (the hit box hangs on it)
    engine::Rigidbody2D* chairBody = nullptr;
    engine::Transform* roof = nullptr;      // the rooftop panel's content
    engine::Transform* fencing = nullptr;   // the duel's close-up
};

void BuildChairGame(const ChairGameParts& parts);

}  // namespace Scenes::L067
