#pragma once
// Level L042 ("L042", waiting for the reply): its container, the model, the enumerations, the
// commands and events through which the level's parts talk, and the bases of its view
// controllers and interactables. This one file owns the types the level shares.
//
// The model: rightHandHoldingState (Phone at the start: Adam holds his phone), patternLockState
// (Unlinked), currentPageIndex (0; page 5 is the quick-draw duel) and finishedPaintingCount (a
// plain number). A new subscriber hears the current value at once; setting the value a property
// already holds notifies nobody. The container is cleared with the level's flow, so a later play
// of the level starts from a new model.
//
// Every command that carries an event sends it with itself as the sender; the listeners have run
// when the send returns.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L042 {

namespace Kit = Common::Kit;

namespace Container {

enum class EPlayerRightHandHoldingState {
    Empty = 0,
    Phone = 1,
    RedHighlighter = 2,
    GreenHighlighter = 3,
    BlueHighlighter = 4,
    YellowHighlighter = 5,
    WiteOut = 6
};
ENGINE_ENUM_NAMES(EPlayerRightHandHoldingState, "Empty", "Phone", "RedHighlighter", "GreenHighlighter", "BlueHighlighter",
                  "YellowHighlighter", "WiteOut")
enum class EPatternLockState { Unlinked = 0, Linking = 1, Finished = 2, Correct = 3, Wrong = 4, Locked = 5 };
ENGINE_ENUM_NAMES(EPatternLockState, "Unlinked", "Linking", "Finished", "Correct", "Wrong", "Locked")
enum class EPhoneType { Adam = 0, Johnny = 1 };
ENGINE_ENUM_NAMES(EPhoneType, "Adam", "Johnny")

// The page of the book on which the quick-draw duel is played.
inline constexpr int kQuickDrawPage = 5;

}  // namespace Container

namespace Container::Model {

class WaitForMessageModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EPlayerRightHandHoldingState> rightHandHoldingState{EPlayerRightHandHoldingState::Phone};
    engine::ReactiveProperty<EPatternLockState> patternLockState{EPatternLockState::Unlinked};
    engine::ReactiveProperty<int> currentPageIndex{0};
    int finishedPaintingCount = 0;

protected:
    void OnInit() override {
        patternLockState.SetValue(EPatternLockState::Unlinked);
        rightHandHoldingState.SetValue(EPlayerRightHandHoldingState::Phone);
        currentPageIndex.SetValue(0);
    }
};

}  // namespace Container::Model

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

struct NotifyFireInQuickDrawGameEventArgs : SimpleEventArgs {};
struct NotifyShowJohnnyPhoneEventArgs : SimpleEventArgs {};
struct NotifyTakePhoneBackEventArgs : SimpleEventArgs {};
struct NotifyPhoneRingEventArgs : SimpleEventArgs {
    NotifyPhoneRingEventArgs() = default;
    explicit NotifyPhoneRingEventArgs(EPhoneType phoneType) : phoneType(phoneType) {}
    EPhoneType phoneType = EPhoneType::Adam;
};
struct NotifySwitchBlackScreenEventArgs : SimpleEventArgs {
    NotifySwitchBlackScreenEventArgs() = default;
    NotifySwitchBlackScreenEventArgs(EPhoneType phoneType, bool isBlack) : phoneType(phoneType), isBlack(isBlack) {}
    EPhoneType phoneType = EPhoneType::Adam;
    bool isBlack = false;
};
struct NotifyTogglePhoneEventArgs : SimpleEventArgs {
    NotifyTogglePhoneEventArgs() = default;
    NotifyTogglePhoneEventArgs(EPhoneType phoneType, bool isPickUp) : phoneType(phoneType), isPickUp(isPickUp) {}
    EPhoneType phoneType = EPhoneType::Adam;
    bool isPickUp = false;
};
struct NotifyToggleRightCameraEventArgs : SimpleEventArgs {
    NotifyToggleRightCameraEventArgs() = default;
    explicit NotifyToggleRightCameraEventArgs(bool isToRight) : isToRight(isToRight) {}
    bool isToRight = false;
};
struct NotifyLinkWithIndexEventArgs : SimpleEventArgs {
    NotifyLinkWithIndexEventArgs() = default;
    explicit NotifyLinkWithIndexEventArgs(int index) : index(index) {}
    int index = 0;
};

}  // namespace Container::Event

namespace Container {
using WaitForMessageContainer = Kit::LevelContainer<Model::WaitForMessageModel>;
using WaitForMessageContainerUser = Kit::LevelContainerUser<WaitForMessageContainer>;
using WaitForMessageViewController = Kit::LevelViewController<WaitForMessageContainer>;
using WaitForMessageInteractable = Kit::LevelInteractable<WaitForMessageContainer>;
}  // namespace Container

namespace Container::Command {
using Model::WaitForMessageModel;
using ChangePatternLockStateCommand = Kit::SetModelCommand<&WaitForMessageModel::patternLockState>;
using ChangePlayerRightHandHoldingStateCommand = Kit::SetModelCommand<&WaitForMessageModel::rightHandHoldingState>;
using FinishOnePaintingCommand = Kit::AddToModelCommand<&WaitForMessageModel::finishedPaintingCount>;
using FlipPageCommand = Kit::SetModelCommand<&WaitForMessageModel::currentPageIndex>;
using FireInQuickDrawGameCommand = Kit::RelayEventCommand<Event::NotifyFireInQuickDrawGameEventArgs>;
using PhoneRingCommand = Kit::RelayEventCommand<Event::NotifyPhoneRingEventArgs>;
using SwitchBlackScreenCommand = Kit::RelayEventCommand<Event::NotifySwitchBlackScreenEventArgs>;
using TogglePhoneCommand = Kit::RelayEventCommand<Event::NotifyTogglePhoneEventArgs>;
using ToggleRightCameraCommand = Kit::RelayEventCommand<Event::NotifyToggleRightCameraEventArgs>;
using TakePhoneBackCommand = Kit::RelayEventCommand<Event::NotifyTakePhoneBackEventArgs>;
using ShowJohnnyPhoneCommand = Kit::RelayEventCommand<Event::NotifyShowJohnnyPhoneEventArgs>;
using LinkWithIndexCommand = Kit::RelayEventCommand<Event::NotifyLinkWithIndexEventArgs>;
}  // namespace Container::Command

using Kit::UnlockAchievement;


}  // namespace Codes::Levels::L042
