// Level "L018" played headless and seeded: the ride clock and how the level ends by itself, a
// can's hit with its stop, cheer, repair and restart (and a second hit), the star lights' cycle,
// the crowd's pictures, the can's sounds, the rubbish bin, the ferris wheel's carts and Adam's
// pushes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../../Modules/InputSystem/InputTestSupport.h"
#include "Codes/FlowMachine/StateMachineDefaultDefines.h"
#include "Codes/Levels/L018/CarouselMainActorController.h"
#include "Codes/Levels/L018/Container/ViewController/CarouselControllers.h"
#include "Codes/Levels/L018/Container/ViewController/CrowdUnitController.h"
#include "Codes/Levels/L018/Container/WaitForCarouselContainer.h"
#include "Codes/Levels/L018/GamePlay/ParkProps.h"
#include "Codes/Levels/L018/L018LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/time/Time.h"
#include "scenes/L018/L018Scene.h"
#include "support/FreshContainer.h"

namespace {

using namespace Codes::Levels::L018;
using namespace Codes::Levels::L018::Container;
using namespace Codes::Levels::L018::Container::ViewController;
using namespace Codes::Levels::L018::GamePlay;
using Codes::FlowMachine::StateMachineDefaultDefines;
using engine::Vector3;

constexpr double kFrame = 1.0 / 60.0;

class L018ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L018");
        flow = &Find<L018LevelFlow>();
        carousel = &Find<CarouselController>();
        repairMan = &Find<RepairManController>();
        ASSERT_TRUE(WaitForCarouselContainer::LiveModel());
    }
    template <class C>
    void Send(C&& command) {
        WaitForCarouselContainer::Container()->SendCommand(command);
    }
    bool InState(const std::string& state) const { return flow->IsInState(state); }
    // Steps frame by frame until the predicate holds (at most `seconds`); the time it held.
    double TimeWhen(const std::function<bool()>& predicate, double seconds) {
        EXPECT_TRUE(StepUntil(predicate, seconds));
        return Now();
    }
    // Puts the can into the sky zone; the physics reports it at its next step.
    void ThrowCanIntoTheSky() {
        auto* can = engine::GameObject::Find("SodaCan");
        ASSERT_TRUE(can);
        auto* body = can->GetComponent<engine::Rigidbody2D>();
        body->SetVelocity({0, 0});
        body->SetPosition({Scenes::L018::kSkyZone.x, Scenes::L018::kSkyZone.y});
    }
    static bool Near(double a, double b, double frames = 1.5) { return std::fabs(a - b) <= frames * kFrame; }

    L018LevelFlow* flow = nullptr;
    CarouselController* carousel = nullptr;
    RepairManController* repairMan = nullptr;
};

// ---- the ride clock and the end of the level

// The clock counts from the carousel's own start: its first frame comes with the level's first,
// before "Introduction", so "End" comes a little sooner than 61 s after it.
TEST_F(L018ScenarioTest, WithoutAHitTheRideStopsInTheFirstFrameAtSixtySecondsAndTheLevelEndsOneSecondLater) {
    Load();
    ASSERT_FALSE(SoundTimes(SoundEvent::L018_Music_Carousel).empty()) << "the level music at Entry";
    const double stop = TimeWhen([&] { return carousel->isRideOver(); }, 62);
    const float timer = carousel->rideTimer();
    EXPECT_GE(timer, 60.0f);
    EXPECT_LT(timer - engine::Time::deltaTime(), 60.0f) << "not a frame later than the first frame at 60 s";
    EXPECT_NEAR(SinceLoad(stop), 60.0, 2 * kFrame);
    EXPECT_FALSE(InState(StateMachineDefaultDefines::End));
    const double end = TimeWhen([&] { return InState(StateMachineDefaultDefines::End); }, 2);
    EXPECT_TRUE(Near(end - stop, 1.0, 2)) << end - stop;
    StepSeconds(Scenes::L018::kEndToExit + 0.2);
    EXPECT_TRUE(InState(StateMachineDefaultDefines::Exit));
    EXPECT_EQ(LinesWith("enter End").size(), 1u);
    EXPECT_FALSE(Unlocked(kCanInBinAchievement));
    EXPECT_FALSE(Unlocked(kCarouselHitAchievement));
}

TEST_F(L018ScenarioTest, ACanInTheSkyIsAHitThatStopsTheRideUntilTheRepairAndDelaysTheEnd) {
    Load();
    auto* drop = carousel->animator.get();
    StepSeconds(20);
    ThrowCanIntoTheSky();
    const double entered = TimeWhen([] { return engine::GameObject::Find("SodaCan") == nullptr; }, 0.2);
    EXPECT_TRUE(drop->GetCurrentAnimatorStateInfo(0).IsName("ANM_CanDrop_Drop") || drop->IsInTransition(0))
        << "the can drops onto the roof";
    const double hit = TimeWhen([&] { return carousel->isStoppedByHit(); }, 1);
    EXPECT_TRUE(Near(hit - entered, 0.5, 2)) << hit - entered;
    const float rideTimeAtHit = carousel->rideTimer();
    EXPECT_EQ(WaitForCarouselContainer::LiveModel()->StarState.Value(), ECarouselStarState::Hit);
    StepSeconds(kFrame);
    for (auto* star : engine::FindObjectsOfType<CarouselStarColorController>())
        EXPECT_EQ(star->spriteRenderer->color(), star->hitStateColor) << star->gameObject().name() << " shows the hit colour";
    ASSERT_EQ(SoundTimes(SoundEvent::L018_Carousel_Hit).size(), 1u);
    ASSERT_EQ(SoundTimes(SoundEvent::L018_Music_CarouselStopped).size(), 1u);
    EXPECT_TRUE(Near(SoundTimes(SoundEvent::L018_Carousel_Hit)[0], hit));
    EXPECT_TRUE(Near(SoundTimes(SoundEvent::L018_Music_CarouselStopped)[0], hit));

    // The stop takes a second; then the crowd cheers and the achievement is given.
    StepSeconds(1.1);
    ASSERT_EQ(SoundTimes(SoundEvent::L018_Crowd_Cheer).size(), 1u);
    EXPECT_TRUE(Near(SoundTimes(SoundEvent::L018_Crowd_Cheer)[0], hit + 1.0, 2));
    EXPECT_FLOAT_EQ(carousel->carouselAnimator->speed(), 0.0f);
    EXPECT_FLOAT_EQ(carousel->rideTimer(), rideTimeAtHit) << "no ride time while the carousel stands";
    EXPECT_TRUE(StepUntil([] { return Unlocked(kCarouselHitAchievement); }, 2));

    // The repairman hammers and, his working time over, the ride resumes with 10 s less counted.
    const size_t musicBefore = SoundTimes(SoundEvent::L018_Music_Carousel).size();
    const double resumed = TimeWhen([&] { return !carousel->isStoppedByHit(); }, Scenes::L018::kRepairManWorkingTime + 1);
    EXPECT_TRUE(Near(resumed - hit, Scenes::L018::kRepairManWorkingTime, 2)) << resumed - hit;
    EXPECT_FALSE(SoundTimes(SoundEvent::L018_Repairman_Hammer).empty()) << "hammer blows during the repair";
    EXPECT_EQ(SoundTimes(SoundEvent::L018_Music_Carousel).size(), musicBefore + 1) << "the level music again";
    EXPECT_FLOAT_EQ(carousel->rideTimer(), rideTimeAtHit - 10.0f);
    EXPECT_FALSE(repairMan->gameObject().activeSelf());

    const double end = TimeWhen([&] { return InState(StateMachineDefaultDefines::End); }, 70);
    const double expected = resumed + (60.0 - std::max(0.0, static_cast<double>(rideTimeAtHit) - 10.0)) + 1.0;
    EXPECT_TRUE(Near(end, expected, 3)) << end << " vs " << expected;
    EXPECT_FALSE(Unlocked(kCanInBinAchievement));
}

// The hit shakes the carousel (position, 0.1 units at most in x and y) and its top (z rotation,
// 3 degrees at most) for half a second, both back at rest after it; the riders turn calm when
// the stop is over, cheer again when the ride resumes and are calm once the ride is over.
TEST_F(L018ScenarioTest, TheHitShakesTheCarouselAndItsTopForHalfASecondAndTheRidersSwapPictures) {
    Load();
    ASSERT_TRUE(carousel->carouselTop && carousel->calmRiderSprite && carousel->cheeringRiderSprite);
    ASSERT_FALSE(carousel->cheeringRidersSpriteRenderers.empty());
    ASSERT_NE(carousel->calmRiderSprite, carousel->cheeringRiderSprite);
    auto riders = [&](const std::shared_ptr<engine::Sprite>& sprite) {
        for (auto& r : carousel->cheeringRidersSpriteRenderers)
            if (!r || r->sprite() != sprite) return false;
        return true;
    };
    EXPECT_FALSE(riders(carousel->calmRiderSprite)) << "the riding riders are not calm";
    StepSeconds(5);
    engine::Transform& body = carousel->transform();
    engine::Transform& top = *carousel->carouselTop;
    const Vector3 rest = body.localPosition();
    const float topRest = top.localEulerAngles().z;
    auto turn = [&] {
        float d = top.localEulerAngles().z - topRest;
        while (d > 180) d -= 360;
        while (d < -180) d += 360;
        return d;
    };
    carousel->StopByHit();
    const double hit = Now();
    float most = 0, mostTurn = 0;
    while (Now() - hit < 0.45) {
        e.step(1);
        const Vector3 off = body.localPosition() - rest;
        EXPECT_LE(std::fabs(off.x), 0.1f + 1e-4f);
        EXPECT_LE(std::fabs(off.y), 0.1f + 1e-4f);
        EXPECT_FLOAT_EQ(off.z, 0.0f);
        EXPECT_LE(std::fabs(turn()), 3.0f + 1e-3f);
        most = std::max(most, std::max(std::fabs(off.x), std::fabs(off.y)));
        mostTurn = std::max(mostTurn, std::fabs(turn()));
    }
    EXPECT_GT(most, 0.02f) << "the carousel shakes";
    EXPECT_GT(mostTurn, 0.5f) << "its top shakes";
    StepSeconds(0.5 - (Now() - hit) + 2 * kFrame);
    EXPECT_LT((body.localPosition() - rest).magnitude(), 1e-4f) << "at rest after half a second";
    EXPECT_LT(std::fabs(turn()), 1e-3f);
    EXPECT_FALSE(riders(carousel->calmRiderSprite)) << "still cheering while it slows";
    StepSeconds(1.0 - (Now() - hit) + 2 * kFrame);
    EXPECT_TRUE(riders(carousel->calmRiderSprite)) << "calm once the stop is over";
    ASSERT_TRUE(StepUntil([&] { return !carousel->isStoppedByHit(); }, Scenes::L018::kRepairManWorkingTime + 1));
    EXPECT_TRUE(riders(carousel->cheeringRiderSprite)) << "cheering as the ride resumes";
    ASSERT_TRUE(StepUntil([&] { return InState(StateMachineDefaultDefines::End); }, 70));
    EXPECT_TRUE(riders(carousel->calmRiderSprite)) << "calm when the ride is over";
}

// The restart takes 10 s off the counted ride time, never below 0.
struct ClampCase {
    const char* name;
    float hitAt;
    float resumedWith;
};
class L018ResumeClamp : public L018ScenarioTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(L018ResumeClamp, TheRestartTakesTenSecondsOffTheRideTimeButNotBelowZero) {
    const ClampCase& c = GetParam();
    Load();
    ASSERT_TRUE(StepUntil([&] { return carousel->rideTimer() >= c.hitAt; }, 70));
    // The hit lands at exactly this ride time.
    carousel->StopByHit();
    const float atHit = carousel->rideTimer();
    ASSERT_NEAR(atHit, c.hitAt, 0.02f);
    ASSERT_TRUE(StepUntil([&] { return !carousel->isStoppedByHit(); }, 7));
    EXPECT_FLOAT_EQ(carousel->rideTimer(), std::max(0.0f, atHit - 10.0f));
    EXPECT_NEAR(carousel->rideTimer(), c.resumedWith, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Cases, L018ResumeClamp,
                         ::testing::Values(ClampCase{"At6", 6.0f, 0.0f}, ClampCase{"At35", 35.0f, 25.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// A second hit after the repair finds the repairman again: it is mended like the first, and the
// ride still comes to its end (the repairman does not leave the carousel stopped for good).
TEST_F(L018ScenarioTest, ASecondHitAfterTheRepairIsMendedTooAndTheLevelStillEnds) {
    Load();
    for (int hit = 0; hit < 2; ++hit) {
        SCOPED_TRACE(hit);
        Send(Command::HitCarouselCommand());
        ASSERT_TRUE(StepUntil([&] { return carousel->isStoppedByHit(); }, 1));
        StepSeconds(0.1);
        EXPECT_TRUE(repairMan->gameObject().activeSelf()) << "the repairman comes";
        EXPECT_TRUE(repairMan->isRepairing());
        ASSERT_TRUE(StepUntil([&] { return !carousel->isStoppedByHit(); }, Scenes::L018::kRepairManWorkingTime + 1));
        EXPECT_EQ(WaitForCarouselContainer::LiveModel()->StarState.Value(), ECarouselStarState::Normal);
    }
    EXPECT_EQ(SoundTimes(SoundEvent::L018_Carousel_Hit).size(), 2u);
    EXPECT_TRUE(StepUntil([&] { return InState(StateMachineDefaultDefines::End); }, 80));
}

// A hit landing while the ride is already slowing to its end does not take the end away.
TEST_F(L018ScenarioTest, AHitInTheRidesLastSecondStillEndsTheLevel) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return carousel->isRideOver(); }, 62));
    StepSeconds(0.3);
    carousel->StopByHit();
    EXPECT_TRUE(StepUntil([&] { return InState(StateMachineDefaultDefines::End); }, 1.5));
}

// The hit's and the repair's timers go with the components that start them: a carousel or a
// repairman taken away meanwhile is never called (the sanitizers catch a call on a freed one).
TEST_F(L018ScenarioTest, TheHitAndRepairTimersEndWithTheirComponents) {
    Load();
    Send(Command::HitCarouselCommand());
    engine::Destroy(&carousel->gameObject());
    StepSeconds(1.0);
    EXPECT_TRUE(SoundTimes(SoundEvent::L018_Carousel_Hit).empty()) << "no hit lands on a carousel that is gone";
    EXPECT_EQ(WaitForCarouselContainer::LiveModel()->StarState.Value(), ECarouselStarState::Normal);

    Send(Command::CarouselStarChangeStateCommand(ECarouselStarState::Hit));
    StepSeconds(0.2);
    ASSERT_TRUE(repairMan->isRepairing());
    engine::Destroy(&repairMan->gameObject());
    StepSeconds(Scenes::L018::kRepairManWorkingTime + 1);
    EXPECT_EQ(WaitForCarouselContainer::LiveModel()->StarState.Value(), ECarouselStarState::Hit) << "no repair finished by a repairman who is gone";
}

// The can's blows: a kick by a foot, a fall on the ground, nothing for anything else.
TEST_F(L018ScenarioTest, TheCanSoundsAKickByAFootAndAFallOnTheGroundOnly) {
    Load();
    StepSeconds(0.5);
    const size_t settled = SoundTimes(SoundEvent::L018_Can_Fall).size();
    EXPECT_TRUE(SoundTimes(SoundEvent::L018_Can_Kick).empty()) << "untouched";
    auto* can = engine::GameObject::Find("SodaCan")->GetComponent<engine::Rigidbody2D>();
    // Dropped from a height it falls onto the ground.
    can->SetPosition({-12.0f, -2.0f});
    can->SetVelocity({0, 0});
    StepSeconds(1.2);
    EXPECT_GT(SoundTimes(SoundEvent::L018_Can_Fall).size(), settled);
    EXPECT_TRUE(SoundTimes(SoundEvent::L018_Can_Kick).empty());
    // Thrown against Adam's right foot it is kicked.
    auto* foot = engine::GameObject::Find("FootRight");
    ASSERT_TRUE(foot);
    const Vector3 at = foot->transform().position();
    can->SetPosition({at.x + 1.2f, at.y + 0.05f});
    can->SetVelocity({-8.0f, 0.0f});
    StepSeconds(0.4);
    EXPECT_FALSE(SoundTimes(SoundEvent::L018_Can_Kick).empty());
}

// ---- the rubbish bin

TEST_F(L018ScenarioTest, ACanKeptInTheBinForTwoSecondsUnlocksTheStickerAndSwitchesTheBinOff) {
    Load();
    auto* bin = engine::FindObjectOfType<TrashCanInsideDetector>();
    auto* can = engine::GameObject::Find("SodaCan")->GetComponent<engine::Rigidbody2D>();
    ASSERT_TRUE(bin && can);
    const Vector3 inside = bin->transform().position();
    auto putIn = [&] {
        can->SetPosition({inside.x, inside.y});
        can->SetVelocity({0, 0});
    };
    putIn();
    ASSERT_TRUE(StepUntil([&] { return bin->isCanInside(); }, 0.2));
    StepSeconds(1.5);
    // Out after 1.5 s and back in: the count starts again from 0.
    can->SetPosition({inside.x + 4.0f, inside.y});
    ASSERT_TRUE(StepUntil([&] { return !bin->isCanInside(); }, 0.2));
    EXPECT_FLOAT_EQ(bin->stayTime(), 0.0f);
    putIn();
    ASSERT_TRUE(StepUntil([&] { return bin->isCanInside(); }, 0.2));
    const double in = Now();
    StepSeconds(1.8);
    EXPECT_TRUE(bin->gameObject().activeSelf()) << "1.8 s in: not yet";
    const double off = TimeWhen([&] { return !bin->gameObject().activeSelf(); }, 0.5);
    EXPECT_TRUE(Near(off - in, 2.0, 2)) << off - in;
    EXPECT_TRUE(StepUntil([] { return Unlocked(kCanInBinAchievement); }, 2));
    EXPECT_FALSE(Unlocked(kCarouselHitAchievement));
}

// ---- components on their own

struct BareL018 : ::testing::Test {
    engine::HeadlessEngine e;
    bool fresh = testsupport::ForgetContainer<WaitForCarouselContainer>();
    engine::LogCapture log;
    ~BareL018() override { testsupport::ForgetContainer<WaitForCarouselContainer>(); }
    void SetStars(ECarouselStarState s) {
        Command::CarouselStarChangeStateCommand command(s);
        WaitForCarouselContainer::Container()->SendCommand(command);
    }
};

// Three colours of 0.5 s each: the switch comes in the frame the countdown passes below 0 (at
// exactly 0 it holds), and what went past 0 is dropped. A hit freezes the cycle where it is.
TEST_F(BareL018, TheStarCyclesItsColoursEveryHalfSecondAndFreezesWhileHit) {
    WaitForCarouselContainer::Container();
    auto& go = engine::GameObject::Create("Star");
    auto& renderer = go.AddComponent<engine::SpriteRenderer>();
    auto& star = go.AddComponent<CarouselStarColorController>();
    star.spriteRenderer = &renderer;
    const engine::Color red(1, 0, 0, 1), green(0, 1, 0, 1), blue(0, 0, 1, 1), hit(1, 1, 1, 1);
    star.normalStateColors = {red, green, blue};
    star.hitStateColor = hit;
    star.SetEnabled(false);
    star.Start();
    // Steps of 1/8 s (exact in binary).
    const struct {
        double time;
        int index;
    } cycle[] = {{0.5, 0}, {0.625, 1}, {1.0, 1}, {1.125, 1}, {1.25, 2}, {1.75, 2}, {1.875, 0}};
    double t = 0;
    for (const auto& c : cycle) {
        while (t < c.time) {
            star.UpdateStarColor(0.125f);
            t += 0.125;
        }
        EXPECT_EQ(star.colorIndex(), c.index) << "at " << c.time;
    }
    EXPECT_EQ(renderer.color(), blue) << "the frame of the switch still shows the colour it leaves";
    const float countdown = star.colorSwitchCountdown();
    SetStars(ECarouselStarState::Hit);
    for (int i = 0; i < 20; ++i) star.UpdateStarColor(0.125f);
    EXPECT_EQ(renderer.color(), hit);
    EXPECT_EQ(star.colorIndex(), 0);
    EXPECT_FLOAT_EQ(star.colorSwitchCountdown(), countdown);
    SetStars(ECarouselStarState::Normal);
    star.UpdateStarColor(0.125f);
    EXPECT_EQ(renderer.color(), red);
    EXPECT_FLOAT_EQ(star.colorSwitchCountdown(), countdown - 0.125f);
}

TEST(L018CanSounds, BlowsMapTheirSpeedOntoZeroToHundredAndClampAboveTheRange) {
    using Audio::SodaCanSoundController;
    const struct {
        const char* blow;
        MorvLib::Types::MinMaxFloat range;
        float speed, parameter;
    } cases[] = {
        {"kick", SodaCanSoundController::kKickSpeedRange, 0, 0},
        {"kick", SodaCanSoundController::kKickSpeedRange, 15, 50},
        {"kick", SodaCanSoundController::kKickSpeedRange, 30, 100},
        {"kick", SodaCanSoundController::kKickSpeedRange, 45, 100},
        {"fall", SodaCanSoundController::kFallSpeedRange, 10, 20},
        {"fall", SodaCanSoundController::kFallSpeedRange, 80, 100},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(SodaCanSoundController::BlowParameter(c.speed, c.range), c.parameter) << c.blow << " at " << c.speed;
}

// A figure's cheering picture is named like its own picture plus "_Cheering", exactly; only the
// unit's direct children are its figures.
TEST_F(BareL018, TheCrowdMatchesCheeringPicturesByExactNameAmongItsDirectChildren) {
    auto& unitObject = engine::GameObject::Create("Crowd");
    auto figure = [](engine::Transform& parent, const std::string& name, const std::string& picture) -> CrowdDetector& {
        auto& go = engine::GameObject::Create(name, &parent);
        auto& look = engine::GameObject::Create("Look", &go.transform());
        look.AddComponent<engine::SpriteRenderer>().SetSprite(engine::Sprite::CreatePlaceholder(picture, {100, 100}));
        return go.AddComponent<CrowdDetector>();
    };
    auto& girl = figure(unitObject.transform(), "Girl", "girl");
    auto& boy = figure(unitObject.transform(), "Boy", "boy");
    engine::GameObject::Create("Bench", &unitObject.transform());
    auto& group = engine::GameObject::Create("Group", &unitObject.transform());
    auto& deep = figure(group.transform(), "Deep", "girl");
    auto& unit = unitObject.AddComponent<CrowdUnitController>();
    const auto girlCheering = engine::Sprite::CreatePlaceholder("girl_Cheering", {100, 100});
    unit.cheeringSprites = {engine::Sprite::CreatePlaceholder("boy_cheering", {100, 100}), girlCheering};
    e.step(1);
    ASSERT_EQ(unit.crowdFigures().size(), 2u);
    EXPECT_EQ(unit.crowdFigures()[0].get(), &girl);
    EXPECT_EQ(unit.crowdFigures()[1].get(), &boy);
    EXPECT_EQ(girl.cheeringSprite, girlCheering);
    EXPECT_EQ(boy.cheeringSprite, nullptr) << "letter case differs";
    EXPECT_EQ(deep.cheeringSprite, nullptr) << "two levels down: not a figure of the unit";

    // A cheer: the matching picture at once, the usual one back when the figure settles (0.9 s),
    // every figure at rest by 1.2 s.
    unit.OnCrowdSurprise();
    e.step(1);
    EXPECT_EQ(girl.spriteRenderer->sprite(), girlCheering);
    EXPECT_EQ(boy.spriteRenderer->sprite(), boy.originalSprite);
    e.step(48);  // 0.8 s
    EXPECT_EQ(girl.spriteRenderer->sprite(), girlCheering);
    EXPECT_GT(girl.transform().localScale().y, 1.01f);
    e.step(28);  // 1.27 s
    EXPECT_EQ(girl.spriteRenderer->sprite(), girl.originalSprite);
    for (auto* f : {&girl, &boy}) {
        EXPECT_FLOAT_EQ(f->transform().localScale().y, 1.0f);
        const float z = f->transform().localEulerAngles().z;
        EXPECT_NEAR(std::min(z, 360.0f - z), 0.0f, 1e-3f);
    }
}

// The carts turn against the wheel: at a wheel angle of 30 degrees every cart stands at 330.
TEST_F(BareL018, TheFerrisCartsTurnAgainstTheWheel) {
    auto& root = engine::GameObject::Create("Ferris");
    auto& wheel = engine::GameObject::Create("Wheel", &root.transform());
    std::vector<engine::Transform*> carts;
    for (int i = 0; i < 3; ++i) carts.push_back(&engine::GameObject::Create("Cart", &wheel.transform()).transform());
    auto& control = root.AddComponent<FerrisWheelCartControl>();
    control.wheel = &wheel.transform();
    e.step(1);
    wheel.transform().SetLocalEulerAngles({0, 0, 30});
    e.step(1);
    for (auto* cart : carts) EXPECT_NEAR(cart->localEulerAngles().z, 330.0f, 1e-3f);
}

// One push per press of a key: none on its release, none for holding it; two keys in one frame
// give one push each.
TEST_F(BareL018, EachPressPushesTheHipsOnceAndReleasesOrHoldingPushNothing) {
    auto& adam = engine::GameObject::Create("Adam");
    auto& body = adam.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetMass(2.0f);
    adam.AddComponent<engine::BoxCollider2D>();
    auto& input = adam.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& actor = adam.AddComponent<CarouselMainActorController>();
    actor.inputController = &input;
    actor.crotch = &body;
    actor.forceUnit = 100.0f;
    e.step(1);
    game_input_test::SwitchOn(input);
    const float push = actor.forceUnit * engine::Time::fixedDeltaTime() / body.mass();
    // Up held for a second, then right and up pressed together, then both released (frames
    // from now).
    const int f = engine::Time::frameCount();
    auto at = [f](int frame) { return std::to_string(f + frame); };
    game_input_test::Play(at(3) + " key w down\n" + at(63) + " key w up\n" + at(70) + " key d down\n" + at(70) + " key w down\n" +
                          at(80) + " key d up\n" + at(80) + " key w up");
    e.step(62);
    EXPECT_NEAR(body.velocity().x, 0.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().y, push, 1e-4f) << "one push for the whole hold";
    e.step(7);  // frame 70: the release of up gave nothing
    EXPECT_NEAR(body.velocity().y, push, 1e-4f);
    e.step(30);
    EXPECT_NEAR(body.velocity().x, push, 1e-4f);
    EXPECT_NEAR(body.velocity().y, 2 * push, 1e-4f);
}

}  // namespace
