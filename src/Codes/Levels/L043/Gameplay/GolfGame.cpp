/*
 * Lets balls drift on water and drop into a hole, then judges the order in which they dropped.
 * Each ball works out its own buoyancy and drag per physics step, while contacts with the hole's
 * trigger drive the controller's pull and drop test. A dropped ball is added to ballsInHole, which
 * both stops it being handled twice and supplies the count for the win test, the sink tween and
 * the draw order. A loss is only recorded at the drop; the board is restored when the lid reports
 * closed.
 */
#include "Codes/Levels/L043/Gameplay/GolfGame.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L043::Gameplay {

namespace tween = engine::tween;

// ---- a ball

void GolfBallUnit::Awake() {
    ballBody = gameObject().GetComponent<engine::Rigidbody>();
    ballColliders = gameObject().GetComponents<engine::Collider>();
    sortingGroup = gameObject().GetComponent<engine::SortingGroup>();
    // Position and rotation are kept in world space but scale in local space, so a reset gives the
    // right size only under the original parent.
    startPosition = transform().position();
    startRotation = transform().rotation();
    startLocalScale = transform().localScale();
    if (auto* g = sortingGroup.get()) startSortingOrder = g->sortingOrder();
}

// The ball spans z - r to z + r, and the part past the surface is divided by its height. With r =
// 1 and the surface at 0, z = -1 gives 0, z = 0 gives 0.5 and z = 1 gives 1. The radius must not
// be zero.
float GolfBallUnit::Submersion(float z) const {
    const float r = floaterRadius;
    return std::clamp(z + r - waterSurfaceZ, 0.0f, 2.0f * r) / (2.0f * r);
}

void GolfBallUnit::FixedUpdate() {
    if (isPhysicsDisabled) return;
    auto* body = ballBody.get();
    if (!body) return;
    const float s = Submersion(transform().position().z);
    // With gravity 10 and floatingForceMax 20 the force is +10 when dry, 0 at half submersion and
    // -10 when fully under, so a ball settles with its centre at the surface.
    body->AddForce({0, 0, gravity - s * floatingForceMax}, engine::ForceMode::Force);
    // Blends linearly between the dry and wet drag: 0.1 and 1.0 give 0.55 at half submersion.
    body->SetDrag(drag + s * (dragInWater - drag));
    body->SetAngularDrag(angularDrag + s * (angularDragInWater - angularDrag));
}

void GolfBallUnit::ApplyAccelerationForce(const engine::Vector3& acceleration) {
    if (auto* body = ballBody.get()) body->AddForce(acceleration, engine::ForceMode::Acceleration);
}

engine::Vector3 GolfBallUnit::GetVelocity() const {
    auto* body = ballBody.get();
    return body ? body->velocity() : engine::Vector3{};
}

// Switches body, colliders and flag together. The flag stops FixedUpdate adding forces, and
// cleared velocities make a ball start from rest when it is switched on again.
void GolfBallUnit::SetPhysicsEnabled(bool on) {
    if (auto* body = ballBody.get()) {
        if (on) {
            body->WakeUp();
            body->SetIsKinematic(false);
        } else {
            body->Sleep();
            body->SetIsKinematic(true);
        }
        body->SetVelocity({});
        body->SetAngularVelocity({});
    }
    for (auto* c : ballColliders) c->SetEnabled(on);
    isPhysicsDisabled = !on;
}

void GolfBallUnit::ResetToOriginal() {
    // A sink tween still running would go on overwriting the pose restored below.
    tween::Kill(transform());
    transform().SetPosition(startPosition);
    transform().SetRotation(startRotation);
    transform().SetLocalScale(startLocalScale);
    SetPhysicsEnabled(true);
    if (auto* g = sortingGroup.get()) g->SetSortingOrder(startSortingOrder);
}

void GolfBallUnit::DisablePhysicsAndSetIntoHole(engine::Transform& hole, int count) {
    SetPhysicsEnabled(false);
    transform().SetParent(&hole, true);
    tween::Scale(transform(), engine::Vector3{0.7f, 0.7f, 0.7f}, 0.5f).SetEase(engine::Ease::InOutCubic).SetTarget(transform());
    // The target is local to the hole, so the ball ends on its centre line. The draw order changes
    // at the end of the fall: the third ball gets -250 + 1 * 3 = -247.
    tween::LocalMove(transform(), {0, 0, fallDepth}, 0.5f).SetEase(engine::Ease::InOutCubic).SetTarget(transform()).OnComplete(*this, [this, count] {
        if (auto* g = sortingGroup.get()) g->SetSortingOrder(inHoleSortingOrder + inHoleSortingOrderIncrease * count);
    });
}

// ---- the game

void GolfGameController::Start() {
    balls.clear();
    if (auto* container = ballContainer.get()) balls = container->gameObject().GetComponentsInChildren<GolfBallUnit>();
    Container::WaitForCupNoodleContainer::StartingModel()->LidIsFullyClosed.Subscribe(*this, [this](bool closed) { OnLidClosedChanged(closed); });
    if (auto* h = hole.get()) {
        if (auto* trigger = h->gameObject().GetComponent<engine::Collider>()) {
            holeTrigger_ = trigger;
            holeListener_ = trigger->AddContactListener([this](engine::ContactEvent event, engine::Collider& other, const engine::Collision*) {
                // Stay, not enter, because the pull must be renewed each physics step and a ball
                // that is too fast must be tested again once it slows.
                if (event == engine::ContactEvent::TriggerStay) OnHoleTriggerStay(other);
            });
        }
    }
    if (auto* n = noodle.get()) {
        noodleStartLocalPosition = n->localPosition();
        noodleStartLocalRotation = n->localRotation();
    }
}

void GolfGameController::OnDestroy() {
    // The listener captures this controller, so it must not outlive it on the trigger.
    if (auto* trigger = holeTrigger_.get()) trigger->RemoveContactListener(holeListener_);
    holeTrigger_ = nullptr;
}

void GolfGameController::OnHoleTriggerStay(engine::Collider& other) { PullBallTowardsHole(other); }

void GolfGameController::StarBurst() {
    auto* h = hole.get();
    if (!h || !starParticle) return;
    engine::Instantiate(*starParticle, h, false);
    ++starBurstCount;
}

void GolfGameController::PullBallTowardsHole(engine::Collider& other) {
    auto* ball = other.gameObject().GetComponentInParent<GolfBallUnit>();
    auto* h = hole.get();
    // A ball already counted is skipped, otherwise a late contact would raise the count again.
    if (!ball || !h || std::find(ballsInHole.begin(), ballsInHole.end(), ball) != ballsInHole.end()) return;
    const engine::Vector3 offset = h->position() - ball->transform().position();
    const float d = offset.magnitude();
    // At the centre there is no direction to normalise, so a zero vector avoids dividing by almost
    // nothing.
    const engine::Vector3 direction = d <= 0.00001f ? engine::Vector3{} : offset / d;
    // With the default tuning the pull is 5 at distance 0, 2.5 at 1 and 1 at 4.
    ball->ApplyAccelerationForce(direction * PullAt(d));
    if (!(d < inHoleDistanceThreshold)) return;
    if (!(ball->GetVelocity().magnitude() < inHoleSpeedThreshold)) return;
    engine::Log::Info(ball->gameObject().name() + " is in hole!");
    ballsInHole.push_back(ball);
    // The count includes this ball, so with ten balls the final one must find n == 10; dropping as
    // the fourth loses.
    const int n = static_cast<int>(ballsInHole.size());
    if (ball->isFinalBall) {
        if (n == totalBallCount) {
            engine::Log::Info("Win!");
            if (!isGameLost) StarBurst();
            UnlockAchievement("L043_A3");
        } else {
            engine::Log::Info("Lose, need to reset");
            isGameLost = true;
        }
    } else if (!isGameLost) {
        StarBurst();
    }
    ball->DisablePhysicsAndSetIntoHole(*h, n);
    // Reads the flag after the branch above may have set it, so the ball that loses the game gives
    // no burst.
    if (!isGameLost) StarBurst();
}

void GolfGameController::OnLidClosedChanged(bool closed) {
    if (closed && isGameLost) ResetGame();
}

void GolfGameController::ResetGame() {
    for (auto* ball : balls) {
        // The parent goes back first, since the reset writes a local scale that would otherwise be
        // relative to the hole.
        if (auto* container = ballContainer.get()) ball->transform().SetParent(container, true);
        ball->ResetToOriginal();
    }
    // Balls left in this list would be ignored by the pull in the next round.
    ballsInHole.clear();
    if (auto* n = noodle.get()) {
        n->SetLocalPosition(noodleStartLocalPosition);
        n->SetLocalRotation(noodleStartLocalRotation);
    }
    isGameLost = false;
}

}  // namespace Codes::Levels::L043::Gameplay
