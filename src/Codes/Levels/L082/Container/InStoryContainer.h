#pragma once
// Level L082 ("L082", inside the match-girl story): its container, the model, the commands and
// events through which the level's parts talk, and the base of its view controllers.
//
// MatchModel: MatchFlameIsBlocked (the flame is inside grandma's shield and lights nothing) and
// BurnItemCount (candles and firewood burnt so far). A new subscriber hears the value at once;
// setting the value already held reaches nobody.
//
// The container is cleared with the level's flow, so a later visit starts from a fresh model:
// a flame left inside the shield when the level was quit is not blocked on the next visit.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/Core/Logger/D.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L082 {

namespace Container::Model {

class MatchModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<bool> MatchFlameIsBlocked{false};
    engine::ReactiveProperty<int> BurnItemCount{0};

protected:
    void OnInit() override {
        MatchFlameIsBlocked.SetValue(false);
        BurnItemCount.SetValue(0);
    }
};

}  // namespace Container::Model

namespace Container {

using InStoryContainer = Common::Kit::LevelContainer<Model::MatchModel>;
// What the flow and the main actor share with the components: the container and its model.
using InStoryContainerUser = Common::Kit::LevelContainerUser<InStoryContainer>;
// The base of the level's view controllers.
using InStoryViewController = Common::Kit::LevelViewController<InStoryContainer>;

// How the level's components tell an unlock: the line first, then the unlock, on every call.
inline constexpr Common::Kit::UnlockRule kUnlockAfterLine{.logFirst = true};

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyAnnoyCatEventArgs : public SimpleEventArgs {};
class NotifyCatBiteEventArgs : public SimpleEventArgs {};
class NotifyHellBombExplodeEventArgs : public SimpleEventArgs {};
class NotifyRuinCityEventArgs : public SimpleEventArgs {};
class NotifyMazeGameWinEventArgs : public SimpleEventArgs {};
class NotifyReachGrandmaLimitArgs : public SimpleEventArgs {
public:
    NotifyReachGrandmaLimitArgs() = default;
    explicit NotifyReachGrandmaLimitArgs(bool isReached) : isReached(isReached) {}
    bool isReached = false;
};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;

using AddBurnItemCountCommand = Kit::AddToModelCommand<&Model::MatchModel::BurnItemCount>;
using AnnoyCatCommand = Kit::RelayEventCommand<Event::NotifyAnnoyCatEventArgs>;
using CatBiteCommand = Kit::RelayEventCommand<Event::NotifyCatBiteEventArgs>;
using HellBombExplodeCommand = Kit::RelayEventCommand<Event::NotifyHellBombExplodeEventArgs>;
using RuinCityCommand = Kit::RelayEventCommand<Event::NotifyRuinCityEventArgs>;
using MazeGameWinCommand = Kit::RelayEventCommand<Event::NotifyMazeGameWinEventArgs>;

// Sets MatchFlameIsBlocked, then logs the value (also when it did not change).
class BlockMatchFlameCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit BlockMatchFlameCommand(bool isBlocked) : isBlocked(isBlocked) {}

protected:
    void OnExecute() override {
        if (auto* model = Kit::ModelOf<Model::MatchModel>(*this)) model->MatchFlameIsBlocked.SetValue(isBlocked);
        MorvLib::Core::Logger::D::Info(isBlocked ? "MatchFlameIsBlocked is set to: True" : "MatchFlameIsBlocked is set to: False");
    }

private:
    bool isBlocked;
};

// Tells the listeners that the world's height crossed the grandma limit, then logs the value.
class ReachGrandmaLimitCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit ReachGrandmaLimitCommand(bool isReached) : isReached(isReached) {}

protected:
    void OnExecute() override {
        Kit::SendEvent(*this, Event::NotifyReachGrandmaLimitArgs(isReached));
        MorvLib::Core::Logger::D::Info(isReached ? "ReachGrandmaLimitCommand: True" : "ReachGrandmaLimitCommand: False");
    }

private:
    bool isReached;
};

}  // namespace Container::Command

}  // namespace Codes::Levels::L082
