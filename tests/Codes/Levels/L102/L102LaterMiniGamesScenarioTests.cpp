// Level "L102" headless, its later minigames started on their own in the real scene: the
// transport choice (the car branches to Gas, the subway books its fare, a swap ending in its
// first half settles the old choice), the thermostat's buttons under the hand, the slot machine's
// buy, spin and cash-out, and the tipping terminal's custom tip booked with the dinner at its
// ending, then the graph's "End" 3 s later and "Exit".
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Codes/Levels/L102/Container/PaycheckContainer.h"
#include "Codes/Levels/L102/MiniGames/SlotsMiniGameController.h"
#include "Codes/Levels/L102/MiniGames/ThermostatMiniGameController.h"
#include "Codes/Levels/L102/MiniGames/TippingMiniGameController.h"
#include "Codes/Levels/L102/MiniGames/TransportationMiniGameController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L102;
using namespace Codes::Levels::L102::Container;
using namespace Codes::Levels::L102::MiniGames;

// Hears the starts and the bookings of the chain.
class ChainListener : public PaycheckViewController {
public:
    ENGINE_TYPE_NAME(ChainListener)
    std::vector<EMiniGame> starts;
    std::vector<float> amounts;
    void Start() override {
        MorvLib::MVCContainer::Listen<Event::NotifyStartMiniGameArgs>(*this, [this](const Event::NotifyStartMiniGameArgs& a) { starts.push_back(a.miniGame); });
        MorvLib::MVCContainer::Listen<Event::NotifyMakeTransactionArgs>(*this, [this](const Event::NotifyMakeTransactionArgs& a) { amounts.push_back(a.amount); });
    }
};

class L102LaterMiniGamesTest : public Tests::Levels::LevelScenarioFixture {
protected:
    ChainListener* listener = nullptr;

    // A minigame of the scene (hidden until the chain starts it).
    template <class T>
    T& MiniGame() {
        auto all = engine::FindObjectsOfType<T>(true);
        if (all.empty()) throw std::runtime_error("the scene L102 has no such minigame");
        return *all.front();
    }

    void Load() {
        LoadLevel("L102", [this] {
            // Only these four minigames stay, so that no other one runs meanwhile.
            for (auto* c : engine::FindObjectsOfType<Container::ViewController::SpendingMiniGameController>(true)) {
                if (dynamic_cast<TransportationMiniGameController*>(c) || dynamic_cast<ThermostatMiniGameController*>(c) ||
                    dynamic_cast<SlotsMiniGameController*>(c) || dynamic_cast<TippingMiniGameController*>(c))
                    continue;
                c->gameObject().SetActive(false);
                engine::Destroy(c->gameObject());
            }
            listener = &engine::GameObject::Create("ChainListener").AddComponent<ChainListener>();
        });
        // Let the graph's Interaction come and its first start (played by no minigame here) pass.
        ASSERT_TRUE(StepUntil([] { return false; }, 2.0) || true);
        listener->starts.clear();
        listener->amounts.clear();
    }
    template <class C, class... A>
    void Send(A&&... args) {
        C command(std::forward<A>(args)...);
        PaycheckContainer::Container()->SendCommand(command);
    }
    EMiniGameState State() { return PaycheckContainer::LiveModel()->MiniGameState.Value(); }
    void Start(EMiniGame game) {
        Send<Command::SwitchMiniGameStateCommand>(EMiniGameState::Inactive);
        Send<Command::StartMiniGameCommand>(game);
        ASSERT_TRUE(StepUntil([this] { return State() == EMiniGameState::Interaction; }, 8.0));
    }
    void WaitForEnding(double seconds = 12.0) {
        ASSERT_TRUE(StepUntil([this] { return State() == EMiniGameState::Ending || State() == EMiniGameState::Inactive; }, seconds));
    }
    void Input(float x, float y) { Send<Command::ChangeSelectionCommand>(engine::Vector2(x, y)); }
    void Tap() {
        Send<Command::InteractSelectionCommand>(true);
        StepSeconds(0.1);
        Send<Command::InteractSelectionCommand>(false);
        StepSeconds(0.3);
    }
    // Puts the hand so that its fingertip (`tip`) is on `target`, and lets physics see it.
    void PointAt(engine::Component& handBody, engine::Transform& tip, const engine::Vector3& target) {
        auto& hand = handBody.transform();
        const auto offset = target - tip.position();
        hand.SetPosition(hand.position() + engine::Vector3(offset.x, offset.y, 0));
        StepSeconds(0.1);
    }
};

TEST_F(L102LaterMiniGamesTest, TheTransportChoiceSettlesAtTheCountdownsEnd) {
    Load();
    auto& transport = MiniGame<TransportationMiniGameController>();
    // The car: one right; the chain goes on to Gas whatever the scene's next.
    Start(EMiniGame::Transportation);
    Input(1, 0);
    StepSeconds(1.0);
    EXPECT_EQ(transport.currentSelection, TransportationMiniGameController::ETransportation::Car);
    WaitForEnding();
    StepSeconds(1.2);
    EXPECT_TRUE(listener->amounts.empty());
    ASSERT_FALSE(listener->starts.empty());
    EXPECT_EQ(listener->starts.back(), EMiniGame::Gas);

    // The subway: right from the car, a diagonal and a held right during the slide change nothing.
    transport.SetChainPlace(EMiniGame::Transportation, transport.Duration(), EMiniGame::Thermostat, EBackground::Home);
    Start(EMiniGame::Transportation);
    Input(1, 0);
    Input(1, 0);
    Input(1, 1);
    StepSeconds(1.0);
    EXPECT_EQ(transport.currentSelection, TransportationMiniGameController::ETransportation::Subway);
    WaitForEnding();
    StepSeconds(1.2);
    EXPECT_EQ(listener->amounts, (std::vector<float>{-2.75f}));
    EXPECT_EQ(listener->starts.back(), EMiniGame::Thermostat);
}

TEST_F(L102LaterMiniGamesTest, ASwapEndingInItsFirstHalfSettlesTheOldChoice) {
    Load();
    auto& transport = MiniGame<TransportationMiniGameController>();
    Start(EMiniGame::Transportation);
    ASSERT_TRUE(StepUntil([this] { return false; }, transport.Duration() - 0.2) || true);
    Input(1, 0);  // the countdown ends 0.2 s into the slide
    WaitForEnding(1.0);
    StepSeconds(1.2);
    EXPECT_TRUE(listener->amounts.empty());
    EXPECT_EQ(listener->starts.back(), EMiniGame::Thermostat) << "the bike leaves the scene's next";
}

TEST_F(L102LaterMiniGamesTest, TheThermostatsButtonsAnswerTheHand) {
    Load();
    auto& thermostat = MiniGame<ThermostatMiniGameController>();
    Start(EMiniGame::Thermostat);
    auto& body = *thermostat.handSmoothMover;
    auto& tip = *thermostat.indexPivot->GetChild(1);
    PointAt(body, tip, thermostat.tempUpTrigger->transform().position());
    EXPECT_EQ(thermostat.currentSelection, ThermostatMiniGameController::EThermostatButton::TempUp);
    Tap();
    Tap();
    EXPECT_EQ(thermostat.temperatureText->text(), "74");
    PointAt(body, tip, thermostat.changeUnitsTrigger->transform().position());
    Tap();
    EXPECT_EQ(thermostat.temperatureText->text(), "23");
    EXPECT_EQ(thermostat.roomTemperatureText->text(), "18");
    EXPECT_TRUE(thermostat.celsiusSymbolGroup->activeSelf());
    EXPECT_FALSE(thermostat.fahrenheitSymbolGroup->activeSelf());
    WaitForEnding();
    StepSeconds(1.2);
    EXPECT_TRUE(listener->amounts.empty());
    EXPECT_EQ(listener->starts.back(), EMiniGame::Donation);
}

TEST_F(L102LaterMiniGamesTest, TheSlotMachineBuysSpinsAndCashesOut) {
    Load();
    auto& slots = MiniGame<SlotsMiniGameController>();
    Start(EMiniGame::SlotsGame);
    auto& body = *slots.handSmoothMover;
    auto& tip = *slots.indexPivot->GetChild(1);
    PointAt(body, tip, slots.buyCreditsButtonTrigger->transform().position());
    Tap();
    EXPECT_EQ(slots.creditsText->text(), "05");
    PointAt(body, tip, slots.spinButtonTrigger->transform().position());
    Tap();
    EXPECT_EQ(slots.creditsText->text(), "04");
    EXPECT_TRUE(slots.lockout);
    Tap();  // refused while the reels turn
    EXPECT_EQ(slots.credits, 4);
    StepSeconds(2.6);
    EXPECT_FALSE(slots.lockout);
    for (auto& reel : slots.columns) EXPECT_NE(reel->GetCenterTile(), nullptr);
    const int credits = slots.credits;
    PointAt(body, tip, slots.cashOutButtonTrigger->transform().position());
    Tap();
    EXPECT_EQ(slots.creditsText->text(), "00");
    ASSERT_EQ(listener->amounts.size(), 2u);
    EXPECT_FLOAT_EQ(listener->amounts[0], -1.0f);
    EXPECT_FLOAT_EQ(listener->amounts[1], 0.2f * static_cast<float>(credits));
}

TEST_F(L102LaterMiniGamesTest, TheCustomTipIsBookedWithTheDinnerAndTheLevelEnds) {
    Load();
    auto& tipping = MiniGame<TippingMiniGameController>();
    Start(EMiniGame::Tipping);
    auto& body = *tipping.adamHandSmoothMover;
    auto& tip = *tipping.pressPoint;
    auto press = [&](TippingButton& button) {
        PointAt(body, tip, button.transform().position());
        Tap();
    };
    press(*tipping.customTipButton);
    StepSeconds(0.9);  // the keypad scrolls in
    std::vector<TippingButton*> digits(10), submit(1);
    for (auto* b : engine::FindObjectsOfType<TippingButton>(true)) {
        if (b->buttonType == TippingButton::ETippingButtonType::Number) digits[static_cast<size_t>(b->numberValue)] = b;
        if (b->buttonType == TippingButton::ETippingButtonType::Submit) submit[0] = b;
    }
    for (int d : {1, 2, 3, 4}) press(*digits[static_cast<size_t>(d)]);
    EXPECT_EQ(tipping.customTipText->text(), "$12.34");
    press(*submit[0]);
    EXPECT_EQ(tipping.totalText->text(), "$87.54+$12.34");
    WaitForEnding();
    StepSeconds(0.5);
    ASSERT_EQ(listener->amounts.size(), 1u);
    EXPECT_NEAR(listener->amounts[0], -99.88f, 1e-4);
    EXPECT_EQ(State(), EMiniGameState::Ending) << "the chain's end hands over to nothing";
    EXPECT_FALSE(Logged("enter End"));
    ASSERT_TRUE(StepUntil([this] { return Logged("enter End"); }, 3.0));
    EXPECT_TRUE(StepUntil([this] { return Logged("enter Exit"); }, 3.5));
    EXPECT_EQ(listener->amounts.size(), 1u) << "booked once";
}

}  // namespace
