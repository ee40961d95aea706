/*
 * Registers the pointer as the input's move actor, swaps its cursor on trigger contacts and plays
 * a two-part squash on each press. The two halves of the squash are chained: the first tween's
 * completion starts the second.
 */
#include "Codes/Levels/L025/WaitForOnlineShoppingMainActor.h"

#include "Codes/Levels/L025/Container/App/BrowserApp.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Interactables/InteractableItemStatic.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace Codes::Levels::L025 {

namespace tween = engine::tween;

void WaitForOnlineShoppingMainActor::InitActor() {
    AbstractMouseMainActorController::InitActor();
    // Depth stays at 1, so the squash changes only x and y.
    clickedScale = engine::Vector3(clickScale, clickScale, 1);
    if (auto* input = GetInputController()) {
        input->RegisterCommand(static_cast<Modules::InputSystem::Actor::Base::IInputMoveActor*>(this));
        SwitchInputEnabled(true);
    }
}

bool WaitForOnlineShoppingMainActor::IsClickableCollider(const engine::Collider2D& collider) {
    const engine::GameObject& go = collider.gameObject();
    return go.GetComponent<Container::App::BrowserAppClickableItem>() != nullptr ||
           go.GetComponent<Modules::InteractableSystem::Interactables::InteractableItemStatic>() != nullptr;
}

void WaitForOnlineShoppingMainActor::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsClickableCollider(other)) SetCursor(ECursor::Hand);
}

void WaitForOnlineShoppingMainActor::OnTriggerExit2D(engine::Collider2D& other) {
    if (IsClickableCollider(other)) SetCursor(ECursor::Arrow);
}

void WaitForOnlineShoppingMainActor::PerformInteraction(bool isPressed) {
    AbstractMouseMainActorController::PerformInteraction(isPressed);
    if (!isPressed) return;
    // Stopping the running tweens first keeps a quick second press from having an old grow-back
    // and a new squash drive the scale together.
    tween::Kill(transform());
    // With the default values the pointer reaches 0.9 after 0.05 s and is back at 1 after 0.1 s.
    tween::Scale(transform(), clickedScale, clickTime * 0.5f).OnComplete(*this, [this] { RestoreClickScale(); });
}

void WaitForOnlineShoppingMainActor::RestoreClickScale() { tween::Scale(transform(), engine::Vector3(1, 1, 1), clickTime * 0.5f); }

}  // namespace Codes::Levels::L025
