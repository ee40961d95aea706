#pragma once
// The title screen ("L000Title"): its container, model, option enumeration, commands and event,
// and the base of its view controllers.
//
// The model holds the option the arrow points at and whether the start button's wait is over.
// Only the commands write it: ChangeOptionCommand moves or sets the option (Start only once the
// button is active), ActivateStartButtonCommand ends the wait, ConfirmSelectedCommand sends
// NotifySelectOptionArgs with the option. The container is made on first use and kept for the
// whole run, so a second visit of the title finds the button active and the option as left.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/math/Vector2.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/core/Format.h"

namespace Codes::Levels::L000Title {

enum class EOptionType : int { Settings = 0, Exit = 1, Start = 2 };
ENGINE_ENUM_NAMES(EOptionType, "Settings", "Exit", "Start")

class ChangeOptionCommand;
class ActivateStartButtonCommand;

class GameTitleModel : public MorvLib::MVCContainer::AbstractModel {
public:
    // The option the arrow points at.
    const engine::ReactiveProperty<EOptionType>& SelectedOption() const { return selectedOption_; }
    // The wait is over and the start button may be used.
    const engine::ReactiveProperty<bool>& IsStartButtonActive() const { return isStartButtonActive_; }

protected:
    void OnInit() override {}

private:
    friend class ChangeOptionCommand;
    friend class ActivateStartButtonCommand;
    engine::ReactiveProperty<EOptionType> selectedOption_{EOptionType::Settings};
    engine::ReactiveProperty<bool> isStartButtonActive_{false};
};

using GameTitleContainer = Common::Kit::LevelContainer<GameTitleModel>;
// What every component of the title shares: its container and its model.
using GameTitleContainerUser = Common::Kit::LevelContainerUser<GameTitleContainer>;

// Sent by ConfirmSelectedCommand with the option selected at that moment.
class NotifySelectOptionArgs : public MorvLib::Module::SimpleEvent::SimpleEventArgs {
public:
    explicit NotifySelectOptionArgs(EOptionType option) : selectedOption_(option) {}
    EOptionType SelectedOption() const { return selectedOption_; }

private:
    EOptionType selectedOption_;
};

// Moves the selection by a direction, or sets it to an option.
//   A direction of (about) zero length (squared length below 1e-10) selects targetOption.
//   Right or down (x > 0 or y < 0) goes to the next option: Settings, Exit, Start, Settings...
//   Else left or up (x < 0 or y > 0) goes to the previous one; from Settings to Start only while
//   the start button is active, otherwise the selection stays.
//   Start is written only while the start button is active; otherwise nothing changes.
class ChangeOptionCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit ChangeOptionCommand(engine::Vector2 direction) : moveDirection(direction) {}
    explicit ChangeOptionCommand(EOptionType option) : targetOption(option) {}

    engine::Vector2 moveDirection{0, 0};
    EOptionType targetOption = EOptionType::Settings;

protected:
    void OnExecute() override;
};

// Sends NotifySelectOptionArgs with the current option.
class ConfirmSelectedCommand : public MorvLib::MVCContainer::AbstractCommand {
protected:
    void OnExecute() override;
};

// Ends the wait: the start button becomes active.
class ActivateStartButtonCommand : public MorvLib::MVCContainer::AbstractCommand {
protected:
    void OnExecute() override;
};

// The base of the title's view controllers: hands out the title's container.
using GameTitleViewController = Common::Kit::LevelViewController<GameTitleContainer>;

}  // namespace Codes::Levels::L000Title
