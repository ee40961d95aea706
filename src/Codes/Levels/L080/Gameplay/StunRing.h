#pragma once
// The ring of stars over a stunned Adam (its animator's trigger "Spin"), and the marker of the
// obstacles the waiting-room stretcher crashes into.
#include "engine/animator/Animator.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L080::Gameplay {

class StunRing : public engine::Component {
public:
    ENGINE_TYPE_NAME(StunRing)
    static const int SpinTriggerHash;

    engine::Ref<engine::Animator> stunRingAnimator;

    // Sets the trigger "Spin" (each call sets it again).
    void Activate();
};

// Found on the other side of the stretcher's collision: an obstacle it crashes into.
class StretcherCrashTrigger : public engine::Component {
public:
    ENGINE_TYPE_NAME(StretcherCrashTrigger)
};

}  // namespace Codes::Levels::L080::Gameplay
