// Level "L081" played headless: the cradle's signed rotation and its band about upright, the eye
// and a range it cannot follow, the baby's nausea edges, vomit and sleep (the commands in order,
// once), the story bubble after a stop and after its object is gone, the crying parameter and the
// swing sound, the cockroach's runs, a crush and a path list it cannot draw from, and a second
// visit's fresh model.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Codes/Levels/L081/Container/ShakeCradleContainer.h"
#include "Codes/Levels/L081/Container/ViewController/CradleControllers.h"
#include "Codes/Levels/L081/CradleMainActorController.h"
#include "Codes/Levels/L081/Gameplay/CradleGameplay.h"
#include "Codes/Levels/L081/L081LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AudioSystem/SoundEventTableDefine.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/audio/ShortId.h"
#include "engine/audio/SoundEngine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace Codes::Levels::L081;
using namespace Codes::Levels::L081::Container::ViewController;
using namespace Codes::Levels::L081::Container::Event;
using Container::ShakeCradleContainer;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;
using SoundEvent = Codes::Modules::AudioSystem::SoundEventTableDefine;

// One frame at 60 frames a second. Tests that step the baby by hand pass it to Step, and the time
// tolerances below are given in multiples of it.
constexpr float kFrame = 1.0f / 60.0f;

// Loading is left to the test body rather than a SetUp override, so that a test can call
// StartAchievements before the level exists, or load the level twice.
class L081ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // Steps until the flow reaches "Interaction", for at most four seconds. In GoogleTest an
    // ASSERT inside a helper ends the helper alone, so after a failed wait the test is marked as
    // failed but its body still runs on.
    void Load() {
        LoadLevel("L081");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 4.0));
    }
    // Looks the live model up on each call instead of keeping it, so the same expression reads the
    // new visit's model after a second Load. The pointer is dereferenced directly, so a level must
    // be loaded first.
    Container::Model::ShakeCradleModel& Model() { return *ShakeCradleContainer::LiveModel(); }
    // Records each event of the type in `order` under `name`.
    template <class TArgs>
    void Record(std::vector<std::string>& order, std::string name) {
        // The handler keeps a reference to `order` and its own copy of `name`. The vector must
        // therefore outlive the last event of the type, while the name may be a temporary.
        ShakeCradleContainer::Container()->RegisterEvent(
            SimpleEvent<TArgs>::Create([&order, name](Sender, const TArgs&) { order.push_back(name); }));
    }
    // Rebuilds the history of the crying parameter from the sound engine's recorder, as pairs of
    // time and value in the order they were sent. The recorder holds arguments as text, so the id
    // is compared in decimal form and the value is parsed back to a float.
    std::vector<std::pair<double, float>> Crying() const {
        std::vector<std::pair<double, float>> out;
        const std::string id = std::to_string(engine::audio::ShortId::Compute("L081_Baby_Crying"));
        for (const auto& call : engine::audio::SoundEngine::Current().recorder()->Calls("SetRtpcValue"))
            if (!call.args.empty() && call.args[0] == id) out.emplace_back(call.time, std::stof(call.args[1]));
        return out;
    }
    // The baby taken out of the frame loop, so a test steps it by hand.
    BabyInCradleController& StillBaby() {
        // Disabling the component stops the frame loop from stepping it, so nausea and sleepiness
        // change by the test's own calls alone. Timers it has started still run with StepSeconds,
        // which the vomit test relies on for the end of the pacifier block.
        auto& baby = Find<BabyInCradleController>();
        baby.SetEnabled(false);
        return baby;
    }
};

TEST(L081CradleRotation, IsSignedAboutUprightAndHardShakingMeansNearUpright) {
    // The expected range is above -180 up to and including 180: 190 becomes 190 - 360 = -170,
    // while 180 keeps its sign. Whole turns drop out, as in 540 - 360 = 180 and 720 - 720 = 0, and
    // an angle already signed, such as -10, passes unchanged.
    const std::pair<float, float> rotations[] = {{190, -170}, {180, 180}, {0, 0}, {359, -1}, {-10, -10}, {540, 180}, {720, 0}};
    for (const auto& [world, signedRotation] : rotations)
        EXPECT_NEAR(CradleMainActorController::SignedRotation(world), signedRotation, 1e-4f) << world;
    // The band is open at both ends: 9.9 is inside and exactly 10 is not. Despite its name the
    // predicate is true near upright and false at a wide angle such as 45.
    const std::pair<float, bool> bands[] = {{10, false}, {-10, false}, {9.9f, true}, {-9.9f, true}, {0, true}, {45, false}};
    for (const auto& [rotation, hard] : bands) EXPECT_EQ(CradleMainActorController::IsShakingHard(rotation), hard) << rotation;
}

TEST_F(L081ScenarioTest, TheCradleRestsUprightAndPlaysItsSwingOnceUntilRocked) {
    Load();
    // Five seconds at rest show that the swing sound belongs to the change into the band and not
    // to being inside it. An upright cradle stays in the band the whole time and still has a
    // single play to its name.
    StepSeconds(5);
    EXPECT_NEAR(Find<CradleMainActorController>().transform().eulerAngles().z, 0.0f, 0.01f);
    EXPECT_TRUE(Model().IsShakingHard.Value());
    EXPECT_EQ(SoundTimes(SoundEvent::L081_Cradle_Swing).size(), 1u) << AudioReport();
    // Pushed right it turns clockwise, out of the band and back through it: the swing again.
    auto& cradle = Find<CradleMainActorController>();
    cradle.OnPerformMove({1, 0.7f});
    EXPECT_FLOAT_EQ(cradle.moveInputX, 1.0f);
    ASSERT_TRUE(StepUntil([&] { return !Model().IsShakingHard.Value(); }, 3));
    // Clockwise is negative about z. The world angle may be reported as 349, which SignedRotation
    // turns into -11, so the comparison with -10 needs the signed form.
    EXPECT_LT(CradleMainActorController::SignedRotation(cradle.transform().eulerAngles().z), -10.0f);
    // With the input released the cradle has to swing back by itself. That return is its second
    // entry into the band, hence the second play of the swing.
    cradle.OnCancelMove({0, 0});
    ASSERT_TRUE(StepUntil([&] { return Model().IsShakingHard.Value(); }, 3));
    EXPECT_EQ(SoundTimes(SoundEvent::L081_Cradle_Swing).size(), 2u);
}

TEST_F(L081ScenarioTest, EntryStartsTheNightMusicThenTheLullaby) {
    Load();
    std::vector<std::string> posted;
    for (const auto& call : engine::audio::SoundEngine::Current().recorder()->Calls("PostEvent"))
        if (!call.args.empty()) posted.push_back(call.args[0]);
    // Gives the position of the first post of an event, or -1 if it was never posted. The recorder
    // stores event ids as decimal text, so the name is hashed and then compared as a string.
    const auto at = [&posted](const char* event) {
        const std::string id = std::to_string(engine::audio::ShortId::Compute(event));
        for (size_t i = 0; i < posted.size(); ++i)
            if (posted[i] == id) return static_cast<int>(i);
        return -1;
    };
    // The night music needs its own check, because a missing one would give -1 and let the
    // comparison below pass for a lullaby at any place. A missing lullaby fails that comparison by
    // itself.
    ASSERT_GE(at("Play_L081_Music_Night"), 0);
    EXPECT_GT(at("Play_L081_Music_Lullaby"), at("Play_L081_Music_Night"));
}

TEST_F(L081ScenarioTest, TheCradleTurnsAgainstItsInputAndIsPushedBackFromBeyondItsBounds) {
    Load();
    struct Case {
        float x;
        float pushX;  // the sign of the speed it gains
    };
    // With maxX at 3, a cradle at 5 is pushed left and one exactly at 3 is left alone, so the
    // bound itself is still inside. The lower bound keeps the component's own value, which these
    // cases place below -16 and above -20.
    for (const Case c : {Case{5.0f, -1}, Case{3.0f, 0}, Case{-20.0f, 1}, Case{-16.0f, 0}}) {
        auto& object = engine::GameObject::Create("LooseCradle");
        object.transform().SetPosition({c.x, 20.0f, 0});
        auto& body = object.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(0.0f);
        auto& cradle = object.AddComponent<CradleMainActorController>();
        cradle.isSetMainActor = false;
        cradle.maxX = 3.0f;
        StepSeconds(0.5);
        const float vx = body.velocity().x;
        if (c.pushX == 0) {
            EXPECT_FLOAT_EQ(vx, 0.0f) << c.x;
        } else {
            // The product is positive just when the speed has the expected sign: for x = 5 a
            // negative speed times -1 passes, whatever its size.
            EXPECT_GT(vx * c.pushX, 0.0f) << c.x;
        }
        // The loose cradle has the same controller type that Find looks up after the loop, so it
        // has to be gone by then. The short step gives the destruction a few frames to take
        // effect.
        engine::Destroy(object);
        StepSeconds(0.05);
    }
    // A right input turns the cradle clockwise, a left one counter-clockwise.
    auto& cradle = Find<CradleMainActorController>();
    for (float x : {1.0f, -1.0f}) {
        cradle.OnPerformMove({x, 0});
        StepSeconds(0.1);
        // Input and angular velocity must have opposite signs: x = 1 needs a negative, clockwise
        // speed and x = -1 a positive one. The three seconds after the release let the first swing
        // die down, so it does not colour the second reading.
        EXPECT_LT(cradle.cradleRigidbody->angularVelocity() * x, 0.0f) << x;
        cradle.OnCancelMove({0, 0});
        StepSeconds(3);
    }
}

TEST_F(L081ScenarioTest, TheEyeFollowsTheCradleToTheEndsOfItsRange) {
    Load();
    auto& eye = Find<EyePositionController>();
    // The rotation is clamped and then mapped linearly onto the eye's range. -40 gives the same
    // end as -30, 75 the same as 30, and 0 lies at (0 + 30) / 60 = 0.5, the middle of the range.
    const std::pair<float, float> cases[] = {{-40, eye.eyeRangeX.Min}, {-30, eye.eyeRangeX.Min}, {0, 0.5f * (eye.eyeRangeX.Min + eye.eyeRangeX.Max)},
                                             {30, eye.eyeRangeX.Max}, {75, eye.eyeRangeX.Max}};
    for (const auto& [rotation, x] : cases) {
        eye.OnCradleRotationBroadcast(NotifyCradleRotationBroadcastArgs(rotation));
        EXPECT_NEAR(eye.GetEyePosition().x, x, 1e-5f) << rotation;
    }
    EXPECT_FLOAT_EQ(eye.cradleRotation, 30.0f);  // the clamped value is kept
}

TEST_F(L081ScenarioTest, AnEyeWithARotationRangeOfNoLengthIsRefusedAndStaysPut) {
    Load();
    auto& object = engine::GameObject::Create("FlatEye");
    auto& eye = object.AddComponent<EyePositionController>();
    // Min equals Max here, so the share of the range covered by a rotation would mean dividing by
    // 5 - 5 = 0. The component has to report this and leave the object where it is.
    eye.cradleRotationRange = {5.0f, 5.0f};
    eye.eyeRangeX = {-1.0f, 1.0f};
    object.transform().SetLocalPosition({3, 4, 0});
    StepSeconds(0.5);
    bool named = false;
    // Name and cause must stand in the same error, so that an error about another object, or
    // another error about this one, does not count.
    for (const auto& e : Errors()) named = named || (e.find("FlatEye") != std::string::npos && e.find("no length") != std::string::npos);
    EXPECT_TRUE(named);
    // The start at x = 3 lies outside the eye range of -1 to 1, so a mapped position of any kind
    // would show up as a change of x.
    EXPECT_FLOAT_EQ(object.transform().localPosition().x, 3.0f);
    EXPECT_FLOAT_EQ(object.transform().localPosition().y, 4.0f);
}

TEST_F(L081ScenarioTest, ASwingThatLiftsTheNauseaToOneVomitsTheNextFrame) {
    Load();
    auto& baby = StillBaby();
    struct Case {
        float nausea;
        bool vomits;
    };
    // One swing adds 0.3: 0.75 becomes 1.05 and passes one, 0.69 becomes 0.99 and stays below.
    // CheckShakeSpeed just adds to the value, and the vomit itself waits for the next Step, which
    // is why isCrying is read both before and after it.
    for (const Case c : {Case{0.75f, true}, Case{0.69f, false}}) {
        baby.nauseousValue = c.nausea;
        // The swing is counted on the rise from the last speed. Without this reset the second case
        // would start from the first one's 20 and see no rise.
        baby.lastSpeed = 0.0f;
        baby.babyRigidbody->SetVelocity({20, 0});
        baby.CheckShakeSpeed();
        EXPECT_NEAR(baby.nauseousValue, c.nausea + 0.3f, 1e-5f);
        EXPECT_FALSE(baby.isCrying);
        baby.Step(kFrame);
        EXPECT_EQ(baby.isCrying, c.vomits) << c.nausea;
        // The next case expects a baby that is not crying, so a vomit has to be undone before the
        // loop goes round.
        if (baby.isCrying) baby.CalmDown(true);
    }
    // A speed that stays above the limit counts once; it must fall below and rise again.
    baby.nauseousValue = 0.0f;
    baby.lastSpeed = 0.0f;
    // From 0 to 13 counts once, 20 and 15 stay above the limit and add nothing, 5 falls below it,
    // and 12 counts again, which makes 2 x 0.3 = 0.6. The limit therefore lies between 5 and 12.
    for (float speed : {13.0f, 20.0f, 15.0f, 5.0f, 12.0f}) {
        baby.babyRigidbody->SetVelocity({0, speed});
        baby.CheckShakeSpeed();
    }
    EXPECT_NEAR(baby.nauseousValue, 0.6f, 1e-5f);
}

TEST_F(L081ScenarioTest, AVomitLaunchesThePacifierUpAndLeavesNoNegativeSleepiness) {
    StartAchievements();
    Load();
    auto& baby = StillBaby();
    // Less than a vomit takes away, so the subtraction would go below zero. After the next Step
    // the value has to read exactly 0.
    baby.sleepyValue = 0.1f;
    baby.nauseousValue = 0.7f;
    // Called directly with the nausea at 0.7, short of one, so the expectations below describe
    // what Vomit does by itself, whatever led to it.
    baby.Vomit();
    EXPECT_TRUE(baby.isCrying);
    EXPECT_TRUE(Model().IsBabyCrying.Value());
    EXPECT_TRUE(baby.isPacifierBlocked);
    EXPECT_FLOAT_EQ(baby.nauseousValue, 0.0f);
    EXPECT_FLOAT_EQ(baby.sleepyValueChangeSpeed, 0.005f);
    EXPECT_FALSE(baby.pacifierInMouth->gameObject().activeSelf());
    ASSERT_TRUE(baby.pacifier->gameObject().activeSelf());
    const engine::Vector2 launch = baby.pacifier->gameObject().GetComponent<engine::Rigidbody2D>()->velocity();
    // The launch speed is 12 times the square root of two, about 16.97. Asking for more than 16 of
    // it upward allows a tilt of some 19 degrees from the vertical.
    EXPECT_NEAR(launch.magnitude(), std::sqrt(2.0f) * 12.0f, 0.01f);
    EXPECT_GT(launch.y, 16.0f);  // the cradle at rest: straight up
    EXPECT_EQ(baby.juliaSpriteRenderer->sprite(), baby.vomitSprite);
    baby.Step(kFrame);
    EXPECT_FLOAT_EQ(baby.sleepyValue, 0.0f);
    // The unlock is kept for the end of the catalogue load of the manager it made, and its line
    // follows it.
    StepUntil([&] { return !LinesWith("Achievement: L081_A0 is unlocked!").empty(); }, 1.0);
    // The wait above is not asserted, because this count covers both outcomes: no line at all and
    // a line logged twice.
    EXPECT_EQ(LinesWith("Achievement: L081_A0 is unlocked!").size(), 1u);
    // The cry face after the second; then the pacifier may come back.
    StepSeconds(1.05);
    // The baby is still out of the frame loop, so the end of the block and the change to the cry
    // face come from a timer that does not need its Step.
    EXPECT_FALSE(baby.isPacifierBlocked);
    EXPECT_EQ(baby.juliaSpriteRenderer->sprite(), baby.crySprite);
    EXPECT_TRUE(baby.IsReturningPacifier(baby.pacifier->gameObject().GetComponent<engine::Collider2D>()));
}

TEST_F(L081ScenarioTest, ThePacifierComesBackAndTheCryingParameterFollows) {
    Load();
    auto& baby = Find<BabyInCradleController>();
    StepSeconds(0.5);
    // Before the vomit the parameter may be sent any number of times, but with no other value than
    // 0. This makes the later 100 the vomit's doing.
    for (const auto& [t, v] : Crying()) EXPECT_FLOAT_EQ(v, 0.0f) << t;
    baby.Vomit();
    // The parameter takes 0.2 s to rise or fall, so a quarter of a second is just enough to read
    // the end value and not one on the way.
    StepSeconds(0.25);
    ASSERT_FALSE(Crying().empty());
    EXPECT_FLOAT_EQ(Crying().back().second, 100.0f);
    // The spat-out pacifier flies up under the hood and drifts back down into her reach.
    ASSERT_TRUE(StepUntil([&] { return !baby.isCrying; }, 6.0));
    EXPECT_TRUE(Logged("L081: the pacifier is back in Julia's mouth"));
    EXPECT_TRUE(baby.pacifierInMouth->gameObject().activeSelf());
    EXPECT_FALSE(baby.pacifier->gameObject().activeSelf());
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(Crying().back().second, 0.0f);
    EXPECT_FLOAT_EQ(baby.sleepyValueChangeSpeed, 0.02f);
}

TEST_F(L081ScenarioTest, RockingInTimeWithTheSwingMakesHerVomitAndTheCryingParameterRisesAndFalls) {
    StartAchievements();
    Load();
    auto& cradle = Find<CradleMainActorController>();
    auto& baby = Find<BabyInCradleController>();
    bool vomited = false;
    // The input changes side at each push, and a push lasts 0.8 s unless the baby vomits sooner.
    // The swing builds up over the pushes, with 24 x 0.8 = 19.2 s as the limit.
    for (int push = 0; push < 24 && !vomited; ++push) {
        cradle.OnPerformMove({push % 2 == 0 ? 1.0f : -1.0f, 0});
        vomited = StepUntil([&] { return baby.isCrying; }, 0.8);
    }
    // Released before the result is checked, so that the cradle can settle and the pacifier can
    // find its way back in the wait below.
    cradle.OnCancelMove({0, 0});
    ASSERT_TRUE(vomited);
    EXPECT_TRUE(Unlocked("L081_A0"));
    ASSERT_TRUE(StepUntil([&] { return !baby.isCrying; }, 15.0));
    StepSeconds(0.5);
    // The parameter as sent each frame: 0, a 0.2 s rise to 100, 100 until she calms, a 0.2 s fall to 0.
    const auto sent = Crying();
    ASSERT_FALSE(sent.empty());
    EXPECT_FLOAT_EQ(sent.front().second, 0.0f);
    EXPECT_FLOAT_EQ(sent.back().second, 0.0f);
    // A value of -1 means not seen yet. The edges are found in order, and the first rise and first
    // fall are kept, so a later vomit does not move them. Each ramp is timed from the last sample
    // at its old value to the first at its new one, about 12 frames for 0.2 s.
    double riseFrom = -1, riseTo = -1, fallFrom = -1, fallTo = -1;
    for (size_t i = 1; i < sent.size(); ++i) {
        const float before = sent[i - 1].second, now = sent[i].second;
        if (riseFrom < 0 && before == 0.0f && now > 0.0f) riseFrom = sent[i - 1].first;
        if (riseTo < 0 && now == 100.0f) riseTo = sent[i].first;
        if (riseTo >= 0 && fallFrom < 0 && before == 100.0f && now < 100.0f) fallFrom = sent[i - 1].first;
        if (fallFrom >= 0 && fallTo < 0 && now == 0.0f) fallTo = sent[i].first;
    }
    // This one check stands for all four times: fallTo is set after fallFrom, fallFrom after
    // riseTo, and a history that starts at 0 cannot reach 100 without a riseFrom.
    ASSERT_GE(fallTo, 0.0);
    EXPECT_NEAR(riseTo - riseFrom, 0.2, 1.5 * kFrame);
    EXPECT_NEAR(fallTo - fallFrom, 0.2, 1.5 * kFrame);
}

TEST_F(L081ScenarioTest, APacifierThatLandsInHerReachDuringTheBlockCountsWhenTheBlockEnds) {
    Load();
    auto& baby = Find<BabyInCradleController>();
    baby.Vomit();
    // It drops straight back into her reach, inside the first second.
    auto* mouth = baby.mouthTrigger->gameObject().GetComponent<engine::Collider2D>();
    auto* body = baby.pacifier->gameObject().GetComponent<engine::Rigidbody2D>();
    // The centre of the collider's bounds is used, not the object's position, so the pacifier is
    // sure to overlap the trigger. Its launch speed is cleared next, or it would fly straight out
    // again.
    const engine::Vector3 reach = mouth->bounds().center;
    body->SetPosition({reach.x, reach.y});
    body->SetVelocity({0, 0});
    StepSeconds(0.5);
    ASSERT_TRUE(mouth->IsTouching(*baby.pacifier->gameObject().GetComponent<engine::Collider2D>()));
    EXPECT_TRUE(baby.isCrying);
    // 0.5 + 0.7 = 1.2 s takes the test past the one-second block. The pacifier has lain in her
    // reach all along, so no new contact begins at that moment, and the return has to be noticed
    // from the one that is already there.
    StepSeconds(0.7);
    EXPECT_FALSE(baby.isCrying);
    EXPECT_TRUE(baby.pacifierInMouth->gameObject().activeSelf());
    EXPECT_FALSE(baby.pacifier->gameObject().activeSelf());
}

TEST_F(L081ScenarioTest, TheCryingParametersTweenEndsWithTheSoundController) {
    Load();
    auto& sound = Find<CradleSoundController>();
    engine::GameObject& object = sound.gameObject();
    StillBaby().Vomit();
    // The vomit's one tween besides those already running: the crying parameter's rise.
    StepSeconds(kFrame);
    // Counted while the rise is under way, one frame after the vomit, so that the drop after the
    // destruction can be measured against it.
    const int running = engine::tween::ActiveCount();
    // Destroys the component alone. Its object lives on, so it can still be asked whether a tween
    // runs on it. The two frames that follow are far shorter than the 0.2 s rise, so the tween
    // cannot have ended by running out.
    engine::Destroy(sound);
    StepSeconds(2 * kFrame);
    EXPECT_FALSE(engine::tween::IsTweening(object));
    EXPECT_LT(engine::tween::ActiveCount(), running);
}

TEST_F(L081ScenarioTest, FallingAsleepStopsControlCalmsStopsTheStoriesAndEndsOnce) {
    Load();
    std::vector<std::string> order;
    Record<NotifyAdamControlStopsArgs>(order, "control stops");
    Record<NotifyStoryBubbleStopsArgs>(order, "stories stop");
    // Subscribed before the vomit, which adds a "crying" of its own. The clear further down
    // removes it, so the list holds what the fall asleep produces and nothing earlier.
    Model().IsBabyCrying.Subscribe([&order](bool crying) { order.push_back(crying ? "crying" : "calm"); });
    auto& baby = StillBaby();
    baby.Vomit();
    // Set after Vomit, which lowers the value, and so close to one that the single Step below
    // carries it over. The whole sequence then happens inside one call.
    baby.sleepyValue = 0.99999f;
    order.clear();
    bool endBeforeStories = false;
    // The handler reads the flow's state at the moment the stories are told to stop. False there
    // and "End" after the Step together prove that the level ends last.
    ShakeCradleContainer::Container()->RegisterEvent(SimpleEvent<NotifyStoryBubbleStopsArgs>::Create(
        [&](Sender, const NotifyStoryBubbleStopsArgs&) { endBeforeStories = Flow()->IsInState("End"); }));
    baby.Step(kFrame);
    EXPECT_EQ(order, (std::vector<std::string>{"control stops", "calm", "stories stop"}));
    EXPECT_FALSE(endBeforeStories);
    EXPECT_TRUE(Flow()->IsInState("End"));
    EXPECT_TRUE(baby.isAsleep.Value());
    EXPECT_FALSE(baby.isCrying);
    EXPECT_EQ(baby.juliaSpriteRenderer->sprite(), baby.calmSpriteList.back());
    EXPECT_TRUE(baby.babySnoreParticles->gameObject().activeSelf());
    EXPECT_FALSE(baby.adamSnoreParticles->gameObject().activeSelf());
    // Asleep, the baby does nothing more.
    for (int i = 0; i < 60; ++i) baby.Step(kFrame);
    // Sixty more steps with the sleepiness still full must add nothing to the three entries, which
    // shows that falling asleep is a one-time change.
    EXPECT_EQ(order.size(), 3u);
    EXPECT_EQ(LinesWith("story bubble stops").size(), 1u);
}

TEST_F(L081ScenarioTest, AStopDuringAStoryChangeLeavesTheBubbleClosedAndAdamSilent) {
    Load();
    std::vector<bool> mouth;
    ShakeCradleContainer::Container()->RegisterEvent(
        SimpleEvent<NotifyMouthChangeArgs>::Create([&mouth](Sender, const NotifyMouthChangeArgs& e) { mouth.push_back(e.isTalking); }));
    ASSERT_TRUE(StepUntil([&] { return Logged("current story stops"); }, 10.5));
    // The bubble is closing for the next picture: the baby falls asleep now.
    Find<CradleMainActorController>().Send<Container::Command::StopStoryBubbleCommand>();
    // Three seconds are well over the closing of the bubble plus the one-second timer that follows
    // it, so a next story still on its way would have appeared by now.
    StepSeconds(3);
    EXPECT_FALSE(Logged("next story shows"));
    ASSERT_FALSE(mouth.empty());
    EXPECT_FALSE(mouth.back());
    auto& stories = Find<StoryBubbleController>();
    EXPECT_TRUE(stories.isStopped);
    // The first story stays the one shown; the next never came out.
    EXPECT_FALSE(stories.storyAnimatorList[1]->gameObject().activeSelf());
    // A start after the stop tells nothing.
    Find<CradleMainActorController>().Send<Container::Command::StartStoryBubbleCommand>();
    // Longer than the 10.5 s allowed above for a whole story, so a restarted round would have left
    // its trace in the log and in the mouth events.
    StepSeconds(11);
    EXPECT_EQ(LinesWith("story bubble starts").size(), 1u);
    EXPECT_FALSE(mouth.back());
}

TEST_F(L081ScenarioTest, TheStoriesGoRoundInALoop) {
    Load();
    auto& stories = Find<StoryBubbleController>();
    // With the component disabled its own story timing stands still, and the index moves by the
    // ChangeStory calls here alone.
    stories.SetEnabled(false);
    struct Case {
        size_t count;
        std::vector<int> indexes;  // after each change
    };
    // Three stories go 0, 1, 2 and back to 0, while a single one follows itself. The larger count
    // comes first because resize then just cuts the scene's list down, where growing it would add
    // empty entries.
    for (const Case& c : {Case{3, {1, 2, 0, 1}}, Case{1, {0, 0}}}) {
        stories.storyAnimatorList.resize(c.count);
        stories.currentStoryIndex = 0;
        for (size_t i = 0; i < c.indexes.size(); ++i) {
            stories.ChangeStory();
            EXPECT_EQ(stories.currentStoryIndex, c.indexes[i]) << c.count << " stories, change " << i;
        }
    }
    // The last change's picture shows once the bubble has closed (one story: the same again).
    StepSeconds(0.3);
    EXPECT_TRUE(stories.storyAnimatorList[0]->gameObject().activeSelf());
}

TEST_F(L081ScenarioTest, TheNextStoryTimerEndsWithTheBubblesObject) {
    Load();
    ASSERT_TRUE(StepUntil([&] { return Logged("current story stops"); }, 10.5));
    StepSeconds(0.5);  // the picture has swapped; the one-second timer runs
    // If the next story were already out, the object would be destroyed too late and the rest of
    // the test would prove nothing.
    ASSERT_FALSE(Logged("next story shows"));
    engine::Destroy(Find<StoryBubbleController>().gameObject());
    const size_t played = SoundTimes(SoundEvent::L081_Story_Tell).size();
    StepSeconds(2);
    EXPECT_FALSE(Logged("next story shows"));
    EXPECT_EQ(SoundTimes(SoundEvent::L081_Story_Tell).size(), played);
}

TEST_F(L081ScenarioTest, CockroachRunsNeverRepeatAPathAndTheFirstIsNotPathZero) {
    Load();
    auto& roach = Find<CockroachController>();
    roach.SetEnabled(false);
    ASSERT_EQ(roach.paths.size(), 3u);
    std::set<int> seen;
    // The starting index is part of the rule too, so the first draw is compared with it in the
    // same way as later draws are with their forerunners.
    int last = roach.lastPathIndex;
    for (int i = 0; i < 40; ++i) {
        roach.RunRandomPath();
        EXPECT_NE(roach.lastPathIndex, last) << i;
        if (i == 0) {
            EXPECT_NE(roach.lastPathIndex, 0);
        }
        last = roach.lastPathIndex;
        seen.insert(last);
    }
    // As no path follows itself, missing one of the three would mean that all forty draws had
    // switched between the other two.
    EXPECT_EQ(seen.size(), 3u);
    // The rest after a run: 8 to 16 s, drawn afresh.
    roach.OnPathComplete();
    EXPECT_FALSE(roach.isRunning);
    EXPECT_GE(roach.waitTime, 8.0f);
    EXPECT_LE(roach.waitTime, 16.0f);
}

TEST_F(L081ScenarioTest, ACrushInMidRunStopsTheCockroachLeavesItsGhostAndNoLaterRunShows) {
    StartAchievements();
    Load();
    auto& roach = Find<CockroachController>();
    ASSERT_TRUE(StepUntil([&] { return roach.isRunning; }, 16));
    // The first run has a fixed start of 15 s after the load, unlike the drawn rests of 8 to 16 s
    // between later runs.
    EXPECT_NEAR(SinceLoad(LinesWith("L081: the cockroach runs path").front().time), 15.0, 0.05);
    StepSeconds(1);
    const engine::Vector3 at = roach.transform().position();
    roach.Crush();
    const auto ghosts = engine::FindObjectsOfType<Gameplay::CockroachGhostEffect>();
    ASSERT_EQ(ghosts.size(), 1u);
    EXPECT_NEAR(ghosts.front()->transform().position().x, at.x, 1e-4f);
    StepSeconds(0.1);
    // A tenth of a second after the crush it is still where it was hit, so the movement along the
    // path has been stopped and not merely hidden.
    EXPECT_NEAR(roach.transform().position().x, at.x, 1e-4f);
    // The ghost flashes white, then fades and rises.
    const engine::Color flash = ghosts.front()->sprite->color();
    EXPECT_NEAR(flash.a, 1.0f, 0.02f);
    EXPECT_NEAR(flash.r, 1.0f, 0.02f);
    EXPECT_FALSE(roach.cockroachCollider->enabled());
    // Nothing of it is drawn any more.
    for (auto* picture : roach.gameObject().GetComponentsInChildren<engine::SpriteRenderer>())
        EXPECT_FALSE(picture->enabled()) << picture->gameObject().name();
    EXPECT_EQ(SoundTimes(SoundEvent::L081_Cockroach_Crush).size(), 1u);
    EXPECT_EQ(LinesWith("Achievement: L081_A1 is unlocked!").size(), 1u);
    StepSeconds(0.5);
    EXPECT_TRUE(engine::FindObjectsOfType<Gameplay::CockroachGhostEffect>().empty());
    // Longer than the longest rest of 16 s. isRunning stays true after a crush, which keeps the
    // cockroach from ever counting down to another run, so the log still has its single line.
    StepSeconds(20);
    EXPECT_TRUE(roach.isRunning);
    EXPECT_EQ(LinesWith("L081: the cockroach runs path").size(), 1u);
}

TEST_F(L081ScenarioTest, ACockroachWithFewerThanTwoPathsRestsOnInsteadOfDrawingForever) {
    Load();
    auto& roach = Find<CockroachController>();
    roach.SetEnabled(false);
    // With one path there is none that differs from the last, and with none there is nothing to
    // draw. Drawing until the index changes would never end in either case.
    for (size_t keep : {size_t{1}, size_t{0}}) {
        roach.paths.resize(keep);
        // Set to true so that the expected false must come from RunRandomPath putting the
        // cockroach back to rest.
        roach.isRunning = true;
        roach.RunRandomPath();
        EXPECT_FALSE(roach.isRunning) << keep;
        EXPECT_GE(roach.waitTime, 8.0f);
    }
    bool told = false;
    for (const auto& e : Errors()) told = told || e.find("needs two to run") != std::string::npos;
    EXPECT_TRUE(told);
}

TEST_F(L081ScenarioTest, ASecondVisitStartsWithAFreshModel) {
    Load();
    // Both values are turned away from what a new visit should show. The crying flag is what the
    // second Load has to lose for the checks below to hold.
    Model().IsBabyCrying.SetValue(true);
    Model().IsShakingHard.SetValue(false);
    Find<CradleSoundController>().SetEnabled(false);
    Load();
    EXPECT_FALSE(Model().IsBabyCrying.Value());
    EXPECT_FLOAT_EQ(Find<CradleSoundController>().cryingRtpcValue, 0.0f);
    StepSeconds(0.5);
    for (const auto& [t, v] : Crying())
        if (t > 0.1) {
            EXPECT_FLOAT_EQ(v, 0.0f) << t;
        }
}

}  // namespace
