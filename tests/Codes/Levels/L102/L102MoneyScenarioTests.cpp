// Level "L102" played headless, the money of the first part of the chain ("L102FirstMoney"): the
// finance app's rows and amount texts, the chain's checkpoints, the trading app's prices, clicks
// and limit, the shelf's buffered hand and the cheque's payment.
#include <gtest/gtest.h>

#include <locale>
#include <string>
#include <vector>

#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/L102/Container/PaycheckContainer.h"
#include "Codes/Levels/L102/Container/ViewController/CheckMiniGameController.h"
#include "Codes/Levels/L102/Container/ViewController/GroceryMiniGameController.h"
#include "Codes/Levels/L102/Container/ViewController/PhoneViewControllers.h"
#include "Codes/Levels/L102/Container/ViewController/StockMarketMiniGameController.h"
#include "Codes/Levels/L102/L102LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L102;
using namespace Codes::Levels::L102::Container;
using namespace Codes::Levels::L102::Container::ViewController;
using EStockButton = StockMarketMiniGameController::EStockButton;
using EGroceryItem = GroceryMiniGameController::EGroceryItem;

constexpr double kStep = 1.0 / 60.0;

class L102MoneyTest : public Tests::Levels::LevelScenarioFixture {
protected:
    Model::PaycheckModel& M() { return *PaycheckContainer::LiveModel(); }
    Model::StockMarketModel& Market() { return *PaycheckContainer::LiveModel<Model::StockMarketModel>(); }
    template <class C>
    void Send(C&& command) {
        PaycheckContainer::Container()->SendCommand(command);
    }
    void Load(EMiniGame first = EMiniGame::Mortgage) {
        LoadLevel("L102FirstMoney", [first] { engine::FindObjectOfType<L102LevelFlow>()->initialGame = first; });
    }
    template <class T>
    T& Playing(EMiniGame game) {
        for (auto* c : engine::FindObjectsOfType<T>(true))
            if (c->PlayedMiniGame() == game) return *c;
        throw std::runtime_error("no controller plays the minigame");
    }
    double FirstTime(const std::string& fragment, double after = -1) const {
        for (const auto& line : LinesWith(fragment))
            if (line.time > after) return line.time;
        return -1;
    }
    bool StepUntilLogged(const std::string& fragment, double seconds, double after = -1) {
        return StepUntil([&] { return FirstTime(fragment, after) >= 0; }, seconds);
    }
    std::vector<float> RowAmounts() {
        std::vector<float> out;
        for (auto& row : Find<FinanceAppController>().logTransforms)
            if (auto* r = row.get()) out.push_back(r->gameObject().GetComponent<TransactionLog>()->amount);
        return out;
    }
    void Click() {
        Send(Command::InteractSelectionCommand(true));
        Send(Command::InteractSelectionCommand(false));
    }
};

// ---- the amount text

struct AmountCase {
    const char* name;
    float amount;
    bool thresholds;
    const char* text;
    bool lose;
    float fontSize;  // 0: unchanged
};
class L102AmountText : public L102MoneyTest, public testing::WithParamInterface<AmountCase> {};

TEST_P(L102AmountText, SignDigitsColourAndTheSizeOfTheFirstFittingThreshold) {
    const auto& c = GetParam();
    Load();
    auto& row = *Find<FinanceAppController>().logTransforms.at(0)->gameObject().GetComponent<TransactionLog>();
    if (!c.thresholds) row.fontSizeThresholds.clear();
    row.textRenderer->SetFontSize(3.0f);
    row.SetAmount(c.amount);
    EXPECT_EQ(row.textRenderer->text(), c.text);
    const engine::Color want = c.lose ? row.loseMoneyColor : row.gainMoneyColor;
    EXPECT_FLOAT_EQ(row.textRenderer->color().r, want.r);
    EXPECT_FLOAT_EQ(row.textRenderer->color().g, want.g);
    EXPECT_FLOAT_EQ(row.textRenderer->fontSize(), c.fontSize > 0 ? c.fontSize : 3.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, L102AmountText,
    testing::Values(AmountCase{"Zero", 0.0f, true, "<mspace=0.62em>$0.00", false, 8.0f},
                    AmountCase{"NegativeRoundingToZero", -0.004f, true, "<mspace=0.62em>-$0.00", true, 8.0f},
                    AmountCase{"Paycheck", 2157.63f, true, "<mspace=0.62em>$2157.63", false, 7.0f},
                    AmountCase{"SevenCharacters", -20.0f, true, "<mspace=0.62em>-$20.00", true, 8.0f},
                    AmountCase{"EightCharacters", -100.0f, true, "<mspace=0.62em>-$100.00", true, 7.0f},
                    AmountCase{"NoThresholds", -1.0f, false, "<mspace=0em>-$1.00", true, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// A player whose number format writes a decimal comma and groups thousands sees the same texts:
// the amounts keep their point and no separator, and the monospace tag stays a tag the label can
// read. (The C library's own number format cannot be switched to a comma here: this machine has
// only the C and POSIX locales, and the money texts do not go through it.)
struct CommaNumbers : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

TEST_F(L102MoneyTest, MoneyTextsIgnoreThePlayersNumberFormat) {
    Load();
    const std::locale before = std::locale::global(std::locale(std::locale::classic(), new CommaNumbers));
    struct Restore {
        std::locale l;
        ~Restore() { std::locale::global(l); }
    } restore{before};
    auto& row = *Find<FinanceAppController>().logTransforms.at(0)->gameObject().GetComponent<TransactionLog>();
    row.SetAmount(2157.63f);
    EXPECT_EQ(row.textRenderer->text(), "<mspace=0.62em>$2157.63");
    row.SetAmount(-20.0f);
    EXPECT_EQ(row.textRenderer->text(), "<mspace=0.62em>-$20.00");
    auto& cheque = Playing<CheckMiniGameController>(EMiniGame::Mortgage);
    Send(Command::IncreaseCheckValueCommand(1000.0f));
    EXPECT_EQ(cheque.checkText->text(), "$1963.44");
}

// ---- the rows

// Three slots: the fourth row pushes the oldest out at once; a row pushed out while it still
// slides goes at once too, and the newest always comes in at the spawn point.
TEST_F(L102MoneyTest, RowsSlideDownAndThePushedOutOneGoesAtOnceEvenMidSlide) {
    Load();
    auto& app = Find<FinanceAppController>();
    ASSERT_EQ(RowAmounts(), (std::vector<float>{2157.63f}));
    Send(Command::MakeTransactionCommand(-1.0f, nullptr));
    Send(Command::MakeTransactionCommand(-2.0f, nullptr));
    EXPECT_EQ(app.logTransforms.at(0)->localPosition().y, app.spawnLogPos->localPosition().y) << "a new row starts at the spawn point";
    StepSeconds(0.6);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(app.logTransforms.at(i)->localPosition().y, app.logSlots.at(i)->localPosition().y, 1e-3f) << i;
    auto* oldest = &app.logTransforms.at(2)->gameObject();
    Send(Command::MakeTransactionCommand(-3.0f, nullptr));
    EXPECT_EQ(RowAmounts(), (std::vector<float>{-3.0f, -2.0f, -1.0f}));
    EXPECT_FALSE(oldest->activeSelf()) << "the pushed-out row still shows";
    StepSeconds(0.2);
    auto* sliding = &app.logTransforms.at(2)->gameObject();  // on its way from slot 1 to slot 2
    Send(Command::MakeTransactionCommand(-4.0f, nullptr));
    EXPECT_EQ(RowAmounts(), (std::vector<float>{-4.0f, -3.0f, -2.0f}));
    EXPECT_FALSE(sliding->activeSelf());
    StepSeconds(0.6);
    EXPECT_EQ(app.logTransforms.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(app.logTransforms.at(i)->localPosition().y, app.logSlots.at(i)->localPosition().y, 1e-3f) << i;
    EXPECT_FLOAT_EQ(app.logTransforms.at(0)->gameObject().GetComponent<TransactionLog>()->bodyRenderer->color().a, 1.0f);
}

// More initial rows than slots: the extra ones are refused with a warning, the rest shown.
TEST_F(L102MoneyTest, InitialRowsBeyondTheSlotsAreRefusedAtStart) {
    std::vector<std::string> warnings;
    const auto sink = engine::Log::AddSink([&](const engine::LogLine& line) {
        if (line.type == engine::LogType::Warning) warnings.push_back(line.text);
    });
    LoadLevel("L102FirstMoney", [] {
        auto* app = engine::FindObjectOfType<FinanceAppController>();
        for (int i = 0; i < 5; ++i) app->initialTransactions.push_back({-1.0f - static_cast<float>(i), nullptr});
    });
    engine::Log::RemoveSink(sink);
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings.front(), "FinanceAppController: 5 initial transactions for 3 slots; the last 2 are not shown");
    EXPECT_EQ(RowAmounts(), (std::vector<float>{2157.63f, -1.0f, -2.0f})) << "the pay comes in above the three initial rows";
    EXPECT_TRUE(Logged("L102: the finance app shows"));
}

// ---- the chain, idle but for the trading app's clicks

// The checkpoints of the first part: split, focus, phone and background at I+0.5, I+8.2 and
// I+17.9; two buys in Stock1 and a sale in Stock2; 11 prices; every minigame hidden at the stop.
TEST_F(L102MoneyTest, TheFirstPartOfTheChainAtItsCheckpoints) {
    Load();
    ASSERT_TRUE(StepUntilLogged("enter Interaction", 3.0));
    const double I = FirstTime("enter Interaction");
    auto& flow = Find<L102LevelFlow>();
    auto& background = Find<BackgroundController>();
    auto& phone = Find<PhoneController>();
    const auto clip = [&] { return flow.cutsceneControl.frameOutlineGroupControl->ClipValue(); };
    StepSeconds(I + 0.5 - Now());
    EXPECT_EQ(M().Focus.Value(), EFocus::Both);
    EXPECT_GT(clip(), 0.1f);
    EXPECT_LT(clip(), 0.6f);
    EXPECT_EQ(background.ShownGroup(), background.homeGroup.get());
    const float phoneTarget = phone.moveTarget->localPosition().y;
    EXPECT_NE(phone.phoneRoot->localPosition().y, phoneTarget) << "the phone is still on its way aside";
    StepSeconds(I + 8.2 - Now());
    EXPECT_NEAR(clip(), 0.65f, 1e-4f);
    EXPECT_NEAR(phone.phoneRoot->localPosition().y, phoneTarget, 1e-4f);
    EXPECT_EQ(background.ShownGroup(), background.storeGroup.get());
    EXPECT_TRUE(Playing<GroceryMiniGameController>(EMiniGame::Grocery1).gameObject().activeSelf());
    StepSeconds(I + 17.9 - Now());
    EXPECT_EQ(background.ShownGroup(), background.homeGroup.get());
    auto& stock1 = Playing<StockMarketMiniGameController>(EMiniGame::Stock1);
    EXPECT_TRUE(stock1.gameObject().activeSelf());
    EXPECT_FALSE(Playing<GroceryMiniGameController>(EMiniGame::Grocery1).gameObject().activeSelf());

    ASSERT_TRUE(StepUntil([&] { return M().MiniGameState.Value() == EMiniGameState::Interaction; }, 2.0));
    stock1.currentSelection = EStockButton::Buy;
    Click();
    Click();
    Click();  // past the limit of 2
    EXPECT_TRUE(stock1.lockout);
    auto& stock2 = Playing<StockMarketMiniGameController>(EMiniGame::Stock2);
    ASSERT_TRUE(StepUntil([&] { return stock2.IsActivated() && M().MiniGameState.Value() == EMiniGameState::Interaction; }, 10.0));
    stock2.currentSelection = EStockButton::Sell;
    Click();
    ASSERT_TRUE(StepUntilLogged("StartMiniGame Stock3", 10.0));
    EXPECT_EQ(Market().PriceHistory.size(), 11u);
    EXPECT_EQ(Market().OwnedStocks.Value(), 1);
    for (auto* c : engine::FindObjectsOfType<SpendingMiniGameController>(true)) EXPECT_FALSE(c->gameObject().activeSelf()) << c->gameObject().name();
    const float p1 = Market().PriceHistory[5], p2 = Market().PriceHistory[10];
    EXPECT_EQ(RowAmounts(), (std::vector<float>{p2, -p1, -p1})) << "the three newest rows: the sale, then the two buys";
    int intros = 0;
    for (const auto& line : LinesWith("MiniGameState is now Intro")) intros += line.time > 0;
    EXPECT_EQ(intros, 4);
}

// ---- the trading app

// The days of a visit from a seeded draw: without shares +[5, 15] and +-4 alternating; with
// shares the even days fall by [-5, 20]; a fall below the floor stops at it, so a buy still costs.
TEST_F(L102MoneyTest, ThePricesOfAVisitFollowTheDrawsAndStopAtTheFloor) {
    Load();
    auto& stock = Playing<StockMarketMiniGameController>(EMiniGame::Stock1);
    struct Case {
        const char* name;
        int owned;
        MorvLib::Types::MinMaxFloat decrease;
    };
    for (const Case c : {Case{"NoShares", 0, {-5, 20}}, Case{"SharesHeld", 1, {-5, 20}}, Case{"Crash", 1, {100, 100}}}) {
        SCOPED_TRACE(c.name);
        Send(Command::SwitchOwnedStocksCommand(c.owned));
        stock.priceDecreaseRange = c.decrease;
        std::vector<float> expected;
        float price = Market().PriceHistory.back();
        engine::Random::InitState(42);
        for (int i = 0; i < 5; ++i) {
            if (i % 2 == 1) price += engine::Random::Range(-4.0f, 4.0f);
            else if (c.owned == 0) price += engine::Random::Range(5.0f, 15.0f);
            else price -= engine::Random::Range(c.decrease.Min, c.decrease.Max);
            price = std::max(price, StockMarketMiniGameController::kPriceFloor);
            expected.push_back(price);
        }
        const size_t before = Market().PriceHistory.size();
        engine::Random::InitState(42);
        stock.GenerateDays();
        ASSERT_EQ(Market().PriceHistory.size(), before + 5);
        for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(Market().PriceHistory[before + i], expected[i]) << i;
        if (c.owned == 0) {
            EXPECT_GE(Market().PriceHistory.back(), Market().PriceHistory[before - 1] + 7.0f);
        }
        for (float p : Market().PriceHistory) EXPECT_GE(p, StockMarketMiniGameController::kPriceFloor);
    }
}

// A graph of more days than the history holds draws what there is and says so; a visit
// without a buyLimit is named at the scene's start.
TEST_F(L102MoneyTest, AGraphLongerThanTheHistoryAndAMissingLimitAreReported) {
    std::vector<std::string> warnings;
    const auto sink = engine::Log::AddSink([&](const engine::LogLine& line) {
        if (line.type == engine::LogType::Warning) warnings.push_back(line.text);
    });
    LoadLevel("L102FirstMoney", [] {
        for (auto* c : engine::FindObjectsOfType<StockMarketMiniGameController>(true))
            if (c->PlayedMiniGame() == EMiniGame::Stock2) c->buyLimit = 0;
    });
    auto& stock = Playing<StockMarketMiniGameController>(EMiniGame::Stock1);
    stock.numDaysToShow = 20;
    stock.DrawGraph();
    engine::Log::RemoveSink(sink);
    EXPECT_EQ(stock.stockMarketLineRenderer->positionCount(), 1);
    EXPECT_EQ(warnings, (std::vector<std::string>{"StockMarketMiniGameController: Stock2 has no buyLimit (0): its first buy crashes the app",
                                                  "L102: Stock2 goes on to Stock3, which no minigame plays",
                                                  "StockMarketMiniGameController: Stock1 shows 20 days but the history holds 1 prices"}));
}

// A buy happens on the release, with the button under the cursor then; the limit counts buys
// less sales of the visit; a crash blocks clicks for 15 s and ends by itself.
TEST_F(L102MoneyTest, BuyOnReleaseTheLimitWithASaleBetweenAndTheCrash) {
    Load(EMiniGame::Stock1);
    auto& stock = Playing<StockMarketMiniGameController>(EMiniGame::Stock1);
    ASSERT_TRUE(StepUntil([&] { return stock.IsActivated() && M().MiniGameState.Value() == EMiniGameState::Interaction; }, 4.0));
    stock.currentSelection = EStockButton::Buy;
    Send(Command::InteractSelectionCommand(true));
    stock.currentSelection = EStockButton::Nothing;  // the cursor left the button
    Send(Command::InteractSelectionCommand(false));
    EXPECT_EQ(Market().OwnedStocks.Value(), 0) << "a press on Buy released elsewhere bought";
    EXPECT_FALSE(stock.sellButtonTrigger->enabled()) << "Sell is off while nothing is held";
    stock.currentSelection = EStockButton::Buy;
    Click();
    Click();
    EXPECT_EQ(Market().OwnedStocks.Value(), 2);
    EXPECT_TRUE(stock.sellButtonTrigger->enabled());
    stock.currentSelection = EStockButton::Sell;
    Click();
    stock.currentSelection = EStockButton::Buy;
    Click();
    EXPECT_EQ(Market().OwnedStocks.Value(), 2);
    EXPECT_FALSE(stock.lockout);
    Click();
    EXPECT_TRUE(stock.lockout);
    EXPECT_EQ(Market().OwnedStocks.Value(), 2);
    const float price = stock.currentPrice;
    EXPECT_EQ(RowAmounts(), (std::vector<float>{-price, price, -price}));
    stock.currentSelection = EStockButton::Sell;
    Click();
    EXPECT_EQ(Market().OwnedStocks.Value(), 2) << "a click during the crash sold";
    StepSeconds(14.5);
    EXPECT_TRUE(stock.lockout);
    StepSeconds(0.6);
    EXPECT_FALSE(stock.lockout) << "the crash did not end after 15 s";
}

// ---- the shelf

struct ShelfCase {
    const char* name;
    std::vector<engine::Vector2> duringFirstMove;
    EGroceryItem ends;
};
class L102Shelf : public L102MoneyTest, public testing::WithParamInterface<ShelfCase> {};

// A shelf left with the class's own prices (no scene values) still books what it sells as money
// spent: the idle hand buys the middle product, a red row.
TEST_F(L102MoneyTest, AShelfWithoutAuthoredPricesBooksSpending) {
    LoadLevel("L102FirstMoney", [] {
        engine::FindObjectOfType<L102LevelFlow>()->initialGame = EMiniGame::Grocery1;
        const GroceryMiniGameController defaults;
        for (auto* c : engine::FindObjectsOfType<GroceryMiniGameController>(true)) {
            c->cheapPrice = defaults.cheapPrice;
            c->middlePrice = defaults.middlePrice;
            c->expensivePrice = defaults.expensivePrice;
        }
    });
    ASSERT_TRUE(StepUntilLogged("MiniGameState is now Inactive", 12.0));
    ASSERT_FALSE(RowAmounts().empty());
    EXPECT_LT(RowAmounts().at(0), 0.0f) << "the groceries were booked as money received";
    EXPECT_TRUE(Logged("finance app shows <mspace=0.62em>-$"));
}

// Inputs during the hand's first move: the last non-zero one waits for its end; one that is not
// exactly left or right is dropped then; a zero input is ignored.
TEST_P(L102Shelf, TheLastInputOfAMoveIsCarriedOutAtItsEnd) {
    const auto& c = GetParam();
    Load(EMiniGame::Grocery1);
    auto& shelf = Playing<GroceryMiniGameController>(EMiniGame::Grocery1);
    ASSERT_TRUE(StepUntil([&] { return M().MiniGameState.Value() == EMiniGameState::Interaction; }, 5.0));
    EXPECT_TRUE(shelf.inTween);
    StepSeconds(0.2);
    for (const auto& input : c.duringFirstMove) Send(Command::ChangeSelectionCommand(input));
    StepSeconds(2.0);
    EXPECT_EQ(shelf.currentSelection, c.ends);
    EXPECT_FALSE(shelf.inTween);
}

INSTANTIATE_TEST_SUITE_P(Cases, L102Shelf,
                         testing::Values(ShelfCase{"RightGoesOnToExpensive", {{1, 0}}, EGroceryItem::Expensive},
                                         ShelfCase{"LeftGoesOnToCheap", {{-1, 0}}, EGroceryItem::Cheap},
                                         ShelfCase{"UpAfterRightIsDropped", {{1, 0}, {0, 1}}, EGroceryItem::Middle},
                                         ShelfCase{"DiagonalIsDropped", {{0.7f, 0.7f}}, EGroceryItem::Middle},
                                         ShelfCase{"ZeroIsIgnored", {{1, 0}, {0, 0}}, EGroceryItem::Expensive}),
                         [](const auto& info) { return std::string(info.param.name); });

// The countdown ends while the hand moves: the product it moves to is bought, a stored input is
// not carried out, and the row comes 1.8 s after the hand's arrival.
TEST_F(L102MoneyTest, AnEndDuringAMoveBuysItsGoalAndDropsTheStoredInput) {
    Load(EMiniGame::Grocery1);
    auto& shelf = Playing<GroceryMiniGameController>(EMiniGame::Grocery1);
    ASSERT_TRUE(StepUntil([&] { return M().MiniGameState.Value() == EMiniGameState::Interaction; }, 5.0));
    StepSeconds(1.0);
    Send(Command::ChangeSelectionCommand({-1, 0}));  // Middle to Cheap
    StepSeconds(0.2);
    Send(Command::ChangeSelectionCommand({1, 0}));   // stored
    Send(Command::SwitchMiniGameStateCommand(EMiniGameState::Ending));
    const double end = Now();
    ASSERT_TRUE(StepUntilLogged("the hand takes", 2.0));
    EXPECT_NEAR(FirstTime("the hand takes") - end, 0.6, 2 * kStep);
    EXPECT_EQ(shelf.currentSelection, EGroceryItem::Cheap);
    ASSERT_TRUE(StepUntilLogged("finance app shows <mspace=0.62em>-$5.00", 3.0));
    EXPECT_NEAR(FirstTime("finance app shows <mspace=0.62em>-$5.00") - end, 0.6 + 1.8, 2 * kStep);
}

// ---- the cheque

// The initial is on the cheque when the player takes over; the pen held right then moves with the
// hand while it draws; at the end of the countdown the stroke is let go.
TEST_F(L102MoneyTest, TheHeldPenDrawsOnTheCheque) {
    Load();
    auto& cheque = Playing<CheckMiniGameController>(EMiniGame::Mortgage);
    ASSERT_TRUE(StepUntilLogged("MiniGameState is now Interaction", 4.0));
    EXPECT_TRUE(cheque.checkScratchManager->IsScratched()) << "the initial was not drawn";
    const float from = cheque.drawPoint->position().x;
    Send(Command::ChangeSelectionCommand({1, 0}));
    StepSeconds(1.0);
    Send(Command::ChangeSelectionCommand({0, 0}));
    EXPECT_GT(cheque.drawPoint->position().x, from + 0.5f) << "the pen did not move";
    EXPECT_TRUE(cheque.draw);
    EXPECT_TRUE(cheque.checkScratchManager->IsScratching());
    ASSERT_TRUE(StepUntilLogged("MiniGameState is now Ending", 5.0));
    EXPECT_FALSE(cheque.draw);
    EXPECT_FALSE(cheque.checkScratchManager->IsScratching()) << "the stroke was not let go";
}

// IncreaseCheckValue(10) rewrites the cheque and raises the payment; the payment and the
// hand-over come 2 s after the countdown, whatever was drawn.
TEST_F(L102MoneyTest, TheChequePaysItsValueTwoSecondsAfterTheCountdown) {
    Load();
    auto& cheque = Playing<CheckMiniGameController>(EMiniGame::Mortgage);
    EXPECT_EQ(cheque.checkText->text(), "$963.44");
    Send(Command::IncreaseCheckValueCommand(10.0f));
    EXPECT_EQ(cheque.checkText->text(), "$973.44");
    ASSERT_TRUE(StepUntilLogged("MiniGameState is now Ending", 10.0));
    const double end = FirstTime("MiniGameState is now Ending");
    EXPECT_FALSE(cheque.draw);
    ASSERT_TRUE(StepUntilLogged("MiniGameState is now Inactive", 3.0));
    EXPECT_NEAR(FirstTime("MiniGameState is now Inactive") - end, 2.0, 2 * kStep);
    EXPECT_NEAR(RowAmounts().at(0), -973.44f, 1e-3f);
    EXPECT_TRUE(Logged("finance app shows <mspace=0.62em>-$973.44"));
}

}  // namespace
