/*
 * Holds an object's animation still from its start by changing only the playback speed, not
 * disabling the animator.
 */
#include "Codes/Levels/Common/PauseAnimatorWhenStart.h"

#include "engine/animator/Animator.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::Common {

void PauseAnimatorWhenStart::Start() {
    if (auto* animator = gameObject().GetComponent<engine::Animator>()) animator->SetSpeed(0.0f);
}

}  // namespace Codes::Levels::Common
