// Level "L069" played headless and seeded: who has the control for each control type, the
// meeting's physics step (and its return when the level is left another way than "Exit"), the
// slide clock (holding during the office run, starting again during a territory game, a forced
// change after the end), the pointer's hold on a start mark counted in physics steps, the cat in
// the box, and the integer queue's bounds.
#include <gtest/gtest.h>

#include <string>

#include "Codes/Levels/L069/Container/DailyMeetingContainer.h"
#include "Codes/Levels/L069/Container/ViewController/BossPresentingController.h"
#include "Codes/Levels/L069/Container/ViewController/PaperIOController.h"
#include "Codes/Levels/L069/Container/ViewController/SlidesController.h"
#include "engine/animator/Animator.h"
#include "Codes/Levels/L069/DailyMeetingMainActorController.h"
#include "Codes/Levels/L069/Gameplay/Triggers/CatBoxTrigger.h"
#include "Codes/Levels/L069/L069LevelFlow.h"
#include "Codes/Levels/L069/LaserPointerSubActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace {

using namespace Codes::Levels::L069;
using Container::DailyMeetingContainer;
using Container::Model::DailyMeetingModel;
using Container::ViewController::PaperIOController;
using Container::ViewController::SlidesController;
using Gameplay::Triggers::CatBoxTrigger;
using SoundEvent = Codes::Modules::AudioSystem::SoundEventTableDefine;

class L069ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        LoadLevel("L069");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 5.0));
    }
    DailyMeetingModel& Model() { return *DailyMeetingContainer::LiveModel(); }
    void SetControl(EPlayerControlType type) { Model().PlayerControlType.SetValue(type); }
    static bool InputOn(Codes::Levels::Common::Characters::Base::UnitController::BaseInputUnitController& actor) {
        auto* input = actor.GetInputController();
        return input && input->IsInGameInputEnabled();
    }
};

// ---------------------------------------------------------------- the control

TEST_F(L069ScenarioTest, EachControlTypeGivesTheControlToItsOwnActor) {
    auto& adam = Find<DailyMeetingMainActorController>();
    auto& pointer = Find<LaserPointerSubActorController>();
    struct Case {
        EPlayerControlType type;
        bool adamShown, adamInput, adamLocked, pointerInput, pointingFigure;
    };
    // The office run: Adam stays visible but locked; the pointer: Adam hidden and locked (the
    // pickup walk's release turns his input on again), the dot has the input.
    const Case cases[] = {
        {EPlayerControlType::LaserPointer, false, false, true, true, true},
        {EPlayerControlType::WalkSpine, true, true, false, false, false},
        {EPlayerControlType::OfficeRun, true, false, true, false, false},
        {EPlayerControlType::WalkSpine, true, true, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SetControl(c.type);
        StepSeconds(0.05);
        EXPECT_EQ(adam.gameObject().activeSelf(), c.adamShown);
        EXPECT_EQ(InputOn(adam), c.adamInput);
        EXPECT_EQ(adam.isControlLocked, c.adamLocked);
        EXPECT_EQ(InputOn(pointer), c.pointerInput);
        ASSERT_NE(pointer.adamWithLaserPointerSpineMeshRenderer.get(), nullptr);
        EXPECT_EQ(pointer.adamWithLaserPointerSpineMeshRenderer->enabled(), c.pointingFigure);
    }
}

TEST_F(L069ScenarioTest, ALockedAdamAndHisShadowIgnoreMoves) {
    auto& adam = Find<DailyMeetingMainActorController>();
    auto* shadow = engine::GameObject::Find("AdamShadowDouble");
    ASSERT_NE(shadow, nullptr);
    const auto adamAt = adam.transform().position();
    const auto shadowAt = shadow->transform().position();
    SetControl(EPlayerControlType::OfficeRun);
    for (int i = 0; i < 30; ++i) {
        adam.PerformMove({1, 0});
        StepSeconds(1.0 / 60);
    }
    EXPECT_NEAR(adam.transform().position().x, adamAt.x, 0.01f);
    EXPECT_NEAR(shadow->transform().position().x, shadowAt.x, 0.01f);
    SetControl(EPlayerControlType::WalkSpine);
    for (int i = 0; i < 30; ++i) {
        adam.PerformMove({1, 0});
        StepSeconds(1.0 / 60);
    }
    EXPECT_GT(adam.transform().position().x, adamAt.x + 0.2f) << "walking again";
    EXPECT_GT(shadow->transform().position().x, shadowAt.x + 0.2f) << "the shadow gets every move";
}

TEST_F(L069ScenarioTest, AdamAndHisShadowStayOnTheFloorWhateverWayTheyAreWalked) {
    // The room's floor (its edges in the scene) and the walls around it.
    constexpr float left = -13.5f, right = 12.5f, front = -7.6f, back = -3.6f, slack = 0.3f;
    auto& adam = Find<DailyMeetingMainActorController>();
    auto* shadow = engine::GameObject::Find("AdamShadowDouble");
    ASSERT_NE(shadow, nullptr);
    struct Case {
        const char* held;
        engine::Vector2 move;
    };
    // Held long enough to cross the room twice: each edge, then a corner.
    for (const Case& c : {Case{"a", {-1, 0}}, Case{"w", {0, 1}}, Case{"d", {1, 0}}, Case{"s", {0, -1}}, Case{"a+w", {-0.7f, 0.7f}}}) {
        for (int i = 0; i < 300; ++i) {
            adam.PerformMove(c.move);
            StepSeconds(1.0 / 60);
        }
        adam.PerformMove({0, 0});
        for (auto* figure : {&adam.gameObject(), shadow}) {
            const auto at = figure->transform().position();
            EXPECT_GE(at.x, left - slack) << figure->name() << " held " << c.held;
            EXPECT_LE(at.x, right + slack) << figure->name() << " held " << c.held;
            EXPECT_GE(at.y, front - slack) << figure->name() << " held " << c.held;
            EXPECT_LE(at.y, back + slack) << figure->name() << " held " << c.held;
        }
    }
}

// ---------------------------------------------------------------- the physics step

TEST_F(L069ScenarioTest, TheMeetingStepsAtAHundredthAndGivesTheStepBackOnExit) {
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.01f) << "set on \"Entry\"";
    Flow()->TriggerState("End");
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Exit"); }, 5.0));
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
}

TEST_F(L069ScenarioTest, LeavingTheLevelAnotherWayGivesTheStepBackToo) {
    ASSERT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.01f);
    // As the pause menu's way to the start menu: the level's scene goes without "Exit".
    engine::SceneManager::LoadSceneNow("L000GameStart");
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(engine::Time::fixedDeltaTime(), 0.02f);
}

TEST_F(L069ScenarioTest, TheEndFadesTheProjectorOnAdamsOwnMaterialAndLeavesTheSharedOne) {
    auto& adam = Find<DailyMeetingMainActorController>();
    auto* spine = adam.GetAdamSpineController();
    ASSERT_NE(spine, nullptr);
    engine::Renderer* figure = spine->skeletonAnimation.get();
    ASSERT_NE(figure, nullptr);
    auto shared = figure->sharedMaterial();
    ASSERT_TRUE(shared);
    ASSERT_FLOAT_EQ(shared->GetFloat(adam.projectorReplaceProperty), 1.0f);
    Flow()->TriggerState("End");
    StepSeconds(1.2);
    auto own = figure->material();
    ASSERT_TRUE(own);
    ASSERT_NE(shared.get(), own.get());
    EXPECT_FLOAT_EQ(own->GetFloat(adam.projectorReplaceProperty), 0.0f) << "faded out over 1 s";
    EXPECT_FLOAT_EQ(shared->GetFloat(adam.projectorReplaceProperty), 1.0f) << "the next visit, and his other figure, keep theirs";
    auto* pointing = Find<LaserPointerSubActorController>().adamWithLaserPointerSpineMeshRenderer.get();
    ASSERT_NE(pointing, nullptr);
    EXPECT_FLOAT_EQ(pointing->sharedMaterial()->GetFloat(adam.projectorReplaceProperty), 1.0f);
}

// ---------------------------------------------------------------- the slide clock

TEST_F(L069ScenarioTest, TheSlideClockHoldsOnTheRunAndStartsAgainDuringAMatch) {
    auto& slides = Find<SlidesController>();
    StepSeconds(4.0);
    const float held = slides.holdTimer;
    ASSERT_GT(held, 3.9f);
    SetControl(EPlayerControlType::OfficeRun);
    StepSeconds(12.0);
    EXPECT_FLOAT_EQ(slides.holdTimer, held) << "holds its value on the office run";
    EXPECT_EQ(slides.sequencePosition, 0);
    SetControl(EPlayerControlType::LaserPointer);
    Model().IsPaperGameActive.SetValue(true);
    StepSeconds(12.0);
    EXPECT_FLOAT_EQ(slides.holdTimer, 0.0f) << "every frame of a match starts it again";
    EXPECT_EQ(slides.sequencePosition, 0);
    Model().IsPaperGameActive.SetValue(false);
    StepSeconds(9.8);
    EXPECT_EQ(slides.sequencePosition, 0) << "counting again from 0 once the match is over";
    StepSeconds(0.4);
    EXPECT_EQ(slides.sequencePosition, 1);
    EXPECT_EQ(LinesWith("To Next Slides").size(), 1u);
}

TEST_F(L069ScenarioTest, AForcedChangeAfterTheEndDoesNotEndTheShowAgain) {
    auto& slides = Find<SlidesController>();
    for (int i = 0; i < 4; ++i) slides.ShowNextSlides();
    ASSERT_EQ(LinesWith("To End").size(), 1u);
    ASSERT_EQ(slides.sequencePosition, 4);
    const auto sounds = SoundTimes(SoundEvent::L069_Slide_Change).size();
    slides.Send<Container::Command::ForceToShowNextSlidesCommand>();
    StepSeconds(0.1);
    EXPECT_EQ(LinesWith("To End").size(), 1u);
    EXPECT_EQ(SoundTimes(SoundEvent::L069_Slide_Change).size(), sounds);
    EXPECT_EQ(slides.sequencePosition, 4);
}

TEST_F(L069ScenarioTest, TheBossPresentsEachSlidesIndexAndStopsPresentingAtTheEnd) {
    auto& slides = Find<SlidesController>();
    auto& boss = Find<Container::ViewController::BossPresentingController>();
    auto* animator = boss.bossActionPatternAnimator.get();
    ASSERT_NE(animator, nullptr);
    ASSERT_TRUE(boss.bossDefaultMesh.get() && boss.bossRunningMesh.get());
    EXPECT_TRUE(boss.bossDefaultMesh->enabled());
    EXPECT_FALSE(boss.bossRunningMesh->enabled());
    // The sequence 0, 1, 2, 1: the pattern is the slide's index, not the position.
    const int expected[] = {1, 2, 1};
    for (int want : expected) {
        slides.ShowNextSlides();
        StepSeconds(0.05);
        EXPECT_EQ(animator->GetInteger("Action"), want);
    }
    Model().IsPaperGameActive.SetValue(true);
    EXPECT_FALSE(animator->enabled()) << "frozen in his pose during a match";
    Model().IsPaperGameActive.SetValue(false);
    EXPECT_TRUE(animator->enabled());
    slides.ShowNextSlides();  // the show runs out: "End"
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 1.0));
    StepSeconds(0.05);
    EXPECT_FALSE(boss.bossDefaultMesh->enabled());
    EXPECT_TRUE(boss.bossRunningMesh->enabled()) << "standing idle in his running figure";
}

// ---------------------------------------------------------------- the pointer's hold

TEST_F(L069ScenarioTest, TheHoldOnTheStartMarkCountsPhysicsStepsOverSeveralStays) {
    auto& pointer = Find<LaserPointerSubActorController>();
    // The scene's own mark, the one its territory game starts from.
    auto* sceneMark = Find<PaperIOController>().startTrigger.get();
    ASSERT_NE(sceneMark, nullptr);
    auto& markCollider = *sceneMark->gameObject().GetComponent<engine::Collider2D>();
    auto& plain = engine::GameObject::Create("NotAMark");
    auto& plainCollider = plain.AddComponent<engine::BoxCollider2D>();
    StepSeconds(0.05);
    // Outside the pointer's control nothing counts.
    pointer.OnTriggerStay2D(markCollider);
    EXPECT_FLOAT_EQ(pointer.startTriggerHoldTime, 0.0f);
    SetControl(EPlayerControlType::LaserPointer);
    pointer.OnTriggerStay2D(plainCollider);
    EXPECT_FLOAT_EQ(pointer.startTriggerHoldTime, 0.0f) << "only the start mark counts";
    // 2 s at 0.01 s a step: 200 stays, in two stays of 120 and 79 steps, then the last one.
    for (int i = 0; i < 120; ++i) pointer.OnTriggerStay2D(markCollider);
    for (int i = 0; i < 79; ++i) pointer.OnTriggerStay2D(markCollider);
    EXPECT_FALSE(Model().IsPaperGameActive.Value()) << "199 steps are not yet 2 s";
    pointer.OnTriggerStay2D(markCollider);
    EXPECT_TRUE(Model().IsPaperGameActive.Value());
    EXPECT_TRUE(pointer.isInPaperGame);
    EXPECT_FLOAT_EQ(pointer.startTriggerHoldTime, 0.0f) << "a match start resets the hold";
    pointer.OnTriggerStay2D(markCollider);
    EXPECT_FLOAT_EQ(pointer.startTriggerHoldTime, 0.0f) << "nothing counts during the match";
}

TEST_F(L069ScenarioTest, AStartMarkOfNoTerritoryGameStartsNothingAndSaysSo) {
    // Nothing but a match's end switches the game off again, and the slides hold meanwhile: a
    // stray mark would keep the meeting from ever ending.
    auto& pointer = Find<LaserPointerSubActorController>();
    auto& mark = engine::GameObject::Create("StrayStartMark");
    mark.AddComponent<PaperGameStartTriggerDetector>();
    auto& markCollider = mark.AddComponent<engine::BoxCollider2D>();
    StepSeconds(0.05);
    SetControl(EPlayerControlType::LaserPointer);
    for (int stays = 0; stays < 2; ++stays) {
        for (int i = 0; i < 200; ++i) pointer.OnTriggerStay2D(markCollider);
        EXPECT_FALSE(Model().IsPaperGameActive.Value()) << "after hold " << stays + 1;
        EXPECT_FALSE(pointer.isInPaperGame);
        EXPECT_FLOAT_EQ(pointer.startTriggerHoldTime, 0.0f) << "the hold starts again";
    }
    int said = 0;
    for (const auto& error : Errors()) {
        if (error.find("the start mark \"StrayStartMark\" belongs to no territory game") != std::string::npos) ++said;
    }
    EXPECT_EQ(said, 1) << "said once";
}

// ---------------------------------------------------------------- the cat

TEST_F(L069ScenarioTest, TheCatShowsAfterASecondOverTheBoxAndItsStickerTwoSecondsLater) {
    auto& cat = Find<CatBoxTrigger>();
    auto& dot = *Find<LaserPointerSubActorController>().gameObject().GetComponent<engine::Collider2D>();
    EXPECT_EQ(SoundTimes(SoundEvent::L069_Box_Shake).size(), 1u) << "set up while walking: the cat hides at once";
    SetControl(EPlayerControlType::LaserPointer);
    cat.OnTriggerEnter2D(dot);
    StepSeconds(0.9);
    cat.OnTriggerExit2D(dot);
    EXPECT_FLOAT_EQ(cat.dotHoldTimer, 0.0f) << "leaving before 1 s resets the timer";
    cat.OnTriggerEnter2D(dot);
    StepSeconds(0.9);
    EXPECT_FALSE(Logged("Show cat!")) << "the second stay starts again from 0";
    StepSeconds(0.2);
    ASSERT_TRUE(Logged("Show cat!"));
    EXPECT_EQ(SoundTimes(SoundEvent::L069_Cat_Show).size(), 1u);
    const double shown = LinesWith("Show cat!").front().time;
    // The cat hides before the sticker comes: it comes all the same.
    cat.OnTriggerExit2D(dot);
    EXPECT_TRUE(Logged("Hide cat!"));
    ASSERT_TRUE(StepUntil([] { return Unlocked("L069_A2"); }, 3.0));
    const auto unlock = LinesWith("Achievement: L069_A2 is unlocked!");
    ASSERT_EQ(unlock.size(), 1u);
    EXPECT_NEAR(unlock.front().time - shown, 2.0, 0.05);
}

TEST_F(L069ScenarioTest, TakingThePointerUpAgainOverTheBoxShowsTheCatOnceMore) {
    auto& cat = Find<CatBoxTrigger>();
    auto& dot = *Find<LaserPointerSubActorController>().gameObject().GetComponent<engine::Collider2D>();
    SetControl(EPlayerControlType::LaserPointer);
    cat.OnTriggerEnter2D(dot);
    StepSeconds(1.1);
    ASSERT_EQ(LinesWith("Show cat!").size(), 1u);
    SetControl(EPlayerControlType::WalkSpine);
    StepSeconds(0.1);
    EXPECT_FALSE(cat.isCatOut);
    SetControl(EPlayerControlType::LaserPointer);
    StepSeconds(1.1);
    EXPECT_EQ(LinesWith("Show cat!").size(), 2u) << "again 1 s later, without a new contact";
    // Put down again, the dot's contact ends meanwhile, then taken up: no dot over the box, so
    // the cat stays in (and does not show frame after frame).
    SetControl(EPlayerControlType::WalkSpine);
    cat.OnTriggerExit2D(dot);
    SetControl(EPlayerControlType::LaserPointer);
    StepSeconds(1.5);
    EXPECT_EQ(LinesWith("Show cat!").size(), 2u);
}

// ---------------------------------------------------------------- the queue

TEST(L069WaitQueue, PositionsOnlyGrowUntilClearAndTheCapacityIsNeverPassed) {
    WaitQueue q(3);
    EXPECT_FALSE(q.HasItems());
    EXPECT_FALSE(q.Contains(0)) << "an empty queue holds nothing";
    ASSERT_TRUE(q.Enqueue(5));
    ASSERT_TRUE(q.Enqueue(6));
    EXPECT_EQ(q.Dequeue(), 5);
    EXPECT_FALSE(q.Contains(5)) << "a dequeued item is not looked at";
    EXPECT_TRUE(q.Contains(6));
    ASSERT_TRUE(q.Enqueue(7));
    // A slot is not reused before Clear: the fourth Enqueue is refused, the queue unchanged.
    EXPECT_FALSE(q.Enqueue(8));
    EXPECT_EQ(q.Tail(), 3);
    EXPECT_EQ(q.Dequeue(), 6);
    EXPECT_EQ(q.Dequeue(), 7);
    EXPECT_FALSE(q.HasItems());
    EXPECT_EQ(q.Dequeue(), 0) << "an empty queue reads nothing";
    EXPECT_EQ(q.Head(), 3);
    q.Clear();
    EXPECT_FALSE(q.HasItems());
    ASSERT_TRUE(q.Enqueue(9));
    EXPECT_EQ(q.Head(), 0);
    EXPECT_EQ(q.Tail(), 1) << "the next Enqueue after Clear writes at position 0";
    EXPECT_EQ(q.Dequeue(), 9);
}

TEST(L069WaitQueue, AFillOnAOnePixelGridThatEnqueuesMoreThanItsCellsIsStoppedAtTheCapacity) {
    // A flood over a 4 x 4 field whose owner pixels are never marked visited: each owner pixel is
    // enqueued again by every visited neighbour, more entries than the field's 16 pixels.
    constexpr int w = 4, h = 4;
    // The owner's territory: the last column and the top row.
    auto owner = [](int x, int y) { return x == w - 1 || y == h - 1; };
    WaitQueue q(w * h);
    bool visited[h][w] = {};
    int refused = 0, enqueued = 0;
    auto push = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        if (!owner(x, y) && visited[y][x]) return;
        ++enqueued;
        if (!q.Enqueue(y * w + x)) ++refused;
    };
    push(0, 0);
    while (q.HasItems()) {
        const int i = q.Dequeue();
        const int x = i % w, y = i / w;
        if (owner(x, y)) continue;
        visited[y][x] = true;
        push(x + 1, y);
        push(x - 1, y);
        push(x, y + 1);
        push(x, y - 1);
    }
    EXPECT_GT(enqueued, w * h) << "the fill asks for more than the capacity";
    EXPECT_GT(refused, 0);
    EXPECT_EQ(q.Tail(), w * h) << "and writes no further than it";
}

}  // namespace
