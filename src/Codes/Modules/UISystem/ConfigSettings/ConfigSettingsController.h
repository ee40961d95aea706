#pragma once
// ConfigSettingsController: the settings panel (music and sound volume, language, full screen,
// resolution, return). UISystemManager loads it once under the UI canvas (ConfigSettingsLoad),
// shows its object and calls Open; later openings reuse it. While it is open the UI model's
// isConfigSettingOpen is true, which keeps the menu key away from the pause menu and covers the
// pause menu's right-side options.
//
// Rows (ConfigSettingsItems.h) are addressed by their ButtonIndex, the values of
// EConfigSettingsItem:
//   0 Music       slider   AudioKit's MusicVolume ("KEY_AUDIO_MANAGER_MUSIC_VOLUME"); values
//                          below 0 are ignored
//   1 Sound       slider   AudioKit's SoundVolume ("KEY_AUDIO_MANAGER_SOUND_VOLUME")
//   2 Language    option   the languages in use (English, Traditional Chinese, Simplified
//                          Chinese, Japanese), saved under "PlayerPrefs_Language" and applied;
//                          its choice text shows the language by its own name
//   3 Fullscreen  option   0 yes, 1 no; "setting_fullscreen" gets 1 or 0 and the screen mode is
//                          applied by the settings manager
//   4 Resolution  option   resolutionOptions: [largest, default, "1920x1080", "1280x720"] (an
//                          entry already listed is not added again), "setting_resolution"
//   5 Return      button   logs "Return back" and closes
// Any other index given to DoButtonAction throws std::out_of_range and changes nothing.
//
// Open: model flag on and the fidget system off; the rows are refreshed from the settings (the
// run's full-screen mode as the settings manager holds it, shown and applied without saving, never the
// window's mode of the moment; the current language and the resolution);
// row 0 is selected; the panel scales from hideSize and fades in (out-cubic, real time). Close:
// unless a close runs, the panel stops taking input at once and shrinks and fades out (in-cubic,
// real time); at the end the model flag goes off, the fidget system on, and the object hides.
//
// Input (its own UIInput, registered at creation with both switches on; ignored while closed):
// up and down move the selection, wrapping; left and right go to the selected row, the
// interaction press to every row (each checks whether it is the selected one); the menu press
// selects Return, or closes the panel when Return is selected already. A release of left or
// right, a change of selection and a close end the hold of every row (a slider held while the
// selection moved on stops with the release, not at its end).
//
// A saved language that the row does not offer (a supported one not in use, say "Korean") shows
// and applies English, the row's first entry. Two rows with one index: the second is named in an
// error and left out.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Codes/Modules/InputSystem/Actor/Base/InputActors.h"
#include "Codes/Modules/LanguageInfo.h"
#include "Codes/Modules/UISystem/ConfigSettings/ConfigSettingsItems.h"
#include "Codes/Modules/UISystem/UISystemManager.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class Transform;
}  // namespace engine
namespace Codes::Modules::InputSystem {
class UIInput;
}

namespace Codes::Modules::UISystem {

enum class EConfigSettingsItem { Music = 0, Sound = 1, Language = 2, Fullscreen = 3, Resolution = 4, Return = 5 };
ENGINE_ENUM_NAMES(EConfigSettingsItem, "Music", "Sound", "Language", "Fullscreen", "Resolution", "Return")

class ConfigSettingsController : public engine::Component,
                                 public IUISystemPanel,
                                 public MorvLib::MVCContainer::IViewController,
                                 public InputSystem::Actor::Base::IInputInteractionActor,
                                 public InputSystem::Actor::Base::IInputPressUpActor,
                                 public InputSystem::Actor::Base::IInputPressDownActor,
                                 public InputSystem::Actor::Base::IInputPressLeftActor,
                                 public InputSystem::Actor::Base::IInputPressRightActor,
                                 public InputSystem::Actor::Base::IInputMenuActor {
public:
    ENGINE_TYPE_NAME(ConfigSettingsController)

    static constexpr const char* kFullScreenYesTerm = "Label/ConfigMenu_FullScreenOptionYes";
    static constexpr const char* kFullScreenNoTerm = "Label/ConfigMenu_FullScreenOptionNo";
    // The language row's choice is the term of the language's own name:
    // "Label/ConfigMenu_LanguageOption_" + its name ("English", "ChineseSimplified", ...).
    static constexpr const char* kLanguageOptionTermPrefix = "Label/ConfigMenu_LanguageOption_";
    static std::string LanguageOptionTerm(engine::SystemLanguage language);

    // Scene data.
    std::vector<engine::Ref<engine::Transform>> clickableItemTransforms;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<InputSystem::UIInput> inputController;
    float fadeInDuration = 0.2f;
    float fadeOutDuration = 0.2f;
    float hideSize = 0.8f;

    // Run time.
    std::vector<std::string> fullScreenOptionTerms{kFullScreenYesTerm, kFullScreenNoTerm};
    std::vector<std::string> resolutionOptions{"1920x1080", "1280x720"};
    // The rows by ButtonIndex; made at the first opening.
    std::optional<std::map<int, engine::Ref<ConfigSettingsClickableItem>>> clickableItems;
    bool isOpened = false;
    bool isClosing = false;
    std::map<std::string, LanguageInfo> languageInfoByName;
    std::vector<LanguageInfo> languageOptions;

    void Awake() override;
    MorvLib::MVCContainer::IFrameworkContainer* Container() override;

    void Open() override;
    void Close() override;

    int CurrentSelection() const { return currentSelection_; }
    // Sets the selection and refreshes every row's circle.
    void SetCurrentSelection(int selection);
    void RefreshSelection(int selection);
    void RefreshItems();
    // The row of that index, or null.
    ConfigSettingsClickableItem* Item(int index) const;

    void DoButtonAction(ConfigSettingsClickableItem* item, float value);

    void OnStartPerformInteraction(bool isPressed) override;
    void OnStartPerformUp(bool isPressed) override;
    void OnStartPerformDown(bool isPressed) override;
    void OnStartPerformLeft(bool isPressed) override;
    void OnStartPerformRight(bool isPressed) override;
    void OnPerformMenu(bool isPressed) override;

private:
    void CollectClickableItems();
    void RefreshFullscreenOption();
    void RefreshLanguageOption();
    void RefreshResolutionOption();
    void AddResolutionOption(const std::string& text);
    void SetMusicVolume(float value);
    void SetSoundVolume(float value);
    void SetLanguageOption(float value);
    void SetFullscreenOption(ConfigSettingsClickableItem& item, float value);
    void ShowFullscreenOption(ConfigSettingsClickableItem& item, float value);
    void SetResolutionOption(ConfigSettingsClickableItem& item, float value);
    void ReturnBack();
    void OnCloseFinished();
    // Every row's EndHold: no hold outlives a release, a change of selection or a close.
    void EndHolds();
    int RowCount() const;

    int currentSelection_ = 0;
};

// Creates the settings panel from its template.
struct ConfigSettingsLoad {
    // The desktop layout; nothing loads it.
    static constexpr const char* ConfigSettingAddress = "Assets/_BuildSource/UIPrefabs/PauseMenus/Prefabs/ConfigSetting.prefab";
    // The phone layout, loaded on every platform.
    static constexpr const char* ConfigSettingAndroidAddress =
        "Assets/_BuildSource/UIPrefabs/PauseMenus/Prefabs/ConfigSettingAndroid.prefab";
    static constexpr const char* kNotFound = " the config setting panel asset is not found!";

    // Loads the phone layout (not cached) and instantiates it under `root`; empty after the error
    // kNotFound when there is no such template, or when the instance has no controller (the
    // instance is then destroyed). The template arrives at the end of the frame.
    static engine::Task<engine::Ref<ConfigSettingsController>> LoadAsync(engine::Transform* root);
};

}  // namespace Codes::Modules::UISystem
