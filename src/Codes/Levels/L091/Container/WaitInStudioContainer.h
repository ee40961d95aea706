#pragma once
// Level L091 ("L091", Adam dozes at his studio desk while the New Year countdown runs): the four
// enumerations, the container and its model, the commands and events through which the level's
// parts talk, the view-controller base and the two markers of the tracing game.
//
// The model: AdamState (Sleeping) and TracingGameState (Inactive). A new subscriber hears the
// value at once; a repeat of the value reaches nobody; a value set while an earlier one is being
// delivered reaches everybody and the earlier delivery stops there, so every listener ends on the
// value the property holds (the tracing game's Active turned at once into Asleep leaves the hand,
// the head and the flow in their Asleep behaviour).
//
// The container is cleared with the level's flow, so a later visit starts from a fresh model
// (Sleeping, Inactive): one kept from the last visit would start Adam ForcedSleeping with a
// tracing game that can never start again.
#include <string>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace Codes::Levels::L091 {

enum class EAdamState : int { Sleeping = 0, Awake = 1, Looking = 2, Tracing = 3, ForcedSleeping = 4 };
ENGINE_ENUM_NAMES(EAdamState, "Sleeping", "Awake", "Looking", "Tracing", "ForcedSleeping")
enum class ETracingGameState : int { Inactive = 0, Active = 1, InAnimation = 2, Asleep = 3 };
ENGINE_ENUM_NAMES(ETracingGameState, "Inactive", "Active", "InAnimation", "Asleep")
enum class EPattern : int { Bear = 0, Butterfly = 1, Heart = 2 };
ENGINE_ENUM_NAMES(EPattern, "Bear", "Butterfly", "Heart")
enum class EZoneType : int { ShouldDraw = 0, ShouldAvoidMinor = 1, ShouldAvoidMajor = 2 };
ENGINE_ENUM_NAMES(EZoneType, "ShouldDraw", "ShouldAvoidMinor", "ShouldAvoidMajor")

// Throws std::out_of_range naming `parameter` for a value outside the enumeration.
void CheckAdamState(EAdamState state, const char* parameter);
void CheckTracingGameState(ETracingGameState state, const char* parameter);
void CheckPattern(EPattern pattern, const char* parameter);

namespace Container::Model {

class AdamInStudioModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EAdamState> AdamState{EAdamState::Sleeping};
    engine::ReactiveProperty<ETracingGameState> TracingGameState{ETracingGameState::Inactive};

protected:
    void OnInit() override {
        AdamState.SetValue(EAdamState::Sleeping);
        TracingGameState.SetValue(ETracingGameState::Inactive);
    }
};

}  // namespace Container::Model

namespace Container {

using WaitInStudioContainer = Common::Kit::LevelContainer<Model::AdamInStudioModel>;
using WaitInStudioContainerUser = Common::Kit::LevelContainerUser<WaitInStudioContainer>;
using WaitInStudioViewController = Common::Kit::LevelViewController<WaitInStudioContainer>;

// Marks the collider of a tracing paper's drawing area.
class PaperDrawZoneLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(PaperDrawZoneLocator)
};
// Marks the pen tip's trigger, which fills the zones it enters.
class TracePointLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(TracePointLocator)
};

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyShakeArgs : public SimpleEventArgs {
public:
    NotifyShakeArgs() = default;
    explicit NotifyShakeArgs(engine::Vector2 direction) : Direction(direction) {}
    engine::Vector2 Direction;
};
class NotifyWarningBlinkArgs : public SimpleEventArgs {};
class NotifySplitScreenArgs : public SimpleEventArgs {
public:
    NotifySplitScreenArgs() = default;
    explicit NotifySplitScreenArgs(bool split) : Split(split) {}
    bool Split = false;
};
class NotifyFinishCountdownArgs : public SimpleEventArgs {};
class NotifyFillTracingZoneArgs : public SimpleEventArgs {
public:
    NotifyFillTracingZoneArgs() = default;
    NotifyFillTracingZoneArgs(EZoneType zoneType, EPattern pattern) : ZoneType(zoneType), Pattern(pattern) {}
    EZoneType ZoneType = EZoneType::ShouldDraw;
    EPattern Pattern = EPattern::Bear;
};
class NotifyFinishTraceArgs : public SimpleEventArgs {
public:
    NotifyFinishTraceArgs() = default;
    explicit NotifyFinishTraceArgs(bool completed) : Completed(completed) {}
    bool Completed = false;
};
class NotifyResetTracingPaperArgs : public SimpleEventArgs {
public:
    NotifyResetTracingPaperArgs() = default;
    explicit NotifyResetTracingPaperArgs(EPattern pattern) : Pattern(pattern) {}
    EPattern Pattern = EPattern::Bear;
};
class NotifyToggleTraceArgs : public SimpleEventArgs {
public:
    NotifyToggleTraceArgs() = default;
    NotifyToggleTraceArgs(bool isTracing, engine::Transform* tracePoint, bool tweenBrushScale)
        : IsTracing(isTracing), TracePoint(tracePoint), TweenBrushScale(tweenBrushScale) {}
    bool IsTracing = false;
    engine::Ref<engine::Transform> TracePoint;
    bool TweenBrushScale = false;
};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;

// Logs "Adam state became: <state>", then sets AdamState (the line also when nothing changes).
class SwitchAdamStateCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit SwitchAdamStateCommand(EAdamState adamState) : adamState_(adamState) {}

protected:
    void OnExecute() override;

private:
    EAdamState adamState_;
};
// Logs "Tracing game state became: <state>", then sets TracingGameState.
class SwitchTracingGameStateCommand : public MorvLib::MVCContainer::AbstractCommand {
public:
    explicit SwitchTracingGameStateCommand(ETracingGameState tracingGameState) : tracingGameState_(tracingGameState) {}

protected:
    void OnExecute() override;

private:
    ETracingGameState tracingGameState_;
};
using ShakeCommand = Kit::RelayEventCommand<Event::NotifyShakeArgs>;
using WarningBlinkCommand = Kit::RelayEventCommand<Event::NotifyWarningBlinkArgs>;
using SplitScreenCommand = Kit::RelayEventCommand<Event::NotifySplitScreenArgs>;
using FinishCountdownCommand = Kit::RelayEventCommand<Event::NotifyFinishCountdownArgs>;
using FillTracingZoneCommand = Kit::RelayEventCommand<Event::NotifyFillTracingZoneArgs>;
using FinishTraceCommand = Kit::RelayEventCommand<Event::NotifyFinishTraceArgs>;
using ResetTracingPaperCommand = Kit::RelayEventCommand<Event::NotifyResetTracingPaperArgs>;
using ToggleTraceCommand = Kit::RelayEventCommand<Event::NotifyToggleTraceArgs>;

}  // namespace Container::Command

// The level's unlock: "Achievement: <key> is unlocked!" on every call.
void UnlockL091Achievement(const std::string& key);

}  // namespace Codes::Levels::L091
