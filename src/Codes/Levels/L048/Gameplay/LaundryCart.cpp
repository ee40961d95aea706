/*
 * Rolls the cart's wheels each frame from its body's velocity and switches its alternate sorting
 * as Adam enters and leaves an area. Start makes the subscriptions that drive both, and they are
 * independent: the wheels turn even when sorting is disabled or has no area.
 */
#include "Codes/Levels/L048/Gameplay/LaundryCart.h"

#include "Codes/Levels/L048/WaitForLaundryMainActorController.h"
#include "engine/time/Time.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"

namespace Codes::Levels::L048::Gameplay {

namespace {
// The controller is looked up on the collider's own object, and a null collider counts as not
// Adam.
bool IsAdamCollider(const engine::Collider2D* other) {
    return other && other->gameObject().GetComponent<WaitForLaundryMainActorController>() != nullptr;
}
}  // namespace

void LaundryCart::Start() {
    engine::UpdateAsObservable(*this).Subscribe(*this, [this](engine::Unit) { SpinWheels(engine::Time::deltaTime()); });
    if (!enableDynamicSorting) return;
    SetAlternateSorting(false);
    auto* area = altSortingTrigger.get();
    if (!area) return;
    engine::OnTriggerEnter2DAsObservable(area->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (IsAdamCollider(other)) SetAlternateSorting(true);
    });
    engine::OnTriggerExit2DAsObservable(area->gameObject()).Subscribe(*this, [this](engine::Collider2D* other) {
        if (IsAdamCollider(other)) SetAlternateSorting(false);
    });
}

void LaundryCart::SpinWheels(float deltaTime) {
    const auto* body = cartRigidbody.get();
    if (!body) return;
    // At the default speed 10, a body moving at 3 and a 0.02 s frame give 10 * 3 * 0.02 = 0.6
    // degrees; rolling left makes it negative.
    const float turn = wheelSpinSpeed * body->velocity().x * deltaTime;
    for (auto& wheel : wheels) {
        auto* t = wheel.get();
        if (!t) continue;
        auto angles = t->eulerAngles();
        angles.z += turn;
        t->SetEulerAngles(angles);
    }
}

void LaundryCart::SetAlternateSorting(bool on) {
    if (auto* group = alternateSortingPoint.get()) group->SetEnabled(on);
}

}  // namespace Codes::Levels::L048::Gameplay
