#pragma once
// BuildVersionManager: loads the platform's BuildVersionConfig when registered and answers the
// questions by which menus and the pause look differ between builds.
#include <memory>
#include <string>

#include "Codes/Modules/BuildVersion/Configs/BuildVersionConfig.h"
#include "MorvLib/Core/Singleton/Singleton.h"

namespace Codes::Modules::BuildVersion {

class BuildVersionManager : public MorvLib::Core::Singleton::Singleton<BuildVersionManager>,
                            public MorvLib::Core::Singleton::Interface::ISingletonAwake {
public:
    MORV_SINGLETON_NAME(BuildVersionManager)

    // "BuildVersionConfigs/" + "Android" (Android and iPhone) or "Windows" (any other platform)
    // + "BuildVersionConfig".
    static std::string ConfigPath();

    // Loads the config; a missing one is logged and kept null.
    void Awake() override;

    // false when no config was loaded.
    bool HideGamePauseEffect() const { return config_ && config_->hideGamePauseEffect; }
    bool ShouldHideWishList() const { return true; }
    bool ShouldHideExtraMenuOption() const { return false; }
    bool UseFullOptionRange() const { return false; }

    const std::shared_ptr<Configs::BuildVersionConfig>& config() const { return config_; }

private:
    std::shared_ptr<Configs::BuildVersionConfig> config_;
};

}  // namespace Codes::Modules::BuildVersion
