#pragma once
// LocalizationService: the game's localisation service, registered first at start-up. On its
// awake it makes the localisation use the current language (saved choice, else English); the
// per-frame operation has nothing to refresh yet.
//
// Localized: the language switch. ApplyCurrentLanguage takes the language saved under
// "PlayerPrefs_Language" (English when none was ever chosen: the device's language is not read
// yet) and applies it: every localised text element of the loaded scenes, inactive ones
// included, shows its term again. There are no localisation sources yet, so a term translates
// to itself; the first translation says so once, at Warning level.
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

    // The language in use after the last ApplyLanguage.
    static inline std::string currentLanguage = "English";

    // The saved language name; English when none is saved.
    static std::string GetCurrentLanguage();
    // Makes `language` the current language and shows every live localised text in it.
    static void ApplyLanguage(std::string_view language);
    static void ApplyCurrentLanguage();
    // The term in the current language (the term itself while there are no sources).
    static std::string GetTranslation(std::string_view term);
};

}  // namespace Codes::Modules::Localization
