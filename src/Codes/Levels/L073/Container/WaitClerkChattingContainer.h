#pragma once
// Level L073 ("L073", the clerks chatting): its container, the model, the commands and events
// through which the level's parts talk, and the base of its view controllers.
//
// The model: isSplitScreen (the split view with the aiming close-up is open), isReadyToEnd (the
// chat is over; the level ends 5 s later), clerksState (the chat's state, LeftMidTalk once the
// model is made) and transitionDuration (2 s: the split's change and the hand moves with it). A
// new subscriber of a reactive value hears it at once; a repeat of the value reaches nobody.
//
// The container is cleared with the level's flow, so a later visit starts from a fresh model
// (not ready to end, the chat at its start).
#include <string_view>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L073 {

enum class EClerksState {
    LeftMidStart = 0,
    LeftMidTalk = 1,
    LeftMidInterrupt = 2,
    LeftMidPause = 3,
    RightMidStart = 4,
    RightMidTalk = 5,
    RightMidPause = 6,
    RightMidDodge = 7,
    MidStop = 8,
};

// The state's name as the code spells it ("" for a value outside the enum).
constexpr std::string_view ClerksStateName(EClerksState state) {
    switch (state) {
        case EClerksState::LeftMidStart: return "LeftMidStart";
        case EClerksState::LeftMidTalk: return "LeftMidTalk";
        case EClerksState::LeftMidInterrupt: return "LeftMidInterrupt";
        case EClerksState::LeftMidPause: return "LeftMidPause";
        case EClerksState::RightMidStart: return "RightMidStart";
        case EClerksState::RightMidTalk: return "RightMidTalk";
        case EClerksState::RightMidPause: return "RightMidPause";
        case EClerksState::RightMidDodge: return "RightMidDodge";
        case EClerksState::MidStop: return "MidStop";
    }
    return "";
}

namespace Container::Model {

class WaitClerkChattingModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<bool> isSplitScreen{false};
    engine::ReactiveProperty<bool> isReadyToEnd{false};
    engine::ReactiveProperty<EClerksState> clerksState{EClerksState::LeftMidStart};
    float transitionDuration = 2.0f;

protected:
    void OnInit() override {
        isSplitScreen.SetValue(false);
        isReadyToEnd.SetValue(false);
        clerksState.SetValue(EClerksState::LeftMidTalk);
    }
};

}  // namespace Container::Model

namespace Container {

using WaitClerkChattingContainer = Common::Kit::LevelContainer<Model::WaitClerkChattingModel>;
// What the flow, the two hands and the pen holder share: the level's container and its model.
using WaitClerkChattingContainerUser = Common::Kit::LevelContainerUser<WaitClerkChattingContainer>;
// The base of the level's view controllers (the clerks, the flying pen, the hair, the left clerk's hit).
using WaitClerkChattingViewController = Common::Kit::LevelViewController<WaitClerkChattingContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

// A throw has left the close-up: the flying pen starts with these.
class NotifyLaunchPenArgs : public SimpleEventArgs {
public:
    NotifyLaunchPenArgs() = default;
    NotifyLaunchPenArgs(engine::Vector2 direction, float power, float angle) : direction(direction), power(power), angle(angle) {}
    engine::Vector2 direction{0, 0};
    float power = 0.0f;
    float angle = 0.0f;
};

// A falling pen has met a clerk's hair: the hair takes a stuck copy.
class NotifyPenInHairArgs : public SimpleEventArgs {
public:
    NotifyPenInHairArgs() = default;
    NotifyPenInHairArgs(engine::Vector3 position, engine::Vector2 velocity, float angle, engine::Collider2D* hairCollider)
        : position(position), velocity(velocity), angle(angle), hairCollider(hairCollider) {}
    engine::Vector3 position{0, 0, 0};
    engine::Vector2 velocity{0, 0};
    float angle = 0.0f;
    engine::Ref<engine::Collider2D> hairCollider;
};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;

using ChangeClerksStateCommand = Kit::SetModelCommand<&Model::WaitClerkChattingModel::clerksState>;
using ChangeSplitScreenCommand = Kit::SetModelCommand<&Model::WaitClerkChattingModel::isSplitScreen>;
using ReadyEndLevelCommand = Kit::SetModelToCommand<&Model::WaitClerkChattingModel::isReadyToEnd, true>;
using LaunchPenCommand = Kit::RelayEventCommand<Event::NotifyLaunchPenArgs>;
using StickPenInHairCommand = Kit::RelayEventCommand<Event::NotifyPenInHairArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L073
