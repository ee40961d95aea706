/*
 * Drives a bend angle and a skew amount with the same per-frame scheme: BiasedSway gives the value
 * for the current cycle time, the sign is applied, the modifier is set, and the time advances.
 * When the time reaches the cycle's length, a new random draw starts the next cycle.
 */
#include "Codes/Levels/Common/TweenAnim/BiasedBendControl.h"

#include "Codes/Levels/Common/TweenAnim/BiasedSway.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"

namespace Codes::Levels::Common::TweenAnim {

void BiasedBendControl::NewCycle() { NewCycle(engine::Random::value()); }

void BiasedBendControl::NewCycle(float r) {
    BiasedSway::NewCycle(r, maxBendAngleRange, bendTimeRange, minBendValueLerp, bendAngleRange, bendTime, cycleTime_);
}

void BiasedBendControl::InitDeform() {
    bendAngleRange = {0.0f, 0.0f};
    NewCycle();
}

void BiasedBendControl::UpdateDeform() {
    const float v = BiasedSway::Value(bendAngleRange, cycleTime_, bendTime);
    if (engine::deform::Bend* bend = megaBend.get()) bend->SetAngle(invertDir ? -v : v);
    // Advancing after the write lets the first update show the cycle's starting time. With
    // bendTime 2, a time of 1.99 plus a 0.02 frame gives 2.01 and starts a new cycle.
    cycleTime_ += engine::Time::deltaTime();
    if (cycleTime_ >= bendTime) NewCycle();
}

void BiasedSkewControl::NewCycle() { NewCycle(engine::Random::value()); }

void BiasedSkewControl::NewCycle(float r) {
    BiasedSway::NewCycle(r, maxSkewRange, skewTimeRange, minSkewValueLerp, skewRange, skewTime, cycleTime_);
}

void BiasedSkewControl::InitDeform() {
    skewRange = {0.0f, 0.0f};
    NewCycle();
}

void BiasedSkewControl::UpdateDeform() {
    const float v = BiasedSway::Value(skewRange, cycleTime_, skewTime);
    if (engine::deform::Skew* skew = megaSkew.get()) skew->SetAmount(invertDir ? -v : v);
    // The time runs on even when megaSkew is unset.
    cycleTime_ += engine::Time::deltaTime();
    if (cycleTime_ >= skewTime) NewCycle();
}

}  // namespace Codes::Levels::Common::TweenAnim
