#pragma once
// Level L099 ("L099", in hospital): its container, the model, the commands and events, and the
// base of the level's view controllers.
//
// HospitalizedModel: MattressLevel (Level4), TvChannel (Channel1) and DoctorState (None), each a
// reactive property (a subscriber hears the current value at once, then every change; setting
// the value it holds notifies nobody), and four fixed durations. The pause before a new mattress
// level shows (also the hand's pause after a doctor change) is CutsceneTransitionTime, also
// reachable as TransitionDelay; the collapse from Level1 to Level4 lasts MattressResetTime, also
// reachable as MattressCollapseTime: one value each under the two names the level's parts use.
//
// The container is cleared with the level's flow, so a new visit starts from a fresh model (the
// mattress at Level4, no doctor): a doctor left mid-errand by the pause menu does not resume it.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L099 {

namespace Kit = Common::Kit;

enum class EMattressLevel { Level1 = 0, Level2 = 1, Level3 = 2, Level4 = 3 };
ENGINE_ENUM_NAMES(EMattressLevel, "Level1", "Level2", "Level3", "Level4")
enum class ETvChannel { Channel1 = 0, Channel2 = 1, Channel3 = 2 };
ENGINE_ENUM_NAMES(ETvChannel, "Channel1", "Channel2", "Channel3")
enum class EDoctorState { None = 0, Coming = 1, RatePain = 2, RefillBagMedium = 3, RefillBagBig = 4, Leaving = 5, BringBurger = 6 };
ENGINE_ENUM_NAMES(EDoctorState, "None", "Coming", "RatePain", "RefillBagMedium", "RefillBagBig", "Leaving", "BringBurger")

namespace Container::Model {

class HospitalizedModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EMattressLevel> MattressLevel{EMattressLevel::Level4};
    engine::ReactiveProperty<ETvChannel> TvChannel{ETvChannel::Channel1};
    engine::ReactiveProperty<EDoctorState> DoctorState{EDoctorState::None};
    const float MattressMoveTime = 2.0f;
    const float CutsceneTransitionTime = 1.0f;
    const float MattressResetTime = 0.6f;
    const float TvSwitchTime = 0.5f;
    const float& TransitionDelay = CutsceneTransitionTime;
    const float& MattressCollapseTime = MattressResetTime;

    // The hand's input lock and the drip's pause after a mattress change (4 s).
    float MattressChangePause() const { return MattressMoveTime + 2 * CutsceneTransitionTime; }

protected:
    void OnInit() override { MattressLevel.SetValue(EMattressLevel::Level4); }
};

}  // namespace Container::Model

namespace Container {

using HospitalizedContainer = Kit::LevelContainer<Model::HospitalizedModel>;
using HospitalizedContainerUser = Kit::LevelContainerUser<HospitalizedContainer>;
// The base of the doctor, the drip, the bed, the background and the burger cart.
using HospitalizedViewController = Kit::LevelViewController<HospitalizedContainer>;

}  // namespace Container

namespace Container::Event {

class NotifyTryBeyondMattressLevelArgs : public MorvLib::Module::SimpleEvent::SimpleEventArgs {};
class NotifyPlaceBurgerArgs : public MorvLib::Module::SimpleEvent::SimpleEventArgs {};
class NotifyReplaceBagArgs : public MorvLib::Module::SimpleEvent::SimpleEventArgs {
public:
    NotifyReplaceBagArgs() = default;
    explicit NotifyReplaceBagArgs(EDoctorState state) : DoctorState(state) {}
    EDoctorState DoctorState = EDoctorState::None;
};

}  // namespace Container::Event

namespace Container::Command {

using ChangeMattressLevelCommand = Kit::SetModelCommand<&Model::HospitalizedModel::MattressLevel>;
using ChangeTvChannelCommand = Kit::SetModelCommand<&Model::HospitalizedModel::TvChannel>;
using ChangeDoctorStateCommand = Kit::SetModelCommand<&Model::HospitalizedModel::DoctorState>;
using TryBeyondMattressLevelCommand = Kit::RelayEventCommand<Event::NotifyTryBeyondMattressLevelArgs>;
using ReplaceBagCommand = Kit::RelayEventCommand<Event::NotifyReplaceBagArgs>;
using PlaceBurgerCommand = Kit::RelayEventCommand<Event::NotifyPlaceBurgerArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L099
