/*
 * Marks the object to survive scene loads, then turns the default event system off before the UI
 * one on, skipping unset references.
 */
#include "Codes/Modules/GamePersistentManager.h"

namespace Codes::Modules {

void GamePersistentManager::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    if (eventSystem) eventSystem->SetActive(false);
    if (uiEventSystem) uiEventSystem->SetActive(true);
}

}  // namespace Codes::Modules
