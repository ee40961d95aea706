/*
 * Sways the bend modifier that InitDeform finds on the target, with UpdateDeform writing the angle
 * from a running phase.
 */
#include "Codes/Levels/Common/TweenAnim/IdleBendController.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::Common::TweenAnim {

void IdleBendController::InitDeform() {
    megaBend = target ? target->gameObject().GetComponent<engine::deform::Bend>() : nullptr;
}

void IdleBendController::UpdateDeform() {
    if (engine::deform::Bend* bend = megaBend.get()) bend->SetAngle(bendIntensity * std::sin(phaseTime_ + bendStartPhase));
    // Advanced after the write, so the first angle uses bendStartPhase exactly.
    phaseTime_ += bendFrequency * engine::Time::deltaTime();
}

}  // namespace Codes::Levels::Common::TweenAnim
