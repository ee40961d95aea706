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

#include <array>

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
#include "engine/text/WorldText.h"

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
    for (const Case& c : std::vector<Case>{{Scenes::L039::kRowY[0] + 0.5f, {1, 1, 1}}, {Scenes::L039::kRowY[0], {0, 1, 1}}, {Scenes::L039::kRowY[1], {0, 0, 1}}, {Scenes::L039::kRowY[2], {0, 0, 0}}, {0.0f, {0, 1, 1}}}) {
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

// The goal title keeps clear of the professor and her speech bubble at "Introduction", as her
// first words come and at "End" (where the title stands lower and grows): on the screen, the title's rectangle meets
// none of their pictures.
TEST_F(L039ScenarioTest, TheTitleKeepsClearOfTheProfessorAndHerBubbleAtIntroductionAndEnd) {
    engine::Screen::SetResolution(1280, 720, false);
    Load();
    auto* title = flow->titleText->gameObject().GetComponent<engine::WorldText>();
    ASSERT_NE(title, nullptr);
    auto expectClear = [&](const char* moment) {
        SCOPED_TRACE(moment);
        auto* camera = engine::Camera::FindEnabled("Level Main Camera");
        ASSERT_NE(camera, nullptr);
        auto rect = [&](const engine::Bounds& b) {
            const engine::Vector3 lo = camera->WorldToScreenPoint(b.min()), hi = camera->WorldToScreenPoint(b.max());
            return std::array<float, 4>{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::max(lo.x, hi.x), std::max(lo.y, hi.y)};
        };
        const auto t = rect(title->bounds());
        int seen = 0;
        for (const char* who : {"Professor", "SpeechBubble"}) {
            auto* go = engine::GameObject::Find(who);
            ASSERT_NE(go, nullptr) << who;
            for (auto* r : go->GetComponentsInChildren<engine::Renderer>()) {
                if (!r->enabled() || !r->gameObject().activeInHierarchy() || dynamic_cast<engine::WorldText*>(r)) continue;
                const auto p = rect(r->bounds());
                EXPECT_FALSE(t[0] < p[2] && p[0] < t[2] && t[1] < p[3] && p[1] < t[3]) << "the title over " << r->gameObject().name();
                ++seen;
            }
        }
        EXPECT_GT(seen, 0);
    };
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Introduction"); }, 5));
    while (flow->IsInState("Introduction") && !HasFailure()) {
        expectClear("Introduction");
        StepSeconds(0.1);
    }
    // The first words come as "Interaction" begins, while the title still stands low.
    for (int i = 0; i < 20 && !HasFailure(); ++i) {
        expectClear("Interaction's start");
        StepSeconds(0.1);
    }
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 70));
    for (int i = 0; i < 25 && !HasFailure(); ++i) {
        expectClear("End");
        StepSeconds(0.1);
    }
}

}  // namespace
