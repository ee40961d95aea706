#pragma once
// Level L006 ("L006", a free-to-play game on the phone in Adam's hand): its container, the one
// model, the enumerations, the state names of its flow graph, the commands and events, and the
// base of its view controllers.
//
// The container is cleared when the level's flow is destroyed, so each visit starts from the
// model's initial values. Commands check nothing: the senders (the app manager above all) test
// what they need before they send, so a value can go below zero only through a sender that skips
// its test.
#include <array>
#include <string>

#include "Codes/Levels/Common/Kit/LevelKit.h"
#include "Codes/Modules/AudioSystem/SoundEventDefines.g.h"
#include "MorvLib/MVCContainer/MVCContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/rx/ReactiveProperty.h"
#include "engine/scene/Component.h"
#include "engine/core/Format.h"

namespace Codes::Levels::L006::Container {

enum class GameAdStatus { ToStuck = 0, Loading = 1, ToFail = 2, ToPass = 3, WaitOperation = 4 };
ENGINE_ENUM_NAMES(GameAdStatus, "ToStuck", "Loading", "ToFail", "ToPass", "WaitOperation")

enum class ECrashedGameStatus { NotBought = 0, Downloading = 1, Finished = 2 };
ENGINE_ENUM_NAMES(ECrashedGameStatus, "NotBought", "Downloading", "Finished")

// The key of every page and popup of the phone game.
enum class EGamePageType {
    BasicHUD = 0,
    PageWorldMap = 1,
    PageGameShop = 2,
    PageGameAds = 3,
    PageStorePage = 4,
    PopNoAp = 5,
    PopNoMoney = 6,
    PopShowAds = 7,
    PopAdsFails = 8,
    BlackScreen = 9,
    PopRefill = 10,
    PopGacha = 11,
    PageGacha = 12,
    PopPayWithCardSuccess = 13,
    PopCrashedGame = 14,
    PopPayWithCardFail = 15,
};
ENGINE_ENUM_NAMES(EGamePageType, "BasicHUD", "PageWorldMap", "PageGameShop", "PageGameAds", "PageStorePage", "PopNoAp",
                  "PopNoMoney", "PopShowAds", "PopAdsFails", "BlackScreen", "PopRefill", "PopGacha", "PageGacha",
                  "PopPayWithCardSuccess", "PopCrashedGame", "PopPayWithCardFail")
inline constexpr int kGamePageTypeCount = 16;

// The gear of the gacha: the normal kinds, then the special gear of each kind in the same order.
enum class EGearType { Body = 0, Leg = 1, Shield = 2, Sword = 3, SpecialBody = 4, SpecialLeg = 5, SpecialShield = 6, SpecialSword = 7 };
ENGINE_ENUM_NAMES(EGearType, "Body", "Leg", "Shield", "Sword", "SpecialBody", "SpecialLeg", "SpecialShield", "SpecialSword")
inline constexpr int kGearTypeCount = 8;

// The states and transitions of the level's flow graph. "InGame" stands where other levels have
// "Interaction"; "GameAds" is the state while an advert page is open.
struct Defines {
    static inline const std::string Entry = "Entry";
    static inline const std::string Introduction = "Introduction";
    static inline const std::string End = "End";
    static inline const std::string Exit = "Exit";
    static inline const std::string InGame = "InGame";
    static inline const std::string GameAds = "GameAds";
    static inline const std::string EntryToIntroduction = "EntryToIntroduction";
    static inline const std::string EndToExit = "EndToExit";
    static inline const std::string IntroductionToInGame = "IntroductionToInGame";
    static inline const std::string InGameToGameAds = "InGameToGameAds";
    static inline const std::string GameAdsToInGame = "GameAdsToInGame";
    static inline const std::string InGameToEnd = "InGameToEnd";
};

namespace Model {

class MobileGameModel : public MorvLib::MVCContainer::AbstractModel {
public:
    engine::ReactiveProperty<int> adWaitCount{0};
    engine::ReactiveProperty<ECrashedGameStatus> crashedGameStatus{ECrashedGameStatus::NotBought};
    int playerLife = 4;
    int battleLifeCost = 5;
    int lifeRecoveryLimit = 10;
    int playerCoin = 3490;
    int playerGem = 90;
    int playerBalance = 895;
    std::array<int, 3> gemPackPrices{5, 15, 100};
    int storeGamePrice = 5;
    std::array<int, 3> gemPackAmounts{10, 50, 500};
    int gachaPullGemCost = 400;
    int adRewardCoin = 1500;
    int lifeRefillCoinCost = 5000;
    float screenHorizontalRatio = 0;
    float screenVerticalRatio = 0;
    engine::ReactiveProperty<GameAdStatus> gameAdStatus{GameAdStatus::ToStuck};
    engine::ReactiveProperty<bool> isHandMoving{false};

    // 1 gives ToStuck, 2 ToPass, 3 or more ToFail; any other count leaves the status.
    void OnAdWaitCountChanged(int count);
    bool IsAdLoading() const { return gameAdStatus.Value() == GameAdStatus::Loading; }
    bool WillAdPass() const { return gameAdStatus.Value() == GameAdStatus::ToPass; }
    bool CanStartBattle() const { return playerLife >= battleLifeCost; }

protected:
    void OnInit() override;
};

}  // namespace Model

using MobileGameAdContainer = Common::Kit::LevelContainer<Model::MobileGameModel>;
// The view-controller capabilities in the level's container, for the level's components that
// have another base (the flow, the main actor, the buttons, the app manager).
using MobileGameContainerUser = Common::Kit::LevelContainerUser<MobileGameAdContainer>;
// The base of the level's view controllers: its one job is to hand out the level's container.
using MobileGameViewController = Common::Kit::LevelViewController<MobileGameAdContainer>;

namespace Event {

using MorvLib::Module::SimpleEvent::SimpleEventArgs;

class NotifyEndBattleAnimationEventArgs : public SimpleEventArgs {};
class NotifyGetFlyingCoinEventArgs : public SimpleEventArgs {};
class NotifyCreateNewPullEventArgs : public SimpleEventArgs {};
class NotifyPressReflectionFingerEventArgs : public SimpleEventArgs {
public:
    explicit NotifyPressReflectionFingerEventArgs(bool pressed) : isPressed(pressed) {}
    bool isPressed;
};
class NotifyToggleGearPopupArgs : public SimpleEventArgs {
public:
    explicit NotifyToggleGearPopupArgs(int index) : buttonIndex(index) {}
    int buttonIndex;
};

}  // namespace Event

namespace Command {

namespace Kit = Common::Kit;
using MorvLib::MVCContainer::AbstractCommand;

using ChangePlayerCoinCommand = Kit::AddToModelCommand<&Model::MobileGameModel::playerCoin>;
using ChangePlayerGemCommand = Kit::AddToModelCommand<&Model::MobileGameModel::playerGem>;
using ChangePlayerBalanceCommand = Kit::AddToModelCommand<&Model::MobileGameModel::playerBalance>;
// Life 99 when refillToMax, else one more (no cap).
class AddPlayerLifeCommand : public AbstractCommand {
public:
    explicit AddPlayerLifeCommand(bool refillToMax) : refillToMax(refillToMax) {}
    bool refillToMax;

protected:
    void OnExecute() override;
};
// The battle's cost comes off the life first; then the battle-end event; then the log line.
class PlayEndBattleAnimationCommand : public AbstractCommand {
protected:
    void OnExecute() override;
};
// One more advert wait: the model turns the count into the advert's status before it returns.
using EnterWaitingAdsCommand = Kit::AddToModelCommand<&Model::MobileGameModel::adWaitCount>;
class ChangeScreenPositionRatioCommand : public AbstractCommand {
public:
    ChangeScreenPositionRatioCommand(float horizontalRatio, float verticalRatio)
        : horizontalRatio(horizontalRatio), verticalRatio(verticalRatio) {}
    float horizontalRatio;
    float verticalRatio;

protected:
    void OnExecute() override;
};

using ChangeGameAdStatusCommand = Kit::SetModelCommand<&Model::MobileGameModel::gameAdStatus>;
using ChangeCrashedGameStatusCommand = Kit::SetModelCommand<&Model::MobileGameModel::crashedGameStatus>;
using PressReflectionFingerCommand = Kit::RelayEventCommand<Event::NotifyPressReflectionFingerEventArgs>;
using ToggleGearPopupCommand = Kit::RelayEventCommand<Event::NotifyToggleGearPopupArgs>;
using CreateNewPullCommand = Kit::RelayEventCommand<Event::NotifyCreateNewPullEventArgs>;
using GetFlyingCoinCommand = Kit::RelayEventCommand<Event::NotifyGetFlyingCoinEventArgs>;

}  // namespace Command

}  // namespace Codes::Levels::L006::Container

namespace Codes::Levels::L006 {

// The level's sounds: the sound table's generated ids (Sounds::L006_...).
using Sounds = Modules::AudioSystem::SoundEventTableDefine;

// The level's unlocks: the line "Achievement: <key> is unlocked!" first, then the unlock, on
// every call.
inline constexpr Common::Kit::UnlockRule kUnlockRule{.logFirst = true};
using Common::Kit::UnlockAchievement;

}  // namespace Codes::Levels::L006
