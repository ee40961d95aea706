/*
 * Starts the ring's animation through a trigger hash computed once; without an animator the call
 * does nothing.
 */
#include "Codes/Levels/L080/Gameplay/StunRing.h"

namespace Codes::Levels::L080::Gameplay {

const int StunRing::SpinTriggerHash = engine::Animator::StringToHash("Spin");

void StunRing::Activate() {
    if (auto* animator = stunRingAnimator.get()) animator->SetTrigger(SpinTriggerHash);
}

}  // namespace Codes::Levels::L080::Gameplay
