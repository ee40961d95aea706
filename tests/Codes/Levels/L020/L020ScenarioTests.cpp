// Level "L020" played headless and seeded: Adam's temperature bands, the ending count and the
// freeze timer, the faucet (strength, water, target, turning and its angles), the water's hits,
// the swinging toys and their achievement, and the flow's split mode and ending. The handle
// starts closed, so no water runs unless a test turns it: the tests feed the hits themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "Codes/Levels/L020/Container/ViewController/BathWaterControllers.h"
#include "Codes/Levels/L020/Container/WaitInBathContainer.h"
#include "Codes/Levels/L020/Gameplay/SwingToys.h"
#include "Codes/Levels/L020/L020LevelFlow.h"
#include "Codes/Levels/L020/WaitInBathMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/app/InputScript.h"
#include "engine/input/InputSystem.h"
#include "engine/frame/FrameRender.h"
#include "engine/scene/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "scenes/L020/L020Scene.h"

namespace {

using namespace Codes::Levels::L020;
using namespace Codes::Levels::L020::Container;
using namespace Codes::Levels::L020::Container::ViewController;
using namespace Codes::Levels::L020::Gameplay;
using engine::Vector3;
using ETemperatureState = Codes::Levels::L020::Container::ETemperatureState;

constexpr double kFrame = 1.0 / 60.0;

class L020ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L020");
        flow = &Find<L020LevelFlow>();
        adam = &Find<WaitInBathMainActorController>();
        faucet = &Find<FaucetController>();
        trigger = engine::FindObjectOfType<WaterParticleTrigger>(true);
        toys = &Find<DuckCatSwingManager>();
        ASSERT_TRUE(trigger);
        duck = toys->duckSwing.get();
        cat = toys->catSwing.get();
        ASSERT_TRUE(duck && cat);
        model = WaitInBathContainer::Instance()->GetModel<Model::WaitInBathModel>();
        ASSERT_TRUE(model);
    }
    template <class C>
    void Send(C&& command) {
        WaitInBathContainer::Container()->SendCommand(command);
    }
    // The level in "Interaction" with its first split done (the water shown, the toggle allowed).
    void LoadSplit() {
        Load();
        ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
        ASSERT_TRUE(StepUntil([&] { return adam->canControlTemperature; }, 2));
    }
    // The water at `temperature` hits Adam every frame for `seconds`.
    void Soak(float temperature, double seconds) {
        model->Temperature.SetValue(temperature);
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            adam->OnHitParticle();
            StepSeconds(kFrame);
        }
    }
    static void Play(const std::string& script) {
        engine::PlayScript(engine::InputSystem::Current(), engine::InputScript::Parse(script, "bath test"));
    }
    // Puts a toy over its threshold: it swings from its next frame.
    static void Kick(SwingControl& toy) { toy.swingIndex = toy.swingIndexMax + 0.2f; }

    L020LevelFlow* flow = nullptr;
    WaitInBathMainActorController* adam = nullptr;
    FaucetController* faucet = nullptr;
    WaterParticleTrigger* trigger = nullptr;
    DuckCatSwingManager* toys = nullptr;
    SwingControl* duck = nullptr;
    SwingControl* cat = nullptr;
    Model::WaitInBathModel* model = nullptr;
};

// ---------------------------------------------------------------- Adam's temperature

TEST_F(L020ScenarioTest, EachTemperatureFallsInTheFirstBandThatHoldsIt) {
    Load();
    const std::pair<float, ETemperatureState> cases[] = {
        {0.0f, ETemperatureState::Freeze},  {10.0f, ETemperatureState::Freeze}, {10.01f, ETemperatureState::Cold},
        {22.5f, ETemperatureState::Cold},   {25.0f, ETemperatureState::Normal}, {27.5f, ETemperatureState::Normal},
        {35.0f, ETemperatureState::Normal}, {35.01f, ETemperatureState::Warm},  {37.5f, ETemperatureState::Warm},
        {37.51f, ETemperatureState::Hot},   {50.0f, ETemperatureState::Hot},
    };
    for (const auto& [temperature, state] : cases) {
        SCOPED_TRACE(temperature);
        model->Temperature.SetValue(temperature);
        EXPECT_EQ(adam->GetTemperatureState(), state);
        // A hit takes the state of the temperature at once.
        adam->OnHitParticle();
        EXPECT_EQ(adam->temperatureState.Value(), state);
    }
}

TEST_F(L020ScenarioTest, TheTemperatureIsClampedToItsRange) {
    Load();
    for (const auto& [sent, stored] : std::vector<std::pair<float, float>>{{-5.0f, 0.0f}, {60.0f, 50.0f}, {50.0f, 50.0f}, {12.25f, 12.25f}}) {
        Send(Command::ChangeTemperatureCommand(sent));
        EXPECT_FLOAT_EQ(model->Temperature.Value(), stored) << sent;
    }
}

TEST_F(L020ScenarioTest, AHitKeepsItsStateForASecondThenAdamIsNormalAgain) {
    Load();
    Soak(5.0f, 0.5);
    EXPECT_EQ(adam->temperatureState.Value(), ETemperatureState::Freeze);
    EXPECT_EQ(adam->head->sprite(), adam->headSpritePain);
    EXPECT_FLOAT_EQ(adam->handSpeed, adam->slowHandSpeed);
    StepSeconds(0.9);
    EXPECT_EQ(adam->temperatureState.Value(), ETemperatureState::Freeze) << "still within the second";
    StepSeconds(0.2);
    EXPECT_EQ(adam->temperatureState.Value(), ETemperatureState::Normal);
    EXPECT_FALSE(adam->isWet);
    EXPECT_EQ(adam->head->sprite(), adam->headSpriteDefault);
    EXPECT_FLOAT_EQ(adam->handSpeed, adam->normalHandSpeed);
}

// Each case: spells of water at a temperature (seconds each); whether the ending is sent, and
// which. A change between Warm and Hot, or any other state, restarts the count; a target on a
// band border (35, stepping around it) flips the state and keeps restarting it.
TEST_F(L020ScenarioTest, TheEndingComesFromOneUnbrokenWarmOrHotSpell) {
    struct Case {
        const char* name;
        std::vector<std::pair<float, double>> spells;
        bool ends;
        bool warm;
    };
    const Case cases[] = {
        {"warm for 6.2 s", {{36.0f, 6.2}}, true, true},
        {"hot for 6.2 s", {{45.0f, 6.2}}, true, false},
        {"warm for 5.9 s", {{36.0f, 5.9}}, false, false},
        {"warm 4 s, then hot 4 s", {{36.0f, 4.0}, {45.0f, 4.0}}, false, false},
        {"warm 4 s, then hot 6.2 s", {{36.0f, 4.0}, {45.0f, 6.2}}, true, false},
        {"hot 4 s, then warm 6.2 s", {{45.0f, 4.0}, {36.0f, 6.2}}, true, true},
        {"warm 4 s, normal a moment, warm 4 s", {{36.0f, 4.0}, {30.0f, 0.1}, {36.0f, 4.0}}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load();
        for (const auto& [temperature, seconds] : c.spells) Soak(temperature, seconds);
        EXPECT_EQ(adam->isEndingTriggered, c.ends);
        EXPECT_EQ(model->IsEnding.Value(), c.ends);
        if (c.ends) {
            EXPECT_EQ(model->IsWarmEnding, c.warm);
            EXPECT_EQ(adam->head->sprite(), c.warm ? adam->headSpriteWarm : adam->headSpritePain);
        }
    }
}

TEST_F(L020ScenarioTest, AWaterTargetOnABandBorderKeepsRestartingTheCount) {
    Load();
    // The water stepping around 35 (the border of Normal and Warm): the state flips at each hit.
    for (int frame = 0; frame < 60 * 10; ++frame) {
        model->Temperature.SetValue(frame % 2 ? 35.004f : 34.996f);
        adam->OnHitParticle();
        StepSeconds(kFrame);
    }
    EXPECT_FALSE(adam->isEndingTriggered);
    EXPECT_LT(adam->endingTimer, 0.1f);
}

TEST_F(L020ScenarioTest, AfterTheEndingAdamNoLongerReactsToTheWater) {
    Load();
    Soak(45.0f, 6.2);
    ASSERT_TRUE(adam->isEndingTriggered);
    const auto head = adam->head->sprite();
    Soak(5.0f, 1.0);
    EXPECT_EQ(adam->temperatureState.Value(), ETemperatureState::Freeze) << "the state itself still follows the hits";
    EXPECT_EQ(adam->head->sprite(), head) << "but the picture does not";
    EXPECT_EQ(LinesWith("enter End").size(), 0u);
}

TEST_F(L020ScenarioTest, TheFreezeTimerCountsUpStandsStillWhileFrozenAndCountsDown) {
    Load();
    Soak(5.0f, 3.0);
    EXPECT_NEAR(adam->freezeTimer, 3.0f, 0.05f);
    Soak(15.0f, 1.0);  // Cold: counting down
    EXPECT_NEAR(adam->freezeTimer, 2.0f, 0.05f);
    Soak(5.0f, 2.9);
    EXPECT_FALSE(adam->isFrozenFlag.Value());
    EXPECT_FALSE(model->IsFrozen.Value());
    Soak(5.0f, 0.2);
    ASSERT_TRUE(adam->isFrozenFlag.Value());
    EXPECT_TRUE(model->IsFrozen.Value());
    const float frozenAt = adam->freezeTimer;
    Soak(5.0f, 2.0);
    EXPECT_FLOAT_EQ(adam->freezeTimer, frozenAt) << "stands still while frozen";
    // The first frame out of Freeze clears the flag.
    model->Temperature.SetValue(15.0f);
    adam->OnHitParticle();
    StepSeconds(kFrame);
    EXPECT_FALSE(adam->isFrozenFlag.Value());
    EXPECT_FALSE(model->IsFrozen.Value());
    EXPECT_LT(adam->freezeTimer, frozenAt);
    // It counts down to 0 or just below and stops there.
    Soak(15.0f, 6.0);
    EXPECT_LE(adam->freezeTimer, 0.0f);
    EXPECT_GT(adam->freezeTimer, -0.02f);
}

TEST_F(L020ScenarioTest, EachFreezeAsksForItsAchievementAndFadesTheMaskIn) {
    Load();
    auto* frozen = engine::FindObjectOfType<FrozenController>();
    ASSERT_TRUE(frozen && frozen->frozenMask);
    EXPECT_FLOAT_EQ(frozen->frozenMask->color().a, 0.0f);
    // Frozen about 5 s into the hits; the mask fades in over the next second.
    Soak(5.0f, 6.2);
    EXPECT_NEAR(frozen->frozenMask->color().a, 1.0f, 1e-3f);
    EXPECT_TRUE(StepUntil([] { return Unlocked("L020_A1"); }, 2));
    Soak(15.0f, 1.2);
    EXPECT_NEAR(frozen->frozenMask->color().a, 0.0f, 1e-3f) << "thawed";
}

TEST_F(L020ScenarioTest, TheMoveInputMovesTheHandOnlyOutOfSplitMode) {
    LoadSplit();
    auto* hand = adam->rb2dRightHand.get();
    ASSERT_TRUE(model->IsSplitMode.Value());
    adam->OnPerformMove({1, 0});
    EXPECT_FLOAT_EQ(hand->velocity().x, 0.0f) << "ignored in split mode";
    Send(Command::EnterSplitModeCommand(false));
    adam->OnPerformMove({1, 0});
    EXPECT_FLOAT_EQ(hand->velocity().x, adam->normalHandSpeed);
    EXPECT_FALSE(hand->isKinematic());
    adam->OnCancelMove({0, 0});
    EXPECT_TRUE(adam->isHandIdle);
    EXPECT_TRUE(hand->isKinematic());
    EXPECT_FLOAT_EQ(hand->velocity().sqrMagnitude(), 0.0f);
    // A new hand speed takes effect with the next move.
    Soak(5.0f, 0.1);
    adam->OnPerformMove({0, 1});
    EXPECT_FLOAT_EQ(hand->velocity().y, adam->slowHandSpeed);
}

// ---------------------------------------------------------------- the faucet

TEST_F(L020ScenarioTest, TheHandleAngleSetsTheWaterAndItsTarget) {
    Load();
    struct Case {
        float angle, strength, speed, rate, target;
        bool flowing;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 25, false},        {17.9f, 0.199f, 0, 0, 29.972f, false}, {18, 0.2f, 5, 19, 30, true},
        {-18, 0.2f, 5, 19, 20, true},   {45, 0.5f, 9.5f, 40, 37.5f, true},     {-45, 0.5f, 9.5f, 40, 12.5f, true},
        {90, 1, 17, 115, 50, true},     {-90, 1, 17, 115, 0, true},
    };
    auto* water = faucet->waterParticleSystem.get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        faucet->faucetHandler->SetEulerAngles({0, 0, FaucetController::WrittenAngle(c.angle)});
        EXPECT_NEAR(faucet->HandleAngle(), c.angle, 1e-3f);
        faucet->SetWaterFlow(std::fabs(faucet->HandleAngle() / 90.0f));
        EXPECT_EQ(faucet->isWaterFlowing, c.flowing);
        EXPECT_NEAR(water->main.startSpeed.constant(), c.speed, 1e-3f);
        EXPECT_NEAR(water->emission.rateOverTime.constant(), c.rate, 1e-3f);
        EXPECT_NEAR(faucet->TargetTemperature(), c.target, 1e-2f);
    }
    // A strength past 1 counts as 1.
    faucet->SetWaterFlow(3.0f);
    EXPECT_NEAR(water->main.startSpeed.constant(), 17.0f, 1e-3f);
}

TEST_F(L020ScenarioTest, SignedAnglesAreReadAndWrittenAsTheHandleNeedsThem) {
    const std::pair<float, float> reads[] = {{0, 0}, {90, 90}, {180, 180}, {181, -179}, {270, -90}, {359, -1}, {-90, -90}, {450, 90}};
    for (const auto& [engineAngle, signedAngle] : reads) EXPECT_NEAR(FaucetController::SignedAngle(engineAngle), signedAngle, 1e-3f) << engineAngle;
    const std::pair<float, float> writes[] = {{45, 45}, {-45, 315}, {-90, 270}, {-360, 360}, {-400, 320}};
    for (const auto& [signedAngle, written] : writes) EXPECT_NEAR(FaucetController::WrittenAngle(signedAngle), written, 1e-3f) << signedAngle;
}

TEST_F(L020ScenarioTest, TheKeysTurnTheHandleUpFirstAndStopAtEitherEnd) {
    LoadSplit();
    // Up and down together: up wins (100 degrees a second).
    Play("0 key w down\n0 key s down");
    StepSeconds(0.5);
    Play("0 key w up\n0 key s up");
    StepSeconds(0.1);
    EXPECT_NEAR(faucet->HandleAngle(), 50.0f, 3.0f);
    // Down for 2.5 s: past 0 to the stop at -90, written as 270.
    Play("0 key s down");
    StepSeconds(2.5);
    Play("0 key s up");
    StepSeconds(0.1);
    EXPECT_NEAR(faucet->HandleAngle(), -90.0f, 1e-3f);
    EXPECT_NEAR(faucet->faucetHandler->eulerAngles().z, 270.0f, 1e-2f);
    // The wrist follows: the handle at -90 puts it at the top of its range.
    EXPECT_NEAR(faucet->handWrist->localEulerAngles().z, faucet->wristRotationRange.Max, 1e-2f);
    Play("0 key w down");
    StepSeconds(4.0);
    Play("0 key w up");
    StepSeconds(0.1);
    EXPECT_NEAR(faucet->HandleAngle(), 90.0f, 1e-3f);
    EXPECT_NEAR(faucet->handWrist->localEulerAngles().z, faucet->wristRotationRange.Min, 1e-2f);
}

// What the player sees of the turn: the handle's lever points at the red (hot) mark when it is
// turned fully up, where the water aims at its hottest, and at the blue (cold) mark fully down.
TEST_F(L020ScenarioTest, TheLeverPointsAtTheMarkOfTheTemperatureItAimsAt) {
    LoadSplit();
    auto* hot = engine::GameObject::Find("l020_faucet_hot_mark_red");
    auto* cold = engine::GameObject::Find("l020_faucet_cold_mark_blue");
    auto* lever = engine::GameObject::Find("l020_faucet_handle_lever");
    ASSERT_TRUE(hot && cold && lever);
    const struct {
        const char* key;
        float angle;
        float target;
        bool towardsHot;
    } cases[] = {{"w", 90.0f, 50.0f, true}, {"s", -90.0f, 0.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Play(std::string("0 key ") + c.key + " down");
        StepSeconds(2.5);
        Play(std::string("0 key ") + c.key + " up");
        StepSeconds(0.1);
        ASSERT_NEAR(faucet->HandleAngle(), c.angle, 1e-3f);
        EXPECT_NEAR(faucet->TargetTemperature(), c.target, 1e-3f);
        // The lever's far end: its picture's middle, mirrored through the handle's pivot.
        const Vector3 pivot = faucet->faucetHandler->position();
        const Vector3 tip = pivot + (lever->transform().position() - pivot) * 2.0f;
        const float toHot = (tip - hot->transform().position()).magnitude();
        const float toCold = (tip - cold->transform().position()).magnitude();
        if (c.towardsHot)
            EXPECT_LT(toHot, toCold) << "the lever ends nearer the hot mark";
        else
            EXPECT_LT(toCold, toHot) << "the lever ends nearer the cold mark";
    }
}

TEST_F(L020ScenarioTest, OutOfSplitModeTheKeysLeaveTheHandleButTheWaterStillDrifts) {
    LoadSplit();
    Play("0 key w down");
    StepSeconds(0.4);
    Play("0 key w up");
    StepSeconds(0.1);
    const float angle = faucet->HandleAngle();
    ASSERT_GT(angle, 18.0f);
    Send(Command::EnterSplitModeCommand(false));
    const float before = model->Temperature.Value();
    Play("0 key w down");
    StepSeconds(2.0);
    Play("0 key w up");
    EXPECT_FLOAT_EQ(faucet->HandleAngle(), angle);
    EXPECT_NEAR(model->Temperature.Value() - before, 1.0f, 0.05f) << "0.5 a second towards the target";
}

TEST_F(L020ScenarioTest, TheWaterStepsAroundItsTargetAndTheVapourNeedsHotRunningWater) {
    LoadSplit();
    faucet->faucetHandler->SetEulerAngles({0, 0, 36.0f});  // target 35
    faucet->SetWaterFlow(0.4f);
    model->Temperature.SetValue(34.99f);
    std::vector<float> seen;
    for (int i = 0; i < 6; ++i) {
        StepSeconds(kFrame);
        seen.push_back(model->Temperature.Value());
    }
    for (float t : seen) EXPECT_NEAR(t, 35.0f, 0.02f);
    EXPECT_NE(seen[0], seen[1]);
    // Vapour from 30 up while the water runs; the water stopped: none, and the temperature stays.
    faucet->faucetHandler->SetEulerAngles({0, 0, 90.0f});
    model->Temperature.SetValue(29.9f);
    StepSeconds(0.1);
    EXPECT_TRUE(faucet->isVaporOff.Value());
    EXPECT_FALSE(faucet->vaporParticleSystem->isPlaying());
    StepSeconds(0.2);
    EXPECT_FALSE(faucet->isVaporOff.Value());
    EXPECT_TRUE(faucet->vaporParticleSystem->isPlaying());
    faucet->faucetHandler->SetEulerAngles({0, 0, 10.0f});
    faucet->SetWaterFlow(10.0f / 90.0f);
    const float held = model->Temperature.Value();
    StepSeconds(0.5);
    EXPECT_TRUE(faucet->isVaporOff.Value());
    EXPECT_FALSE(faucet->vaporParticleSystem->isPlaying());
    EXPECT_FLOAT_EQ(model->Temperature.Value(), held);
}

// ---------------------------------------------------------------- the water's hits

TEST_F(L020ScenarioTest, EveryHitCountsForAdamWhateverItHitAndAToyAlsoCountsIt) {
    Load();
    model->Temperature.SetValue(5.0f);
    auto* surface = engine::GameObject::Find("BathWaterSurface");
    ASSERT_TRUE(surface);
    trigger->OnParticleCollision(*surface);
    EXPECT_EQ(adam->temperatureState.Value(), ETemperatureState::Freeze) << "the tub's water alone";
    EXPECT_FLOAT_EQ(duck->swingIndex, 0.0f);
    model->Temperature.SetValue(45.0f);
    trigger->OnParticleCollision(duck->gameObject());
    EXPECT_EQ(adam->temperatureState.Value(), ETemperatureState::Hot);
    EXPECT_FLOAT_EQ(duck->swingIndex, 1.0f);
    EXPECT_FLOAT_EQ(cat->swingIndex, 0.0f);
}

TEST_F(L020ScenarioTest, TheRunningWaterReachesTheToysOnlyWhenTurnedFarUp) {
    LoadSplit();
    for (const auto& [angle, reaches] : std::vector<std::pair<float, bool>>{{40.0f, false}, {90.0f, true}}) {
        SCOPED_TRACE(angle);
        faucet->faucetHandler->SetEulerAngles({0, 0, angle});
        faucet->SetWaterFlow(angle / 90.0f);
        StepSeconds(3.0);
        EXPECT_EQ(duck->IsSwinging() && cat->IsSwinging(), reaches);
        EXPECT_TRUE(adam->isWet) << "the water reaches Adam or the tub";
    }
}

// ---------------------------------------------------------------- the toys

TEST_F(L020ScenarioTest, AToyCountsHitsOnlyBelowItsThreshold) {
    Load();
    for (int i = 0; i < 10; ++i) duck->OnBeingHit();
    EXPECT_FLOAT_EQ(duck->swingIndex, duck->swingIndexMax);
    StepSeconds(0.5);
    EXPECT_FALSE(duck->IsSwinging()) << "at the threshold, not over it";
    EXPECT_NEAR(duck->swingIndex, duck->swingIndexMax - 0.5f, 0.02f);
    duck->OnBeingHit();
    EXPECT_GT(duck->swingIndex, duck->swingIndexMax);
    EXPECT_LT(duck->swingIndex, duck->swingIndexMax + 1.0f);
    StepSeconds(kFrame);
    EXPECT_TRUE(duck->IsSwinging());
}

TEST_F(L020ScenarioTest, ASwingRunsWholeCyclesAndDecidesOnlyAtTheirEnd) {
    Load();
    const float rest = duck->restRotation.z;
    Kick(*duck);
    StepSeconds(kFrame);
    ASSERT_TRUE(duck->IsSwinging());
    // The first half swing: from rest to one side in swingTime.
    StepSeconds(duck->swingTime - kFrame);
    EXPECT_NEAR(FaucetController::SignedAngle(duck->transform().localEulerAngles().z - rest), duck->swingAmount, 1.0f);
    // The index has fallen below the threshold by now, but the cycle runs on to the other side.
    EXPECT_LE(duck->swingIndex, duck->swingIndexMax);
    StepSeconds(duck->swingTime);
    EXPECT_NEAR(FaucetController::SignedAngle(duck->transform().localEulerAngles().z - rest), -duck->swingAmount, 1.0f);
    EXPECT_TRUE(duck->IsSwinging()) << "returning to rest still counts";
    // Over the threshold again while it returns, and kept there: not acted on; it comes to rest
    // and stays at rest.
    float farthest = 0.0f;  // from rest, once the return is over
    for (int frame = 0; frame < 75; ++frame) {
        Kick(*duck);
        StepSeconds(kFrame);
        if (frame >= 30) farthest = std::max(farthest, std::fabs(FaucetController::SignedAngle(duck->transform().localEulerAngles().z - rest)));
    }
    EXPECT_FALSE(duck->IsSwinging());
    EXPECT_LT(farthest, 0.5f) << "at rest from the end of the return on";
    EXPECT_GT(duck->swingIndex, duck->swingIndexMax);
    // Fallen to the threshold and risen over it again: it swings.
    StepSeconds(0.3);
    ASSERT_LE(duck->swingIndex, duck->swingIndexMax);
    Kick(*duck);
    StepSeconds(kFrame);
    EXPECT_TRUE(duck->IsSwinging());
}

TEST_F(L020ScenarioTest, HitsThatKeepTheIndexUpKeepTheToySwingingCycleAfterCycle) {
    Load();
    Kick(*cat);
    for (int frame = 0; frame < 120; ++frame) {
        cat->swingIndex = cat->swingIndexMax + 0.5f;
        StepSeconds(kFrame);
    }
    EXPECT_TRUE(cat->IsSwinging());
    // The cat swings to the other side first.
    EXPECT_LT(cat->swingAmount, 0.0f);
}

TEST_F(L020ScenarioTest, BothToysSwingingForOneAndAHalfSecondsGiveTheirAchievement) {
    Load();
    // The cat swings one cycle and returns (1.2 s in all) while the duck keeps swinging: no.
    Kick(*cat);
    for (int frame = 0; frame < 180; ++frame) {
        duck->swingIndex = duck->swingIndexMax + 0.5f;
        StepSeconds(kFrame);
    }
    EXPECT_FALSE(cat->IsSwinging());
    EXPECT_FALSE(Unlocked("L020_A0"));
    EXPECT_FALSE(Logged("L020_A0"));
    // Both kept swinging: yes, 1.5 s after they began together.
    for (int frame = 0; frame < 120; ++frame) {
        duck->swingIndex = duck->swingIndexMax + 0.5f;
        cat->swingIndex = cat->swingIndexMax + 0.5f;
        StepSeconds(kFrame);
    }
    EXPECT_TRUE(StepUntil([] { return Unlocked("L020_A0"); }, 2));
}

// ---------------------------------------------------------------- the flow

TEST_F(L020ScenarioTest, TheFirstSplitSlideAloneShowsTheWaterAndAllowsTheToggle) {
    Load();
    auto* water = flow->waterParticleSystem.get();
    EXPECT_FALSE(water->activeSelf());
    EXPECT_FALSE(flow->warmEnding->activeSelf());
    EXPECT_FALSE(flow->hotEnding->activeSelf());
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    EXPECT_TRUE(model->IsSplitMode.Value());
    // The interaction press does nothing before the slide has finished.
    adam->OnStartPerformInteraction(true);
    EXPECT_TRUE(model->IsSplitMode.Value());
    StepSeconds(0.9);
    EXPECT_FALSE(water->activeSelf());
    EXPECT_FALSE(adam->canControlTemperature);
    StepSeconds(0.2);
    EXPECT_TRUE(water->activeSelf());
    EXPECT_TRUE(adam->canControlTemperature);
    EXPECT_NEAR(flow->cutscene1->transform().localPosition().x, Scenes::L020::kCutscene1SplitX, 1e-3f);
    EXPECT_NEAR(flow->cutscene2->transform().localPosition().x, Scenes::L020::kCutscene2SplitX, 1e-3f);
    // Each press toggles; a release does nothing.
    adam->OnStartPerformInteraction(true);
    EXPECT_FALSE(model->IsSplitMode.Value());
    adam->OnStartPerformInteraction(false);
    EXPECT_FALSE(model->IsSplitMode.Value());
    adam->OnStartPerformInteraction(true);
    EXPECT_TRUE(model->IsSplitMode.Value());
}

TEST_F(L020ScenarioTest, AToggleDuringASlideStartsTheNewSlideFromWhereItStopped) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    StepSeconds(0.5);
    const float midway = flow->cutscene1->transform().localPosition().x;
    ASSERT_LT(midway, Scenes::L020::kCutscene1X - 0.5f);
    ASSERT_GT(midway, Scenes::L020::kCutscene1SplitX + 0.5f);
    Send(Command::EnterSplitModeCommand(false));
    StepSeconds(kFrame);
    const float next = flow->cutscene1->transform().localPosition().x;
    EXPECT_GT(next, midway - 0.01f) << "turned back from where it was";
    EXPECT_LT(next, midway + 0.2f);
    StepSeconds(1.1);
    EXPECT_NEAR(flow->cutscene1->transform().localPosition().x, Scenes::L020::kCutscene1X, 1e-3f);
    EXPECT_NEAR(flow->frameOutlineControl->ClipValue(), 1.0f, 1e-3f);
    // The stopped slide never completed: no water, no toggle.
    EXPECT_FALSE(flow->waterParticleSystem->activeSelf());
    EXPECT_FALSE(adam->canControlTemperature);
    EXPECT_TRUE(flow->isFirstSplit);
    Send(Command::EnterSplitModeCommand(true));
    StepSeconds(1.1);
    EXPECT_TRUE(flow->waterParticleSystem->activeSelf());
    EXPECT_TRUE(adam->canControlTemperature);
    EXPECT_NEAR(flow->frameOutlineControl->ClipValue(), flow->splitClipValue, 1e-3f);
    // The value it already holds starts nothing.
    Send(Command::EnterSplitModeCommand(true));
    EXPECT_FALSE(engine::tween::IsTweening(flow->cutscene1->transform()));
}

TEST_F(L020ScenarioTest, TheEndingsShowTheirPicturesFiveSecondsLaterAndEndTheLevel) {
    for (const bool warm : {true, false}) {
        SCOPED_TRACE(warm ? "warm" : "hot");
        LoadSplit();
        Soak(warm ? 36.0f : 45.0f, 6.2);
        ASSERT_TRUE(model->IsEnding.Value());
        EXPECT_FALSE(model->IsSplitMode.Value()) << "the ending leaves split mode";
        StepSeconds(1.1);
        EXPECT_NEAR(flow->frameOutlineControl->ClipValue(), 1.0f, 1e-3f) << "the left panel whole";
        StepSeconds(3.4);
        EXPECT_FALSE(flow->IsInState("End"));
        EXPECT_FALSE(flow->warmEnding->activeSelf() || flow->hotEnding->activeSelf());
        ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 0.5));
        EXPECT_EQ(flow->warmEnding->activeSelf(), warm);
        EXPECT_EQ(flow->hotEnding->activeSelf(), !warm);
        EXPECT_FALSE(flow->cutscene2->activeSelf());
        StepSeconds(1.1);
        EXPECT_NEAR(flow->frameOutlineControl->ClipValue(), 0.0f, 1e-3f) << "the right panel whole";
        if (warm) {
            EXPECT_FALSE(Unlocked("L020_A2"));
        } else {
            EXPECT_TRUE(StepUntil([] { return Unlocked("L020_A2"); }, 2));
        }
    }
}

// The two ending pictures as drawn: each shows Adam (his head stands out from the picture behind
// him) and is a picture, not one flat slab; the warm and the hot one differ over much of the frame.
TEST_F(L020ScenarioTest, EachEndingPictureShowsAdamAndTheTwoDiffer) {
    engine::Screen::SetResolution(1280, 720, false);
    std::vector<engine::Color> drawn[2];
    for (const bool warm : {true, false}) {
        SCOPED_TRACE(warm ? "warm" : "hot");
        LoadSplit();
        Soak(warm ? 36.0f : 45.0f, 6.2);
        ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 6));
        StepSeconds(1.2);
        engine::FrameRender::Render();
        const auto& screen = *engine::Graphics::ScreenBuffer();
        auto& frame = drawn[warm ? 0 : 1];
        frame.clear();
        for (int y = 0; y < screen.height(); y += 8)
            for (int x = 0; x < screen.width(); x += 8) frame.push_back(screen.DevicePixel(x, y));
        // Adam's head: the ending's child that draws it, against its background.
        engine::GameObject* ending = warm ? flow->warmEnding.get() : flow->hotEnding.get();
        ASSERT_TRUE(ending);
        engine::Transform* head = nullptr;
        for (int i = 0; i < ending->transform().childCount(); ++i) {
            auto* child = ending->transform().GetChild(i);
            if (child->gameObject().name().find("adam_head") != std::string::npos) head = child;
        }
        ASSERT_TRUE(head) << "no picture of Adam's head in the ending";
        auto* camera = engine::Camera::main();
        ASSERT_TRUE(camera);
        const auto at = [&](const Vector3& world) {
            const Vector3 p = camera->WorldToScreenPoint(world);
            return screen.DevicePixel(static_cast<int>(p.x), static_cast<int>(p.y));
        };
        const engine::Color onHead = at(head->position());
        const engine::Color background = at(ending->transform().position() + Vector3{-12.0f, 6.0f, 0});
        EXPECT_GT(std::fabs(onHead.r - background.r) + std::fabs(onHead.g - background.g) + std::fabs(onHead.b - background.b), 0.3f)
            << "Adam's head does not stand out of the picture";
        // Not a slab: most of the frame is not one colour.
        int same = 0;
        for (const auto& c : frame) same += std::fabs(c.r - background.r) + std::fabs(c.g - background.g) + std::fabs(c.b - background.b) < 0.05f;
        EXPECT_LT(same, static_cast<int>(frame.size()) * 3 / 4) << "the picture is mostly one colour";
    }
    ASSERT_EQ(drawn[0].size(), drawn[1].size());
    int differ = 0;
    for (size_t i = 0; i < drawn[0].size(); ++i) {
        const auto &a = drawn[0][i], &b = drawn[1][i];
        differ += std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) > 0.1f;
    }
    EXPECT_GT(differ, static_cast<int>(drawn[0].size()) / 4) << "the warm and the hot picture look alike";
}

}  // namespace
