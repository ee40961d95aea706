// Level "L102" played headless from one of its branching minigames: the flow's first minigame is
// set to the one under test, so each case starts it at "Interaction" in the real scene and plays
// it by the hand's selection input. A recorder on the level's container keeps every booked
// amount and every phone replacement.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Codes/Levels/L102/Container/PaycheckContainer.h"
#include "Codes/Levels/L102/Container/ViewController/DayEventMiniGameController.h"
#include "Codes/Levels/L102/Container/ViewController/DonationMiniGameController.h"
#include "Codes/Levels/L102/Container/ViewController/GasMiniGameController.h"
#include "Codes/Levels/L102/Container/ViewController/PhoneReplacementMiniGameController.h"
#include "Codes/Levels/L102/Container/ViewController/PhoneViewControllers.h"
#include "Codes/Levels/L102/Container/ViewController/ShoppingMiniGameController.h"
#include "Codes/Levels/L102/L102LevelFlow.h"
#include "Codes/Levels/L102/PaycheckMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L102;
using namespace Codes::Levels::L102::Container;
using namespace Codes::Levels::L102::Container::ViewController;
using engine::Vector2;
using engine::Vector3;

// Keeps what the level books and replaces, in order.
class TransactionRecorder : public PaycheckViewController {
public:
    ENGINE_TYPE_NAME(TransactionRecorder)
    std::vector<float> amounts;
    int replacements = 0;
    int cracks = 0;
    std::vector<EMiniGame> starts;
    void Listen() {
        MorvLib::MVCContainer::Listen<Event::NotifyMakeTransactionArgs>(*this, [this](const Event::NotifyMakeTransactionArgs& e) { amounts.push_back(e.amount); });
        MorvLib::MVCContainer::Listen<Event::NotifyReplacePhoneArgs>(*this, [this] { ++replacements; });
        MorvLib::MVCContainer::Listen<Event::NotifyCrackPhoneArgs>(*this, [this] { ++cracks; });
        MorvLib::MVCContainer::Listen<Event::NotifyStartMiniGameArgs>(*this, [this](const Event::NotifyStartMiniGameArgs& e) { starts.push_back(e.miniGame); });
    }
};

const Vector2 kUp{0, 1}, kDown{0, -1}, kLeft{-1, 0}, kRight{1, 0};

class L102BranchTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // Loads the level with `first` as its first minigame (after `change` to the built scene) and
    // plays until that minigame's Interaction phase.
    void StartAt(EMiniGame first, const std::function<void()>& change = {}) {
        LoadLevel("L102", [&] {
            Find<L102LevelFlow>().initialGame = first;
            recorder_ = &engine::GameObject::Create("TransactionRecorder").AddComponent<TransactionRecorder>();
            recorder_->Listen();
            if (change) change();
        });
        ASSERT_TRUE(StepUntil([&] { return State() == EMiniGameState::Interaction; }, 10.0)) << "the minigame never reached Interaction";
        interactionAt_ = Now();
    }
    Model::PaycheckModel& M() { return *PaycheckContainer::LiveModel(); }
    EMiniGameState State() { return M().MiniGameState.Value(); }
    // Seconds since the minigame under test entered Interaction.
    double T() { return Now() - interactionAt_; }
    void At(double t) {
        if (t > T()) StepSeconds(t - T());
    }
    void Move(Vector2 v) {
        auto& hand = Find<PaycheckMainActorController>();
        hand.PerformMove(v);
        hand.PerformMove(Vector2(0, 0));
    }
    void Press(bool pressed) { Find<PaycheckMainActorController>().PerformInteraction(pressed); }
    void Tap() {
        Press(true);
        Press(false);
    }
    // Plays on until the minigame under test has handed over (Inactive) and the next has started.
    void PlayToNextStart(double seconds = 15.0) {
        const std::size_t before = recorder_->starts.size();
        ASSERT_TRUE(StepUntil([&] { return recorder_->starts.size() > before; }, seconds)) << "no next minigame started";
    }
    template <class T>
    T& Game() {
        return *engine::FindObjectOfType<T>(true);
    }
    const std::vector<float>& Amounts() const { return recorder_->amounts; }
    TransactionRecorder* recorder_ = nullptr;
    double interactionAt_ = 0;
};

void ExpectAmounts(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 0.005f) << "amount " << i;
}

// ---- the donation ladder

struct LadderStep {
    double at;
    Vector2 input;
};
struct LadderCase {
    const char* name;
    std::vector<LadderStep> steps;
    DonationMiniGameController::EDonationAmount result;
    std::vector<float> booked;  // after the paycheck
    EMiniGame next;
};

class L102DonationLadder : public L102BranchTest, public testing::WithParamInterface<LadderCase> {};

// Every step of the ladder, its ends, and a press during a put-away (dropped: the bill is still
// going back into the wallet); the ending books the gift or, for a theft, cracks the phone and
// turns the chain to the phone replacement at the store.
TEST_P(L102DonationLadder, TheChoiceAtTheEndIsBooked) {
    const auto& c = GetParam();
    StartAt(EMiniGame::Donation);
    for (const auto& step : c.steps) {
        At(step.at);
        Move(step.input);
    }
    auto& donation = Game<DonationMiniGameController>();
    PlayToNextStart();
    EXPECT_EQ(donation.currentSelection, c.result);
    std::vector<float> booked(Amounts().begin() + 1, Amounts().end());
    ExpectAmounts(booked, c.booked);
    EXPECT_EQ(recorder_->starts.back(), c.next);
    const bool steal = c.result == DonationMiniGameController::EDonationAmount::Steal;
    EXPECT_EQ(recorder_->cracks, steal ? 1 : 0);
    if (steal) {
        EXPECT_EQ(M().Background.Value(), EBackground::Store);
    }
}

using A = DonationMiniGameController::EDonationAmount;
INSTANTIATE_TEST_SUITE_P(
    Steps, L102DonationLadder,
    testing::Values(LadderCase{"Idle", {}, A::One, {-1.0f}, EMiniGame::DayActivity},
                    LadderCase{"UpThenUp", {{0.1, kUp}, {1.2, kUp}}, A::Twenty, {-20.0f}, EMiniGame::DayActivity},
                    LadderCase{"UpThenUpAQuarterLate", {{0.35, kUp}, {1.45, kUp}}, A::Twenty, {-20.0f}, EMiniGame::DayActivity},
                    LadderCase{"SecondUpDuringPutAway", {{0.1, kUp}, {0.5, kUp}}, A::Five, {-5.0f}, EMiniGame::DayActivity},
                    LadderCase{"UpAtTwenty", {{0.1, kUp}, {1.2, kUp}, {2.4, kUp}}, A::Twenty, {-20.0f}, EMiniGame::DayActivity},
                    LadderCase{"DownToNone", {{0.1, kDown}}, A::None, {}, EMiniGame::DayActivity},
                    LadderCase{"DownDownSteals", {{0.1, kDown}, {1.2, kDown}}, A::Steal, {}, EMiniGame::PhoneReplacement},
                    LadderCase{"DownAtSteal", {{0.1, kDown}, {1.2, kDown}, {1.3, kDown}}, A::Steal, {}, EMiniGame::PhoneReplacement},
                    LadderCase{"StealAndBack", {{0.1, kDown}, {1.2, kDown}, {1.3, kUp}, {1.4, kUp}}, A::One, {-1.0f}, EMiniGame::DayActivity},
                    LadderCase{"DiagonalIgnored", {{0.1, Vector2(0.7f, 0.7f)}, {1.2, Vector2(0, 0.5f)}}, A::One, {-1.0f}, EMiniGame::DayActivity}),
    [](const testing::TestParamInfo<LadderCase>& info) { return std::string(info.param.name); });

// The props at the start show initialSelection: its bill and the wallet out for a gift, all at
// rest for None, the hand out for Steal.
struct PropsCase {
    const char* name;
    A initial;
    bool walletOut, oneOut, fiveOut, twentyOut, handOut;
};
class L102DonationProps : public L102BranchTest, public testing::WithParamInterface<PropsCase> {};

TEST_P(L102DonationProps, StartAsTheInitialSelection) {
    const auto& c = GetParam();
    LoadLevel("L102", [&] { Game<DonationMiniGameController>().initialSelection = c.initial; });
    auto& d = Game<DonationMiniGameController>();
    const auto out = [](const engine::Ref<engine::Transform>& prop, const engine::Ref<engine::Transform>& target) {
        return (prop->localPosition() - target->localPosition()).magnitude() < 0.001f;
    };
    EXPECT_EQ(d.currentSelection, c.initial);
    EXPECT_EQ(out(d.walletTransform, d.walletOutTarget), c.walletOut);
    EXPECT_EQ(out(d.oneDollarBillTransform, d.oneDollarBillOutTarget), c.oneOut);
    EXPECT_EQ(out(d.fiveDollarBillTransform, d.fiveDollarBillOutTarget), c.fiveOut);
    EXPECT_EQ(out(d.twentyDollarBillTransform, d.twentyDollarBillOutTarget), c.twentyOut);
    EXPECT_EQ(out(d.handTransform, d.handTarget), c.handOut);
}
INSTANTIATE_TEST_SUITE_P(Initial, L102DonationProps,
                         testing::Values(PropsCase{"One", A::One, true, true, false, false, false},
                                         PropsCase{"Five", A::Five, true, false, true, false, false},
                                         PropsCase{"Twenty", A::Twenty, true, false, false, true, false},
                                         PropsCase{"None", A::None, false, false, false, false, false},
                                         PropsCase{"Steal", A::Steal, false, false, false, false, true}),
                         [](const testing::TestParamInfo<PropsCase>& info) { return std::string(info.param.name); });

// A press while a bill comes out (the lockout already clear) puts that bill away from where it
// stands, not from its out pose.
TEST_F(L102BranchTest, DonationBillComingOutIsPutAwayFromWhereItStands) {
    StartAt(EMiniGame::Donation);
    auto& d = Game<DonationMiniGameController>();
    Move(kUp);  // One → Five: the one goes in (0.8 s), then the five comes out
    At(1.2);
    ASSERT_FALSE(d.lockout);
    const Vector3 midway = d.fiveDollarBillTransform->localPosition();
    const float outY = d.fiveDollarBillOutTarget->localPosition().y;
    ASSERT_GT(midway.y, 0.05f);
    ASSERT_LT(midway.y, outY - 0.05f);
    Move(kDown);  // Five → One: the five goes back in from where it is
    StepSeconds(1.0 / 60.0);
    EXPECT_LT(d.fiveDollarBillTransform->localPosition().y, midway.y + 0.01f);
    EXPECT_TRUE(d.lockout);
    EXPECT_EQ(d.currentSelection, A::One);
}

// ---- the phone replacement

// The row is keep (0), a replacement at -799 (1) and one at -1099 (2); the hand starts at 0.
TEST_F(L102BranchTest, PhoneReplacementBuysThePhoneUnderTheHand) {
    StartAt(EMiniGame::PhoneReplacement);
    auto& p = Game<PhoneReplacementMiniGameController>();
    EXPECT_EQ(M().Focus.Value(), EFocus::PhoneOnly);
    At(1.1);
    Move(kLeft);  // at the left end: ignored
    EXPECT_EQ(p.phoneIndex, 0);
    Move(kRight);
    PlayToNextStart();
    EXPECT_EQ(p.phoneIndex, 1);
    ExpectAmounts({Amounts().begin() + 1, Amounts().end()}, {-799.0f});
    EXPECT_EQ(recorder_->replacements, 1);
    EXPECT_EQ(M().Focus.Value(), EFocus::Both);
    EXPECT_EQ(recorder_->starts.back(), EMiniGame::DayActivity);
}

// Reached by the donation's theft, the row is chosen with the phone alone in view: the focus
// goes to PhoneOnly, and the row and the hand then stand inside the view (32 x 18 around the
// origin), left of Adam's phone.
TEST_F(L102BranchTest, PhoneReplacementRowIsInViewWithThePhoneAlone) {
    StartAt(EMiniGame::Donation);
    Move(kDown);
    At(1.2);
    Move(kDown);
    auto& p = Game<PhoneReplacementMiniGameController>();
    ASSERT_TRUE(StepUntil([&] { return p.IsActivated() && State() == EMiniGameState::Interaction; }, 20.0));
    EXPECT_EQ(M().Background.Value(), EBackground::Store);
    StepSeconds(1.2);
    EXPECT_EQ(M().Focus.Value(), EFocus::PhoneOnly);
    for (const auto& phone : p.phones) {
        const Vector3 at = phone.phoneTransform->position();
        EXPECT_GT(at.x, -16.0f);
        EXPECT_LT(at.x + 1.2f, -4.0f);  // clear of Adam's phone (x -4 to 4)
        EXPECT_LT(std::abs(at.y), 9.0f);
    }
    EXPECT_NEAR(p.handGroup->position().x, p.phones[0].phoneTransform->position().x, 1e-3f);
}

// The theft's road on Adam's phone: the cracks show from the phone replacement's start; the
// purchase takes effect at the next start (the day activity), which hides them and gives the
// phone the bought look.
TEST_F(L102BranchTest, StolenDonationCracksThePhoneUntilTheNewOneArrives) {
    StartAt(EMiniGame::Donation);
    auto& phoneView = Find<PhoneController>();
    auto& p = Game<PhoneReplacementMiniGameController>();
    const auto oldSprite = phoneView.phoneRenderer->sprite();
    EXPECT_FALSE(phoneView.crackGroup->gameObject().activeSelf());
    Move(kDown);
    At(1.2);
    Move(kDown);
    ASSERT_TRUE(StepUntil([&] { return p.IsActivated(); }, 20.0));
    EXPECT_EQ(recorder_->cracks, 1);
    EXPECT_TRUE(phoneView.crackGroup->gameObject().activeSelf());
    ASSERT_TRUE(StepUntil([&] { return State() == EMiniGameState::Interaction; }, 5.0));
    interactionAt_ = Now();
    At(1.1);
    Move(kRight);
    ASSERT_TRUE(StepUntil([&] { return recorder_->replacements == 1; }, 20.0));
    EXPECT_TRUE(phoneView.crackGroup->gameObject().activeSelf());  // still cracked until the next start
    EXPECT_EQ(phoneView.phoneRenderer->sprite(), oldSprite);
    PlayToNextStart();
    EXPECT_EQ(recorder_->starts.back(), EMiniGame::DayActivity);
    EXPECT_FALSE(phoneView.crackGroup->gameObject().activeSelf());
    EXPECT_EQ(phoneView.phoneRenderer->sprite(), p.phones[1].phoneSprite);
    ExpectAmounts({Amounts().begin() + 1, Amounts().end()}, {-799.0f});
}

TEST_F(L102BranchTest, PhoneReplacementKeepingThePhoneBuysNothing) {
    StartAt(EMiniGame::PhoneReplacement);
    PlayToNextStart();
    EXPECT_EQ(Amounts().size(), 1u);  // the paycheck alone
    EXPECT_EQ(recorder_->replacements, 0);
    EXPECT_EQ(M().Focus.Value(), EFocus::Both);
}

// Presses during a step: the last one is buffered and runs when the step ends.
TEST_F(L102BranchTest, PhoneReplacementBuffersTheLastPressOfAStep) {
    StartAt(EMiniGame::PhoneReplacement);
    auto& p = Game<PhoneReplacementMiniGameController>();
    At(1.1);
    Move(kRight);  // 0 → 1, until 2.1
    At(1.3);
    Move(kRight);  // buffered
    At(1.5);
    Move(kLeft);  // replaces it
    At(2.2);
    EXPECT_EQ(p.phoneIndex, 0);
    EXPECT_FALSE(p.useBufferMove);
}

// The countdown ending during a step: the step's destination is chosen when the step ends, and
// a buffered step is dropped.
TEST_F(L102BranchTest, PhoneReplacementTimerEndingMidStepChoosesTheDestination) {
    StartAt(EMiniGame::PhoneReplacement);
    auto& p = Game<PhoneReplacementMiniGameController>();
    const double duration = p.Duration();
    At(duration - 0.5);
    Move(kRight);  // 0 → 1, ends half a second after the countdown
    At(duration - 0.3);
    Move(kRight);  // buffered, then dropped
    At(duration + 0.1);
    EXPECT_EQ(State(), EMiniGameState::Ending);
    EXPECT_EQ(Amounts().size(), 1u);
    At(duration + 0.6);
    EXPECT_EQ(p.phoneIndex, 1);
    ExpectAmounts({Amounts().begin() + 1, Amounts().end()}, {-799.0f});
}

// A step started during the opening move while the countdown ends: the choice is made once (one
// row, one replacement, one hand-over), and the step's own move is the one that drives the hand.
TEST_F(L102BranchTest, PhoneReplacementConfirmsOnceWhenTwoMovesOverlapTheEnding) {
    LoadLevel("L102", [&] {
        Find<L102LevelFlow>().initialGame = EMiniGame::PhoneReplacement;
        Game<PhoneReplacementMiniGameController>().SetChainPlace(EMiniGame::PhoneReplacement, 0.6f, EMiniGame::DayActivity, EBackground::Home);
        recorder_ = &engine::GameObject::Create("TransactionRecorder").AddComponent<TransactionRecorder>();
        recorder_->Listen();
    });
    ASSERT_TRUE(StepUntil([&] { return State() == EMiniGameState::Interaction; }, 10.0));
    interactionAt_ = Now();
    At(0.3);
    Move(kRight);  // during the 1 s opening move; the countdown ends at 0.6
    At(6.0);
    ExpectAmounts({Amounts().begin() + 1, Amounts().end()}, {-799.0f});
    EXPECT_EQ(recorder_->replacements, 1);
    EXPECT_EQ(LinesWith("MiniGameState is now Inactive").size(), 1u);
}

// ---- the gas pump

struct TankCase {
    const char* name;
    float tank;
    std::vector<float> booked;
};
class L102GasEnding : public L102BranchTest, public testing::WithParamInterface<TankCase> {};

// The fuel is booked first; a tank strictly below a quarter books a tow of -250 after it.
TEST_P(L102GasEnding, TheTankAtTheEndDecidesTheTow) {
    const auto& c = GetParam();
    StartAt(EMiniGame::Gas);
    auto& gas = Game<GasMiniGameController>();
    gas.manualFill = true;  // nothing flows any more
    gas.squeezing = false;
    gas.tankPercentage = c.tank;
    PlayToNextStart();
    ExpectAmounts({Amounts().begin() + 1, Amounts().end()}, c.booked);
    EXPECT_EQ(LinesWith("Trigger tow sequence").size(), c.booked.size() - 1);
}
INSTANTIATE_TEST_SUITE_P(Tanks, L102GasEnding,
                         testing::Values(TankCase{"Quarter", 0.25f, {-16.0f}}, TankCase{"JustBelow", 0.2499f, {-15.9936f, -250.0f}},
                                         TankCase{"Empty", 0.0f, {0.0f, -250.0f}}, TankCase{"Full", 1.0f, {-64.0f}}),
                         [](const testing::TestParamInfo<TankCase>& info) { return std::string(info.param.name); });

// Without input the pump fills at 4 % a second over the whole countdown, the display and the bar
// following the tank.
TEST_F(L102BranchTest, GasFillsByItselfWithoutInput) {
    StartAt(EMiniGame::Gas);
    auto& gas = Game<GasMiniGameController>();
    At(5.0);
    EXPECT_NEAR(gas.tankPercentage, 0.2f, 0.01f);
    EXPECT_NEAR(gas.fillBar->localScale().x, gas.tankPercentage, 1e-4f);
    EXPECT_EQ(gas.priceText->text(), engine::Format("${0:F2}", gas.FuelPrice()));
    PlayToNextStart();
    ExpectAmounts({Amounts().begin() + 1, Amounts().end()}, {-0.04f * gas.Duration() * 64.0f});
}

// A countdown longer than a full tank's 25 s: the tank, the bar and the price stop at full.
TEST_F(L102BranchTest, GasTankStopsAtFull) {
    LoadLevel("L102", [&] {
        Find<L102LevelFlow>().initialGame = EMiniGame::Gas;
        Game<GasMiniGameController>().SetChainPlace(EMiniGame::Gas, 40.0f, EMiniGame::Thermostat, EBackground::Home);
        recorder_ = &engine::GameObject::Create("TransactionRecorder").AddComponent<TransactionRecorder>();
        recorder_->Listen();
    });
    ASSERT_TRUE(StepUntil([&] { return State() == EMiniGameState::Interaction; }, 10.0));
    interactionAt_ = Now();
    auto& gas = Game<GasMiniGameController>();
    At(39.0);
    EXPECT_FLOAT_EQ(gas.tankPercentage, 1.0f);
    EXPECT_FLOAT_EQ(gas.fillBar->localScale().x, 1.0f);
    EXPECT_EQ(gas.priceText->text(), "$64.00");
    PlayToNextStart();
    ExpectAmounts({Amounts().begin() + 1, Amounts().end()}, {-64.0f});
}

// The automatic flow runs on through the first squeeze's movement (0.3 s); from then on fuel flows
// only while the handle is held, and stops at once on release.
TEST_F(L102BranchTest, GasSqueezeTurnsThePumpManual) {
    StartAt(EMiniGame::Gas);
    auto& gas = Game<GasMiniGameController>();
    // A quick tap (released before the squeeze completes) leaves the pump automatic.
    At(0.5);
    Tap();
    At(1.0);
    EXPECT_FALSE(gas.manualFill);
    EXPECT_NEAR(gas.tankPercentage, 0.04f, 0.005f);
    Press(true);
    const float atPress = gas.tankPercentage;
    At(1.2);
    EXPECT_FALSE(gas.manualFill);
    EXPECT_GT(gas.tankPercentage, atPress);
    At(1.4);
    EXPECT_TRUE(gas.manualFill);
    EXPECT_TRUE(gas.squeezing);
    At(2.4);
    Press(false);
    const float atRelease = gas.tankPercentage;
    EXPECT_NEAR(atRelease, 0.04f * 2.4f, 0.01f);
    At(4.0);
    EXPECT_FLOAT_EQ(gas.tankPercentage, atRelease);
    // Once manual, a quick tap lets nothing flow: fuel starts only 0.3 s after a press.
    Tap();
    At(4.5);
    EXPECT_FLOAT_EQ(gas.tankPercentage, atRelease);
}

// A handle still held when the countdown ends gets no release (input stops at the ending), yet the
// pump stops: the tank keeps the level booked.
TEST_F(L102BranchTest, GasHandleHeldAtTheEndStillStopsThePump) {
    StartAt(EMiniGame::Gas);
    auto& gas = Game<GasMiniGameController>();
    At(1.0);
    Press(true);
    ASSERT_TRUE(StepUntil([&] { return State() != EMiniGameState::Interaction; }, gas.Duration() + 1.0));
    EXPECT_TRUE(gas.squeezing);
    EXPECT_FALSE(gas.pumpOn);
    const float booked = gas.tankPercentage;
    StepSeconds(0.5);
    Press(false);
    EXPECT_FLOAT_EQ(gas.tankPercentage, booked);
    ExpectAmounts({Amounts().begin() + 1, Amounts().end()}, {-booked * 64.0f});
}

// ---- the day activity

struct DayCase {
    const char* name;
    std::vector<LadderStep> steps;
    DayEventMiniGameController::EDayActivity result;
    std::vector<float> booked;
    EMiniGame next;
};
class L102DayActivity : public L102BranchTest, public testing::WithParamInterface<DayCase> {};

// The carousel runs Hiking → Movie → Shopping → Hiking to the right; a press during a slide is
// dropped; the movie books -14 and shopping starts the bag shopping next.
TEST_P(L102DayActivity, TheShownActivityIsWhatTheyDo) {
    const auto& c = GetParam();
    StartAt(EMiniGame::DayActivity);
    for (const auto& step : c.steps) {
        At(step.at);
        Move(step.input);
    }
    auto& day = Game<DayEventMiniGameController>();
    PlayToNextStart();
    EXPECT_EQ(day.currentSelection, c.result);
    ExpectAmounts({Amounts().begin() + 1, Amounts().end()}, c.booked);
    EXPECT_EQ(recorder_->starts.back(), c.next);
}
using D = DayEventMiniGameController::EDayActivity;
INSTANTIATE_TEST_SUITE_P(Carousel, L102DayActivity,
                         testing::Values(DayCase{"Idle", {}, D::Hiking, {}, EMiniGame::Grocery2},
                                         DayCase{"Right", {{0.1, kRight}}, D::Movie, {-14.0f}, EMiniGame::Grocery2},
                                         DayCase{"RightRight", {{0.1, kRight}, {1.0, kRight}}, D::Shopping, {}, EMiniGame::Shopping},
                                         DayCase{"RightThrice", {{0.1, kRight}, {1.0, kRight}, {1.9, kRight}}, D::Hiking, {}, EMiniGame::Grocery2},
                                         DayCase{"Left", {{0.1, kLeft}}, D::Shopping, {}, EMiniGame::Shopping},
                                         DayCase{"SecondPressDuringSlide", {{0.1, kRight}, {0.5, kRight}}, D::Movie, {-14.0f}, EMiniGame::Grocery2},
                                         DayCase{"PartialStick", {{0.1, Vector2(0.9f, 0)}, {1.0, kUp}}, D::Hiking, {}, EMiniGame::Grocery2}),
                         [](const testing::TestParamInfo<DayCase>& info) { return std::string(info.param.name); });

// The countdown ending during a slide: the selection is the one set at the slide's half-way
// point (0.4 s): a slide started 0.6 s before the end has passed it, one 0.2 s before has not.
class L102DayActivityLateSlide : public L102BranchTest, public testing::WithParamInterface<double> {};

TEST_P(L102DayActivityLateSlide, TakesTheHalfWaySelection) {
    const double before = GetParam();
    StartAt(EMiniGame::DayActivity);
    auto& day = Game<DayEventMiniGameController>();
    At(day.Duration() - before);
    Move(kRight);
    PlayToNextStart();
    ExpectAmounts({Amounts().begin() + 1, Amounts().end()}, before > 0.4 ? std::vector<float>{-14.0f} : std::vector<float>{});
}
INSTANTIATE_TEST_SUITE_P(Before, L102DayActivityLateSlide, testing::Values(0.6, 0.2),
                         [](const testing::TestParamInfo<double>& info) { return info.param > 0.4 ? std::string("PastHalfWay") : std::string("BeforeHalfWay"); });

// Interact flips the hiking picture's "Day" while hiking is shown, at most once a second, and
// still in the first half of a slide away from it; with the movie shown it does nothing.
TEST_F(L102BranchTest, DayActivityHikingToggle) {
    StartAt(EMiniGame::DayActivity);
    auto& day = Game<DayEventMiniGameController>();
    // Vickey's question has closed and Adam's thinking bubble holds the pictures.
    ASSERT_TRUE(day.adamThinkingBubble && day.vickeyTalkingBubble);
    auto& animator = *day.hikingAnimator;
    EXPECT_FALSE(animator.GetBool("Day"));
    auto* night = day.hikingGroupTransform->Find("HikingNight");
    ASSERT_NE(night, nullptr);
    EXPECT_TRUE(night->gameObject().activeSelf());
    Tap();
    EXPECT_TRUE(animator.GetBool("Day"));
    StepSeconds(0.1);
    EXPECT_FALSE(night->gameObject().activeSelf());  // the picture shows the day
    At(0.5);
    Tap();
    EXPECT_TRUE(animator.GetBool("Day"));
    At(1.1);
    Move(kRight);
    At(1.3);
    Tap();  // first half of the slide: still hiking
    EXPECT_FALSE(animator.GetBool("Day"));
    At(3.0);
    Tap();  // the movie is shown
    EXPECT_FALSE(animator.GetBool("Day"));
    EXPECT_GT(day.adamThinkingBubble->mainBubble->localScale().x, 0.9f);
}

// ---- the bag shopping

// Whatever the player does, the bag is booked as money spent after the hand-over has begun.
TEST_F(L102BranchTest, ShoppingBooksTheBagAsMoneySpent) {
    StartAt(EMiniGame::Shopping);
    PlayToNextStart();
    ExpectAmounts({Amounts().begin() + 1, Amounts().end()}, {-49.99f});
    const auto inactive = LinesWith("MiniGameState is now Inactive");
    ASSERT_EQ(inactive.size(), 1u);
    EXPECT_EQ(recorder_->starts.back(), EMiniGame::Grocery2);
}

// An objection needs her hand resting on a bag: a press while it travels or during an objection
// changes nothing, a release never objects; the objection lasts 0.8 s and moves her hand on.
TEST_F(L102BranchTest, ShoppingObjection) {
    StartAt(EMiniGame::Shopping);
    auto& shop = Game<ShoppingMiniGameController>();
    ASSERT_FALSE(shop.vickeyHolding);  // her first move takes 0.6 s
    Tap();
    EXPECT_FALSE(shop.objectionLockout);
    ASSERT_TRUE(StepUntil([&] { return shop.vickeyHolding; }, 1.0));
    Press(false);
    EXPECT_FALSE(shop.objectionLockout);
    Press(true);
    EXPECT_TRUE(shop.objectionLockout);
    StepSeconds(0.3);
    Press(false);
    Tap();  // during the objection: ignored
    EXPECT_GT(shop.objectionBubble->localScale().x, 0.5f);
    StepSeconds(0.6);
    EXPECT_FALSE(shop.objectionLockout);
    EXPECT_FALSE(shop.vickeyHolding);  // her hand moves on
    EXPECT_LT(shop.objectionBubble->localScale().x, 0.01f);
}

// With a countdown shorter than the final-move threshold her first move is already the final
// one: she goes to the center bag and keeps it, and no objection is possible.
TEST_F(L102BranchTest, ShoppingShortCountdownGoesStraightToTheCenterBag) {
    LoadLevel("L102", [&] {
        Find<L102LevelFlow>().initialGame = EMiniGame::Shopping;
        Game<ShoppingMiniGameController>().SetChainPlace(EMiniGame::Shopping, 4.0f, EMiniGame::Grocery2, EBackground::Store);
    });
    ASSERT_TRUE(StepUntil([&] { return State() == EMiniGameState::Interaction; }, 10.0));
    auto& shop = Game<ShoppingMiniGameController>();
    StepSeconds(1.0);
    Tap();
    EXPECT_FALSE(shop.vickeyHolding);
    EXPECT_FALSE(shop.objectionLockout);
    EXPECT_LT((shop.vickeyHand->localPosition() - shop.centerBagTransform->localPosition()).magnitude(), 0.001f);
}

}  // namespace
