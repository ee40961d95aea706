// Level "L102" played through its whole chain headless (seed 7), by its countdowns: with no input
// (the default choices), without branches (the bike, a donation of 20, the movie, the first
// preset) and with every branch (a share bought and sold, the car and the pump, the theft and the new phone, the
// shopping, the cheap groceries, the slots, a custom tip); each reaches "Exit", and the amounts
// booked, in order, are the golden list of the route.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Codes/Levels/L102/Container/PaycheckContainer.h"
#include "Codes/Levels/L102/Container/ViewController/PhoneViewControllers.h"
#include "Codes/Levels/L102/Container/ViewController/SpendingMiniGameController.h"
#include "Codes/Levels/L102/Container/ViewController/StockMarketMiniGameController.h"
#include "Codes/Levels/L102/MiniGames/SlotsMiniGameController.h"
#include "Codes/Levels/L102/MiniGames/TippingMiniGameController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L102;
using namespace Codes::Levels::L102::Container;
using namespace Codes::Levels::L102::MiniGames;
using Container::ViewController::SpendingMiniGameController;

class BookingListener : public PaycheckViewController {
public:
    ENGINE_TYPE_NAME(BookingListener)
    std::vector<float> amounts;
    void Start() override {
        MorvLib::MVCContainer::Listen<Event::NotifyMakeTransactionArgs>(*this, [this](const Event::NotifyMakeTransactionArgs& a) { amounts.push_back(a.amount); });
    }
};

class L102ChainRouteTest : public Tests::Levels::LevelScenarioFixture {
protected:
    BookingListener* listener = nullptr;

    void Load() {
        LoadLevel("L102", [this] { listener = &engine::GameObject::Create("BookingListener").AddComponent<BookingListener>(); });
    }
    EMiniGameState State() { return PaycheckContainer::LiveModel()->MiniGameState.Value(); }
    SpendingMiniGameController* Running() {
        for (auto* c : engine::FindObjectsOfType<SpendingMiniGameController>(true))
            if (c->IsActivated()) return c;
        return nullptr;
    }
    // Waits until `game` is the running minigame in Interaction.
    void WaitFor(EMiniGame game) {
        ASSERT_TRUE(StepUntil(
            [&] {
                auto* c = Running();
                return c && c->PlayedMiniGame() == game && State() == EMiniGameState::Interaction;
            },
            60.0))
            << "minigame " << static_cast<int>(game);
    }
    template <class C, class... A>
    void Send(A&&... args) {
        C command(std::forward<A>(args)...);
        PaycheckContainer::Container()->SendCommand(command);
    }
    void Tap(float x, float y) {
        Send<Command::ChangeSelectionCommand>(engine::Vector2(x, y));
        StepSeconds(0.1);
        Send<Command::ChangeSelectionCommand>(engine::Vector2(0, 0));
        StepSeconds(0.1);
    }
    void Press(bool down) { Send<Command::InteractSelectionCommand>(down); }
    void PressFor(double seconds) {
        Press(true);
        StepSeconds(seconds);
        Press(false);
        StepSeconds(0.3);
    }
    // Puts a minigame's hand so that its fingertip is on `target`.
    void PointAt(engine::Component& hand, engine::Transform& tip, const engine::Vector3& target) {
        const auto offset = target - tip.position();
        hand.transform().SetPosition(hand.transform().position() + engine::Vector3(offset.x, offset.y, 0));
        StepSeconds(0.1);
    }
    // Clicks the trading app's `button` in the running visit (the cursor held on it).
    void ClickStock(Container::ViewController::StockMarketMiniGameController::EStockButton button) {
        auto* stock = dynamic_cast<Container::ViewController::StockMarketMiniGameController*>(Running());
        ASSERT_NE(stock, nullptr);
        stock->currentSelection = button;
        PressFor(0.1);
    }
    void ToExit() {
        ASSERT_TRUE(StepUntil([this] { return Logged("enter End"); }, 150.0));
        ASSERT_TRUE(StepUntil([this] { return Logged("enter Exit"); }, 4.0));
    }
    void ExpectAmounts(const std::vector<float>& golden) {
        ASSERT_EQ(listener->amounts.size(), golden.size()) << ::testing::PrintToString(listener->amounts);
        for (size_t i = 0; i < golden.size(); ++i) EXPECT_NEAR(listener->amounts[i], golden[i], 0.005f) << "booking " << i;
    }
};

TEST_F(L102ChainRouteTest, IdleTheDefaultChoicesToExit) {
    Load();
    ToExit();
    // The pay, the mortgage, Middle twice, One, the utilities, dinner with the 15 % tip.
    ExpectAmounts({2157.63f, -963.44f, -12.0f, -1.0f, -12.0f, -120.50f, -100.67f});
    EXPECT_FALSE(Logged("StartMiniGame Gas"));
    EXPECT_FALSE(Logged("StartMiniGame PhoneReplacement"));
    EXPECT_FALSE(Logged("Achievement"));
}

TEST_F(L102ChainRouteTest, WithoutBranchesTheBikeTwentyTheMovieAndTheFirstPreset) {
    Load();
    WaitFor(EMiniGame::Transportation);  // the bike stays
    WaitFor(EMiniGame::Donation);
    Tap(0, 1);
    StepSeconds(1.0);
    Tap(0, 1);
    WaitFor(EMiniGame::DayActivity);
    Tap(1, 0);
    ToExit();
    // Twenty and the movie in place of One; the rest as idle.
    ExpectAmounts({2157.63f, -963.44f, -12.0f, -20.0f, -14.0f, -12.0f, -120.50f, -100.67f});
}

TEST_F(L102ChainRouteTest, WithEveryBranch) {
    using EStockButton = Container::ViewController::StockMarketMiniGameController::EStockButton;
    Load();
    WaitFor(EMiniGame::Stock1);
    ClickStock(EStockButton::Buy);
    WaitFor(EMiniGame::Transportation);
    Tap(1, 0);  // the car
    WaitFor(EMiniGame::Gas);
    StepSeconds(4.0);  // the pump fills by itself
    PressFor(3.0);
    WaitFor(EMiniGame::Donation);
    Tap(0, -1);
    StepSeconds(1.0);
    Tap(0, -1);  // Steal
    auto& phone = Find<Container::ViewController::PhoneController>();
    const auto oldSprite = phone.phoneRenderer->sprite();
    const auto oldSize = phone.phoneRenderer->bounds().size();
    WaitFor(EMiniGame::PhoneReplacement);
    EXPECT_TRUE(phone.crackGroup->gameObject().activeSelf()) << "the cracks from PhoneReplacement's start";
    StepSeconds(1.0);
    Tap(1, 0);
    WaitFor(EMiniGame::DayActivity);
    EXPECT_FALSE(phone.crackGroup->gameObject().activeSelf()) << "the new phone at DayActivity's start";
    EXPECT_NE(phone.phoneRenderer->sprite(), oldSprite) << "the new phone's look";
    EXPECT_NEAR(phone.phoneRenderer->bounds().size().x, oldSize.x, 1e-3f) << "the new phone fills the old one's outline";
    EXPECT_NEAR(phone.phoneRenderer->bounds().size().y, oldSize.y, 1e-3f);
    Tap(-1, 0);  // shopping
    WaitFor(EMiniGame::Shopping);
    WaitFor(EMiniGame::Grocery2);
    Tap(-1, 0);  // Cheap
    WaitFor(EMiniGame::Stock2);
    ClickStock(EStockButton::Sell);
    WaitFor(EMiniGame::SlotsGame);
    {
        auto& slots = *engine::FindObjectsOfType<SlotsMiniGameController>(true).front();
        auto& tip = *slots.indexPivot->GetChild(1);
        PointAt(*slots.handSmoothMover, tip, slots.buyCreditsButtonTrigger->transform().position());
        PressFor(0.1);
        PointAt(*slots.handSmoothMover, tip, slots.spinButtonTrigger->transform().position());
        PressFor(0.1);
        StepSeconds(2.8);
        PointAt(*slots.handSmoothMover, tip, slots.cashOutButtonTrigger->transform().position());
        PressFor(0.1);
    }
    WaitFor(EMiniGame::Tipping);
    {
        auto& tipping = *engine::FindObjectsOfType<TippingMiniGameController>(true).front();
        auto press = [&](TippingButton& button) {
            PointAt(*tipping.adamHandSmoothMover, *tipping.pressPoint, button.transform().position());
            PressFor(0.1);
        };
        press(*tipping.customTipButton);
        StepSeconds(0.9);
        std::vector<TippingButton*> digits(10);
        TippingButton* submit = nullptr;
        for (auto* b : engine::FindObjectsOfType<TippingButton>(true)) {
            if (b->buttonType == TippingButton::ETippingButtonType::Number) digits[static_cast<size_t>(b->numberValue)] = b;
            if (b->buttonType == TippingButton::ETippingButtonType::Submit) submit = b;
        }
        for (int d : {1, 2, 3, 4}) press(*digits[static_cast<size_t>(d)]);
        press(*submit);
        EXPECT_EQ(tipping.totalText->text(), "$87.54+$12.34");
    }
    ToExit();
    // A share bought in the first visit, the fuel (past a quarter of the tank: no tow), the new
    // phone (the theft books nothing), the bag, the cheap groceries, the share sold in the second
    // visit, five credits bought (-1.00) and the four left after the spin cashed out (+0.80), the
    // utilities, and the dinner with the custom tip.
    ExpectAmounts({2157.63f, -963.44f, -12.0f, -54.32f, -17.92f, -799.0f, -49.99f, -5.0f, 47.76f, -1.0f, 0.80f, -120.50f, -99.88f});
    EXPECT_TRUE(Logged("StartMiniGame Gas"));
    EXPECT_TRUE(Logged("StartMiniGame PhoneReplacement"));
    EXPECT_TRUE(Logged("StartMiniGame Shopping"));
    EXPECT_FALSE(Logged("Trigger tow sequence"));
}

}  // namespace
