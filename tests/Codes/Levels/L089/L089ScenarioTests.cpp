// Level "L089" played headless: the sound remap and the bowl's choice as tables, the fresh
// container and cameras, the soup's start at "Interaction" and its end (also on a level landing
// on exactly 0), the buoyancy band, cooking times, a soluble piece lifted out, the tongs by their
// motors, the chocolate carried into the soup by the tongs' grip with its sounds in order, the
// tower's mark over frames, three pieces stacked into a tower and the tower after a dissolved piece.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Codes/Levels/L089/Container/CookingContainer.h"
#include "Codes/Levels/L089/Container/ViewController/ClippableItemController.h"
#include "Codes/Levels/L089/Container/ViewController/FoodTowerControllers.h"
#include "Codes/Levels/L089/Container/ViewController/SoupControllers.h"
#include "Codes/Levels/L089/Container/ViewController/VcamControllers.h"
#include "Codes/Levels/L089/CookingMainActorController.h"
#include "Codes/Levels/L089/Gameplay/L089SoundControl.h"
#include "Codes/Levels/L089/L089LevelFlow.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/UISystem/UICommands.h"
#include "Codes/Modules/UISystem/UISystemContainer.h"
#include "MorvLib/Module/SimpleEvent/SimpleEvent.h"
#include "engine/audio/ShortId.h"
#include "engine/audio/SoundEngine.h"
#include "engine/scene/GameObject.h"
#include "scenes/L089/L089Scene.h"

namespace {

using namespace Codes::Levels::L089;
using namespace Codes::Levels::L089::Container::ViewController;
using Codes::Levels::L089::Gameplay::L089SoundControl;
using Codes::Levels::L089::Gameplay::VcamTrigger;
using Container::CookingContainer;
using MorvLib::Types::MinMaxFloat;

TEST(L089SoundRemap, TopClampedLinearWithoutBottomClamp) {
    struct Case {
        float v;
        MinMaxFloat in;
        MinMaxFloat out;
        float expected;
    };
    const Case cases[] = {
        {20.0f, {0, 20}, {0, 100}, 100.0f}, {35.0f, {0, 20}, {0, 100}, 100.0f}, {5.0f, {0, 20}, {0, 100}, 25.0f},
        {10.0f, {0, 10}, {0, 100}, 100.0f}, {2.5f, {0, 10}, {0, 100}, 25.0f},   {0.9f, {0, 1}, {0, 1}, 0.9f},
        {1.0f, {0, 1}, {0, 1}, 1.0f},       {-1.0f, {0, 10}, {0, 100}, -10.0f},
    };
    for (const auto& c : cases) EXPECT_NEAR(L089SoundControl::Remap(c.v, c.in, c.out), c.expected, 1e-4f) << c.v;
}

TEST(L089Bowl, ChocolateAndPepperChooseTheBowl) {
    using B = EndStateSoupColorController::EBowl;
    struct Case {
        float c, p;
        B bowl;
    };
    const Case cases[] = {{0.5f, 0, B::Chocolate}, {3.0f, 1.49f, B::Chocolate}, {0, 0.2f, B::Pepper},
                          {0.5f, 1.5f, B::Pepper},  {2.0f, 4.0f, B::Pepper},     {0, 0, B::Default}};
    for (const auto& c : cases) EXPECT_EQ(EndStateSoupColorController::ChooseBowl(c.c, c.p), c.bowl) << c.c << " " << c.p;
}

class L089ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L089");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 4.0));
    }
    ClippableItemController& Piece(const std::string& name) {
        auto* go = engine::GameObject::Find(name);
        EXPECT_NE(go, nullptr) << name;
        return *go->GetComponent<ClippableItemController>();
    }
    // The soup held still: its own frame step stopped, so a case steps it by hand.
    SoupTriggerController& StillSoup() {
        auto& soup = Find<SoupTriggerController>();
        soup.SetEnabled(false);
        return soup;
    }
    size_t Count(const std::string& line) const { return LinesWith(line).size(); }
};

TEST_F(L089ScenarioTest, StartsWithTheMiddleCameraMusicAndTheSoupOnlyAtInteraction) {
    LoadLevel("L089");
    EXPECT_EQ(CookingContainer::LiveModel()->VcamState.Value(), EVcamState::Middle);
    auto& flow = Find<L089LevelFlow>();
    ASSERT_FALSE(flow.camTriggers.empty());
    auto* soupObject = &flow.camTriggers.back()->gameObject();
    ASSERT_NE(soupObject->GetComponent<SoupTriggerController>(), nullptr);
    EXPECT_FALSE(soupObject->activeSelf()) << "the soup waits for the player";
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 4.0));
    StepSeconds(0.1);
    EXPECT_TRUE(soupObject->activeSelf());
    EXPECT_FALSE(SoundTimes(8900003).empty()) << "the music at Entry";
    auto& master = Find<VcamMasterController>();
    EXPECT_TRUE(master.middleVcam->gameObject().activeSelf());
    EXPECT_FALSE(master.leftVcam->gameObject().activeSelf());
    EXPECT_FALSE(master.rightVcam->gameObject().activeSelf());
    EXPECT_TRUE(Logged("L089LevelFlow: OnEnterInteraction"));
}

TEST_F(L089ScenarioTest, TheCameraTableAndAnOutOfRangeTrigger) {
    Load();
    auto& master = Find<VcamMasterController>();
    struct Case {
        EVcamState state;
        bool left, middle, right;
    };
    const Case cases[] = {{EVcamState::Left, true, false, false},
                          {EVcamState::Right, false, false, true},
                          {static_cast<EVcamState>(7), false, false, true},
                          {EVcamState::Middle, false, true, false}};
    for (const auto& c : cases) {
        master.OnVcamStateChanged(c.state);
        EXPECT_EQ(master.leftVcam->gameObject().activeSelf(), c.left) << static_cast<int>(c.state);
        EXPECT_EQ(master.middleVcam->gameObject().activeSelf(), c.middle) << static_cast<int>(c.state);
        EXPECT_EQ(master.rightVcam->gameObject().activeSelf(), c.right) << static_cast<int>(c.state);
    }
    auto& zone = Find<VcamTrigger>();
    auto* camera = zone.Vcams.at(0).get();
    zone.ShowOnlyVcam(0);
    EXPECT_TRUE(camera->gameObject().activeSelf());
    zone.ShowOnlyVcam(1);
    EXPECT_FALSE(camera->gameObject().activeSelf()) << "an index past the list hides them all";
}

// The scene's soup loses 0.05 of its water a second at full heat: about 19 s of boiling.
TEST_F(L089ScenarioTest, DoingNothingBoilsAwayInAboutTwentySecondsAndEndsOnce) {
    Load();
    ASSERT_TRUE(StepUntil([this] { return Logged("soup is boiling!"); }, 1.5));
    EXPECT_FALSE(StepUntil([this] { return Flow()->IsInState("End"); }, 18.5)) << "not before 19 s of boiling";
    ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("End"); }, 1.0));
    StepSeconds(1.0);
    EXPECT_EQ(Count("TO END"), 1u);
    EXPECT_EQ(Count("[State Machine Log] - enter End"), 1u);
    auto& bowl = Find<EndStateSoupColorController>();
    EXPECT_TRUE(bowl.spritesHolder->gameObject().activeSelf());
    EXPECT_EQ(bowl.soupSpriteRenderer->sprite(), bowl.defaultSoupSprite);
    EXPECT_FALSE(bowl.foodSpriteRenderer->gameObject().activeSelf()) << "no food lay in the pot";
    auto& flow = Find<L089LevelFlow>();
    EXPECT_FALSE(flow.openingCutscene->gameObject().activeSelf());
    EXPECT_TRUE(flow.endingCutscene->gameObject().activeSelf());
}

// A water level that lands on exactly 0 ends the soup as one that passes below it.
TEST_F(L089ScenarioTest, AWaterLevelLandingOnZeroEndsTheSoup) {
    Load();
    auto& soup = StillSoup();
    soup.currentSoupTemperature = 1.0f;
    soup.waterLevelIndicatorDecreaseSpeed = 0.25f;
    soup.waterLevel = 0.25f;
    soup.Step(1.0f);
    EXPECT_EQ(soup.waterLevel, 0.0f);
    EXPECT_TRUE(soup.HasSentEnd());
    StepSeconds(0.1);
    EXPECT_EQ(Count("TO END"), 1u);
    EXPECT_TRUE(Flow()->IsInState("End"));
    soup.Step(1.0f);
    EXPECT_EQ(Count("TO END"), 1u) << "once";
}

TEST_F(L089ScenarioTest, CoolingStopsTheBoilAndTheTemperatureStaysInRange) {
    Load();
    auto& soup = StillSoup();
    soup.currentSoupTemperature = 1.0f;
    soup.DecreaseTemperature(0.05f);
    EXPECT_NEAR(soup.currentSoupTemperature, 0.95f, 1e-5f);
    EXPECT_TRUE(Logged("soup is not boiling!"));
    soup.DecreaseTemperature(3.0f);
    EXPECT_EQ(soup.currentSoupTemperature, 0.0f);
    for (int i = 0; i < 700; ++i) soup.Step(1.0f / 60);
    EXPECT_EQ(soup.currentSoupTemperature, 1.0f);
}

TEST_F(L089ScenarioTest, TheBuoyancyBandHasThreeZones) {
    Load();
    auto& piece = Piece("Basic1");
    piece.floatForce = 5.0f;
    const float h = 0.0f, r = piece.itemRadius;
    const auto above = piece.BuoyancyAt(h + r + 0.01f, h);
    EXPECT_EQ(above.force, 0.0f);
    EXPECT_EQ(above.drag, piece.inAirDrag);
    const auto half = piece.BuoyancyAt(h, h);
    EXPECT_NEAR(half.force, 2.5f, 1e-5f);
    EXPECT_NEAR(half.drag, (piece.inAirDrag + piece.inSoupDrag) / 2, 1e-5f);
    const auto under = piece.BuoyancyAt(h - r, h);
    EXPECT_EQ(under.force, 5.0f);
    EXPECT_EQ(under.drag, piece.inSoupDrag);
}

TEST_F(L089ScenarioTest, CookingTakesAThirdOfASecondBoilingAndAboutPointEightThreeCold) {
    Load();
    auto& soup = StillSoup();
    struct Case {
        float temperature;
        float seconds;
    };
    for (const Case c : {Case{1.0f, 1.0f / 3}, Case{0.0f, 0.8333f}}) {
        auto& piece = Piece("Basic4");
        piece.SetEnabled(false);
        piece.cookProgress = 0;
        piece.isWellCooked = false;
        piece.floatForce = piece.floatForceMin;
        piece.soup = &soup;
        soup.currentSoupTemperature = c.temperature;
        int frames = 0;
        while (!piece.isWellCooked && frames < 600) {
            piece.Cook(1.0f / 600);
            ++frames;
        }
        EXPECT_NEAR(frames / 600.0f, c.seconds, 0.01f) << c.temperature;
        EXPECT_EQ(piece.floatForce, piece.floatForceMax);
    }
}

TEST_F(L089ScenarioTest, ASolublePieceLiftedOutHalfCookedStaysHalfSize) {
    Load();
    auto& piece = Piece("Soluble");
    piece.SetEnabled(false);
    piece.soup = nullptr;
    piece.cookProgress = 0.5f;
    piece.Cook(1.0f / 60);
    piece.FixedUpdate();
    piece.FixedUpdate();
    EXPECT_NEAR(piece.transform().localScale().x, 0.5f, 1e-5f);
    const auto c = piece.spriteRenderer->color();
    EXPECT_NEAR(c.r, (piece.rawColor.r + piece.wellCookedColor.r) / 2, 1e-4f);
    EXPECT_NEAR(c.b, (piece.rawColor.b + piece.wellCookedColor.b) / 2, 1e-4f);
}

TEST_F(L089ScenarioTest, TheTongsCloseAndOpenByTheirMotorsAlone) {
    Load();
    auto& tongs = Find<CookingMainActorController>();
    const float torque = tongs.tongsLeft->motor().maxMotorTorque;
    tongs.PerformInteraction(true);
    EXPECT_EQ(tongs.tongsLeft->motor().motorSpeed, -100.0f);
    EXPECT_EQ(tongs.tongsRight->motor().motorSpeed, 100.0f);
    EXPECT_EQ(tongs.tongsLeft->motor().maxMotorTorque, torque) << "only the speed changes";
    EXPECT_TRUE(Logged("Clip"));
    EXPECT_EQ(SoundTimes(8900004).size(), 1u);
    StepSeconds(0.5);
    EXPECT_EQ(SoundTimes(8900004).size(), 1u) << "a held button does not repeat";
    EXPECT_NEAR(tongs.tongsLeftRb->localPosition().x, tongs.tongsLeftHome.x, 1e-4f);
    EXPECT_NEAR(tongs.tongsRightRb->localPosition().y, tongs.tongsRightHome.y, 1e-4f);
    tongs.PerformInteraction(false);
    tongs.PerformInteraction(false);
    EXPECT_EQ(tongs.tongsLeft->motor().motorSpeed, 100.0f);
    EXPECT_EQ(tongs.tongsRight->motor().motorSpeed, -100.0f);
    EXPECT_EQ(SoundTimes(8900002).size(), 2u) << "a release alone still opens and plays";
}

// The mark passes one piece a frame: each piece first reports last frame's mark, then works out
// its own from the base and the pieces it touches.
TEST_F(L089ScenarioTest, TheTowerMarkClimbsOverFrames) {
    Load();
    StepSeconds(0.1);
    std::vector<BuildTowerSingleFoodController*> pile;
    for (const char* name : {"Basic1", "Basic2", "Basic3"}) {
        auto* piece = engine::GameObject::Find(name)->GetComponent<BuildTowerSingleFoodController>();
        ASSERT_NE(piece, nullptr);
        piece->SetEnabled(false);
        piece->touchingFoods.clear();
        piece->isBuildingTower = false;
        piece->isOnTowerBase = false;
        pile.push_back(piece);
    }
    pile[0]->isOnTowerBase = true;
    pile[0]->touchingFoods.emplace_back(pile[1]);
    pile[1]->touchingFoods.emplace_back(pile[0]);
    pile[1]->touchingFoods.emplace_back(pile[2]);
    pile[2]->touchingFoods.emplace_back(pile[1]);
    // Top first: each frame the mark climbs one piece.
    const auto frame = [&] {
        for (int i = 2; i >= 0; --i) pile[static_cast<size_t>(i)]->Update();
    };
    frame();
    EXPECT_TRUE(pile[0]->IsBuildingTower());
    EXPECT_FALSE(pile[1]->IsBuildingTower());
    frame();
    EXPECT_TRUE(pile[1]->IsBuildingTower());
    EXPECT_FALSE(pile[2]->IsBuildingTower());
    frame();
    EXPECT_TRUE(pile[2]->IsBuildingTower());
    // Lifted off the base together, the two lower pieces keep each other marked.
    pile[0]->isOnTowerBase = false;
    frame();
    EXPECT_TRUE(pile[0]->IsBuildingTower());
    EXPECT_TRUE(pile[1]->IsBuildingTower());
    auto& master = Find<FoodTowerMasterController>();
    EXPECT_EQ(master.towerFoods.size(), 3u);
}

// A dissolved piece takes only its own handler of the completion with it, and leaves the zone's
// list, so it never keeps the zone's timer running.
TEST_F(L089ScenarioTest, ADissolvedPieceLeavesTheTowerWorking) {
    Load();
    StepSeconds(0.1);
    auto* soluble = engine::GameObject::Find("Soluble");
    auto* gone = soluble->GetComponent<BuildTowerSingleFoodController>();
    auto& zone = Find<FoodTowerAchieveController>();
    zone.SetEnabled(false);
    zone.foodsInZone.emplace_back(gone);
    auto* b1 = engine::GameObject::Find("Basic1")->GetComponent<BuildTowerSingleFoodController>();
    b1->touchingFoods.emplace_back(gone);
    engine::Destroy(*soluble);
    StepSeconds(0.1);
    zone.Hold(0.5f);
    EXPECT_TRUE(zone.foodsInZone.empty());
    EXPECT_EQ(zone.holdTimer, 0.0f) << "a gone piece keeps no timer running";
    b1->Update();
    EXPECT_FALSE(b1->IsBuildingTower());
    // The completion still reaches every piece and the base.
    zone.foodsInZone.emplace_back(b1);
    zone.Hold(2.0f);
    StepSeconds(0.05);
    EXPECT_TRUE(Logged("Food tower is built!"));
    EXPECT_TRUE(Logged("Achievement: L089_A2 is unlocked!"));
    EXPECT_TRUE(b1->isTowerBuilt);
    EXPECT_TRUE(engine::GameObject::Find("Basic3")->GetComponent<BuildTowerSingleFoodController>()->isTowerBuilt);
    EXPECT_TRUE(Find<FoodTowerMasterController>().isTowerBuilt);
}

// The tower in the kitchen: three pieces set one on the other on the base (as a route may place
// them); the mark climbs through the contacts, and the top piece held 2 s in the height zone
// builds the tower once.
TEST_F(L089ScenarioTest, ThreePiecesStackedOnTheBaseBuildTheTowerAfterTwoSeconds) {
    Load();
    float y = Scenes::L089::kTowerBase.y;
    for (const char* name : {"Basic1", "Basic2", "Basic3"}) {
        auto& piece = Piece(name);
        piece.rigidbody2D->SetPosition({Scenes::L089::kTowerBase.x, y});
        piece.rigidbody2D->SetVelocity({0, 0});
        y += Scenes::L089::kPieceSize + 0.01f;
    }
    StepSeconds(1.5);
    EXPECT_FALSE(Logged("Food tower is built!")) << "not before the top piece has stood 2 s";
    ASSERT_TRUE(StepUntil([this] { return Logged("Food tower is built!"); }, 1.5));
    StepSeconds(1.0);
    EXPECT_EQ(Count("Food tower is built!"), 1u);
    EXPECT_EQ(Count("Achievement: L089_A2 is unlocked!"), 1u);
    EXPECT_TRUE(Unlocked("L089_A2"));
    EXPECT_TRUE(Find<FoodTowerMasterController>().isTowerBuilt);
}

// Two pieces on the base are not a tower: the height zone stands clear of a two-piece pile (its
// top face rests at the height of the zone's lower edge otherwise, and the touch counts), so only
// a third piece reaches it.
TEST_F(L089ScenarioTest, TwoPiecesStackedOnTheBaseAreNoTower) {
    Load();
    float y = Scenes::L089::kTowerBase.y;
    for (const char* name : {"Basic1", "Basic2"}) {
        auto& piece = Piece(name);
        piece.rigidbody2D->SetPosition({Scenes::L089::kTowerBase.x, y});
        piece.rigidbody2D->SetVelocity({0, 0});
        y += Scenes::L089::kPieceSize + 0.01f;
    }
    StepSeconds(3.0);
    EXPECT_TRUE(Find<FoodTowerAchieveController>().foodsInZone.empty());
    EXPECT_FALSE(Logged("Food tower is built!"));
}

// The player's path, by the motors and the grip alone: down onto the chocolate, squeeze, lift,
// carry it over the pot, let go. The chocolate must ride between the arms all the way (the arms'
// home places are their hinges, so the per-frame reset does not pull them off the piece) and fall
// into the soup: the clip and release sounds, then the drop's parameter before the drop itself;
// "L089_A0" unlocked once (one notice), even when the chocolate falls in a second time, which
// asks for the unlock again and logs its line again.
TEST_F(L089ScenarioTest, TheTongsCarryTheChocolateIntoTheSoupByTheirGripAlone) {
    Load();
    auto& tongs = Find<CookingMainActorController>();
    auto& chocolate = Piece("Chocolate");
    auto& soup = Find<SoupTriggerController>();
    auto* recorder = engine::audio::SoundEngine::Current().recorder();
    ASSERT_NE(recorder, nullptr);
    recorder->ClearCalls();
    std::vector<std::string> notices;
    Codes::Modules::UISystem::UISystemContainer::Container()->RegisterEvent(
        MorvLib::Module::SimpleEvent::SimpleEvent<Codes::Modules::UISystem::NotifyUnlockAchievementArg>::Create(
            [&notices](MorvLib::Module::SimpleEvent::Sender, const Codes::Modules::UISystem::NotifyUnlockAchievementArg& a) {
                notices.push_back(a.achievementKey);
            }));
    tongs.PerformMove({0, -1});
    ASSERT_TRUE(StepUntil([&] { return tongs.transform().position().y < 2.1f; }, 2.0)) << "the arms reach the counter";
    tongs.PerformMove({0, 0});
    StepSeconds(0.2);
    tongs.PerformInteraction(true);
    StepSeconds(0.3);
    tongs.PerformMove({0, 1});
    StepSeconds(0.6);
    EXPECT_GT(chocolate.transform().position().y, 1.5f) << "lifted with the tongs";
    tongs.PerformMove({1, 0});
    ASSERT_TRUE(StepUntil([&] { return tongs.transform().position().x >= 0.0f; }, 3.0));
    tongs.PerformMove({0, 0});
    StepSeconds(0.2);
    EXPECT_NEAR(chocolate.transform().position().x, tongs.transform().position().x, 0.5f) << "carried over the pot";
    EXPECT_GT(chocolate.transform().position().y, 1.5f) << "still held";
    EXPECT_FALSE(Logged("L089_A0"));
    tongs.PerformInteraction(false);
    ASSERT_TRUE(StepUntil([this] { return Logged("Achievement: L089_A0 is unlocked!"); }, 2.0)) << "it falls into the soup";
    EXPECT_TRUE(chocolate.IsInSoup());
    EXPECT_TRUE(Logged("soup is not boiling!"));

    const auto id = [](const char* name) { return std::to_string(engine::audio::ShortId::Compute(name)); };
    const std::string clip = id("Play_L089_Tongs_Clip"), release = id("Play_L089_Tongs_Release");
    const std::string drop = id("Play_L089_Water_Drop"), dropParameter = id("L089_Water_Drop");
    std::vector<std::string> order;
    float dropValue = -1.0f;
    for (const auto& call : recorder->calls()) {
        if (call.args.empty()) continue;
        if (call.name == "PostEvent" && call.args[0] == clip) order.emplace_back("clip");
        if (call.name == "PostEvent" && call.args[0] == release) order.emplace_back("release");
        if (call.name == "PostEvent" && call.args[0] == drop) order.emplace_back("drop");
        if (call.name == "SetRtpcValue" && call.args[0] == dropParameter) {
            order.emplace_back("drop parameter");
            dropValue = std::stof(call.args[1]);
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"clip", "release", "drop parameter", "drop"}));
    EXPECT_GT(dropValue, 0.0f);
    EXPECT_LE(dropValue, 100.0f);

    EXPECT_EQ(notices, std::vector<std::string>{"L089_A0"});
    EXPECT_TRUE(Unlocked("L089_A0"));

    // Lifted out and dropped in again: the drop sounds again, the achievement is not unlocked anew.
    chocolate.rigidbody2D->SetPosition({0, soup.GetSoupHeight() + 3.0f});
    chocolate.rigidbody2D->SetVelocity({0, 0});
    StepSeconds(1.5);
    EXPECT_TRUE(chocolate.IsInSoup());
    EXPECT_EQ(SoundTimes(8900005).size(), 2u);
    EXPECT_EQ(Count("Achievement: L089_A0 is unlocked!"), 2u);
    EXPECT_EQ(notices, std::vector<std::string>{"L089_A0"});
}

}  // namespace
