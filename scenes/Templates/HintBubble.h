#pragma once
// The walking hero's hint cloud and the icon templates it shows.
#include "engine/math/Vector3.h"

namespace Codes::Levels::Common::Interactbles {
class HintThinkingBubble;
}
namespace Codes::Modules::InteractableSystem::Actors {
class InteractableActor;
}

namespace Scenes::Templates {

// A hint thinking bubble "HintThinkingBubble" on a child of the actor's object, given to the
// actor as its hint: two small bubbles leading up to the main one, each with an outline, and
// the icon container in the main bubble. It sits `above` the actor's origin, to the upper left
// (its anchor LeftTop; RightTop mirrors the place), drawn on the sorting layer "Front".
Codes::Levels::Common::Interactbles::HintThinkingBubble& AddHintThinkingBubble(
    Codes::Modules::InteractableSystem::Actors::InteractableActor& actor, float above);

}  // namespace Scenes::Templates
