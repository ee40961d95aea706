#pragma once
// The walking hero's hint cloud and the icon templates it shows.
#include <string>

#include "engine/math/Vector3.h"

namespace Codes::Levels::Common::Interactbles {
class HintThinkingBubble;
}
namespace Codes::Levels::Common::Bubbles::Base {
class WaitingHintBubble;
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

// The parts of a level's waiting hint (the cloud that tells how to go on while the level waits
// for the hero), under the bubble's own object: two small white bubbles rising from its origin (the
// hero's head) to the upper right, the main bubble above them holding the words `text` in ink,
// each with an ink outline; the object's pictures sort as one on the sorting layer "Front".
void AddWaitingHintParts(Codes::Levels::Common::Bubbles::Base::WaitingHintBubble& bubble, const std::string& text);

}  // namespace Scenes::Templates
