#include "Codes/Modules/Localization/LocalizationService.h"

#include <algorithm>

#include "Codes/Modules/GameLocalizationConst.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/localization/Localization.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Modules::Localization {

void LocalizationService::Awake() { Localized::ApplyCurrentLanguage(); }

std::string Localized::GetCurrentLanguage() {
    auto& store = engine::SettingsStore::Current();
    if (store.HasKey(LanguagePrefsKey)) return store.GetString(LanguagePrefsKey);
    engine::SystemLanguage device = engine::Application::systemLanguage();
    const auto& accepted = GameLocalizationConst::AcceptedSystemLanguages();
    bool isAccepted = std::find(accepted.begin(), accepted.end(), device) != accepted.end();
    std::string name(engine::SystemLanguageName(isAccepted ? device : engine::SystemLanguage::English));
    store.SetString(LanguagePrefsKey, name);
    store.Save();
    return name;
}

void Localized::ApplyLanguage(std::string_view language) {
    currentLanguage = language;
    if (engine::Engine::CurrentOrNull()) engine::Localization::SetCurrentLanguage(language);
}

void Localized::ApplyCurrentLanguage() { ApplyLanguage(GetCurrentLanguage()); }

std::string Localized::GetTranslation(std::string_view term) {
    if (!engine::Engine::CurrentOrNull()) return std::string(term);
    return engine::Localization::GetTranslation(term);
}

}  // namespace Codes::Modules::Localization
