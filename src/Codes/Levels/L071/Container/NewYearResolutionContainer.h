#pragma once
// Level L071 ("L071", New Year's resolutions): five short timed minigames, one per resolution,
// played one after another while a countdown tower counts the level's 145 seconds down. The
// container, its model (the level keeps no shared state: the model is empty), and the commands
// and events through which the flow, Adam, the sequencer, the thinking bubble and the minigames
// talk. Every command sends exactly one event, with the command as its sender.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"

namespace Codes::Levels::L071 {

namespace Kit = Common::Kit;

namespace Container::Model {
class NewYearResolutionModel : public MorvLib::MVCContainer::AbstractModel {
protected:
    void OnInit() override {}
};
}  // namespace Container::Model

namespace Container {
using NewYearResolutionContainer = Kit::LevelContainer<Model::NewYearResolutionModel>;
using NewYearResolutionContainerUser = Kit::LevelContainerUser<NewYearResolutionContainer>;
// The base of the level's controllers that talk to the container.
using NewYearResolutionViewController = Kit::LevelViewController<NewYearResolutionContainer>;
// The level's interactable base (no item of the level derives from it yet).
using NewYearResolutionInteractable = Kit::LevelInteractable<NewYearResolutionContainer>;
}  // namespace Container

namespace Container::Event {
using MorvLib::Module::SimpleEvent::SimpleEventArgs;
class NotifyToggleResolutionMiniGameArgs : public SimpleEventArgs {
public:
    NotifyToggleResolutionMiniGameArgs() = default;
    explicit NotifyToggleResolutionMiniGameArgs(bool isOpen) : isOpen(isOpen) {}
    bool isOpen = false;
};
class NotifyStartResolutionTimerArgs : public SimpleEventArgs {
public:
    NotifyStartResolutionTimerArgs() = default;
    explicit NotifyStartResolutionTimerArgs(float duration) : duration(duration) {}
    float duration = 0.0f;
};
class NotifyResolveResolutionArgs : public SimpleEventArgs {};
class NotifyFinishResolutionMiniGameArgs : public SimpleEventArgs {
public:
    NotifyFinishResolutionMiniGameArgs() = default;
    explicit NotifyFinishResolutionMiniGameArgs(bool success) : success(success) {}
    bool success = false;
};
class NotifyChangeNumCoinsArgs : public SimpleEventArgs {
public:
    NotifyChangeNumCoinsArgs() = default;
    explicit NotifyChangeNumCoinsArgs(int coinDelta) : coinDelta(coinDelta) {}
    int coinDelta = 0;
};
class NotifyToggleScratchCardViewArgs : public SimpleEventArgs {
public:
    NotifyToggleScratchCardViewArgs() = default;
    explicit NotifyToggleScratchCardViewArgs(bool isShown) : isShown(isShown) {}
    bool isShown = false;
};
}  // namespace Container::Event

namespace Container::Command {
using ToggleResolutionMiniGameCommand = Kit::RelayEventCommand<Event::NotifyToggleResolutionMiniGameArgs>;
using StartResolutionTimerCommand = Kit::RelayEventCommand<Event::NotifyStartResolutionTimerArgs>;
using ResolveResolutionCommand = Kit::RelayEventCommand<Event::NotifyResolveResolutionArgs>;
using FinishResolutionMiniGameCommand = Kit::RelayEventCommand<Event::NotifyFinishResolutionMiniGameArgs>;
using ChangeNumCoinsCommand = Kit::RelayEventCommand<Event::NotifyChangeNumCoinsArgs>;
using ToggleScratchCardViewCommand = Kit::RelayEventCommand<Event::NotifyToggleScratchCardViewArgs>;
}  // namespace Container::Command

}  // namespace Codes::Levels::L071
