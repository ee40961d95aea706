// Level "L013" played headless and seeded: the podium, the winner platform, the spotlight's
// hand-off and walk number, the nominee's timeline, Adam (look-back, hog and steal timers, the
// podium road, the drop point), the flow's split and shake, the principal's drops and a second
// play.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/L013/Container/ViewController/CeremonyStageControllers.h"
#include "Codes/Levels/L013/Container/ViewController/NomineeController.h"
#include "Codes/Levels/L013/Container/ViewController/PrincipalController.h"
#include "Codes/Levels/L013/Container/ViewController/SpecialAudienceController.h"
#include "Codes/Levels/L013/Container/ViewController/SpotlightController.h"
#include "Codes/Levels/L013/Gameplay/SpecialAudienceSpineLocator.h"
#include "Codes/Levels/L013/Gameplay/SpotlightTriggerLocator.h"
#include "Codes/Levels/L013/Interaction/WaitForAwardInteractables.h"
#include "Codes/Levels/L013/L013LevelFlow.h"
#include "Codes/Levels/L013/WaitForAwardMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L013;
using namespace Codes::Levels::L013::Container;
using namespace Codes::Levels::L013::Container::Model;
using namespace Codes::Levels::L013::Container::ViewController;
using namespace Codes::Levels::L013::Gameplay;
using namespace Codes::Levels::L013::Interaction;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;

// Nothing is loaded in a SetUp here, so a test must call Load itself before it touches any of the
// pointers below, which stay null until then. A test may call Load again for a second play, which
// replaces them all.
class L013ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // The ASSERT checks in here end Load only, not the test that called it, because a fatal
    // googletest failure returns just from the function it stands in.
    void Load() {
        LoadLevel("L013");
        flow = &Find<L013LevelFlow>();
        adam = &Find<WaitForAwardMainActorController>();
        spotlight = &Find<SpotlightController>();
        podium = &Find<PodiumController>();
        platform = &Find<WinnerPlatformController>();
        principal = &Find<PrincipalController>();
        // Any nominee not named "NomineeAnn" goes to ben, so a further nominee in the scene would
        // silently replace him.
        for (auto* n : engine::FindObjectsOfType<NomineeController>(true))
            (n->gameObject().name() == "NomineeAnn" ? ann : ben) = n;
        ASSERT_TRUE(ann && ben);
        // The model has to be fetched again on each load, because a second play starts from a new
        // one and the old pointer would no longer describe the running level.
        model = WaitForAwardContainer::Instance()->GetModel<WaitForAwardModel>();
        ASSERT_TRUE(model);
    }
    template <class C>
    void Send(C&& command) {
        // The parameter binds to temporaries and named commands alike, but it has a name here, so
        // SendCommand receives an lvalue in both cases.
        WaitForAwardContainer::Container()->SendCommand(command);
    }
    template <class TArgs>
    int* Count() {
        // The counter lives on the heap because the handler keeps its raw address: storing plain
        // ints in the vector would move them when it grows. Ownership passes to `keep`, so callers
        // read through the returned pointer and must not delete it. Counting starts at zero from
        // this registration on.
        auto* n = new int(0);
        keep.emplace_back(n);
        WaitForAwardContainer::Container()->RegisterEvent(SimpleEvent<TArgs>::Create([n](Sender, const TArgs&) { ++*n; }));
        return n;
    }
    // A trigger marked as this level's spotlight's, at a world point.
    engine::CircleCollider2D& LightTrigger(const std::string& name, float x, float y, float radius = 0.8f) {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetPosition({x, y, 0});
        auto& circle = go.AddComponent<engine::CircleCollider2D>();
        circle.SetRadius(radius);
        circle.SetIsTrigger(true);
        // The owner is set before the caller steps the level, so the first contact already finds
        // which spotlight the trigger belongs to. Contacts are reported only by stepping, so a
        // caller has to step after making one.
        go.AddComponent<SpotlightTriggerLocator>().ownerSpotlight = spotlight;
        return circle;
    }
    void Teleport(float x, float y) {
        adam->transform().SetPosition({x, y, 0});
        // The short step lets the physics report the triggers left and entered at the new
        // position. A check made straight after SetPosition would still see the old contacts.
        StepSeconds(0.05);
    }
    static std::string Clip(Codes::Levels::Common::Characters::Spine::SpineBaseController* spine) {
        // A missing spine or a spine without a cached state gives an empty string, so a clip
        // comparison fails with a readable message instead of dereferencing null.
        return spine && spine->CachedState() ? *spine->CachedState() : std::string();
    }
    std::string AdamSkin() {
        // The spine controller is asked for on every call instead of being kept, so the answer
        // always comes from the one Adam uses at that moment.
        auto* spine = adam->GetAdamSpineController();
        return spine ? spine->SkinName() : std::string();
    }
    // Owns the counters handed out by Count, which keeps their addresses valid until the fixture
    // is destroyed at the end of the test.
    std::vector<std::unique_ptr<int>> keep;
    L013LevelFlow* flow = nullptr;
    WaitForAwardMainActorController* adam = nullptr;
    SpotlightController* spotlight = nullptr;
    PodiumController* podium = nullptr;
    WinnerPlatformController* platform = nullptr;
    PrincipalController* principal = nullptr;
    NomineeController* ann = nullptr;
    NomineeController* ben = nullptr;
    WaitForAwardModel* model = nullptr;
};

// ---- the model and its commands

TEST_F(L013ScenarioTest, TheSwitchesLogEveryTimeButNotifyOnlyOnAChange) {
    Load();
    std::vector<ELightStatus> seen;
    model->LightStatus.Subscribe([&](ELightStatus s) { seen.push_back(s); });
    ASSERT_EQ(seen, std::vector<ELightStatus>{ELightStatus::ManualControl}) << "a new subscriber hears the value at once";
    // Loading may already have logged this line, so the test compares with the number before the
    // command instead of expecting exactly one.
    const size_t before = LinesWith("Light status became: ManualControl").size();
    Send(Command::SwitchLightStatusCommand(ELightStatus::ManualControl));
    EXPECT_EQ(LinesWith("Light status became: ManualControl").size(), before + 1);
    EXPECT_EQ(seen.size(), 1u) << "the same status notifies nobody";
    // Starts at a value other than the one sent, so reading None afterwards proves that the event
    // arrived.
    ETrophyType stolen = ETrophyType::Bronze;
    WaitForAwardContainer::Container()->RegisterEvent(SimpleEvent<Event::NotifyStoleTrophyArgs>::Create(
        [&](Sender, const Event::NotifyStoleTrophyArgs& a) { stolen = a.trophyType; }));
    Send(Command::StoleTrophyCommand(ETrophyType::None));
    EXPECT_EQ(stolen, ETrophyType::None);
    // A place outside the handled values must throw instead of falling back to some default frame.
    EXPECT_THROW(flow->OnAdamStandingPlaceChanged(static_cast<EAdamStandingPlace>(7)), std::out_of_range);
}

// Leaving the level while Adam rides the light: the next play starts from a new model.
TEST_F(L013ScenarioTest, ASecondPlayStartsFromAFreshModel) {
    Load();
    // Both values are moved away from their starting state first. Without this a model carried
    // over from the first play would pass the checks below unnoticed.
    Send(Command::SwitchAdamStandingPlaceCommand(EAdamStandingPlace::OnLight));
    Send(Command::SwitchLightStatusCommand(ELightStatus::AdamControl));
    Load();
    EXPECT_EQ(model->AdamStandingPlace.Value(), EAdamStandingPlace::OnGround);
    EXPECT_EQ(model->LightStatus.Value(), ELightStatus::ManualControl);
    EXPECT_EQ(spotlight->currentWalkNum, 0);
    ASSERT_TRUE(StepUntil([&] { return Logged("Calling a nominee!"); }, 12)) << "the ceremony runs again";
}

// ---- the podium

TEST_F(L013ScenarioTest, ThePodiumsTriggerIsChosenWhenTheDelayEnds) {
    Load();
    auto* animator = podium->trophyAnimator.get();
    ASSERT_TRUE(animator);
    // Reads layer 0 afresh at every call, since a stored state info would not follow the animator.
    auto state = [&] { return animator->GetCurrentAnimatorStateInfo(0); };
    podium->OnDropTrophy();
    // The two steps bracket the delay: at 0.25 s the trigger has not been set, at 0.35 s in total
    // the drop is already playing.
    StepSeconds(0.25);
    EXPECT_TRUE(state().IsName("Closed")) << "no trigger within the delay";
    StepSeconds(0.1);
    EXPECT_TRUE(state().IsName("DropBronze"));
    ASSERT_TRUE(StepUntil([&] { return state().IsName("Closed"); }, 3));
    EXPECT_TRUE(podium->bronzeTrophy->gameObject().activeSelf()) << "the pull-out's exit spawned it";
    EXPECT_EQ(podium->currentTrophy, PodiumController::EPodiumTrophy::Silver);
    // A spawn within the delay moves the drop on to the next trophy.
    podium->OnDropTrophy();
    // The drop is asked for while currentTrophy is Silver. The spawn moves it on to Gold before
    // the delay ends, so the trigger chosen at that point is "DropGold" and not the silver one.
    podium->OnSpawnTrophy();
    StepSeconds(0.35);
    EXPECT_TRUE(state().IsName("DropGold"));
}

TEST_F(L013ScenarioTest, SpawnsShowBronzeSilverGoldThenGoldAgain) {
    Load();
    StepSeconds(0.1);
    using T = PodiumController::EPodiumTrophy;
    const struct {
        TrophyInteractable* shown;
        // The value currentTrophy must hold once this spawn is done. It names the next trophy, not
        // the one just shown: spawning bronze leaves Silver, while gold leaves Gold and so
        // repeats.
        T after;
    } steps[] = {{podium->bronzeTrophy.get(), T::Silver},
                 {podium->silverTrophy.get(), T::Gold},
                 {podium->goldTrophy.get(), T::Gold},
                 {podium->goldTrophy.get(), T::Gold}};
    for (auto* t : {podium->bronzeTrophy.get(), podium->silverTrophy.get(), podium->goldTrophy.get()}) {
        ASSERT_TRUE(t);
        EXPECT_FALSE(t->gameObject().activeSelf()) << "hidden until spawned";
    }
    int i = 0;
    for (const auto& step : steps) {
        SCOPED_TRACE(i++);
        // The last two steps both show gold. It is hidden before each of them, or the second check
        // would pass merely because the trophy was still active from the first.
        if (step.shown == podium->goldTrophy.get()) step.shown->gameObject().SetActive(false);
        podium->OnSpawnTrophy();
        EXPECT_TRUE(step.shown->gameObject().activeSelf());
        EXPECT_EQ(podium->currentTrophy, step.after);
    }
    EXPECT_STREQ(PodiumController::TriggerName(podium->currentTrophy), "DropGold");
}

// ---- the winner platform

struct PlatformCase {
    const char* name;
    int walks, jumps, offsets;
    // Expected announcements over four awards, which is the smallest of the three counts: 3 walks,
    // 2 jumps and 3 offsets make 2 complete sets, and 0 walks make none.
    int announced;
};
class L013WinnerPlatform : public L013ScenarioTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(L013WinnerPlatform, AnnouncesOneSetPerAwardWhileSetsLast) {
    const PlatformCase& c = GetParam();
    Load();
    // A second platform is built with lists of exactly the wanted lengths, so the scene's own
    // targets do not matter.
    auto& go = engine::GameObject::Create("TestPlatform");
    auto& test = go.AddComponent<WinnerPlatformController>();
    for (int i = 0; i < c.walks; ++i) test.walkTargets.emplace_back(&engine::GameObject::Create("W").transform());
    for (int i = 0; i < c.jumps; ++i) test.jumpTargets.emplace_back(&engine::GameObject::Create("J").transform());
    for (int i = 0; i < c.offsets; ++i) test.platformOffsets.push_back(0.1f * i);
    // The scene's platform announces the same event, so it is switched off before counting begins.
    // Otherwise its sets would be added to those of the platform under test.
    platform->gameObject().SetActive(false);
    StepSeconds(0.05);
    int* announced = Count<Event::NotifySetWinnerPlatformTargetArgs>();
    // Four awards are one more than the longest list, so every row also covers an award that comes
    // after the sets have run out.
    for (int award = 0; award < 4; ++award) test.OnDropTrophy();
    EXPECT_EQ(*announced, c.announced);
    // With 3 walks, 3 jumps and 2 offsets the third set has both targets but no offset, and that
    // must log an error. With 0 walks, 2 jumps and 2 offsets the lists simply run out, which is no
    // error.
    EXPECT_EQ(Errors().empty(), c.offsets >= std::min(c.walks, c.jumps)) << "a set without its offset is reported";
}

INSTANTIATE_TEST_SUITE_P(Sets, L013WinnerPlatform,
                         ::testing::Values(PlatformCase{"ThreeOfEach", 3, 3, 3, 3}, PlatformCase{"FewerJumps", 3, 2, 3, 2},
                                           PlatformCase{"FewerWalks", 1, 3, 3, 1}, PlatformCase{"OffsetsShort", 3, 3, 2, 2},
                                           PlatformCase{"None", 0, 2, 2, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(L013ScenarioTest, TheTargetsAreReadWhenTheAwardOpensAndWinnersKeepTheirPose) {
    Load();
    std::vector<engine::Vector3> walks;
    WaitForAwardContainer::Container()->RegisterEvent(SimpleEvent<Event::NotifySetWinnerPlatformTargetArgs>::Create(
        [&](Sender, const Event::NotifySetWinnerPlatformTargetArgs& a) { walks.push_back(a.walkTarget); }));
    auto* first = platform->walkTargets[0].get();
    const engine::Vector3 at = first->position();
    platform->OnDropTrophy();
    // The target is moved 5 units only after the award has opened. The announced x must still be
    // the old one, which shows that the position was read and copied at the drop.
    first->SetPosition(at + engine::Vector3(5, 0, 0));
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_NEAR(walks[0].x, at.x, 1e-4f);
    // Re-parenting keeps the world pose, twice over.
    auto& winner = engine::GameObject::Create("Winner");
    winner.transform().SetPosition({3, 1, 0});
    winner.transform().SetLocalScale({-1, 1, 1});
    // The doubled scale makes the test sensitive to how the parent is set. If nothing above the
    // container is scaled, the winner's local x scale must become -0.5 for its world scale to stay
    // -1.
    platform->nomineeContainer->SetLocalScale({2, 2, 1});
    // The second pass parents a winner that is already a child of the container, so a correction
    // applied again on top of the first would show up as a changed position or scale.
    for (int i = 0; i < 2; ++i) {
        platform->OnParentNominee(&winner.transform());
        EXPECT_EQ(winner.transform().parent(), platform->nomineeContainer.get());
        EXPECT_NEAR(winner.transform().position().x, 3, 1e-4f);
        EXPECT_NEAR(winner.transform().position().y, 1, 1e-4f);
        EXPECT_NEAR(winner.transform().lossyScale().x, -1, 1e-4f);
    }
}

// ---- the spotlight's hand-off and walk number

TEST_F(L013ScenarioTest, EveryExitOfAMarkedStateLogsAndHandsOn) {
    Load();
    int* resets = Count<Event::NotifyFinishResetMoveArgs>();
    auto* animator = spotlight->spotlightAnimator.get();
    ASSERT_TRUE(animator);
    // The constructor's flag marks a reset move. Both kinds switch the light to NomineeControl,
    // but only the marked one raises the finish-reset event as well.
    SpotlightAnimatorStateBehavior sweep(false), back(true);
    const engine::AnimatorStateInfo info;
    const size_t logged = LinesWith("Light move complete! Going to nominee control.").size();
    sweep.OnStateExit(*animator, info, 0);
    EXPECT_EQ(model->LightStatus.Value(), ELightStatus::NomineeControl);
    EXPECT_EQ(*resets, 0);
    back.OnStateExit(*animator, info, 0);
    back.OnStateExit(*animator, info, 0);
    EXPECT_EQ(*resets, 2) << "a state left twice hands on twice";
    // The three lines come from one exit of the sweep and two of the reset state.
    EXPECT_EQ(LinesWith("Light move complete! Going to nominee control.").size(), logged + 3) << "reset moves log too";
}

// Adam taking the light on its way to the first search's start abandons the search: it is made
// again (a second DropTrophyCommand) and calls the same nominee.
TEST_F(L013ScenarioTest, AnAbandonedSearchIsMadeAgainAndTheReturnSweepCounts) {
    Load();
    int* drops = Count<Event::NotifyDropTrophyArgs>();
    // A search announces itself with a trophy drop, so the first drop marks the moment when the
    // light is on its way and can be taken over.
    ASSERT_TRUE(StepUntil([&] { return *drops == 1; }, 4));
    // The place is switched before the light, so Adam already stands on the light when its control
    // passes to him.
    Send(Command::SwitchAdamStandingPlaceCommand(EAdamStandingPlace::OnLight));
    Send(Command::SwitchLightStatusCommand(ELightStatus::AdamControl));
    EXPECT_NEAR(spotlight->GetConeWidth(), spotlight->adamControlConeWidthSmall, 1e-5f);
    StepSeconds(0.5);
    Send(Command::SwitchLightStatusCommand(ELightStatus::ManualControl));
    EXPECT_EQ(spotlight->currentWalkNum, 0) << "the steered search is not counted";
    // The cone needs shutterTime to change its width, and the extra 0.05 s lets the last frame of
    // that change finish.
    StepSeconds(spotlight->shutterTime + 0.05);
    EXPECT_NEAR(spotlight->GetConeWidth(), 0.0f, 1e-4f) << "the cone closed on release";
    ASSERT_TRUE(StepUntil([&] { return *drops == 2; }, 8)) << "the search is made again";
    ASSERT_TRUE(StepUntil([&] { return ann->activated; }, 12)) << "it calls the first nominee";
    ASSERT_TRUE(StepUntil([&] { return model->LightStatus.Value() == ELightStatus::ManualControl; }, 15));
    // The walk number goes up once a search has run through to the return of ManualControl. Two
    // searches were begun here, but only the second was completed, so it is 1 and not 2.
    EXPECT_EQ(spotlight->currentWalkNum, 1);
}

// The main trigger calls only the search's expected person, and only while it stands.
TEST_F(L013ScenarioTest, TheCallTriggerTakesNomineesOnTwoSearchesThenOnlyAdam) {
    Load();
    StepSeconds(0.1);
    auto* adamCollider = adam->gameObject().GetComponent<engine::Collider2D>();
    auto* annCollider = ann->bodyCollider.get();
    ASSERT_TRUE(adamCollider && annCollider);
    const struct {
        int walk;
        ELightStatus status;
        engine::Collider2D* touched;
        // Walks 0 and 1 expect a nominee and walk 2 expects Adam. Ann is accepted on both of the
        // first two, so the trigger checks what kind of person it touches and not which nominee.
        // The last two rows touch the right person while the light is not in NomineeControl.
        bool called;
    } cases[] = {{0, ELightStatus::NomineeControl, annCollider, true},  {0, ELightStatus::NomineeControl, adamCollider, false},
                 {1, ELightStatus::NomineeControl, annCollider, true},  {2, ELightStatus::NomineeControl, annCollider, false},
                 {2, ELightStatus::NomineeControl, adamCollider, true}, {0, ELightStatus::AnimatorControl, annCollider, false},
                 {2, ELightStatus::AdamControl, adamCollider, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.walk) + " " + EngineEnumName(c.status) + " " + c.touched->gameObject().name());
        spotlight->currentWalkNum = c.walk;
        // Cleared for each row, or a target left by an earlier row could make the comparison below
        // come out wrong.
        spotlight->trackTarget = nullptr;
        Send(Command::SwitchLightStatusCommand(c.status));
        const size_t before = LinesWith("Calling a nominee!").size();
        // The handler is called directly, so neither the position of the beam nor a physics step
        // has a part in the result.
        spotlight->OnMainTriggerEnter(*c.touched);
        EXPECT_EQ(LinesWith("Calling a nominee!").size(), before + (c.called ? 1 : 0));
        EXPECT_EQ(spotlight->trackTarget.get() == &c.touched->transform(), c.called);
    }
}

// With every start point used the searches stop: the beam rests for good.
TEST_F(L013ScenarioTest, NoSearchStartsOnceTheStartPointsAreUsed) {
    Load();
    int* drops = Count<Event::NotifyDropTrophyArgs>();
    // Valid walk numbers for this scene end at 2, so 3 stands for a ceremony whose searches have
    // all been made.
    spotlight->currentWalkNum = 3;
    // Waits well past idleTime, after which a remaining search would have begun and dropped a
    // trophy.
    StepSeconds(spotlight->idleTime + 3.0);
    EXPECT_EQ(*drops, 0);
    EXPECT_EQ(model->LightStatus.Value(), ELightStatus::ManualControl);
}

// ---- the nominee

TEST_F(L013ScenarioTest, TheNomineesTimelineFromTheCallToThePlatform) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return Logged("Calling a nominee!"); }, 10));
    auto* swing = ann->idleSwing.get();
    ASSERT_TRUE(swing);
    // StepUntil stops in the frame of the call, so the steps from here on add up to the time since
    // it. The sway is still fading in at 0.2 s and is complete by 0.45 s.
    StepSeconds(0.2);
    EXPECT_GT(swing->multiply, 0.05f);
    EXPECT_LT(swing->multiply, 0.95f);
    StepSeconds(0.25);  // 0.45 s
    EXPECT_NEAR(swing->multiply, 1.0f, 1e-3f);
    StepSeconds(1.1);  // 1.55 s: held
    EXPECT_NEAR(swing->multiply, 1.0f, 1e-3f);
    EXPECT_FALSE(ann->activated);
    // The seat is noted while she is not yet activated, so the distance measured later comes from
    // her walk alone.
    const engine::Vector3 seat = ann->transform().position();
    StepSeconds(0.5);  // 2.05 s: the sway is over and she walks
    EXPECT_NEAR(swing->multiply, 0.0f, 1e-3f);
    EXPECT_TRUE(ann->activated);
    StepSeconds(0.1);
    EXPECT_GT((ann->transform().position() - seat).magnitude(), 0.1f);
    // At the podium she waits awardWaitTime before her take-trophy trigger opens.
    const engine::Vector3 target = ann->podiumTarget->position();
    ASSERT_TRUE(StepUntil([&] { return (ann->transform().position() - target).magnitude() < 1e-3f; }, 4));
    const double arrived = Now();
    // The trophy may be taken in the same step in which the trigger opens, and the trigger could
    // then be seen closed again. Accepting a trophy in her container as well keeps that case from
    // being missed.
    ASSERT_TRUE(StepUntil([&] { return ann->takeTrophyTrigger->enabled() || ann->trophyContainer->childCount() > 0; }, 1.5));
    // At 60 frames a second the tolerance is 1.5 / 60 = 0.025 s, which allows one frame of
    // rounding but not two.
    EXPECT_NEAR(Now() - arrived, ann->awardWaitTime, 1.5 / 60) << "the trigger opens awardWaitTime after she arrives, to the frame";
    ASSERT_TRUE(StepUntil([&] { return ann->trophyContainer->childCount() > 0; }, 0.2)) << "the bronze trophy is taken";
    EXPECT_FALSE(podium->bronzeTrophy->interactionTrigger->enabled()) << "a taken trophy cannot be touched";
    // The nav agent's end of path, then the jump; ManualControl and the parent follow its landing.
    ASSERT_TRUE(StepUntil([&] { return Clip(ann->spineController.get()) == "JumpUp"; }, 10));
    EXPECT_EQ(ann->spineController->FacingDirection(), Codes::Levels::Common::Characters::Spine::SpineBaseController::Direction::Left);
    // The light must not be released while she is still in the air. ManualControl is what lets the
    // next search begin, so it has to wait for the landing.
    EXPECT_NE(model->LightStatus.Value(), ELightStatus::ManualControl);
    ASSERT_TRUE(StepUntil([&] { return model->LightStatus.Value() == ELightStatus::ManualControl; }, 1));
    EXPECT_EQ(ann->transform().parent(), platform->nomineeContainer.get());
    // jumpTarget is a world position. Matching it after the platform has become her parent shows
    // that she was not shifted by the container's own transform.
    EXPECT_NEAR((ann->transform().position() - ann->jumpTarget).magnitude(), 0.0f, 1e-3f) << "re-parented where she landed";
    EXPECT_EQ(Clip(ann->spineController.get()), "Idle_HoldingTrophy");
}

TEST_F(L013ScenarioTest, ASecondContactDuringTheCheerStartsAnotherButNotAfterIt) {
    Load();
    StepSeconds(0.1);
    auto* spine = ann->spineController.get();
    ann->Cheer();
    StepSeconds(1.0);
    // Forcing another clip makes a restart visible: "Cheer" can be read afterwards only if the
    // second call played it again.
    spine->ForcePlayAnimation("Idle_Back");
    ann->Cheer();  // kept as played: `activated` is set only when a cheer ends
    EXPECT_EQ(Clip(spine), "Cheer") << "a contact during the cheer starts another";
    // Now 2.05 s after the first call but only 1.05 s after the second, so the activation seen
    // here can only come from the first cheer.
    StepSeconds(1.05);
    EXPECT_TRUE(ann->activated) << "the first cheer's end";
    spine->ForcePlayAnimation("Idle_Back");
    ann->Cheer();
    EXPECT_EQ(Clip(spine), "Idle_Back") << "an activated nominee ignores the light";
}

// ---- Adam

TEST_F(L013ScenarioTest, OnTheSpotLettingGoTurnsHisBackAfterTheDelayAndMovingCancelsIt) {
    Load();
    StepSeconds(0.1);
    EXPECT_EQ(AdamSkin(), "Adam_Young_Gym_Back") << "the level starts with his back turned";
    adam->PerformMove({1, 0});
    EXPECT_EQ(AdamSkin(), "Adam_Young_Gym");
    adam->PerformMove({0, 0});
    // Longer than the look-back delay measured further down, so a turn wrongly started off the
    // spot would have happened by now.
    StepSeconds(0.2);
    EXPECT_EQ(AdamSkin(), "Adam_Young_Gym") << "off the spot a release shows his front";
    // This point lies inside the scene's designated stage position, and the assertion guards
    // against the scene being moved.
    Teleport(0, 1.6f);
    ASSERT_TRUE(adam->inDesignatedStagePos);
    adam->PerformMove({0, 0});
    // He still faces front 0.05 s after letting go and shows his back at 0.15 s, so the delay ends
    // between the two.
    StepSeconds(0.05);
    EXPECT_EQ(AdamSkin(), "Adam_Young_Gym");
    StepSeconds(0.1);
    EXPECT_EQ(AdamSkin(), "Adam_Young_Gym_Back");
    adam->PerformMove({0, 1});
    adam->PerformMove({0, 0});
    // The release just before this has started the look-back timer. This move has to cancel it,
    // and the 0.2 s that follow are long enough for the turn if it did not.
    adam->PerformMove({1, 0});
    StepSeconds(0.2);
    EXPECT_FALSE(adam->IsLookBackPending());
    EXPECT_EQ(AdamSkin(), "Adam_Young_Gym") << "a move within the delay cancels it";
}

TEST_F(L013ScenarioTest, TheHogTimerNeedsThreeSecondsInOneStay) {
    Load();
    StepSeconds(0.1);
    auto& light = LightTrigger("TestLight", 20, 20);
    Teleport(20, 20);
    // Teleport has already used 0.05 s, so each stay reaches about 2.85 s. Together that is 5.7 s,
    // well over the limit, and yet nothing unlocks because the stays do not add up. The further
    // 0.3 s takes the second stay to 3.15 s.
    StepSeconds(2.8);
    Teleport(0, -6);  // leaving cancels
    EXPECT_FALSE(adam->IsHogTimerRunning());
    Teleport(20, 20);
    StepSeconds(2.8);
    EXPECT_FALSE(Unlocked("L013_A0"));
    StepSeconds(0.3);
    EXPECT_TRUE(Unlocked("L013_A0"));
    EXPECT_TRUE(adam->spotlightHogAchieved);
    (void)light;
}

TEST_F(L013ScenarioTest, TheStealTimerIsCancelledByReturningTheTrophy) {
    Load();
    StepSeconds(0.1);
    auto* trophy = podium->silverTrophy.get();
    // Podium trophies stay hidden until they are spawned, so this one is shown by hand before Adam
    // takes it.
    trophy->gameObject().SetActive(true);
    adam->StealTrophy(*trophy);
    EXPECT_EQ(AdamSkin(), "Adam_Young_Gym_HandsUp");
    StepSeconds(5.5);
    EXPECT_EQ(adam->ReturnTrophy(), trophy);
    EXPECT_EQ(adam->ReturnTrophy(), nullptr) << "nothing more to return";
    // By now 6.5 s have passed since the theft, so a timer that kept running after the return
    // would have unlocked the achievement.
    StepSeconds(1.0);
    EXPECT_FALSE(Unlocked("L013_A1"));
    adam->StealTrophy(*trophy);
    // The full time is waited out again, since the second theft starts its timer from zero and
    // gains nothing from the first 5.5 s.
    StepSeconds(6.05);
    EXPECT_TRUE(Unlocked("L013_A1"));
}

// The third call (walk number 2) walks him to the podium only from the award spot, also when he
// reaches the spot while the light already touches him.
TEST_F(L013ScenarioTest, TheThirdCallsRoadStartsOnlyOnTheSpot) {
    Load();
    StepSeconds(0.1);
    spotlight->currentWalkNum = 2;
    LightTrigger("TestLight", 0, -6, 1.5f);
    StepSeconds(0.3);
    EXPECT_FALSE(Logged("Started Adam walk to podium!")) << "off the spot nothing happens";
    // The spot is created around Adam instead of moving him to it. The light's contact is never
    // broken this way, so entering the spot has to start the walk by itself.
    auto& spot = engine::GameObject::Create("TestSpot");
    spot.transform().SetPosition({0, -6, 0});
    auto& box = spot.AddComponent<engine::BoxCollider2D>();
    box.SetSize({0.5f, 0.5f});
    box.SetIsTrigger(true);
    spot.AddComponent<AdamDesignatedStagePosLocator>();
    StepSeconds(0.1);
    EXPECT_TRUE(Logged("Started Adam walk to podium!"));
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("End"); }, 6));
    // Light and spot are both touching him by now, and together they must start a single walk.
    EXPECT_EQ(LinesWith("Started Adam walk to podium!").size(), 1u);
    EXPECT_EQ(Clip(adam->GetAdamSpineController()), "Idle_Back");
}

// A scene without the podium's walk target still ends the award: an error says why, and "End"
// comes where he stands.
TEST_F(L013ScenarioTest, WithoutAPodiumTargetTheCallStillEndsTheLevel) {
    Load();
    StepSeconds(0.1);
    // Cleared after loading, so the rest of the scene stays as it is and only the destination is
    // missing.
    adam->podiumWalkTarget = nullptr;
    spotlight->currentWalkNum = 2;
    auto& spot = engine::GameObject::Create("TestSpot");
    spot.transform().SetPosition({0, -6, 0});
    auto& box = spot.AddComponent<engine::BoxCollider2D>();
    box.SetSize({0.5f, 0.5f});
    box.SetIsTrigger(true);
    spot.AddComponent<AdamDesignatedStagePosLocator>();
    LightTrigger("TestLight", 0, -6, 1.5f);
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("End"); }, 2)) << "the award ends without the walk";
    EXPECT_FALSE(Logged("Started Adam walk to podium!")) << "no walk starts";
    EXPECT_EQ(std::count_if(Errors().begin(), Errors().end(), [](const std::string& e) { return e.find("no podium walk target") != std::string::npos; }), 1)
        << "one error says why";
}

TEST_F(L013ScenarioTest, TheFallLandsOnTheNearestDropPointTheEarlierOfEquals) {
    Load();
    StepSeconds(0.1);
    auto& a = engine::GameObject::Create("DropA");
    auto& b = engine::GameObject::Create("DropB");
    auto& c = engine::GameObject::Create("DropC");
    a.transform().SetPosition({-2, 0, 0});
    b.transform().SetPosition({2, 0, 0});
    c.transform().SetPosition({9, 0, 0});
    // The far point comes first, so the result cannot simply be the head of the list. From x = 0
    // the distances are 9, 2 and 2, and DropA wins by its place before DropB. From x = 8 they are
    // 1, 10 and 6, and DropC wins.
    adam->dropPoints = {&c.transform(), &a.transform(), &b.transform()};
    adam->lightLocator->SetPosition({0, 0, 0});
    EXPECT_EQ(adam->NearestDropPoint(), &a.transform()) << "a tie keeps the earlier point";
    adam->lightLocator->SetPosition({8, 0, 0});
    EXPECT_EQ(adam->NearestDropPoint(), &c.transform());
    adam->lightLocator->SetPosition({0, 0, 0});
    Send(Command::SwitchAdamStandingPlaceCommand(EAdamStandingPlace::OnLight));
    Send(Command::SwitchLightStatusCommand(ELightStatus::AdamControl));
    // Compared exactly further down, without a tolerance, because his own movement must be off
    // altogether while the input steers the light.
    const float x = adam->transform().position().x;
    adam->PerformMove({1, 0});
    StepSeconds(0.2);
    EXPECT_EQ(adam->transform().position().x, x) << "riding the light he does not move";
    adam->PerformMove({0, 0});
    adam->PerformInteraction();
    EXPECT_EQ(model->AdamStandingPlace.Value(), EAdamStandingPlace::OnLight) << "no letting go while the panels split";
    // Standing on the light started a split when the place was switched. Once its full time has
    // passed the interaction is accepted, and Adam lets go.
    StepSeconds(flow->splitTime);
    // The push has carried the light on; put it back between the two equal points.
    spotlight->lightRigidbody->SetVelocity({0, 0});
    adam->lightLocator->SetPosition({0, 0, 0});
    adam->PerformInteraction();
    EXPECT_EQ(model->AdamStandingPlace.Value(), EAdamStandingPlace::Falling);
    EXPECT_FALSE(adam->gameObject().activeSelf());
    // He is still hidden at 1.45 s, and the drop has to be logged within the next 0.2 s, so the
    // end of the fall delay is pinned to that window.
    StepSeconds(1.45);
    EXPECT_FALSE(adam->gameObject().activeSelf()) << "hidden for fallDelay";
    ASSERT_TRUE(StepUntil([&] { return Logged("Dropping to DropA"); }, 0.2));
    ASSERT_TRUE(StepUntil([&] { return model->AdamStandingPlace.Value() == EAdamStandingPlace::OnGround; }, 1.2));
    EXPECT_NEAR(adam->transform().position().x, -2.0f, 1e-3f);
}

// ---- the flow

struct SplitCase {
    const char* name;
    EAdamStandingPlace place;
    // The frame's clip value once the split has ended: 0 on the catwalk, 0.75 on the light, and 1
    // while falling, the same as on the ground.
    float clip;
    // Chooses where the second panel must end up: at its split position when two frames are shown,
    // otherwise at its end position.
    bool twoFrames;
};
class L013Split : public L013ScenarioTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(L013Split, TheFrameFollowsAdamsStandingPlace) {
    const SplitCase& c = GetParam();
    Load();
    // The wait is needed because a split requested while another one runs is dropped, and the
    // case's own request would then have no effect.
    StepSeconds(flow->splitTime + 0.2);  // the split of "Entry" (OnGround) is over
    auto* frame = flow->cutsceneControl.frameOutlineGroupControl.get();
    auto* panel = flow->cutsceneControl.cutscene2.get();
    ASSERT_TRUE(frame && panel);
    EXPECT_NEAR(frame->ClipValue(), 1.0f, 1e-4f);
    flow->OnAdamStandingPlaceChanged(c.place);
    StepSeconds(flow->splitTime + 0.1);
    EXPECT_NEAR(frame->ClipValue(), c.clip, 1e-4f);
    EXPECT_NEAR(panel->localPosition().x, c.twoFrames ? flow->cutsceneControl.cutscene2SplitX : flow->cutsceneControl.cutscene2EndX,
                1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Places, L013Split,
                         ::testing::Values(SplitCase{"OnCatwalk", EAdamStandingPlace::OnCatwalk, 0.0f, false},
                                           SplitCase{"OnLight", EAdamStandingPlace::OnLight, 0.75f, true},
                                           SplitCase{"Falling", EAdamStandingPlace::Falling, 1.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(L013ScenarioTest, ASplitAskedForWhileOneRunsIsDroppedAndEndSplitsToNothing) {
    Load();
    StepSeconds(flow->splitTime + 0.2);
    auto* frame = flow->cutsceneControl.frameOutlineGroupControl.get();
    flow->OnAdamStandingPlaceChanged(EAdamStandingPlace::OnLight);
    // The first split is still under way here, so the catwalk request below arrives in the middle
    // of it.
    StepSeconds(0.3);
    flow->OnAdamStandingPlaceChanged(EAdamStandingPlace::OnCatwalk);
    StepSeconds(flow->splitTime);
    // A clip of 0.75 belongs to OnLight. Had the second request replaced the first or been queued
    // after it, the value would be heading for the catwalk's 0.
    EXPECT_NEAR(frame->ClipValue(), 0.75f, 1e-4f) << "the running split ends at its own target";
    // Brings the clip back up to 1, so the split made by "End" has a clear way to go down to 0.
    flow->OnAdamStandingPlaceChanged(EAdamStandingPlace::OnGround);
    StepSeconds(flow->splitTime + 0.1);
    Flow()->TriggerState("End");
    StepSeconds(flow->splitTime + 0.1);
    EXPECT_NEAR(frame->ClipValue(), 0.0f, 1e-4f);
}

TEST_F(L013ScenarioTest, TheShakeReturnsToTheGainsSavedAtEntry) {
    Load();
    auto* noise = flow->MainCamNoise();
    ASSERT_TRUE(noise);
    const float a0 = flow->baseAmplitudeGain, f0 = flow->baseFrequencyGain;
    // The current gains are changed after entry on purpose. A shake that restored whatever it
    // found at its start would come back to 0.3 and 0.7 and fail the last two checks.
    noise->SetAmplitudeGain(0.3f);
    noise->SetFrequencyGain(0.7f);
    Send(Command::FallImpactCommand());
    // The shake peaks halfway through its time and then falls back, so it is sampled just past the
    // middle. The tolerances there allow for the little it has already dropped.
    StepSeconds(flow->impactShakeTime * 0.5 + 0.01);
    EXPECT_NEAR(noise->amplitudeGain(), flow->impactShakeAmp, 0.05f);
    EXPECT_NEAR(noise->frequencyGain(), flow->impactShakeFreq, 1.0f);
    StepSeconds(flow->impactShakeTime * 0.5 + 0.05);
    EXPECT_NEAR(noise->amplitudeGain(), a0, 1e-4f);
    EXPECT_NEAR(noise->frequencyGain(), f0, 1e-4f);
}

// ---- the principal

TEST(L013PrincipalParity, PullsOutUnlessTheDropsNumberIsAMultipleOfTheInterval) {
    const struct {
        int interval;
        // Indexed by drop number minus one. With interval 3, drop 3 leaves no remainder and gives
        // false, so he cheers, while drop 4 leaves 1 and gives true. Interval 1 divides every drop
        // and never pulls out, and interval 0 has to give true each time without dividing by it.
        std::vector<bool> pulls;  // drops 1 to 6
    } cases[] = {{3, {true, true, false, true, true, false}},
                 {1, {false, false, false, false, false, false}},
                 {0, {true, true, true, true, true, true}},
                 {2, {true, false, true, false, true, false}}};
    for (const auto& c : cases)
        for (int drop = 1; drop <= 6; ++drop)
            EXPECT_EQ(PrincipalController::PullsOut(drop, c.interval), c.pulls[static_cast<size_t>(drop - 1)])
                << "interval " << c.interval << ", drop " << drop;
}

TEST_F(L013ScenarioTest, ThePrincipalCheersOnEveryThirdDropAndOnCallsOnlyAtHome) {
    Load();
    // A search drops a trophy of its own, which would advance the principal's drop count and shift
    // the third drop away from the one expected here.
    spotlight->moveStartPos.clear();  // no searches of its own
    StepSeconds(0.1);
    for (int drop = 1; drop <= 3; ++drop) {
        principal->OnDropTrophy();
        EXPECT_EQ(Clip(principal->spineController.get()), drop == 3 ? "Cheer_In" : "PullOut") << "drop " << drop;
        // Lets each act play out, so the clip read after the next drop was started by that drop.
        StepSeconds(3.0);
    }
    principal->state = PrincipalController::EPrincipalState::Returning;
    // The third drop ended on a cheer, so the walk clip is played first. A "Cheer_In" read
    // afterwards could then only come from the OnCheer call below.
    principal->spineController->Act(Codes::Levels::Common::Characters::Spine::TableAnimSpineController::EActionType::Walk);
    principal->OnCheer();
    EXPECT_NE(Clip(principal->spineController.get()), "Cheer_In") << "a call's cheer away from his place is ignored";
    // Adam has stolen nothing here, so the chase ends with nothing to take back. That case must
    // log an error and still leave the principal in his default state, not stuck in the chase.
    principal->OnReclaimTriggerEnter();
    bool reported = false;
    for (const auto& e : Errors()) reported = reported || e.find("Principal chase finished but Adam wasn't holding a trophy.") != std::string::npos;
    EXPECT_TRUE(reported);
    EXPECT_EQ(principal->state, PrincipalController::EPrincipalState::Default) << "he walks home all the same (he is there)";
}

// ---- the steered light's hover

class L013Hover : public L013ScenarioTest {
protected:
    // Takes the place of Load for these tests and leaves the light under Adam's control with a
    // step already made, so the hover checks start from a settled contact state.
    void Steer() {
        Load();
        StepSeconds(0.1);
        Send(Command::SwitchAdamStandingPlaceCommand(EAdamStandingPlace::OnLight));
        Send(Command::SwitchLightStatusCommand(ELightStatus::AdamControl));
        StepSeconds(0.05);
    }
    SpecialAudienceController& Member(const std::string& name, float x, float y) {
        auto& go = engine::GameObject::Create(name);
        go.transform().SetPosition({x, y, 0});
        auto& member = go.AddComponent<SpecialAudienceController>();
        auto& circle = go.AddComponent<engine::CircleCollider2D>();
        circle.SetRadius(0.3f);
        circle.SetIsTrigger(true);
        // The locator leads from the touched collider's object back to its controller, so it has
        // to be set before the beam gets there.
        go.AddComponent<SpecialAudienceSpineLocator>().specialAudienceController = &member;
        return member;
    }
    void BeamAt(float x, float y) {
        // Any speed left over from steering would carry the beam away from the chosen point during
        // the step, so it is stopped first.
        spotlight->lightRigidbody->SetVelocity({0, 0});
        spotlight->lightLocator->SetPosition({x, y, 0});
        StepSeconds(0.05);
    }
};

// The members made here stand above the benches, away from the hall's own special members.
TEST_F(L013Hover, ASpottedMemberGetsNoHoverAndLeavingEarlyPreventsTheLockOn) {
    Steer();
    Member("Spotted", 10, -1.5f).spotted = true;
    Member("Fresh", -10, -1.5f);
    BeamAt(10, -1.5f);
    EXPECT_FALSE(spotlight->IsHoverPending()) << "a member already spotted";
    BeamAt(-10, -1.5f);
    EXPECT_TRUE(spotlight->IsHoverPending());
    // Leaves the beam on the member for part of the hover only. The 1.0 s waited after it moves
    // off would be enough for the lock-on if the timer were still running.
    StepSeconds(0.5);
    BeamAt(0, -2);
    EXPECT_FALSE(spotlight->IsHoverPending());
    StepSeconds(1.0);
    EXPECT_FALSE(spotlight->lockout);
}

TEST_F(L013Hover, OnlyTheLatestHoverCanBeCancelled) {
    Steer();
    auto& first = Member("First", 10, -1.5f);
    Member("Second", 10.9f, -1.5f);
    // The point lies midway between the members at 10 and 10.9, so each is 0.45 away and the beam
    // touches both.
    BeamAt(10.45f, -1.5f);  // both enter in one step, the first made first
    BeamAt(0, -2);       // leaving cancels the remembered (the second's) timer only
    ASSERT_TRUE(StepUntil([&] { return spotlight->lockout; }, 1.2)) << "the first's timer locks on";
    ASSERT_TRUE(StepUntil([&] { return spotlight->trackTarget.get() == &first.transform(); }, 6));
    EXPECT_TRUE(spotlight->mainSpotlightTrigger->enabled());
    EXPECT_NEAR(spotlight->GetConeWidth(), spotlight->adamControlConeWidthLarge, 1e-4f);
    // Finding the member ends the lock-on: the target is cleared at once, while the cone needs
    // shutterTime to shrink back to its small width.
    Send(Command::FoundSpecialAudienceCommand());
    EXPECT_FALSE(spotlight->lockout);
    EXPECT_EQ(spotlight->trackTarget.get(), nullptr);
    StepSeconds(spotlight->shutterTime + 0.05);
    EXPECT_NEAR(spotlight->GetConeWidth(), spotlight->adamControlConeWidthSmall, 1e-4f);
}

}  // namespace
