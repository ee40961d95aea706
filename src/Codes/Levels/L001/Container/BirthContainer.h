#pragma once
// Level L001 ("L001", Adam's birth as a queue on a bridge): its container, model, enumerations,
// commands, events and the base of its view controllers.
//
// State protocol: nothing but the queue (BubbleQueueController) and the back-to-talk sequence
// writes BirthModel::adamState. A component that wants Adam in another state sends
// TellQueueChangeAdamStateCommand; the queue rearranges itself for the state, then sends
// ChangeAdamStateCommand, and the model tells its subscribers (the main actor above all). The
// whole chain runs inside the first send.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Modules/AudioSystem/SoundEventDefines.g.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L001 {

namespace Container::Model {

enum class EAdamState { OnBridge = 0, InWater = 1, Falling = 2, ThrownUp = 3, ResetToQueue = 4 };
enum class EVcamState { Intro = 0, Interaction = 1, Ending = 2 };
enum class EBubbleSlotUnitType { Default = 0, Elephant = 1, Adam = 2 };
ENGINE_ENUM_NAMES(EAdamState, "OnBridge", "InWater", "Falling", "ThrownUp", "ResetToQueue")
ENGINE_ENUM_NAMES(EVcamState, "Intro", "Interaction", "Ending")

class BirthModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EAdamState> adamState{EAdamState::OnBridge};
    engine::ReactiveProperty<EVcamState> vcamState{EVcamState::Intro};
    engine::ReactiveProperty<int> dropCount{0};
    // Set while the back-to-talk sequence runs: bubbles then fly away without a sound.
    bool isBackToTalkPlaying = false;

protected:
    void OnInit() override {
        adamState.SetValue(EAdamState::OnBridge);
        vcamState.SetValue(EVcamState::Intro);
        dropCount.SetValue(0);
    }
};

}  // namespace Container::Model

namespace Container {

using BirthContainer = Common::Kit::LevelContainer<Model::BirthModel>;
// What every component of the level shares: the level's container and its model.
using BirthContainerUser = Common::Kit::LevelContainerUser<BirthContainer>;
// The base of the level's view controllers: its one job is to hand out the level's container.
using BirthViewController = Common::Kit::LevelViewController<BirthContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyTellQueueChangeAdamStateEventArgs : public SimpleEventArgs {
public:
    explicit NotifyTellQueueChangeAdamStateEventArgs(Model::EAdamState state) : adamState(state) {}
    Model::EAdamState adamState;
};
class NotifyHitBubbleInQueueEventArgs : public SimpleEventArgs {};
class NotifySetCameraUnfollowEventArgs : public SimpleEventArgs {};
class NotifyAdamFinalJumpEventArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using Model::BirthModel;

// Adds one to the model's dropCount.
using IncreaseDropCountCommand = Kit::AddToModelCommand<&BirthModel::dropCount>;

using ChangeAdamStateCommand = Kit::SetModelCommand<&BirthModel::adamState>;
using ChangeVcamCommand = Kit::SetModelCommand<&BirthModel::vcamState>;
using TellQueueChangeAdamStateCommand = Kit::RelayEventCommand<Event::NotifyTellQueueChangeAdamStateEventArgs>;
using HitBubbleInQueueCommand = Kit::RelayEventCommand<Event::NotifyHitBubbleInQueueEventArgs>;
using SetCameraUnfollowCommand = Kit::RelayEventCommand<Event::NotifySetCameraUnfollowEventArgs>;
using AdamFinalJumpCommand = Kit::RelayEventCommand<Event::NotifyAdamFinalJumpEventArgs>;

}  // namespace Container::Command

// The level's sounds: the sound table's generated ids (Sounds::L001_...).
using Sounds = Modules::AudioSystem::SoundEventTableDefine;

// The level's unlocks follow the plain rule.
using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L001

