#pragma once
// LocalizationService: the game's localisation service, registered first at start-up. On its
// awake it makes the localisation use the current language (saved choice, else an accepted
// system language, else English); the per-frame operation has nothing to refresh yet.
#include <string>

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

// The localisation package's language switch.
struct Localized {
    // The language in use after the last ApplyCurrentLanguage.
    static inline std::string currentLanguage = "English";
    // Uses the language saved under "PlayerPrefs_Language"; when none was ever chosen, the
    // system language if it is accepted, else English.
    static void ApplyCurrentLanguage();
};

}  // namespace Codes::Modules::Localization
