#pragma once
// Level L025 ("L025", Adam shopping online in a browser app): its container, the browser's
// model and module, the level's enumerations, its commands and events and the base of its view
// controllers. This one file owns the types the level shares.
//
// The model holds the item the item page shows (CurrentItemType, PaintBrush at first) and the
// recipient chosen in the cart's shipping dropdown (ShippingTarget, Adam at first; nothing in the
// level reads it). A new subscriber hears the current value at once; setting the value it holds
// notifies nobody.
//
// The container is cleared with the level's flow (the flow's OnDestroy), so a later play of the
// level starts from a new model on PaintBrush. Components never keep the model: they look it up
// (WaitForOnlineShoppingContainer::LiveModel) each time and get null once the container is
// gone; what they send during play goes through the container user's SendWhileLive, which drops
// it once the container is gone.
//
// Commands run at once and every event is delivered before the send returns.
#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L025 {

namespace Container {

// The shop's items; a value is also the index of the item's record in the app manager's list.
enum class EItemType : int {
    Missing = 0,
    SharkHat = 1,
    BerryHat = 2,
    Glasses = 3,
    PaintBrush = 4,
    Flowers = 5,
    Cactus = 6,
    CandyThumbDrive = 7,
    BunnySet = 8,
    ToiletSet = 9,
    Boxes = 10,
};
ENGINE_ENUM_NAMES(EItemType, "Missing", "SharkHat", "BerryHat", "Glasses", "PaintBrush", "Flowers", "Cactus", "CandyThumbDrive",
                  "BunnySet", "ToiletSet", "Boxes")
inline constexpr int kItemTypeCount = 11;

enum class EShippingTarget : int { Adam = 0, Jessi = 1, Peter = 2, Dylan = 3 };
ENGINE_ENUM_NAMES(EShippingTarget, "Adam", "Jessi", "Peter", "Dylan")

enum class EBrowserPageType : int { MainPage = 0, ItemPage = 1, CartPage = 2, ErrorPage = 3, NavBar = 4 };
ENGINE_ENUM_NAMES(EBrowserPageType, "MainPage", "ItemPage", "CartPage", "ErrorPage", "NavBar")
inline constexpr int kBrowserPageTypeCount = 5;

// Which picture of an item's record an item link shows: Small its small picture, Medium and
// Large its normal one.
enum class EIconType : int { Small = 0, Medium = 1, Large = 2 };
ENGINE_ENUM_NAMES(EIconType, "Small", "Medium", "Large")

}  // namespace Container

namespace Container::Model {

class BrowserAppModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EItemType> CurrentItemType{EItemType::PaintBrush};
    engine::ReactiveProperty<EShippingTarget> ShippingTarget{EShippingTarget::Adam};

    ~BrowserAppModel() override {
        CurrentItemType.Dispose();
        ShippingTarget.Dispose();
    }

protected:
    void OnInit() override {}
};

// The browser's module: it holds nothing and its set-up does nothing.
class BrowserAppModule : public MorvLib::MVCContainer::AbstractModule {
protected:
    void OnInit() override {}
};

}  // namespace Container::Model

namespace Container {

// Attaches the model, then registers the module.
using WaitForOnlineShoppingContainer = Common::Kit::LevelContainer<Model::BrowserAppModel, Model::BrowserAppModule>;
// What every component of the level shares: the level's container.
using WaitForOnlineShoppingContainerUser = Common::Kit::LevelContainerUser<WaitForOnlineShoppingContainer>;
// The level's plain view controller (the container getter only): the scene adds one as it is.
class WaitForOnlineShoppingViewController : public Common::Kit::LevelViewController<WaitForOnlineShoppingContainer> {
public:
    ENGINE_TYPE_NAME(WaitForOnlineShoppingViewController)
};

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

// An item was put into the cart.
class NotifyAddToCartArgs : public SimpleEventArgs {
public:
    explicit NotifyAddToCartArgs(EItemType type) : itemType(type) {}
    EItemType itemType;
};

// The navigation bar's back button.
class NotifyBackArgs : public SimpleEventArgs {};

// The navigation bar's refresh button.
class NotifyRefreshArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

namespace Kit = Common::Kit;
using Model::BrowserAppModel;

// Sets BrowserAppModel::CurrentItemType.
using SwitchCurrentItemType = Kit::SetModelCommand<&BrowserAppModel::CurrentItemType>;
// Sends NotifyAddToCartArgs with the item.
using AddToCartCommand = Kit::RelayEventCommand<Event::NotifyAddToCartArgs>;
// Sets BrowserAppModel::ShippingTarget.
using SwitchShippingCommand = Kit::SetModelCommand<&BrowserAppModel::ShippingTarget>;
// Sends NotifyBackArgs.
using BackCommand = Kit::RelayEventCommand<Event::NotifyBackArgs>;
// Sends NotifyRefreshArgs.
using RefreshCommand = Kit::RelayEventCommand<Event::NotifyRefreshArgs>;

}  // namespace Container::Command

}  // namespace Codes::Levels::L025
