#pragma once
// Level L045 ("L045", the supermarket checkout): its container, the model, the enumerations, the
// commands and events through which the level's parts talk, and the bases of its components.
//
// The model: SelfCheckoutState (WaitForScan at the start), AdamState (CashierLane at the start),
// DiamondState (Idle), IsOldManLeave and IsSelfCounterNpcLeave (false). A new subscriber hears the
// current value at once; setting the value a property already holds notifies nobody; a value set
// inside a listener reaches the other listeners at once, nested in it.
//
// The container is cleared with the level's flow, so a later visit starts from a fresh model (a
// visit never replays the ending the last one left in the model).
#include <memory>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/render/Sprite.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"

namespace Codes::Levels::L045 {

namespace Container {

enum class EAdamState {
    CashierLane = 0,
    SelfLane = 1,
    CashierLaneMoveOut = 2,
    SelfLaneMoveOut = 3,
    Shelf = 4,
    SelfCheckout = 5,
    SelfCheckoutOver = 6,
    CashierLaneOver = 7,
};
ENGINE_ENUM_NAMES(EAdamState, "CashierLane", "SelfLane", "CashierLaneMoveOut", "SelfLaneMoveOut", "Shelf", "SelfCheckout",
                  "SelfCheckoutOver", "CashierLaneOver")
enum class ESelfCheckoutState { WaitForScan = 0, Scanned = 1, NeedHelp = 2, IsDiamond = 3 };
ENGINE_ENUM_NAMES(ESelfCheckoutState, "WaitForScan", "Scanned", "NeedHelp", "IsDiamond")
enum class EDiamondState { Idle = 0, Dropping = 1, JohnnyGrab = 2, InCart = 3 };
ENGINE_ENUM_NAMES(EDiamondState, "Idle", "Dropping", "JohnnyGrab", "InCart")

}  // namespace Container

namespace Container::Model {

class ShoppingModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<ESelfCheckoutState> SelfCheckoutState{ESelfCheckoutState::WaitForScan};
    engine::ReactiveProperty<EAdamState> AdamState{EAdamState::CashierLane};
    engine::ReactiveProperty<EDiamondState> DiamondState{EDiamondState::Idle};
    engine::ReactiveProperty<bool> IsOldManLeave{false};
    engine::ReactiveProperty<bool> IsSelfCounterNpcLeave{false};

protected:
    void OnInit() override {
        SelfCheckoutState.SetValue(ESelfCheckoutState::WaitForScan);
        AdamState.SetValue(EAdamState::CashierLane);
    }
};

}  // namespace Container::Model

namespace Container {

using ShoppingContainer = Common::Kit::LevelContainer<Model::ShoppingModel>;
// The flow, the main actors and the interactables share the level's container through it.
using ShoppingContainerUser = Common::Kit::LevelContainerUser<ShoppingContainer>;
// The base of the level's plain view controllers.
using ShoppingViewController = Common::Kit::LevelViewController<ShoppingContainer>;
using ShoppingInteractable = Common::Kit::LevelInteractable<ShoppingContainer>;

// The model's values, or their starting values once the container is gone.
EAdamState CurrentAdamState();
ESelfCheckoutState CurrentSelfCheckoutState();
EDiamondState CurrentDiamondState();
bool OldManHasLeft();

}  // namespace Container

namespace Container {

// Markers other components test for on a contact's object: the shopping cart's collider that
// catches the falling diamond, the bag's trigger zone, the scanner's trigger zone.
class ShoppingCartDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(ShoppingCartDetector)
};
class BagTriggerDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(BagTriggerDetector)
};
class ScannerDetector : public engine::Component {
public:
    ENGINE_TYPE_NAME(ScannerDetector)
};

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyAddScannedItemEventArgs : public SimpleEventArgs {
public:
    NotifyAddScannedItemEventArgs() = default;
    NotifyAddScannedItemEventArgs(std::shared_ptr<engine::Sprite> sprite, float price, int count)
        : itemSprite(std::move(sprite)), itemPrice(price), scanCount(count) {}
    std::shared_ptr<engine::Sprite> itemSprite;
    float itemPrice = 0;
    int scanCount = 0;
};
class NotifyCashierComeHelpArgs : public SimpleEventArgs {
public:
    NotifyCashierComeHelpArgs() = default;
    explicit NotifyCashierComeHelpArgs(bool coming) : isComing(coming) {}
    bool isComing = false;
};
class NotifyCashierScanCardArgs : public SimpleEventArgs {
public:
    NotifyCashierScanCardArgs() = default;
    explicit NotifyCashierScanCardArgs(bool start) : isStart(start) {}
    bool isStart = false;
};
class NotifyThrowToiletPaperArgs : public SimpleEventArgs {};
class NotifyShowDropBagAnimationEventArgs : public SimpleEventArgs {};
class NotifyEnterSelfCheckoutEventArgs : public SimpleEventArgs {};
class NotifyShowNextItemEventArgs : public SimpleEventArgs {};
class NotifyJohnnyShockArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using M = Model::ShoppingModel;

using ChangeAdamStateCommand = Kit::SetModelCommand<&M::AdamState>;
using ChangeDiamondStateCommand = Kit::SetModelCommand<&M::DiamondState>;
using ChangeSelfCheckoutStateCommand = Kit::SetModelCommand<&M::SelfCheckoutState>;
using ChangeOldManLeaveCommand = Kit::SetModelCommand<&M::IsOldManLeave>;
using ChangeSelfCounterNpcLeaveCommand = Kit::SetModelCommand<&M::IsSelfCounterNpcLeave>;
using AddScannedItemCommand = Kit::RelayEventCommand<Event::NotifyAddScannedItemEventArgs>;
using CashierComeHelpCommand = Kit::RelayEventCommand<Event::NotifyCashierComeHelpArgs>;
using CashierScanCardCommand = Kit::RelayEventCommand<Event::NotifyCashierScanCardArgs>;
using ThrowToiletPaperCommand = Kit::RelayEventCommand<Event::NotifyThrowToiletPaperArgs>;
using ShowNextItemCommand = Kit::RelayEventCommand<Event::NotifyShowNextItemEventArgs>;
using JohnnyShockCommand = Kit::RelayEventCommand<Event::NotifyJohnnyShockArgs>;
using EnterSelfCheckoutCommand = Kit::RelayEventCommand<Event::NotifyEnterSelfCheckoutEventArgs>;
using ShowDropBagAnimationCommand = Kit::RelayEventCommand<Event::NotifyShowDropBagAnimationEventArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L045
