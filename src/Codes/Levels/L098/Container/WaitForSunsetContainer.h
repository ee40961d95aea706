#pragma once
// Level L098 ("L098", sunset on a bench): the container, the model, the memory enumerations, the
// commands and events through which the witness lines, the hand, the bench figures, the city
// panner and the effects talk, and the bases of the level's view controllers and interactables.
//
// The model holds one reactive integer, NumActiveWitnessLines: the witness-line segments being
// traced now (Activated or ChainReadied). A new subscriber hears the current value at once;
// setting the value it holds notifies nobody. It changes only through
// SwitchNumActiveWitnessLinesCommand (one assignment of value + delta). The container is cleared
// with the level's flow, so a later visit starts again at 0.
//
// Every command runs at once and every listener of its event has run when the send returns.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L098 {

namespace Container {

enum class ELocationMemory { Amusement = 0, Hospital = 1, Supermarket = 2, School = 3 };
ENGINE_ENUM_NAMES(ELocationMemory, "Amusement", "Hospital", "Supermarket", "School")
enum class EPersonMemory { Peter = 0, Dylan = 1, Jessi = 2, Anderson = 3 };
ENGINE_ENUM_NAMES(EPersonMemory, "Peter", "Dylan", "Jessi", "Anderson")
// Entries of each memory-group list of the bench figures (one per enumeration value).
inline constexpr int kMemoryCount = 4;

}  // namespace Container

namespace Container::Model {

class WaitForSunsetModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<int> NumActiveWitnessLines{0};

protected:
    void OnInit() override { NumActiveWitnessLines.SetValue(0); }
};

}  // namespace Container::Model

namespace Container {

using WaitForSunsetContainer = Common::Kit::LevelContainer<Model::WaitForSunsetModel>;
using WaitForSunsetContainerUser = Common::Kit::LevelContainerUser<WaitForSunsetContainer>;
using WaitForSunsetViewController = Common::Kit::LevelViewController<WaitForSunsetContainer>;
using WaitForSunsetInteractable = Common::Kit::LevelInteractable<WaitForSunsetContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyCompleteWitnessLineArgs : public SimpleEventArgs {
public:
    NotifyCompleteWitnessLineArgs() = default;
    explicit NotifyCompleteWitnessLineArgs(int id) : LineId(id) {}
    int LineId = 0;
};
class NotifyPointOutLocationArgs : public SimpleEventArgs {
public:
    NotifyPointOutLocationArgs() = default;
    explicit NotifyPointOutLocationArgs(ELocationMemory m) : LocationMemory(m) {}
    ELocationMemory LocationMemory = ELocationMemory::Amusement;
};
class NotifyPointOutPersonArgs : public SimpleEventArgs {
public:
    NotifyPointOutPersonArgs() = default;
    explicit NotifyPointOutPersonArgs(EPersonMemory m) : PersonMemory(m) {}
    EPersonMemory PersonMemory = EPersonMemory::Peter;
};
class NotifyReplyToAdamArgs : public SimpleEventArgs {
public:
    NotifyReplyToAdamArgs() = default;
    explicit NotifyReplyToAdamArgs(ELocationMemory m) : LocationMemory(m) {}
    ELocationMemory LocationMemory = ELocationMemory::Amusement;
};
class NotifyFinishTalkingArgs : public SimpleEventArgs {};
class NotifyCollapseAdamArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;

// NumActiveWitnessLines = its value + delta, in one assignment.
using SwitchNumActiveWitnessLinesCommand = Kit::AddToModelCommand<&Model::WaitForSunsetModel::NumActiveWitnessLines>;
using CompleteWitnessLineCommand = Kit::RelayEventCommand<Event::NotifyCompleteWitnessLineArgs>;
using PointOutLocationCommand = Kit::RelayEventCommand<Event::NotifyPointOutLocationArgs>;
using PointOutPersonCommand = Kit::RelayEventCommand<Event::NotifyPointOutPersonArgs>;
using ReplyToAdamCommand = Kit::RelayEventCommand<Event::NotifyReplyToAdamArgs>;
using FinishTalkingCommand = Kit::RelayEventCommand<Event::NotifyFinishTalkingArgs>;
using CollapseAdamCommand = Kit::RelayEventCommand<Event::NotifyCollapseAdamArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L098
