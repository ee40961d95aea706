/*
 * Decides which language the game shows, stores that choice in the player preferences and passes
 * it to the engine. Localized holds the stateless steps plus one static, the first-run default.
 * LocalizationService drives them at start-up and on each change: it records the name, saves and
 * applies it, then refreshes the scene's localised elements. Engine-dependent steps first test for
 * a running engine and fall back to a neutral result without one.
 */
#include "Codes/Modules/Localization/LocalizationService.h"

#include <algorithm>

#include "Codes/Modules/GameLocalizationConst.h"
#include "Codes/Modules/Localization/AbstractLocalizeElement.h"
#include "Codes/Modules/Localization/LocStylishFontConfig.h"
#include "MorvLib/Core/Base/Utils/PlayerPrefsUtility.h"
#include "engine/scene/Application.h"
#include "engine/scene/Engine.h"
#include "engine/localization/LanguageSource.h"
#include "engine/localization/Localization.h"
#include "engine/scene/GameObject.h"

namespace Codes::Modules::Localization {

using MorvLib::Core::Base::Utils::PlayerPrefsUtility;

std::string Localized::GetCurrentLanguage() {
    if (SelectedSystemLanguage == engine::SystemLanguage::Unknown) {
        // English is stored before the device is looked at, so it remains when either test below
        // fails. It also ends the Unknown state, so the choice is made once: a first call without
        // a running engine settles on English, because HasOwnTexts is then false.
        SelectedSystemLanguage = engine::SystemLanguage::English;
        const engine::SystemLanguage device = engine::Application::systemLanguage();
        const auto& inUse = GameLocalizationConst::AcceptedSystemLanguages();
        if (std::find(inUse.begin(), inUse.end(), device) != inUse.end() && HasOwnTexts(GetLanguageName(device)))
            SelectedSystemLanguage = device;
    }
    // The default only matters while no name is saved. With "French" saved, an English default is
    // ignored.
    return PlayerPrefsUtility::GetString(LanguagePrefsKey, GetLanguageName(SelectedSystemLanguage));
}

bool Localized::HasOwnTexts(std::string_view language) {
    if (!engine::Engine::CurrentOrNull()) return false;
    for (const auto& source : engine::Localization::Sources()) {
        if (!source) continue;
        const int index = source->GetLanguageIndex(language);
        if (index < 0) continue;
        // A term may hold fewer texts than the source has languages, so the index is checked
        // against each term's list before it is read. One non-empty text is enough.
        for (const engine::TermData& term : source->terms())
            if (term.type == engine::TermType::Text && index < static_cast<int>(term.texts.size()) && !term.texts[index].empty())
                return true;
    }
    return false;
}

std::string Localized::GetLanguageName(engine::SystemLanguage language) {
    return std::string(engine::SystemLanguageName(language));
}

std::string Localized::GetLanguageName(int language) { return std::string(engine::SystemLanguageName(language)); }

void Localized::SetLanguageByIndex(engine::SystemLanguage language) { SetLanguage(GetLanguageName(language)); }

void Localized::SetLanguageByIndex(int language) { SetLanguage(GetLanguageName(language)); }

// The name is saved first and whatever the outcome of ApplyLanguage, which may return without
// switching.
void Localized::SetLanguage(std::string_view language) {
    PlayerPrefsUtility::SetString(LanguagePrefsKey, std::string(language));
    ApplyLanguage(language);
}

void Localized::ApplyLanguage(std::string_view language) {
    if (!engine::Engine::CurrentOrNull()) return;
    if (!engine::Localization::HasLanguage(language, true, true)) return;
    engine::Localization::SetCurrentLanguage(language);
}

void Localized::ApplyCurrentLanguage() { ApplyLanguage(GetCurrentLanguage()); }

std::string Localized::GetTranslation(std::string_view term, bool dontLocalizeParameters) {
    if (!engine::Engine::CurrentOrNull()) return std::string(term);
    engine::TranslateOptions options;
    // The engine's option has the opposite sense of this parameter, hence the negation.
    options.localizeParameters = !dontLocalizeParameters;
    return engine::Localization::GetTranslation(term, options);
}

std::vector<std::string> Localized::GetAllLanguages() { return engine::Localization::GetAllLanguages(true); }

bool Localized::UpdateSources() { return engine::Localization::UpdateSources(); }

void LocalizationService::Awake() {
    // On a first run this also writes the default's name to the preferences, since SetLanguage
    // saves whatever it is given.
    SetLanguage(Localized::GetCurrentLanguage());
    // Styled materials can be handed out only from here on; GetStylishMaterial answers null before
    // this load.
    LocStylishFontConfigLoader::Init();
}

// The order matters: the engine switches before the elements are refreshed, so an UpdateText that
// asks for a translation gets the new language. currentLanguage holds the requested name even when
// the sources lack it and the engine stays with the old one.
void LocalizationService::SetLanguage(std::string_view language) {
    LocalizationService* service = Instance();
    service->currentLanguage = std::string(language);
    Localized::SetLanguage(language);
    service->RefreshLocalizeElements(language);
}

void LocalizationService::RefreshLocalizeElements(std::string_view) {
    if (!engine::Engine::CurrentOrNull()) return;
    for (AbstractLocalizeElement* element : engine::FindObjectsOfType<AbstractLocalizeElement>(_alsoUpdateInactiveLocalizeUI))
        element->UpdateText();
}

std::shared_ptr<engine::Material> LocalizationService::GetStylishMaterial(const std::shared_ptr<engine::FontAsset>& font,
                                                                          int index) {
    return LocStylishFontConfigLoader::GetMaterial(font, index);
}

}  // namespace Codes::Modules::Localization
