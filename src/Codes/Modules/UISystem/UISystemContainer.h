#pragma once
// The UI system's MVC container: one UISystemModel (the reactive state of the persistent user
// interface) and one UISystemModule (the operations that change it). Every UI view controller
// (the UI system manager, the pause menu and its stickers, the fidget-toy units, the panels)
// takes UISystemContainer as its container. The container lives for the whole run, so every
// value keeps its last state across scenes.
//
// The model, when it is initialised, follows its half-shown flag: on every value (the current
// one at once included) each active UIInput of the loaded scenes is switched on when the flag
// is false and off when it is true. The inputs are found anew at each change.
#include <memory>
#include <string>

#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Types/MinMax.h"
#include "engine/rx/Disposable.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/core/Format.h"

namespace Codes::Modules::UISystem {

class UISystemModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<bool> isPauseMenuOpen{false};
    engine::ReactiveProperty<bool> isFidgetPanelOpen{false};
    engine::ReactiveProperty<int> queryOptionIndex{-1};
    engine::ReactiveProperty<int> menuRightOptionIndex{0};
    engine::ReactiveProperty<bool> isStickerCollecting{false};
    engine::ReactiveProperty<bool> isPauseMenuHalfShown{false};
    MorvLib::Types::MinMaxInt queryOptionRange{0, 0};
    MorvLib::Types::MinMaxInt menuRightOptionRange{0, 4};
    engine::ReactiveProperty<bool> isTutorialLevel{false};
    engine::ReactiveProperty<bool> isTutorialToyPanelEnabled{false};
    engine::ReactiveProperty<bool> isTutorialPauseMenuEnabled{false};
    engine::ReactiveProperty<bool> isConfigSettingOpen{false};
    engine::ReactiveProperty<bool> isLevelChooseOpen{false};

    ~UISystemModel() override { Dispose(); }
    // Ends every value's notifications.
    void Dispose();

protected:
    void OnInit() override;

private:
    engine::Disposable halfShownSubscription_;
};

class UISystemModule : public MorvLib::MVCContainer::AbstractModule {
public:
    // Inverts isPauseMenuOpen and logs " SwitchPauseMenu {0}" with the new value.
    void SwitchPauseMenu();
    void OpenPauseMenu();
    void ClosePauseMenu();
    void SetPauseMenuHalfShown(bool value);
    void OpenFidgetPanel();
    void CloseFidgetPanel();
    void SetTutorialMode(bool value);
    void SetEnableTutorialPauseMenu(bool value);
    void SetEnableTutorialToyPanel(bool value);
    void SetMenuRightOptionIndex(int index);
    // Not clamped.
    void SetQueryOptionIndex(int index);
    // Leaves the index as it is.
    void SetQueryOptionRange(int min, int max);
    // The index moved by `step`, clamped to the range (both ends included).
    void MoveQueryOptionDown(int step);
    void MoveQueryOptionUp(int step) { MoveQueryOptionDown(-step); }

protected:
    void OnInit() override {}

private:
    UISystemModel& model();
};

class UISystemContainer : public MorvLib::MVCContainer::AbstractGameContainer<UISystemContainer> {
public:
    void Init() override {
        AttachModel(std::make_shared<UISystemModel>());
        RegisterModule(std::make_shared<UISystemModule>());
    }
};

enum class ETimerOperation { OpenTimerPanel = 0, CloseTimerPanel = 1 };
ENGINE_ENUM_NAMES(ETimerOperation, "OpenTimerPanel", "CloseTimerPanel")

enum class EQueryServiceOperation { CreateQueryQuestion = 0, CreateOptions = 1 };
ENGINE_ENUM_NAMES(EQueryServiceOperation, "CreateQueryQuestion", "CreateOptions")

enum class EPauseCommonOperation { Resume = 0, ToTitle = 1, Settings = 2 };
ENGINE_ENUM_NAMES(EPauseCommonOperation, "Resume", "ToTitle", "Settings")

}  // namespace Codes::Modules::UISystem
