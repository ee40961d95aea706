/*
 * Runs the settings panel: it fades in and out, moves a selection through the rows, and applies
 * volume, language, window mode and resolution. Open refreshes the rows from the current settings;
 * Close plays the reverse tween and deactivates the object when that ends. The input handlers act
 * only while isOpened is set: up and down move the selection, while left, right and interaction
 * are handed on to the rows. DoButtonAction turns a row's value into a change of the matching
 * setting. The rows sit in a map by button index, built once on the first refresh, and the loader
 * at the end creates the panel from its prefab.
 */
#include "Codes/Modules/UISystem/ConfigSettings/ConfigSettingsController.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "Codes/Modules/AudioSystem/AudioKit.h"
#include "Codes/Modules/GameLocalizationConst.h"
#include "Codes/Modules/GameSettingManager.h"
#include "Codes/Modules/InputSystem/UIInput.h"
#include "Codes/Modules/UISystem/Navigation/MenuKeys.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "Codes/Modules/Localization/LocTextMeshElement.h"
#include "Codes/Modules/Localization/LocalizationService.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/scene/Screen.h"
#include "engine/async/Async.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/text/TextElement.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"

namespace Codes::Modules::UISystem {

using MorvLib::Core::Logger::D;
namespace MVC = MorvLib::MVCContainer;

// ---- creation ----------------------------------------------------------------------------

void ConfigSettingsController::Awake() {
    // Without an input controller the panel is not registered for input and nothing is switched on
    // here. The menu keys are added only when the controller already has its action set.
    if (auto* input = inputController.get()) {
        input->RegisterCommand(this);
        if (auto* actions = input->PlayerInputActions()) AddMenuKeys(*actions, EMenuBackButton::AlsoGamepadEast);
        input->SwitchInputEnabled(true);
        input->SetInputInternalState(true);
    }
}

MVC::IFrameworkContainer* ConfigSettingsController::Container() { return UISystemContainer::Container(); }

// ---- open and close ----------------------------------------------------------------------

void ConfigSettingsController::Open() {
    // Ends presses left over from an earlier showing. On the first open the rows are not collected
    // yet, so this does nothing.
    EndHolds();
    MVC::ModelViewControllerExtension::SendCommand(*this, ConfigSettingShowCommand(true));
    // The fidget system is turned off while the panel is shown; OnCloseFinished turns it on again.
    MVC::ModelViewControllerExtension::SendCommand(*this, ToggleFidgetSystemCommand(false));
    RefreshItems();
    isOpened = true;
    // A close tween killed here never finishes, so it no longer counts as running.
    isClosing = false;
    // Needed even when row 0 is already the current one, because this call also tells each row
    // about the selection.
    SetCurrentSelection(0);

    auto* group = canvasGroup.get();
    // Without a canvas group there is nothing to animate, but the panel already counts as open and
    // takes input.
    if (!group) return;
    engine::Transform& root = group->transform();
    // Both tweens must be gone before the start values are set, or they would go on writing over
    // them. They are killed without being completed, so a half-played close cannot reach
    // OnCloseFinished and deactivate the panel that was just reopened.
    engine::tween::Kill(*group, false);
    engine::tween::Kill(root, false);
    root.SetLocalScale(engine::Vector3(hideSize, hideSize, hideSize));
    group->alpha = 0.0f;
    // Unscaled time lets the panel animate even while the game's time is slowed or stopped.
    engine::tween::Scale(root, 1.0f, fadeInDuration).SetEase(engine::Ease::OutCubic).SetUnscaled();
    engine::tween::Fade(*group, 1.0f, fadeInDuration).SetEase(engine::Ease::OutCubic).SetUnscaled();
}

void ConfigSettingsController::Close() {
    // A second request during the fade-out is dropped; it would otherwise restart the tween from
    // full size.
    if (isClosing) return;
    isClosing = true;
    // Cleared before the fade starts, so the input handlers already ignore presses while the panel
    // disappears.
    isOpened = false;
    EndHolds();
    auto* group = canvasGroup.get();
    if (!group) {
        // There is no tween whose end could finish the close, so it is finished at once.
        OnCloseFinished();
        return;
    }
    engine::Transform& root = group->transform();
    engine::tween::Kill(*group, false);
    engine::tween::Kill(root, false);
    // A close that interrupts the opening tween starts from full size and opacity, not from the
    // values reached so far.
    root.SetLocalScale(engine::Vector3(1, 1, 1));
    group->alpha = 1.0f;
    engine::tween::Scale(root, hideSize, fadeOutDuration).SetEase(engine::Ease::InCubic).SetUnscaled();
    // Only the fade carries the completion handler, so the close is finished once although two
    // tweens run for the same duration. The captured reference reads empty if the panel is
    // destroyed before the fade ends.
    engine::tween::Fade(*group, 0.0f, fadeOutDuration)
        .SetEase(engine::Ease::InCubic)
        .SetUnscaled()
        .OnComplete([self = engine::Ref<ConfigSettingsController>(this)] {
            if (auto* panel = self.get()) panel->OnCloseFinished();
        });
}

// Sends the counterparts of the two commands from Open. isClosing has to be cleared here, or Close
// would refuse its next request. The object is deactivated last, after both commands have gone
// out.
void ConfigSettingsController::OnCloseFinished() {
    MVC::ModelViewControllerExtension::SendCommand(*this, ConfigSettingShowCommand(false));
    MVC::ModelViewControllerExtension::SendCommand(*this, ToggleFidgetSystemCommand(true));
    isClosing = false;
    gameObject().SetActive(false);
}

// ---- rows --------------------------------------------------------------------------------

ConfigSettingsClickableItem* ConfigSettingsController::Item(int index) const {
    // A null result covers three cases: the rows are not collected yet, no row has this index, or
    // the row has been destroyed since.
    if (!clickableItems) return nullptr;
    auto it = clickableItems->find(index);
    return it == clickableItems->end() ? nullptr : it->second.get();
}

int ConfigSettingsController::RowCount() const { return clickableItems ? static_cast<int>(clickableItems->size()) : 0; }

// The engaged optional marks that the pass has run, even if it found nothing, so rows added to
// clickableItemTransforms later are not picked up. Entries without a live transform or a row
// component are skipped.
void ConfigSettingsController::CollectClickableItems() {
    if (clickableItems) return;
    clickableItems.emplace();
    for (const auto& row : clickableItemTransforms) {
        auto* rowTransform = row.get();
        if (!rowTransform) continue;
        auto* item = rowTransform->gameObject().GetComponent<ConfigSettingsClickableItem>();
        if (!item) continue;
        const int index = item->ButtonIndex();
        // emplace leaves an existing entry in place: of two rows with index 3 the earlier in the
        // list stays, and it->second then names that one for the message.
        auto [it, added] = clickableItems->emplace(index, item);
        if (!added) {
            D::Err("ConfigSettingsController: the rows \"" + (it->second ? it->second->gameObject().name() : std::string()) +
                   "\" and \"" + item->gameObject().name() + "\" share the index " + std::to_string(index) +
                   "; the second one is left out");
        }
    }
}

// The rows must be collected before the first Item lookup. The casts below also give null for a
// missing row, so a panel without one of the sliders simply skips it.
void ConfigSettingsController::RefreshItems() {
    CollectClickableItems();
    auto& settings = AudioSystem::AudioKit::Settings();
    if (auto* music = dynamic_cast<ConfigSettingsSliderItem*>(Item(static_cast<int>(EConfigSettingsItem::Music))))
        music->SetSliderValue(settings.MusicVolume.Value());
    if (auto* sound = dynamic_cast<ConfigSettingsSliderItem*>(Item(static_cast<int>(EConfigSettingsItem::Sound))))
        sound->SetSliderValue(settings.SoundVolume.Value());
    RefreshFullscreenOption();
    RefreshLanguageOption();
    RefreshResolutionOption();
}

void ConfigSettingsController::RefreshFullscreenOption() {
    auto* row = dynamic_cast<ConfigSettingsOptionClickItem*>(Item(static_cast<int>(EConfigSettingsItem::Fullscreen)));
    if (!row) return;
    // The row shows what the window is. Showing it neither switches the window nor saves a
    // choice: only the player's choice (the row, Alt+Enter, the launch's flag) does.
    const int index = engine::Screen::fullScreen() ? 0 : 1;
    // Option 0 is fullscreen and option 1 is windowed, out of two.
    row->SetCurrentOptionIndexAndCount(index, 2);
    ShowFullscreenOption(*row, static_cast<float>(index));
}

void ConfigSettingsController::RefreshLanguageOption() {
    auto* row = dynamic_cast<ConfigSettingsOptionClickItem*>(Item(static_cast<int>(EConfigSettingsItem::Language)));
    if (!row) return;
    // The offered languages are rebuilt on each refresh, while languageInfoByName keeps its
    // entries and emplace ignores names it already holds.
    languageOptions.clear();
    const auto& supported = GameLocalizationConst::SupportedLanguages();
    const auto& inUse = GameLocalizationConst::LanguagesInUse();
    for (const LanguageInfo& info : supported)
        languageInfoByName.emplace(Localization::Localized::GetLanguageName(info.languageType), info);
    for (const LanguageInfo& info : supported)
        if (std::find(inUse.begin(), inUse.end(), info) != inUse.end()) languageOptions.push_back(info);

    const std::string current = Localization::Localized::GetCurrentLanguage();
    auto known = languageInfoByName.find(current);
    // A current language outside the supported list leaves the row and the language as they are.
    if (known == languageInfoByName.end()) return;
    auto position = std::find(inUse.begin(), inUse.end(), known->second);
    int index = position == inUse.end() ? -1 : static_cast<int>(position - inUse.begin());
    if (index < 0 || index >= static_cast<int>(languageOptions.size())) {
        // A supported language the row does not offer: the row's first entry (English) instead.
        D::Warning("ConfigSettingsController: the saved language \"" + current +
                   "\" is not offered; the settings show and apply " +
                   (languageOptions.empty() ? std::string("nothing")
                                            : Localization::Localized::GetLanguageName(languageOptions.front().languageType)));
        index = 0;
        if (languageOptions.empty()) return;
    }
    // This applies the language as well as showing it, so opening the panel with a language that
    // is not offered really switches to the first entry.
    SetLanguageOption(static_cast<float>(index));
    row->SetCurrentOptionIndexAndCount(index, static_cast<int>(languageOptions.size()));
}

// A new text goes to the front, so the one added last gets position 0: adding A and then B gives
// B, A. A text already listed keeps its place.
void ConfigSettingsController::AddResolutionOption(const std::string& text) {
    if (std::find(resolutionOptions.begin(), resolutionOptions.end(), text) != resolutionOptions.end()) return;
    resolutionOptions.insert(resolutionOptions.begin(), text);
    engine::Log::Info("Add resolution");
}

void ConfigSettingsController::RefreshResolutionOption() {
    auto* row = dynamic_cast<ConfigSettingsOptionClickItem*>(Item(static_cast<int>(EConfigSettingsItem::Resolution)));
    if (!row) return;
    AddResolutionOption(GameSettingManager::GetDefaultResolutionText());
    AddResolutionOption(GameSettingManager::GetResolutionText(true));
    // Position 0 remains when no resolution is stored, when the stored value is not a string (the
    // pointer form of any_cast then gives null and does not throw), or when its text is not in the
    // list.
    int index = 0;
    if (const std::any* value = GameSettingManager::GetValue(GameSettingManager::Catalog::Resolution)) {
        if (const auto* text = std::any_cast<std::string>(value)) {
            auto it = std::find(resolutionOptions.begin(), resolutionOptions.end(), *text);
            if (it != resolutionOptions.end()) index = static_cast<int>(it - resolutionOptions.begin());
        }
    }
    row->SetCurrentOptionIndexAndCount(index, static_cast<int>(resolutionOptions.size()));
    // Unlike the fullscreen refresh, this also writes the shown resolution back to the settings.
    SetResolutionOption(*row, static_cast<float>(index));
}

// ---- selection ---------------------------------------------------------------------------

void ConfigSettingsController::SetCurrentSelection(int selection) {
    // Holds end only on a real change of row; selecting the same row again leaves a held press
    // running.
    if (selection != currentSelection_) EndHolds();
    currentSelection_ = selection;
    RefreshSelection(selection);
}

// Does nothing before the rows are collected. The loop walks a copy of the map and checks each
// reference again, so a row destroyed by an earlier row's EndHold is skipped.
void ConfigSettingsController::EndHolds() {
    if (!clickableItems) return;
    const auto rows = *clickableItems;
    for (const auto& [index, row] : rows)
        if (auto* item = row.get()) item->EndHold();
}

void ConfigSettingsController::RefreshSelection(int selection) {
    if (!clickableItems || clickableItems->empty()) return;
    // A row's OnSelected may change nothing of the map; the copy keeps the walk safe all the same.
    const auto rows = *clickableItems;
    for (const auto& [index, row] : rows)
        if (auto* item = row.get()) item->OnSelected(selection);
}

// ---- actions -----------------------------------------------------------------------------

void ConfigSettingsController::DoButtonAction(ConfigSettingsClickableItem* item, float value) {
    // The meaning of value depends on the row: a volume for the sliders, an option's position for
    // language, fullscreen and resolution, and nothing for Return. A row whose index matches no
    // case throws, and the message carries its index and object name.
    if (!item) return;
    const int index = item->ButtonIndex();
    switch (index) {
        case static_cast<int>(EConfigSettingsItem::Music): SetMusicVolume(value); break;
        case static_cast<int>(EConfigSettingsItem::Sound): SetSoundVolume(value); break;
        case static_cast<int>(EConfigSettingsItem::Language): SetLanguageOption(value); break;
        case static_cast<int>(EConfigSettingsItem::Fullscreen): SetFullscreenOption(*item, value); break;
        case static_cast<int>(EConfigSettingsItem::Resolution): SetResolutionOption(*item, value); break;
        case static_cast<int>(EConfigSettingsItem::Return): ReturnBack(); break;
        default:
            throw std::out_of_range("buttonIndex: the settings panel has no row " + std::to_string(index) + " (\"" +
                                    item->gameObject().name() + "\")");
    }
}

// A negative value leaves the volume unchanged, while 0 is accepted as a volume.
void ConfigSettingsController::SetMusicVolume(float value) {
    if (value >= 0.0f) AudioSystem::AudioKit::Settings().MusicVolume.SetValue(value);
}

void ConfigSettingsController::SetSoundVolume(float value) {
    if (value >= 0.0f) AudioSystem::AudioKit::Settings().SoundVolume.SetValue(value);
}

// The value is a position in languageOptions, cut to a whole number, so 1.0 picks the second
// entry. A position outside the list, which includes every position while the list is empty, is
// logged and changes nothing.
void ConfigSettingsController::SetLanguageOption(float value) {
    const int index = static_cast<int>(value);
    if (index < 0 || index >= static_cast<int>(languageOptions.size())) {
        D::Err("ConfigSettingsController: no language at position " + std::to_string(index) + " of " +
               std::to_string(languageOptions.size()));
        return;
    }
    const engine::SystemLanguage language = languageOptions[index].languageType;
    Localization::Localized::SetLanguageByIndex(language);
    // The row shows the chosen language under its own name.
    if (auto* row = Item(static_cast<int>(EConfigSettingsItem::Language)))
        if (auto* label = row->gameObject().GetComponentInChildren<Localization::LocTextMeshElement>(true))
            label->SetTerm(LanguageOptionTerm(language));
}

// The term is the fixed prefix followed by the language's text, so a language added to the row
// needs a localization term of that form.
std::string ConfigSettingsController::LanguageOptionTerm(engine::SystemLanguage language) {
    return std::string(kLanguageOptionTermPrefix) + engine::ToText(language);
}

// Touches only the label: a value of 0 or below picks the first term, anything above 0 the second.
void ConfigSettingsController::ShowFullscreenOption(ConfigSettingsClickableItem& item, float value) {
    auto* label = item.gameObject().GetComponentInChildren<Localization::LocTextMeshElement>(true);
    if (label) label->SetTerm(fullScreenOptionTerms[value > 0.0f ? 1 : 0]);
}

void ConfigSettingsController::SetFullscreenOption(ConfigSettingsClickableItem& item, float value) {
    ShowFullscreenOption(item, value);
    // The setting counts the other way round from the row: option 0, fullscreen, is stored as 1
    // and option 1, windowed, as 0.
    GameSettingManager::SetValue(GameSettingManager::Catalog::Fullscreen, value > 0.0f ? 0 : 1);
}

void ConfigSettingsController::SetResolutionOption(ConfigSettingsClickableItem& item, float value) {
    const int index = static_cast<int>(value);
    if (index < 0 || index >= static_cast<int>(resolutionOptions.size())) {
        D::Err("ConfigSettingsController: no resolution at position " + std::to_string(index) + " of " +
               std::to_string(resolutionOptions.size()));
        return;
    }
    const std::string text = resolutionOptions[index];
    if (auto* shown = item.gameObject().GetComponentInChildren<engine::TextElement>(true)) shown->SetText(text);
    // The text is stored and not the position, because positions shift whenever
    // AddResolutionOption puts a new entry in front.
    GameSettingManager::SetValue(GameSettingManager::Catalog::Resolution, text);
}

void ConfigSettingsController::ReturnBack() {
    D::Info("Return back");
    Close();
}

// ---- input -------------------------------------------------------------------------------

void ConfigSettingsController::OnStartPerformUp(bool isPressed) {
    if (!isOpened || !isPressed) return;
    const int count = RowCount();
    if (count <= 0) return;
    int selection = currentSelection_ - 1;
    // Up from the first row wraps to the last: with 6 rows, 0 - 1 gives -1, which becomes 5. This
    // relies on the row indices running from 0 to count - 1 without gaps.
    if (selection < 0) selection = count - 1;
    SetCurrentSelection(selection);
}

void ConfigSettingsController::OnStartPerformDown(bool isPressed) {
    if (!isOpened || !isPressed) return;
    const int count = RowCount();
    if (count <= 0) return;
    int selection = currentSelection_ + 1;
    // Down from the last row wraps to the first: with 6 rows, 5 + 1 gives 6, which becomes 0.
    if (selection >= count) selection = 0;
    SetCurrentSelection(selection);
}

void ConfigSettingsController::OnStartPerformLeft(bool isPressed) {
    if (!isOpened) return;
    // Unlike up and down, releases are forwarded as well as presses, so the row can tell when a
    // hold ends.
    if (auto* row = Item(currentSelection_)) row->OnStartPerformLeft(isPressed);
    // The row that took the press may no longer be the selected one.
    if (!isPressed) EndHolds();
}

void ConfigSettingsController::OnStartPerformRight(bool isPressed) {
    if (!isOpened) return;
    if (auto* row = Item(currentSelection_)) row->OnStartPerformRight(isPressed);
    if (!isPressed) EndHolds();
}

void ConfigSettingsController::OnStartPerformInteraction(bool isPressed) {
    if (!isOpened || !clickableItems) return;
    // Each collected row gets the event, selected or not, so a row has to decide for itself
    // whether the press concerns it.
    const auto rows = *clickableItems;
    for (const auto& [index, row] : rows)
        if (auto* item = row.get()) item->OnStartPerformInteraction(isPressed);
}

void ConfigSettingsController::OnPerformMenu(bool isPressed) {
    if (!isOpened || !isPressed) return;
    D::Info("ConfigSettingsController: menu pressed on row " + std::to_string(currentSelection_));
    constexpr int kReturn = static_cast<int>(EConfigSettingsItem::Return);
    // Leaving by the menu key takes two steps: the first press moves the selection to the Return
    // row, and a press while that row is selected closes the panel.
    if (currentSelection_ == kReturn) {
        ReturnBack();
        return;
    }
    SetCurrentSelection(kReturn);
}

// ---- loading -----------------------------------------------------------------------------

engine::Task<engine::Ref<ConfigSettingsController>> ConfigSettingsLoad::LoadAsync(engine::Transform* root) {
    // The parent may be destroyed while the load is awaited; the reference then reads empty where
    // a raw pointer would dangle.
    engine::Ref<engine::Transform> parent(root);
    std::shared_ptr<engine::Prefab> prefab;
    try {
        prefab = co_await Loader::AssetsLoader::LoadAssetAsync<engine::Prefab>(ConfigSettingAndroidAddress, false);
    } catch (const std::exception&) {
        // A failed load is treated like a missing prefab, so the caller gets an empty reference
        // and not the exception.
        prefab = nullptr;
    }
    // Runs after success and failure alike, so the task gives up control here before it reports an
    // error or creates the panel.
    co_await engine::Yield();
    if (!prefab) {
        D::Err(kNotFound);
        co_return engine::Ref<ConfigSettingsController>();
    }
    engine::GameObject& instance = engine::Instantiate(*prefab, parent.get(), false);
    auto* controller = instance.GetComponent<ConfigSettingsController>();
    if (!controller) {
        D::Err(std::string(kNotFound) + " (" + ConfigSettingAndroidAddress + " has no settings controller)");
        // The instance already exists at this point and would stay behind under the parent if it
        // were not destroyed.
        engine::Destroy(instance);
        co_return engine::Ref<ConfigSettingsController>();
    }
    co_return engine::Ref<ConfigSettingsController>(controller);
}

}  // namespace Codes::Modules::UISystem
