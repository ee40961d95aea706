/*
 * Turns a hard enough bump by the main actor into a wobble of the shelf, and the end of that
 * wobble into a drop command. The two halves share no fields: the animator's state links them.
 */
#include "Codes/Levels/L083/Gameplay/WineCabinet.h"

#include "Codes/Levels/L083/WaitForScoldingMainActorController.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L083::Gameplay {

const int WineCabinet::WobbleHash = engine::Animator::StringToHash("Wobble");

void WineCabinet::Start() {
    if (auto* trigger = bumpTrigger.get()) {
        engine::OnTriggerEnter2DAsObservable(trigger->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
            if (other && other->gameObject().GetComponent<WaitForScoldingMainActorController>()) OnBump(*other);
        });
    }
}

void WineCabinet::OnBump(engine::Collider2D& other) {
    auto* body = other.attachedRigidbody();
    // A collider without a body counts as speed 0. With the threshold at 0.5, a velocity of (0.3,
    // 0.4) has magnitude 0.5 and just wobbles the shelf.
    const float speed = body ? body->velocity().magnitude() : 0.0f;
    if (speed < impactVelocityThreshold) return;
    if (auto* shelf = shelfAnimator.get()) shelf->SetTrigger(WobbleHash);
}

void WineCabinetAnimatorStateBehavior::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    MorvLib::Core::Logger::D::Info("Wobble item animation completed! Dropping item (if any)...");
    SendWhileLive(Container::Command::DropItemCommand());
}

}  // namespace Codes::Levels::L083::Gameplay
