#pragma once
// Level L070 ("L070", the wedding): the vicar's speech paces the level, the player's hand takes
// the rings off their pillow, drops them for the vicar to fetch, or carries his speech bubble
// into the dialogue window, which turns the scene into a visual novel. The container, its model,
// the control types and the commands and events through which the level's parts hand the
// control to one another.
//
// The model (initial values set by its initialisation): IsTalkingPaused (false),
// IsBubbleInSnapRange (false), PlayerControlType (Hand). Each is written by its one command only.
// The container is cleared with the level's flow, so every visit starts from these values.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L070 {

namespace Kit = Common::Kit;
namespace Mvc = MorvLib::MVCContainer;

namespace Container {
// Who has the control: the hand, a skeleton (no part of the level selects it), or the visual novel.
enum class EPlayerControlType { Hand = 0, Spine = 1, VisualNovel = 2 };
ENGINE_ENUM_NAMES(EPlayerControlType, "Hand", "Spine", "VisualNovel")
}  // namespace Container

namespace Container::Model {

class WaitInWeddingModel : public Mvc::AbstractModel {
public:
    engine::ReactiveProperty<bool> IsTalkingPaused{false};
    engine::ReactiveProperty<bool> IsBubbleInSnapRange{false};
    engine::ReactiveProperty<EPlayerControlType> PlayerControlType{EPlayerControlType::Hand};

protected:
    void OnInit() override {
        IsTalkingPaused.SetValue(false);
        IsBubbleInSnapRange.SetValue(false);
        PlayerControlType.SetValue(EPlayerControlType::Hand);
    }
};

}  // namespace Container::Model

namespace Container {

using WaitInWeddingContainer = Kit::LevelContainer<Model::WaitInWeddingModel>;
using WaitInWeddingContainerUser = Kit::LevelContainerUser<WaitInWeddingContainer>;
// The base of the level's view controllers (the vicar, the dialogue window).
using WaitInWeddingController = Kit::LevelViewController<WaitInWeddingContainer>;

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

// True: the hand has taken the speech bubble; false: it has let go of it.
class NotifyGrabBubbleEventArgs : public SimpleEventArgs {
public:
    NotifyGrabBubbleEventArgs() = default;
    explicit NotifyGrabBubbleEventArgs(bool isGrabbing) : isGrabbing(isGrabbing) {}
    bool isGrabbing = false;
};

}  // namespace Container::Event

namespace Container::Command {

using Model::WaitInWeddingModel;

using ChangePlayerControlTypeCommand = Kit::SetModelCommand<&WaitInWeddingModel::PlayerControlType>;
using PauseTalkingSequenceCommand = Kit::SetModelCommand<&WaitInWeddingModel::IsTalkingPaused>;
using ChangeBubbleSnapRangeCommand = Kit::SetModelCommand<&WaitInWeddingModel::IsBubbleInSnapRange>;
using GrabBubbleCommand = Kit::RelayEventCommand<Event::NotifyGrabBubbleEventArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L070
