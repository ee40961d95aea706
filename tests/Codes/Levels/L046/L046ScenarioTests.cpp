// Level "L046" played headless and seeded, in its authored scene: the flow's panels, Adam's cup
// (the wine amount and its cap, the cup-angle table, drinks and the drunk face), Johnny's states
// (a leave and return within 3 s, the drink-count table), the memory's reveal threshold, the
// wine spawner's cadence and its stop at the count, the boat's buoyancy quotient and tilt, the
// glass's drain and its time-out, and the boom box's beat.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/L046/BoomBoxIdleEffects.h"
#include "Codes/Levels/L046/Container/PartyDrinkContainer.h"
#include "Codes/Levels/L046/Container/ViewController/AdamOnBoatController.h"
#include "Codes/Levels/L046/Container/ViewController/FluidContainerController.h"
#include "Codes/Levels/L046/Container/ViewController/JohnnyDrinkController.h"
#include "Codes/Levels/L046/Container/ViewController/MemoryScratchController.h"
#include "Codes/Levels/L046/Container/ViewController/WineSpawner.h"
#include "Codes/Levels/L046/L046LevelFlow.h"
#include "Codes/Levels/L046/PartyDrinkMainActorController.h"
#include "Codes/Levels/L046/ThrowUpLineControl.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "MorvLib/MVCContainer/Listen.h"
#include "engine/input/InputSystem.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/postfx/Volume.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "scenes/L046/L046Scene.h"

namespace {

using namespace Codes::Levels::L046;
using namespace Codes::Levels::L046::Container;
using namespace Codes::Levels::L046::Container::ViewController;
namespace Cmd = Codes::Levels::L046::Container::Command;
using JState = JohnnyDrinkController::EJohnnyState;

class L046EventProbe : public PartyDrinkViewController {
public:
    ENGINE_TYPE_NAME(L046EventProbe)
    int drunk = 0;
    std::vector<float> walkAways;
    void Start() override {
        MorvLib::MVCContainer::Listen<Event::NotifyAdamGetDrunkArgs>(*this, [this] { ++drunk; });
        MorvLib::MVCContainer::Listen<Event::NotifyJohnnyWalkAwayArgs>(
            *this, [this](const Event::NotifyJohnnyWalkAwayArgs& e) { walkAways.push_back(e.walkAwayDuration); });
    }
};

class L046ScenarioTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L046", [] { Codes::Modules::AchievementSystem::AchievementManager::Instance(); });
        flow = &Find<L046LevelFlow>();
        adam = &Find<PartyDrinkMainActorController>();
        johnny = &Find<JohnnyDrinkController>();
        glass = &Find<FluidContainerController>();
        spawner = &Find<WineSpawner>();
        probe = &engine::GameObject::Create("L046Probe").AddComponent<L046EventProbe>();
        StepSeconds(0.05);
    }
    void ToInteraction() { ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5)); }
    Container::Model::PartyDrinkModel& Model() { return *PartyDrinkContainer::LiveModel(); }
    template <class C>
    void Send(C&& command) {
        PartyDrinkContainer::Container()->SendCommand(command);
    }
    int Drops() const { return glass->dropsHolder->childCount(); }
    // The drinking view in its panel, where the drops' bounds are.
    void ViewInPanel() {
        auto* view = flow->cutsceneControl.cutscene2.get();
        engine::tween::Kill(*view);  // its slide out at the start
        auto p = view->localPosition();
        view->SetLocalPosition({Scenes::L046::kDrinkingViewSplitX, p.y, p.z});
    }
    // Puts Adam's cup at a world x (his hand moves with it).
    void CupTo(float x) {
        auto p = adam->transform().position();
        p.x += x - adam->cup->position().x;
        adam->transform().SetPosition(p);
    }

    engine::Ref<L046LevelFlow> flow;
    engine::Ref<PartyDrinkMainActorController> adam;
    engine::Ref<JohnnyDrinkController> johnny;
    engine::Ref<FluidContainerController> glass;
    engine::Ref<WineSpawner> spawner;
    engine::Ref<L046EventProbe> probe;
};

// ---------------------------------------------------------------- the flow and the set-up

TEST_F(L046ScenarioTest, TheLevelOpensOnOnePanelWithAnEmptyCupAndTheInputOn) {
    Load();
    auto* frame = flow->frameOutlineControl.get();
    ASSERT_NE(frame, nullptr);
    EXPECT_FLOAT_EQ(frame->ClipValue(), 0.0f);
    EXPECT_FALSE(Model().IsAdamDrinking.Value());
    EXPECT_FLOAT_EQ(Model().WinePercent, 0.0f);
    EXPECT_FLOAT_EQ(adam->wineInCup->localScale().y, 0.0f);
    EXPECT_TRUE(adam->IsInputOn());
    EXPECT_FALSE(adam->throwUpLineControl->gameObject().activeSelf());
    EXPECT_FALSE(adam->drunkEffects->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(adam->thinkingBubble->localScale().x, 0.0f);
    // Johnny waits for "Interaction".
    StepSeconds(0.5);
    EXPECT_EQ(johnny->johnnyState.Value(), JState::Intro);
    EXPECT_FALSE(johnny->wineParticle->gameObject().activeSelf());
    ToInteraction();
    StepSeconds(1.2);
    // Grown to one, then breathing about it.
    EXPECT_NEAR(adam->thinkingBubble->localScale().x, 1.0f, 0.05f);
    EXPECT_EQ(johnny->johnnyState.Value(), JState::PourAdamFollow);
}

TEST_F(L046ScenarioTest, ADrinkSplitsTheFrameAndARepeatOfTheFlagChangesNothing) {
    Load();
    ToInteraction();
    adam->wineAmount.SetValue(60.0f);
    adam->PerformInteraction(true);
    EXPECT_TRUE(Model().IsAdamDrinking.Value());
    EXPECT_FALSE(adam->IsInputOn());
    StepSeconds(2.1);
    EXPECT_NEAR(flow->frameOutlineControl->ClipValue(), L046LevelFlow::kSplitPosition, 1e-3);
    EXPECT_NEAR(flow->cutsceneControl.cutscene2->localPosition().x, Scenes::L046::kDrinkingViewSplitX, 1e-3);
    // The same value again: no listener runs, the split does not start over.
    const int pours = static_cast<int>(LinesWith("L046: the glass pours for").size());
    Send(Cmd::ChangeAdamDrinkingCommand(true));
    StepSeconds(2.1);
    EXPECT_EQ(static_cast<int>(LinesWith("L046: the glass pours for").size()), pours);
}

// ---------------------------------------------------------------- Adam's cup

TEST_F(L046ScenarioTest, TheCupTakesWineBelowItsFullAmountWithoutAClamp) {
    Load();
    adam->wineAmount.SetValue(299.8f);
    adam->ChangeWineAmount(0.5f);
    EXPECT_NEAR(adam->wineAmount.Value(), 300.3f, 1e-3);
    EXPECT_NEAR(Model().WinePercent, 300.3f / 300.0f, 1e-5);
    EXPECT_GT(Model().WinePercent, 1.0f);
    adam->ChangeWineAmount(0.5f);
    EXPECT_NEAR(adam->wineAmount.Value(), 300.3f, 1e-3);
    EXPECT_NEAR(adam->wineInCup->localScale().y, 300.3f / 300.0f, 1e-5);
}

TEST_F(L046ScenarioTest, ThePourTimeGrowsWithACupFilledPastFull) {
    Load();
    ToInteraction();
    adam->wineAmount.SetValue(299.8f);
    adam->ChangeWineAmount(0.5f);
    adam->PerformInteraction(true);
    ASSERT_TRUE(StepUntil([&] { return Logged("L046: the glass pours for"); }, 3));
    // pouringTimeMax x 300.3 / 300
    EXPECT_TRUE(Logged(engine::Format("L046: the glass pours for {0:F2} s", Scenes::L046::kPouringTimeMax * 300.3f / 300.0f)));
}

TEST_F(L046ScenarioTest, CupAngleTable) {
    const MorvLib::Types::MinMaxFloat range{-45.0f, 45.0f};
    struct Row {
        float tilt, cup;
    };
    for (const Row& row : {Row{30, 330}, Row{340, 20}, Row{90, 315}, Row{0, 0}, Row{315, 45}, Row{-30, 30}}) {
        SCOPED_TRACE(row.tilt);
        EXPECT_FLOAT_EQ(PartyDrinkMainActorController::CupAngleFor(row.tilt, range), row.cup);
    }
    // In the scene: the hand tilted 30 keeps the cup at 330 the next frame.
    Load();
    adam->transform().SetLocalEulerAngles({0, 0, 30});
    StepSeconds(0.02);
    EXPECT_NEAR(adam->cup->localEulerAngles().z, 330.0f, 0.01f);
}

TEST_F(L046ScenarioTest, APressWithAnEmptyCupOrAReleaseDrinksNothing) {
    Load();
    ToInteraction();
    adam->PerformInteraction(true);
    adam->wineAmount.SetValue(10.0f);
    adam->PerformInteraction(false);
    EXPECT_EQ(adam->numberOfDrinks, 0);
    EXPECT_FALSE(Model().IsAdamDrinking.Value());
    EXPECT_TRUE(adam->IsInputOn());
}

TEST_F(L046ScenarioTest, TheSecondDrinkMakesAdamDrunkOnceAndHisFaceRedAfterEveryLaterDrinkEnd) {
    Load();
    ToInteraction();
    auto drink = [&] {
        adam->wineAmount.SetValue(3.0f);
        adam->PerformInteraction(true);
        EXPECT_FALSE(adam->drunkEffects->gameObject().activeSelf());
        ASSERT_TRUE(StepUntil([&] { return !Model().IsAdamDrinking.Value(); }, 8));
    };
    drink();
    StepSeconds(0.2);
    EXPECT_EQ(probe->drunk, 0);
    EXPECT_FALSE(adam->drunkEffects->gameObject().activeSelf());
    EXPECT_EQ(adam->headReplacementMaterial, nullptr);
    StepSeconds(2.0);  // the input is back
    drink();
    EXPECT_EQ(probe->drunk, 1);
    StepSeconds(0.05);
    EXPECT_FALSE(adam->drunkEffects->gameObject().activeSelf());
    StepSeconds(0.1);
    EXPECT_TRUE(adam->drunkEffects->gameObject().activeSelf());
    ASSERT_NE(adam->headReplacementMaterial, nullptr);
    EXPECT_EQ(adam->headReplacementMaterial->name, "HeadReplacementMaterial");
    const auto first = adam->headReplacementMaterial;
    StepSeconds(2.0);
    drink();
    StepSeconds(0.2);
    EXPECT_EQ(probe->drunk, 1);
    EXPECT_NE(adam->headReplacementMaterial, first);
    EXPECT_TRUE(adam->drunkEffects->gameObject().activeSelf());
}

TEST_F(L046ScenarioTest, JohnnyLeavingDuringADrinkKeepsTheInputOffAfterIt) {
    Load();
    ToInteraction();
    adam->wineAmount.SetValue(3.0f);
    adam->PerformInteraction(true);
    Send(Cmd::JohnnyWalkAwayCommand(6.0f));
    ASSERT_TRUE(StepUntil([&] { return !Model().IsAdamDrinking.Value(); }, 8));
    EXPECT_TRUE(adam->cup->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(adam->wineAmount.Value(), 0.0f);
    StepSeconds(2.5);
    EXPECT_FALSE(adam->IsInputOn());
}

// ---------------------------------------------------------------- Johnny

TEST_F(L046ScenarioTest, JohnnyFollowsAgainWhenAdamComesBackWithinThreeSeconds) {
    Load();
    ToInteraction();
    StepSeconds(0.5);
    ASSERT_EQ(johnny->johnnyState.Value(), JState::PourAdamFollow);
    CupTo(-1.0f);  // out of his reach
    ASSERT_TRUE(StepUntil([&] { return johnny->johnnyState.Value() == JState::PourAdamWait; }, 0.5));
    StepSeconds(2.0);
    CupTo(-7.0f);
    ASSERT_TRUE(StepUntil([&] { return johnny->johnnyState.Value() == JState::PourAdamFollow; }, 0.5));
    StepSeconds(2.0);  // past the 3 s of the first wait
    EXPECT_EQ(johnny->johnnyState.Value(), JState::PourAdamFollow);
    EXPECT_FALSE(Logged("L046: Johnny PourSelf"));
    // Out of reach for 3 s: he pours for himself.
    CupTo(-1.0f);
    ASSERT_TRUE(StepUntil([&] { return johnny->johnnyState.Value() == JState::PourAdamWait; }, 0.5));
    const double waited = Now();
    ASSERT_TRUE(StepUntil([&] { return johnny->johnnyState.Value() == JState::PourSelf; }, 4));
    EXPECT_NEAR(Now() - waited, 3.0, 0.05);
}

TEST_F(L046ScenarioTest, JohnnyStopsForAFullCupOrADrinkAndPoursForHimselfASecondLater) {
    for (bool drinks : {false, true}) {
        SCOPED_TRACE(drinks);
        Load();
        ToInteraction();
        StepSeconds(0.3);
        if (drinks) {
            adam->wineAmount.SetValue(5.0f);
            adam->PerformInteraction(true);
        } else {
            adam->wineAmount.SetValue(300.0f);
        }
        ASSERT_TRUE(StepUntil([&] { return johnny->johnnyState.Value() == JState::PourAdamStop; }, 0.2));
        const double stopped = Now();
        ASSERT_TRUE(StepUntil([&] { return johnny->johnnyState.Value() == JState::PourSelf; }, 2));
        EXPECT_NEAR(Now() - stopped, 1.0, 0.05);
        // The stream stands at its pour-self place only in PourSelf.
        EXPECT_EQ(johnny->wineParticle->transform().localPosition(), johnny->particlePourSelfPosition);
        ASSERT_TRUE(StepUntil([&] { return johnny->johnnyState.Value() == JState::Drink; }, 9));
        EXPECT_EQ(johnny->wineParticle->transform().localPosition(), johnny->particleRestPosition);
        TearDown();
        SetUp();
    }
}

TEST_F(L046ScenarioTest, JohnnysDrinkCountTable) {
    // After each of his drinks (5 s into it): the second makes him unwell for good; from the third
    // he walks away unless Adam drinks, when he pours another cup and decides again after it.
    struct Row {
        int drinks;
        bool adamDrinks;
        JState after;
        bool unwell;
    };
    for (const Row& row : {Row{1, false, JState::PourSelf, false}, Row{2, false, JState::PourSelf, true},
                           Row{3, false, JState::WalkAway, true}, Row{3, true, JState::PourSelf, true}}) {
        SCOPED_TRACE(row.drinks);
        SCOPED_TRACE(row.adamDrinks);
        Load();
        ToInteraction();
        adam->wineAmount.SetValue(300.0f);  // a full cup: Johnny serves himself
        StepSeconds(0.1);
        johnny->currentDrinkingNumber = row.drinks - 1;
        if (row.drinks > 2) johnny->feelsNotGood = true;
        const int punches = johnny->spinePunches();
        johnny->SetState(JState::Drink);
        EXPECT_EQ(johnny->spinePunches(), punches + 1);
        if (row.adamDrinks) Send(Cmd::ChangeAdamDrinkingCommand(true));
        StepSeconds(4.9);
        EXPECT_EQ(johnny->johnnyState.Value(), JState::Drink);
        StepSeconds(0.2);
        EXPECT_EQ(johnny->currentDrinkingNumber, row.drinks);
        EXPECT_EQ(johnny->johnnyState.Value(), row.after);
        EXPECT_EQ(johnny->feelsNotGood, row.unwell);
        if (row.drinks == Scenes::L046::kNotGoodDrinkingNumber) {
            EXPECT_EQ(johnny->lastFace(), johnny->faceNotGood);
        }
        EXPECT_EQ(johnny->spinePunches(), punches + 2);
        EXPECT_EQ(probe->walkAways.size(), row.after == JState::WalkAway ? 1u : 0u);
        if (!probe->walkAways.empty()) {
            EXPECT_FLOAT_EQ(probe->walkAways[0], 6.0f);
        }
        TearDown();
        SetUp();
    }
}

// Johnny's punch when he starts and ends a drink puts his skeleton's own scale back to one: he is
// drawn at the same size before and after every drink, not shrunk by it.
TEST_F(L046ScenarioTest, JohnnyKeepsHisSizeThroughHisDrinks) {
    Load();
    ToInteraction();
    auto& look = johnny->spineMesh->transform();
    const float size = look.lossyScale().y;
    ASSERT_GT(size, 1.0f);  // the scene draws him larger than his skeleton's own size
    for (const JState s : {JState::PourSelf, JState::Drink, JState::PourSelf}) {
        johnny->SetState(s);
        StepSeconds(0.5);
        EXPECT_NEAR(look.lossyScale().y, size, 1e-4) << static_cast<int>(s);
    }
}

// The wine Johnny pours for himself ends in his cup: none of the stream falls below it, and his
// cup's hits add nothing to Adam's.
TEST_F(L046ScenarioTest, TheWineJohnnyPoursForHimselfEndsInHisCup) {
    Load();
    ToInteraction();
    CupTo(-1.0f);  // Adam out of his reach
    johnny->SetState(JState::PourSelf);
    auto* stream = johnny->wineParticle.get();
    const float cupBottom = johnny->cup->position().y - 0.5f;
    std::vector<engine::Particle> particles;
    int seen = 0, below = 0;
    for (int f = 0; f < 240; ++f) {
        StepSeconds(1.0 / 60.0);
        stream->GetParticles(particles);
        for (const auto& p : particles) {
            const auto world = stream->main.simulationSpace == engine::ParticleSystemSimulationSpace::World
                                   ? p.position
                                   : stream->transform().TransformPoint(p.position);
            ++seen;
            below += world.y < cupBottom - 0.1f;
        }
    }
    EXPECT_GT(seen, 0);
    EXPECT_EQ(below, 0) << "of " << seen;
    EXPECT_FLOAT_EQ(adam->wineAmount.Value(), 0.0f);
}

TEST_F(L046ScenarioTest, JohnnyWalkingAwayEndsTheLevelSixAndAHalfSecondsLater) {
    Load();
    ToInteraction();
    johnny->currentDrinkingNumber = Scenes::L046::kMaxDrinkingNumber;
    johnny->SetState(JState::WalkAway);
    const double left = Now();
    EXPECT_FALSE(adam->IsInputOn());
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("End"); }, 8));
    EXPECT_NEAR(Now() - left, 6.5, 0.05);
    EXPECT_TRUE(adam->HasThrownUp());
    EXPECT_TRUE(adam->throwUpLineControl->gameObject().activeSelf());
    EXPECT_NEAR(johnny->transform().localPosition().x, Scenes::L046::kJohnnyWalkAwayX, 1e-3);
    // The end point falls; the lines hang from the mouth at their spacing.
    auto* line = adam->throwUpLineControl.get();
    const float start = line->endPoint->transform().position().y;
    StepSeconds(0.3);
    EXPECT_LT(line->endPoint->transform().position().y, start - 0.5f);
    ASSERT_EQ(line->lines.size(), 3u);
    const auto s = line->startPoint->position();
    for (size_t i = 0; i < line->lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(line->lines[i]->GetPosition(0).x, s.x + static_cast<float>(i) * line->lineDifferenceX, 1e-4);
        EXPECT_FLOAT_EQ(line->lines[i]->GetPosition(0).z, 0.0f);
        EXPECT_NEAR(line->lines[i]->GetPosition(1).y, line->endPoint->transform().position().y, 1e-3);
    }
}

// Adam may stand anywhere in his range when Johnny leaves: the stream and the bent-over picture
// show where he is, falling from his head, not where he stood at the start.
TEST_F(L046ScenarioTest, TheThrowUpComesFromAdamWhereverHeStands) {
    Load();
    ToInteraction();
    for (const float x : {Scenes::L046::kAdamMinX, Scenes::L046::kAdamMaxX}) {
        SCOPED_TRACE(x);
        auto p = adam->transform().position();
        adam->transform().SetPosition({x, p.y, p.z});
        StepSeconds(0.1);
        const float headX = adam->headMesh->transform().position().x;
        auto* line = adam->throwUpLineControl.get();
        EXPECT_NEAR(line->startPoint->position().x, headX + 0.7f, 0.5f);
        engine::GameObject* bent = nullptr;  // hidden until the throw-up, so looked up under the line
        for (auto* child : line->transform().children())
            if (child->gameObject().name() == "AdamBentOver") bent = &child->gameObject();
        ASSERT_NE(bent, nullptr);
        EXPECT_NEAR(bent->transform().position().x, headX + 0.7f, 0.5f);
        // Its end hangs just below the mouth until it is dropped.
        EXPECT_NEAR(line->endPoint->transform().position().x, line->startPoint->position().x, 1e-3);
    }
}

// ---------------------------------------------------------------- the memory

TEST_F(L046ScenarioTest, TheMemoryIsRevealedOnlyAboveResetPercentAndNotAgainDuringTheReveal) {
    Load();
    auto& memory = Find<MemoryScratchController>();
    memory.OnScratchProgress(Scenes::L046::kResetPercent);
    EXPECT_EQ(memory.reveals(), 0);
    EXPECT_FALSE(memory.isRevealing);
    memory.OnScratchProgress(Scenes::L046::kResetPercent + 0.01f);
    EXPECT_EQ(memory.reveals(), 1);
    EXPECT_TRUE(memory.isRevealing);
    memory.OnScratchProgress(0.9f);
    EXPECT_EQ(memory.reveals(), 1);
    StepSeconds(1.2);
    EXPECT_NEAR(memory.fadedMemory->color().a, 1.0f, 0.05f);
    StepSeconds(0.5);  // the 1.6 s sequence is over
    EXPECT_FALSE(memory.isRevealing);
    EXPECT_FLOAT_EQ(memory.fadedMemory->color().a, MemoryScratchController::kRestAlpha);
    memory.OnScratchProgress(0.5f);
    EXPECT_EQ(memory.reveals(), 2);
}

TEST_F(L046ScenarioTest, TheStrokeIsReleasedTwoSecondsAfterEachDrinkEndAndAtStart) {
    Load();
    auto& memory = Find<MemoryScratchController>();
    EXPECT_FLOAT_EQ(memory.fadedMemory->color().a, MemoryScratchController::kRestAlpha);
    StepSeconds(2.1);
    EXPECT_EQ(memory.releases(), 1);
    // A stop and a start within 2 s: the pending release still comes at its time.
    Send(Cmd::ChangeAdamDrinkingCommand(true));
    Send(Cmd::ChangeAdamDrinkingCommand(false));
    StepSeconds(1.0);
    Send(Cmd::ChangeAdamDrinkingCommand(true));
    StepSeconds(1.1);
    EXPECT_EQ(memory.releases(), 2);
}

// ---------------------------------------------------------------- the spawner and the glass

TEST_F(L046ScenarioTest, TheSpawnerPoursEverySecondFrameAndStopsItselfAtItsCount) {
    Load();
    ViewInPanel();
    spawner->dropsCount = 7;
    spawner->ApplyDropSettings();
    spawner->StartSpawning();
    std::vector<int> counts;
    for (int i = 0; i < 20; ++i) {
        StepSeconds(1.0 / 60.0);
        counts.push_back(Drops());
    }
    // One drop on every second frame (the frame that spawns gathers no time), then the stop.
    EXPECT_EQ(counts[1] - counts[0] + counts[3] - counts[2], 2) << counts[0] << " " << counts[1] << " " << counts[2] << " " << counts[3];
    EXPECT_EQ(counts.back(), 7);
    EXPECT_FALSE(spawner->isSpawning);
    EXPECT_EQ(spawner->spawnedCount, 0);
    EXPECT_NE(engine::GameObject::Find("Drop 1"), nullptr);
    EXPECT_NE(engine::GameObject::Find("Drop 7"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("Drop 8"), nullptr);
    // StartSpawning twice keeps the count; a reset destroys the drops.
    spawner->StartSpawning();
    StepSeconds(4.0 / 60.0);
    const int made = spawner->spawnedCount;
    spawner->StartSpawning();
    EXPECT_EQ(spawner->spawnedCount, made);
    spawner->Reset();
    StepSeconds(1.0 / 60.0);
    EXPECT_EQ(Drops(), 0);
    EXPECT_FALSE(spawner->isSpawning);
}

TEST_F(L046ScenarioTest, ABatchEndsWhereTheCountIsReached) {
    Load();
    ViewInPanel();
    spawner->dropsCount = 4;
    spawner->dropNumberEachSpawn = 3;
    spawner->ApplyDropSettings();
    spawner->StartSpawning();
    StepSeconds(0.5);
    // Batches of 3: 3, then 1 of the next and the stop; the batch's last call makes no new
    // "Drop 1" after the stop.
    EXPECT_EQ(Drops(), 4);
    int ones = 0;
    for (auto* t : glass->dropsHolder->children()) ones += t->gameObject().name() == "Drop 1" ? 1 : 0;
    EXPECT_EQ(ones, 1);
}

TEST_F(L046ScenarioTest, TheSharedMaterialChangesForDropsAlreadyFalling) {
    Load();
    ViewInPanel();
    spawner->StartSpawning();
    StepSeconds(0.1);
    ASSERT_GT(Drops(), 0);
    auto* body = glass->dropsHolder->GetChild(0)->gameObject().GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    spawner->dropBounciness = 0.7f;
    spawner->StopSpawning();
    EXPECT_EQ(body->sharedMaterial(), spawner->sharedMaterial());
    EXPECT_FLOAT_EQ(spawner->sharedMaterial()->bounciness, 0.7f);
}

TEST_F(L046ScenarioTest, TheSceneRefusesDropsThatNeverLeaveTheGlass) {
    Load();
    auto& holder = *glass->dropsHolder;
    EXPECT_NO_THROW(WineSpawner::RequireDrainingDrops(*spawner, &holder));
    auto& bare = engine::GameObject::Create("BareSpawner").AddComponent<WineSpawner>();
    bare.DropsParent = &holder.gameObject();
    EXPECT_THROW(WineSpawner::RequireDrainingDrops(bare, &holder), std::invalid_argument);  // the defaults: no bounds
    bare.destroyOutsideBound = true;
    bare.BoundMinX = -1, bare.BoundMaxX = 1, bare.BoundMinY = -1, bare.BoundMaxY = 1;
    EXPECT_NO_THROW(WineSpawner::RequireDrainingDrops(bare, &holder));
    bare.DropsParent = nullptr;  // a "Drops" of its own, which the glass never counts
    EXPECT_THROW(WineSpawner::RequireDrainingDrops(bare, &holder), std::invalid_argument);
}

TEST_F(L046ScenarioTest, TheDrinkEndsWhenNineDropsAreLeft) {
    Load();
    ToInteraction();
    adam->wineAmount.SetValue(150.0f);
    adam->PerformInteraction(true);
    ASSERT_TRUE(StepUntil([&] { return glass->isDraining; }, 5));
    EXPECT_GT(Drops(), 9);
    ASSERT_TRUE(StepUntil([&] { return !Model().IsAdamDrinking.Value(); }, 8));
    EXPECT_LE(Drops(), 9);
    EXPECT_FALSE(glass->isDraining);
    EXPECT_TRUE(Logged("L046: the glass has drained"));
    StepSeconds(2.1);
    EXPECT_EQ(Drops(), 0);
}

TEST_F(L046ScenarioTest, AGlassThatDoesNotDrainEndsTheDrinkAtItsTimeOut) {
    Load();
    ToInteraction();
    // The floor keeps its closed length when the glass opens: no drop can leave.
    glass->openContainerColliderHeight = glass->closeContainerColliderHeight;
    adam->wineAmount.SetValue(150.0f);
    adam->PerformInteraction(true);
    ASSERT_TRUE(StepUntil([&] { return glass->isDraining; }, 5));
    const double opened = Now();
    ASSERT_TRUE(StepUntil([&] { return !Model().IsAdamDrinking.Value(); }, glass->drainTimeOut + 1));
    EXPECT_NEAR(Now() - opened, glass->drainTimeOut, 0.05);
    EXPECT_GT(Drops(), 9);
    EXPECT_FALSE(glass->isDraining);
    // The level goes on: the input comes back.
    StepSeconds(2.1);
    EXPECT_TRUE(adam->IsInputOn());
}

TEST_F(L046ScenarioTest, TheDrunkBlurPulsesToItsAmountAndBackThreeToTenSecondsApart) {
    Load();
    ToInteraction();
    auto* blur = glass->blurEffect;
    ASSERT_NE(blur, nullptr);
    Send(Cmd::AdamGetDrunkCommand());
    const double drunk = Now();
    StepSeconds(1.9);
    EXPECT_FLOAT_EQ(blur->amount, 0.0f);
    ASSERT_TRUE(StepUntil([&] { return Logged("L046: the blur reaches"); }, 1.5));
    EXPECT_NEAR(Now() - drunk, 3.0, 0.05);
    EXPECT_FLOAT_EQ(blur->amount, Scenes::L046::kBlurAmount);
    ASSERT_TRUE(StepUntil([&] { return Logged("L046: the blur is back to"); }, 1.5));
    EXPECT_NEAR(Now() - drunk, 4.0, 0.05);
    EXPECT_FLOAT_EQ(blur->amount, 0.0f);
    const auto peaks = [&] { return LinesWith("L046: the blur reaches"); };
    ASSERT_TRUE(StepUntil([&] { return peaks().size() == 3; }, 25));
    const auto p = peaks();
    for (size_t i = 1; i < p.size(); ++i) {
        const double apart = p[i].time - p[i - 1].time - 2.0;  // the pause between two pulses
        EXPECT_GE(apart, 3.0 - 0.05);
        EXPECT_LE(apart, 10.0 + 0.05);
    }
}

// ---------------------------------------------------------------- the boat

TEST_F(L046ScenarioTest, BuoyancyQuotientTable) {
    struct Row {
        int min, max, touching, q;
    };
    for (const Row& r : {Row{3, 6, 2, 0}, Row{3, 6, 3, 0}, Row{3, 6, 5, 0}, Row{3, 6, 6, 1}, Row{3, 6, 9, 1}, Row{5, 6, 0, 0},
                         Row{4, 4, 9, 0}}) {
        SCOPED_TRACE(engine::Format("({0}, {1}) n = {2}", r.min, r.max, r.touching));
        EXPECT_EQ(AdamOnBoatController::BuoyancyQuotient(r.touching, {r.min, r.max}), r.q);
    }
}

TEST_F(L046ScenarioTest, TheTiltIsSignedClampedAndMappedOntoTheWiper) {
    struct Row {
        float stored, signedAngle;
    };
    for (const Row& r : {Row{350, -10}, Row{10, 10}, Row{180, 180}, Row{190, -170}, Row{0, 0}}) {
        SCOPED_TRACE(r.stored);
        EXPECT_FLOAT_EQ(AdamOnBoatController::SignedAngle(r.stored), r.signedAngle);
    }
    EXPECT_FLOAT_EQ(AdamOnBoatController::StoredAngle(-10), 350);
    Load();
    auto& boat = Find<AdamOnBoatController>();
    struct Tilt {
        float set, pivot, wiper;
    };
    // (-20, 20) onto (-30, 30): a tilt outside is pulled back to the nearest end on the first frame.
    for (const Tilt& t : {Tilt{350, 350, 345}, Tilt{40, 20, 30}, Tilt{300, 340, 330}, Tilt{0, 0, 0}}) {
        SCOPED_TRACE(t.set);
        boat.adamPivot->SetLocalEulerAngles({0, 0, t.set});
        StepSeconds(1.0 / 60.0);
        EXPECT_NEAR(boat.adamPivot->localEulerAngles().z, t.pivot, 0.01f);
        EXPECT_NEAR(boat.wiperPivot->localEulerAngles().z, t.wiper, 0.01f);
    }
    // The input is off until 2 s into a drink: nothing held tilts it.
    EXPECT_FALSE(boat.IsInputOn());
}

TEST_F(L046ScenarioTest, TheBoatTakesTheHeldKeysOnlyFromTwoSecondsIntoADrink) {
    Load();
    ToInteraction();
    auto& boat = Find<AdamOnBoatController>();
    adam->wineAmount.SetValue(60.0f);
    adam->PerformInteraction(true);
    auto& input = engine::InputSystem::Current();
    // Held in the drink's first second: the boat's input is still off, nothing moves.
    input.QueueKey(engine::Key::A, true);
    StepSeconds(0.5);
    input.QueueKey(engine::Key::A, false);
    StepSeconds(0.1);
    EXPECT_FLOAT_EQ(AdamOnBoatController::SignedAngle(boat.adamPivot->localEulerAngles().z), 0.0f);
    ASSERT_TRUE(StepUntil([&] { return boat.IsInputOn(); }, 2));
    // Left leans Adam at rotationSpeed up to the range's end; up raises the wiper.
    input.QueueKey(engine::Key::A, true);
    StepSeconds(0.25);
    const float leaned = AdamOnBoatController::SignedAngle(boat.adamPivot->localEulerAngles().z);
    EXPECT_NEAR(leaned, boat.rotationSpeed * 0.25f, boat.rotationSpeed / 30.0f);
    StepSeconds(1.0);
    EXPECT_NEAR(AdamOnBoatController::SignedAngle(boat.adamPivot->localEulerAngles().z), boat.adamPivotRotateRange.Max, 1e-3);
    EXPECT_NEAR(AdamOnBoatController::SignedAngle(boat.wiperPivot->localEulerAngles().z), boat.wiperRotateRange.Max, 1e-3);
    input.QueueKey(engine::Key::A, false);
    const float wiperY = boat.wiper->localPosition().y;
    input.QueueKey(engine::Key::W, true);
    StepSeconds(0.3);
    input.QueueKey(engine::Key::W, false);
    EXPECT_GT(boat.wiper->localPosition().y, wiperY + 0.5f);
    // 2 s after the drink ends the boat lets go again.
    ASSERT_TRUE(StepUntil([&] { return !Model().IsAdamDrinking.Value(); }, 10));
    ASSERT_TRUE(StepUntil([&] { return !boat.IsInputOn(); }, 2.1));
}

TEST_F(L046ScenarioTest, EachTouchingObjectCountsOnce) {
    Load();
    auto& boat = Find<AdamOnBoatController>();
    boat.touchingObjects.clear();
    auto& a = engine::GameObject::Create("TouchA");
    auto& b = engine::GameObject::Create("TouchB");
    boat.OnContactBegan(a);
    boat.OnContactBegan(a);
    boat.OnContactBegan(b);
    EXPECT_EQ(boat.touchingObjects.size(), 2u);
    boat.OnContactEnded(a);
    EXPECT_EQ(boat.touchingObjects.size(), 1u);
}

// ---------------------------------------------------------------- the boom box

TEST_F(L046ScenarioTest, TheBoomBoxBeatsEverySevenTenthsOfASecondAfterAHalfSecondRest) {
    Load();
    auto& boom = Find<BoomBoxIdleEffects>();
    auto* notes = boom.musicParticle.get();
    ASSERT_NE(notes, nullptr);
    const double start = Now();
    std::vector<double> beats;
    int last = boom.beats();
    std::vector<bool> emittingInPunch, emittingInRest;
    while (Now() - start < 3.0) {
        StepSeconds(1.0 / 60.0);
        if (boom.beats() != last) {
            last = boom.beats();
            beats.push_back(Now());
        }
        if (!beats.empty()) {
            const double into = Now() - beats.back();
            if (into > 0.05 && into < 0.15) emittingInPunch.push_back(notes->emission.enabled);
            if (into > 0.3 && into < 0.6) emittingInRest.push_back(notes->emission.enabled);
        }
    }
    ASSERT_GE(beats.size(), 3u);
    for (size_t i = 1; i < beats.size(); ++i) EXPECT_NEAR(beats[i] - beats[i - 1], 0.7, 0.04);
    for (bool e : emittingInPunch) EXPECT_TRUE(e);
    for (bool e : emittingInRest) EXPECT_FALSE(e);
    // The scale is one again between the punches.
    StepUntil([&] { return boom.beats() != last; }, 1.0);
    StepSeconds(0.25);
    EXPECT_NEAR(boom.boomBox->localScale().x, 1.0f, 1e-4);
}

}  // namespace
