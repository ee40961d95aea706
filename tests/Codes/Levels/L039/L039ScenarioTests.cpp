// Level "L039" played headless and seeded: the idle play (the paper ends 60 s into "Interaction",
// "End" 2 s later, no achievement), the nine-case sit decision with its texts and the edge rows
// (the row's ends, a place outside it, a landing place taken), the talking-pair scan, the push
// chain with the limit going from 5 to 1, a pending step replaced by the next and a get-up that
// frees the controls, the temperature and ice-cream table, the rows' draw order at exact row
// heights, the speech's numbered points and gibberish, the cart's seller, the hot count reaching
// exactly 0, "L039_A2" only once every row has counted, eating and listeners that end with
// their objects, a slide off a row's end, a sit while walking, the paper ending 70 s in after an
// ice cream, the real speech's numbered bubbles, and in the real scene the tree's shade, walking
// Adam's tint on the drawn frame, the talking lines on the partner's side, the professor's
// refusals and eating, and the trash bin.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "Codes/Levels/L039/Container/Interaction/LawnInteractables.h"
#include "Codes/Levels/L039/Container/ViewController/BenchControllers.h"
#include "Codes/Levels/L039/Container/WaitOrientationContainer.h"
#include "Codes/Levels/L039/L039LevelFlow.h"
#include "Codes/Levels/L039/WaitOrientationMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "scenes/L039/L039Scene.h"
#include "support/Artefacts.h"
#include "engine/animator/Animator.h"
#include "engine/core/Format.h"
#include "engine/core/Ref.h"
#include "engine/frame/FrameRender.h"
#include "engine/input/InputDevice.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Screen.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L039;
using namespace Codes::Levels::L039::Container;
using namespace Codes::Levels::L039::Container::Interaction;
using namespace Codes::Levels::L039::Container::ViewController;
using T = EStudentType;
using Row = StudentsTracker::EAdamRowPosition;

constexpr T E = T::Empty, B = T::Blue, R = T::Red, G = T::Green;

class L039ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L039", [] { Codes::Modules::AchievementSystem::AchievementManager::Instance(); });
        flow = &Find<L039LevelFlow>();
        adam = &Find<WaitOrientationMainActorController>();
        seated = &Find<AdamBenchController>();
        tracker = &Find<StudentsTracker>();
        professor = &Find<ProfessorInteractable>();
        cart = &Find<IceCreamCartInteractable>();
    }
    void ToInteraction() { ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 3)); }
    template <class C>
    void Send(C&& command) {
        WaitOrientationContainer::Container()->SendCommand(command);
    }
    size_t Count(const std::string& fragment) const { return LinesWith(fragment).size(); }

    engine::Ref<L039LevelFlow> flow;
    engine::Ref<WaitOrientationMainActorController> adam;
    engine::Ref<AdamBenchController> seated;
    engine::Ref<StudentsTracker> tracker;
    engine::Ref<ProfessorInteractable> professor;
    engine::Ref<IceCreamCartInteractable> cart;
};

// ---------------------------------------------------------------- the sit decision

struct SitCase {
    const char* name;
    std::vector<T> types;
    int y;
    ESitResult result;
    bool leftMoves, rightMoves;
    const char* text;
};

class L039SitDecision : public testing::TestWithParam<SitCase> {};

TEST_P(L039SitDecision, DecidesWithItsText) {
    const SitCase& c = GetParam();
    const SitDecision d = DecideSit(c.types, c.y);
    EXPECT_EQ(d.result, c.result);
    EXPECT_EQ(d.leftMoves, c.leftMoves);
    EXPECT_EQ(d.rightMoves, c.rightMoves);
    EXPECT_EQ(d.text, c.text);
}

INSTANTIATE_TEST_SUITE_P(
    NineCasesAndEdges, L039SitDecision,
    testing::Values(
        SitCase{"NoNeighbour", {E, E, E, E, E, E, E}, 3, ESitResult::CanSit, false, false, "Can sit. Case: no adjacent student."},
        SitCase{"LeftMoves", {E, E, B, E, E, E, E}, 3, ESitResult::CanSit, true, false,
                "Can sit. Case: no student on right, and left student can move"},
        SitCase{"LeftStuck", {B, E, B, E, E, E, E}, 3, ESitResult::PushRight, false, false,
                "Being pushed to right. Case: no student on right, but left student cannot move"},
        SitCase{"RightMoves", {E, E, E, E, B, E, E}, 3, ESitResult::CanSit, false, true,
                "Can sit. Case: no student on left, and right student can move"},
        SitCase{"RightStuck", {E, E, E, E, R, E, R}, 3, ESitResult::PushLeft, false, false,
                "Being pushed to left. Case: no student on left, but right student cannot move"},
        SitCase{"BothMove", {E, E, B, E, R, E, E}, 3, ESitResult::CanSit, true, true, "Can sit. Case: left and right students can move"},
        SitCase{"RightOnly", {B, E, B, E, R, E, E}, 3, ESitResult::PushRight, false, true,
                "Being pushed to right. Case: right student can move, but left student cannot"},
        SitCase{"LeftOnly", {E, E, B, E, R, E, R}, 3, ESitResult::PushLeft, true, false,
                "Being pushed to left. Case: left student can move, but right student cannot"},
        SitCase{"Neither", {B, E, B, E, R, E, R}, 3, ESitResult::CannotSit, false, false,
                "Cannot sit. Case: left and right students both cannot move"},
        // The left neighbour on slot 1 has no slot -1 to make room from.
        SitCase{"LeftOnSlot1", {E, B, E, E, E, E, E}, 2, ESitResult::PushRight, false, false,
                "Being pushed to right. Case: no student on right, but left student cannot move"},
        // The row's ends: the missing neighbour counts as absent.
        SitCase{"FirstSlot", {E, B, E, B, E, E, E}, 0, ESitResult::PushLeft, false, false,
                "Being pushed to left. Case: no student on left, but right student cannot move"},
        SitCase{"LastSlot", {E, E, E, E, E, E, E}, 6, ESitResult::CanSit, false, false, "Can sit. Case: no adjacent student."},
        // Outside the row nobody can sit.
        SitCase{"BeforeTheRow", {E, E, E, E, E, E, E}, -1, ESitResult::CannotSit, false, false, "Cannot sit. Case: the slot is outside the row"},
        SitCase{"AfterTheRow", {E, E, E, E, E, E, E}, 7, ESitResult::CannotSit, false, false, "Cannot sit. Case: the slot is outside the row"},
        // A neighbour whose landing place is taken stays (the place beyond it is free).
        SitCase{"LandingTakenLeft", {E, B, B, E, E, E, E}, 3, ESitResult::PushRight, false, false,
                "Being pushed to right. Case: no student on right, but left student cannot move"},
        SitCase{"LandingTakenRight", {E, E, E, E, R, R, E}, 3, ESitResult::PushLeft, false, false,
                "Being pushed to left. Case: no student on left, but right student cannot move"}),
    [](const testing::TestParamInfo<SitCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- the talking scan

TEST(L039TalkingScan, PairsAreTwoApartOfOneKindReadLeftToRight) {
    struct Case {
        std::vector<T> types;
        std::vector<std::pair<int, int>> pairs;
        std::vector<int> notTalking;
    };
    const std::vector<Case> cases = {
        {{E, E, B, E, B, E, E}, {{2, 4}}, {}},
        {{E, E, B, E, E, B, E}, {}, {2, 5}},
        // Three of a kind on 0, 2 and 4: the scan goes on at 3, so 4 is left out.
        {{R, E, R, E, R, E, E}, {{0, 2}}, {4}},
        // The student between a pair is skipped and keeps its look.
        {{B, G, B, E, E, E, E}, {{0, 2}}, {}},
        {{E, B, E, E, R, E, R}, {{4, 6}}, {1}},
        {{E, E, E, E, E, E, E}, {}, {}},
    };
    for (const Case& c : cases) {
        const TalkingScan scan = FindTalkingPairs(c.types);
        EXPECT_EQ(scan.pairs, c.pairs);
        EXPECT_EQ(scan.notTalking, c.notTalking);
    }
}

// ---------------------------------------------------------------- temperature and ice cream

TEST(L039IceCream, WarmingCallsForItsState) {
    struct Case {
        float temperature;
        EIceCreamState current, expected;
        float after;
    };
    const std::vector<Case> cases = {
        {-0.5f, EIceCreamState::Melting, EIceCreamState::Good, 0.0f}, {0.0f, EIceCreamState::Good, EIceCreamState::Good, 0.0f},
        {0.99f, EIceCreamState::Good, EIceCreamState::Good, 0.99f},   {1.0f, EIceCreamState::Good, EIceCreamState::Melting, 1.0f},
        {2.99f, EIceCreamState::Good, EIceCreamState::Melting, 2.99f}, {3.0f, EIceCreamState::Melting, EIceCreamState::Melting, 3.0f},
        {4.99f, EIceCreamState::Melting, EIceCreamState::Melting, 4.99f}, {3.5f, EIceCreamState::Good, EIceCreamState::Good, 3.5f},
        {5.0f, EIceCreamState::Melting, EIceCreamState::Melted, 5.0f}, {7.0f, EIceCreamState::Melted, EIceCreamState::Melted, 5.0f},
    };
    for (const Case& c : cases) {
        float t = c.temperature;
        EXPECT_EQ(IceCreamStateFor(t, c.current), c.expected) << c.temperature;
        EXPECT_FLOAT_EQ(t, c.after) << c.temperature;
    }
}

TEST_F(L039ScenarioTest, ExactlyTwoDoesNotSweatAndTheIceCreamNeverGoesBackToGood) {
    Load();
    ToInteraction();
    auto* model = WaitOrientationContainer::LiveModel();
    adam->bodyTemperature = 2.0f;
    Send(Command::ChangeShadingStateCommand(EShadingState::NoShading));
    Send(Command::ChangeSweatingCommand(false));
    adam->UpdateBodyTemperature(0.0f);
    EXPECT_FALSE(model->IsSweating.Value());
    adam->UpdateBodyTemperature(0.01f);
    EXPECT_TRUE(model->IsSweating.Value());
    // In the shade from the top Adam stops sweating after a second.
    adam->bodyTemperature = 3.0f;
    Send(Command::ChangeShadingStateCommand(EShadingState::InShading));
    adam->UpdateBodyTemperature(0.99f);
    EXPECT_TRUE(model->IsSweating.Value());
    adam->UpdateBodyTemperature(0.02f);
    EXPECT_FALSE(model->IsSweating.Value());
    // A held ice cream warms only while Adam sweats: 1 s Melting, 5 s Melted, never Good again.
    Send(Command::ChangeSweatingCommand(true));
    Send(Command::ChangeIceCreamStateCommand(EIceCreamState::Good));
    EXPECT_FLOAT_EQ(adam->iceCreamTemperature, 0.0f);
    for (int i = 0; i < 10; ++i) adam->UpdateIceCreamTemperature(0.1f);
    EXPECT_EQ(model->IceCreamState.Value(), EIceCreamState::Melting);
    for (int i = 0; i < 41; ++i) adam->UpdateIceCreamTemperature(0.1f);
    EXPECT_EQ(model->IceCreamState.Value(), EIceCreamState::Melted);
    adam->UpdateIceCreamTemperature(1.0f);
    EXPECT_EQ(model->IceCreamState.Value(), EIceCreamState::Melted);
    EXPECT_FLOAT_EQ(adam->iceCreamTemperature, 5.0f);
    // A new one starts again at 0.
    Send(Command::ChangeIceCreamStateCommand(EIceCreamState::None));
    Send(Command::ChangeIceCreamStateCommand(EIceCreamState::Good));
    EXPECT_FLOAT_EQ(adam->iceCreamTemperature, 0.0f);
    adam->UpdateIceCreamTemperature(0.5f);
    EXPECT_EQ(model->IceCreamState.Value(), EIceCreamState::Good);
}

// ---------------------------------------------------------------- the rows' order

TEST(L039RowOrder, ExactlyAtARowHasPassedIt) {
    const float a = 2.5f, b = -0.5f, c = -3.5f;
    EXPECT_EQ(StudentsTracker::RowPositionFor(2.6f, a, b, c), Row::Front);
    EXPECT_EQ(StudentsTracker::RowPositionFor(2.5f, a, b, c), Row::BehindFirstRow);
    EXPECT_EQ(StudentsTracker::RowPositionFor(-0.4f, a, b, c), Row::BehindFirstRow);
    EXPECT_EQ(StudentsTracker::RowPositionFor(-0.5f, a, b, c), Row::BehindSecondRow);
    EXPECT_EQ(StudentsTracker::RowPositionFor(-3.4f, a, b, c), Row::BehindSecondRow);
    EXPECT_EQ(StudentsTracker::RowPositionFor(-3.5f, a, b, c), Row::BehindThirdRow);
}

TEST_F(L039ScenarioTest, TheRowsDrawOverAdamOnceHeIsAboveThem) {
    Load();
    ToInteraction();
    auto orders = [&] {
        return std::vector<int>{tracker->firstRow->sortingOrder(), tracker->secondRow->sortingOrder(), tracker->thirdRow->sortingOrder()};
    };
    struct Case {
        float y;
        std::vector<int> orders;
    };
    for (const Case& c : std::vector<Case>{{3.0f, {1, 1, 1}}, {2.5f, {0, 1, 1}}, {-0.5f, {0, 0, 1}}, {-3.5f, {0, 0, 0}}, {0.0f, {0, 1, 1}}}) {
        engine::Vector3 p = adam->transform().position();
        p.y = c.y;
        adam->transform().SetPosition(p);
        tracker->Update();
        EXPECT_EQ(orders(), c.orders) << c.y;
    }
}

// ---------------------------------------------------------------- the professor

TEST_F(L039ScenarioTest, TheFifthNinthThirteenthAndSeventeenthBubblesAreNumbered) {
    Load();
    for (int count = 0; count < 20; ++count) {
        professor->speechBubbleCount = count;
        const std::string expected = count == 4 ? "1. " : count == 8 ? "2. " : count == 12 ? "3. " : count == 16 ? "4. " : "";
        EXPECT_EQ(professor->GetSpeechPointPrefix(), expected) << count;
    }
}

// The speech's own chain of bubbles numbers its points: the 5th bubble opens point "1. ", the 9th
// point "2. "; the bubbles between carry no number.
TEST_F(L039ScenarioTest, TheRealSpeechNumbersItsFifthAndNinthBubbles) {
    Load();
    ASSERT_TRUE(professor->bubbleText);
    std::vector<std::string> texts;  // the text each bubble opened with, in order
    ASSERT_TRUE(StepUntil([&] {
        if (professor->speechBubbleCount > static_cast<int>(texts.size())) texts.push_back(professor->bubbleText->text());
        return texts.size() == 9;
    }, 40));
    auto numbered = [](const std::string& t) { return !t.empty() && t[0] >= '0' && t[0] <= '9'; };
    for (size_t i = 0; i < texts.size(); ++i) {
        const size_t bubble = i + 1;
        if (bubble == 5) EXPECT_EQ(texts[i].rfind("1. ", 0), 0u) << texts[i];
        else if (bubble == 9) EXPECT_EQ(texts[i].rfind("2. ", 0), 0u) << texts[i];
        else EXPECT_FALSE(numbered(texts[i])) << bubble << ": " << texts[i];
    }
}

TEST_F(L039ScenarioTest, GibberishIs35To49OfTheEighteenSymbols) {
    Load();
    const std::set<char> symbols = {'!', '@', '#', '$', '%', '^', '&', '*', '?', '<', '>', ',', '.', '/', '`', '~', ';', ':'};
    std::set<size_t> lengths;
    ASSERT_TRUE(professor->bubbleText);
    for (int i = 0; i < 400; ++i) {
        professor->SetGibberishText("2. ");
        const std::string text = professor->bubbleText->text();
        ASSERT_EQ(text.rfind("2. ", 0), 0u);
        const std::string body = text.substr(3);
        lengths.insert(body.size());
        for (char ch : body) EXPECT_TRUE(symbols.count(ch)) << ch;
    }
    EXPECT_EQ(*lengths.begin(), 35u);
    EXPECT_EQ(*lengths.rbegin(), 49u);
}

TEST_F(L039ScenarioTest, IdleThePaperEndsSixtySecondsIntoInteractionAndEndFollowsTwoSecondsLater) {
    Load();
    ToInteraction();
    const double interaction = Now();
    ASSERT_TRUE(StepUntil([&] { return Logged("L039: the speech is over"); }, 70));
    const double over = LinesWith("L039: the speech is over").front().time;
    EXPECT_NEAR(over - interaction, 60.0, 0.1);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 3));
    EXPECT_NEAR(Now() - over, 2.0, 0.05);
    EXPECT_FALSE(Logged("Achievement:"));
}

// One ice cream eaten adds its 10 s: the paper ends 70 s into "Interaction", "End" 2 s later.
TEST_F(L039ScenarioTest, AnIceCreamToTheSpeakingProfessorEndsThePaperSeventySecondsIntoInteraction) {
    constexpr double kFrame = 1.0 / 60;
    Load();
    ToInteraction();
    const double interaction = Now();
    StepSeconds(5.0);
    ASSERT_EQ(professor->professorState.Value(), ProfessorInteractable::EProfessorState::Speech);
    Send(Command::ChangeIceCreamStateCommand(EIceCreamState::Good));
    professor->InteractWith({}, nullptr);
    ASSERT_EQ(professor->professorState.Value(), ProfessorInteractable::EProfessorState::IceCream);
    ASSERT_TRUE(StepUntil([&] { return Logged("L039: the speech is over"); }, 80));
    const double over = LinesWith("L039: the speech is over").front().time;
    EXPECT_NEAR(over - interaction, 70.0, kFrame);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 3));
    EXPECT_NEAR(Now() - interaction, 72.0, kFrame);
    EXPECT_EQ(Count("Achievement: L039_A0 is unlocked!"), 1u);
}

// ---------------------------------------------------------------- the cart

TEST_F(L039ScenarioTest, TheSellerOffersOnlyToEmptyHandsAndIdlesOnTheRightView) {
    Load();
    ToInteraction();
    using S = IceCreamCartInteractable::ESellerState;
    auto* detector = cart->adamDetector.get();
    ASSERT_TRUE(detector);
    auto at = [&](bool inside) {
        detector->isAdamInArea = inside;
        cart->Update();
        return cart->sellerState.Value();
    };
    EXPECT_EQ(at(true), S::IceCream);
    EXPECT_EQ(at(false), S::HandsDown);
    EXPECT_EQ(at(true), S::IceCream);
    // With an ice cream in hand, leaving and entering change nothing.
    Send(Command::ChangeIceCreamStateCommand(EIceCreamState::Melted));
    EXPECT_EQ(at(false), S::IceCream);
    EXPECT_EQ(at(true), S::IceCream);
    // Given away in front of the cart: nothing until Adam leaves and comes back.
    Send(Command::ChangeIceCreamStateCommand(EIceCreamState::None));
    EXPECT_EQ(at(true), S::IceCream);
    EXPECT_EQ(at(false), S::HandsDown);
    EXPECT_EQ(at(true), S::IceCream);
    Send(Command::ChangeCurrentCameraCommand(EVirtualCamera::RightCamera));
    EXPECT_EQ(cart->sellerState.Value(), S::Idle);
    // After the level end the view stays left whatever camera the model names.
    Send(Command::ChangeCurrentCameraCommand(EVirtualCamera::LeftCamera));
    Send(Command::EndLevelCommand());
    Send(Command::ChangeCurrentCameraCommand(EVirtualCamera::RightCamera));
    EXPECT_TRUE(flow->leftCamera->activeSelf());
    EXPECT_FALSE(flow->rightCamera->activeSelf());
}

// ---------------------------------------------------------------- counts and achievements

TEST_F(L039ScenarioTest, TheHotCountUnlocksOnlyAtExactlyZero) {
    Load();
    ToInteraction();
    // The one Yellow student counted itself at its start.
    EXPECT_EQ(tracker->hotStudentNumber, 1);
    tracker->ChangeHotStudentsNumber(+1);
    tracker->ChangeHotStudentsNumber(-1);
    StepSeconds(0.2);
    EXPECT_FALSE(Logged("Achievement: L039_A1 is unlocked!"));
    tracker->ChangeHotStudentsNumber(-1);
    StepSeconds(0.2);
    EXPECT_EQ(Count("Achievement: L039_A1 is unlocked!"), 1u);
    tracker->ChangeHotStudentsNumber(-1);
    StepSeconds(0.2);
    EXPECT_EQ(Count("Achievement: L039_A1 is unlocked!"), 1u);
}

TEST_F(L039ScenarioTest, NoPairLeftIsCheckedOnlyOnceEveryRowHasCounted) {
    Load();
    // Before the rows' first counts nothing is checked, whatever the counts read.
    for (auto& row : tracker->benchRows) {
        ASSERT_TRUE(row);
        EXPECT_FALSE(row->hasCounted);
    }
    tracker->CheckAllStudentsTalking();
    ToInteraction();
    StepSeconds(0.5);
    EXPECT_FALSE(Logged("Achievement: L039_A2"));
    EXPECT_EQ(WaitOrientationContainer::LiveModel()->TalkingStudentPairNumbers.Value(), (TalkingPairNumbers{1, 0, 0}));
    // A row number outside 1 to 3 changes no count.
    Send(Command::ChangeTalkingStudentPairNumberCommand(4, 7));
    EXPECT_EQ(WaitOrientationContainer::LiveModel()->TalkingStudentPairNumbers.Value(), (TalkingPairNumbers{1, 0, 0}));
}

// ---------------------------------------------------------------- the seated figure

TEST_F(L039ScenarioTest, TheSixthPushGetsAdamUpAndThenTheSecondDoes) {
    Load();
    ToInteraction();
    seated->OnStartPerformRight(true);
    ASSERT_TRUE(StepUntil([&] { return Logged("Achievement: L039_A3 is unlocked!"); }, 10));
    EXPECT_EQ(Count("L039: sit result PushLeft at (1, 3)"), 3u);
    EXPECT_EQ(Count("L039: sit result PushRight at (1, 2)"), 3u);
    EXPECT_EQ(seated->pushingLimit, 1);
    EXPECT_EQ(seated->pushingCounter, 0);
    ASSERT_TRUE(StepUntil([&] { return !seated->isSeated; }, 1));
    EXPECT_FALSE(seated->isMoving);
    // Sitting down again into a push chain: the second push gets him up.
    const size_t results = Count("L039: sit result");
    Send(Command::TrySitCommand(BenchCoordinate{1, 3}));
    ASSERT_TRUE(StepUntil([&] { return Count("Achievement: L039_A3 is unlocked!") == 2; }, 5));
    EXPECT_EQ(Count("L039: sit result") - results, 2u);
}

TEST_F(L039ScenarioTest, ANewPendingStepCancelsTheOldAndAGetUpFreesTheControls) {
    Load();
    ToInteraction();
    // A CannotSit get-up replaced 0.2 s later by a push: the push chain runs, and the only get-up
    // is the one its sixth push makes.
    Send(Command::GetSitResultCommand({1, 2}, ESitResult::CannotSit));
    StepSeconds(0.2);
    Send(Command::GetSitResultCommand({1, 2}, ESitResult::PushRight));
    StepSeconds(0.3);
    EXPECT_FALSE(Logged("L039: Adam gets up"));
    ASSERT_TRUE(StepUntil([&] { return Logged("L039: Adam gets up"); }, 10));
    EXPECT_TRUE(Logged("Achievement: L039_A3 is unlocked!"));
    StepSeconds(0.5);
    EXPECT_EQ(Count("L039: Adam gets up"), 1u);
    // Seated again where nobody is near; a get-up while a slide runs stops it and leaves the
    // figure free to move.
    Send(Command::TrySitCommand(BenchCoordinate{3, 4}));
    ASSERT_TRUE(StepUntil([&] { return seated->isSeated && !seated->isMoving; }, 2));
    seated->SlideAlongBench(+1);
    EXPECT_TRUE(seated->isMoving);
    seated->StandUp();
    EXPECT_FALSE(seated->isMoving);
    ASSERT_TRUE(StepUntil([&] { return Count("L039: Adam gets up") == 2; }, 1));
    const size_t results = Count("L039: sit result");
    StepSeconds(0.5);
    EXPECT_EQ(Count("L039: sit result"), results);
    // Sitting down again, the controls answer.
    Send(Command::TrySitCommand(BenchCoordinate{3, 4}));
    ASSERT_TRUE(StepUntil([&] { return seated->isSeated && !seated->isMoving; }, 2));
    seated->OnStartPerformRight(true);
    EXPECT_TRUE(seated->isMoving);
}

// A slide off the first or the last slot asks for a place outside the row through the real
// path: the row answers CannotSit, the figure sits where the slide took it (beyond the bench's
// end) and gets up 0.45 s later, as after any CannotSit.
TEST_F(L039ScenarioTest, ASlideOffTheRowsEndCannotSitAndAdamGetsUp) {
    struct Case {
        BenchCoordinate from;
        int direction;
    };
    Load();
    ToInteraction();
    for (const Case& c : {Case{{2, 6}, +1}, Case{{1, 0}, -1}}) {
        SCOPED_TRACE(engine::Format("from ({0}, {1}) by {2}", c.from.x, c.from.y, c.direction));
        const size_t outsides = Count("Cannot sit. Case: the slot is outside the row"), getUps = Count("L039: Adam gets up");
        Send(Command::TrySitCommand(c.from));
        ASSERT_TRUE(StepUntil([&] { return seated->isSeated && !seated->isMoving && seated->currentCoordinate == c.from; }, 2));
        StepSeconds(0.5);
        ASSERT_TRUE(seated->isSeated);
        const int outside = c.from.y + c.direction;
        const std::string result = engine::Format("L039: sit result CannotSit at ({0}, {1})", c.from.x, outside);
        if (c.direction > 0) seated->OnStartPerformRight(true);
        else seated->OnStartPerformLeft(true);
        ASSERT_TRUE(StepUntil([&] { return Logged(result); }, 1));
        EXPECT_EQ(Count("Cannot sit. Case: the slot is outside the row"), outsides + 1);
        BenchSlotsController* row = c.from.x == 1 ? seated->firstRow.get() : seated->secondRow.get();
        ASSERT_TRUE(row);
        EXPECT_NEAR(seated->transform().position().x, row->GetSlotPosition(outside).x, 1e-3f);
        // The get-up starts 0.45 s after the answer; its 0.15 s motion ends with the get-up.
        const double answered = Now();
        ASSERT_TRUE(StepUntil([&] { return Count("L039: Adam gets up") > getUps; }, 1));
        EXPECT_NEAR(Now() - answered, 0.6, 0.05);
        ASSERT_TRUE(StepUntil([&] { return !seated->isSeated; }, 1));
        StepSeconds(0.3);
        EXPECT_TRUE(adam->spineMesh->enabled());
        EXPECT_TRUE(Errors().empty());
    }
}

// Walking with the key held, Adam sits down: switching his input off cancels the walk, so the
// hidden figure stays where he sat (his shade and the rows' order follow that place).
TEST_F(L039ScenarioTest, SittingDownWhileWalkingLeavesTheHiddenFigureStill) {
    Load();
    ToInteraction();
    seated->StandUp();
    ASSERT_TRUE(StepUntil([&] { return !seated->isSeated; }, 2));
    StepSeconds(0.5);
    engine::InputSystem::Current().QueueKey(engine::Key::D, true);
    StepSeconds(0.5);
    const float walkedFrom = adam->transform().position().x;
    StepSeconds(0.2);
    ASSERT_GT(adam->transform().position().x, walkedFrom + 0.1f) << "Adam walks";
    Send(Command::TrySitCommand(BenchCoordinate{3, 4}));
    StepSeconds(0.1);
    const engine::Vector3 sat = adam->transform().position();
    StepSeconds(1.0);
    EXPECT_NEAR(adam->transform().position().x, sat.x, 1e-3f);
    EXPECT_NEAR(adam->transform().position().y, sat.y, 1e-3f);
    engine::InputSystem::Current().QueueKey(engine::Key::D, false);
    StepSeconds(0.1);
}

// ---------------------------------------------------------------- lifetimes

TEST_F(L039ScenarioTest, EatingAndListenersEndWithTheirObjects) {
    Load();
    ToInteraction();
    auto* yellow = engine::GameObject::Find("Row2Student1");
    ASSERT_TRUE(yellow);
    engine::Ref<StudentIceCreamInteractable> hot = yellow->GetComponent<StudentIceCreamInteractable>();
    ASSERT_TRUE(hot);
    Send(Command::ChangeIceCreamStateCommand(EIceCreamState::Good));
    hot->InteractWith({}, nullptr);
    EXPECT_EQ(WaitOrientationContainer::LiveModel()->IceCreamState.Value(), EIceCreamState::None);
    engine::Destroy(yellow);
    StepSeconds(3.0);
    EXPECT_FALSE(Logged("L039: a hot student is served"));
    engine::Ref<BenchSlotsController> first = seated->firstRow;
    // The professor destroyed while she eats: her eating's later steps (the achievement 2 s in,
    // the speech again 10 s in) never run.
    Send(Command::ChangeIceCreamStateCommand(EIceCreamState::Good));
    professor->InteractWith({}, nullptr);
    ASSERT_EQ(professor->professorState.Value(), ProfessorInteractable::EProfessorState::IceCream);
    StepSeconds(1.0);
    engine::Destroy(&professor->gameObject());
    StepSeconds(11.0);
    EXPECT_FALSE(professor);
    EXPECT_FALSE(Logged("Achievement: L039_A0"));

    // Sit results and get-ups sent once walking Adam, then the seated figure, are gone reach
    // neither (the test's own listeners see that they are sent).
    int sitResults = 0, standUps = 0;
    using MorvLib::Module::SimpleEvent::Sender;
    using MorvLib::Module::SimpleEvent::SimpleEvent;
    WaitOrientationContainer::Container()->RegisterEvent(
        SimpleEvent<Event::NotifySitResultArgs>::Create([&](Sender, const Event::NotifySitResultArgs&) { ++sitResults; }));
    WaitOrientationContainer::Container()->RegisterEvent(
        SimpleEvent<Event::NotifyStandUpArgs>::Create([&](Sender, const Event::NotifyStandUpArgs&) { ++standUps; }));
    auto sendBoth = [&] {
        Send(Command::GetSitResultCommand({3, 4}, ESitResult::CanSit));
        Send(Command::StandUpCommand());
        StepSeconds(0.5);
    };
    engine::Destroy(&adam->gameObject());
    StepSeconds(0.1);
    EXPECT_FALSE(adam);
    sendBoth();
    EXPECT_EQ(seated->currentCoordinate, (BenchCoordinate{3, 4}));
    engine::Destroy(&seated->gameObject());
    StepSeconds(0.1);
    EXPECT_FALSE(seated);
    sendBoth();
    EXPECT_EQ(sitResults, 2);
    EXPECT_EQ(standUps, 2);
    // The first row gone, a sit attempt on it is decided by nobody.
    engine::Destroy(&first->gameObject());
    StepSeconds(0.1);
    EXPECT_FALSE(first);
    const size_t results = Count("L039: sit result");
    Send(Command::TrySitCommand(BenchCoordinate{1, 4}));
    EXPECT_EQ(Count("L039: sit result"), results);

    EXPECT_TRUE(Errors().empty());
}

}  // namespace

// ---------------------------------------------------------------- the lawn in the real scene

TEST_F(L039ScenarioTest, TheTreesShadeCoolsAdamOnceAndTheSunReturnsWhenHeLeaves) {
    Load();
    ToInteraction();
    auto* model = WaitOrientationContainer::LiveModel();
    ASSERT_EQ(model->ShadingState.Value(), EShadingState::NoShading);
    auto& t = adam->transform();
    const engine::Vector3 sun = t.position();
    // The tree's shade lies left of and below its trunk.
    t.SetPosition({Scenes::L039::kTree.x - 0.5f, Scenes::L039::kTree.y - 0.6f, sun.z});
    StepSeconds(0.5);
    EXPECT_EQ(model->ShadingState.Value(), EShadingState::InShading);
    StepSeconds(0.5);
    // Staying in the shade sends the change once.
    EXPECT_EQ(Count("L039: Adam is InShading"), 1u);
    t.SetPosition(sun);
    StepSeconds(0.3);
    EXPECT_EQ(model->ShadingState.Value(), EShadingState::NoShading);
    EXPECT_EQ(Count("L039: Adam is NoShading"), 1u);
}

// The sun's warm tint and the shade's white reach the drawn frame: the figure's own pixels are
// redder in the sun and whiter in the shade, and both times the figure is drawn (not faded out).
TEST_F(L039ScenarioTest, WalkingAdamIsTintedWarmInTheSunAndWhiteInTheShadeOnTheDrawnFrame) {
    engine::Screen::SetResolution(1280, 720, false);
    Load();
    ToInteraction();
    seated->StandUp();
    ASSERT_TRUE(StepUntil([&] { return !seated->isSeated; }, 2));
    StepSeconds(0.5);
    auto* mesh = adam->spineMesh.get();
    ASSERT_TRUE(mesh && mesh->enabled());
    // The tint goes on the material the skeleton draws with, not on the one it replaces.
    ASSERT_TRUE(adam->replacementMaterial);
    EXPECT_EQ(adam->DrawnMaterial(), adam->replacementMaterial);
    EXPECT_NE(adam->DrawnMaterial(), mesh->sharedMaterial());
    // In the sun in front of the benches.
    auto& t = adam->transform();
    t.SetPosition({0.0f, Scenes::L039::kAdamStart.y, t.position().z});
    StepSeconds(1.2);
    auto* model = WaitOrientationContainer::LiveModel();
    ASSERT_EQ(model->ShadingState.Value(), EShadingState::NoShading);
    const engine::Color sunTint = adam->DrawnMaterial()->GetColor(WaitOrientationMainActorController::TintPropertyId);
    EXPECT_NEAR(sunTint.g, 218.0f / 255.0f, 0.01f);
    EXPECT_FLOAT_EQ(sunTint.a, 1.0f);

    auto* camera = engine::Camera::FindEnabled("Level Main Camera");
    ASSERT_NE(camera, nullptr);
    // The figure's box on the screen, sampled on a grid.
    std::vector<engine::Vector3> points;
    const engine::Bounds box = mesh->bounds();
    for (int i = 1; i < 12; ++i)
        for (int j = 1; j < 20; ++j)
            points.push_back(camera->WorldToScreenPoint({box.min().x + box.size().x * i / 12.0f, box.min().y + box.size().y * j / 20.0f, 0}));
    auto frame = [&] {
        engine::FrameRender::Render();
        std::vector<engine::Color> pixels;
        for (const auto& p : points) pixels.push_back(engine::Graphics::ScreenBuffer()->DevicePixel(static_cast<int>(p.x), static_cast<int>(p.y)));
        return pixels;
    };
    const std::vector<engine::Color> sun = frame();
    EXPECT_TRUE(engine::Graphics::SaveScreenshot((testsupport::ArtefactsDir() / "L039-adam-in-the-sun.png").string()));
    mesh->SetEnabled(false);
    const std::vector<engine::Color> hidden = frame();
    mesh->SetEnabled(true);
    Send(Command::ChangeShadingStateCommand(EShadingState::InShading));
    StepSeconds(1.2);
    const engine::Color shadeTint = adam->DrawnMaterial()->GetColor(WaitOrientationMainActorController::TintPropertyId);
    EXPECT_NEAR(shadeTint.g, 1.0f, 0.01f);
    EXPECT_FLOAT_EQ(shadeTint.a, 1.0f);
    const std::vector<engine::Color> shade = frame();
    auto differs = [](const engine::Color& a, const engine::Color& b) {
        return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.05f;
    };
    int drawnInSun = 0, drawnInShade = 0, whiterInShade = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const bool figure = differs(sun[i], hidden[i]);
        drawnInSun += figure;
        drawnInShade += differs(shade[i], hidden[i]);
        // Where the figure is, the shade lifts green and blue back up to red's level.
        if (figure && shade[i].g > sun[i].g + 0.03f && std::fabs(shade[i].r - sun[i].r) < 0.03f) ++whiterInShade;
    }
    EXPECT_GT(drawnInSun, 20) << "the figure is drawn in the sun";
    EXPECT_GT(drawnInShade, 20) << "the figure is drawn in the shade";
    EXPECT_GT(whiterInShade, drawnInSun / 2) << whiterInShade << " of " << drawnInSun;
}

TEST_F(L039ScenarioTest, TheProfessorRefusesMeltedOrNoIceCreamWhileEatingAndAfterTheEnd) {
    Load();
    ToInteraction();
    using P = ProfessorInteractable::EProfessorState;
    auto* model = WaitOrientationContainer::LiveModel();
    // Nothing in hand, or a melted one: she keeps speaking and Adam keeps what he holds.
    professor->InteractWith({}, nullptr);
    EXPECT_EQ(professor->professorState.Value(), P::Speech);
    Send(Command::ChangeIceCreamStateCommand(EIceCreamState::Melted));
    professor->InteractWith({}, nullptr);
    EXPECT_EQ(professor->professorState.Value(), P::Speech);
    EXPECT_EQ(model->IceCreamState.Value(), EIceCreamState::Melted);
    // A melting one she takes; while she eats the paper rests and another is refused.
    Send(Command::ChangeIceCreamStateCommand(EIceCreamState::None));
    Send(Command::ChangeIceCreamStateCommand(EIceCreamState::Melting));
    professor->InteractWith({}, nullptr);
    EXPECT_EQ(professor->professorState.Value(), P::IceCream);
    EXPECT_EQ(model->IceCreamState.Value(), EIceCreamState::None);
    ASSERT_TRUE(professor->paperTail);
    const float x = professor->paperTail->localPosition().x;
    Send(Command::ChangeIceCreamStateCommand(EIceCreamState::Good));
    professor->InteractWith({}, nullptr);
    EXPECT_EQ(model->IceCreamState.Value(), EIceCreamState::Good);
    StepSeconds(1.9);
    EXPECT_FALSE(Logged("Achievement: L039_A0 is unlocked!"));
    StepSeconds(0.2);
    EXPECT_EQ(Count("Achievement: L039_A0 is unlocked!"), 1u);
    EXPECT_FLOAT_EQ(professor->paperTail->localPosition().x, x);
    // Ten seconds of eating, then she speaks again and the paper moves on.
    StepSeconds(8.1);
    EXPECT_EQ(professor->professorState.Value(), P::Speech);
    StepSeconds(0.5);
    EXPECT_NE(professor->paperTail->localPosition().x, x);
    // Once the paper has passed its mark the speech is over and she takes nothing.
    engine::Vector3 end = professor->paperTail->localPosition();
    end.x = professor->paperTailTargetX + 0.5f;
    professor->paperTail->SetLocalPosition(end);
    StepSeconds(0.1);
    ASSERT_EQ(professor->professorState.Value(), P::End);
    Send(Command::ChangeIceCreamStateCommand(EIceCreamState::None));
    Send(Command::ChangeIceCreamStateCommand(EIceCreamState::Good));
    professor->InteractWith({}, nullptr);
    EXPECT_EQ(model->IceCreamState.Value(), EIceCreamState::Good);
    EXPECT_EQ(professor->professorState.Value(), P::End);
}

TEST_F(L039ScenarioTest, TheTrashBinTakesAnyIceCreamAndNothingFromEmptyHands) {
    Load();
    ToInteraction();
    auto* bin = engine::FindObjectOfType<TrashBinInteractable>();
    ASSERT_TRUE(bin);
    auto* model = WaitOrientationContainer::LiveModel();
    for (EIceCreamState s : {EIceCreamState::Good, EIceCreamState::Melting, EIceCreamState::Melted}) {
        Send(Command::ChangeIceCreamStateCommand(s));
        bin->InteractWith({}, nullptr);
        EXPECT_EQ(model->IceCreamState.Value(), EIceCreamState::None) << engine::Format("{0}", s);
        StepSeconds(0.6);
    }
    const size_t nones = Count("L039: the ice cream is None");
    bin->InteractWith({}, nullptr);
    StepSeconds(0.1);
    EXPECT_EQ(Count("L039: the ice cream is None"), nones);
}

// ---------------------------------------------------------------- talking lines, views, clouds, bubbles

TEST_F(L039ScenarioTest, TheTalkingLinesAnimateAtASpeedDrawnAtEveryTalkingChange) {
    Load();
    ToInteraction();
    StepSeconds(0.2);
    auto student = [](const char* name) -> StudentTalkingController* {
        auto* go = engine::GameObject::Find(name);
        return go ? go->GetComponent<StudentTalkingController>() : nullptr;
    };
    // The first row's red pair (slots 4 and 6) talk; the blue student on slot 1 does not.
    engine::Ref<StudentTalkingController> left = student("Row1Student4"), right = student("Row1Student6"), alone = student("Row1Student1");
    ASSERT_TRUE(left && right && alone);
    ASSERT_EQ(left->talkingState.Value(), ETalkingState::TalkingToRight);
    engine::Ref<engine::Animator> lines = left->talkingLinesAnimator;
    ASSERT_TRUE(lines);
    EXPECT_TRUE(lines->gameObject().activeInHierarchy());
    EXPECT_FALSE(alone->talkingLinesAnimator->gameObject().activeInHierarchy());
    EXPECT_FLOAT_EQ(right->talkingLinesAnimator->transform().localScale().x, -1.0f);
    auto inRange = [](float speed) { return speed >= 0.5f && speed <= 1.0f; };
    EXPECT_TRUE(inRange(lines->speed())) << lines->speed();
    EXPECT_TRUE(inRange(right->talkingLinesAnimator->speed())) << right->talkingLinesAnimator->speed();
    // Each talker's strokes stand beyond its head's rim (the head is 0.6 wide) on its partner's
    // side, through a whole swing of the clip: `side` +1 for a partner on the right.
    auto strokesBeside = [&](StudentTalkingController& s, float side, const char* what) {
        auto* strokesOf = s.talkingLinesAnimator->transform().Find("Strokes");
        ASSERT_TRUE(strokesOf && strokesOf->childCount() == 2) << what;
        for (int frame = 0; frame < 30; ++frame) {
            const float headX = s.head->transform().position().x;
            EXPECT_GT(side * (strokesOf->position().x - headX), 0.3f) << what << " frame " << frame;
            for (int i = 0; i < strokesOf->childCount(); ++i)
                EXPECT_GT(side * (strokesOf->GetChild(i)->position().x - headX), 0.3f) << what << " frame " << frame;
            StepSeconds(1.0 / 60);
        }
    };
    ASSERT_GT(right->head->transform().position().x, left->head->transform().position().x);
    strokesBeside(*left, +1.0f, "the left talker");
    strokesBeside(*right, -1.0f, "the right talker");

    // The strokes' picture moves, and the clip runs at the animator's speed.
    auto* strokes = lines->transform().Find("Strokes");
    ASSERT_TRUE(strokes);
    auto watch = [&](double seconds) {
        float low = strokes->localPosition().x, high = low;
        const float from = lines->GetCurrentAnimatorStateInfo(0).normalizedTime;
        const double until = Now() + seconds;
        StepUntil([&] {
            low = std::min(low, strokes->localPosition().x);
            high = std::max(high, strokes->localPosition().x);
            return Now() >= until;
        }, seconds + 1);
        return std::tuple{high - low, lines->GetCurrentAnimatorStateInfo(0).normalizedTime - from};
    };
    auto [swing, advanced] = watch(0.5);
    EXPECT_GT(swing, 0.1f);
    // Half a second of a 0.5 s clip at speed s is s loops.
    EXPECT_NEAR(advanced, lines->speed(), 0.05f);

    // The same state again draws nothing; each change draws a new speed in range.
    lines->SetSpeed(7.0f);
    left->SetTalkingState(ETalkingState::TalkingToRight);
    EXPECT_FLOAT_EQ(lines->speed(), 7.0f);
    left->SetTalkingState(ETalkingState::NotTalking);
    EXPECT_TRUE(inRange(lines->speed())) << lines->speed();
    EXPECT_FALSE(lines->gameObject().activeInHierarchy());
    // Hidden, the lines rest.
    const float resting = strokes->localPosition().x;
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(strokes->localPosition().x, resting);
    lines->SetSpeed(7.0f);
    left->SetTalkingState(ETalkingState::TalkingToLeft);
    EXPECT_TRUE(inRange(lines->speed())) << lines->speed();
    EXPECT_FLOAT_EQ(lines->transform().localScale().x, -1.0f);
    strokesBeside(*left, -1.0f, "the left student talking to its left");
    std::tie(swing, advanced) = watch(0.5);
    EXPECT_GT(swing, 0.1f);
    EXPECT_NEAR(advanced, lines->speed(), 0.05f);
}

TEST_F(L039ScenarioTest, WalkingIntoEachCameraAreaShowsItsViewUntilTheLevelEnds) {
    Load();
    ToInteraction();
    auto* model = WaitOrientationContainer::LiveModel();
    auto& t = adam->transform();
    const engine::Vector3 start = t.position();
    auto walkTo = [&](float x) {
        t.SetPosition({x, start.y, start.z});
        StepSeconds(0.1);
    };
    auto views = [&] { return std::vector<bool>{flow->leftCamera->activeSelf(), flow->rightCamera->activeSelf()}; };
    ASSERT_EQ(views(), (std::vector<bool>{true, false}));
    walkTo(Scenes::L039::kRightViewX);
    EXPECT_EQ(model->CurrentCamera.Value(), EVirtualCamera::RightCamera);
    EXPECT_EQ(views(), (std::vector<bool>{false, true}));
    // Between the two areas nothing changes: the camera stays until Adam enters the other area.
    walkTo(16.0f);
    EXPECT_EQ(views(), (std::vector<bool>{false, true}));
    walkTo(0.0f);
    EXPECT_EQ(model->CurrentCamera.Value(), EVirtualCamera::LeftCamera);
    EXPECT_EQ(views(), (std::vector<bool>{true, false}));
    EXPECT_EQ(Count("L039: the view is the RightCamera"), 1u);
    EXPECT_EQ(Count("L039: the view is the LeftCamera"), 1u);
    // Once the level ends the model still follows Adam, but the left view stays.
    Send(Command::EndLevelCommand());
    walkTo(Scenes::L039::kRightViewX);
    EXPECT_EQ(model->CurrentCamera.Value(), EVirtualCamera::RightCamera);
    EXPECT_EQ(views(), (std::vector<bool>{true, false}));
}

TEST_F(L039ScenarioTest, CloudsDriftAlongTheirOwnXAndStartOverPastTheirLimit) {
    Load();
    ToInteraction();
    // The scene's first cloud: 0.4 a second from x -6, back at -6 once past 6.
    auto* go = engine::GameObject::Find("Cloud1");
    ASSERT_TRUE(go);
    auto* cloud = go->GetComponent<CloudMovement>();
    ASSERT_TRUE(cloud);
    EXPECT_FLOAT_EQ(cloud->startX, -6.0f);
    const float x0 = go->transform().localPosition().x;
    StepSeconds(1.0);
    EXPECT_NEAR(go->transform().localPosition().x - x0, cloud->speed * 1.0f, 0.01f);
    go->transform().SetLocalPosition({cloud->positionLimitX - 0.001f, 7.8f, 0});
    StepSeconds(1.0 / 60);
    EXPECT_FLOAT_EQ(go->transform().localPosition().x, cloud->startX);

    // Clouds of the table, each started on the lawn and watched for 2 s.
    struct Case {
        const char* name;
        float speed, startX, limit, angle;
        float x, y;  // where it is after 2 s
    };
    const std::vector<Case> cases = {
        {"Backwards", -0.5f, 0.0f, 1.0f, 0, -1.0f, 0},          // never wraps
        {"Still", 0.0f, 0.0f, 1.0f, 0, 0.0f, 0},
        {"StartsBeyond", 0.3f, 5.0f, 1.0f, 0, 5.0f, 0},         // put back to its start every frame
        {"Wraps", 1.0f, 0.0f, 1.5f, 0, 0.5f, 0},                // past 1.5 after 1.5 s, back at 0, on 0.5
        {"TurnedUp", 0.5f, 0.0f, 0.5f, 90.0f, 0.0f, 1.0f},      // its own x points up: it never passes its limit
    };
    std::vector<engine::Ref<CloudMovement>> made;
    for (const Case& c : cases) {
        auto& obj = engine::GameObject::Create(c.name);
        obj.transform().SetLocalPosition({c.startX, 0, 0});
        obj.transform().SetLocalEulerAngles({0, 0, c.angle});
        auto& m = obj.AddComponent<CloudMovement>();
        m.speed = c.speed;
        m.positionLimitX = c.limit;
        made.emplace_back(&m);
    }
    StepSeconds(2.0);
    for (size_t i = 0; i < cases.size(); ++i) {
        ASSERT_TRUE(made[i]);
        const engine::Vector3 p = made[i]->transform().localPosition();
        EXPECT_NEAR(p.x, cases[i].x, 0.03f) << cases[i].name;
        EXPECT_NEAR(p.y, cases[i].y, 0.03f) << cases[i].name;
    }
}

TEST_F(L039ScenarioTest, TheProfessorsBubblesOpenOneSecondInShowOneThenEveryFourSecondsShowThree) {
    constexpr double kFrame = 1.0 / 60;
    Load();
    ASSERT_TRUE(professor->talkingBubble && professor->talkingBubble->pivot);
    auto* pivot = professor->talkingBubble->pivot.get();
    // Opens: the frames the bubble count goes up; hides: the frames a bubble that had settled
    // open (scale 1, its opening's overshoot over) starts to change again.
    std::vector<double> opens, hides;
    int count = professor->speechBubbleCount;
    bool settled = false;
    StepUntil([&] {
        const double now = SinceLoad(Now());
        if (professor->speechBubbleCount != count) {
            count = professor->speechBubbleCount;
            opens.push_back(now);
            settled = false;
        }
        const bool atOne = std::abs(pivot->localScale().x - 1.0f) < 1e-4f;
        if (!opens.empty() && !settled && atOne && now > opens.back() + 0.25) settled = true;
        if (settled && !atOne) {
            hides.push_back(now);
            settled = false;
        }
        return now > 18.5;
    }, 20);
    // The speech starts with the professor, in the scene's first frame (one frame after the load).
    const double start = kFrame;
    const std::vector<double> wantOpens = {1, 5, 9, 13, 17}, wantHides = {2, 8, 12, 16};
    ASSERT_EQ(opens.size(), wantOpens.size()) << testing::PrintToString(opens);
    ASSERT_EQ(hides.size(), wantHides.size()) << testing::PrintToString(hides);
    for (size_t i = 0; i < opens.size(); ++i) EXPECT_NEAR(opens[i] - start, wantOpens[i], kFrame / 2) << "open " << i;
    for (size_t i = 0; i < hides.size(); ++i) EXPECT_NEAR(hides[i] - start, wantHides[i], kFrame / 2) << "hide " << i;

    // An ice cream handed over while the fifth bubble shows hides it at once; the chain it broke
    // opens nothing more, and a new one opens its first bubble 1 s after the 10 s of eating.
    ASSERT_TRUE(std::abs(pivot->localScale().x - 1.0f) < 1e-4f);
    Send(Command::ChangeIceCreamStateCommand(EIceCreamState::Good));
    professor->InteractWith({}, nullptr);
    const double handedOver = SinceLoad(Now());
    StepSeconds(kFrame);
    EXPECT_LT(pivot->localScale().x, 1.0f);
    const int before = professor->speechBubbleCount;
    ASSERT_TRUE(StepUntil([&] { return professor->speechBubbleCount != before; }, 12));
    EXPECT_NEAR(SinceLoad(Now()) - handedOver, 11.0, kFrame + 1e-3);
    EXPECT_EQ(professor->speechBubbleCount, before + 1);
}
