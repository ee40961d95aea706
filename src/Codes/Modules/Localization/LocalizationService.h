#pragma once
// LocalizationService: the game's localisation service, registered first at start-up. On its
// awake it makes the localisation use the current language (saved choice, else the device's
// language when the game accepts it, else English); the per-frame operation has nothing to do.
//
// Localized: the language switch over the engine's localisation (engine/localization).
// GetCurrentLanguage gives the name saved under "PlayerPrefs_Language"; on a first run (no
// name saved) it takes the device's system language when it is one of
// GameLocalizationConst::AcceptedSystemLanguages, else English, and stores and saves that name,
// so the first run fixes the language. ApplyLanguage makes the name the engine's current
// language when the sources hold it (else the language stays), which re-translates every live
// localised text and font. GetTranslation is the engine's translation of a term.
#include <string>
#include <string_view>

#include "MorvLib/Core/Singleton/Singleton.h"

namespace Codes::Modules::Localization {

class LocalizationService : public MorvLib::Core::Singleton::Singleton<LocalizationService>,
                            public MorvLib::Core::Singleton::Interface::ISingletonAwake,
                            public MorvLib::Core::Singleton::Interface::ISingletonUpdate {
public:
    MORV_SINGLETON_NAME(LocalizationService)
    void Awake() override;
    void Update() override {}
};

struct Localized {
    static constexpr const char* LanguagePrefsKey = "PlayerPrefs_Language";

    // The language name last applied (whether the sources hold it or not).
    static inline std::string currentLanguage = "English";

    // The saved language name; on a first run the default (see above), stored and saved.
    static std::string GetCurrentLanguage();
    // Makes `language` the current language of the localisation when its sources hold it.
    static void ApplyLanguage(std::string_view language);
    static void ApplyCurrentLanguage();
    // The term in the current language, parameter values translated too; the term itself
    // (after the engine's once-per-term warning) when it has no text.
    static std::string GetTranslation(std::string_view term);
};

}  // namespace Codes::Modules::Localization
