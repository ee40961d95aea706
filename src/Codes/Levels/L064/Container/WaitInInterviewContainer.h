#pragma once
// Level L064 ("L064", the wait before a job interview): its container, the model, Adam's look
// state, the commands and events through which the level's parts talk, and the base of its view
// controllers. This one file owns the types the level shares.
//
// The model: CandidateIndex (whose turn it is: 0 the candidate already in the office, 3 Adam),
// AdamState (where Adam looks), IsSwitchingThought, and the constants DoorSwingDuration (0.5 s,
// the door's swing and a candidate's wait before walking through) and LookDuration (2 s, every
// change of Adam's look). A new subscriber hears the current value at once; setting the value a
// property already holds notifies nobody.
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a second visit starts
// from CandidateIndex 0 and Intro. Components look the model up each time, never keep it.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/rx/ReactiveProperty.h"

#include <memory>

namespace Codes::Levels::L064 {

enum class EAdamState { Intro = 0, LookDown = 1, LookForward = 2, LookUp = 3, Walk = 4, End = 5 };
ENGINE_ENUM_NAMES(EAdamState, "Intro", "LookDown", "LookForward", "LookUp", "Walk", "End")

// One imagined thought: its icon, Adam's head that goes with it, and its weight.
struct ImagineHeadPairData {
    std::shared_ptr<engine::Sprite> imagine;
    std::shared_ptr<engine::Sprite> head;
    float possibility = 1.0f;
};

namespace Container::Model {

class InterviewModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<int> CandidateIndex{0};
    engine::ReactiveProperty<EAdamState> AdamState{EAdamState::Intro};
    bool IsSwitchingThought = false;
    const float DoorSwingDuration = 0.5f;
    const float LookDuration = 2.0f;

protected:
    void OnInit() override {
        CandidateIndex.SetValue(0);
        AdamState.SetValue(EAdamState::Intro);
    }
};

}  // namespace Container::Model

namespace Container {

using WaitInInterviewContainer = Common::Kit::LevelContainer<Model::InterviewModel>;
using WaitInInterviewContainerUser = Common::Kit::LevelContainerUser<WaitInInterviewContainer>;
// The base of the level's views that are not input actors (candidates, door, camera shake).
using WaitInInterviewController = Common::Kit::LevelViewController<WaitInInterviewContainer>;

// The model's constants, also once the container is gone.
float DoorSwingDuration();
float LookDuration();
// The model's Adam state, Intro when there is no model.
EAdamState CurrentAdamState();

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyAdamIsInOfficeArgs : public SimpleEventArgs {};
class NotifyShakeCameraArgs : public SimpleEventArgs {};
class NotifySpottedFlawArgs : public SimpleEventArgs {};
class OnAdamStartWalkToOfficeArgs : public SimpleEventArgs {};
class NotifyOpenCloseDoorArgs : public SimpleEventArgs {
public:
    explicit NotifyOpenCloseDoorArgs(bool isOpen = false) : isOpen(isOpen) {}
    bool isOpen;
};
class OnSwitchingThoughtArgs : public SimpleEventArgs {
public:
    OnSwitchingThoughtArgs(engine::Vector2 direction, ImagineHeadPairData pair) : direction(direction), imagineHeadPair(std::move(pair)) {}
    engine::Vector2 direction;
    ImagineHeadPairData imagineHeadPair;
};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using MorvLib::MVCContainer::AbstractCommand;

using ChangeCandidateIndexCommand = Kit::SetModelCommand<&Model::InterviewModel::CandidateIndex>;
using ChangeAdamInterviewStateCommand = Kit::SetModelCommand<&Model::InterviewModel::AdamState>;
using SwitchingThoughtCommand = Kit::SetModelCommand<&Model::InterviewModel::IsSwitchingThought>;
using OpenCloseDoorCommand = Kit::RelayEventCommand<Event::NotifyOpenCloseDoorArgs>;
using AdamIsInOfficeCommand = Kit::RelayEventCommand<Event::NotifyAdamIsInOfficeArgs>;
using ShakeCameraCommand = Kit::RelayEventCommand<Event::NotifyShakeCameraArgs>;
using SpottedFlawCommand = Kit::RelayEventCommand<Event::NotifySpottedFlawArgs>;
using AdamWalkToOfficeCommand = Kit::RelayEventCommand<Event::OnAdamStartWalkToOfficeArgs>;

// Reads the model and changes nothing: no field is written and no event goes out.
class RandomThinkCommand : public AbstractCommand {
public:
    explicit RandomThinkCommand(engine::Vector2 direction) : direction(direction) {}
    const engine::Vector2 direction;

protected:
    void OnExecute() override;
};

}  // namespace Container::Command

}  // namespace Codes::Levels::L064
