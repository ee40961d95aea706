#pragma once
// Level L069 ("L069", the daily meeting): the boss presents a timed slide show while Adam waits in
// the meeting room; the level ends when the show runs out. The container, its model, the
// enumerations, the commands and events through which the level's parts hand the control to one
// another, and the level's integer queue.
//
// The model (initial values set by its initialisation): PlayerControlType (WalkSpine),
// IsBossCatchingUp (true), SplitScreenType (MainView), IsPaperGameActive (false). Each is written
// by its one command only. The container is cleared with the level's flow, so every visit starts
// from these values.
#include <cstddef>
#include <vector>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Modules/AudioSystem/SoundEventTableDefine.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L069 {

namespace Kit = Common::Kit;
namespace Mvc = MorvLib::MVCContainer;
using SoundEvent = Modules::AudioSystem::SoundEventTableDefine;

// Who has the control: Adam walking, the laser pointer's dot, or the office run.
enum class EPlayerControlType { WalkSpine = 0, LaserPointer = 1, OfficeRun = 2 };
ENGINE_ENUM_NAMES(EPlayerControlType, "WalkSpine", "LaserPointer", "OfficeRun")
enum class ESplitScreenType { MainView = 0, OfficeRunView = 1 };
ENGINE_ENUM_NAMES(ESplitScreenType, "MainView", "OfficeRunView")
// The owner of a territory cell, of a trail and of a laser line.
enum class GridBelong { None = 0, Adam = 1, Boss = 2 };
ENGINE_ENUM_NAMES(GridBelong, "None", "Adam", "Boss")

namespace Container::Model {

class DailyMeetingModel : public Mvc::AbstractModel {
public:
    engine::ReactiveProperty<EPlayerControlType> PlayerControlType{EPlayerControlType::WalkSpine};
    engine::ReactiveProperty<bool> IsBossCatchingUp{true};
    engine::ReactiveProperty<ESplitScreenType> SplitScreenType{ESplitScreenType::MainView};
    engine::ReactiveProperty<bool> IsPaperGameActive{false};

protected:
    void OnInit() override {
        PlayerControlType.SetValue(EPlayerControlType::WalkSpine);
        IsBossCatchingUp.SetValue(true);
        SplitScreenType.SetValue(ESplitScreenType::MainView);
        IsPaperGameActive.SetValue(false);
    }
};

}  // namespace Container::Model

namespace Container {

using DailyMeetingContainer = Kit::LevelContainer<Model::DailyMeetingModel>;
using DailyMeetingContainerUser = Kit::LevelContainerUser<DailyMeetingContainer>;
// The base of the level's view controllers.
using DailyMeetingViewController = Kit::LevelViewController<DailyMeetingContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyForceToShowNextSlidesEventArgs : public SimpleEventArgs {};
class NotifyBossRunOutEventArgs : public SimpleEventArgs {};
class NotifyBossCatchAdamBackEventArgs : public SimpleEventArgs {};
class NotifyCreateNewPathEventArgs : public SimpleEventArgs {};
class NotifyChangeBossActionPatternEventArgs : public SimpleEventArgs {
public:
    NotifyChangeBossActionPatternEventArgs() = default;
    explicit NotifyChangeBossActionPatternEventArgs(int actionPattern) : ActionPattern(actionPattern) {}
    int ActionPattern = 0;
};
class NotifyFlickOffLaserEventArgs : public SimpleEventArgs {
public:
    NotifyFlickOffLaserEventArgs() = default;
    NotifyFlickOffLaserEventArgs(GridBelong laserOwner, bool isFlickOff) : LaserOwner(laserOwner), IsFlickOff(isFlickOff) {}
    GridBelong LaserOwner = GridBelong::None;
    bool IsFlickOff = false;
};
class NotifyPaperIOResetEventArgs : public SimpleEventArgs {
public:
    NotifyPaperIOResetEventArgs() = default;
    explicit NotifyPaperIOResetEventArgs(GridBelong resetBelong) : ResetBelong(resetBelong) {}
    GridBelong ResetBelong = GridBelong::None;
};

}  // namespace Container::Event

namespace Container::Command {

using Model::DailyMeetingModel;

using ChangePlayerControlTypeCommand = Kit::SetModelCommand<&DailyMeetingModel::PlayerControlType>;
using ChangeBossCatchingStateCommand = Kit::SetModelCommand<&DailyMeetingModel::IsBossCatchingUp>;
using SplitScreenCommand = Kit::SetModelCommand<&DailyMeetingModel::SplitScreenType>;
using TogglePaperGameCommand = Kit::SetModelCommand<&DailyMeetingModel::IsPaperGameActive>;
using ForceToShowNextSlidesCommand = Kit::RelayEventCommand<Event::NotifyForceToShowNextSlidesEventArgs>;
using ChangeBossActionPatternCommand = Kit::RelayEventCommand<Event::NotifyChangeBossActionPatternEventArgs>;
using BossRunOutCommand = Kit::RelayEventCommand<Event::NotifyBossRunOutEventArgs>;
using BossCatchAdamBackCommand = Kit::RelayEventCommand<Event::NotifyBossCatchAdamBackEventArgs>;
using CreateNewPathCommand = Kit::RelayEventCommand<Event::NotifyCreateNewPathEventArgs>;
using FlickOffLaserCommand = Kit::RelayEventCommand<Event::NotifyFlickOffLaserEventArgs>;
using PaperIOResetCommand = Kit::RelayEventCommand<Event::NotifyPaperIOResetEventArgs>;

}  // namespace Container::Command

// A first-in first-out queue of ints with a capacity fixed at construction and no wrap-around:
// positions only grow until Clear, so the capacity bounds the number of Enqueue calls between two
// Clear calls. An Enqueue past the capacity is refused (false, and the queue is unchanged) and a
// Dequeue of an empty queue returns 0, so neither reads or writes outside the buffer.
class WaitQueue {
public:
    explicit WaitQueue(int capacity) : buffer(static_cast<std::size_t>(capacity > 0 ? capacity : 0)) {}

    bool Enqueue(int value) {
        if (tail >= static_cast<int>(buffer.size())) return false;
        buffer[static_cast<std::size_t>(tail++)] = value;
        return true;
    }
    int Dequeue() {
        if (!HasItems()) return 0;
        return buffer[static_cast<std::size_t>(head++)];
    }
    bool HasItems() const { return head < tail; }
    void Clear() { head = tail = 0; }
    bool Contains(int value) const {
        for (int i = head; i < tail; ++i)
            if (buffer[static_cast<std::size_t>(i)] == value) return true;
        return false;
    }
    int Capacity() const { return static_cast<int>(buffer.size()); }
    int Head() const { return head; }
    int Tail() const { return tail; }

private:
    int head = 0;
    int tail = 0;
    std::vector<int> buffer;
};

using Kit::UnlockAchievement;

}  // namespace Codes::Levels::L069
