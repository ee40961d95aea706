#pragma once
// ViewSteeredPart: on the part of a level's main actor that the player steers, where the actor
// draws more than that part (a pointing hand at the end of a long arm drawn in from beyond the
// frame, a thumb on the phone a hand holds from below). The view check (LevelViewCheck) then
// measures the actor by the colliders and pictures of this object and below it, so that the limb
// reaching in from off the frame is not taken for the actor leaving it.
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace Codes::Debugger {

class ViewSteeredPart : public engine::Component {
public:
    ENGINE_TYPE_NAME(ViewSteeredPart)

    // Where the actor moves the world under a part that stays put (L082's story world under the
    // match Adam holds), that part: the actor is measured by it instead of by this object.
    engine::Ref<engine::GameObject> shownPart;
};

}  // namespace Codes::Debugger
