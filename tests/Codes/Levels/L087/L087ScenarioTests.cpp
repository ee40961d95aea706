// Level "L087" played headless: the model at the start, the fire power's stages (the fifth of the
// maximum, the maximum, a frame that falls below 0), the hands drawing away, the fire shown at
// the log, the stick, the suitcase on the ice and the snowman, the camera field, the log's walk
// and split (with Adam's input freed by the walk during the split), the split and join and the
// bus that ends the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/L087/AdamSetFireMainActorController.h"
#include "Codes/Levels/L087/AdamWaitingForBusMainActorController.h"
#include "Codes/Levels/L087/Container/ViewController/FireControllers.h"
#include "Codes/Levels/L087/Container/WaitingForBusContainer.h"
#include "Codes/Levels/L087/Gameplay/CameraDetectorField.h"
#include "Codes/Levels/L087/Gameplay/SuitcaseOnIce.h"
#include "Codes/Levels/L087/Interaction/LogInteractable.h"
#include "Codes/Levels/L087/L087MainLevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "scenes/L087/L087Scene.h"

namespace {

using namespace Codes::Levels::L087;
using namespace Codes::Levels::L087::Container::ViewController;
using namespace Codes::Levels::L087::Gameplay;
using namespace Codes::Levels::L087::Interaction;
using Container::WaitingForBusContainer;
namespace Command = Container::Command;

class L087ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L087");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 4.0));
    }
    Container::Model::AdamWaitingForBusModel& Model() { return *WaitingForBusContainer::LiveModel(); }
    Container::WaitingForBusContainerUser& Sender() { return Find<AdamWaitingForBusMainActorController>(); }
    // The hands taken out of the frame loop (their frame stream runs while the object is active,
    // so the object is moved out of play by its component's own steps only): each case drives
    // UpdateFirePower by hand.
    AdamSetFireMainActorController& Hands() { return Find<AdamSetFireMainActorController>(); }
    size_t Count(const std::string& line) const {
        size_t n = 0;
        for (const auto& l : Lines())
            if (l.text.find(line) != std::string::npos) ++n;
        return n;
    }
};

TEST_F(L087ScenarioTest, StartsJoinedUnlitWithAdamTakingInputAndTheHandsNot) {
    Load();
    auto& m = Model();
    EXPECT_EQ(m.ViewState.Value(), EViewState::NotSplit);
    EXPECT_EQ(m.SetFireState.Value(), ESetFireState::NoFire);
    EXPECT_EQ(m.StickAnimationState.Value(), EStickAnimationState::Idle);
    EXPECT_EQ(m.SuitcaseState.Value(), ESuitCaseState::OnIce) << "the suitcase stands on the ice from the start";
    auto& fire = Find<FireParticleController>();
    EXPECT_FALSE(fire.fireParticle1->gameObject().activeSelf());
    EXPECT_FALSE(fire.fireParticle2->gameObject().activeSelf());
    EXPECT_FALSE(fire.smokeParticle->isPlaying());
    EXPECT_TRUE(Find<StickAnimationController>().stickAnimator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_TRUE(Find<AdamWaitingForBusMainActorController>().inputController->IsInGameInputEnabled());
    EXPECT_FALSE(Hands().inputController->IsInGameInputEnabled());
    // "Entry" joined the frame to one at once, from the current view state.
    EXPECT_NEAR(Find<L087MainLevelFlow>().cutsceneControl.frameOutlineGroupControl->ClipValue(), 1.0f, 1e-3f);
}

// One frame of the fire power from a given power, body speed and hand place, the model's stage
// set beforehand to `before`.
struct PowerCase {
    const char* name;
    float power;
    float velocityX;
    float x;
    float dt;
    ESetFireState before;
    float powerAfter;
    ESetFireState stageAfter;
    EStickAnimationState stick;
    bool lit;
};

TEST_F(L087ScenarioTest, FirePowerStagesOnEachFrame) {
    Load();
    auto& hands = Hands();
    ASSERT_FLOAT_EQ(hands.firePowerMax, 5.0f);
    const PowerCase cases[] = {
        {"rubbing to exactly a fifth of the maximum shows no fire", 0.9f, 4.0f, 0.3f, 0.05f, ESetFireState::Smoke, 1.0f,
         ESetFireState::NoFire, EStickAnimationState::Rotate, false},
        {"rubbing past a fifth smokes", 1.0f, 4.0f, 0.3f, 0.05f, ESetFireState::NoFire, 1.1f, ESetFireState::Smoke,
         EStickAnimationState::Rotate, false},
        {"rubbing to exactly the maximum lights the fire", 4.9f, -4.0f, -0.3f, 0.05f, ESetFireState::Smoke, 5.0f, ESetFireState::Fire,
         EStickAnimationState::Idle, true},
        {"a still hand lowers the power; smoke stays above a fifth", 1.2f, 0.0f, 0.3f, 0.1f, ESetFireState::Smoke, 1.1f,
         ESetFireState::Smoke, EStickAnimationState::Idle, false},
        {"moving at the zone's upper bound is not rubbing", 1.2f, 4.0f, 1.0f, 0.1f, ESetFireState::Smoke, 1.1f, ESetFireState::Smoke,
         EStickAnimationState::Idle, false},
        {"moving at the zone's lower bound is not rubbing", 1.05f, -4.0f, -1.0f, 0.1f, ESetFireState::Smoke, 0.95f,
         ESetFireState::NoFire, EStickAnimationState::Idle, false},
        {"a frame below 0 sets 0 and sends no stage", 0.02f, 0.0f, 0.0f, 0.05f, ESetFireState::Smoke, 0.0f, ESetFireState::Smoke,
         EStickAnimationState::Idle, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hands.isFireSet = false;
        hands.firePower = c.power;
        hands.rigidBody->SetVelocity({c.velocityX, 0});
        auto at = hands.transform().localPosition();
        hands.transform().SetLocalPosition({c.x, at.y, at.z});
        Sender().Send<Command::TurnParticlesCommand>(c.before);
        Sender().Send<Command::SwitchStickAnimationCommand>(c.stick == EStickAnimationState::Idle ? EStickAnimationState::Rotate
                                                                                                  : EStickAnimationState::Idle);
        hands.UpdateFirePower(c.dt);
        EXPECT_NEAR(hands.firePower, c.powerAfter, 1e-5f);
        EXPECT_EQ(Model().SetFireState.Value(), c.stageAfter);
        EXPECT_EQ(Model().StickAnimationState.Value(), c.stick);
        EXPECT_EQ(hands.isFireSet, c.lit);
    }
}

TEST_F(L087ScenarioTest, TheRightHandMirrorsTheLeftAboutItsRest) {
    Load();
    auto& hands = Hands();
    auto at = hands.transform().localPosition();
    hands.transform().SetLocalPosition({hands.leftHandOriginalX + 0.4f, at.y, at.z});
    hands.UpdateFirePower(0.0f);
    EXPECT_NEAR(hands.rightHand->localPosition().x, hands.rightHandOriginalX - 0.4f, 1e-5f);
}

TEST_F(L087ScenarioTest, LitHandsDrawAwayUnclampedThenJoinTheScreenAndSwitchOff) {
    Load();
    auto& hands = Hands();
    Sender().Send<Command::AdamSitByLogCommand>(EViewState::Split);
    hands.isFireSet = true;
    hands.fireIsSetTimer = 0.5f;
    // Each moves in its own axes by the leave speed x dt in world units: the hands down, the
    // stick to the left.
    const auto left = hands.leftHand->position(), right = hands.rightHand->position(), stick = hands.stick->position();
    hands.UpdateHandsLeaving(0.25f);
    EXPECT_NEAR(hands.leftHand->position().y, left.y - 0.75f, 1e-4f);
    EXPECT_NEAR(hands.rightHand->position().y, right.y - 0.75f, 1e-4f);
    EXPECT_NEAR(hands.stick->position().x, stick.x - 0.75f, 1e-4f);
    EXPECT_EQ(Model().ViewState.Value(), EViewState::Split);
    // Past the clamp's range: the base's clamp no longer runs once the fire is lit.
    hands.Update();
    EXPECT_NEAR(hands.leftHand->position().y, left.y - 0.75f, 1e-4f);
    hands.UpdateHandsLeaving(0.3f);
    EXPECT_EQ(Model().ViewState.Value(), EViewState::NotSplit);
    EXPECT_FALSE(hands.enabled());
    // The join is sent once: the later frames neither send nor log it again, nor move the hands.
    const size_t before = Count("AdamSitByLogCommand");
    const auto gone = hands.leftHand->position();
    StepSeconds(0.1);
    hands.UpdateHandsLeaving(0.1f);
    EXPECT_EQ(Count("AdamSitByLogCommand"), before);
    EXPECT_EQ(hands.leftHand->position(), gone);
    EXPECT_EQ(Count("AdamSetFireMainActorController: Not Split"), 1u);
}

TEST_F(L087ScenarioTest, TheFireStagesShowAtTheLog) {
    Load();
    auto& fire = Find<FireParticleController>();
    auto* log = fire.logInteractionComponent.get();
    Sender().Send<Command::TurnParticlesCommand>(ESetFireState::Smoke);
    EXPECT_TRUE(fire.smokeParticle->isPlaying());
    // The same stage again reaches nobody: the smoke is not played anew.
    fire.smokeParticle->Stop();
    Sender().Send<Command::TurnParticlesCommand>(ESetFireState::Smoke);
    EXPECT_FALSE(fire.smokeParticle->isPlaying());
    fire.smokeParticle->Play();
    Sender().Send<Command::TurnParticlesCommand>(ESetFireState::NoFire);
    EXPECT_FALSE(fire.smokeParticle->isPlaying());
    EXPECT_FALSE(fire.fireParticle1->gameObject().activeSelf());
    EXPECT_TRUE(log->gameObject().activeSelf()) << "only the fire hides the log";
    Sender().Send<Command::TurnParticlesCommand>(ESetFireState::Fire);
    EXPECT_TRUE(fire.fireParticle1->gameObject().activeSelf());
    EXPECT_TRUE(fire.fireParticle2->gameObject().activeSelf());
    EXPECT_FALSE(fire.smokeParticle->isPlaying());
    EXPECT_FALSE(log->gameObject().activeSelf());
}

TEST_F(L087ScenarioTest, TheStickTurnsOnceAndIdlesAlways) {
    Load();
    auto& stick = Find<StickAnimationController>();
    auto& animator = *stick.stickAnimator;
    stick.OnStickAnimationStateChanged(EStickAnimationState::Rotate);
    StepSeconds(0.1);
    ASSERT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Rotate"));
    const float t = animator.GetCurrentAnimatorStateInfo(0).normalizedTime;
    stick.OnStickAnimationStateChanged(EStickAnimationState::Rotate);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, t) << "a turning stick is not restarted";
    stick.OnStickAnimationStateChanged(EStickAnimationState::Idle);
    StepSeconds(0.05);
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Idle"));
}

TEST_F(L087ScenarioTest, TheSuitcaseSlidesLeftByItselfAndTheSnowmanShakesFirst) {
    Load();
    auto& suitcase = Find<SuitcaseForceController>();
    auto& snowman = Find<HitSnowman>();
    const float startX = Scenes::L087::kSuitcase.x;
    ASSERT_TRUE(StepUntil([&] { return snowman.HitsLeft() == 2; }, 15.0)) << "the suitcase never reached the snowman";
    EXPECT_LT(suitcase.transform().position().x, startX);
    StepSeconds(0.05);
    EXPECT_TRUE(snowman.hitEffectAnimator->GetCurrentAnimatorStateInfo(0).IsName(snowman.animatorNames[2]));
    // Off the ice it gets its drag back and stops.
    ASSERT_TRUE(StepUntil([this] { return Model().SuitcaseState.Value() == ESuitCaseState::NotOnIce; }, 15.0));
    StepSeconds(0.05);
    EXPECT_FLOAT_EQ(suitcase.rb2d->drag(), suitcase.StartDrag());
}

TEST_F(L087ScenarioTest, ASuitcaseAlreadyFastOnTheIceKeepsItsDragUntilItSlows) {
    Load();
    auto& suitcase = Find<SuitcaseForceController>();
    suitcase.SetEnabled(false);
    auto& body = *suitcase.rb2d;
    body.SetDrag(suitcase.StartDrag());
    suitcase.OnSuitcaseStateChanged(ESuitCaseState::OnIce);
    body.SetVelocity({-2.0f, 0});
    suitcase.ApplyIcePush(1.0f / 60);
    EXPECT_FLOAT_EQ(body.drag(), suitcase.StartDrag());
    body.SetVelocity({-0.5f, 0});
    suitcase.ApplyIcePush(1.0f / 60);
    EXPECT_FLOAT_EQ(body.drag(), 0.0f);
    suitcase.OnSuitcaseStateChanged(ESuitCaseState::NotOnIce);
    suitcase.ApplyIcePush(1.0f / 60);
    EXPECT_FLOAT_EQ(body.drag(), suitcase.StartDrag());
}

TEST_F(L087ScenarioTest, TheSnowmanTakesThreeHitsOfTheSuitcaseOnly) {
    Load();
    auto& snowman = Find<HitSnowman>();
    auto& suitcaseCollider = *Find<SuitcaseDetector>().gameObject().GetComponent<engine::Collider2D>();
    auto& adamCollider = *Find<CameraDetector>().gameObject().GetComponent<engine::Collider2D>();
    const int before = snowman.HitsLeft();
    snowman.OnTriggerEnter2D(adamCollider);
    EXPECT_EQ(snowman.HitsLeft(), before);
    // Each hit plays the name at the count left after it (2, 1, 0); once none is left a hit plays
    // nothing and the last state stays.
    std::string last;
    for (int i = 0; i < 4; ++i) {
        const int left = snowman.HitsLeft();
        snowman.OnTriggerEnter2D(suitcaseCollider);
        StepSeconds(0.05);
        EXPECT_EQ(snowman.HitsLeft(), std::max(0, left - 1));
        if (left > 0) last = snowman.animatorNames[static_cast<size_t>(left - 1)];
        EXPECT_TRUE(snowman.hitEffectAnimator->GetCurrentAnimatorStateInfo(0).IsName(last)) << last;
    }
    EXPECT_EQ(last, "Topple");
}

TEST_F(L087ScenarioTest, TheCameraFieldTogglesOnEachEntryAndExit) {
    Load();
    auto& field = Find<CameraDetectorField>();
    auto& adamCollider = *Find<CameraDetector>().gameObject().GetComponent<engine::Collider2D>();
    auto& suitcaseCollider = *Find<SuitcaseDetector>().gameObject().GetComponent<engine::Collider2D>();
    auto live = [&] { return std::pair{field.virtualCameraLeft->gameObject().activeSelf(), field.virtualCameraRight->gameObject().activeSelf()}; };
    EXPECT_EQ(live(), std::pair(true, false));
    for (int i = 0; i < 2; ++i) {
        field.OnTriggerEnter2D(adamCollider);
        EXPECT_EQ(live(), std::pair(false, true));
        field.OnTriggerExit2D(suitcaseCollider);
        EXPECT_EQ(live(), std::pair(false, true)) << "only a marked collider switches";
        field.OnTriggerExit2D(adamCollider);
        EXPECT_EQ(live(), std::pair(true, false));
    }
    // In play: Adam's own circle carries the detector; stepping into the field makes the right
    // camera live, stepping out the left one again.
    auto& adam = Find<AdamWaitingForBusMainActorController>();
    auto* body = adam.gameObject().GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    for (const auto& [x, expected] : {std::pair{Scenes::L087::kCameraFieldLeft + 3.0f, std::pair(false, true)},
                                      std::pair{Scenes::L087::kCameraFieldLeft - 3.0f, std::pair(true, false)}}) {
        body->SetPosition({x, Scenes::L087::kGroundY});
        StepSeconds(0.2);
        EXPECT_EQ(live(), expected) << "Adam at x " << x;
    }
}

TEST_F(L087ScenarioTest, TheLogWalksAdamThereSplitsOnceAndHisWalkFreesHisInputDuringTheSplit) {
    Load();
    auto& adam = Find<AdamWaitingForBusMainActorController>();
    auto& log = Find<LogInteractable>();
    auto& hands = Hands();
    auto& frame = *Find<L087MainLevelFlow>().cutsceneControl.frameOutlineGroupControl;
    log.InteractWith(engine::RaycastHit2D{}, adam.interactableActor.get());
    StepSeconds(0.1);
    log.InteractWith(engine::RaycastHit2D{}, adam.interactableActor.get());
    ASSERT_TRUE(StepUntil([this] { return Model().ViewState.Value() == EViewState::Split; }, 6.0));
    EXPECT_FALSE(adam.inputController->IsInGameInputEnabled());
    EXPECT_TRUE(hands.inputController->IsInGameInputEnabled());
    EXPECT_TRUE(Logged("AdamWaitingForBusMainActorController: SetFireSkin"));
    // Kept as the walks have it: 0.1 s after the arrival the walk gives Adam his input back,
    // while the screen is split and the hands take the input too.
    StepSeconds(0.3);
    EXPECT_TRUE(adam.inputController->IsInGameInputEnabled());
    EXPECT_TRUE(hands.inputController->IsInGameInputEnabled());
    StepSeconds(2.0);
    EXPECT_EQ(Count("LogInteractable: Split"), 1u);
    EXPECT_NEAR(frame.ClipValue(), 0.5f, 1e-3f);
    // Used again while split, the log ends the fire-making: the join to one frame.
    log.InteractWith(engine::RaycastHit2D{}, adam.interactableActor.get());
    EXPECT_TRUE(Logged("LogInteractable: NotSplit"));
    EXPECT_EQ(Model().ViewState.Value(), EViewState::NotSplit);
    EXPECT_FALSE(hands.inputController->IsInGameInputEnabled());
    StepSeconds(2.5);
    EXPECT_NEAR(frame.ClipValue(), 1.0f, 1e-3f);
}

TEST_F(L087ScenarioTest, SittingByTheLogTwiceLogsTwiceAndSplitsOnce) {
    Load();
    Sender().Send<Command::AdamSitByLogCommand>(EViewState::Split);
    StepSeconds(0.5);
    Sender().Send<Command::AdamSitByLogCommand>(EViewState::Split);
    EXPECT_EQ(Count("AdamSitByLogCommand"), 2u);
    EXPECT_EQ(Count("AdamSetFireMainActorController: Split"), 1u);
    EXPECT_EQ(Count("AdamWaitingForBusMainActorController: OnAdamControlChanged"), 1u);
}

// Leaving the close-up while the frame is still splitting (interact pressed at once) joins it
// again: the frame follows the model's last view state, not the first of two quick changes.
TEST_F(L087ScenarioTest, LeavingTheCloseUpWhileItStillOpensJoinsTheFrame) {
    Load();
    auto& frame = *Find<L087MainLevelFlow>().cutsceneControl.frameOutlineGroupControl;
    auto& hands = Hands();
    Sender().Send<Command::AdamSitByLogCommand>(EViewState::Split);
    StepSeconds(0.5);
    hands.PerformInteraction(true);
    EXPECT_EQ(Model().ViewState.Value(), EViewState::NotSplit);
    StepSeconds(2.5);
    EXPECT_NEAR(frame.ClipValue(), 1.0f, 1e-3f) << "the frame stayed split with the close-up left";
    // And opening it again while it still closes splits it.
    Sender().Send<Command::AdamSitByLogCommand>(EViewState::Split);
    StepSeconds(0.5);
    Sender().Send<Command::AdamSitByLogCommand>(EViewState::NotSplit);
    StepSeconds(0.5);
    Sender().Send<Command::AdamSitByLogCommand>(EViewState::Split);
    StepSeconds(2.5);
    EXPECT_NEAR(frame.ClipValue(), 0.5f, 1e-3f);
}

TEST_F(L087ScenarioTest, TheBusComesFiveSecondsAfterTheFireWithTheScreenJoined) {
    Load();
    Sender().Send<Command::AdamSitByLogCommand>(EViewState::Split);
    Sender().Send<Command::TurnParticlesCommand>(ESetFireState::Fire);
    StepSeconds(6.0);
    EXPECT_TRUE(Flow()->IsInState("Interaction")) << "no bus while the screen is split";
    Sender().Send<Command::AdamSitByLogCommand>(EViewState::NotSplit);
    const double joined = Now();
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 6.0));
    EXPECT_NEAR(Now() - joined, 5.0, 0.05);
}

// The whole fire-making, the hands moved by their own input actor: the model at each step.
TEST_F(L087ScenarioTest, RubbingTheStickTakesTheModelThroughSmokeAndFireToTheJoin) {
    Load();
    auto& adam = Find<AdamWaitingForBusMainActorController>();
    auto& hands = Hands();
    auto& fire = Find<FireParticleController>();
    Find<LogInteractable>().InteractWith(engine::RaycastHit2D{}, adam.interactableActor.get());
    ASSERT_TRUE(StepUntil([this] { return Model().ViewState.Value() == EViewState::Split; }, 6.0));
    EXPECT_EQ(Model().SetFireState.Value(), ESetFireState::NoFire);
    std::vector<ESetFireState> stages{Model().SetFireState.Value()};
    bool rotated = false;
    int smokePlays = 0;
    bool smokeWasPlaying = false;
    double litAt = -1;
    for (int step = 0; step < 40 && !hands.isFireSet; ++step) {
        hands.PerformMove({step % 2 == 0 ? 1.0f : -1.0f, 0});
        StepUntil([] { return false; }, 0.2);
        if (Model().SetFireState.Value() != stages.back()) stages.push_back(Model().SetFireState.Value());
        rotated = rotated || Model().StickAnimationState.Value() == EStickAnimationState::Rotate;
        const bool playing = fire.smokeParticle->isPlaying();
        if (playing && !smokeWasPlaying) ++smokePlays;
        smokeWasPlaying = playing;
        if (hands.isFireSet) litAt = Now();
    }
    hands.PerformMove({0, 0});
    ASSERT_TRUE(hands.isFireSet) << "the fire was never lit";
    EXPECT_EQ(stages, (std::vector{ESetFireState::NoFire, ESetFireState::Smoke, ESetFireState::Fire}));
    EXPECT_TRUE(rotated);
    EXPECT_EQ(smokePlays, 1);
    EXPECT_FALSE(fire.smokeParticle->isPlaying());
    EXPECT_TRUE(fire.fireParticle1->gameObject().activeSelf());
    EXPECT_FALSE(fire.logInteractionComponent->gameObject().activeSelf());
    EXPECT_EQ(Model().StickAnimationState.Value(), EStickAnimationState::Idle);
    EXPECT_FALSE(hands.inputController->IsInGameInputEnabled());
    EXPECT_EQ(Model().ViewState.Value(), EViewState::Split) << "the hands draw away first";
    ASSERT_TRUE(StepUntil([this] { return Model().ViewState.Value() == EViewState::NotSplit; }, 2.0));
    EXPECT_NEAR(Now() - litAt, 1.0, 0.25);
    EXPECT_TRUE(adam.inputController->IsInGameInputEnabled());
    EXPECT_TRUE(Logged("AdamWaitingForBusMainActorController: DefaultSkin"));
}

}  // namespace
