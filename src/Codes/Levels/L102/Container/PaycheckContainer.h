#pragma once
// Level L102 ("L102", the paycheck): the container with its two models, the four enumerations,
// the sixteen commands and eleven events, and the small bases and markers of the level.
//
// Money is a signed float: a positive amount is money received, a negative one money spent, and
// it moves only through MakeTransactionCommand. The models' reactive properties hand their value
// to a new subscriber at once, then every change, in subscription order.
//
// The container is cleared with the level's flow (the kit's rule), so a later visit starts from
// a fresh model: focus on the phone alone, no minigame running, the home background, no shares
// and the one price 30.
//
// Every change of MiniGameState is logged ("L102: MiniGameState is now Intro"), and so is every
// start of a minigame ("L102: StartMiniGame Mortgage"). A start that names a minigame that no
// controller of the scene plays logs a warning ("StartMiniGameCommand: no minigame plays Stock3"):
// every minigame hides and none starts.
#include <memory>
#include <vector>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/core/Format.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/render/Sprite.h"
#include "engine/rx/ReactiveProperty.h"

namespace Codes::Levels::L102 {

namespace Kit = Common::Kit;

namespace Container {

enum class EFocus { PhoneOnly = 0, Both = 1 };
enum class EMiniGameState { Inactive = 0, Intro = 1, Interaction = 2, Ending = 3 };
enum class EBackground { Home = 0, Street = 1, Store = 2 };
enum class EMiniGame {
    Mortgage = 0,
    Grocery1 = 1,
    Stock1 = 2,
    Transportation = 3,
    Gas = 4,
    Thermostat = 5,
    Donation = 6,
    PhoneReplacement = 7,
    Tipping = 8,
    DayActivity = 9,
    Shopping = 10,
    Grocery2 = 11,
    Stock2 = 12,
    SlotsGame = 13,
    Utilities = 14,
    Stock3 = 15
};
inline constexpr int kMiniGameCount = 16;

ENGINE_ENUM_NAMES(EFocus, "PhoneOnly", "Both")
ENGINE_ENUM_NAMES(EMiniGameState, "Inactive", "Intro", "Interaction", "Ending")
ENGINE_ENUM_NAMES(EBackground, "Home", "Street", "Store")
ENGINE_ENUM_NAMES(EMiniGame, "Mortgage", "Grocery1", "Stock1", "Transportation", "Gas", "Thermostat", "Donation", "PhoneReplacement",
                  "Tipping", "DayActivity", "Shopping", "Grocery2", "Stock2", "SlotsGame", "Utilities", "Stock3")

using SpritePtr = std::shared_ptr<engine::Sprite>;

}  // namespace Container

namespace Container::Model {

class PaycheckModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<EFocus> Focus{EFocus::PhoneOnly};
    engine::ReactiveProperty<EMiniGameState> MiniGameState{EMiniGameState::Inactive};
    engine::ReactiveProperty<EBackground> Background{EBackground::Home};

protected:
    void OnInit() override {}
};

class StockMarketModel : public MorvLib::MVCContainer::AbstractModel {
public:
    static constexpr float kFirstPrice = 30.0f;
    engine::ReactiveProperty<int> OwnedStocks{0};
    // The share price day by day, oldest first; the last is today's.
    std::vector<float> PriceHistory{kFirstPrice};

protected:
    void OnInit() override {}
};

}  // namespace Container::Model

namespace Container {

using PaycheckContainer = Kit::LevelContainer<Model::PaycheckModel, Model::StockMarketModel>;
using PaycheckContainerUser = Kit::LevelContainerUser<PaycheckContainer>;
// The base of the level's view controllers: the minigames, the split, timer and fade-out, the
// finance app, the phone, the background and the calendar.
using PaycheckViewController = Kit::LevelViewController<PaycheckContainer>;
// An interactable of the level; it changes no interaction behaviour.
using PaycheckInteractable = Kit::LevelInteractable<PaycheckContainer>;

// The calendar of the phone; it adds nothing to its base.
class CalendarController : public PaycheckViewController {
public:
    ENGINE_TYPE_NAME(CalendarController)
};

// Marks a minigame's selector (the cursor that moves between the choices): the choice triggers
// react only to a collider whose own object carries one.
class SelectorLocator : public engine::Component {
public:
    ENGINE_TYPE_NAME(SelectorLocator)
};

}  // namespace Container

namespace Container::Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyChangeSelectionArgs : public SimpleEventArgs {
public:
    NotifyChangeSelectionArgs() = default;
    explicit NotifyChangeSelectionArgs(engine::Vector2 i) : input(i) {}
    engine::Vector2 input;
};

class NotifyInteractSelectionArgs : public SimpleEventArgs {
public:
    NotifyInteractSelectionArgs() = default;
    explicit NotifyInteractSelectionArgs(bool p) : pressed(p) {}
    bool pressed = false;
};

class NotifyMakeTransactionArgs : public SimpleEventArgs {
public:
    NotifyMakeTransactionArgs() = default;
    NotifyMakeTransactionArgs(float a, SpritePtr i) : amount(a), icon(std::move(i)) {}
    float amount = 0.0f;
    SpritePtr icon;
};

class NotifyStartMiniGameArgs : public SimpleEventArgs {
public:
    NotifyStartMiniGameArgs() = default;
    explicit NotifyStartMiniGameArgs(EMiniGame m) : miniGame(m) {}
    EMiniGame miniGame = EMiniGame::Mortgage;
};

class NotifyStartMiniGameFadeoutArgs : public SimpleEventArgs {
public:
    NotifyStartMiniGameFadeoutArgs() = default;
    explicit NotifyStartMiniGameFadeoutArgs(EMiniGame m) : nextMiniGame(m) {}
    EMiniGame nextMiniGame = EMiniGame::Mortgage;
};

class NotifyStartMiniGameTimerArgs : public SimpleEventArgs {
public:
    NotifyStartMiniGameTimerArgs() = default;
    NotifyStartMiniGameTimerArgs(float d, bool ref2) : duration(d), timerOnRef2(ref2) {}
    float duration = 0.0f;
    bool timerOnRef2 = false;
};

class NotifyMiniSplitScreenArgs : public SimpleEventArgs {
public:
    NotifyMiniSplitScreenArgs() = default;
    explicit NotifyMiniSplitScreenArgs(float s) : splitAmount(s) {}
    float splitAmount = 0.0f;
};

class NotifyCrackPhoneArgs : public SimpleEventArgs {};

class NotifyReplacePhoneArgs : public SimpleEventArgs {
public:
    NotifyReplacePhoneArgs() = default;
    NotifyReplacePhoneArgs(SpritePtr sprite, engine::Color color) : phoneSprite(std::move(sprite)), phoneColor(color) {}
    SpritePtr phoneSprite;
    engine::Color phoneColor;
};

class NotifyIncreaseCheckValueArgs : public SimpleEventArgs {
public:
    NotifyIncreaseCheckValueArgs() = default;
    explicit NotifyIncreaseCheckValueArgs(float v) : value(v) {}
    float value = 0.0f;
};

class NotifyAdvanceCalendarArgs : public SimpleEventArgs {};

}  // namespace Container::Event

namespace Container::Command {

using MorvLib::MVCContainer::AbstractCommand;

class SwitchFocusCommand : public AbstractCommand {
public:
    explicit SwitchFocusCommand(EFocus f) : focus(f) {}
    EFocus focus;

protected:
    void OnExecute() override;
};

class SwitchMiniGameStateCommand : public AbstractCommand {
public:
    explicit SwitchMiniGameStateCommand(EMiniGameState s) : state(s) {}
    EMiniGameState state;

protected:
    void OnExecute() override;
};

class SwitchBackgroundCommand : public AbstractCommand {
public:
    explicit SwitchBackgroundCommand(EBackground b) : background(b) {}
    EBackground background;

protected:
    void OnExecute() override;
};

class SwitchOwnedStocksCommand : public AbstractCommand {
public:
    explicit SwitchOwnedStocksCommand(int n) : ownedStocks(n) {}
    int ownedStocks;

protected:
    void OnExecute() override;
};

class AddToStockPriceHistoryCommand : public AbstractCommand {
public:
    explicit AddToStockPriceHistoryCommand(float p) : price(p) {}
    float price;

protected:
    void OnExecute() override;
};

class ChangeSelectionCommand : public AbstractCommand {
public:
    explicit ChangeSelectionCommand(engine::Vector2 i) : input(i) {}
    engine::Vector2 input;

protected:
    void OnExecute() override;
};

class InteractSelectionCommand : public AbstractCommand {
public:
    explicit InteractSelectionCommand(bool p) : pressed(p) {}
    bool pressed;

protected:
    void OnExecute() override;
};

class MakeTransactionCommand : public AbstractCommand {
public:
    MakeTransactionCommand(float a, SpritePtr i) : amount(a), icon(std::move(i)) {}
    float amount;
    SpritePtr icon;

protected:
    void OnExecute() override;
};

class StartMiniGameCommand : public AbstractCommand {
public:
    explicit StartMiniGameCommand(EMiniGame m) : miniGame(m) {}
    EMiniGame miniGame;

protected:
    void OnExecute() override;
};

class StartMiniGameFadeoutCommand : public AbstractCommand {
public:
    explicit StartMiniGameFadeoutCommand(EMiniGame m) : nextMiniGame(m) {}
    EMiniGame nextMiniGame;

protected:
    void OnExecute() override;
};

class StartMiniGameTimerCommand : public AbstractCommand {
public:
    StartMiniGameTimerCommand(float d, bool ref2) : duration(d), timerOnRef2(ref2) {}
    float duration;
    bool timerOnRef2;

protected:
    void OnExecute() override;
};

class MiniSplitScreenCommand : public AbstractCommand {
public:
    explicit MiniSplitScreenCommand(float s) : splitAmount(s) {}
    float splitAmount;

protected:
    void OnExecute() override;
};

class CrackPhoneCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

class ReplacePhoneCommand : public AbstractCommand {
public:
    ReplacePhoneCommand(SpritePtr sprite, engine::Color color) : phoneSprite(std::move(sprite)), phoneColor(color) {}
    SpritePtr phoneSprite;
    engine::Color phoneColor;

protected:
    void OnExecute() override;
};

class IncreaseCheckValueCommand : public AbstractCommand {
public:
    explicit IncreaseCheckValueCommand(float v) : value(v) {}
    float value;

protected:
    void OnExecute() override;
};

class AdvanceCalendarCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};

}  // namespace Container::Command

}  // namespace Codes::Levels::L102
