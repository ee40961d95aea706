/*
 * Shows and hides one marker object that is created on demand and then reused.
 */
#include "Codes/Modules/InteractableSystem/Hints/InteractableHint.h"

#include "engine/scene/Prefab.h"
#include "engine/scene/Transform.h"

namespace Codes::Modules::InteractableSystem::Hints {

void InteractableHint::ShowHint() {
    if (!hintObject && _hintData && _hintData->hintPrefab) {
        hintObject = &engine::Instantiate(*_hintData->hintPrefab, &transform(), false);
    }
    if (auto* marker = hintObject.get()) {
        // Repeated on every show, so a marker that was moved meanwhile returns to the hint's own
        // origin.
        marker->transform().SetLocalPosition(engine::Vector3(0, 0, 0));
        marker->SetActive(true);
    }
}

void InteractableHint::HideHint() {
    if (auto* marker = hintObject.get()) marker->SetActive(false);
}

}  // namespace Codes::Modules::InteractableSystem::Hints
