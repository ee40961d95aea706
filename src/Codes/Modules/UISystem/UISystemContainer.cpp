#include "Codes/Modules/UISystem/UISystemContainer.h"

#include <algorithm>

#include "Codes/Modules/InputSystem/UIInput.h"
#include "MorvLib/Core/Logger/D.h"
#include "engine/core/Ref.h"
#include "engine/scene/GameObject.h"

namespace Codes::Modules::UISystem {

using MorvLib::Core::Logger::D;
using MorvLib::Core::Logger::LogType;

namespace {

// Every active UI input of the loaded scenes, switched on (false) or off (true).
// An unlock's half-open notebook switches them off by design: while its sticker flies into the
// page (about 2.9 s from the unlock) the menu, fidget and query keys are refused, not queued, so
// Escape in that time opens no pause menu. UnlockStickerStack gives them back when the last
// sticker has landed.
void SwitchUIInputsForHalfShown(bool halfShown) {
    std::vector<engine::Ref<InputSystem::UIInput>> inputs;
    for (auto* input : engine::FindObjectsOfType<InputSystem::GameInput>(false)) {
        if (auto* ui = dynamic_cast<InputSystem::UIInput*>(input)) inputs.emplace_back(ui);
    }
    for (auto& input : inputs)
        if (input) input->SwitchInputEnabled(!halfShown);
}

}  // namespace

void UISystemModel::OnInit() {
    halfShownSubscription_.Dispose();
    halfShownSubscription_ = isPauseMenuHalfShown.Subscribe([](bool value) { SwitchUIInputsForHalfShown(value); });
}

void UISystemModel::Dispose() {
    halfShownSubscription_.Dispose();
    isPauseMenuOpen.Dispose();
    isFidgetPanelOpen.Dispose();
    queryOptionIndex.Dispose();
    menuRightOptionIndex.Dispose();
    isStickerCollecting.Dispose();
    isPauseMenuHalfShown.Dispose();
    isTutorialLevel.Dispose();
    isTutorialToyPanelEnabled.Dispose();
    isTutorialPauseMenuEnabled.Dispose();
    isConfigSettingOpen.Dispose();
    isLevelChooseOpen.Dispose();
}

UISystemModel& UISystemModule::model() {
    return *MorvLib::MVCContainer::ModelViewControllerExtension::GetModel<UISystemModel>(*this);
}

void UISystemModule::SwitchPauseMenu() {
    if (model().isPauseMenuOpen.Value()) ClosePauseMenu();
    else OpenPauseMenu();
    D::Log(" SwitchPauseMenu {0}", LogType::Information, engine::Color(1, 1, 1, 1), model().isPauseMenuOpen.Value());
}

void UISystemModule::OpenPauseMenu() { model().isPauseMenuOpen.SetValue(true); }
void UISystemModule::ClosePauseMenu() { model().isPauseMenuOpen.SetValue(false); }
void UISystemModule::SetPauseMenuHalfShown(bool value) { model().isPauseMenuHalfShown.SetValue(value); }
void UISystemModule::OpenFidgetPanel() { model().isFidgetPanelOpen.SetValue(true); }
void UISystemModule::CloseFidgetPanel() { model().isFidgetPanelOpen.SetValue(false); }
void UISystemModule::SetTutorialMode(bool value) { model().isTutorialLevel.SetValue(value); }
void UISystemModule::SetEnableTutorialPauseMenu(bool value) { model().isTutorialPauseMenuEnabled.SetValue(value); }
void UISystemModule::SetEnableTutorialToyPanel(bool value) { model().isTutorialToyPanelEnabled.SetValue(value); }
void UISystemModule::SetMenuRightOptionIndex(int index) { model().menuRightOptionIndex.SetValue(index); }
void UISystemModule::SetQueryOptionIndex(int index) { model().queryOptionIndex.SetValue(index); }
void UISystemModule::SetQueryOptionRange(int min, int max) { model().queryOptionRange = MorvLib::Types::MinMaxInt(min, max); }

void UISystemModule::MoveQueryOptionDown(int step) {
    UISystemModel& m = model();
    const int moved = m.queryOptionIndex.Value() + step;
    // Clamped like a float clamp: the lower end first, then the upper one.
    int clamped = moved;
    if (clamped < m.queryOptionRange.Min) clamped = m.queryOptionRange.Min;
    else if (clamped > m.queryOptionRange.Max) clamped = m.queryOptionRange.Max;
    m.queryOptionIndex.SetValue(clamped);
}

}  // namespace Codes::Modules::UISystem
