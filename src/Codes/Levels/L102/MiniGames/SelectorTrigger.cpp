/*
 * Filters a collider's contact events down to the selector's enter and exit, and does nothing for
 * a null trigger.
 */
#include "Codes/Levels/L102/MiniGames/SelectorTrigger.h"

#include "Codes/Levels/L102/Container/ViewController/SpendingMiniGameController.h"
#include "engine/core/Ref.h"

namespace Codes::Levels::L102::MiniGames {

void BindSelectorTrigger(engine::Component& owner, engine::Collider2D* trigger, std::function<void()> onEnter,
                         std::function<void()> onExit) {
    if (!trigger) return;
    engine::Ref<engine::Component> live(&owner);
    trigger->AddContactListener([live, onEnter = std::move(onEnter), onExit = std::move(onExit)](
                                    engine::ContactEvent2D event, engine::Collider2D& other, const engine::Collision2D*) {
        // The owner is tested before either callback runs, because callbacks may hold a raw
        // pointer to it, as those of SlotsMiniGameController::BindButtonTrigger do.
        if (!live.get() || !other.gameObject().GetComponent<Container::SelectorLocator>()) return;
        if (event == engine::ContactEvent2D::TriggerEnter) onEnter();
        if (event == engine::ContactEvent2D::TriggerExit) onExit();
    });
}

}  // namespace Codes::Levels::L102::MiniGames
