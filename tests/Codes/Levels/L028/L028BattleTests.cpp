// Level "L028"'s battle against Mom, played headless in the level's own scene: Adam's hits taken
// (the shield, Mom's second phase, exactly 0 against below 0), the bonus items, the battle menu's
// edges and its item row, the fight layout and "L028_A2", Mom's phases and her strikes, and the
// hit feedback.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Codes/Levels/L028/Container/ViewController/AdamTurnBaseController.h"
#include "Codes/Levels/L028/Container/ViewController/HurtEffectController.h"
#include "Codes/Levels/L028/Container/ViewController/MomDadController.h"
#include "Codes/Levels/L028/Container/ViewController/MomTurnBaseController.h"
#include "Codes/Levels/L028/L028LevelFlow.h"
#include "Codes/Levels/L028/RpgInputController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "support/TextContrast.h"
#include "engine/frame/FrameRender.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Screen.h"
#include "engine/text/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"

namespace {

using namespace Codes::Levels::L028;
using namespace Codes::Levels::L028::Container;
using namespace Codes::Levels::L028::Container::ViewController;
using Phase = MomTurnBaseController::EMomPhase;

class L028BattleTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load(const std::function<void()>& beforeFirstFrame = [] {}) {
        LoadLevel("L028", [&] {
            FindParts();
            beforeFirstFrame();
        });
        FindParts();
    }
    // The level's parts (each one missing fails the test, naming its type).
    void FindParts() {
        flow = &Find<L028LevelFlow>();
        menu = &Find<RpgInputController>();
        adam = &Find<AdamTurnBaseController>();
        mom = &Find<MomTurnBaseController>();
        hurt = &Find<HurtEffectController>();
        parents = &Find<MomDadController>();
    }
    void SetState(EGameState s) {
        Command::ChangeGameStateCommand command(s);
        WaitForParentsLectureContainer::Container()->SendCommand(command);
    }
    // In "Interaction" with the phone out, then the battle. Mom strikes only when asked: her mana
    // otherwise never fills.
    void StartBattle(bool momStrikes = false) {
        ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
        SetState(EGameState::Phone);
        if (!momStrikes) mom->manaMax = 1e6f;
        SetState(EGameState::Rpg);
        battleStart = Now();
    }
    void ToFightLayout() { StepSeconds(RpgInputController::kFightLayoutDelay + 0.05 - (Now() - battleStart)); }
    void FillMana() { adam->currentMana = adam->manaMax; }
    void Press(engine::Key key) {
        engine::InputSystem::Current().QueueKey(key, true);
        StepSeconds(0.05);
        engine::InputSystem::Current().QueueKey(key, false);
        StepSeconds(0.05);
    }
    // Whether the menu takes a press: from attack, right moves to defend only with its input on.
    bool MenuTakesPress() {
        menu->selectionCoordinate.SetValue({0, 0});
        Press(engine::Key::D);
        const bool took = menu->selectionCoordinate.Value() == engine::Vector2{1, 0};
        menu->selectionCoordinate.SetValue({0, 0});
        return took;
    }
    void SendHurt(bool adamHurt) {
        Command::HurtEffectCommand command(adamHurt);
        WaitForParentsLectureContainer::Container()->SendCommand(command);
    }
    static float Alpha(const engine::SpriteRenderer& r) { return r.color().a; }

    L028LevelFlow* flow = nullptr;
    RpgInputController* menu = nullptr;
    AdamTurnBaseController* adam = nullptr;
    MomTurnBaseController* mom = nullptr;
    HurtEffectController* hurt = nullptr;
    MomDadController* parents = nullptr;
    double battleStart = 0;
};

// ---- Adam takes a hit

struct HitCase {
    const char* name;
    bool shieldUp;
    bool secondPhase;
    float health;
    float damage;
    float healthAfter;
    bool lost;
};

class L028HitTest : public L028BattleTest, public ::testing::WithParamInterface<HitCase> {};

// Behind the shield a hit is divided by defendAmount (2) unless it is a second-phase hit, which
// counts three times shield or not; the shield breaks on every hit. Exactly 0 keeps the battle
// running; below 0 loses it: Default, the bar hidden, and the parents scold.
TEST_P(L028HitTest, TakeDamage) {
    const HitCase& c = GetParam();
    Load();
    StartBattle();
    ToFightLayout();
    if (c.shieldUp) {
        adam->Defend();
        StepSeconds(1.1);
        ASSERT_NEAR(Alpha(*adam->defenceShieldRenderer), 1.0f, 1e-3f);
    }
    adam->SetHealth(c.health);
    adam->TakeDamage(c.damage, c.secondPhase);
    EXPECT_NEAR(adam->currentHealth, c.healthAfter, 1e-4f);
    EXPECT_FALSE(adam->isShieldUp);
    EXPECT_EQ(CurrentGameState(), c.lost ? EGameState::Default : EGameState::Rpg);
    EXPECT_EQ(adam->healthBar->gameObject().activeSelf(), !c.lost);
    EXPECT_EQ(parents->isScolding, c.lost);
    StepSeconds(0.6);
    EXPECT_NEAR(Alpha(*adam->defenceShieldRenderer), 0.0f, 1e-3f);
    EXPECT_FALSE(adam->shieldIcon->gameObject().activeSelf());
    if (c.lost) {
        EXPECT_FALSE(MenuTakesPress()) << "the menu's input goes with the battle";
    }
}

INSTANTIATE_TEST_SUITE_P(Hits, L028HitTest,
                         ::testing::Values(HitCase{"Open", false, false, 10, 2, 8, false},
                                           HitCase{"BehindTheShield", true, false, 10, 2, 9, false},
                                           HitCase{"SecondPhase", false, true, 10, 2, 4, false},
                                           HitCase{"SecondPhaseThroughTheShield", true, true, 10, 2, 4, false},
                                           HitCase{"ToExactlyZero", false, true, 6, 2, 0, false},
                                           HitCase{"BelowZero", false, true, 5.9f, 2, 0, true},
                                           HitCase{"BehindTheShieldBelowZero", true, false, 0.9f, 2, 0, true}),
                         [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); });

// A scene defendAmount of 0 is an error line at start and becomes 1: the shield then breaks
// without reducing the hit, and no hit is divided by 0.
TEST_F(L028BattleTest, AZeroDefendAmountIsRefused) {
    Load([&] { adam->defendAmount = 0.0f; });
    const auto& errors = Errors();
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                            [](const std::string& e) { return e.find("defendAmount must be above 0") != std::string::npos; }));
    StartBattle();
    adam->Defend();
    adam->TakeDamage(2.0f, false);
    EXPECT_FLOAT_EQ(adam->currentHealth, 8.0f);
    EXPECT_FALSE(adam->isShieldUp);
}

// ---- the items

// Each bonus item multiplies its amount by 1.5 and shows its next sign, three times a battle; a
// fourth plays its effect and spends the turn but changes nothing (at most 3.375 x the base). A
// new battle starts from the base again with no sign shown.
class L028BonusTest : public L028BattleTest, public ::testing::WithParamInterface<int> {};

TEST_P(L028BonusTest, AtMostThreeOfAKind) {
    const bool attack = GetParam() == 1;
    Load();
    StartBattle();
    ToFightLayout();
    float& amount = attack ? adam->attackAmount : adam->defendAmount;
    const float base = amount;
    engine::Transform& signs = attack ? *adam->attackBonusSigns : *adam->defendBonusSigns;
    auto* glow = engine::GameObject::Find(attack ? "AttackGlow" : "DefendGlow");
    ASSERT_TRUE(glow);
    ASSERT_EQ(signs.childCount(), 3);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("item " + std::to_string(i + 1));
        FillMana();
        adam->LaunchInventoryItem(GetParam());
        EXPECT_EQ(adam->currentMana, 0.0f) << "the item spends the turn";
        EXPECT_NEAR(amount, base * std::pow(1.5f, static_cast<float>(std::min(i + 1, 3))), 1e-4f);
        StepSeconds(0.2);
        EXPECT_GT(glow->transform().localScale().x, 1.0f) << "the effect plays";
        StepSeconds(0.5);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(signs.GetChild(k)->gameObject().activeSelf(), k <= i) << "sign " << k;
    }
    EXPECT_NEAR(amount, base * 3.375f, 1e-4f);
    EXPECT_NEAR(signs.GetChild(0)->localScale().x, adam->bonusSignScale.x, 1e-3f);

    SetState(EGameState::Phone);
    SetState(EGameState::Rpg);
    EXPECT_FLOAT_EQ(amount, base);
    EXPECT_EQ(attack ? adam->attackBonusCount : adam->defendBonusCount, 0);
    for (int k = 0; k < 3; ++k) EXPECT_FALSE(signs.GetChild(k)->gameObject().activeSelf());
}
INSTANTIATE_TEST_SUITE_P(Items, L028BonusTest, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) { return info.param == 1 ? "Attack" : "Defend"; });

// The heal never raises health above healthMax; an unknown item still spends the turn.
TEST_F(L028BattleTest, TheHealAndAnUnknownItem) {
    Load();
    StartBattle();
    adam->SetHealth(5.0f);
    adam->LaunchInventoryItem(0);
    EXPECT_FLOAT_EQ(adam->currentHealth, 8.0f);
    adam->LaunchInventoryItem(0);
    EXPECT_FLOAT_EQ(adam->currentHealth, adam->healthMax);
    FillMana();
    adam->LaunchInventoryItem(7);
    EXPECT_EQ(adam->currentMana, 0.0f);
    EXPECT_FLOAT_EQ(adam->currentHealth, adam->healthMax);
}

// Defending with the shield up spends the turn and only shakes the shield icon, which ends where
// it was.
TEST_F(L028BattleTest, DefendingTwice) {
    Load();
    StartBattle();
    ToFightLayout();
    FillMana();
    adam->MakeActionSelection(1, 0);
    EXPECT_TRUE(adam->isShieldUp);
    StepSeconds(1.1);
    const engine::Vector3 at = adam->shieldIcon->localPosition();
    FillMana();
    adam->MakeActionSelection(1, 0);
    EXPECT_EQ(adam->currentMana, 0.0f);
    EXPECT_TRUE(adam->isShieldUp);
    EXPECT_TRUE(engine::tween::IsTweening(*adam->shieldIcon)) << "the shake";
    StepSeconds(0.6);
    EXPECT_NEAR((adam->shieldIcon->localPosition() - at).magnitude(), 0.0f, 1e-4f);
    EXPECT_NEAR(Alpha(*adam->defenceShieldRenderer), 1.0f, 1e-3f);
}

// ---- the menu

struct MoveCase {
    const char* name;
    engine::Vector2 from;
    engine::Key key;
    engine::Vector2 to;
};

class L028MenuMoveTest : public L028BattleTest, public ::testing::WithParamInterface<MoveCase> {};

// A direction moves the selection one cell, the arrow follows and the new cell's button is
// punched; a step off the grid leaves the selection and the arrow and punches nothing.
TEST_P(L028MenuMoveTest, OnTheGrid) {
    const MoveCase& c = GetParam();
    Load();
    StartBattle();
    ToFightLayout();
    menu->selectionCoordinate.SetValue(c.from);
    StepSeconds(0.3);
    Press(c.key);
    EXPECT_EQ(menu->selectionCoordinate.Value(), c.to);
    const engine::Vector3 arrow = menu->arrow->localPosition();
    EXPECT_NEAR(arrow.x, menu->arrowHomePosition.x + c.to.x * menu->buttonColumnSpacing, 1e-4f);
    EXPECT_NEAR(arrow.y, menu->arrowHomePosition.y + c.to.y * menu->buttonRowSpacing, 1e-4f);
    const bool moved = !(c.from == c.to);
    EXPECT_EQ(engine::tween::IsTweening(*menu->ButtonAt(c.to)), moved) << "the punch";
}

INSTANTIATE_TEST_SUITE_P(Moves, L028MenuMoveTest,
                         ::testing::Values(MoveCase{"LeftAtAttack", {0, 0}, engine::Key::A, {0, 0}},
                                           MoveCase{"UpAtAttack", {0, 0}, engine::Key::W, {0, 0}},
                                           MoveCase{"RightToDefend", {0, 0}, engine::Key::D, {1, 0}},
                                           MoveCase{"RightAtDefend", {1, 0}, engine::Key::D, {1, 0}},
                                           MoveCase{"DownToFlee", {1, 0}, engine::Key::S, {1, -1}},
                                           MoveCase{"DownAtFlee", {1, -1}, engine::Key::S, {1, -1}},
                                           MoveCase{"LeftToBag", {1, -1}, engine::Key::A, {0, -1}},
                                           MoveCase{"UpToAttack", {0, -1}, engine::Key::W, {0, 0}}),
                         [](const ::testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

// The bag cell with full mana opens the item row without spending the mana. In the row up and
// down do nothing, left at the first item and right at the last change nothing, and the
// interaction uses the item at once, mana full or not, back on the grid with item 0 selected.
// Without full mana the grid's interaction does nothing.
TEST_F(L028BattleTest, TheItemRow) {
    Load();
    StartBattle();
    ToFightLayout();
    menu->selectionCoordinate.SetValue({0, -1});
    FillMana();
    Press(engine::Key::Space);
    ASSERT_TRUE(menu->isInInventory);
    EXPECT_TRUE(adam->inventory->gameObject().activeSelf());
    EXPECT_TRUE(adam->IsAdamManaReady()) << "opening the bag spends nothing";
    StepSeconds(0.3);
    EXPECT_NEAR(adam->inventory->localScale().x, 1.0f, 1e-3f);

    Press(engine::Key::W);
    Press(engine::Key::S);
    EXPECT_EQ(menu->selectionCoordinate.Value(), (engine::Vector2{0, -1}));
    Press(engine::Key::A);
    EXPECT_EQ(menu->inventoryIndex.Value(), 0);
    Press(engine::Key::D);
    Press(engine::Key::D);
    EXPECT_EQ(menu->inventoryIndex.Value(), 2);
    EXPECT_NEAR(menu->inventoryArrow->localPosition().x, menu->inventoryButtons[2]->localPosition().x, 1e-4f);
    StepSeconds(0.3);
    Press(engine::Key::D);
    EXPECT_EQ(menu->inventoryIndex.Value(), 2);
    EXPECT_FALSE(engine::tween::IsTweening(*menu->inventoryButtons[2])) << "no punch at the last item";

    adam->currentMana = 0.0f;
    Press(engine::Key::Space);
    EXPECT_EQ(adam->defendBonusCount, 1) << "the item is used without full mana";
    EXPECT_FALSE(menu->isInInventory);
    EXPECT_EQ(menu->inventoryIndex.Value(), 0);
    StepSeconds(0.3);
    EXPECT_FALSE(adam->inventory->gameObject().activeSelf());

    menu->selectionCoordinate.SetValue({0, 0});
    const float momHealth = mom->currentHealth;
    adam->currentMana = 0.0f;
    Press(engine::Key::Space);
    EXPECT_EQ(mom->currentHealth, momHealth) << "no attack without full mana";
    EXPECT_FALSE(menu->isInInventory);
}

// Each battle: the menu takes no input until the fight layout has come in, 2 s after Rpg (Adam
// and the parents slid, the panels in, the kitchen faded out, the arena in, the hexagons at 0.5);
// "L028_A2" comes 3.5 s in. Fleeing in Mom's first phase ends the battle: Phone, the home layout
// back and the menu's input off.
TEST_F(L028BattleTest, TheFightLayoutTheAchievementAndTheFlee) {
    Load();
    StartBattle();
    StepSeconds(1.5);
    EXPECT_FALSE(MenuTakesPress()) << "no input before the layout";
    EXPECT_NEAR(menu->adam->localPosition().x, menu->adamHomePositionX, 1e-4f);
    StepSeconds(1.5);
    EXPECT_NEAR(menu->adam->localPosition().x, menu->adamFightPositionX, 1e-3f);
    EXPECT_NEAR(menu->momDadGroup->localPosition().x, menu->momFightPositionX, 1e-3f);
    EXPECT_NEAR(menu->adamInterface->localPosition().y, menu->adamInterfaceFightPositionY, 1e-3f);
    EXPECT_NEAR(menu->momInterface->localPosition().y, menu->momInterfaceFightPositionY, 1e-3f);
    EXPECT_NEAR(Alpha(*menu->homeBackgroundRenderers.front()), 0.0f, 1e-3f);
    EXPECT_NEAR(Alpha(*menu->fightBackgroundRenderers.front()), 1.0f, 1e-3f);
    EXPECT_NEAR(Alpha(*menu->hexagonRenderers.front()), 0.5f, 1e-3f);
    EXPECT_FALSE(Unlocked("L028_A2"));
    ASSERT_TRUE(StepUntil([] { return Unlocked("L028_A2"); }, 1.0));
    EXPECT_NEAR(Now() - battleStart, 3.5, 0.1);

    Press(engine::Key::D);
    Press(engine::Key::S);
    FillMana();
    Press(engine::Key::Space);
    EXPECT_EQ(CurrentGameState(), EGameState::Phone);
    EXPECT_FALSE(MenuTakesPress());
    StepSeconds(1.1);
    EXPECT_NEAR(menu->adam->localPosition().x, menu->adamHomePositionX, 1e-3f);
    EXPECT_NEAR(Alpha(*menu->homeBackgroundRenderers.front()), 1.0f, 1e-3f);
    EXPECT_NEAR(Alpha(*menu->fightBackgroundRenderers.front()), 0.0f, 1e-3f);
}

// ---- Mom

// Mom strikes as her mana passes manaMax (3, 1.5 a second): first 2 s into the battle, before the
// fight layout, then every 2 s, each strike attackAmount on Adam with her attacking pose for 2 s.
// A hit on her during a strike makes no recoil; outside one, Mom and Dad recoil 1 unit and come
// back.
TEST_F(L028BattleTest, MomStrikesAndRecoils) {
    Load();
    StartBattle(true);
    ASSERT_TRUE(StepUntil([&] { return adam->currentHealth < adam->healthMax; }, 3.0));
    EXPECT_NEAR(Now() - battleStart, 2.0, 0.05);
    EXPECT_FLOAT_EQ(adam->currentHealth, adam->healthMax - mom->attackAmount);
    EXPECT_LT(Now() - battleStart, RpgInputController::kFightLayoutDelay) << "before the fight layout";
    EXPECT_TRUE(mom->isAttacking);
    const float x = mom->momDad->localPosition().x;
    mom->TakeDamage(1.0f);
    StepSeconds(0.3);
    EXPECT_NEAR(mom->momDad->localPosition().x, x, 1e-4f) << "no recoil during her strike";
    StepSeconds(1.8);
    ASSERT_FALSE(mom->isAttacking);
    mom->TakeDamage(1.0f);
    StepSeconds(0.3);
    EXPECT_NEAR(mom->momDad->localPosition().x, x + 1.0f, 1e-3f);
    StepSeconds(0.45);
    EXPECT_NEAR(mom->momDad->localPosition().x, x, 1e-3f);
}

// A hit to exactly 0 keeps her first phase; below 0 she loses it: health 0, the bar hidden, no
// charging or strikes (her hits on Adam stop), hits lower her health without effect, and Adam can
// no longer flee. 5 s later her bar shows in the second phase's colour and grows over 1 s; then
// her health is full, the second phase begins and "L028_A3" is unlocked (once). There she loses
// 0.01 a hit whatever the damage, and her strikes count three times through Adam's shield.
TEST_F(L028BattleTest, MomsPhases) {
    Load();
    StartBattle();
    mom->TakeDamage(mom->healthMax);
    EXPECT_EQ(mom->currentHealth, 0.0f);
    EXPECT_EQ(mom->phase, Phase::FirstPhase);
    mom->TakeDamage(0.5f);
    const double lost = Now();
    EXPECT_EQ(mom->currentHealth, 0.0f);
    EXPECT_EQ(mom->phase, Phase::LostFirst);
    EXPECT_FALSE(mom->healthBar->gameObject().activeSelf());

    adam->Flee();
    EXPECT_EQ(CurrentGameState(), EGameState::Rpg) << "no flight once she has lost her first phase";
    mom->TakeDamage(3.0f);
    EXPECT_FLOAT_EQ(mom->currentHealth, -3.0f);
    EXPECT_EQ(mom->phase, Phase::LostFirst);
    mom->manaMax = 0.1f;  // she would strike at once if she charged
    StepSeconds(4.8);
    EXPECT_FLOAT_EQ(adam->currentHealth, adam->healthMax) << "no strikes between her phases";
    EXPECT_FALSE(mom->healthBar->gameObject().activeSelf());
    StepSeconds(0.7);
    EXPECT_TRUE(mom->healthBar->gameObject().activeSelf());
    EXPECT_EQ(mom->healthBar->color(), mom->secondPhaseHealthBarColor);
    const float growing = mom->healthBar->size().x;
    EXPECT_GT(growing, mom->minBarWidth);
    EXPECT_LT(growing, mom->fullBarWidth);
    EXPECT_EQ(mom->phase, Phase::LostFirst);
    mom->manaMax = 1e6f;
    ASSERT_TRUE(StepUntil([&] { return mom->phase == Phase::SecondPhase; }, 1.0));
    EXPECT_NEAR(Now() - lost, 6.0, 0.05);
    EXPECT_FLOAT_EQ(mom->currentHealth, mom->healthMax);
    EXPECT_NEAR(mom->healthBar->size().x, mom->fullBarWidth, 1e-3f);
    ASSERT_TRUE(StepUntil([] { return Unlocked("L028_A3"); }, 1.0));
    EXPECT_EQ(LinesWith("Achievement: L028_A3 is unlocked!").size(), 1u);
    EXPECT_TRUE(mom->HasLostFirstPhase());

    mom->TakeDamage(100.0f);
    EXPECT_NEAR(mom->currentHealth, mom->healthMax - 0.01f, 1e-5f);
    adam->Defend();
    mom->Attack();
    EXPECT_FLOAT_EQ(adam->currentHealth, adam->healthMax - 3.0f * mom->attackAmount);
    EXPECT_FALSE(adam->isShieldUp);
    for (int i = 0; i < 900; ++i) mom->TakeDamage(1.0f);
    EXPECT_LT(mom->currentHealth, 0.0f);
    EXPECT_EQ(mom->phase, Phase::SecondPhase) << "below 0 in the second phase changes nothing";
    EXPECT_FLOAT_EQ(mom->healthBar->size().x, mom->minBarWidth);
}

// ---- the hit feedback

class L028HurtEffectTest : public L028BattleTest, public ::testing::WithParamInterface<bool> {};

// Every hit shakes the view's content and brings it back to where it stood; a hit on Adam flashes
// the red overlay twice (to 0.3 and back to 0) within 0.4 s and then hides it, a hit on Mom
// shows the overlay but never changes its alpha. A second hit during the shake still ends on the
// start.
TEST_P(L028HurtEffectTest, ShakesAndFlashes) {
    const bool adamHurt = GetParam();
    Load();
    StartBattle();
    auto& red = *hurt->redHurtEffect;
    const engine::Vector3 start = hurt->startLocalPosition;
    SendHurt(adamHurt);
    EXPECT_TRUE(red.gameObject().activeSelf());
    float furthest = 0, highest = 0;
    int flashes = 0;
    bool up = false;
    for (int frame = 0; frame < 33; ++frame) {
        StepSeconds(1.0 / 60.0);
        furthest = std::max(furthest, (hurt->transform().localPosition() - start).magnitude());
        const float a = Alpha(red);
        highest = std::max(highest, a);
        if (!up && a > 0.2f) ++flashes;
        up = a > 0.2f ? true : (a < 0.05f ? false : up);
    }
    EXPECT_GT(furthest, 0.05f) << "the shake";
    EXPECT_EQ(flashes, adamHurt ? 2 : 0);
    EXPECT_LE(highest, adamHurt ? HurtEffectController::kFlashAlpha + 1e-4f : 0.0f);
    EXPECT_NEAR(Alpha(red), 0.0f, 1e-4f);
    EXPECT_EQ(red.gameObject().activeSelf(), !adamHurt) << "Adam's flashes end with the overlay hidden";
    StepSeconds(0.2);
    EXPECT_NEAR((hurt->transform().localPosition() - start).magnitude(), 0.0f, 1e-4f);

    SendHurt(adamHurt);
    StepSeconds(0.2);
    SendHurt(!adamHurt);
    StepSeconds(0.6);
    EXPECT_NEAR((hurt->transform().localPosition() - start).magnitude(), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Hits, L028HurtEffectTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "OnAdam" : "OnMom"; });

// ---- what the player sees in the fight

using testing_support::InkContrast;

// In the fight layout (the arena faded in) the title and the page number stay readable: their
// ink has a contrast of at least 3 against the arena behind them, as at home.
TEST_F(L028BattleTest, TheTitleAndPageNumberStayReadableInTheFight) {
    engine::Screen::SetResolution(1280, 720, false);
    Load();
    auto* camera = engine::Camera::FindEnabled("Level Main Camera");
    ASSERT_NE(camera, nullptr);
    auto* title = flow->titleText->gameObject().GetComponent<engine::WorldText>();
    auto* page = dynamic_cast<engine::WorldText*>(flow->pageText.get());
    ASSERT_TRUE(title && page);
    ASSERT_TRUE(StepUntil([&] { return flow->IsInState("Interaction"); }, 5));
    StepSeconds(2.0);
    engine::FrameRender::Render();
    EXPECT_GE(InkContrast(*title, *camera), 3.0f) << "the title at home";
    StartBattle();
    ToFightLayout();
    StepSeconds(2.0);  // the arena's fade
    engine::FrameRender::Render();
    EXPECT_GE(InkContrast(*title, *camera), 3.0f) << "the title in the fight";
    EXPECT_GE(InkContrast(*page, *camera), 3.0f) << "the page number in the fight";
}

// Each action of the battle menu and each item of the bag says what it is on its stand-in.
TEST_F(L028BattleTest, EveryChoiceOfTheMenuAndTheBagShowsItsName) {
    Load();
    std::vector<std::pair<engine::Transform*, std::string>> choices = {
        {menu->attackButton.get(), "Attack"}, {menu->defendButton.get(), "Defend"}, {menu->healButton.get(), "Bag"}, {menu->fleeButton.get(), "Flee"}};
    const char* items[] = {"Heal", "Attack+", "Defend+"};
    ASSERT_EQ(menu->inventoryButtons.size(), 3u);
    for (size_t i = 0; i < 3; ++i) choices.emplace_back(menu->inventoryButtons[i].get(), items[i]);
    for (auto& [choice, name] : choices) {
        SCOPED_TRACE(name);
        ASSERT_NE(choice, nullptr);
        auto* label = choice->gameObject().GetComponentInChildren<engine::WorldText>(true);
        ASSERT_NE(label, nullptr) << "no label";
        EXPECT_EQ(label->text(), name);
        auto* picture = choice->gameObject().GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(picture, nullptr);
        const auto box = picture->bounds(), text = label->bounds();
        EXPECT_GE(text.min().x, box.min().x - 1e-3f);
        EXPECT_LE(text.max().x, box.max().x + 1e-3f) << "the name fits its stand-in";
        EXPECT_GE(text.min().y, box.min().y - 1e-3f);
        EXPECT_LE(text.max().y, box.max().y + 1e-3f);
        EXPECT_GT(label->sortingOrder(), picture->sortingOrder()) << "drawn over it";
    }
}

}  // namespace
