// Level "L006" played headless and seeded: the phone game's model and commands, the pages and
// their stack, the card payments, the adverts, the life countdown and the end rule, the tap, the
// gacha draw, the gear popups, the smudge, the eye and the download.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Codes/Levels/Common/AppModule/ClickAppButtonCommand.h"
#include "Codes/Levels/L006/Container/MobileGameAdContainer.h"
#include "Codes/Levels/L006/Container/MobileGameApp/MobileGameAppManager.h"
#include "Codes/Levels/L006/Container/ViewController/GachaController.h"
#include "Codes/Levels/L006/Container/ViewController/GameDownloadController.h"
#include "Codes/Levels/L006/Container/ViewController/PhoneViewControllers.h"
#include "Codes/Levels/L006/L006LevelFlow.h"
#include "Codes/Levels/L006/MobileGameMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Hints/InteractableHint.h"
#include "Codes/Scriptables/InteractableHintData.h"
#include "engine/app/InputScript.h"
#include "engine/core/Random.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "scenes/L006/L006Scene.h"
#include "support/FreshContainer.h"

namespace {

using namespace Codes::Levels::L006;
using namespace Codes::Levels::L006::Container;
using namespace Codes::Levels::L006::Container::MobileGameApp;
using namespace Codes::Levels::L006::Container::ViewController;
using Codes::Levels::Common::AppModule::ClickAppButtonCommand;
using Model::MobileGameModel;
using MorvLib::MVCContainer::ModelViewControllerExtension;
using MorvLib::Types::MinMaxFloat;

class L006ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        // Every test plays the level as a fresh run of the game would.
        testsupport::ForgetContainer<MobileGameAdContainer>();
        LoadLevel("L006");
        manager = &Find<MobileGameAppManager>();
        actor = &Find<MobileGameMainActorController>();
        model = MobileGameAdContainer::Instance()->GetModel<MobileGameModel>();
        ASSERT_NE(model, nullptr);
    }
    void Click(EGamePageType page, int index) {
        MobileGameAdContainer::Container()->SendCommand(*std::make_unique<ClickAppButtonCommand>(page, index));
    }
    bool In(const std::string& state) const { return Flow()->IsInState(state); }
    EGamePageType Current() const { return MobileGameAppManager::KeyOf(manager->cachedPageTypePanel.get()); }
    EGamePageType Previous() const { return MobileGameAppManager::KeyOf(manager->previousPage.get()); }
    // Lets the introduction's taps and its move to "InGame" pass.
    void ToInGame() { ASSERT_TRUE(StepUntil([this] { return In(Defines::InGame); }, 5)); }

    MobileGameAppManager* manager = nullptr;
    MobileGameMainActorController* actor = nullptr;
    MobileGameModel* model = nullptr;
};

// ---- the model and its commands

TEST_F(L006ScenarioTest, FreshModelAndTheAdvertCountTable) {
    Load();
    EXPECT_EQ(model->playerLife, 4);
    EXPECT_EQ(model->playerCoin, 3490);
    EXPECT_EQ(model->playerGem, 90);
    EXPECT_EQ(model->playerBalance, 895);
    EXPECT_EQ(model->crashedGameStatus.Value(), ECrashedGameStatus::NotBought);
    EXPECT_FALSE(model->isHandMoving.Value());
    // The count 0 seen at subscription leaves the status.
    EXPECT_EQ(model->gameAdStatus.Value(), GameAdStatus::ToStuck);
    EXPECT_FALSE(model->CanStartBattle());
    model->gameAdStatus.SetValue(GameAdStatus::Loading);
    model->OnAdWaitCountChanged(0);
    EXPECT_EQ(model->gameAdStatus.Value(), GameAdStatus::Loading);
    const GameAdStatus expected[] = {GameAdStatus::ToStuck, GameAdStatus::ToPass, GameAdStatus::ToFail, GameAdStatus::ToFail,
                                     GameAdStatus::ToFail};
    for (GameAdStatus want : expected) {
        ModelViewControllerExtension::SendCommand(*manager, Command::EnterWaitingAdsCommand());
        EXPECT_EQ(model->gameAdStatus.Value(), want) << "count " << model->adWaitCount.Value();
    }
}

TEST_F(L006ScenarioTest, CommandsCheckNothing) {
    Load();
    ModelViewControllerExtension::SendCommand(*manager, Command::ChangePlayerCoinCommand(-5000));
    EXPECT_EQ(model->playerCoin, -1510);
    model->playerLife = 37;
    ModelViewControllerExtension::SendCommand(*manager, Command::AddPlayerLifeCommand(true));
    EXPECT_EQ(model->playerLife, 99);
    ModelViewControllerExtension::SendCommand(*manager, Command::AddPlayerLifeCommand(false));
    EXPECT_EQ(model->playerLife, 100);
    model->playerLife = 5;
    EXPECT_TRUE(model->CanStartBattle());
    ModelViewControllerExtension::SendCommand(*manager, Command::PlayEndBattleAnimationCommand());
    EXPECT_EQ(model->playerLife, 0);
    EXPECT_TRUE(Logged("received end battle notification"));
    EXPECT_TRUE(Logged("end battle command"));
}

// ---- pages

TEST_F(L006ScenarioTest, NavigationTable) {
    Load();
    ToInGame();
    struct Step {
        const char* what;
        bool open;
        EGamePageType key;
        EGamePageType current, previous;
        std::vector<EGamePageType> openPages, closedPages;
        const char* state;
    };
    using T = EGamePageType;
    const std::vector<Step> steps = {
        {"popup over the map", true, T::PopRefill, T::PopRefill, T::PageWorldMap, {T::PageWorldMap, T::BasicHUD, T::PopRefill}, {}, "InGame"},
        {"popup closed", false, T::PopRefill, T::PageWorldMap, T::PageWorldMap, {T::PageWorldMap, T::BasicHUD}, {T::PopRefill}, "InGame"},
        {"shop", true, T::PageGameShop, T::PageGameShop, T::PageWorldMap, {T::PageGameShop, T::BasicHUD}, {T::PageWorldMap}, "InGame"},
        {"gacha from the shop", true, T::PageGacha, T::PageGacha, T::PageGameShop, {T::PageGacha, T::BasicHUD},
         {T::PageGameShop, T::PageWorldMap}, "InGame"},
        {"gacha closed", false, T::PageGacha, T::PageWorldMap, T::PageGacha, {T::PageWorldMap, T::BasicHUD}, {T::PageGacha}, "InGame"},
        {"advert", true, T::PageGameAds, T::PageGameAds, T::PageWorldMap, {T::PageGameAds}, {T::PageWorldMap, T::BasicHUD}, "GameAds"},
        {"advert closed", false, T::PageGameAds, T::PageWorldMap, T::PageGameAds, {T::PageWorldMap, T::BasicHUD}, {T::PageGameAds},
         "InGame"},
        {"store page", true, T::PageStorePage, T::PageStorePage, T::PageWorldMap, {T::PageStorePage}, {T::PageWorldMap, T::BasicHUD},
         "InGame"},
        {"black screen is no page", true, T::BlackScreen, T::PageStorePage, T::PageWorldMap, {T::BlackScreen, T::PageStorePage}, {},
         "InGame"},
        {"closing a closed page does nothing", false, T::PopNoAp, T::PageStorePage, T::PageWorldMap, {T::PageStorePage}, {T::PopNoAp},
         "InGame"},
    };
    for (const Step& s : steps) {
        if (s.open)
            manager->OpenGamePage(s.key);
        else
            manager->CloseGamePage(s.key);
        e.step(1);
        EXPECT_EQ(Current(), s.current) << s.what;
        EXPECT_EQ(Previous(), s.previous) << s.what;
        for (T t : s.openPages) EXPECT_TRUE(manager->IsPageOpen(t)) << s.what << ": " << engine::ToText(t);
        for (T t : s.closedPages) EXPECT_FALSE(manager->IsPageOpen(t)) << s.what << ": " << engine::ToText(t);
        EXPECT_TRUE(In(s.state)) << s.what;
    }
}

TEST_F(L006ScenarioTest, OnlyTheWorldMapItselfEndsTheLevel) {
    Load();
    ToInGame();
    model->playerLife = 5;
    // The shop and the gacha close the map on opening; they are not the map.
    for (EGamePageType page : {EGamePageType::PageGameShop, EGamePageType::PageGacha}) {
        manager->OpenGamePage(page);
        StepSeconds(1);
        EXPECT_TRUE(In(Defines::InGame)) << engine::ToText(page);
        EXPECT_FALSE(manager->IsInWorldMap()) << engine::ToText(page);
    }
    manager->CloseGamePage(EGamePageType::PageGacha);
    EXPECT_TRUE(manager->IsInWorldMap());
    StepSeconds(0.6);
    EXPECT_TRUE(In(Defines::End));
}

// ---- payments

TEST_F(L006ScenarioTest, CardPaymentsCheckTheBalanceAndRefuseAPaymentWhileOneRuns) {
    Load();
    ToInGame();
    Click(EGamePageType::BasicHUD, 1);  // the shop
    model->playerBalance = 100;
    Click(EGamePageType::PageGameShop, 3);  // price 100 = balance
    Click(EGamePageType::PageGameShop, 3);  // a second tap while the first is pending
    EXPECT_TRUE(manager->IsPageOpen(EGamePageType::PopPayWithCardSuccess));
    EXPECT_EQ(model->playerGem, 90) << "nothing is paid before the popup's time";
    StepSeconds(manager->paySuccessfulAnimationTime + 0.05);
    EXPECT_EQ(model->playerBalance, 0);
    EXPECT_EQ(model->playerGem, 590);
    EXPECT_EQ(LinesWith("Pay Successful!").size(), 1u);
    EXPECT_EQ(Current(), EGamePageType::PageGameShop);
    // One more than the balance: the failure popup, then "L006_A0".
    Click(EGamePageType::PageGameShop, 1);
    EXPECT_TRUE(manager->IsPageOpen(EGamePageType::PopPayWithCardFail));
    StepSeconds(manager->payFailAnimationTime - 0.1);
    EXPECT_FALSE(Unlocked("L006_A0"));
    StepSeconds(0.15);
    EXPECT_TRUE(Logged("Insufficient Balance!"));
    EXPECT_TRUE(Unlocked("L006_A0"));
    EXPECT_EQ(model->playerGem, 590);
    // A shop button beyond the packs is refused.
    Click(EGamePageType::PageGameShop, 4);
    EXPECT_FALSE(manager->IsPaymentPending());
    // The store game is checked, not charged.
    model->playerBalance = 5;
    manager->OpenGamePage(EGamePageType::PageStorePage);
    Click(EGamePageType::PageStorePage, 1);
    StepSeconds(manager->paySuccessfulAnimationTime + 0.05);
    EXPECT_EQ(model->playerBalance, 5);
    EXPECT_NE(model->crashedGameStatus.Value(), ECrashedGameStatus::NotBought);
}

TEST_F(L006ScenarioTest, RefillAndGachaPullNeedTheirPrice) {
    Load();
    ToInGame();
    Click(EGamePageType::BasicHUD, 0);
    // The click sound is chosen before the manager spends the coins: error at 4999, click at 5000.
    const size_t errors = SoundTimes(600005).size(), clicks = SoundTimes(600001).size();
    model->playerCoin = 4999;
    Click(EGamePageType::PopRefill, 0);
    e.step(1);
    EXPECT_TRUE(manager->IsPageOpen(EGamePageType::PopRefill));
    EXPECT_EQ(model->playerLife, 4);
    EXPECT_EQ(SoundTimes(600005).size(), errors + 1);
    EXPECT_EQ(SoundTimes(600001).size(), clicks);
    model->playerCoin = 5000;
    Click(EGamePageType::PopRefill, 0);
    e.step(1);
    EXPECT_EQ(SoundTimes(600005).size(), errors + 1);
    EXPECT_EQ(SoundTimes(600001).size(), clicks + 1);
    EXPECT_EQ(model->playerCoin, 0);
    EXPECT_EQ(model->playerLife, 99);
    EXPECT_TRUE(Unlocked("L006_A3"));

    manager->OpenGamePage(EGamePageType::PageGacha);
    model->playerGem = 399;
    Click(EGamePageType::PageGacha, 1);
    EXPECT_TRUE(Logged("Insufficient Gem!"));
    EXPECT_FALSE(manager->IsPageOpen(EGamePageType::PopGacha));
    model->playerGem = 400;
    Click(EGamePageType::PageGacha, 1);
    EXPECT_TRUE(manager->IsPageOpen(EGamePageType::PopGacha));
    EXPECT_EQ(model->playerGem, 0);
}

// ---- adverts

// The phone game's animations sound as they play: a paid pull rocks the gacha drum with its drum
// sound as it starts, once a pull, and a refused pull neither rocks nor sounds; the advert's lion
// paces with four footsteps and one roar a round of 3 s, and nothing while the advert is paused.
TEST_F(L006ScenarioTest, TheGachaDrumAndTheAdvertsLionSoundAsTheyMove) {
    constexpr int kDrum = 600006, kFootstep = 600011, kLion = 600013;
    Load();
    ToInGame();
    auto* gacha = engine::FindObjectOfType<GachaController>();
    ASSERT_NE(gacha, nullptr);
    auto* drumObject = engine::GameObject::Find("l006_gacha_machine_drum");
    ASSERT_NE(drumObject, nullptr);
    engine::Transform* drum = &drumObject->transform();
    manager->OpenGamePage(EGamePageType::PageGacha);
    StepSeconds(1);
    const float drumAtRest = drum->localPosition().x;
    model->playerGem = 0;
    Click(EGamePageType::PageGacha, 1);
    StepSeconds(1);
    EXPECT_TRUE(SoundTimes(kDrum).empty()) << "a refused pull";
    EXPECT_EQ(drum->localPosition().x, drumAtRest);
    for (int pull = 1; pull <= 2; ++pull) {
        SCOPED_TRACE("pull " + std::to_string(pull));
        if (manager->IsPageOpen(EGamePageType::PopGacha)) Click(EGamePageType::PopGacha, 0);
        model->playerGem = 400;
        const double pulledAt = Now();
        Click(EGamePageType::PageGacha, 1);
        StepSeconds(0.6);
        EXPECT_GT(std::fabs(drum->localPosition().x - drumAtRest), 0.05f) << "the drum rocks";
        StepSeconds(gacha->introAnimationTime);
        const auto drums = SoundTimes(kDrum);
        ASSERT_EQ(drums.size(), static_cast<size_t>(pull)) << "one drum sound a pull";
        EXPECT_NEAR(drums.back() - pulledAt, 0.05, 0.05) << "as the drum starts";
    }

    manager->CloseGamePage(EGamePageType::PageGacha);
    model->playerLife = 10;
    Click(EGamePageType::BasicHUD, 2);
    Click(EGamePageType::PopShowAds, 0);
    ASSERT_TRUE(In(Defines::GameAds));
    StepSeconds(6.05);
    EXPECT_EQ(SoundTimes(kFootstep).size(), 8u) << "two rounds of the lion's pacing";
    EXPECT_EQ(SoundTimes(kLion).size(), 2u);
    manager->PauseAdsAnimator();
    StepSeconds(3);
    EXPECT_EQ(SoundTimes(kFootstep).size(), 8u) << "paused";
    EXPECT_EQ(SoundTimes(kLion).size(), 2u);
}

// The other animated moments of the phone game, each seen and heard as it plays, once a time:
// the advert offer's badge pops out with the offer (never while the popup is closed, so not at
// the level's start); in the advert the lion's victim shakes as he is hurt and a tear runs as
// he cries, once each a round; the payment card turns over and shows its tick with the success
// sound, or shakes and shows its cross with the error sound; the dark knight tips over with his
// dying cry at the battle's end.
TEST_F(L006ScenarioTest, TheOfferTheAdvertsVictimTheCardAndTheKnightSoundAsTheyMove) {
    constexpr int kAdPopup = 600014, kAdHurt = 600012, kAdCry = 600010, kError = 600005, kCardSuccess = 600020, kBattleDie = 600015;
    Load();
    ToInGame();
    auto find = [](const char* name) -> engine::Transform* {
        engine::GameObject* go = engine::GameObject::Find(name);
        return go ? &go->transform() : nullptr;
    };
    engine::Transform *badge = find("l006_ads_offer_badge"), *hero = find("l006_ads_hero"), *tear = find("l006_ads_hero_tear"),
                      *card = find("l006_pay_card"), *tick = find("l006_pay_card_tick"), *declined = find("l006_pay_card_declined"),
                      *cross = find("l006_pay_card_cross"), *knight = find("l006_map_dark_knight");
    ASSERT_TRUE(badge && hero && tear && card && tick && declined && cross && knight);
    for (int id : {kAdPopup, kAdHurt, kAdCry, kCardSuccess, kBattleDie})
        EXPECT_TRUE(SoundTimes(id).empty()) << id << " before its moment";
    const size_t errorsAtStart = SoundTimes(kError).size();

    // Steps `seconds`, returning the largest distance of the value from `from` on the way.
    auto largestSwing = [this](double seconds, float from, const std::function<float()>& value) {
        float largest = 0;
        const double until = Now() + seconds;
        while (Now() < until) {
            e.step(1);
            largest = std::max(largest, std::fabs(value() - from));
        }
        return largest;
    };

    // The offer, twice: one pop and one sound each time it opens.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE("offer " + std::to_string(opening));
        const double at = Now();
        Click(EGamePageType::BasicHUD, 2);
        StepSeconds(0.12);
        EXPECT_GT(badge->localScale().x, 0.3f) << "the badge pops";
        ASSERT_EQ(SoundTimes(kAdPopup).size(), static_cast<size_t>(opening));
        EXPECT_NEAR(SoundTimes(kAdPopup).back() - at, 0.05, 0.04);
        StepSeconds(0.3);
        if (opening == 1) Click(EGamePageType::PopShowAds, 1);
    }

    // The advert: the victim is hurt at 1.6 s and cries at 2.1 s of each 3 s round.
    Click(EGamePageType::PopShowAds, 0);
    ASSERT_TRUE(In(Defines::GameAds));
    const double advertAt = Now();
    const float heroAtRest = hero->localPosition().x;
    StepSeconds(1.5);
    EXPECT_EQ(hero->localPosition().x, heroAtRest) << "still before the lion comes";
    EXPECT_GT(largestSwing(0.5, heroAtRest, [&] { return hero->localPosition().x; }), 0.15f) << "he shakes";
    EXPECT_EQ(tear->localScale().x, 0.0f) << "no tear yet";
    StepSeconds(0.4);
    EXPECT_GT(tear->localScale().x, 0.9f) << "the tear runs";
    StepSeconds(3.7);
    ASSERT_EQ(SoundTimes(kAdHurt).size(), 2u) << "once a round";
    ASSERT_EQ(SoundTimes(kAdCry).size(), 2u);
    EXPECT_NEAR(SoundTimes(kAdHurt)[0] - advertAt, 1.6, 0.05);
    EXPECT_NEAR(SoundTimes(kAdCry)[0] - advertAt, 2.1, 0.05);
    EXPECT_NEAR(SoundTimes(kAdHurt)[1] - SoundTimes(kAdHurt)[0], 3.0, 0.05);
    manager->PauseAdsAnimator();
    StepSeconds(3);
    EXPECT_EQ(SoundTimes(kAdHurt).size(), 2u) << "paused";
    Click(EGamePageType::PageGameAds, 1);
    if (manager->IsPageOpen(EGamePageType::PopAdsFails)) Click(EGamePageType::PopAdsFails, 0);
    StepSeconds(0.5);

    // A paid gem pack: the card turns over (half way it is edge on), then its tick and the sound.
    Click(EGamePageType::BasicHUD, 1);
    StepSeconds(0.5);
    const size_t errorsBeforePay = SoundTimes(kError).size();
    EXPECT_EQ(errorsBeforePay, errorsAtStart) << "nothing so far sounded the error";
    double at = Now();
    Click(EGamePageType::PageGameShop, 1);
    StepSeconds(0.3);
    EXPECT_LT(card->localScale().x, 0.2f) << "edge on";
    EXPECT_EQ(tick->localScale().x, 0.0f);
    StepSeconds(0.35);
    EXPECT_GT(tick->localScale().x, 0.9f);
    ASSERT_EQ(SoundTimes(kCardSuccess).size(), 1u);
    EXPECT_NEAR(SoundTimes(kCardSuccess)[0] - at, 0.5, 0.04);
    StepSeconds(manager->paySuccessfulAnimationTime);
    EXPECT_EQ(SoundTimes(kCardSuccess).size(), 1u);
    // A declined one: the card shakes, its cross shows, the error sounds.
    model->playerBalance = 0;
    at = Now();
    Click(EGamePageType::PageGameShop, 1);
    EXPECT_GT(largestSwing(0.6, 0, [&] { return declined->localPosition().x; }), 0.2f) << "the card shakes";
    EXPECT_GT(cross->localScale().x, 0.9f);
    ASSERT_EQ(SoundTimes(kError).size(), errorsBeforePay + 1);
    EXPECT_NEAR(SoundTimes(kError).back() - at, 0.3, 0.04);
    EXPECT_EQ(SoundTimes(kCardSuccess).size(), 1u) << "no success sound for a declined card";
    StepSeconds(manager->payFailAnimationTime);
    Click(EGamePageType::PageGameShop, 0);

    // The battle's end: the knight tips over with his cry.
    EXPECT_EQ(knight->localEulerAngles().z, 0.0f) << "he stands until the battle";
    model->playerLife = 5;
    ASSERT_TRUE(StepUntil([this] { return Logged("end battle command"); }, 5));
    const double battleAt = LinesWith("end battle command").back().time;
    StepSeconds(1.0);
    ASSERT_EQ(SoundTimes(kBattleDie).size(), 1u);
    EXPECT_NEAR(SoundTimes(kBattleDie)[0] - battleAt, 0.3, 0.05);
    EXPECT_GT(std::fabs(knight->localEulerAngles().z), 60.0f) << "he lies on the ground";
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

TEST_F(L006ScenarioTest, AdvertTimeline) {
    Load();
    ToInGame();
    model->playerLife = 10;  // no recovery, so nothing but the advert changes the coins
    Click(EGamePageType::BasicHUD, 2);
    Click(EGamePageType::PopShowAds, 0);
    EXPECT_TRUE(In(Defines::GameAds));
    EXPECT_EQ(model->gameAdStatus.Value(), GameAdStatus::ToStuck);
    EXPECT_FALSE(manager->adPaused) << "the advert starts playing with the screen lit";
    // 17 s of play, then 15 s of loading (counted also while paused), then the last 13 s.
    StepSeconds(17.1);
    EXPECT_EQ(model->gameAdStatus.Value(), GameAdStatus::Loading);
    manager->PauseAdsAnimator();
    StepSeconds(15.1);
    EXPECT_EQ(model->gameAdStatus.Value(), GameAdStatus::WaitOperation);
    manager->ResumeAdsAnimator();
    StepSeconds(12.5);
    EXPECT_FALSE(manager->adQuitShown);
    StepSeconds(0.6);
    EXPECT_TRUE(manager->adQuitShown);
    EXPECT_EQ(model->playerCoin, 3490);
    Click(EGamePageType::PageGameAds, 1);
    EXPECT_TRUE(In(Defines::InGame));
    EXPECT_TRUE(manager->IsPageOpen(EGamePageType::PopAdsFails));
    Click(EGamePageType::PopAdsFails, 0);
    // The second advert pays once at its 30 s mark and shows no failure.
    Click(EGamePageType::BasicHUD, 2);
    Click(EGamePageType::PopShowAds, 0);
    EXPECT_EQ(model->gameAdStatus.Value(), GameAdStatus::ToPass);
    StepSeconds(29.9);
    EXPECT_EQ(model->playerCoin, 3490);
    StepSeconds(2);
    EXPECT_EQ(model->playerCoin, 4990);
    Click(EGamePageType::PageGameAds, 1);
    EXPECT_FALSE(manager->IsPageOpen(EGamePageType::PopAdsFails));
    EXPECT_EQ(model->playerCoin, 4990);
}

// ---- life and the end

TEST_F(L006ScenarioTest, LifeRecoveryAndTheEndRule) {
    Load();
    // The countdown stands during the introduction.
    manager->RefreshHud();
    EXPECT_EQ(manager->cooldownText->text(), "01:38");
    ToInGame();
    // The black screen over the map holds the end back.
    manager->ToggleBlackScreen();
    // Life 10 or more: no countdown, and the timer stands.
    model->playerLife = 10;
    const float timer = manager->lifeRecoveryTimer;
    StepSeconds(1);
    manager->RefreshHud();
    EXPECT_EQ(manager->cooldownText->text(), "");
    EXPECT_EQ(manager->lifeRecoveryTimer, timer);
    model->playerLife = 4;
    const double fifthLife = Now() + timer;
    ASSERT_TRUE(StepUntil([this] { return model->playerLife == 5; }, 99));
    EXPECT_NEAR(Now(), fifthLife, 0.05);
    EXPECT_NEAR(manager->lifeRecoveryTimer, 120, 0.05);
    StepSeconds(2);
    EXPECT_TRUE(In(Defines::InGame)) << "not on the lit world map";
    // A popup over the map resets the timer.
    manager->ToggleBlackScreen();
    manager->OpenGamePage(EGamePageType::PopRefill);
    StepSeconds(1);
    EXPECT_TRUE(In(Defines::InGame));
    manager->CloseGamePage(EGamePageType::PopRefill);
    StepSeconds(0.4);
    EXPECT_TRUE(In(Defines::InGame));
    StepSeconds(0.2);
    EXPECT_TRUE(In(Defines::End));
}

TEST_F(L006ScenarioTest, IdleLevelTapsThreeTimesThenEndsWhenTheFifthLifeComes) {
    Load();
    StepSeconds(3);
    EXPECT_EQ(LinesWith("Clicked PageWorldMap _ 2").size(), 3u);
    EXPECT_EQ(SoundTimes(600016).size(), 3u);
    EXPECT_TRUE(In(Defines::InGame));
    ASSERT_TRUE(StepUntil([this] { return In(Defines::End); }, 100));
    const double inGame = Scenes::L006::kIntroductionToInGame;
    EXPECT_NEAR(Now(), inGame + 98 + 0.5, 0.1);
    ASSERT_TRUE(StepUntil([this] { return Logged("end battle command"); }, 2));
    EXPECT_EQ(model->playerLife, 0);
    ASSERT_TRUE(StepUntil([this] { return In(Defines::Exit); }, 4));
}

// ---- the hand

TEST_F(L006ScenarioTest, AReleaseBeforeTheTurnEndsStillTouchesWhenItEnds) {
    Load();
    ToInGame();
    StepSeconds(1);
    // The hand is on the battle button (the introduction's move); life 4 refuses the battle.
    const size_t before = LinesWith("Clicked PageWorldMap _ 2").size();
    actor->PerformInteraction(true);
    e.step(3);
    actor->PerformInteraction(false);
    StepSeconds(0.1);
    EXPECT_EQ(LinesWith("Clicked PageWorldMap _ 2").size(), before) << "not before the turn is over";
    StepSeconds(0.15);
    EXPECT_EQ(LinesWith("Clicked PageWorldMap _ 2").size(), before + 1);
}

TEST(L006HandRatios, CornersAndOutside) {
    const MinMaxFloat h{-8, 8}, v{-4.5f, 4.5f};
    struct Case {
        engine::Vector3 p;
        float hr, vr;
    };
    const Case cases[] = {{{-8, 4.5f, 0}, 0, 0}, {{8, -4.5f, 0}, 1, 1}, {{0, 0, 0}, 0.5f, 0.5f}, {{-16, 9, 0}, -0.5f, -0.5f},
                          {{16, -9, 0}, 1.5f, 1.5f}};
    for (const Case& c : cases) {
        const auto r = MobileGameMainActorController::ScreenRatios(c.p, h, v);
        EXPECT_FLOAT_EQ(r.x, c.hr);
        EXPECT_FLOAT_EQ(r.y, c.vr);
    }
    const auto flat = MobileGameMainActorController::ScreenRatios({3, 3, 0}, {1, 1}, {2, 2});
    EXPECT_EQ(flat.x, 0);
    EXPECT_EQ(flat.y, 0);
}

// ---- the eye

TEST(L006Eye, EllipseTable) {
    const MinMaxFloat rx{-1, 1}, ry{0, 2};
    struct Case {
        float h, v, x, y;
    };
    const Case cases[] = {
        {0.5f, 0.5f, 0, 1},  // the centre
        {0, 0, -1, 1},       // the left end: no height, y forced to cy
        {1, 1, 1, 1},        // the right end
        {-3, 0, -1, 1},      // h clamped to the range
        {0.5f, 0, 0, 2},     // top
        {0.5f, 1, 0, 0},     // bottom
    };
    for (const Case& c : cases) {
        const auto p = Codes::Levels::L006::Container::ViewController::EyeMovementController::EyePosition(c.h, c.v, rx, ry);
        EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y));
        EXPECT_NEAR(p.x, c.x, 1e-5) << c.h << "," << c.v;
        EXPECT_NEAR(p.y, c.y, 1e-5) << c.h << "," << c.v;
    }
    const auto degenerate = EyeMovementController::EyePosition(0.3f, 0.3f, {2, 2}, {1, 3});
    EXPECT_FALSE(std::isnan(degenerate.y));
    EXPECT_FLOAT_EQ(degenerate.y, 2);
}

// ---- the gacha

TEST_F(L006ScenarioTest, GachaDrawHoldsEverySpecialOnceWithTheFourthInTheLastPull) {
    Load();
    auto* gacha = engine::FindObjectOfType<GachaController>();
    ASSERT_NE(gacha, nullptr);
    for (unsigned seed : {1u, 2u, 3u, 99u}) {
        engine::Random::InitState(static_cast<int>(seed));
        gacha->BuildPullResults();
        const auto& r = gacha->PullResults();
        ASSERT_EQ(r.size(), 110u);
        std::vector<int> specials;
        for (size_t i = 0; i < r.size(); ++i)
            if (static_cast<int>(r[i]) >= 4) specials.push_back(static_cast<int>(i));
        ASSERT_EQ(specials.size(), 4u) << "seed " << seed;
        EXPECT_LT(specials[2], 100);
        EXPECT_GE(specials[3], 100);
        std::vector<int> kinds;
        for (int i : specials) kinds.push_back(static_cast<int>(r[static_cast<size_t>(i)]));
        std::sort(kinds.begin(), kinds.end());
        EXPECT_EQ(kinds, (std::vector<int>{4, 5, 6, 7}));
    }
}

TEST_F(L006ScenarioTest, GachaRevealsEachPullAndTheEleventhGivesTheSet) {
    Load();
    ToInGame();
    auto* gacha = engine::FindObjectOfType<GachaController>();
    ASSERT_NE(gacha, nullptr);
    manager->OpenGamePage(EGamePageType::PageGacha);
    for (int pull = 1; pull <= 12; ++pull) {
        model->playerGem = 400;
        if (manager->IsPageOpen(EGamePageType::PopGacha)) Click(EGamePageType::PopGacha, 0);
        Click(EGamePageType::PageGacha, 1);
        StepSeconds(gacha->introAnimationTime + 0.05);
        EXPECT_EQ(gacha->PullIndex(), std::min(pull, 11));
        if (pull <= 11) {
            // The delays are the running sums of the earlier slots' steps.
            const auto& delays = gacha->LastRevealDelays();
            ASSERT_EQ(delays.size(), 10u);
            float sum = 0;
            for (int i = 0; i < 10; ++i) {
                EXPECT_FLOAT_EQ(delays[static_cast<size_t>(i)], sum);
                const auto type = gacha->PullResults()[static_cast<size_t>((pull - 1) * 10 + i)];
                sum += static_cast<int>(type) >= 4 ? 1.0f : 0.5f;
            }
        }
        EXPECT_EQ(Unlocked("L006_A1"), pull >= 11) << "pull " << pull;
    }
    EXPECT_EQ(LinesWith("Got all special gears!").size(), 1u);
    EXPECT_EQ(SoundTimes(600007).size(), 12u) << "the twelfth pull only sounds";
}

TEST_F(L006ScenarioTest, GearPopupTable) {
    Load();
    std::vector<GearPopup*> popups;
    for (auto* p : engine::FindObjectsOfType<GearPopup>()) popups.push_back(p);
    ASSERT_EQ(popups.size(), 4u);
    auto popupOf = [&](int id) {
        for (auto* p : popups)
            if (p->gearId == id) return p;
        return static_cast<GearPopup*>(nullptr);
    };
    struct Case {
        int index;
        std::vector<bool> open;  // by gear id, after the toggle
    };
    const std::vector<Case> cases = {
        {3, {false, true, false, false}}, {2, {true, true, false, false}}, {-1, {true, true, false, false}},
        {9, {true, true, false, false}},  {3, {true, false, false, false}}, {1, {false, false, false, false}},
        {5, {false, false, false, true}}, {0, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        ModelViewControllerExtension::SendCommand(*manager, Command::ToggleGearPopupCommand(c.index));
        for (int id = 0; id < 4; ++id) EXPECT_EQ(popupOf(id)->open, c.open[static_cast<size_t>(id)]) << "index " << c.index;
    }
}

// ---- the smudge and the download

TEST_F(L006ScenarioTest, SmudgeOnlyOnTheBlackScreen) {
    Load();
    ToInGame();
    auto* eraser = engine::FindObjectOfType<EraseSmudgeController>(true);
    ASSERT_NE(eraser, nullptr);
    e.step(2);
    EXPECT_FALSE(eraser->IsScratchVisible());
    actor->PerformInteraction(true);
    e.step(1);
    EXPECT_FALSE(eraser->IsEraseSoundOn()) << "no stroke and no sound while the screen is lit";
    actor->PerformInteraction(false);
    manager->ToggleBlackScreen();
    e.step(2);
    EXPECT_TRUE(eraser->IsScratchVisible());
    actor->PerformInteraction(true);
    EXPECT_TRUE(eraser->IsEraseSoundOn());
    actor->PerformInteraction(false);
    EXPECT_FALSE(eraser->IsEraseSoundOn());
    EXPECT_FALSE(eraser->IsCleaned());
    // The erased share reaching the limit exactly completes the cleaning, once.
    auto* progress = eraser->scratchManager->EraseProgress();
    ASSERT_NE(progress, nullptr);
    progress->currentProgress = 0.9499f;
    e.step(2);
    EXPECT_FALSE(eraser->IsCleaned());
    progress->currentProgress = 0.95f;
    e.step(2);
    EXPECT_TRUE(eraser->IsCleaned());
    e.step(2);
    EXPECT_TRUE(Unlocked("L006_A2"));
    EXPECT_EQ(LinesWith("Achievement: L006_A2 is unlocked!").size(), 1u);
}

TEST_F(L006ScenarioTest, DownloadFillsPastOneOnTheFinishingFrame) {
    Load();
    auto* download = engine::FindObjectOfType<GameDownloadController>();
    ASSERT_NE(download, nullptr);
    download->downloadTime = 1;
    ModelViewControllerExtension::SendCommand(*manager, Command::ChangeCrashedGameStatusCommand(ECrashedGameStatus::Downloading));
    EXPECT_FALSE(download->buyButtonContainer->gameObject().activeSelf());
    // Frames of 0.3 s (the engine's frame time is capped at a third of a second).
    for (int i = 0; i < 3; ++i) e.step(1, 0.3);
    EXPECT_EQ(model->crashedGameStatus.Value(), ECrashedGameStatus::Downloading);
    e.step(1, 0.3);
    EXPECT_EQ(model->crashedGameStatus.Value(), ECrashedGameStatus::Finished);
    EXPECT_NEAR(download->downloadingCircle->material()->GetFloat("_Fill"), 1.2f, 1e-4);
    EXPECT_TRUE(download->runGameButtonContainer->gameObject().activeSelf());
    EXPECT_FALSE(download->downloadingCircle->gameObject().activeSelf());
}

// ---- the phone's screen by mouse and touch

class L006PointerTest : public L006ScenarioTest {
protected:
    // A press and release of the mouse ("mouse") or a finger (a touch id) on the centre of the
    // active object of that name, at its place on the screen, then a second for the page moves.
    void Tap(const std::string& name, const std::string& pointer) {
        engine::GameObject* target = nullptr;
        for (auto* button : engine::FindObjectsOfType<MobileGameClickableItem>())
            if (button->gameObject().name() == name) target = &button->gameObject();
        ASSERT_NE(target, nullptr) << name << " is not an active button";
        auto* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        const engine::Vector3 p = camera->WorldToScreenPoint(target->transform().position());
        const std::string at = " " + std::to_string(p.x) + " " + std::to_string(p.y) + "\n";
        const int frame = engine::Time::frameCount();
        engine::PlayScript(engine::InputSystem::Current(), engine::InputScript::Parse(
            std::to_string(frame + 1) + " pointer " + pointer + " down" + at + std::to_string(frame + 3) + " pointer " + pointer + " up" + at,
            "tap"));
        StepSeconds(1.0);
    }
    size_t Clicks() const { return LinesWith("Clicked").size(); }
};

// Every kind of button the phone shows takes the mouse and a finger as the hand's tap: the HUD's
// three, the shop's and the gacha's close, a popup's two, the world map's gacha and battle, and
// the phone's side button, which switches the screen off and on.
TEST_F(L006PointerTest, MouseAndFingerPressThePhonesButtons) {
    Load();
    ToInGame();
    using T = EGamePageType;
    struct Case {
        const char* button;
        const char* pointer;
        const char* logged;
        T current;
    };
    const Case cases[] = {
        {"l006_hud_shop_button", "mouse", "Clicked BasicHUD _ 1", T::PageGameShop},
        {"l006_shop_close_button", "0", "Clicked PageGameShop _ 0", T::PageWorldMap},
        {"l006_hud_ads_button", "mouse", "Clicked BasicHUD _ 2", T::PopShowAds},
        {"l006_PopShowAds_cancel_button", "1", "Clicked PopShowAds _ 1", T::PageWorldMap},
        {"l006_map_gacha_button", "mouse", "Clicked PageWorldMap _ 1", T::PageGacha},
        {"l006_gacha_close_button", "mouse", "Clicked PageGacha _ 0", T::PageWorldMap},
        {"l006_hud_refill_button", "0", "Clicked BasicHUD _ 0", T::PopRefill},
        {"l006_PopRefill_cancel_button", "mouse", "Clicked PopRefill _ 1", T::PageWorldMap},
        {"l006_map_battle_button", "mouse", "Clicked PageWorldMap _ 2", T::PageWorldMap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " by " + c.pointer);
        const size_t before = LinesWith(c.logged).size();
        Tap(c.button, c.pointer);
        EXPECT_EQ(LinesWith(c.logged).size(), before + 1);
        EXPECT_EQ(Current(), c.current);
    }
    EXPECT_TRUE(In(Defines::InGame)) << "four lives are not enough for the battle";
    Tap("l006_phone_side_button", "mouse");
    EXPECT_TRUE(Logged("Clicked BlackScreen _ 0"));
    EXPECT_TRUE(manager->IsPageOpen(T::BlackScreen));
    Tap("l006_phone_side_button", "0");
    EXPECT_FALSE(manager->IsPageOpen(T::BlackScreen));
    EXPECT_TRUE(Errors().empty()) << Errors().front();
}

// The screen takes a touch only while the hand could tap: with the hand's input off (as while
// the end's automatic move runs, or paused) a click does nothing; on again, it counts.
TEST_F(L006PointerTest, NoTouchWhileTheHandsInputIsOff) {
    Load();
    ToInGame();
    auto* input = actor->GetInputController();
    ASSERT_NE(input, nullptr);
    const size_t before = Clicks();
    input->SwitchInputEnabled(false);
    Tap("l006_hud_shop_button", "mouse");
    EXPECT_EQ(Clicks(), before);
    EXPECT_EQ(Current(), EGamePageType::PageWorldMap);
    input->SwitchInputEnabled(true);
    input->OnGamePauseValueChange(true);
    Tap("l006_hud_shop_button", "0");
    EXPECT_EQ(Clicks(), before) << "paused";
    input->OnGamePauseValueChange(false);
    Tap("l006_hud_shop_button", "mouse");
    EXPECT_EQ(Clicks(), before + 1);
    EXPECT_EQ(Current(), EGamePageType::PageGameShop);
}

// The focus of keys and gamepads is the hand: the button under its fingertip shows its orange
// outline, and only while the finger is on it; a tap there presses that button.
TEST_F(L006PointerTest, TheButtonUnderTheFingertipShowsItsOutline) {
    Load();
    ToInGame();
    auto buttonNamed = [](const std::string& name) -> MobileGameClickableItem* {
        for (auto* button : engine::FindObjectsOfType<MobileGameClickableItem>())
            if (button->gameObject().name() == name) return button;
        return nullptr;
    };
    // The outline is the button's item hint's marker, made on its first show.
    auto shown = [&](const std::string& name) {
        MobileGameClickableItem* button = buttonNamed(name);
        engine::GameObject* marker = button && button->_hint ? button->_hint->hintObject.get() : nullptr;
        return marker && marker->activeInHierarchy();
    };
    ASSERT_TRUE(buttonNamed("l006_hud_shop_button") && buttonNamed("l006_hud_ads_button"));
    EXPECT_FALSE(shown("l006_hud_shop_button"));
    auto handTo = [&](const std::string& name) {
        actor->transform().SetPosition(buttonNamed(name)->transform().position());
        e.step(3);
    };
    handTo("l006_hud_shop_button");
    EXPECT_TRUE(shown("l006_hud_shop_button")) << "the fingertip is on the shop button";
    EXPECT_FALSE(shown("l006_hud_ads_button"));
    handTo("l006_hud_ads_button");
    EXPECT_FALSE(shown("l006_hud_shop_button")) << "the finger left it";
    EXPECT_TRUE(shown("l006_hud_ads_button"));
    actor->PerformInteraction(true);
    StepSeconds(0.5);
    actor->PerformInteraction(false);
    StepSeconds(0.5);
    EXPECT_TRUE(Logged("Clicked BasicHUD _ 2"));
}

// The outline a button shows is the authored hint asset's template: every button's hint holds
// the asset the resource loader read from the build's "InteractableHints/L006ButtonFocus", and
// the marker it shows is a copy of the template that asset names, fitted around that button
// (a frame 0.12 outside its collider on each side, drawn two orders above its picture).
TEST_F(L006PointerTest, TheOutlineIsTheAuthoredHintAssetsTemplate) {
    Load();
    ToInGame();
    const auto asset = engine::Resources::Load<Codes::Scriptables::InteractableHintData>("InteractableHints/L006ButtonFocus");
    ASSERT_NE(asset, nullptr) << "the authored hint asset loads";
    ASSERT_NE(asset->hintPrefab, nullptr);
    EXPECT_EQ(asset->hintPrefab->name(), "L006/ButtonFocus");
    const auto buttons = engine::FindObjectsOfType<MobileGameClickableItem>();
    ASSERT_FALSE(buttons.empty());
    for (auto* button : buttons) {
        SCOPED_TRACE(button->gameObject().name());
        ASSERT_NE(button->_hint.get(), nullptr);
        EXPECT_EQ(button->_hint->_hintData, asset);
    }
    for (const std::string name : {"l006_hud_shop_button", "l006_map_battle_button"}) {
        SCOPED_TRACE(name);
        MobileGameClickableItem* button = nullptr;
        for (auto* b : buttons)
            if (b->gameObject().name() == name) button = b;
        ASSERT_NE(button, nullptr);
        actor->transform().SetPosition(button->transform().position());
        e.step(3);
        engine::GameObject* marker = button->_hint->hintObject.get();
        ASSERT_NE(marker, nullptr);
        EXPECT_TRUE(marker->activeInHierarchy());
        EXPECT_EQ(marker->name(), "ButtonFocus(Clone)");
        EXPECT_EQ(marker->transform().parent(), &button->transform());
        const engine::Vector2 size = button->gameObject().GetComponent<engine::BoxCollider2D>()->size();
        const int order = button->gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder();
        ASSERT_EQ(marker->transform().childCount(), 4);
        const engine::Transform& top = *marker->transform().GetChild(0);
        const engine::Transform& right = *marker->transform().GetChild(3);
        EXPECT_NEAR(top.localPosition().y, size.y / 2 + 0.12f, 1e-5f);
        EXPECT_NEAR(right.localPosition().x, size.x / 2 + 0.12f, 1e-5f);
        EXPECT_NEAR(top.localScale().x, size.x + 0.36f, 1e-5f);
        EXPECT_NEAR(right.localScale().y, size.y + 0.36f, 1e-5f);
        EXPECT_EQ(top.gameObject().GetComponent<engine::SpriteRenderer>()->sortingOrder(), order + 2);
    }
}

}  // namespace
