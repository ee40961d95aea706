// The fight game inside "L044", in the level's authored scene (started by its console as a
// player does): the reach table, the hero's controls, damage and death, the enemies' strategy
// thresholds, the machine's re-entry and previous ids, the stage spawn times, the light combo's
// damage and rhythm, the heavy attack's ratio table, stun and knockdown timings, the placeholder
// clips' event times, and the faults mended (the container cleared with the level's flow, a
// re-entered stun, an enemy's finisher branch, a throwing callback).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Codes/Levels/Common/Fight/Command/AttackFrameCommand.h"
#include "Codes/Levels/L044/Fight/EnemyStrategyAI.h"
#include "Codes/Levels/L044/Fight/FightFlow.h"
#include "Codes/Levels/L044/Fight/FightStates.h"
#include "Codes/Levels/L044/L044LevelFlow.h"
#include "Codes/Levels/L044/WaitInSubwayMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/AchievementSystem/AchievementManager.h"
#include "Codes/Modules/GamePauseManager.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InputSystem/PlayerInputActions.h"
#include "TesskUtil/Core/FluentExt/RxTimerExtension.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/time/Time.h"

namespace {

using namespace Codes::Levels::L044;
using namespace Codes::Levels::L044::Fight;
using Codes::Levels::Common::Fight::ActionBox::AttackFrame;

// The cases mostly call a fighter's handlers directly and step simulated time between the calls,
// so a state change made inside a handler can be checked before a single frame has passed.
// Timer-driven changes need StepSeconds or StepUntil first.
class L044FightTest : public Tests::Levels::LevelScenarioFixture {
protected:
    // The level loaded and its fight started from the console, as Adam uses it.
    void StartFight() {
        // The level is loaded before anything is looked up, and the binding's fighters are taken
        // only after the console has been used. The callback touches the achievement manager's
        // singleton as part of the loading.
        LoadLevel("L044", [] { Codes::Modules::AchievementSystem::AchievementManager::Instance(); });
        flow = &Find<L044LevelFlow>();
        adam = &Find<WaitInSubwayMainActorController>();
        binding = &Find<FightGameBinding>();
        StepSeconds(0.05);
        binding->InteractWith({}, adam->interactableActor.get());
        // A fatal assertion leaves only the function it stands in. If the fight did not start,
        // this helper returns with hero, spawner and fight still unset, and the calling case goes
        // on with empty references.
        ASSERT_TRUE(binding->IsFightRunning());
        hero = binding->hero.get();
        spawner = binding->spawner.get();
        fight = binding->flow.get();
        StepSeconds(0.05);
    }
    // The result is dereferenced without a null test, so it may be called only once the fight has
    // started. Cases that look at the model before a start, or after a reload, call LiveModel
    // themselves and allow for null.
    FightGameModel& Model() { return *FightGameContainer::LiveModel(); }
    // The hero with a config of its own (a copy the case may change).
    FightCharacterConfig& OwnHeroConfig() {
        // The copy keeps a case's changes away from other holders of the same config. The local
        // pointer ends with this function, so the returned reference lives only as long as the
        // hero holds the copy; a later call gives the hero a new one and the old reference should
        // not be used again.
        auto copy = std::make_shared<FightCharacterConfig>(*hero->config);
        hero->InitializeCharacterData(copy);
        hero->ReInitialize();
        return *copy;
    }
    // The index counts the spawns of the current stage from 0. A dead enemy keeps its place in the
    // list, so index 1 still means the second to arrive after the first was beaten.
    FightEnemyActorController& WaitForEnemy(size_t index) {
        // The check is not fatal, because a function returning a reference cannot use the fatal
        // form. If no enemy came within 20 s, at() below throws instead of reading past the list's
        // end.
        EXPECT_TRUE(StepUntil([&] { return spawner->SpawnedEnemies().size() > index; }, 20));
        StepSeconds(0.05);  // started
        return *spawner->SpawnedEnemies().at(index).get();
    }
    // The hero on its own: the stage's spawner (its enemies, items and routine) is gone.
    void HeroAlone() {
        // The spawner reference is of no use after this, so a case that calls it must not call
        // WaitForEnemy or NoEnemies later. With no enemy about, the hero's states change only by
        // the case's own calls and by their timers.
        engine::Destroy(&spawner->gameObject());
        StepSeconds(0.05);
    }
    // The stage's items without its enemies: the spawn routine stopped, the enemies gone.
    void NoEnemies() {
        // The teardown is called by hand while the object stays, which ends the spawn routine and
        // leaves the items lying there. It comes before the loop, since a routine still running
        // could add an enemy after the list had been emptied.
        spawner->OnDestroy();
        for (auto& enemy : spawner->SpawnedEnemies())
            if (enemy) engine::Destroy(&enemy->gameObject());
        StepSeconds(0.05);
    }
    // An enemy that only stands for the frames the case sends: its updates (state and AI) off.
    FightEnemyActorController& FrameSource() {
        // Disabling stops the enemy's own updates only: direct calls to OnAttackFrame, SwitchState
        // or the strategy's Tick still work on it. The spawner runs on, so the stage's later
        // enemies can still arrive in a long case.
        auto& enemy = WaitForEnemy(0);
        enemy.SetEnabled(false);
        return enemy;
    }
    // Builds the message of a hit by hand, so a case can deliver one without boxes, contact or
    // reach. The box position is the attacker's own position, hence the side the attacker stands
    // on decides which way the target turns and is thrown.
    static AttackFrame Frame(const FightActorController& from, const FightActorController& to, EActorState type, int damage) {
        AttackFrame f;
        f.sourceEntityID = from.identity->entityID;
        f.targetEntityID = to.identity->entityID;
        f.stateType = static_cast<int>(type);
        f.damageValue = damage;
        f.sourcePosition = from.transform().position();
        f.attackBoxPosition = from.transform().position();
        f.targetPosition = to.transform().position();
        return f;
    }
    // The press lasts one frame, about 0.017 s, far below the hold threshold that lies between 0.2
    // and 0.3 s. The punch starts inside the release, with no step after it, so Now() read right
    // after a tap is the punch's start.
    void Tap() {
        hero->HandleAttackButton(true);
        StepSeconds(1.0 / 60);
        hero->HandleAttackButton(false);
    }
    // Counts matching lines instead of returning yes or no, so a case can require exactly one
    // error, or one more than before.
    int ErrorsWith(const std::string& fragment) const {
        int n = 0;
        for (const auto& e : Errors()) n += e.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }

    // Empty until StartFight fills them. A case that loads the level a second time has to look up
    // what it needs again, since these still point into the scene loaded before.
    engine::Ref<L044LevelFlow> flow;
    engine::Ref<WaitInSubwayMainActorController> adam;
    engine::Ref<FightGameBinding> binding;
    engine::Ref<FightHeroActorController> hero;
    engine::Ref<StageSpawnController> spawner;
    engine::Ref<FightFlowController> fight;
};

// ---------------------------------------------------------------- boxes and clips

TEST(L044FightReach, OnlyTheVerticalDistanceOfTheBodiesDecidesByTheAttackThatArmedTheBox) {
    // The limits are inclusive and take the distance without its sign: 0.8 for a light attack and
    // its finisher, 1.65 for a heavy one. The two bodies stand 43 apart along x in each row, and
    // rows at 0.8 still hit. A kind with no limit of its own misses even at a distance of 0.
    const struct {
        EActorState type;
        float dy;
        bool hits;
    } cases[] = {{EActorState::BoxLightAttack, 0.8f, true},          {EActorState::BoxLightAttack, 0.81f, false},
                 {EActorState::BoxLightAttack, -0.8f, true},         {EActorState::BoxHeavyAttack, 1.65f, true},
                 {EActorState::BoxHeavyAttack, 1.66f, false},        {EActorState::BoxLightAttackFinisher, 0.8f, true},
                 {EActorState::BoxLightAttackFinisher, 0.81f, false}, {EActorState::WeaponLightAttack, 0.0f, false},
                 {EActorState::None, 0.0f, false}};
    for (const auto& c : cases)
        EXPECT_EQ(FightAttackBox::IsInAttackRange(static_cast<int>(c.type), {3, 0, 0}, {-40, c.dy, 0}), c.hits)
            << static_cast<int>(c.type) << " at dy " << c.dy;
}

TEST_F(L044FightTest, ThePlaceholderSkeletonsClipsCarryTheirEventsAtFixedTimes) {
    LoadLevel("L044", [] { Codes::Modules::AchievementSystem::AchievementManager::Instance(); });
    auto data = engine::SkeletonData::Load("Fighter_SkeletonData");
    ASSERT_NE(data, nullptr);
    // Other cases count on these times. A punch checked 0.2 s in has its box up, since that lies
    // between 0.15 and 0.30, and a stun's length is worked out from the 0.4 s and 0.3 s clips.
    const struct {
        const char* clip;
        float duration;
        std::vector<std::pair<float, std::string>> events;
    } clips[] = {{"BoxLightAtk", 0.5f, {{0.05f, "Step_Start"}, {0.15f, "Hit_Start"}, {0.30f, "Hit_End"}, {0.35f, "Step_End"}}},
                 {"BoxHeavyAtk", 0.6f, {}},
                 {"PickUp", 0.5f, {{0.25f, "PickUp"}}},
                 {"Stun", 0.4f, {}},
                 {"Stun_Recover", 0.3f, {}},
                 {"KnockDown", 0.5f, {}},
                 {"KnockDown_Recover", 0.5f, {}}};
    for (const auto& c : clips) {
        const auto* clip = data->FindAnimation(c.clip);
        ASSERT_NE(clip, nullptr) << c.clip;
        EXPECT_FLOAT_EQ(clip->duration, c.duration) << c.clip;
        // Fatal, because the loop below indexes the clip's events by the table's size and would
        // read past the end of a shorter list.
        ASSERT_EQ(clip->events.size(), c.events.size()) << c.clip;
        for (size_t i = 0; i < c.events.size(); ++i) {
            EXPECT_FLOAT_EQ(clip->events[i].time, c.events[i].first) << c.clip;
            EXPECT_EQ(clip->events[i].stringValue, c.events[i].second) << c.clip;
        }
    }
    // These two only have to exist; no length or event of theirs is fixed here.
    EXPECT_NE(data->FindAnimation("Idle"), nullptr);
    EXPECT_NE(data->FindAnimation("Walk"), nullptr);
}

// ---------------------------------------------------------------- the state machine

class RecordingFightState : public ActorState {
public:
    // The log is held by reference and shared by several states, so it must outlive the machine
    // that owns them. The case below declares the log first for that reason: locals are destroyed
    // in reverse order.
    RecordingFightState(int id, std::vector<std::string>& log) : id_(id), log_(log) {}
    int StateId() const override { return id_; }
    // Only the number of arguments is written down. That is enough to tell an entry that was given
    // a frame from one that was not.
    void Enter(int from, const StateArgs& args) override {
        log_.push_back("enter " + std::to_string(id_) + " from " + std::to_string(from) + " args " + std::to_string(args.size()));
    }
    void Reenter(const StateArgs& args) override { log_.push_back("reenter " + std::to_string(id_) + " args " + std::to_string(args.size())); }

private:
    int id_;
    std::vector<std::string>& log_;
};

TEST(L044FightMachine, ReenterGetsNoArgumentsAndEntriesTheirPreviousIds) {
    std::vector<std::string> log;
    ActorStateMachine machine;
    for (int id : {1, 10}) machine.RegisterState(std::make_shared<RecordingFightState>(id, log), {});
    // The first state is entered with its own id as the previous one, hence "enter 1 from 1" and
    // not "from 0".
    machine.StartMachine<EActorState>(1, {});
    machine.ChangeState(10, {AttackFrame{}});
    // A change to the state that is already current becomes a re-entry, and the frame passed here
    // is dropped: the log shows "args 0". A state's Reenter therefore cannot read who hit it and
    // must work from what its Enter kept.
    machine.ChangeState(10, {AttackFrame{}});
    // Clearing also forgets the current state and writes no log line of its own. The next entry
    // reports 0 as its previous id, although state 10 was current just before.
    machine.ClearStates();
    machine.RegisterState(std::make_shared<RecordingFightState>(1, log), {});
    machine.ChangeState(1, {});
    EXPECT_EQ(log, (std::vector<std::string>{"enter 1 from 1 args 0", "enter 10 from 1 args 1", "reenter 10 args 0", "enter 1 from 0 args 0"}));
}

// ---------------------------------------------------------------- flow and stages

TEST_F(L044FightTest, WithNoUseOfTheConsoleNoFightStarts) {
    LoadLevel("L044", [] { Codes::Modules::AchievementSystem::AchievementManager::Instance(); });
    StepSeconds(8);
    EXPECT_FALSE(Logged("Switch to fight stage"));
    EXPECT_EQ(engine::FindObjectOfType<FightHeroActorController>(), nullptr) << "the fight stays hidden";
    auto* model = FightGameContainer::LiveModel();
    // Both outcomes mean that no stage began: the model may not have been made yet, or it exists
    // with its stage number still at 0.
    EXPECT_TRUE(!model || model->stageNumber.Value() == 0);
}

TEST_F(L044FightTest, StagesSpawnTheirEnemiesAtTheirTimesAndTheLastStageEndsTheGame) {
    StartFight();
    EXPECT_TRUE(Logged("Switch to fight stage 0"));
    // The number counts the stages started, while log lines and object names count from 0. Stage
    // number 1 therefore goes with "stage 0" and "WeaponItem_0_Bat", and number 2 with
    // "Enemy_1_0_Thug".
    EXPECT_EQ(Model().stageNumber.Value(), 1);
    // Stage 1 (authored: 2 enemies, 1 bat, 1 bun): the bat and the bun at once.
    EXPECT_NE(engine::GameObject::Find("WeaponItem_0_Bat"), nullptr);
    EXPECT_NE(engine::GameObject::Find("FoodItem_0_Bun"), nullptr);
    // Stage 2 has the defaults: four enemies 0.2, 5.4, 10.6 and 15.8 s after it starts.
    fight->SwitchNextStage();
    EXPECT_TRUE(Logged("Switch to stage 1"));
    // The counter is -1 right after the switch and 4 once all four enemies have come. A stage that
    // has just begun thus does not read as one with zero enemies left.
    EXPECT_EQ(Model().enemyCounter.Value(), -1);
    const double start = Now();
    std::vector<double> times;
    for (size_t i = 0; i < 4; ++i) {
        // The 8 s limit leaves room for the gap of 5.2 s between two spawns. It is fatal because
        // the name check below indexes the list at i.
        ASSERT_TRUE(StepUntil([&] { return spawner->SpawnedEnemies().size() > i; }, 8)) << i;
        times.push_back(Now() - start);
        EXPECT_EQ(spawner->SpawnedEnemies()[i]->gameObject().name(), "Enemy_1_" + std::to_string(i) + "_Thug");
    }
    const double expected[] = {0.2, 5.4, 10.6, 15.8};
    // The tolerance covers about two frames at 60 per second, as a time can be read only after the
    // frame in which the enemy appeared.
    for (size_t i = 0; i < 4; ++i) EXPECT_NEAR(times[i], expected[i], 0.04) << i;
    EXPECT_EQ(Model().enemyCounter.Value(), 4);
    EXPECT_EQ(engine::GameObject::Find("Enemy_0_0_Thug"), nullptr) << "the old stage's enemies went with it";
    // No third stage exists, so both switches end the game. The second shows that a repeated call
    // is harmless to the count: the log line comes again, but the stage number stays at 2.
    for (int i = 0; i < 2; ++i) {
        fight->SwitchNextStage();
        EXPECT_TRUE(Model().isGameOver.Value());
    }
    EXPECT_EQ(LinesWith("Game Over: 1").size(), 2u);
    EXPECT_EQ(Model().stageNumber.Value(), 2);
}

TEST_F(L044FightTest, SpawningRunsOnGameTimeAndARestartAtStageOneRespawnsNothing) {
    StartFight();
    engine::Time::SetTimeScale(0.0f);
    // Stepped by number of frames, since at scale 0 no game time passes that could be waited for.
    e.step(60);
    EXPECT_TRUE(spawner->SpawnedEnemies().empty()) << "no enemy while the game time stands";
    // The scale is global, and WaitForEnemy waits for a spawn that runs on game time. Without this
    // line the wait would run out with no enemy.
    engine::Time::SetTimeScale(1.0f);
    auto& first = WaitForEnemy(0);
    fight->StartFlow();
    StepSeconds(0.5);
    EXPECT_EQ(spawner->SpawnedEnemies().size(), 1u);
    // The address is compared as well as the size. A restart that emptied the list and spawned one
    // new enemy would also leave a size of 1.
    EXPECT_EQ(spawner->SpawnedEnemies()[0].get(), &first);
}

TEST_F(L044FightTest, TheConsoleMovesOnOnceEveryEnemyOfTheStageIsDeadAndHandsAdamBackAtTheEnd) {
    StartFight();
    // Only one of the two has the in-game input at a time: the console's start moves it from Adam
    // to the hero, and the end of the game moves it back.
    EXPECT_FALSE(adam->GetInputController()->IsInGameInputEnabled());
    EXPECT_TRUE(hero->GetInputController()->IsInGameInputEnabled());
    auto& a = WaitForEnemy(0);
    // The frame goes straight to the enemy's handler, so neither distance nor boxes matter. A
    // damage of 100 is more than a thug can take; elsewhere in these cases 11 and then 40 kill
    // one.
    a.OnAttackFrame(Frame(*hero, a, EActorState::BoxHeavyAttack, 100));
    StepSeconds(0.5);
    EXPECT_FALSE(Logged("Switch to stage 1")) << "the stage's second enemy is still to come";
    auto& b = WaitForEnemy(1);
    b.OnAttackFrame(Frame(*hero, b, EActorState::BoxHeavyAttack, 100));
    ASSERT_TRUE(StepUntil([&] { return Logged("Switch to stage 1"); }, 1));
    // The new stage fills its list from the start again, so the indexes run from 0. Each enemy is
    // beaten as it arrives, and the game may end only after the fourth.
    for (size_t i = 0; i < 4; ++i) {
        auto& e = WaitForEnemy(i);
        e.OnAttackFrame(Frame(*hero, e, EActorState::BoxHeavyAttack, 100));
    }
    ASSERT_TRUE(StepUntil([&] { return Logged("Game Over: 1"); }, 1));
    // The hand-over is checked a few frames after the log line, which leaves the binding time to
    // act on the end of the game.
    StepSeconds(0.05);
    EXPECT_FALSE(binding->IsFightRunning());
    EXPECT_TRUE(adam->GetInputController()->IsInGameInputEnabled());
    EXPECT_FALSE(hero->GetInputController()->IsInGameInputEnabled());
}

// The hero's input is made while the fight lies hidden; the pause still reaches it, so the
// keys that work the pause menu neither walk nor punch with the hero.
TEST_F(L044FightTest, ThePauseHoldsTheHerosInputAndTheResumeGivesItBack) {
    StartFight();
    auto* actions = hero->GetInputController()->PlayerInputActions();
    ASSERT_NE(actions, nullptr);
    // The wait comes first because the hero's actions need not be enabled the moment the fight
    // starts. Without it, the disabled state checked during the pause could be one that was there
    // already.
    ASSERT_TRUE(StepUntil([&] { return actions->enabled(); }, 10)) << "the keys work the hero once the level plays";
    auto* pause = Codes::Modules::GamePauseManager::Instance();
    pause->PauseGame();
    for (int i = 0; i < 3; ++i) e.step(1);  // game time stands still
    EXPECT_FALSE(actions->enabled()) << "paused";
    pause->ResumeGame();
    StepSeconds(0.05);
    EXPECT_TRUE(actions->enabled()) << "resumed";
    HeroAlone();
    ASSERT_TRUE(StepUntil([&] { return hero->GetCurrentStateType() == EActorState::Idle; }, 2));
    Tap();
    ASSERT_EQ(hero->GetCurrentStateType(), EActorState::BoxLightAttack);
    // Watched frame by frame, since the box is up only from 0.15 to 0.30 s of the punch. A fixed
    // wait of 0.4 s would find it down again.
    EXPECT_TRUE(StepUntil([&] { return hero->mainAttackBox->gameObject().activeSelf(); }, 0.4)) << "the punch lands after a pause";
}

TEST_F(L044FightTest, SwitchingStagesBeforeAnyStartIsAnErrorLine) {
    LoadLevel("L044", [] { Codes::Modules::AchievementSystem::AchievementManager::Instance(); });
    StepSeconds(0.05);
    // This controller is built on the spot and has had no StartFlow, so it has no config. The
    // switch has to come back after exactly one error line and must not throw.
    FightFlowController unstarted;
    unstarted.SwitchNextStage();
    EXPECT_EQ(ErrorsWith("fight game config is null."), 1);
}

TEST_F(L044FightTest, TheFightsContainerGoesWithTheLevelSoAReplayStartsNoStage) {
    StartFight();
    // The first switch goes to stage 2 and the second finds no further stage. The first run is
    // thus left with a stage number above 0 and the game-over mark set, which are the values that
    // must not reach the second load.
    fight->SwitchNextStage();
    fight->SwitchNextStage();
    ASSERT_TRUE(Model().isGameOver.Value());
    LoadLevel("L044", [] { Codes::Modules::AchievementSystem::AchievementManager::Instance(); });
    binding = &Find<FightGameBinding>();
    StepSeconds(1.0);
    auto* model = FightGameContainer::LiveModel();
    if (model) {
        EXPECT_EQ(model->stageNumber.Value(), 0);
        EXPECT_FALSE(model->isGameOver.Value());
    }
    // Shows the fight without the console having been used. A stage number kept from the first run
    // would meet the spawner as it subscribes and start a stage; 0 must start none.
    binding->fightRoot->SetActive(true);  // the spawner subscribes at its creation
    StepSeconds(1.0);
    EXPECT_TRUE(binding->spawner->SpawnedEnemies().empty()) << "the replay spawns no stage before a start";
}

// ---------------------------------------------------------------- hero controls

TEST_F(L044FightTest, ATapPunchesAHoldChargesAndItsReleaseFiresTheHeavyAttack) {
    StartFight();
    HeroAlone();
    Tap();
    EXPECT_EQ(hero->GetCurrentStateType(), EActorState::BoxLightAttack);
    ASSERT_TRUE(StepUntil([&] { return hero->GetCurrentStateType() == EActorState::Idle; }, 3));
    // The press alone changes nothing yet. After 0.2 s the hero is still Idle and after 0.3 s it
    // is charging, so the threshold lies between the two.
    hero->HandleAttackButton(true);
    StepSeconds(0.2);
    EXPECT_EQ(hero->GetCurrentStateType(), EActorState::Idle) << "0.2 s is not yet a hold";
    StepSeconds(0.1);
    EXPECT_EQ(hero->GetCurrentStateType(), EActorState::BoxHeavyAttackCharge);
    hero->HandleAttackButton(false);
    // No step stands between the release and the check: the release itself fires the heavy attack,
    // in the same call.
    EXPECT_EQ(hero->GetCurrentStateType(), EActorState::BoxHeavyAttack);
    // A zero move in Idle goes to Move, which falls back to Idle on its next tick.
    ASSERT_TRUE(StepUntil([&] { return hero->GetCurrentStateType() == EActorState::Idle; }, 3));
    hero->HandleMoveInput({0, 0});
    EXPECT_EQ(hero->GetCurrentStateType(), EActorState::Move);
    StepSeconds(1.0 / 30);
    EXPECT_EQ(hero->GetCurrentStateType(), EActorState::Idle);
}

TEST_F(L044FightTest, APressNextToTheBatPicksItUpAndItsReleaseDoesNothingThenAHoldIsTheWeaponState) {
    StartFight();
    NoEnemies();
    auto* bat = engine::GameObject::Find("WeaponItem_0_Bat");
    ASSERT_NE(bat, nullptr);
    StepSeconds(0.1);
    hero->transform().SetPosition(bat->transform().position());
    // The move is followed by some steps, so that the hero's search for items near it works from
    // the new position before the press.
    StepSeconds(0.1);
    hero->HandleAttackButton(true);
    EXPECT_EQ(hero->GetCurrentStateType(), EActorState::ItemInteraction);
    // The bat is credited in the press itself, before the pick-up clip has ended. It raises the
    // attack power from 10 to 20, which turns a punch of 11 into one of 21.
    EXPECT_EQ(hero->GetActorProperty()->attackPower.Value(), 20);
    EXPECT_TRUE(hero->isCarryingWeapon);
    hero->HandleAttackButton(false);
    EXPECT_EQ(hero->GetCurrentStateType(), EActorState::ItemInteraction) << "the release of the pick-up does nothing";
    ASSERT_TRUE(StepUntil([&] { return hero->GetCurrentStateType() == EActorState::Idle; }, 1));
    auto* spine = hero->moverController->spineController.get();
    EXPECT_EQ(spine->skinAction, "_Bat");
    StepSeconds(0.6);
    // A press beside an item goes to the item. Two units away from the pick-up place, the next
    // press counts as an attack and can grow into a hold.
    hero->transform().SetPosition(hero->transform().position() + engine::Vector3{0, 2.0f, 0});
    StepSeconds(0.1);
    hero->HandleAttackButton(true);
    StepSeconds(0.3);
    EXPECT_EQ(hero->GetCurrentStateType(), EActorState::WeaponHeavyAttack);
    // This state has no time limit of its own: 2 s later it is still current, and only the release
    // ends it, by way of an ordinary light attack.
    StepSeconds(2);
    EXPECT_EQ(hero->GetCurrentStateType(), EActorState::WeaponHeavyAttack) << "the weapon state holds";
    hero->HandleAttackButton(false);
    EXPECT_EQ(hero->GetCurrentStateType(), EActorState::BoxLightAttack);
}

TEST_F(L044FightTest, APressWhileStunnedIsNotAcceptedAndItsReleaseDoesNothing) {
    StartFight();
    auto& enemy = FrameSource();
    hero->OnAttackFrame(Frame(enemy, *hero, EActorState::BoxLightAttack, 5));
    ASSERT_EQ(hero->GetCurrentStateType(), EActorState::HitStun);
    hero->HandleAttackButton(true);
    // Held for 0.4 s, which is longer than a hold needs and shorter than the 0.85 s of a stun. Had
    // the press been accepted, it would have counted as a hold here while the stun was still
    // running.
    StepSeconds(0.4);
    hero->HandleAttackButton(false);
    EXPECT_EQ(hero->GetCurrentStateType(), EActorState::HitStun);
}

// ---------------------------------------------------------------- damage and death

TEST_F(L044FightTest, HitsCostHpAndReactByTheirKindAndAKillingBlowLeavesZeroAndDies) {
    StartFight();
    auto& enemy = FrameSource();
    // A reference to the live property, so each check below reads the present value. The hits
    // taken run 100, 89, 63, 52 and 41; the blow of 500 then stops at 0 and does not go below it.
    auto& hp = hero->GetActorProperty()->hp;
    hero->OnAttackFrame(Frame(enemy, *hero, EActorState::BoxLightAttack, 11));
    EXPECT_EQ(hp.Value(), 89);
    EXPECT_EQ(hero->GetCurrentStateType(), EActorState::HitStun);
    hero->OnAttackFrame(Frame(enemy, *hero, EActorState::BoxHeavyAttack, 26));
    EXPECT_EQ(hp.Value(), 63);
    EXPECT_EQ(hero->GetCurrentStateType(), EActorState::HitHardKnockdown);
    hero->OnAttackFrame(Frame(enemy, *hero, EActorState::BoxLightAttack, 11));
    EXPECT_EQ(hero->GetCurrentStateType(), EActorState::HitHardKnockdown) << "a light hit does not stun a knocked-down fighter";
    EXPECT_EQ(hp.Value(), 52);
    hero->OnAttackFrame(Frame(enemy, *hero, EActorState::WeaponLightAttack, 11));
    hero->OnAttackFrame(Frame(*hero, *hero, EActorState::BoxLightAttack, 11));
    EXPECT_EQ(hp.Value(), 52) << "other kinds and its own frames change nothing";
    // A light hit during the heavy attack costs hp and does not stun.
    ASSERT_TRUE(StepUntil([&] { return hero->GetCurrentStateType() == EActorState::Idle; }, 4));
    // The charge is entered by hand, since the release is passed to whichever state is current and
    // only the charge turns it into the heavy attack. The 3.5 is the time held.
    hero->SwitchState(EActorState::BoxHeavyAttackCharge, {engine::Vector2{0, 0}});
    hero->OnStateInputInteractionUp(PlayerInputInfo{0, 0, 3.5f});
    hero->OnAttackFrame(Frame(enemy, *hero, EActorState::BoxLightAttack, 11));
    EXPECT_EQ(hero->GetCurrentStateType(), EActorState::BoxHeavyAttack);
    EXPECT_EQ(hp.Value(), 41);
    ASSERT_TRUE(StepUntil([&] { return hero->GetCurrentStateType() == EActorState::Idle; }, 2));
    // Food adds without a limit; a killing blow leaves 0 and, standing, the fighter dies at once.
    const int counter = FightGameContainer::LiveModel()->enemyCounter.Value();
    hero->OnAttackFrame(Frame(enemy, *hero, EActorState::BoxLightAttack, 500));
    EXPECT_EQ(hp.Value(), 0);
    EXPECT_TRUE(hero->isDead);
    EXPECT_FALSE(hero->IsListeningAttackFrames());
    EXPECT_EQ(hero->GetCurrentStateType(), EActorState::Die);
    EXPECT_EQ(FightGameContainer::LiveModel()->enemyCounter.Value(), counter - 1);
    StepSeconds(0.05);
    EXPECT_FALSE(binding->IsFightRunning()) << "a beaten hero hands the input back to Adam";
    EXPECT_TRUE(adam->GetInputController()->IsInGameInputEnabled());
}

TEST_F(L044FightTest, ANewFightAfterADefeatBringsTheHeroBackWhoTakesEachFrameOnce) {
    StartFight();
    auto& enemy = FrameSource();
    // Beaten in the middle of a punch: its timers and event handler were live.
    Tap();
    // At 0.1 s the punch has passed its step event and not yet its hit event, so the blow below
    // meets a state with work still outstanding.
    StepSeconds(0.1);
    hero->OnAttackFrame(Frame(enemy, *hero, EActorState::BoxLightAttack, 500));
    ASSERT_TRUE(StepUntil([&] { return !binding->IsFightRunning(); }, 2));
    // A dead fighter is put away 1.5 s after its death. The new fight starts about 0.5 s after the
    // defeat, so a timer left over would fire about 1 s into it; the 2 s stepped below go past
    // that moment.
    StepSeconds(0.5);
    binding->InteractWith({}, adam->interactableActor.get());
    ASSERT_TRUE(binding->IsFightRunning());
    StepSeconds(2.0);
    EXPECT_TRUE(hero->gameObject().activeSelf()) << "the last death's timers are gone with its states";
    EXPECT_EQ(hero->GetCurrentStateType(), EActorState::Idle);
    EXPECT_NEAR(hero->transform().localEulerAngles().z, 0.0f, 1e-3f);
    EXPECT_FALSE(hero->isDead);
    EXPECT_EQ(hero->GetActorProperty()->hp.Value(), 100);
    // Sent through the container instead of the hero's handler, so it reaches whatever is
    // registered as a listener. A hero registered twice would take the 7 twice and stand at 86,
    // not 93.
    Codes::Levels::Common::Fight::Command::AttackFrameCommand command(Frame(enemy, *hero, EActorState::BoxLightAttack, 7));
    FightGameContainer::Container()->SendCommand(command);
    EXPECT_EQ(hero->GetActorProperty()->hp.Value(), 93) << "one listener after the restart";
}

TEST_F(L044FightTest, AKillDuringAReactionEndsTheReactionInDie) {
    StartFight();
    auto& enemy = WaitForEnemy(0);
    enemy.OnAttackFrame(Frame(*hero, enemy, EActorState::BoxLightAttack, 11));
    ASSERT_EQ(enemy.GetCurrentStateType(), EActorState::HitStun);
    // The second frame takes the total to 51 and kills, yet the state stays HitStun. The death is
    // marked at once, while the change to Die waits for the running reaction to end; a fighter hit
    // while standing goes to Die in the same call.
    enemy.OnAttackFrame(Frame(*hero, enemy, EActorState::BoxLightAttack, 40));
    EXPECT_TRUE(enemy.isDead);
    EXPECT_EQ(enemy.GetCurrentStateType(), EActorState::HitStun);
    ASSERT_TRUE(StepUntil([&] { return enemy.GetCurrentStateType() == EActorState::Die; }, 2));
    StepSeconds(1.6);
    EXPECT_FALSE(enemy.gameObject().activeSelf()) << "the dead lie down and are gone after 1.5 s";
}

TEST_F(L044FightTest, APunchReachesAnEnemyInFrontOnceAndNotAnotherOfItsSide) {
    StartFight();
    auto& a = WaitForEnemy(0);
    auto& b = WaitForEnemy(1);
    const int aHp = a.GetActorProperty()->hp.Value();
    // The hero facing left, the enemy just in front of its hand.
    hero->SetSpineFaceDirection(EFightDirection::Left);
    // Within reach on both axes: 1.2 to the left is where the hand is, and the height difference
    // of 0.3 is below the light attack's 0.8. The second enemy stands another 1.2 further left.
    a.transform().SetPosition(hero->transform().position() + engine::Vector3{-1.2f, 0.3f, 0});
    b.transform().SetPosition(a.transform().position() + engine::Vector3{-1.2f, 0, 0});
    StepSeconds(0.05);
    // Arms the box directly, without a punch, so it stays up for the whole wait. Several frames of
    // lasting contact must still cost 11 once, not once per frame.
    hero->SetAttackBoxes(true, EActorState::BoxLightAttack, 11, false);
    StepSeconds(0.1);
    EXPECT_EQ(a.GetActorProperty()->hp.Value(), aHp - 11) << "one frame for the contact";
    // An enemy's armed box over the other enemy: fighters of one side never hit each other.
    const int bHp = b.GetActorProperty()->hp.Value();
    b.SetSpineFaceDirection(EFightDirection::Right);
    b.SetAttackBoxes(true, EActorState::BoxLightAttack, 11, false);
    StepSeconds(0.1);
    EXPECT_EQ(a.GetActorProperty()->hp.Value(), aHp - 11);
    EXPECT_EQ(b.GetActorProperty()->hp.Value(), bHp);
}

TEST_F(L044FightTest, FoodHealsPastTheStartAndNotAtZeroAndTwoFightersOfOneNameShareHits) {
    StartFight();
    NoEnemies();
    auto* bun = engine::GameObject::Find("FoodItem_0_Bun");
    ASSERT_NE(bun, nullptr);
    engine::Destroy(engine::GameObject::Find("WeaponItem_0_Bat"));  // it would lie in the probe too
    hero->transform().SetPosition(bun->transform().position());
    StepSeconds(0.1);
    // The bun is eaten on the press, 10 hp on top of 100. The release that follows must not be
    // taken as a tap, or the hero would punch.
    hero->HandleAttackButton(true);
    hero->HandleAttackButton(false);
    EXPECT_EQ(hero->GetActorProperty()->hp.Value(), 110) << "no upper limit";
    EXPECT_EQ(hero->GetCurrentStateType(), EActorState::Idle) << "eating is no attack";
    // Nothing is stepped between the bite and this second use, so the bun's component can still be
    // read. The direct call then shows that food does not bring back a fighter at 0 hp.
    auto& box = *bun->GetComponent<FoodItemBox>();
    hero->GetActorProperty()->hp.SetValue(0);
    hero->ConsumeFood(box);
    EXPECT_EQ(hero->GetActorProperty()->hp.Value(), 0);
    // A second fighter named like the first shares its entity id and its hits.
    spawner = &Find<StageSpawnController>();
    engine::GameObject& twin = engine::Instantiate(*engine::Prefab::Find("L044/Fight/Thug"), {0, -5, 0}, engine::Quaternion::identity());
    engine::GameObject& other = engine::Instantiate(*engine::Prefab::Find("L044/Fight/Thug"), {2, -5, 0}, engine::Quaternion::identity());
    // Named before the data is set and before the first frame, because the entity id comes from
    // the name.
    twin.SetName("Enemy_9_0_Thug");
    other.SetName("Enemy_9_0_Thug");
    auto config = hero->config;
    auto* a = twin.GetComponent<FightEnemyActorController>();
    auto* b = other.GetComponent<FightEnemyActorController>();
    a->InitializeCharacterData(config);
    b->InitializeCharacterData(config);
    StepSeconds(0.05);
    // Switched off so that neither walks or punches. The frame below names only the first as its
    // target, but both carry that id and both take the 5 from the 100 hp of the hero's config.
    a->SetEnabled(false);
    b->SetEnabled(false);
    Codes::Levels::Common::Fight::Command::AttackFrameCommand command(Frame(*hero, *a, EActorState::BoxLightAttack, 5));
    FightGameContainer::Container()->SendCommand(command);
    EXPECT_EQ(a->GetActorProperty()->hp.Value(), 95);
    EXPECT_EQ(b->GetActorProperty()->hp.Value(), 95);
}

TEST_F(L044FightTest, AnInterruptedPunchKeepsItsStepAndADeadPuncherArmsNothing) {
    StartFight();
    HeroAlone();
    Tap();
    StepSeconds(0.1);  // past "Step_Start" (0.05 s), before "Hit_Start" (0.15 s)
    // The pointer is used again after the hero has left the punch. That works because the machine
    // keeps its registered state objects and enters the same one again, which is also why a flag
    // can outlast an interruption.
    auto* punch = dynamic_cast<BoxLightAttackState*>(hero->stateMachine.GetCurrentState());
    ASSERT_NE(punch, nullptr);
    ASSERT_TRUE(punch->isStepping);
    hero->OnAttackFrame(Frame(*hero, *hero, EActorState::None, 0));
    // The reaction needs a frame among its arguments, even an empty one; without it the entry only
    // writes an error. It cuts the clip before "Step_End" at 0.35 s, the event that would have
    // closed the step.
    hero->SwitchState(EActorState::HitStun, {AttackFrame{}});
    EXPECT_TRUE(punch->isStepping) << "kept over the interrupted clip";
    ASSERT_TRUE(StepUntil([&] { return hero->GetCurrentStateType() == EActorState::Idle; }, 3));
    // Only the mark is set, not the whole death, so the hero is still Idle and can enter the
    // punch. The check 0.2 s later falls between "Hit_Start" and "Hit_End": the box is down
    // because it was not armed, not because it was put away again.
    hero->isDead = true;
    hero->SwitchState(EActorState::BoxLightAttack);
    hero->OnStateInputInteractionUp(PlayerInputInfo{});
    StepSeconds(0.2);
    EXPECT_FALSE(hero->mainAttackBox->gameObject().activeSelf()) << "Hit_Start arms nothing for the dead";
    ASSERT_TRUE(StepUntil([&] { return hero->GetCurrentStateType() == EActorState::Die; }, 3)) << "the punch ends in Die";
}

// ---------------------------------------------------------------- the enemies' strategies

TEST_F(L044FightTest, StrategiesSwitchAtTheirDistancesAndHpLosses) {
    StartFight();
    auto& enemy = FrameSource();  // only the case's ticks decide
    auto* ai = enemy.StrategyAi();
    ASSERT_NE(ai, nullptr);
    // Puts the enemy at the hero's own height, dx to the side, negative for the left. Any height
    // given to it before is undone, so each call starts from a plain horizontal distance.
    auto place = [&](float dx) { enemy.transform().SetPosition(hero->transform().position() + engine::Vector3{dx, 0, 0}); };
    const struct {
        const char* from;
        float d;
        const char* after;
    } distances[] = {{"Patrol", 2.05f, "Patrol"}, {"Patrol", 1.95f, "Chase"}, {"Chase", 3.75f, "Chase"}, {"Chase", 3.85f, "Patrol"}};
    for (const auto& c : distances) {
        enemy.SwitchState(EActorState::Idle);
        // Another strategy is run first, so that the one under test is really entered anew, with
        // its start values, even if it was current already.
        enemy.RunAiStrategy(c.from == std::string("Patrol") ? "Escape" : "Patrol", 1, {&enemy});
        enemy.RunAiStrategy(c.from, 1, {&enemy});
        // A chase past its first attack, its next one due.
        ai->CurrentStrategy()->SetElapsedTime(2.0f);
        // With the next attack due, a row at 3.75 shows that an attack waiting to be made does not
        // itself end the chase.
        dynamic_cast<FightMethodStrategy*>(ai->CurrentStrategy())->nextAttackTime = 0.0f;
        place(-c.d);
        ai->Tick(1.0f / 60);
        EXPECT_EQ(ai->GetCurrentStrategyName(), c.after) << c.from << " at " << c.d;
    }
    // More than 31 hp lost since the strategy's entry: Escape (31 exactly does not).
    for (const auto& [loss, after] : {std::pair{31, "Patrol"}, std::pair{32, "Escape"}}) {
        auto fresh = std::make_shared<FightCharacterConfig>(*enemy.config);
        fresh->hp = 100;
        enemy.InitializeCharacterData(fresh);
        enemy.ReInitialize();
        // Patrol has to be entered by the tick with 100 hp, as the loss is counted from its entry.
        // Escape at a distance of 30 gives way to Patrol at once, which provides that entry.
        enemy.RunAiStrategy("Escape", 1, {&enemy});
        place(-30.0f);
        ai->Tick(1.0f / 60);
        ASSERT_EQ(ai->GetCurrentStrategyName(), "Patrol");
        // At 6 only the hp loss can decide: it is too far for a chase, which begins at about 2,
        // and too near for an escape to end, which needs 20.
        place(-6.0f);
        enemy.SwitchState(EActorState::Idle);
        enemy.GetActorProperty()->hp.SetValue(100 - loss);
        ai->Tick(1.0f / 60);
        EXPECT_EQ(ai->GetCurrentStrategyName(), after) << loss;
    }
    // Escaping: away along x, toward the hero's height.
    place(-6.0f);
    // One below the hero and to its left, so the two axes can be told apart: fleeing is a negative
    // x, moving toward the hero's height a positive y.
    enemy.transform().SetPosition(enemy.transform().position() + engine::Vector3{0, -1.0f, 0});
    enemy.SwitchState(EActorState::Idle);
    ai->Tick(1.0f / 60);
    auto* move = dynamic_cast<MoveState*>(enemy.stateMachine.GetCurrentState());
    ASSERT_NE(move, nullptr);
    EXPECT_LT(move->moveInput.x, 0.0f);
    EXPECT_GT(move->moveInput.y, 0.0f);
    // It flees while nearer than 20 and patrols again from 20 on.
    place(-19.9f);
    ai->Tick(1.0f / 60);
    EXPECT_EQ(ai->GetCurrentStrategyName(), "Escape");
    place(-20.0f);
    ai->Tick(1.0f / 60);
    EXPECT_EQ(ai->GetCurrentStrategyName(), "Patrol");
}

TEST_F(L044FightTest, APatrolWalksStraightAtTheHeroWithinEightAndAHalfAndAlongXBeyond) {
    StartFight();
    auto& enemy = FrameSource();
    const struct {
        float dx, dy;
        engine::Vector2 expected;
    } cases[] = {{-6.0f, -2.0f, {0.9486833f, 0.3162278f}}, {-9.0f, -1.0f, {1, 0}}, {8.0f, 0, {-1, 0}}};
    for (const auto& c : cases) {
        enemy.transform().SetPosition(hero->transform().position() + engine::Vector3{c.dx, c.dy, 0});
        enemy.RunAiStrategy("Escape", 1, {&enemy});
        // Entered from Escape, so each row starts a new patrol and nothing of the row before
        // carries over.
        enemy.RunAiStrategy("Patrol", 1, {&enemy});
        enemy.SwitchState(EActorState::Idle);
        enemy.StrategyAi()->Tick(1.0f / 60);
        ASSERT_EQ(enemy.GetCurrentStateType(), EActorState::Move);
        auto* move = dynamic_cast<MoveState*>(enemy.stateMachine.GetCurrentState());
        ASSERT_NE(move, nullptr);
        const engine::Vector2 v = move->moveInput;
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.dx;
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.dx;
    }
}

// ---------------------------------------------------------------- light attack

TEST_F(L044FightTest, PunchesDealElevenTheFinisherFourteenOrFifteenAndTheBatTenMore) {
    StartFight();
    HeroAlone();
    auto* state = dynamic_cast<BoxLightAttackState*>(
        [&] { hero->SwitchState(EActorState::BoxLightAttack); return hero->stateMachine.GetCurrentState(); }());
    ASSERT_NE(state, nullptr);
    // Asked repeatedly, since the power may be drawn from a range. The punch's value must not
    // vary, while the finisher's 40 draws below may give either of two.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(state->GetAttackPower(), 11);
    hero->SwitchState(EActorState::BoxLightAttackFinisher);
    auto* finisher = dynamic_cast<BoxLightAttackFinisherState*>(hero->stateMachine.GetCurrentState());
    ASSERT_NE(finisher, nullptr);
    for (int i = 0; i < 40; ++i) {
        const int d = finisher->GetAttackPower();
        EXPECT_TRUE(d == 14 || d == 15) << d;
    }
    hero->GetActorProperty()->attackPower.SetValue(20);
    // The power is read at each call and not kept from the entry: the same state object, no longer
    // current, gives 20 + 1 as soon as the property changes.
    EXPECT_EQ(state->GetAttackPower(), 21);
}

TEST_F(L044FightTest, ReleasesInsideTheWindowChainPunchPunchFinisherAndTheChainEndsAfterMaxOfDAndOne) {
    StartFight();
    HeroAlone();
    auto* main = hero->mainAttackBox.get();
    // Releases 0.5 s apart: punch, punch, finisher; a fourth during the finisher does nothing.
    std::vector<EActorState> seen;
    for (int i = 0; i < 4; ++i) {
        Tap();
        seen.push_back(hero->GetCurrentStateType());
        // Tap has used up one frame already, so the remainder brings the distance from release to
        // release to exactly 0.5 s.
        StepSeconds(0.5 - 1.0 / 60);
    }
    EXPECT_EQ(seen, (std::vector<EActorState>{EActorState::BoxLightAttack, EActorState::BoxLightAttack,
                                              EActorState::BoxLightAttackFinisher, EActorState::BoxLightAttackFinisher}));
    ASSERT_TRUE(StepUntil([&] { return hero->GetCurrentStateType() == EActorState::Idle; }, 2));
    EXPECT_FALSE(main->gameObject().activeSelf());
    // One punch and no more releases: the state leaves 1 s (the window's end) after the punch.
    Tap();
    const double start = Now();
    ASSERT_TRUE(StepUntil([&] { return hero->GetCurrentStateType() == EActorState::Idle; }, 3));
    // The punch itself lasts 0.5 s and the window 1 s; the longer of the two decides when the
    // state is left.
    EXPECT_NEAR(Now() - start, 1.0, 0.05);
}

TEST_F(L044FightTest, TheRhythmTable) {
    StartFight();
    HeroAlone();
    struct Case {
        const char* name;
        float timeScale;  // the punch lasts 0.5 s / timeScale
        // Counted from the first release to the second. The one frame that the second tap is held
        // is taken off the wait below.
        float secondAfter;
        int maxCount;
        EActorState afterSecond;
        int comboCount;
    };
    // At scale 2 the punch lasts 0.25 s, so a release at 0.3 s comes after it and too early for
    // the window: lost. At scale 1 it lasts 0.5 s and the same release is kept until its end. At
    // scale 0.4 it lasts 1.25 s, longer than the window, and the release at 0.5 s adds nothing.
    for (const Case& c : {Case{"inside the window", 1.0f, 0.6f, 3, EActorState::BoxLightAttack, 2},
                          Case{"at 0.3 s with the punch over: lost", 2.0f, 0.3f, 3, EActorState::BoxLightAttack, 1},
                          Case{"at 0.3 s during the punch: taken at its end", 1.0f, 0.3f, 3, EActorState::BoxLightAttack, 2},
                          Case{"a punch longer than the window", 0.4f, 0.5f, 3, EActorState::BoxLightAttack, 1},
                          Case{"max count 2: the second is the finisher", 1.0f, 0.6f, 2, EActorState::BoxLightAttackFinisher, 0},
                          Case{"max count 1: the second is the finisher", 1.0f, 0.6f, 1, EActorState::BoxLightAttackFinisher, 0}}) {
        ASSERT_TRUE(StepUntil([&] { return hero->GetCurrentStateType() == EActorState::Idle; }, 4)) << c.name;
        // The copy is made from the config the hero holds at that moment, which can be the
        // previous row's. Both values are therefore set in each row, including those equal to the
        // usual ones.
        auto& config = OwnHeroConfig();
        config.lightAttackTimeScale = c.timeScale;
        config.lightAttackComboMaxCount = c.maxCount;
        Tap();
        StepSeconds(c.secondAfter - 1.0 / 60);
        Tap();
        // Late enough for a release kept during the punch to have been taken, at 0.5 s, and early
        // enough that the state has not run out. In the row with the lost release the check comes
        // at 0.85 s, before the window closes at 1 s.
        StepSeconds(0.55);
        EXPECT_EQ(hero->GetCurrentStateType(), c.afterSecond) << c.name;
        if (c.afterSecond == EActorState::BoxLightAttack) {
            auto* state = dynamic_cast<BoxLightAttackState*>(hero->stateMachine.GetCurrentState());
            ASSERT_NE(state, nullptr);
            EXPECT_EQ(state->comboCount, c.comboCount) << c.name;
        }
        ASSERT_TRUE(StepUntil([&] { return hero->GetCurrentStateType() == EActorState::Idle; }, 4)) << c.name;
    }
}

TEST_F(L044FightTest, TheFinisherPushesToTheSideTheHeroFacesWithTheOtherHand) {
    StartFight();
    HeroAlone();
    for (const auto& [face, sign] : {std::pair{EFightDirection::Right, 1.0f}, std::pair{EFightDirection::Left, -1.0f}}) {
        ASSERT_TRUE(StepUntil([&] { return hero->GetCurrentStateType() == EActorState::Idle; }, 4));
        hero->SetSpineFaceDirection(face);
        hero->SwitchState(EActorState::BoxLightAttackFinisher);
        auto* finisher = dynamic_cast<BoxLightAttackFinisherState*>(hero->stateMachine.GetCurrentState());
        ASSERT_NE(finisher, nullptr);
        EXPECT_EQ(finisher->stepForce.x, 4.0f * sign);
        EXPECT_TRUE(finisher->useOtherHandBox);
        // Between the hit events at 0.15 and 0.30 s, the only stretch in which the box is up.
        StepSeconds(0.2);
        EXPECT_TRUE(hero->otherHandAttackBox->gameObject().activeSelf()) << "armed at Hit_Start";
        EXPECT_EQ(hero->otherHandAttackBox->currentStateType, static_cast<int>(EActorState::BoxLightAttackFinisher));
    }
}

TEST_F(L044FightTest, AnEnemyWithAShortComboPunchesOnInsteadOfSwitchingToAFinisherItHasNot) {
    StartFight();
    auto& enemy = WaitForEnemy(0);
    auto copy = std::make_shared<FightCharacterConfig>(*enemy.config);
    // With a maximum of 2, the second punch would be the finisher for the hero, as in the rhythm
    // table. An enemy has no such state registered, so it has to stay in the light attack and
    // count on to 2.
    copy->lightAttackComboMaxCount = 2;
    copy->lightAttackTimeScale = 1.0f;
    enemy.InitializeCharacterData(copy);
    enemy.ReInitialize();
    enemy.transform().SetPosition(hero->transform().position() + engine::Vector3{-12, 0, 0});
    enemy.SwitchState(EActorState::BoxLightAttack);
    // Entering the state does not yet punch; the release does. The two releases 0.6 s apart stand
    // for a player's taps and fall inside the window at time scale 1.
    enemy.OnStateInputInteractionUp(PlayerInputInfo{});
    StepSeconds(0.6);
    enemy.OnStateInputInteractionUp(PlayerInputInfo{});
    EXPECT_EQ(enemy.GetCurrentStateType(), EActorState::BoxLightAttack);
    EXPECT_EQ(ErrorsWith("State not registered"), 0);
    auto* state = dynamic_cast<BoxLightAttackState*>(enemy.stateMachine.GetCurrentState());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->comboCount, 2);
}

// ---------------------------------------------------------------- heavy attack

TEST_F(L044FightTest, TheHeavyRatioTableGivesDamageBoxAndLunge) {
    StartFight();
    HeroAlone();
    const struct {
        float held;
        int damage;
        float height;
        float force;
    } cases[] = {{0.25f, 26, 3.6f, 450}, {1.75f, 30, 5.0f, 750}, {3.5f, 37, 8.5f, 1500}, {9.0f, 37, 8.5f, 1500}};
    auto* main = hero->mainAttackBox.get();
    // Taken before the first attack, since an attack stretches the box. All rows are measured
    // against this one size, so a box not put back after an attack would make the next row fail.
    const engine::Vector3 rest = main->transform().localScale();
    for (const auto& c : cases) {
        ASSERT_TRUE(StepUntil([&] { return hero->GetCurrentStateType() == EActorState::Idle; }, 4));
        hero->SetSpineFaceDirection(EFightDirection::Right);
        hero->SwitchState(EActorState::BoxHeavyAttackCharge, {engine::Vector2{0, 0}});
        // The three numbers are the press time, the release time and the time held between them.
        hero->OnStateInputInteractionUp(PlayerInputInfo{1, 1 + c.held, c.held});
        auto* heavy = dynamic_cast<BoxHeavyAttackState*>(hero->stateMachine.GetCurrentState());
        ASSERT_NE(heavy, nullptr) << c.held;
        EXPECT_EQ(main->currentDamageValue, c.damage) << c.held;
        EXPECT_NEAR(main->transform().localScale().x, rest.x * 1.5f, 1e-4f) << c.held;
        EXPECT_NEAR(main->transform().localScale().y, rest.y * c.height, 1e-4f) << c.held;
        EXPECT_NEAR(heavy->lungeForce.x, c.force, 1e-2f) << c.held;
        EXPECT_TRUE(heavy->isLunging);
        EXPECT_NEAR(heavy->attackDuration, 0.65f, 1e-4f);
        // Half of the 0.65 s attack is 0.325 s, so at 0.35 s the box must be down although the
        // attack itself still runs.
        StepSeconds(0.35);
        EXPECT_FALSE(main->gameObject().activeSelf()) << "disarmed at the half";
    }
    // Facing left, the lunge goes left.
    ASSERT_TRUE(StepUntil([&] { return hero->GetCurrentStateType() == EActorState::Idle; }, 4));
    hero->SetSpineFaceDirection(EFightDirection::Left);
    hero->SwitchState(EActorState::BoxHeavyAttackCharge, {engine::Vector2{0, 0}});
    hero->OnStateInputInteractionUp(PlayerInputInfo{1, 2, 1});
    EXPECT_LT(dynamic_cast<BoxHeavyAttackState*>(hero->stateMachine.GetCurrentState())->lungeForce.x, 0.0f);
}

TEST(L044FightHeavy, TheExtraDamageRoundsHalvesToEven) {
    // Built without scene or machine, with just the config and the property that the calculation
    // reads. The base power, the fixed addition and its range are all 0, so the result is the
    // rounded extra alone and nothing random is left in it.
    BoxHeavyAttackState state;
    state.characterConfig = std::make_shared<FightCharacterConfig>();
    state.actorProperty = std::make_shared<ActorProperty>();
    state.actorProperty->attackPower.SetValue(0);
    state.characterConfig->heavyAttackPowerAdd = 0;
    state.characterConfig->heavyAttackPowerAddRange = {0, 0};
    const struct {
        float ratio;
        int extra;
    } cases[] = {{0.3f, 4}, {0.5f, 8}, {1.0f, 15}, {0.7f, 10}};  // 4.5, 7.5, 15, 10.5
    for (const auto& c : cases) EXPECT_EQ(state.GetHeavyAttackPower(c.ratio), c.extra) << c.ratio;
    // 0.25 of 3.5 would be about 0.07 and is raised to 0.3; 5 of 3.5 would be about 1.43 and is
    // cut to 1.
    EXPECT_FLOAT_EQ(BoxHeavyAttackState::ChargeRatio(0.25f, 3.5f), 0.3f);
    EXPECT_FLOAT_EQ(BoxHeavyAttackState::ChargeRatio(5.0f, 3.5f), 1.0f);
}

TEST_F(L044FightTest, AHeavyHitDuringTheHeavyAttackKnocksDownForTheFullTime) {
    StartFight();
    auto& enemy = FrameSource();
    hero->SwitchState(EActorState::BoxHeavyAttackCharge, {engine::Vector2{0, 0}});
    hero->OnStateInputInteractionUp(PlayerInputInfo{1, 2, 1});
    hero->OnAttackFrame(Frame(enemy, *hero, EActorState::BoxHeavyAttack, 10));
    ASSERT_EQ(hero->GetCurrentStateType(), EActorState::HitHardKnockdown);
    EXPECT_FALSE(hero->mainAttackBox->gameObject().activeSelf()) << "the heavy attack's box went with it";
    // The heavy attack would have ended at 0.65 s and the knockdown lasts at least 2 s. At 0.9 s a
    // timer left from the attack would already have sent the hero back to Idle.
    StepSeconds(0.9);
    EXPECT_EQ(hero->GetCurrentStateType(), EActorState::HitHardKnockdown) << "no stale end timer";
}

// ---------------------------------------------------------------- stun and knockdown

TEST_F(L044FightTest, StunAndKnockdownLastTheirClipsAndTimes) {
    StartFight();
    auto& enemy = FrameSource();
    // Stun: "Stun" 0.4 s at twice the speed + 0.5 s, then "Stun_Recover" 0.3 s at twice: 0.85 s.
    enemy.transform().SetPosition(hero->transform().position() + engine::Vector3{-10, 0, 0});
    hero->OnAttackFrame(Frame(enemy, *hero, EActorState::BoxLightAttack, 1));
    double start = Now();
    EXPECT_EQ(hero->ExecuteGetDirection(), EFightDirection::Left) << "turned to the box on its left";
    ASSERT_TRUE(StepUntil([&] { return hero->GetCurrentStateType() == EActorState::Idle; }, 3));
    EXPECT_NEAR(Now() - start, 0.85, 0.04);
    // A second light hit during the stun restarts it (the re-entry has no frame to read).
    hero->OnAttackFrame(Frame(enemy, *hero, EActorState::BoxLightAttack, 1));
    // At 0.5 s the first stun has 0.35 s left. A full 0.85 s measured from the second hit shows
    // that the old timers were dropped and not merely joined by new ones.
    StepSeconds(0.5);
    hero->OnAttackFrame(Frame(enemy, *hero, EActorState::BoxLightAttack, 1));
    start = Now();
    ASSERT_TRUE(StepUntil([&] { return hero->GetCurrentStateType() == EActorState::Idle; }, 3));
    EXPECT_NEAR(Now() - start, 0.85, 0.04);
    // Knockdown: "KnockDown" 0.5 s of launch, lying 1 to 2 s, "KnockDown_Recover" 0.5 s.
    auto* body = hero->ExecuteGetRigidBody();
    const float x0 = hero->transform().position().x;
    hero->OnAttackFrame(Frame(enemy, *hero, EActorState::BoxHeavyAttack, 1));
    start = Now();
    EXPECT_EQ(hero->ExecuteGetDirection(), EFightDirection::Left);
    // Still inside the 0.5 s of the launch, the part in which the body is being thrown.
    StepSeconds(0.3);
    EXPECT_GT(body->velocity().x, 0.0f) << "thrown away from the box on its left";
    ASSERT_TRUE(StepUntil([&] { return hero->GetCurrentStateType() == EActorState::Idle; }, 4));
    EXPECT_GT(hero->transform().position().x, x0);
    const double lasted = Now() - start;
    // The shortest case is 0.5 + 1 + 0.5 = 2 s and the longest 0.5 + 2 + 0.5 = 3 s, as the time
    // lying down is drawn anew for each fall.
    EXPECT_GE(lasted, 2.0 - 0.04);
    EXPECT_LE(lasted, 3.0 + 0.04);
    // A heavy hit during a stun starts the knockdown afresh; one during the knockdown changes nothing.
    hero->OnAttackFrame(Frame(enemy, *hero, EActorState::BoxLightAttack, 1));
    StepSeconds(0.3);
    hero->OnAttackFrame(Frame(enemy, *hero, EActorState::BoxHeavyAttack, 1));
    ASSERT_EQ(hero->GetCurrentStateType(), EActorState::HitHardKnockdown);
    // Measured from the first heavy hit, which came 0.3 s into the stun. The stun would have run
    // out 0.55 s later, so reaching 2 s also shows that its end timer did not cut the fall short.
    start = Now();
    StepSeconds(0.3);
    hero->OnAttackFrame(Frame(enemy, *hero, EActorState::BoxHeavyAttack, 1));
    ASSERT_TRUE(StepUntil([&] { return hero->GetCurrentStateType() == EActorState::Idle; }, 4));
    EXPECT_GE(Now() - start, 2.0 - 0.04) << "the second heavy hit did not cut the knockdown short";
    EXPECT_LE(Now() - start, 3.0 + 0.04);
}

TEST_F(L044FightTest, AHitReactionWithoutAFrameIsAnErrorLineAndStartsNothing) {
    StartFight();
    HeroAlone();
    for (EActorState s : {EActorState::HitStun, EActorState::HitHardKnockdown}) {
        ASSERT_TRUE(StepUntil([&] { return hero->GetCurrentStateType() == EActorState::Idle; }, 4));
        // The count is taken before each switch, because both states write the same line and the
        // second pass already finds the first one's.
        const int before = ErrorsWith("Hit stun entered without providing attack frame.");
        hero->SwitchState(s);
        EXPECT_EQ(ErrorsWith("Hit stun entered without providing attack frame."), before + 1);
        // Longer than the longest reaction, 0.85 s for a stun and 3 s for a knockdown. Still being
        // in the state proves that no timer was started.
        StepSeconds(4);
        EXPECT_EQ(hero->GetCurrentStateType(), s) << "stays until the next switch";
        // The state has no way out of its own here, so it is left by hand; otherwise the next pass
        // would wait for Idle in vain.
        hero->SwitchState(EActorState::Idle);
    }
}

// ---------------------------------------------------------------- a throwing callback

TEST_F(L044FightTest, AnExceptionInAFightersTimerIsLoggedAndTheGameGoesOn) {
    StartFight();
    HeroAlone();
    // No state is registered under 77, so the switch throws inside the timer's callback. The
    // second timer, on the same fighter and 0.1 s later, shows that the exception stops neither
    // the frame loop nor the timers still waiting.
    TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(*hero, 0.1f, [this] { hero->SwitchState(static_cast<EActorState>(77)); });
    bool later = false;
    TesskUtil::Core::FluentExt::RxTimerExtension::AttachRxTimer(*hero, 0.2f, [&later] { later = true; });
    StepSeconds(0.3);
    EXPECT_EQ(ErrorsWith("State not registered: 77"), 1) << "logged where it was thrown";
    EXPECT_TRUE(later);
    // The failed switch leaves the machine in the state it had, and the tap below shows that it
    // still takes orders.
    EXPECT_EQ(hero->GetCurrentStateType(), EActorState::Idle);
    Tap();
    EXPECT_EQ(hero->GetCurrentStateType(), EActorState::BoxLightAttack);
}

}  // namespace
