#pragma once
// Level L001 ("L001", Adam's birth as a queue on a bridge): its container, model, enumerations,
// commands, events and the base of its view controllers.
//
// State protocol: nothing but the queue (BubbleQueueController) and the back-to-talk sequence
// writes BirthModel::adamState. A component that wants Adam in another state sends
// TellQueueChangeAdamStateCommand; the queue rearranges itself for the state, then sends
// ChangeAdamStateCommand, and the model tells its subscribers (the main actor above all). The
// whole chain runs inside the first send.
#include <memory>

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

class BirthContainer : public MorvLib::MVCContainer::AbstractGameContainer<BirthContainer> {
public:
    void Init() override { AttachModel(std::make_shared<Model::BirthModel>()); }
};

// The base of the level's view controllers: its one job is to hand out the level's container.
class BirthViewController : public engine::Component, public MorvLib::MVCContainer::IViewController {
public:
    ENGINE_TYPE_NAME(BirthViewController)
    MorvLib::MVCContainer::IFrameworkContainer* Container() override { return BirthContainer::Container(); }
    Model::BirthModel* GetBirthModel() {
        return MorvLib::MVCContainer::ModelViewControllerExtension::GetModel<Model::BirthModel>(*this);
    }

protected:
    BirthViewController() = default;
};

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

using MorvLib::MVCContainer::AbstractCommand;

class TellQueueChangeAdamStateCommand : public AbstractCommand {
public:
    explicit TellQueueChangeAdamStateCommand(Model::EAdamState state) : adamState(state) {}
    Model::EAdamState adamState;

protected:
    void OnExecute() override;
};
class ChangeAdamStateCommand : public AbstractCommand {
public:
    explicit ChangeAdamStateCommand(Model::EAdamState state) : adamState(state) {}
    Model::EAdamState adamState;

protected:
    void OnExecute() override;
};
class ChangeVcamCommand : public AbstractCommand {
public:
    explicit ChangeVcamCommand(Model::EVcamState state) : vcamState(state) {}
    Model::EVcamState vcamState;

protected:
    void OnExecute() override;
};
class IncreaseDropCountCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class HitBubbleInQueueCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class SetCameraUnfollowCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
class AdamFinalJumpCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

}  // namespace Container::Command

// The level's sound-table ids (played as sounds, but the music).
namespace Sounds {
inline constexpr int kAdamInWater = 100001;  // also: a head bubble lands while Adam is near the head
inline constexpr int kFencesRise = 100002;
inline constexpr int kForkStrike = 100003;
inline constexpr int kMusic = 100004;
inline constexpr int kBubbleFlyAway = 100005;
inline constexpr int kBackToTalk = 100006;
}  // namespace Sounds

// Logs the unlock line, then unlocks through the achievement manager (when there is one).
void UnlockAchievement(const char* key);

}  // namespace Codes::Levels::L001

