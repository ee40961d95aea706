/*
 * Gathers the time the match flame rests on an item and lights the item once there is enough of
 * it. Trigger callbacks and the blocked flag of the shared model decide isFlameTouching, while
 * Update adds the time and calls the virtual DoBurnAction. Subclasses change what burning does, or
 * replace StartUp to listen to something else.
 */
#include "Codes/Levels/L082/Container/ViewController/FlammableBaseController.h"

#include "Codes/Levels/L082/Container/ViewController/MatchFlameController.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace Codes::Levels::L082::Container::ViewController {

bool FlammableBaseController::IsMatchFlame(const engine::Collider2D* other) {
    return other && other->gameObject().GetComponent<MatchFlameController>() != nullptr;
}

void FlammableBaseController::DoBurnAction() {
    if (auto* fire = defaultFireTransform.get()) fire->gameObject().SetActive(true);
}

// Update lights the item without zeroing burnTimer, so it is zeroed here to make the next contact
// count from the start.
void FlammableBaseController::Reset() {
    isFlameTouching = false;
    burnTimer = 0;
    if (auto* c = selfCollider.get()) c->SetEnabled(true);
}

void FlammableBaseController::Start() { StartUp(); }

void FlammableBaseController::StartUp() {
    selfCollider = gameObject().GetComponent<engine::Collider2D>();
    if (!isTriggerable) return;
    engine::OnTriggerStay2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* o) { OnFlameStay(o); });
    engine::OnTriggerExit2DAsObservable(gameObject()).Subscribe(*this, [this](engine::Collider2D* o) { OnFlameExit(o); });
    if (auto* model = InStoryContainer::StartingModel())
        model->MatchFlameIsBlocked.Subscribe(*this, [this](bool blocked) { OnFlameBlockedChanged(blocked); });
}

void FlammableBaseController::OnFlameStay(engine::Collider2D* other) {
    if (!IsMatchFlame(other)) return;
    auto* model = matchModel();
    // Stay reports repeat during a contact, so a flame that is unblocked while still on the item
    // begins counting again without leaving it.
    if (model && model->MatchFlameIsBlocked.Value()) return;
    isFlameTouching = true;
}

void FlammableBaseController::OnFlameExit(engine::Collider2D* other) {
    if (!IsMatchFlame(other)) return;
    isFlameTouching = false;
    burnTimer = 0;
}

void FlammableBaseController::OnFlameBlockedChanged(bool isBlocked) {
    if (!isBlocked || !isFlameTouching) return;
    isFlameTouching = false;
    burnTimer = 0;
}

void FlammableBaseController::Update() {
    if (!isTriggerable || !isFlameTouching) return;
    burnTimer += engine::Time::deltaTime();
    if (burnTimer < onFireTimeToBurn) return;
    DoBurnAction();
    // Clearing the flag keeps the next frame from lighting the item again; the disabled collider
    // keeps new stay reports from setting it back.
    isFlameTouching = false;
    if (auto* c = selfCollider.get()) c->SetEnabled(false);
}

void FlammableBaseController::LeaveHolder() {
    auto* holder = transform().parent();
    // A holder at the root has no parent, so the item then moves to the root itself.
    transform().SetParent(holder ? holder->parent() : nullptr, true);
}

}  // namespace Codes::Levels::L082::Container::ViewController
