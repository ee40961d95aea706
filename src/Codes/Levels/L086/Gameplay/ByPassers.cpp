/*
 * Spawns travellers on a timer and walks each one across the hall until it is destroyed. The
 * generator copies its template and hands the copy its turning and collider points through
 * SetPoints. From there the copy's moveState drives it: a change picks animation and speed, Update
 * compares the position with those points, and FixedUpdate applies the speed.
 */
#include "Codes/Levels/L086/Gameplay/ByPassers.h"

#include "Codes/Levels/L086/Container/ViewController/GateControllers.h"
#include "engine/core/Random.h"
#include "engine/time/Time.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L086::Gameplay {

void ByPasserMovement::SetPoints(const engine::Vector3& end, const engine::Vector3& disableCollider, const engine::Vector3& enableCollider) {
    endPosition = end;
    disableColliderPosition = disableCollider;
    enableColliderPosition = enableCollider;
}

std::string ByPasserMovement::SkinFor(float r, int n) {
    // A draw of exactly 0.5 counts as female; r = 0.7 with n = 2 gives "Bypasser_Male_Normal2".
    return std::string("Bypasser_") + (r > 0.5f ? "Male" : "Female") + "_Normal" + std::to_string(n);
}

void ByPasserMovement::RandomizeSkin() {
    const float r = engine::Random::value();
    const int n = engine::Random::Range(0, 3);
    if (auto* spine = spineBaseController.get()) spine->SetSkin(SkinFor(r, n));
}

void ByPasserMovement::Start() {
    bodyCollider = gameObject().GetComponent<engine::Collider2D>();
    RandomizeSkin();
    // Subscribing calls the handler at once with Walk, which starts the walk animation and sets
    // currentSpeed before any state change.
    moveState.Subscribe(*this, [this](EByPasserState state) { OnMoveStateChanged(state); });
    if (auto* body = bodyCollider.get()) body->SetEnabled(false);
}

void ByPasserMovement::OnMoveStateChanged(EByPasserState state) {
    const bool standing = state == EByPasserState::OnBelt;
    if (auto* spine = spineBaseController.get()) spine->ForcePlayAnimation(standing ? idleAnimName : walkAnimName, 1, true, false, true);
    currentSpeed = state == EByPasserState::Walk ? normalSpeed : standing ? onBeltSpeed : walkDownSpeed;
}

void ByPasserMovement::CheckProgress() {
    const engine::Vector3 p = transform().localPosition();
    auto* body = bodyCollider.get();
    if (p.x < enableColliderPosition.x && body && !(body->enabled() && body->gameObject().activeInHierarchy())) body->SetEnabled(true);
    // Holds on every later frame too, but setting the same state again notifies nobody, so the
    // animation isn't restarted.
    if (p.x < endPosition.x) moveState.SetValue(EByPasserState::WalkDown);
    // Must follow the enabling test: low down, both conditions hold, and the reverse order would
    // end each frame with the collider on.
    if (p.y < disableColliderPosition.y && body && body->enabled() && body->gameObject().activeInHierarchy()) body->SetEnabled(false);
    if (p.y < endPosition.y) engine::Destroy(gameObject());
}

// The speed is an offset per physics step, not scaled by time, so changing the step rate changes
// the walking pace.
void ByPasserMovement::Move() { transform().Translate(currentSpeed, true); }

void ByPasserMovement::OnWalkWayEnter(engine::Collider2D& other) {
    // Requiring Walk keeps a traveller already turning down from being put back on the belt.
    if (other.gameObject().GetComponent<Container::ViewController::WalkWayController>() && moveState.Value() == EByPasserState::Walk)
        moveState.SetValue(EByPasserState::OnBelt);
}

void ByPasserMovement::OnWalkWayExit(engine::Collider2D& other) {
    if (other.gameObject().GetComponent<Container::ViewController::WalkWayController>() && moveState.Value() == EByPasserState::OnBelt)
        moveState.SetValue(EByPasserState::Walk);
}

void ByPasserGenerator::TickSpawnTimer() {
    spawnDuration -= engine::Time::deltaTime();
    if (spawnDuration >= 0) return;
    auto* up = spawnPointUp.get();
    auto* down = spawnPointDown.get();
    auto* left = endPointLeft.get();
    auto* right = endPointRight.get();
    // Returns before the timer is redrawn, so with a reference missing the spawn is tried again
    // every frame.
    if (!byPasser || !up || !down || !left || !right) return;
    const float y = engine::Random::Range(up->position().y, down->position().y);
    auto& copy = engine::Instantiate(*byPasser, &transform(), true);
    copy.transform().SetPosition({up->position().x, y, 0});
    copy.SetActive(true);
    const float x = engine::Random::Range(left->localPosition().x, right->localPosition().x);
    if (auto* movement = copy.GetComponent<ByPasserMovement>()) {
        movement->SetPoints({x, left->localPosition().y, 0}, disableColliderPoint ? disableColliderPoint->localPosition() : engine::Vector3{},
                            enableColliderPoint ? enableColliderPoint->localPosition() : engine::Vector3{});
    }
    spawnDuration = engine::Random::Range(spawnDurationInterval.Min, spawnDurationInterval.Max);
}

}  // namespace Codes::Levels::L086::Gameplay
