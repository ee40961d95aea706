#pragma once
// GameConst: the names of the game's own settings-store keys.
namespace Codes::Modules {

struct GameConst {
    static constexpr const char* SettingVolumeKey = "setting_volume";
    static constexpr const char* SettingSoundEffectKey = "setting_sound_effect";
    static constexpr const char* SettingResolutionKey = "setting_resolution";
    static constexpr const char* SettingFullscreenKey = "setting_fullscreen";
    static constexpr const char* SettingLanguageKey = "setting_language";  // declared, not used
    static constexpr const char* LevelStatusMapKey = "LevelStatusMap";
    static constexpr const char* AchievementStatusMapKey = "AchievementStatusMap";
    static constexpr const char* GameLinkStatusMapKey = "GameLinkStatusMap";
    static constexpr const char* GameUnlockLinkFlagStatusKey = "GameUnlockLinkFlagStatus";
    static constexpr const char* ForceMobileKey = "force_mobile";  // declared, not used
    // Read only: nothing in the game writes it.
    static constexpr const char* DefaultResolutionKey = "default_resolution";
};

}  // namespace Codes::Modules
