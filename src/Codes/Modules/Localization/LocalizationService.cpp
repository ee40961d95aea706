#include "Codes/Modules/Localization/LocalizationService.h"

#include "engine/storage/SettingsStore.h"

namespace Codes::Modules::Localization {

void LocalizationService::Awake() { Localized::ApplyCurrentLanguage(); }

void Localized::ApplyCurrentLanguage() {
    auto& store = engine::SettingsStore::Current();
    // The engine reports no device language, so a first run starts in English.
    currentLanguage = store.HasKey("PlayerPrefs_Language") ? store.GetString("PlayerPrefs_Language") : "English";
    if (currentLanguage.empty()) currentLanguage = "English";
}

}  // namespace Codes::Modules::Localization
