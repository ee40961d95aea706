// Level "L083" played headless and seeded: Vickey's timeline (her first look and skin, rises,
// the cooldown and the summon at the top, the falls by level, the one end request, a held stick
// climbing), the flow's end that waits for Adam and ignores later requests, the camera's noise
// beat, Adam's stun, bow and summon walk, the room's props (the cabinet's bump, the vase's floor
// and head contacts, the crater) and a second visit.
#include <gtest/gtest.h>

#include <string>

#include "Codes/Levels/L083/Container/ViewController/RoomPropControllers.h"
#include "Codes/Levels/L083/Container/ViewController/StoryControllers.h"
#include "Codes/Levels/L083/Container/ViewController/VickeyController.h"
#include "Codes/Levels/L083/Container/WaitForScoldingContainer.h"
#include "Codes/Levels/L083/Gameplay/WineCabinet.h"
#include "Codes/Levels/L083/L083LevelFlow.h"
#include "Codes/Levels/L083/WaitForScoldingMainActorController.h"
#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/Loader/AssetsLoader.h"
#include "engine/animator/Animator.h"
#include "engine/camera/CameraPipeline.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "MorvLib/MVCContainer/MVCContainer.h"

namespace {

using namespace Codes::Levels::L083;
using Container::WaitForScoldingContainer;
using Container::Model::WaitForScoldingModel;
using Container::ViewController::CrackZoneController;
using Container::ViewController::CutsceneManagerController;
using Container::ViewController::EscapeController;
using Container::ViewController::FallingItemController;
using Container::ViewController::VickeyController;
namespace Command = Container::Command;

// Loads the level afresh for every test. The helpers look objects up at each call, so they reach
// the new ones after a LoadLevel inside a test; a reference kept from before a reload must be
// fetched again, which is why the looping tests take theirs after loading.
class L083ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // The base fixture comes first, then the level. A test body therefore begins in the
    // introduction, and one that needs play must call ToInteraction itself.
    void SetUp() override {
        LevelScenarioFixture::SetUp();
        LoadLevel("L083");
    }
    // The introduction takes about 5.5 s, so the limit of 8 leaves some room. A failed ASSERT here
    // leaves only this helper: the test is marked as failed but its body still runs on.
    void ToInteraction() { ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 8.0)); }
    // The pointer is followed anew at each call, so after a second LoadLevel this gives the new
    // visit's model and not the old one.
    WaitForScoldingModel& Model() { return *WaitForScoldingContainer::LiveModel(); }
    VickeyController& Vickey() { return Find<VickeyController>(); }
    WaitForScoldingMainActorController& Adam() { return Find<WaitForScoldingMainActorController>(); }
    L083LevelFlow& LevelFlow() { return Find<L083LevelFlow>(); }
    // Every command goes out through Vickey's controller, whomever it concerns, because sending
    // needs some controller of the container and she is at hand in each test.
    template <class TCommand, class... A>
    void Send(A&&... args) {
        Vickey().Send<TCommand>(std::forward<A>(args)...);
    }
    std::string Skin() { return Vickey().vickeySpine->SkinName(); }
    // Gives an empty string while there is no spine controller or no current clip, so a comparison
    // with a clip's name fails as a plain mismatch instead of following a null.
    std::string AdamClip() {
        auto* spine = Adam().GetAdamSpineController();
        return spine && spine->CurrentState() ? *spine->CurrentState() : "";
    }
    size_t Count(const std::string& fragment) const { return LinesWith(fragment).size(); }
    // A missing name throws with that name in the message, so a renamed scene object shows up as
    // such in the test's failure.
    static engine::Collider2D& ColliderOf(const std::string& name) {
        auto* go = engine::GameObject::Find(name);
        if (!go) throw std::runtime_error("no object " + name);
        return *go->GetComponent<engine::Collider2D>();
    }
    // Vickey looking at Adam with her look timer far off, so no look change crosses a case.
    void HoldLookOnAdam() {
        // The order counts: the switch may already have started a look timer from the old range,
        // so the range is changed, that timer is disposed of, and only then does LookAtAdam begin
        // a look under the new range of 1000 s.
        Send<Command::SwitchVickeyStateCommand>(EVickeyState::WatchingAdam);
        auto& v = Vickey();
        v.lookingAtAdamTimeRange = {1000.0f, 1000.0f};
        v.lookTimer.DisposableTimer.Dispose();
        v.LookAtAdam();
    }
};

// ---------------------------------------------------------------- Vickey

TEST_F(L083ScenarioTest, IntroductionLooksAtAdamAndShowsTheSkinOfLevelThreeAtThePunchsPeak) {
    // The look is already logged when LoadLevel returns, before the test steps any time. The skin
    // comes later: it is still absent at 0.05 s and there at 0.15 s, so the change falls between
    // the two.
    ASSERT_EQ(Count("Switching Vickey look to Adam"), 1u);
    EXPECT_EQ(Vickey().angerLevel, 3);
    StepSeconds(0.05);
    EXPECT_NE(Skin(), "Angry4") << "not before the punch's peak";
    StepSeconds(0.1);
    EXPECT_EQ(Skin(), "Angry4");
    EXPECT_FALSE(Vickey().angerPoofs->isPlaying());
}

TEST_F(L083ScenarioTest, EachAngerLevelShowsItsSkinAndOnlyTheTopPlaysThePuffs) {
    ToInteraction();
    HoldLookOnAdam();
    // The skin's number does not follow the level: 0 shows "Angry2" and 1 shows "Angry1". Levels 4
    // and 5 share "Angry5", so only the puffs tell the top from the level below it.
    const struct {
        int level;
        const char* skin;
        bool puffs;
    } cases[] = {{0, "Angry2", false}, {1, "Angry1", false}, {2, "Angry3", false}, {3, "Angry4", false}, {4, "Angry5", false}, {5, "Angry5", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // The level is written directly and the skin applied by hand, so no rise takes place and
        // no cooldown can refuse the next case.
        Vickey().angerLevel = c.level;
        Vickey().ApplyLookSkin();
        EXPECT_EQ(Skin(), c.skin);
        EXPECT_EQ(Vickey().angerPoofs->isPlaying(), c.puffs);
    }
    // The last case left the puffs playing at level 5, so this also shows that turning to Julia
    // stops them. The 0.15 s passes the punch's peak, where the skin changes.
    Send<Command::SwitchVickeyStateCommand>(EVickeyState::WatchingJulia);
    StepSeconds(0.15);
    EXPECT_EQ(Skin(), "Check");
    EXPECT_FALSE(Vickey().angerPoofs->isPlaying());
}

TEST_F(L083ScenarioTest, ARiseIsRefusedDuringTheCooldownAndTheTopSummonsAdamHome) {
    ToInteraction();
    HoldLookOnAdam();
    auto& v = Vickey();
    // One below the top, so that a single rise reaches 5 and the next one accepted has to summon.
    v.angerLevel = 4;
    // The distance is chosen for the walk's length: 20 units at 15 a second take about 1.33 s,
    // longer than the one-second cooldown, which leaves a moment when the cooldown is over and
    // Adam is still walking.
    Adam().transform().SetLocalPosition(Adam().homeLocalPosition + engine::Vector3{20, 0, 0});
    Send<Command::IncreaseVickeyAngerCommand>();
    EXPECT_EQ(v.angerLevel, 5);
    EXPECT_TRUE(v.increaseAngerOnCooldown);
    EXPECT_TRUE(v.vesselAnimator->GetBool("Pulse"));
    StepSeconds(0.15);
    EXPECT_EQ(Skin(), "Angry5");
    EXPECT_TRUE(v.angerPoofs->isPlaying());
    // Within the second: nothing, not even a punch.
    const auto punch = v.punchSequence;
    // Sent 0.15 s after the first rise, so the cooldown refuses it. Comparing the kept punch
    // sequence with the current one shows that no new punch was started either.
    Send<Command::IncreaseVickeyAngerCommand>();
    EXPECT_EQ(v.angerLevel, 5);
    EXPECT_FALSE(v.summoningAdam);
    EXPECT_TRUE(v.punchSequence == punch);
    // Together with the 0.15 s before, this makes 1.05 s since the rise, just past the cooldown,
    // whose end also stops the vessel's pulse.
    StepSeconds(0.9);
    EXPECT_FALSE(v.increaseAngerOnCooldown);
    EXPECT_FALSE(v.vesselAnimator->GetBool("Pulse"));
    // At the top: the summon, the level kept.
    Send<Command::IncreaseVickeyAngerCommand>();
    EXPECT_EQ(v.angerLevel, 5);
    EXPECT_TRUE(v.summoningAdam);
    EXPECT_TRUE(Adam().beingSummoned);
    StepSeconds(0.15);
    EXPECT_EQ(Skin(), "Summon");
    // A rise during the walk, after the cooldown, changes nothing.
    StepSeconds(0.9);
    // Now 1.05 s into a walk of about 1.33 s. An accepted rise would start a new cooldown, so the
    // flag staying false shows that the summon under way refused it.
    Send<Command::IncreaseVickeyAngerCommand>();
    EXPECT_FALSE(v.increaseAngerOnCooldown);
    // The walk of 20 units at 15 u/s ends home; she turns to Julia.
    ASSERT_TRUE(StepUntil([&] { return !v.summoningAdam; }, 2.0));
    EXPECT_FALSE(Adam().beingSummoned);
    EXPECT_NEAR(Adam().transform().localPosition().x, Adam().homeLocalPosition.x, 1e-3f);
    EXPECT_EQ(Model().vickeyState.Value(), EVickeyState::WatchingJulia);
}

TEST_F(L083ScenarioTest, TheFallsDelayDependsOnTheLevelWhenItStartsAndBeyondTheListUsesItsLastEntry) {
    ToInteraction();
    auto& v = Vickey();
    // The delays get shorter as she gets angrier. Level 4 already has the shortest, 7 s, and
    // levels 5 and 9 get the same, so a level past the end of the list reads its last entry and
    // not beyond it.
    const struct {
        int level;
        float delay;
    } cases[] = {{0, 20}, {1, 20}, {2, 15}, {3, 10}, {4, 7}, {5, 7}, {9, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        v.angerLevel = c.level;
        v.StartDecreaseAngerTimer();
        // Reading the timer's due time checks each delay without playing it through; the part
        // below plays two of them.
        EXPECT_FLOAT_EQ(v.decreaseAngerTimer._lastDueTime, c.delay);
    }
    // And played: from level 3 the fall comes 10 s later, the next from 2 another 15 s on.
    v.angerLevel = 3;
    v.StartDecreaseAngerTimer();
    const double t0 = Now();
    // Nothing restarts the timer by hand between the two falls. The first one starts the next with
    // the delay of the level just reached, 15 s for level 2, so the second fall comes at 10 + 15 =
    // 25 s from t0.
    ASSERT_TRUE(StepUntil([&] { return v.angerLevel == 2; }, 11.0));
    EXPECT_NEAR(Now() - t0, 10.0, 0.05);
    ASSERT_TRUE(StepUntil([&] { return v.angerLevel == 1; }, 16.0));
    EXPECT_NEAR(Now() - t0, 25.0, 0.05);
}

// The minute is far longer than the longest delay, 20 s, so a fall timer started along with the
// level would show here. Leaving Vickey alone must neither lower the level nor lead to the end.
TEST_F(L083ScenarioTest, NoFallComesBeforeAFirstRise) {
    ToInteraction();
    StepSeconds(60.0);
    EXPECT_EQ(Vickey().angerLevel, 3);
    EXPECT_EQ(Count("Decreasing anger"), 0u);
    EXPECT_TRUE(Flow()->IsInState("Interaction"));
}

TEST_F(L083ScenarioTest, AFallDueAtZeroAsksForTheEndOnceAndARiseStartsTheFallsAgain) {
    ToInteraction();
    // Adam away in his head, so the request waits and the level goes on.
    Send<Command::SwitchAdamStateCommand>(EAdamState::InHeadSpace);
    auto& v = Vickey();
    // At 0 there is no lower level to go to, so the fall due after 20 s asks for the end instead.
    // It still logs its line once.
    v.angerLevel = 0;
    v.StartDecreaseAngerTimer();
    StepSeconds(20.1);
    EXPECT_EQ(Count("Decreasing anger"), 1u);
    EXPECT_TRUE(LevelFlow().readyToEnd);
    // More than twice the 20 s delay of level 0, so a timer that had started itself again would
    // have logged a second line by now.
    StepSeconds(45.0);
    EXPECT_EQ(Count("Decreasing anger"), 1u) << "no new fall after the end request";
    EXPECT_FALSE(Flow()->IsInState("End"));
    // A rise (sent as the room would) starts the falls again, from the new level's delay.
    HoldLookOnAdam();
    Send<Command::IncreaseVickeyAngerCommand>();
    EXPECT_EQ(v.angerLevel, 1);
    EXPECT_FLOAT_EQ(v.decreaseAngerTimer._lastDueTime, 20.0f);
}

TEST_F(L083ScenarioTest, AStickHeldUnderHerEyesClimbsOneLevelASecondAndStopsWhenLetGo) {
    ToInteraction();
    HoldLookOnAdam();
    auto& v = Vickey();
    // The move raises her at once, from 3 to 4, since she is looking. While he keeps moving, the
    // end of each cooldown raises her again, which gives 5 after about one second.
    Adam().PerformMove({1, 0});
    EXPECT_TRUE(Model().adamMoving.Value());
    EXPECT_EQ(v.angerLevel, 4);
    StepSeconds(1.05);
    EXPECT_EQ(v.angerLevel, 5) << "the cooldown's end rises again while he moves";
    Adam().PerformMove({0, 0});
    EXPECT_FALSE(Model().adamMoving.Value());
    // The cooldown begun at about 1 s ends at about 2 s, and this step goes to 2.15 s. Had he
    // still been moving, that end would have been a rise at the top, which means a summon.
    StepSeconds(1.1);
    EXPECT_FALSE(v.summoningAdam) << "let go: the climb stops at the cooldown's end";
    EXPECT_EQ(v.angerLevel, 5);
}

TEST_F(L083ScenarioTest, AFallWhileSheWatchesJuliaLowersTheLevelWithoutAPunch) {
    ToInteraction();
    auto& v = Vickey();
    Send<Command::SwitchVickeyStateCommand>(EVickeyState::WatchingJulia);
    // The turn to Julia brings a punch of its own. It has to be over first, or the inactive
    // sequence checked below would say nothing about the fall.
    StepSeconds(0.3);
    v.angerLevel = 2;
    v.DecreaseAnger();
    EXPECT_EQ(v.angerLevel, 1);
    EXPECT_FALSE(v.punchSequence.IsActive());
    EXPECT_EQ(Skin(), "Check");
}

// The end of a real summon turns her to Julia. With none under way she must go on watching Adam,
// so a stray command cannot cut her look short.
TEST_F(L083ScenarioTest, FinishSummonMovementWithNoSummonIsIgnored) {
    ToInteraction();
    HoldLookOnAdam();
    Send<Command::FinishSummonMovementCommand>();
    EXPECT_EQ(Model().vickeyState.Value(), EVickeyState::WatchingAdam);
}

// ---------------------------------------------------------------- the flow

TEST_F(L083ScenarioTest, TheIntroSplitStartsPlayWithoutFinishingASplit) {
    // Wake 2 s in, the request 1.5 s later, the split's 2 s: play at 5.5 s.
    ToInteraction();
    EXPECT_NEAR(Now(), 5.5, 0.05);
    EXPECT_TRUE(LevelFlow().interactionCam->gameObject().activeSelf());
    EXPECT_FALSE(Adam().interactionLockout);
    EXPECT_FALSE(Find<CutsceneManagerController>().introCutscene->gameObject().activeSelf());
}

TEST_F(L083ScenarioTest, AnEndRequestWhileAdamIsAwayEndsTheLevelOnceAfterTheSplitBackToTheRoom) {
    // Each round loads the level again because the round before has run the flow to "End". All
    // three states count as away, so a request made in them only sets readyToEnd.
    for (EAdamState away : {EAdamState::Stunned, EAdamState::InHeadSpace, EAdamState::Escaping}) {
        SCOPED_TRACE(static_cast<int>(away));
        LoadLevel("L083");
        ToInteraction();
        // Counted before the requests, so the check below holds whether or not the lines of
        // earlier rounds are still in the log.
        const size_t ends = Count(" [State Machine Log] - enter End ");
        Send<Command::SwitchAdamStateCommand>(away);
        Send<Command::TryEndLevelCommand>();
        // The second request finds the first one waiting. Both share one flag, so Adam's return
        // gives a single end.
        Send<Command::TryEndLevelCommand>();
        StepSeconds(3.0);
        EXPECT_FALSE(Flow()->IsInState("End"));
        EXPECT_TRUE(LevelFlow().readyToEnd);
        // The return uses the waiting request up at once, but "End" comes only after the split of
        // 2 s: not yet at 1.9 s, reached at 2.1 s.
        Send<Command::SwitchAdamStateCommand>(EAdamState::Crawling);
        EXPECT_FALSE(LevelFlow().readyToEnd);
        StepSeconds(1.9);
        EXPECT_FALSE(Flow()->IsInState("End")) << "not before the split is over";
        StepSeconds(0.2);
        EXPECT_TRUE(Flow()->IsInState("End"));
        EXPECT_EQ(Count(" [State Machine Log] - enter End "), ends + 1);
        EXPECT_TRUE(LevelFlow().endingCam->gameObject().activeSelf());
    }
}

TEST_F(L083ScenarioTest, AnEndRequestAfterTheLevelHasEndedChangesNothing) {
    ToInteraction();
    // Adam is crawling, so there is nothing to wait for and the flow is in "End" without any time
    // stepped. The later requests are then tried from "End" and from "Exit".
    Send<Command::TryEndLevelCommand>();
    ASSERT_TRUE(Flow()->IsInState("End"));
    Send<Command::TryEndLevelCommand>();
    EXPECT_EQ(Count(" [State Machine Log] - enter End "), 1u) << "\"End\" is not entered again";
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Exit"); }, 3.5));
    Send<Command::TryEndLevelCommand>();
    EXPECT_FALSE(Flow()->IsInState("End")) << "the flow is not pulled back from \"Exit\"";
    EXPECT_EQ(Count(" [State Machine Log] - enter End "), 1u);
}

TEST_F(L083ScenarioTest, TheEndRunsEveryonesEndCallbacks) {
    ToInteraction();
    HoldLookOnAdam();
    // The rise sets the vessel pulsing for one second and the end comes 0.3 s later. The pulse
    // found off below was therefore stopped by the end's callback and not by the cooldown running
    // out.
    Send<Command::IncreaseVickeyAngerCommand>();
    Adam().Bow();
    StepSeconds(0.3);  // (past the rise's punch, which would still show its skin)
    Send<Command::TryEndLevelCommand>();
    ASSERT_TRUE(Flow()->IsInState("End"));
    // The bow takes about one second and is 0.3 s in, so the look is only noted here. At 0.8 s the
    // head has not turned; it does so once the bow is over.
    EXPECT_TRUE(Adam().chainLook) << "the look waits for the bow";
    EXPECT_EQ(Skin(), "Check");
    EXPECT_FALSE(Vickey().vesselAnimator->GetBool("Pulse"));
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(Adam().headBoneOverride->localEulerAngles().z, 0.0f);
    StepSeconds(1.5);
    // Euler angles are read back as 0 to 360, so 350 is a turn of 10 degrees the negative way.
    EXPECT_NEAR(Adam().headBoneOverride->localEulerAngles().z, 350.0f, 0.1f);
    auto* julia = engine::FindObjectOfType<Container::ViewController::JuliaController>();
    ASSERT_TRUE(julia);
    EXPECT_TRUE(julia->juliaAnimator->GetCurrentAnimatorStateInfo(0).IsName("SitUp"));
}

TEST_F(L083ScenarioTest, TwoShakesGiveOneBeatThatStartsFromTheGainsReached) {
    ToInteraction();
    auto* noise = LevelFlow().InteractionNoise();
    ASSERT_TRUE(noise);
    // One beat lasts about a second: up to the peak in the first half, back to 0 in the second.
    // The amplitude follows the value sent, 1, and the frequency peaks at 8.
    Send<Command::ShakeCamCommand>(1.0f);
    StepSeconds(0.5);
    EXPECT_NEAR(noise->amplitudeGain(), 1.0f, 0.05f);
    EXPECT_NEAR(noise->frequencyGain(), 8.0f, 0.4f);
    // At 0.75 s the beat is on its way down, so the gain lies between 0 and the peak. That gives
    // the second shake a starting point that differs from both.
    StepSeconds(0.25);
    const float reached = noise->amplitudeGain();
    EXPECT_GT(reached, 0.05f);
    EXPECT_LT(reached, 0.95f);
    // The crater's beat: from where the first one stands to 1.5, then back to 0.
    Send<Command::ShakeCamCommand>(1.5f);
    StepSeconds(0.05);
    EXPECT_GT(noise->amplitudeGain(), reached - 0.01f) << "it starts from the gain reached, not from 0";
    // Now 0.48 s into the second beat, close to its peak of 1.5. The last step goes to 1.08 s,
    // past its end, where both gains must be back at 0.
    StepSeconds(0.43);
    EXPECT_NEAR(noise->amplitudeGain(), 1.5f, 0.1f);
    StepSeconds(0.6);
    EXPECT_NEAR(noise->amplitudeGain(), 0.0f, 1e-3f);
    EXPECT_NEAR(noise->frequencyGain(), 0.0f, 1e-3f);
}

// ---------------------------------------------------------------- Adam

TEST_F(L083ScenarioTest, TheStunPlaysItsClipsThenSendsAdamIntoHisHeadWithInteractionLocked) {
    ToInteraction();
    Send<Command::SwitchAdamStateCommand>(EAdamState::Stunned);
    EXPECT_TRUE(Adam().hasDamage);
    EXPECT_TRUE(Adam().interactionLockout);
    EXPECT_EQ(AdamClip(), "Stunned_Transition");
    // The stun locks interaction, so this press must not start a bow over the stun's clips.
    Adam().PerformInteraction();
    EXPECT_FALSE(Adam().bowing) << "no bow while stunned";
    // Steps to either side of one second: the transition clip still plays at 0.95 s and the idle
    // clip has followed it at 1.05 s.
    StepSeconds(0.95);
    EXPECT_EQ(AdamClip(), "Stunned_Transition");
    StepSeconds(0.1);
    EXPECT_EQ(AdamClip(), "Stunned_Idle");
    EXPECT_EQ(Model().adamState.Value(), EAdamState::Stunned);
    ASSERT_TRUE(StepUntil([this] { return Model().adamState.Value() == EAdamState::InHeadSpace; }, 1.5));
    // Play begins at 5.5 s and the stun was sent at once, so this is the stun's length: about one
    // second of transition and one of idle.
    EXPECT_NEAR(Now() - 5.5, 2.0, 0.1);
    EXPECT_FALSE(Adam().stunActive);
    // The lock outlasts the change of state. It is lifted only about two seconds later, when the
    // split into the head is over.
    StepSeconds(2.1);
    EXPECT_FALSE(Adam().interactionLockout);
    EXPECT_TRUE(Find<CutsceneManagerController>().headSpaceCutscene->gameObject().activeSelf());
}

TEST_F(L083ScenarioTest, ABowWithAStunNotWorkedOffGoesIntoTheHeadWithTheSwirlAndStillBows) {
    ToInteraction();
    // The flag is set directly, without the stun, so Adam is still crawling and not locked and the
    // press is heard. The bow sees the flag, sends him into his head and puts on the swirl.
    Adam().hasDamage = true;
    Adam().PerformInteraction();
    EXPECT_EQ(Model().adamState.Value(), EAdamState::InHeadSpace);
    EXPECT_EQ(Adam().GetAdamSpineController()->SkinName(), "Swirl");
    EXPECT_TRUE(Adam().bowing);
    // Locked now: a second press does nothing.
    Adam().PerformInteraction();
    EXPECT_EQ(Count("Adam state became: InHeadSpace"), 1u);
}

TEST_F(L083ScenarioTest, ABowShowsTheImpactInItsSecondHalfAndAPressMeanwhileIsIgnored) {
    ToInteraction();
    auto* impact = &Adam().impactCollider->gameObject();
    Adam().PerformInteraction();
    EXPECT_EQ(AdamClip(), "Bow");
    // The bow lasts one second and the impact shows from its middle: hidden at 0.45 s, shown at
    // 0.55 s, hidden again at 1.05 s.
    StepSeconds(0.45);
    EXPECT_FALSE(impact->activeSelf());
    StepSeconds(0.1);
    EXPECT_TRUE(impact->activeSelf());
    // Pressed at 0.55 s, in the middle of the bow. Had it been taken or kept for later, Adam would
    // still be bowing at 1.05 s.
    Adam().PerformInteraction();
    StepSeconds(0.5);
    EXPECT_FALSE(impact->activeSelf());
    EXPECT_FALSE(Adam().bowing);
    EXPECT_EQ(Find<CrackZoneController>().crackCount, 1) << "one bow, one impact";
}

TEST_F(L083ScenarioTest, ASummonWalkCutShortStillEndsVickeysSummon) {
    const struct {
        const char* name;
        bool byStun;  // else an instant summon (the escape's return) during the walk
    } cases[] = {{"a move while stunned", true}, {"an instant summon", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadLevel("L083");
        ToInteraction();
        HoldLookOnAdam();
        auto& v = Vickey();
        v.angerLevel = 5;
        // Six units at 15 a second take 0.4 s. The walk is cut at 0.1 s, so the checks below
        // cannot pass because it ended by itself.
        Adam().transform().SetLocalPosition(Adam().homeLocalPosition + engine::Vector3{6, 0, 0});
        Send<Command::IncreaseVickeyAngerCommand>();
        ASSERT_TRUE(v.summoningAdam);
        StepSeconds(0.1);
        if (c.byStun) {
            Send<Command::SwitchAdamStateCommand>(EAdamState::Stunned);
            Adam().PerformMove({1, 0});
        } else {
            Send<Command::SummonAdamCommand>(true);
        }
        EXPECT_FALSE(Adam().beingSummoned);
        // Vickey waits for the walk's end to leave her summon. If a walk cut short did not report
        // it, she would stay in the summon and go on refusing rises.
        EXPECT_FALSE(v.summoningAdam) << "her summon ends with the walk";
        EXPECT_EQ(Model().vickeyState.Value(), EVickeyState::WatchingJulia);
    }
}

TEST_F(L083ScenarioTest, AnInstantSummonPutsAdamHomeWithoutAWalk) {
    ToInteraction();
    Adam().transform().SetLocalPosition(Adam().homeLocalPosition + engine::Vector3{2, 0, 0});
    // No time is stepped between the command and the checks, so a walk, however short, would be
    // caught here.
    Send<Command::SummonAdamCommand>(true);
    EXPECT_FLOAT_EQ(Adam().transform().localPosition().x, Adam().homeLocalPosition.x);
    EXPECT_FALSE(Adam().beingSummoned);
}

TEST_F(L083ScenarioTest, VickeyTurningToAMovingAdamRaisesHerAngerHalfASecondLaterUnlessHeStops) {
    ToInteraction();
    Send<Command::SwitchVickeyStateCommand>(EVickeyState::WatchingJulia);
    auto& body = *Adam().adamRigidBody;
    // Both rounds run in the same visit, so the level is read again in each: the first goes from 3
    // to 4, the second must stay at 4.
    for (bool stops : {false, true}) {
        SCOPED_TRACE(stops);
        auto& v = Vickey();
        const int before = v.angerLevel;
        Send<Command::SwitchVickeyStateCommand>(EVickeyState::WatchingJulia);
        // Set on the body and not through PerformMove, which would raise her by itself when she
        // looks. It comes before the turn because she must find him moving as she turns.
        body.SetVelocity({1.0f, 0});
        Send<Command::SwitchVickeyStateCommand>(EVickeyState::WatchingAdam);
        // Stops her from looking away before the half second is over.
        v.lookTimer.DisposableTimer.Dispose();
        if (stops) Adam().PerformMove({0, 0});
        StepSeconds(0.55);
        EXPECT_EQ(v.angerLevel, stops ? before : before + 1);
        // Lets the cooldown of the first round run out. Otherwise a rise refused by the cooldown
        // in the second round would look like the effect of his stopping.
        StepSeconds(1.1);
    }
}

// ---------------------------------------------------------------- the room

TEST_F(L083ScenarioTest, OnlyABumpAtHalfAUnitASecondOrMoreWobblesTheCabinet) {
    ToInteraction();
    auto& cabinet = Find<Gameplay::WineCabinet>();
    auto& adamCollider = *Adam().bodyCollider;
    // The limit itself counts as a bump: 0.49 does nothing and 0.5 wobbles.
    const struct {
        float speed;
        bool wobbles;
    } cases[] = {{0.3f, false}, {0.49f, false}, {0.5f, true}, {2.0f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        // The speed goes on the body first, because OnBump is handed only the collider and the
        // strength of the bump depends on how fast Adam moves.
        Adam().adamRigidBody->SetVelocity({c.speed, 0});
        cabinet.OnBump(adamCollider);
        StepSeconds(0.05);
        EXPECT_EQ(cabinet.shelfAnimator->GetCurrentAnimatorStateInfo(0).IsName("Wobble"), c.wobbles);
        // Long enough for a wobble to finish, so that the next case does not read the animation of
        // the one before.
        StepSeconds(1.2);
    }
}

TEST_F(L083ScenarioTest, ASecondWobbleDropsNothingButStillSaysSo) {
    ToInteraction();
    auto& vase = Find<FallingItemController>();
    auto& cabinet = Find<Gameplay::WineCabinet>();
    Adam().adamRigidBody->SetVelocity({1.0f, 0});
    cabinet.OnBump(*Adam().bodyCollider);
    StepSeconds(1.1);
    // The drop happens at the end of the wobble, not at the bump, which is why the test waits 1.1
    // s before looking at the vase.
    ASSERT_EQ(Count("Wobble item animation completed! Dropping item (if any)..."), 1u);
    EXPECT_TRUE(vase.alreadyFell);
    EXPECT_TRUE(vase.itemRigidbody->simulated());
    EXPECT_NEAR(vase.transform().position().x, Adam().GetHeadPos().x, 0.05f) << "over Adam's head";
    // Gives the vase time to fall and come to rest, so that its x changes afterwards only if it is
    // dropped again.
    StepSeconds(3.0);
    const float x = vase.transform().position().x;
    Adam().adamRigidBody->SetVelocity({1.0f, 0});
    cabinet.OnBump(*Adam().bodyCollider);
    StepSeconds(1.1);
    EXPECT_EQ(Count("Wobble item animation completed! Dropping item (if any)..."), 2u);
    // Compared without a tolerance of its own: the second wobble logs its line but must not place
    // the vase over Adam's head anew.
    EXPECT_FLOAT_EQ(vase.transform().position().x, x);
}

TEST_F(L083ScenarioTest, TheVaseShattersOnTheFloorWithoutAStunAndOnTheHeadWithOne) {
    const struct {
        const char* collider;
        bool stuns;
    } cases[] = {{"Floor", false}, {"AdamHead", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.collider);
        LoadLevel("L083");
        ToInteraction();
        auto& vase = Find<FallingItemController>();
        // The contact is handed over directly, so what happens depends only on the collider's name
        // and not on where the vase would have landed.
        vase.OnImpact(ColliderOf(c.collider));
        EXPECT_TRUE(vase.alreadyShattered);
        EXPECT_EQ(Model().adamState.Value() == EAdamState::Stunned, c.stuns);
        StepSeconds(0.1);
        EXPECT_TRUE(vase.boulderAnimator->GetBool("Shattered"));
        EXPECT_TRUE(vase.shatterParticles->isPlaying());
        // Any other collider is passed over.
        vase.OnImpact(ColliderOf("CabinetBump"));
        EXPECT_EQ(Count("Adam state became: Stunned"), c.stuns ? 1u : 0u);
    }
    // Every later head contact stuns again, the vase shattered once.
    auto& vase = Find<FallingItemController>();
    // The level is still the one of the "AdamHead" round, with the vase already shattered. The
    // stun must not depend on that flag, so the count goes from 1 to 2.
    Send<Command::SwitchAdamStateCommand>(EAdamState::Crawling);
    vase.OnImpact(ColliderOf("AdamHead"));
    EXPECT_EQ(Count("Adam state became: Stunned"), 2u);
}

TEST_F(L083ScenarioTest, TheFourthImpactMakesTheCraterAndNoFifthCounts) {
    ToInteraction();
    auto& zone = Find<CrackZoneController>();
    // Each round steps 1.1 s, a whole bow. The count is read at 0.55 s, just after the impact, and
    // the animator's number once the bow is over. The fifth bow still plays but leaves both at 4.
    for (int bow = 1; bow <= 5; ++bow) {
        SCOPED_TRACE(bow);
        Adam().PerformInteraction();
        StepSeconds(0.55);
        EXPECT_EQ(zone.crackCount, std::min(bow, 4));
        StepSeconds(0.55);
        EXPECT_EQ(zone.crackAnimator->GetInteger("CrackCount"), std::min(bow, 4));
        // The zone must stay on up to the third crack, or the next impact would not be noticed.
        // From the fourth on it is off, which keeps the count at 4.
        if (bow < 4) {
            EXPECT_TRUE(zone.checkZone->enabled());
        }
    }
    EXPECT_FALSE(zone.checkZone->enabled());
    EXPECT_TRUE(Logged("Achievement: L083_A1 is unlocked!"));
    // The sticker comes one second after the fourth impact. The rest of that bow and the whole
    // fifth give about 1.7 s, enough without a further wait.
    EXPECT_TRUE(Unlocked("L083_A1"));
}

TEST_F(L083ScenarioTest, TheCratersStickerComesASecondAfterTheFourthImpact) {
    ToInteraction();
    auto& zone = Find<CrackZoneController>();
    // Crack is called directly, so the second is measured from the fourth call itself and not from
    // somewhere inside a bow.
    for (int i = 0; i < 3; ++i) zone.Crack();
    EXPECT_FALSE(zone.craterParticles->isPlaying());
    zone.Crack();
    EXPECT_TRUE(zone.craterParticles->isPlaying());
    StepSeconds(0.95);
    EXPECT_FALSE(Logged("Achievement: L083_A1 is unlocked!"));
    StepSeconds(0.1);
    EXPECT_TRUE(Logged("Achievement: L083_A1 is unlocked!"));
}

TEST_F(L083ScenarioTest, TheEscapeBringsAdamBackAfterFourPointEightSecondsAndASecondEscapeFirstClosesTheBubble) {
    ToInteraction();
    // Searched with true so that the controller is found even while its object is inactive.
    auto& escape = *engine::FindObjectOfType<EscapeController>(true);
    // Away from home, so that finding him exactly there afterwards shows the escape's end has put
    // him back.
    Adam().transform().SetLocalPosition(Adam().homeLocalPosition + engine::Vector3{-2, 0, 0});
    Adam().Escape();
    EXPECT_TRUE(Find<CutsceneManagerController>().escapeCutscene->gameObject().activeSelf());
    // The steps close in on two moments: escaped turns true between 0.75 s and 0.85 s, and the
    // return comes between 4.75 s and 4.85 s.
    StepSeconds(0.75);
    EXPECT_FALSE(escape.escaped);
    StepSeconds(0.1);
    EXPECT_TRUE(escape.escaped);
    StepSeconds(3.9);
    EXPECT_EQ(Model().adamState.Value(), EAdamState::Escaping);
    StepSeconds(0.1);
    EXPECT_EQ(Model().adamState.Value(), EAdamState::Crawling);
    EXPECT_FLOAT_EQ(Adam().transform().localPosition().x, Adam().homeLocalPosition.x);
    EXPECT_TRUE(Logged("Achievement: L083_A0 is unlocked!"));
    EXPECT_TRUE(escape.angerBubble->gameObject().activeInHierarchy() || escape.escaped) << "the bubble stays open";
    // A second escape: the bubble closes, the animator is reset, and it plays again.
    StepSeconds(2.5);
    Adam().Escape();
    EXPECT_FALSE(escape.escaped);
    // Past the 4.8 s of a whole escape, so the second one has run to its end. The sticker's line
    // is logged each time, hence two.
    StepSeconds(5.0);
    EXPECT_EQ(Count("Achievement: L083_A0 is unlocked!"), 2u);
}

// ---------------------------------------------------------------- the cutscene panels

TEST_F(L083ScenarioTest, TheHeadSpacePanelLinesUpWithTheCameraAndOnlyTheLastMovesEndAsksForAResync) {
    ToInteraction();
    auto& manager = Find<CutsceneManagerController>();
    int resyncs = 0;
    // Counts the resync requests. They are sent as events, so the test listens on the same manager
    // that moves the panel.
    MorvLib::MVCContainer::ModelViewControllerExtension::RegisterEventAndClearOnDestroy(
        manager, MorvLib::Module::SimpleEvent::SimpleEvent<Container::Event::NotifyResyncPathsArgs>::Create(
                     &manager, [&](MorvLib::Module::SimpleEvent::Sender, const Container::Event::NotifyResyncPathsArgs&) { ++resyncs; }));
    auto* panel = manager.headSpaceCutscene.get();
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "hidden since \"Interaction\"";
    // The room camera moved 1.5 to the right since the start: the panel follows.
    auto& cam = manager.interactionCam->transform();
    cam.SetLocalPosition(cam.localPosition() + engine::Vector3{1.5f, 0, 0});
    Send<Command::SwitchAdamStateCommand>(EAdamState::Stunned);
    EXPECT_TRUE(panel->gameObject().activeSelf());
    // The stun starts the panel's first move, and the next state replaces it after 0.1 s, before
    // it is done. Its end must not ask for a resync, since the panel is not yet in place.
    StepSeconds(0.1);
    Send<Command::SwitchAdamStateCommand>(EAdamState::InHeadSpace);
    StepSeconds(0.15);
    EXPECT_EQ(resyncs, 0) << "the first move was killed, the second is under way";
    // The second move is now 0.25 s old and over. It alone asks, and the panel stands at the 1.5
    // by which the camera was shifted.
    StepSeconds(0.1);
    EXPECT_EQ(resyncs, 1);
    EXPECT_NEAR(panel->localPosition().x, 1.5f, 1e-4f);
    // An escape hides the head space and shows the escape panel; Crawling leaves them.
    Send<Command::SwitchAdamStateCommand>(EAdamState::Escaping);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_TRUE(manager.escapeCutscene->gameObject().activeSelf());
    Send<Command::SwitchAdamStateCommand>(EAdamState::Crawling);
    EXPECT_TRUE(manager.escapeCutscene->gameObject().activeSelf());
}

// ---------------------------------------------------------------- a second visit

TEST_F(L083ScenarioTest, ASecondVisitStartsFromAFreshModel) {
    ToInteraction();
    // Leaves the old model in a state where each value differs from a new one, so anything carried
    // over to the second visit shows in the checks.
    Model().adamMoving.SetValue(true);
    Send<Command::SwitchNumPanelsMovingCommand>(2);
    Send<Command::SwitchAdamStateCommand>(EAdamState::Escaping);
    LoadLevel("L083");
    EXPECT_EQ(Model().adamState.Value(), EAdamState::Crawling);
    EXPECT_FALSE(Model().adamMoving.Value());
    EXPECT_EQ(Model().numPanelsMoving.Value(), 0);
    EXPECT_EQ(Model().vickeyState.Value(), EVickeyState::WatchingAdam);
    // Vickey does not climb by herself on the new visit.
    ToInteraction();
    // A moving flag left at true would raise her by a level a second while she looks at Adam, so
    // three quiet seconds at 3 show that it is gone.
    StepSeconds(3.0);
    EXPECT_EQ(Vickey().angerLevel, 3);
}

// ---------------------------------------------------------------- the model's commands

TEST_F(L083ScenarioTest, TheModelsCommandsLogAndNotifyOnlyOnAChange) {
    int heard = 0;
    // Skip(1) drops the current value, which a subscriber is given at once, so heard counts
    // changes only.
    Model().adamState.Skip(1).Subscribe(Vickey(), [&](EAdamState) { ++heard; });
    Send<Command::SwitchAdamStateCommand>(EAdamState::Crawling);
    EXPECT_EQ(Count("Adam state became: Crawling"), 1u) << "logged even when unchanged";
    EXPECT_EQ(heard, 0);
    // The command adds to the number and does not replace it: 3 and then -1 leave 2. Sending the
    // negative of the current value is therefore the way back to 0.
    Send<Command::SwitchNumPanelsMovingCommand>(3);
    Send<Command::SwitchNumPanelsMovingCommand>(-1);
    EXPECT_EQ(Model().numPanelsMoving.Value(), 2);
    Send<Command::SwitchNumPanelsMovingCommand>(-Model().numPanelsMoving.Value());
    EXPECT_EQ(Model().numPanelsMoving.Value(), 0);
    Send<Command::LoadNextHeadSpaceLevelCommand>();
    EXPECT_TRUE(Logged("Loading next head space level"));
}

// The room's props (layer 19), the head space's rays (21) and its contacts (18) change the
// process-wide collision rows; the level after this one (here L040, whose feet and floor edges
// are on layer 18 and which sets only the Player pairs) must find those rows as they were.
TEST_F(L083ScenarioTest, TheRoomsAndTheHeadSpacesCollisionRowsGoWithTheLevel) {
    using Layer = Brinvale::Constants::LayerId;
    using engine::Physics2D;
    // Must be taken before L040 is loaded: it belongs to this level's flow, which LevelFlow()
    // could not find afterwards.
    const auto before = LevelFlow().collisionMasksBefore;
    for (int layer : {Layer::OnlySelfAndWater, Layer::TableTopStuffOnly, Layer::IgnoreEachOther}) {
        // Makes sure that the level really has changed these rows. Without this the checks after
        // the load would pass even if nothing had been put back.
        ASSERT_TRUE(Physics2D::GetIgnoreLayerCollision(layer, Layer::Default)) << layer;
        ASSERT_NE(Physics2D::GetLayerCollisionMask(layer), before[layer]) << layer;
    }
    LoadLevel("L040");
    for (int layer : {Layer::OnlySelfAndWater, Layer::TableTopStuffOnly, Layer::IgnoreEachOther}) {
        EXPECT_EQ(Physics2D::GetLayerCollisionMask(layer), before[layer]) << layer;
        EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(layer, Layer::Default)) << layer;
        EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(layer, Layer::Interactables)) << layer;
    }
}

// Each of the level's stickers has its row in the game's sticker table, with its description.
TEST_F(L083ScenarioTest, EachStickerHasItsRowInTheStickerTable) {
    const auto& stickers = Codes::Modules::Loader::AssetsLoader::ConfigTables->TbStickerConfig();
    for (const std::string id : {"L083_A0", "L083_A1", "L083_A2", "L083_A3"}) {
        const auto row = stickers.Get(id);
        // Has to be an ASSERT, because the next line reads through the row.
        ASSERT_NE(row, nullptr) << id;
        EXPECT_EQ(row->description, "Sticker/" + id + "_Description");
    }
}

// During the transition the next level is built beside this one and may set rows of its own
// before this one goes: only the pairs of the layers this scene set are put back.
TEST_F(L083ScenarioTest, GoingPutsBackOnlyThePairsOfItsOwnLayers) {
    using Layer = Brinvale::Constants::LayerId;
    using engine::Physics2D;
    const auto before = LevelFlow().collisionMasksBefore;
    // The opposite of what the pair is set to now, so the call below is sure to change it. If the
    // two layers collide at present, for example, the value is true and they are then ignored.
    const bool nextLevelsPair = !Physics2D::GetIgnoreLayerCollision(Layer::Player, Layer::Interactables);
    Physics2D::IgnoreLayerCollision(Layer::Player, Layer::Interactables, nextLevelsPair);
    engine::Destroy(LevelFlow().gameObject());
    // Destroy takes effect only as the scene goes on, so a short step is needed before the rows
    // can be read.
    StepSeconds(0.05);
    // Putting back the whole table would undo this pair too. It must keep the value set after this
    // level began, while the three layers below return to theirs.
    EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(Layer::Player, Layer::Interactables), nextLevelsPair);
    for (int layer : {Layer::OnlySelfAndWater, Layer::TableTopStuffOnly, Layer::IgnoreEachOther})
        EXPECT_EQ(Physics2D::GetLayerCollisionMask(layer), before[layer]) << layer;
}

}  // namespace
