#pragma once
// Markers the flying pen recognises on the colliders it touches.
#include "Codes/Levels/L073/Container/WaitClerkChattingContainer.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L073::Gameplay {

// A side clerk's collider: a pen touching it while the clerks are in targetClerksState
// (LeftMidTalk or RightMidTalk; any other value makes it inert) interrupts that talk.
class SideClerkDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(SideClerkDetector)
    EClerksState targetClerksState = EClerksState::LeftMidTalk;
    EClerksState GetTargetClerksState() const { return targetClerksState; }
};

// A clerk's hair collider: a falling pen sticks in it.
class ClerkHairDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(ClerkHairDetector)
};

}  // namespace Codes::Levels::L073::Gameplay
