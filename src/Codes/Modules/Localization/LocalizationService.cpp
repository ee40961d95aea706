#include "Codes/Modules/Localization/LocalizationService.h"

#include "Codes/Modules/Localization/LocTextMeshElement.h"
#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/storage/SettingsStore.h"

namespace Codes::Modules::Localization {

void LocalizationService::Awake() { Localized::ApplyCurrentLanguage(); }

std::string Localized::GetCurrentLanguage() {
    auto& store = engine::SettingsStore::Current();
    std::string saved = store.HasKey(LanguagePrefsKey) ? store.GetString(LanguagePrefsKey) : std::string();
    return saved.empty() ? std::string("English") : saved;
}

void Localized::ApplyLanguage(std::string_view language) {
    currentLanguage = language;
    if (!engine::Engine::CurrentOrNull()) return;
    for (LocTextMeshElement* element : engine::FindObjectsOfType<LocTextMeshElement>(true)) element->Localize();
}

void Localized::ApplyCurrentLanguage() { ApplyLanguage(GetCurrentLanguage()); }

std::string Localized::GetTranslation(std::string_view term) {
    static bool told = false;
    if (!told && !term.empty()) {
        told = true;
        engine::Log::Warning("Localized: there are no localisation sources yet; texts show their terms (first: \"" +
                             std::string(term) + "\")");
    }
    return std::string(term);
}

}  // namespace Codes::Modules::Localization
