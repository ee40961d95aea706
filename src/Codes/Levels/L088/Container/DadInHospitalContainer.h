#pragma once
// Level L088 ("L088", Adam waits outside the operating theatre): its enumerations, the container
// and model, the commands and events through which the level's parts talk, and the base of its
// view controllers.
//
// The model: AdamState (Sitting), HandkerchiefState (InBag) and StasisCount (0). A new subscriber
// of a reactive value hears it at once; a repeat of the value reaches nobody (so a second
// ChangeAdamStateCommand with the state Adam is in logs its line and changes nothing else).
//
// The container is cleared with the level's flow, so a later visit of the level starts from a
// fresh model (sitting, the handkerchief in the bag, no stasis) instead of the one the last
// visit left: a replay that started Standing with the stasis count already met would show no
// sitting Adam and never unlock its stasis achievement again.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L088 {

enum class EAdamState : int { Sitting = 0, Standing = 1, Praying = 2, Looking = 3 };
ENGINE_ENUM_NAMES(EAdamState, "Sitting", "Standing", "Praying", "Looking")
enum class EHandkerchiefState : int { InBag = 0, InAdamHand = 1, InMomHand = 2 };
ENGINE_ENUM_NAMES(EHandkerchiefState, "InBag", "InAdamHand", "InMomHand")
enum class EFade : int { FadeIn = 0, FadeOut = 1, NoFade = 2 };
ENGINE_ENUM_NAMES(EFade, "FadeIn", "FadeOut", "NoFade")

namespace Container::Model {

class DadInHospitalModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EAdamState> AdamState{EAdamState::Sitting};
    engine::ReactiveProperty<EHandkerchiefState> HandkerchiefState{EHandkerchiefState::InBag};
    engine::ReactiveProperty<int> StasisCount{0};

protected:
    void OnInit() override {
        AdamState.SetValue(EAdamState::Sitting);
        HandkerchiefState.SetValue(EHandkerchiefState::InBag);
        StasisCount.SetValue(0);
    }
};

}  // namespace Container::Model

namespace Container {

using DadInHospitalContainer = Common::Kit::LevelContainer<Model::DadInHospitalModel>;
using DadInHospitalContainerUser = Common::Kit::LevelContainerUser<DadInHospitalContainer>;
using DadInHospitalViewController = Common::Kit::LevelViewController<DadInHospitalContainer>;
using DadInHospitalInteractable = Common::Kit::LevelInteractable<DadInHospitalContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyStartEyelidFadeArgs : public SimpleEventArgs {
public:
    NotifyStartEyelidFadeArgs() = default;
    explicit NotifyStartEyelidFadeArgs(EFade fade) : Fade(fade) {}
    EFade Fade = EFade::NoFade;
};
class NotifyForceEyelidFadeInArgs : public SimpleEventArgs {};
class NotifyDecreaseHeartbeatArgs : public SimpleEventArgs {};
class NotifyToggleAdamInteractionLockoutArgs : public SimpleEventArgs {
public:
    NotifyToggleAdamInteractionLockoutArgs() = default;
    explicit NotifyToggleAdamInteractionLockoutArgs(bool isLockedOut) : IsLockedOut(isLockedOut) {}
    bool IsLockedOut = false;
};
class NotifyToggleAdamPrayingLookArgs : public SimpleEventArgs {
public:
    NotifyToggleAdamPrayingLookArgs() = default;
    explicit NotifyToggleAdamPrayingLookArgs(bool isPrayingLook) : IsPrayingLook(isPrayingLook) {}
    bool IsPrayingLook = false;
};
class NotifyFinishCutsceneSplitArgs : public SimpleEventArgs {};
class NotifyDoAdamEndWalkArgs : public SimpleEventArgs {};
class NotifyFadeToBlackArgs : public SimpleEventArgs {};
class NotifyFoundMemoryArgs : public SimpleEventArgs {};
class NotifyFinishWhisperArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using Model::DadInHospitalModel;

// Logs "Adam state became: <state>", then sets AdamState (the line also when nothing changes).
class ChangeAdamStateCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit ChangeAdamStateCommand(EAdamState state) : state_(state) {}

protected:
    void OnExecute() override;

private:
    EAdamState state_;
};
using SwitchHandkerchiefStateCommand = Kit::SetModelCommand<&DadInHospitalModel::HandkerchiefState>;
using IncrementStasisCountCommand = Kit::AddToModelCommand<&DadInHospitalModel::StasisCount>;
using StartEyelidFadeCommand = Kit::RelayEventCommand<Event::NotifyStartEyelidFadeArgs>;
using ForceEyelidFadeInCommand = Kit::RelayEventCommand<Event::NotifyForceEyelidFadeInArgs>;
using DecreaseHeartbeatCommand = Kit::RelayEventCommand<Event::NotifyDecreaseHeartbeatArgs>;
using ToggleAdamInteractionLockoutCommand = Kit::RelayEventCommand<Event::NotifyToggleAdamInteractionLockoutArgs>;
using ToggleAdamPrayingLookCommand = Kit::RelayEventCommand<Event::NotifyToggleAdamPrayingLookArgs>;
using FinishCutsceneSplitCommand = Kit::RelayEventCommand<Event::NotifyFinishCutsceneSplitArgs>;
using DoAdamEndWalkCommand = Kit::RelayEventCommand<Event::NotifyDoAdamEndWalkArgs>;
using FadeToBlackCommand = Kit::RelayEventCommand<Event::NotifyFadeToBlackArgs>;
using FoundMemoryCommand = Kit::RelayEventCommand<Event::NotifyFoundMemoryArgs>;
using FinishWhisperCommand = Kit::RelayEventCommand<Event::NotifyFinishWhisperArgs>;

}  // namespace Container::Command

// The level's unlock: every call logs "Achievement: <key> is unlocked!".
void UnlockL088Achievement(const std::string& key);

}  // namespace Codes::Levels::L088
