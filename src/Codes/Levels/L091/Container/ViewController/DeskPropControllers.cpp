/*
 * Turns shakes and Adam's state changes into physics impulses on loose props, and counts the props
 * that drop into a trigger. A prop reacts only while its body is simulated and disableShake is
 * unset. GravityTrigger sets that flag on the prop it catches, handing it over to gravity, and
 * TrashCanController recognises props by their ShakePropController component.
 */
#include "Codes/Levels/L091/Container/ViewController/DeskPropControllers.h"

#include <cmath>

#include "Codes/FlowMachine/SubscribeFlowEventCommand.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "MorvLib/Types/MinMaxExtensions.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L091::Container::ViewController {

using MorvLib::MVCContainer::Listen;

void ShakePropController::Start() {
    WaitInStudioContainer::StartingModel()->AdamState.Skip(1).Subscribe(*this, [this](EAdamState s) { OnAdamStateChanged(s); });
    Listen<Event::NotifyShakeArgs>(*this, [this](const Event::NotifyShakeArgs& e) { OnShake(e); });
    // OnShake and ShakeMajor both test simulated(), so this also makes shakes before "Interaction"
    // have no effect.
    if (auto* body = rb2d.get()) body->SetSimulated(false);
    SendWhileLive(FlowMachine::SubscribeFlowEventCommand(this));
}

void ShakePropController::OnInteractionEnter() {
    if (auto* body = rb2d.get()) body->SetSimulated(true);
}

// Only the angle of direction counts, its length is dropped: (0, 1) with a drawn variance of 10
// gives 100 degrees, so about (-0.17 m, 0.98 m).
engine::Vector2 ShakePropController::GetShakeForce(engine::Vector2 direction, float m) const {
    const float degrees = std::atan2(direction.y, direction.x) * 180.0f / engine::Mathf::PI + MorvLib::Types::MinMaxExtensions::RandomInRange(degreeVariance);
    const float radians = degrees * engine::Mathf::PI / 180.0f;
    return {std::cos(radians) * m, std::sin(radians) * m};
}

void ShakePropController::OnShake(const Event::NotifyShakeArgs& e) {
    if (disableShake) return;
    auto* body = rb2d.get();
    if (!body || !body->simulated()) return;
    float m = MorvLib::Types::MinMaxExtensions::RandomInRange(forceMagnitude);
    // True only within 45 degrees of straight left: (-1, 0.5) qualifies, (-0.5, 1) and the exact
    // diagonal (-1, 1) do not.
    if (e.Direction.x < -std::fabs(e.Direction.y)) m *= intoDeskMultiplier;
    body->AddForce(GetShakeForce(e.Direction, m), engine::ForceMode2D::Impulse);
}

void ShakePropController::OnAdamStateChanged(EAdamState adamState) {
    if (disableShake) return;
    if (adamState == EAdamState::Sleeping || adamState == EAdamState::ForcedSleeping) ShakeMajor();
}

// Uses its own full-circle angle, so neither degreeVariance nor intoDeskMultiplier plays a part. A
// draw of 2 with the default multiplier gives an impulse of 6.
void ShakePropController::ShakeMajor() {
    auto* body = rb2d.get();
    if (!body || !body->simulated()) return;
    const float m = majorMultiplier * MorvLib::Types::MinMaxExtensions::RandomInRange(forceMagnitude);
    const float radians = engine::Random::Range(0.0f, 360.0f) * engine::Mathf::PI / 180.0f;
    body->AddForce({std::cos(radians) * m, std::sin(radians) * m}, engine::ForceMode2D::Impulse);
}

void GravityTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    auto* prop = other.gameObject().GetComponent<ShakePropController>();
    if (!prop) return;
    if (auto* body = other.attachedRigidbody()) {
        body->SetGravityScale(grav);
        body->SetFreezeRotation(false);
        body->AddTorque(torque, engine::ForceMode2D::Impulse);
    }
    // Runs even when the collider has no attached body.
    prop->DisableShake();
}

bool TrashCanController::IsShakeProp(engine::Collider2D* other) {
    return other && other->gameObject().GetComponent<ShakePropController>() != nullptr;
}

void TrashCanController::Start() {
    auto* trigger = scoreTrigger.get();
    if (!trigger) return;
    engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (IsShakeProp(other)) AddScore();
    });
}

void TrashCanController::AddScore() {
    score += 1;
    // Equality, not >=, makes the unlock call once, on the 4th entry by default; later entries
    // only raise score. A prop that leaves and enters again counts again.
    if (score == scoreForAchievement) UnlockL091Achievement("L091_A1");
}

}  // namespace Codes::Levels::L091::Container::ViewController
