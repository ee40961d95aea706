// Level "L005" played headless and seeded: the model and its commands, the wetness of the trigger
// module, the flow's clock, Adam's interaction priority and splashes, the pug, and the window game.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L005/Container/Module/TriggerEventModule.h"
#include "Codes/Levels/L005/Container/ViewController/LeafAndBubbles.h"
#include "Codes/Levels/L005/Container/ViewController/PugController.h"
#include "Codes/Levels/L005/Container/ViewController/RainBulletGame.h"
#include "Codes/Levels/L005/Interaction/RainInteractables.h"
#include "Codes/Levels/L005/L005LevelFlow.h"
#include "Codes/Levels/L005/WaitRainStopMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "engine/audio/ShortId.h"
#include "engine/audio/SoundEngine.h"
#include "engine/frame/FrameRender.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "scenes/L005/L005Scene.h"

namespace {

using namespace Codes::Levels::L005;
using namespace Codes::Levels::L005::Container;
using namespace Codes::Levels::L005::Container::Model;
using namespace Codes::Levels::L005::Container::ViewController;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;

constexpr double kFrame = 1.0 / 60.0;

template <class C>
void RunIn(MorvLib::MVCContainer::IFrameworkContainer* container, C command) {
    container->SendCommand(command);
}

class L005ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L005");
        flow = &Find<L005LevelFlow>();
        actor = &Find<WaitRainStopMainActorController>();
        hand = &Find<BulletGameController>();
        pugView = &Find<PugController>();
        adam = WaitRainStopContainer::Instance()->GetModel<WaitRainAdamModel>();
        pug = WaitRainStopContainer::Instance()->GetModel<WaitRainPugModel>();
        module = WaitRainStopContainer::Instance()->GetModule<Module::TriggerEventModule>();
        ASSERT_TRUE(adam && pug && module);
    }
    void ToInteraction() {
        ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Interaction"); }, 15)) << "Adam's intro walk did not end";
        interactionAt = Now();
    }
    template <class C>
    void Send(C&& command) {
        WaitRainStopContainer::Container()->SendCommand(command);
    }
    template <class TArgs>
    int* Count() {
        auto* counter = new int(0);
        counters.emplace_back(counter);
        WaitRainStopContainer::Container()->RegisterEvent(
            SimpleEvent<TArgs>::Create([counter](Sender, const TArgs&) { ++*counter; }));
        return counter;
    }
    double FirstLine(const std::string& text) const {
        auto lines = LinesWith(text);
        return lines.empty() ? -1.0 : lines.front().time;
    }
    std::vector<std::pair<double, float>> RtpcValues(const char* parameter) const {
        std::vector<std::pair<double, float>> out;
        const std::string id = std::to_string(engine::audio::ShortId::Compute(parameter));
        for (const auto& call : engine::audio::SoundEngine::Current().recorder()->Calls("SetRtpcValue"))
            if (!call.args.empty() && call.args[0] == id) out.emplace_back(call.time, std::stof(call.args[1]));
        return out;
    }
    void TearDown() override {
        for (int* c : counters) delete c;
        LevelScenarioFixture::TearDown();
    }

    engine::Ref<L005LevelFlow> flow;
    engine::Ref<WaitRainStopMainActorController> actor;
    engine::Ref<BulletGameController> hand;
    engine::Ref<PugController> pugView;
    WaitRainAdamModel* adam = nullptr;
    WaitRainPugModel* pug = nullptr;
    Module::TriggerEventModule* module = nullptr;
    double interactionAt = 0;
    std::vector<int*> counters;
};

// The model's fresh values and the commands' order rules.
TEST_F(L005ScenarioTest, ModelStartsSoakedAndCommandsChangeTheModelBeforeTheyNotify) {
    auto* c = WaitRainStopContainer::Instance();
    auto* m = c->GetModel<WaitRainAdamModel>();
    auto* p = c->GetModel<WaitRainPugModel>();
    ASSERT_TRUE(m && p);
    EXPECT_TRUE(m->isWet.Value());
    EXPECT_TRUE(m->isInRain.Value());
    EXPECT_FALSE(m->isSheltered.Value());
    EXPECT_EQ(m->viewState.Value(), EViewState::LookingAtStore);
    EXPECT_EQ(m->wetness.Value(), 1.0f);
    EXPECT_EQ(m->adamStanding.Value(), EAdamStanding::OutsideStore);
    EXPECT_EQ(m->shelterDryRate, 0.0003f);
    EXPECT_EQ(p->pugState.Value(), EPugState::Idle);

    // Holding the pug makes it Held whatever it was; the leaf and empty hands leave it alone.
    struct Row {
        EPugState before;
        EAdamHoldingStatus status;
        EPugState after;
    };
    for (const Row& row : {Row{EPugState::Chasing, EAdamHoldingStatus::HoldingPug, EPugState::Held},
                           Row{EPugState::ForcedChasing, EAdamHoldingStatus::HoldingPug, EPugState::Held},
                           Row{EPugState::Chasing, EAdamHoldingStatus::HoldingLeaf, EPugState::Chasing},
                           Row{EPugState::Idle, EAdamHoldingStatus::EmptyHanded, EPugState::Idle}}) {
        p->pugState.SetValue(row.before);
        RunIn(c, Command::SwitchAdamHoldingStatusCommand(row.status));
        EXPECT_EQ(p->pugState.Value(), row.after);
    }
    RunIn(c, Command::DropDogCommand({1, 2, 0}));
    EXPECT_EQ(p->pugState.Value(), EPugState::Chasing);

    // Soaking a drying Adam: isWet is heard first, while wetness still has its old value.
    m->isWet.SetValue(false);
    m->wetness.SetValue(0.4f);
    std::vector<std::string> heard;
    auto a = m->isWet.Subscribe([&](bool wet) { heard.push_back("wet " + std::to_string(wet) + " at " + std::to_string(m->wetness.Value())); });
    auto b = m->wetness.Subscribe([&](float w) { heard.push_back("wetness " + std::to_string(w)); });
    heard.clear();
    RunIn(c, Command::GetWetCommand());
    EXPECT_EQ(heard, (std::vector<std::string>{"wet 1 at 0.400000", "wetness 1.000000"}));
    heard.clear();
    RunIn(c, Command::GetWetCommand());
    EXPECT_TRUE(heard.empty()) << "a soaked Adam is soaked again without a word";
    a.Dispose();
    b.Dispose();

    // The same view again notifies nobody.
    int views = 0;
    auto v = m->viewState.Subscribe([&](EViewState) { ++views; });
    RunIn(c, Command::SwitchViewStateCommand(EViewState::LookingAtStore));
    EXPECT_EQ(views, 1) << "only the delivery at subscription";
    v.Dispose();
    c->Clear();
}

// The module's rates, stepped at the physics step: rain soaks in about 1.1 s (isWet a step
// later), the heater dries in 2 s (dry a step later), shelter or something held stops the rain.
TEST_F(L005ScenarioTest, WetnessFollowsTheRatesAtTheFixedStep) {
    Load();
    const float dt = engine::Time::fixedDeltaTime();
    struct Row {
        const char* what;
        float start;
        bool sheltered;
        EAdamHoldingStatus holding;
        bool heater;  // else rain
        int steps;
        float wetness;
        bool wet;
    };
    const Row rows[] = {
        {"rain, 55 steps: not yet full", 0.0f, false, EAdamHoldingStatus::EmptyHanded, false, 55, 0.99f, false},
        {"rain, 56 steps: full", 0.0f, false, EAdamHoldingStatus::EmptyHanded, false, 56, 1.0f, false},
        {"rain, one step more: wet", 0.0f, false, EAdamHoldingStatus::EmptyHanded, false, 57, 1.0f, true},
        {"rain under the awning", 0.5f, true, EAdamHoldingStatus::EmptyHanded, false, 100, 0.5f, false},
        {"rain holding the leaf", 0.5f, false, EAdamHoldingStatus::HoldingLeaf, false, 100, 0.5f, false},
        {"rain holding the pug", 0.5f, false, EAdamHoldingStatus::HoldingPug, false, 100, 0.5f, false},
        {"heater, 99 steps: nearly dry", 1.0f, false, EAdamHoldingStatus::EmptyHanded, true, 99, 0.01f, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        adam->isWet.SetValue(!row.heater ? false : true);
        adam->wetness.SetValue(row.start);
        adam->isSheltered.SetValue(row.sheltered);
        adam->adamHoldingStatus.SetValue(row.holding);
        for (int i = 0; i < row.steps; ++i) row.heater ? module->DryAtHeater(dt) : module->WetInRain(dt);
        EXPECT_NEAR(adam->wetness.Value(), row.wetness, 0.011f);
        EXPECT_EQ(adam->isWet.Value(), row.wet);
    }
    // At the heater a soaked Adam is dry after 2 s and not wet a step later (two, as the steps' sum
    // rounds in single precision).
    adam->isWet.SetValue(true);
    adam->wetness.SetValue(1.0f);
    int steps = 0;
    while (adam->isWet.Value() && steps < 200) {
        module->DryAtHeater(dt);
        ++steps;
    }
    EXPECT_GE(steps, 101);
    EXPECT_LE(steps, 102);
    EXPECT_EQ(adam->wetness.Value(), 0.0f);
    // Under a shelter Adam dries at 0.0003 a second.
    adam->wetness.SetValue(1.0f);
    for (int i = 0; i < 50; ++i) module->DryUnderShelter(dt);
    EXPECT_NEAR(adam->wetness.Value(), 1.0f - 0.0003f, 1e-5f);
    // Leaving the shop counts only during "Interaction".
    adam->adamStanding.SetValue(EAdamStanding::InsideStore);
    module->OnExitShop();
    EXPECT_EQ(adam->adamStanding.Value(), EAdamStanding::InsideStore) << "still in \"Introduction\"";
}

// The awning and the leaf share one shelter flag: leaving either clears it.
TEST_F(L005ScenarioTest, LeavingOneShelterWhileInsideTheOtherClearsTheFlag) {
    Load();
    ToInteraction();
    auto* leafArea = flow->leafArea.get();
    ASSERT_NE(leafArea, nullptr);
    // The kappa (and its leaf) stands under the awning; Adam steps in and out of the leaf's area.
    auto* kappa = flow->kappaEntity.get();
    kappa->SetPosition({6, -3.5f, 0});
    actor->transform().SetPosition({6, -5.2f, 0});
    StepSeconds(0.2);
    ASSERT_TRUE(adam->isSheltered.Value()) << "under the awning";
    actor->transform().SetPosition({6, -1.6f, 0});
    StepSeconds(0.2);
    ASSERT_TRUE(adam->isSheltered.Value()) << "under the awning and the leaf";
    actor->transform().SetPosition({6, -5.2f, 0});
    StepSeconds(0.2);
    EXPECT_FALSE(adam->isSheltered.Value()) << "left the leaf's area, still under the awning";
}

// The flow's clock, counted from "Interaction": the man at 47 s, the close-ups 50-54 s, the pug
// alerted at 54 s and forced to chase at 69 s, the kappa at 70 s (its sound at 71 s), "End" at
// 120 s; the rain's loudness is 0 1.5 s later; one end walk for the two rain systems, "Exit" 7 s
// after "End".
TEST_F(L005ScenarioTest, TheIdleRunFollowsTheRainClock) {
    Load();
    ToInteraction();
    const double t0 = interactionAt;
    auto carX = [&] { return engine::GameObject::Find("StreetCarBody")->transform().localPosition().x; };
    EXPECT_EQ(carX(), 30.0f) << "no car before its time";
    ASSERT_TRUE(StepUntil([&] { return pug->pugState.Value() == EPugState::Chasing; }, 60));
    const double alerted = Now();
    ASSERT_TRUE(StepUntil([&] { return pug->pugState.Value() == EPugState::ForcedChasing; }, 20));
    const double forced = Now();
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("End"); }, 60));
    const double end = Now();
    const float carAtEnd = carX();
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Exit"); }, 12));
    const double exit = Now();
    EXPECT_EQ(carX(), carAtEnd) << "the cars stand after \"End\"";

    EXPECT_NEAR(FirstLine("Man starts walking!") - t0, 47, 2 * kFrame);
    ASSERT_EQ(SoundTimes(Sounds::L005_Man_ZoomIn).size(), 1u);
    EXPECT_NEAR(SoundTimes(Sounds::L005_Man_ZoomIn)[0] - t0, 50, 3 * kFrame);
    EXPECT_NEAR(SoundTimes(Sounds::L005_Pug_ZoomIn)[0] - t0, 52, 3 * kFrame);
    EXPECT_NEAR(alerted - t0, 54, 3 * kFrame);
    EXPECT_NEAR(forced - t0, 69, 4 * kFrame);
    EXPECT_NEAR(FirstLine("Kappa starts walking!") - t0, 70, 2 * kFrame);
    ASSERT_EQ(SoundTimes(Sounds::L005_Kappa_Walk).size(), 1u);
    EXPECT_NEAR(SoundTimes(Sounds::L005_Kappa_Walk)[0] - t0, 71, 3 * kFrame);
    EXPECT_NEAR(end - t0, 120, 2 * kFrame);
    EXPECT_NEAR(exit - end, 3 + 4, 4 * kFrame);
    EXPECT_EQ(LinesWith(" [State Machine Log] - enter Exit ").size(), 1u) << "one end walk";
    EXPECT_EQ(SoundTimes(Sounds::L005_Car_Pass).size(), 2u) << "two drives past the car-sound trigger";
    auto rain = RtpcValues("L005_Rain_Volume");
    ASSERT_FALSE(rain.empty());
    EXPECT_EQ(rain.back().second, 0.0f);
    for (const char* key : {"L005_A0", "L005_A1", "L005_A2", "L005_A3"}) EXPECT_FALSE(Unlocked(key)) << key;
    for (const auto& error : Errors())
        EXPECT_NE(error.find("there is no scene named L006"), std::string::npos) << error;
}

// The close-up branch is chosen when the man starts: in the window view there is none, and the
// pug is alerted 3 s later; turning back to the street meanwhile changes nothing.
TEST_F(L005ScenarioTest, InTheWindowViewTheManAlertsThePugWithoutCloseUps) {
    Load();
    flow->timeUntilManWalks = 3.0f;
    ToInteraction();
    Send(Command::SwitchViewStateCommand(EViewState::LookingThroughWindow));
    ASSERT_TRUE(StepUntil([&] { return Logged("Man starts walking!"); }, 5));
    StepSeconds(1);
    Send(Command::SwitchViewStateCommand(EViewState::LookingAtStore));
    ASSERT_TRUE(StepUntil([&] { return pug->pugState.Value() == EPugState::Chasing; }, 5));
    EXPECT_NEAR(Now() - FirstLine("Man starts walking!"), 3, 3 * kFrame);
    EXPECT_TRUE(SoundTimes(Sounds::L005_Man_ZoomIn).empty());
    EXPECT_TRUE(SoundTimes(Sounds::L005_Pug_ZoomIn).empty());
}

// A scene without rain systems still ends: the end walk starts after the fade time.
TEST_F(L005ScenarioTest, WithoutRainSystemsTheLevelStillEnds) {
    Load();
    flow->rainParticles.clear();
    flow->timeUntilRainStop = 1.0f;
    ToInteraction();
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("End"); }, 3));
    const double end = Now();
    ASSERT_TRUE(StepUntil([&] { return Flow()->IsInState("Exit"); }, 10)) << "the level stays in \"End\"";
    EXPECT_NEAR(Now() - end, 3 + 4, 4 * kFrame);
}

// Adam's interaction, in priority order: the lockout, the window view, the pug, the leaf, petting.
TEST_F(L005ScenarioTest, AdamsInteractionFollowsItsPriority) {
    Load();
    ToInteraction();
    int* window = Count<Event::NotifyInWindowInteractionArgs>();
    int* drops = Count<Event::NotifyDropDogArgs>();
    int* blown = Count<Event::NotifyLeafBlownArgs>();
    auto* leaf = engine::FindObjectOfType<LeafController>();
    ASSERT_NE(leaf, nullptr);
    struct Row {
        const char* what;
        bool lockout;
        EViewState view;
        EAdamHoldingStatus holding;
        bool petting;
        int window, drops, blown;
        EAdamHoldingStatus after;
    };
    const Row rows[] = {
        {"lockout", true, EViewState::LookingThroughWindow, EAdamHoldingStatus::HoldingPug, false, 0, 0, 0, EAdamHoldingStatus::HoldingPug},
        {"window", false, EViewState::LookingThroughWindow, EAdamHoldingStatus::HoldingPug, false, 1, 0, 0, EAdamHoldingStatus::HoldingPug},
        {"leaf", false, EViewState::LookingAtStore, EAdamHoldingStatus::HoldingLeaf, false, 0, 0, 1, EAdamHoldingStatus::EmptyHanded},
        {"pug", false, EViewState::LookingAtStore, EAdamHoldingStatus::HoldingPug, false, 0, 1, 0, EAdamHoldingStatus::EmptyHanded},
        {"petting", false, EViewState::LookingAtStore, EAdamHoldingStatus::EmptyHanded, true, 0, 0, 0, EAdamHoldingStatus::EmptyHanded},
    };
    actor->kappaLeafController = leaf;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        adam->viewState.SetValue(row.view);
        adam->adamHoldingStatus.SetValue(row.holding);
        actor->interactionLockout = row.lockout;
        actor->isPetting = row.petting;
        *window = *drops = *blown = 0;
        actor->PerformInteraction();
        EXPECT_EQ(*window, row.window);
        EXPECT_EQ(*drops, row.drops);
        EXPECT_EQ(*blown, row.blown);
        EXPECT_EQ(adam->adamHoldingStatus.Value(), row.after);
    }
}

// At exactly the left marker's x the centre heater target is chosen; left of it, the left one.
TEST_F(L005ScenarioTest, TheHeaterTargetFollowsAdamsPlace) {
    Load();
    ToInteraction();
    const float marker = actor->leftHeaterMarker->position().x;
    for (float x : {marker, marker - 0.5f}) {
        SCOPED_TRACE(x);
        actor->transform().SetPosition({x, -3.5f, 0});
        actor->WalkToHeater();
        const bool left = actor->leftHeaterPath->IsWalking();
        EXPECT_EQ(left, x < marker);
        EXPECT_EQ(actor->centerHeaterPath->IsWalking(), !(x < marker));
        StepSeconds(1.5);
    }
}

// Two splashes within 1.5 s soak Adam twice and start two unlock timers: both log the unlock of
// "L005_A0"; a splash after the unlock starts none; a splash that misses him does nothing.
TEST_F(L005ScenarioTest, SplashesSoakAdamAndEachOneBeforeTheUnlockLogsIt) {
    Load();
    ToInteraction();
    ASSERT_TRUE(StepUntil([&] { return !adam->isWet.Value(); }, 5)) << "Adam dries at the heater";
    auto* splash = flow->carSplashArea.get();
    actor->OnPourWater(splash);
    EXPECT_FALSE(adam->isWet.Value()) << "the heater is outside the splash area";
    actor->transform().SetPosition(splash->transform().position());
    StepSeconds(0.1);
    adam->adamHoldingStatus.SetValue(EAdamHoldingStatus::HoldingLeaf);
    actor->OnPourWater(splash);
    EXPECT_TRUE(adam->isWet.Value()) << "holding the leaf does not keep a splash off";
    StepSeconds(0.5);
    actor->transform().SetPosition(splash->transform().position());  // he drifts meanwhile
    actor->OnPourWater(splash);
    StepSeconds(2);
    EXPECT_EQ(LinesWith("Achievement: L005_A0 is unlocked!").size(), 2u);
    EXPECT_TRUE(Unlocked("L005_A0"));
    actor->transform().SetPosition(splash->transform().position());
    actor->OnPourWater(splash);
    StepSeconds(2);
    EXPECT_EQ(LinesWith("Achievement: L005_A0 is unlocked!").size(), 2u) << "the flag is set";
}

// Drops left of the first waypoint shorten the pug's path for good; a forced chase while held
// makes Adam drop it, running again.
TEST_F(L005ScenarioTest, ThePugsPathShortensAndAForcedChaseDropsIt) {
    Load();
    ToInteraction();
    auto& path = *pugView->path;
    const auto first = path.waypoints.front();
    Send(Command::DropDogCommand({first.x + 1, first.y, 0}));
    EXPECT_EQ(path.waypoints.size(), 3u) << "dropped right of the first waypoint";
    Send(Command::DropDogCommand({first.x - 1, first.y, 0}));
    EXPECT_EQ(path.waypoints.size(), 2u);
    Send(Command::SwitchAdamHoldingStatusCommand(EAdamHoldingStatus::HoldingPug));
    EXPECT_FALSE(pugView->gameObject().activeSelf()) << "the held pug leaves the street";
    Send(Command::DogForceChaseCommand());
    EXPECT_EQ(pug->pugState.Value(), EPugState::Chasing);
    EXPECT_EQ(adam->adamHoldingStatus.Value(), EAdamHoldingStatus::EmptyHanded);
    EXPECT_TRUE(pugView->gameObject().activeSelf());
}

// The window game through its states.
TEST_F(L005ScenarioTest, TheWindowGameRunsThroughItsStates) {
    Load();
    ToInteraction();
    hand->preGameTime = 1.0f;
    Send(Command::SwitchViewStateCommand(EViewState::LookingThroughWindow));
    ASSERT_TRUE(StepUntil([&] { return hand->state == EBulletGameState::PreGame; }, 5));
    StepSeconds(0.2);
    EXPECT_TRUE(hand->IsCountingDown());
    EXPECT_TRUE(Logged("Entered window: restarting timer.")) << "the hit box, switched on inside the window area, enters it";
    // Out of the window area the countdown stops; back in, it starts from the full time.
    hand->OnWindowExit(engine::GameObject::Find("WindowArea")->GetComponent<engine::BoxCollider2D>());
    EXPECT_FALSE(hand->IsCountingDown());
    StepSeconds(1.5);
    EXPECT_EQ(hand->state, EBulletGameState::PreGame);
    hand->OnWindowEnter(engine::GameObject::Find("WindowArea")->GetComponent<engine::BoxCollider2D>());
    StepSeconds(0.5);
    hand->OnRainCollision();
    EXPECT_TRUE(Logged("Hit by rain! Restarting timer..."));
    StepSeconds(0.7);
    EXPECT_EQ(hand->state, EBulletGameState::PreGame) << "the hit restarted the countdown";
    ASSERT_TRUE(StepUntil([&] { return hand->state == EBulletGameState::Enabled; }, 1));
    EXPECT_TRUE(Unlocked("L005_A2"));
    StepSeconds(0.6);
    EXPECT_NEAR(hand->DropletSlider(), 1.0f, 1e-4f);
    // Closing while the game runs crashes the plane; the crash ending after the closing move
    // leaves the game shut (no countdown on the street).
    hand->CloseBulletGame();
    EXPECT_EQ(hand->state, EBulletGameState::HandTweening);
    EXPECT_FALSE(SoundTimes(Sounds::L005_Plane_Crash).empty());
    hand->CloseBulletGame();
    EXPECT_TRUE(Logged("Bullet game already closing!"));
    ASSERT_TRUE(StepUntil([&] { return adam->viewState.Value() == EViewState::LookingAtStore; }, 5));
    StepSeconds(hand->crashTime + 0.5);
    EXPECT_EQ(hand->state, EBulletGameState::Disabled);
    EXPECT_FALSE(hand->IsCountingDown());
    StepSeconds(2);
    EXPECT_EQ(hand->state, EBulletGameState::Disabled);
    EXPECT_EQ(LinesWith("Achievement: L005_A2 is unlocked!").size(), 1u);
}

// With one coin only the walls of rain never start; collecting it wins at once (500004, no
// 500007), and winning twice unlocks "L005_A3" once.
TEST_F(L005ScenarioTest, OneCoinWinsWithoutRainWalls) {
    Load();
    ToInteraction();
    hand->coinControllers.resize(1);
    hand->preGameTime = 0.5f;
    auto* pattern = hand->rainPattern.get();
    auto* coin = hand->coinControllers[0].get();
    Send(Command::SwitchViewStateCommand(EViewState::LookingThroughWindow));
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(StepUntil([&] { return hand->state == EBulletGameState::Enabled; }, 5));
        StepSeconds(0.3);
        hand->TryCollectCoin(coin->gameObject().GetComponent<engine::CircleCollider2D>());
        EXPECT_EQ(hand->state, EBulletGameState::PreGame);
        EXPECT_FALSE(pattern->gameObject().activeSelf()) << "no walls of rain";
    }
    EXPECT_EQ(SoundTimes(Sounds::L005_Coins_AllCollected).size(), 2u);
    EXPECT_TRUE(SoundTimes(Sounds::L005_Coin_Collected).empty());
    EXPECT_EQ(LinesWith("Achievement: L005_A3 is unlocked!").size(), 1u);
    EXPECT_EQ(LinesWith("Achievement: L005_A2 is unlocked!").size(), 1u);
}

}  // namespace


// The street's rain, as the player sees it: each drop a falling streak, not a speck. What the rain
// adds to the frame (the frame with it less the frame without it) runs several times longer than
// it is wide around the drops.
namespace {
int DiffRun(const engine::RenderTexture& with, const std::vector<engine::Color>& without, int x, int y, int dx, int dy) {
    const int w = with.width(), h = with.height();
    int n = 0;
    for (int i = 1; i < 200; ++i) {
        const int px = x + dx * i, py = y + dy * i;
        if (px < 0 || py < 0 || px >= w || py >= h) break;
        const engine::Color a = with.DevicePixel(px, py), b = without[static_cast<size_t>(px + py * w)];
        if (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.03f) break;
        ++n;
    }
    return n;
}
}  // namespace

TEST_F(L005ScenarioTest, TheRainFallsInStreaks) {
    LoadLevel("L005");
    StepSeconds(2.0);
    engine::ParticleSystem* rain = nullptr;
    for (auto* ps : engine::FindObjectsOfType<engine::ParticleSystem>())
        if (ps->gameObject().name() == "StreetRain") rain = ps;
    ASSERT_TRUE(rain);
    ASSERT_GT(rain->particleCount(), 20);
    auto* renderer = rain->gameObject().GetComponent<engine::ParticleSystemRenderer>();
    renderer->SetEnabled(false);
    engine::FrameRender::Render();
    auto screen = engine::Graphics::ScreenBuffer();
    std::vector<engine::Color> without(static_cast<size_t>(screen->width() * screen->height()));
    for (int y = 0; y < screen->height(); ++y)
        for (int x = 0; x < screen->width(); ++x) without[static_cast<size_t>(x + y * screen->width())] = screen->DevicePixel(x, y);
    renderer->SetEnabled(true);
    engine::FrameRender::Render();

    engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    const engine::Transform* space = rain->simulationTransform();
    int seen = 0, streaks = 0;
    for (const auto& p : rain->particles()) {
        const engine::Vector3 world = space ? space->localToWorldMatrix().MultiplyPoint3x4(p.position) : p.position;
        const engine::Vector3 at = camera->WorldToScreenPoint(world);
        const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
        if (x < 20 || y < 60 || x >= screen->width() - 20 || y >= screen->height() - 60) continue;
        const engine::Color a = screen->DevicePixel(x, y), b = without[static_cast<size_t>(x + y * screen->width())];
        if (std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.03f) continue;  // behind something
        ++seen;
        const int tall = 1 + DiffRun(*screen, without, x, y, 0, 1) + DiffRun(*screen, without, x, y, 0, -1);
        const int wide = 1 + DiffRun(*screen, without, x, y, 1, 0) + DiffRun(*screen, without, x, y, -1, 0);
        if (tall >= 20 && tall >= 3 * wide) ++streaks;
    }
    ASSERT_GT(seen, 5) << "no drop is seen";
    EXPECT_GT(streaks, seen / 2) << streaks << " of " << seen << " drops seen are streaks";
}
