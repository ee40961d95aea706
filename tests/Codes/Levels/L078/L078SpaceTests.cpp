// Level "L078"'s space shooter, played headless on the real scene's copy of the game: the grid,
// the speed and edges, the win on a 2 x 1 grid one frame after the last alien, the ship's shots,
// the ice, the puff, and the main actor after a play.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Codes/Levels/L078/Container/ViewController/FeverControllers.h"
#include "Codes/Levels/L078/Container/WaitFeverContainer.h"
#include "Codes/Levels/L078/Gameplay/SpaceInvader.h"
#include "Codes/Levels/L078/L078LevelFlow.h"
#include "Codes/Levels/L078/WaitFeverMainActorController.h"
#include "Codes/Levels/LevelScenarioFixture.h"
#include "Codes/Modules/GameManager.h"
#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/GameObject.h"

namespace {

using namespace Codes::Levels::L078;
using namespace Codes::Levels::L078::Container::ViewController;
using namespace Codes::Levels::L078::Gameplay;
using Container::Command::PlayArcadeGameCommand;

class L078SpaceTest : public Tests::Levels::LevelScenarioFixture {
protected:
    void Load() {
        LoadLevel("L078");
        ASSERT_TRUE(StepUntil([this] { return Flow()->IsInState("Interaction"); }, 5.0));
    }
    Container::WaitFeverContainerUser& User() { return Find<L078LevelFlow>(); }
    // The hidden copy of the game, before it is shown.
    SpaceInvaderGameController* Copy() {
        auto* copy = Find<DreamArcadeGamesController>().gameInstances[2].get();
        return copy ? copy->GetComponentInChildren<SpaceInvaderGameController>(true) : nullptr;
    }
    void Show() {
        User().Send<PlayArcadeGameCommand>(ELevelStage::Dream3, true);
        StepSeconds(0.05);
    }
    // A ship's bullet right on the alien.
    static void Shoot(SpaceInvaderAlien& alien, AdamSpaceInvaderController& ship) {
        auto& b = engine::Instantiate(*ship.bulletPrefab, alien.transform().position(), engine::Quaternion::identity());
        b.transform().SetParent(ship.bulletsHolder.get(), true);
    }
};

// 5 x 3: fifteen aliens, rows showing sprites 2, 3, 1, each coordinate one column right of its
// place; a count of 4.5 makes five columns.
TEST_F(L078SpaceTest, TheGridIsBuiltRowByRowWithItsLooksAndCoordinates) {
    Load();
    auto* game = Copy();
    ASSERT_NE(game, nullptr);
    game->alienNumberEachRow = 4.5f;
    Show();
    ASSERT_EQ(game->alienControllers.size(), 15u);
    EXPECT_EQ(game->initialAlienCount, 15);
    const int looks[] = {2, 3, 1};
    for (size_t i = 0; i < 15; ++i) {
        auto* a = game->alienControllers[i].get();
        const int r = static_cast<int>(i) / 5, c = static_cast<int>(i) % 5;
        EXPECT_EQ(a->spriteRenderer->sprite(), a->virusSprites[static_cast<size_t>(looks[r])]) << i;
        EXPECT_NEAR(a->GetCoordinate().x, static_cast<float>(c + 1) * game->alienIntervalDistances.x, 1e-5) << i;
        EXPECT_NEAR(a->GetCoordinate().y, a->transform().localPosition().y, 1e-5) << i;
        EXPECT_NEAR(a->transform().localPosition().x, static_cast<float>(c) * game->alienIntervalDistances.x, 1e-5) << i;
    }
    EXPECT_FLOAT_EQ(game->alienGroupCurrentSpeed, game->alienGroupMoveSpeedRange.Min);
    EXPECT_NEAR(game->alienGroupWidthX.Min, game->alienIntervalDistances.x, 1e-5);
    EXPECT_NEAR(game->alienGroupWidthX.Max, 5 * game->alienIntervalDistances.x, 1e-5);
    EXPECT_NEAR(game->alienGroupBottomY, -2 * game->alienIntervalDistances.y, 1e-5);
}

// The speed by the aliens left, and the edges a frame after a hit: with only the right column
// left the right edge stays and the left edge moves to it.
TEST_F(L078SpaceTest, TheSpeedGrowsAndTheEdgesFollowTheLivingAliens) {
    Load();
    auto* game = Copy();
    ASSERT_NE(game, nullptr);
    game->bulletsSpawnDurationRange = {100, 100};
    Show();
    const auto& s = game->alienGroupMoveSpeedRange;
    struct Case { int count; float speed; };
    const Case cases[] = {{15, s.Min}, {1, s.Max - (1.0f / 15.0f) * (s.Max - s.Min)}};
    for (const auto& c : cases) {
        game->OnAlienCountChanged(c.count);
        EXPECT_FLOAT_EQ(game->alienGroupCurrentSpeed, c.speed) << c.count;
    }
    game->initialAlienCount = 14;
    game->OnAlienCountChanged(7);
    EXPECT_FLOAT_EQ(game->alienGroupCurrentSpeed, (s.Min + s.Max) / 2.0f) << "half left";
    game->OnAlienCountChanged(15);
    game->initialAlienCount = 15;
    game->OnAlienCountChanged(15);

    auto* ship = Find<DreamArcadeGamesController>().gameInstances[2]->GetComponentInChildren<AdamSpaceInvaderController>(true);
    ASSERT_NE(ship, nullptr);
    const float rightEdge = game->alienGroupWidthX.Max;
    std::vector<SpaceInvaderAlien*> notRight;
    for (size_t i = 0; i < game->alienControllers.size(); ++i)
        if (i % 5 != 4) notRight.push_back(game->alienControllers[i].get());
    for (auto* a : notRight) Shoot(*a, *ship);
    StepSeconds(1.0 / 60.0);
    StepSeconds(1.0 / 60.0);
    ASSERT_EQ(game->alienCount.Value(), 3);
    EXPECT_NEAR(game->alienGroupWidthX.Min, rightEdge, 1e-5) << "the left edge moves to the right column";
    EXPECT_NEAR(game->alienGroupWidthX.Max, rightEdge, 1e-5);
}

// The 2 x 1 grid: the first alien shot, then the last; "L078_A2" and the end one frame after the
// last one has left the group; later hits unlock nothing more.
TEST_F(L078SpaceTest, TheLastAlienWinsOneFrameLaterAndUnlocksOnce) {
    Load();
    auto* game = Copy();
    ASSERT_NE(game, nullptr);
    game->alienNumberEachRow = 2;
    game->alienNumberEachColumn = 1;
    game->bulletsSpawnDurationRange = {100, 100};
    Show();
    ASSERT_EQ(game->alienControllers.size(), 2u);
    auto* ship = Find<DreamArcadeGamesController>().gameInstances[2]->GetComponentInChildren<AdamSpaceInvaderController>(true);
    ASSERT_NE(ship, nullptr);
    engine::Ref<SpaceInvaderAlien> second = game->alienControllers[1];
    Shoot(*game->alienControllers[0], *ship);
    StepSeconds(0.1);
    EXPECT_EQ(game->alienCount.Value(), 1);
    ASSERT_EQ(game->alienControllers.size(), 1u) << "the dead alien is dropped";
    EXPECT_FALSE(Logged("Achievement: L078_A2 is unlocked!"));
    ASSERT_TRUE(second);
    Shoot(*second, *ship);
    // The contact and the alien's removal take this frame; the count falls in the next one.
    ASSERT_TRUE(StepUntil([&] { return game->alienGroup->childCount() == 0; }, 0.2));
    EXPECT_FALSE(game->hasEnded());
    StepSeconds(1.0 / 60.0);
    EXPECT_TRUE(game->hasEnded());
    EXPECT_EQ(LinesWith("Achievement: L078_A2 is unlocked!").size(), 1u);
    EXPECT_FALSE(game->bulletsHolder->gameObject().activeSelf()) << "the alien bullets vanish with the end";
}

// An alien group that holds anything but the aliens could never empty: the game says so by the
// group's name when it shows, and still builds and plays its grid.
TEST_F(L078SpaceTest, AnAlienGroupHoldingAnotherObjectIsReported) {
    Load();
    auto* game = Copy();
    ASSERT_NE(game, nullptr);
    engine::GameObject::Create("StrayMarker", game->alienGroup.get());
    std::vector<std::string> warnings;
    const auto sink = engine::Log::AddSink([&](const engine::LogLine& l) {
        if (l.type == engine::LogType::Warning) warnings.push_back(l.text);
    });
    Show();
    engine::Log::RemoveSink(sink);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find(game->alienGroup->gameObject().name()), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("holds 1 other objects; the game cannot be won"), std::string::npos) << warnings[0];
    EXPECT_EQ(game->alienControllers.size(), 15u);
    EXPECT_TRUE(Errors().empty());
}

// The ship: no input for 2 s; one shot per press while reloading, the shot look until then; an
// alien bullet ends the play with the puff and the defeat look; the ice takes four hits.
TEST_F(L078SpaceTest, TheShipShootsOncePerReloadAndAnAlienBulletDefeatsIt) {
    Load();
    auto* manager = Codes::Modules::GameManager::InstanceOrNull();
    auto* before = manager->GetMainActor<WaitFeverMainActorController>();
    ASSERT_NE(before, nullptr);
    auto* game = Copy();
    ASSERT_NE(game, nullptr);
    game->bulletsSpawnDurationRange = {100, 100};
    Show();
    auto* ship = Find<DreamArcadeGamesController>().gameInstances[2]->GetComponentInChildren<AdamSpaceInvaderController>(true);
    ASSERT_NE(ship, nullptr);
    EXPECT_FALSE(ship->GetInputController()->IsInGameInputEnabled());
    StepSeconds(2.05);
    EXPECT_TRUE(ship->GetInputController()->IsInGameInputEnabled());
    ship->PerformInteraction(true);
    ship->PerformInteraction(false);
    ship->PerformInteraction(true);
    EXPECT_EQ(ship->bulletsHolder->childCount(), 1) << "one shot per reload";
    EXPECT_EQ(ship->shipRenderer->sprite(), ship->shootSprite);
    StepSeconds(0.35);
    EXPECT_EQ(ship->shipRenderer->sprite(), ship->idleSprite);

    // The ice: hits 1 to 3 change its look, the fourth removes it.
    auto* ice = Find<DreamArcadeGamesController>().gameInstances[2]->GetComponentInChildren<SpaceInvaderIce>(true);
    ASSERT_NE(ice, nullptr);
    engine::Ref<SpaceInvaderIce> iceRef = ice;
    const std::shared_ptr<engine::Sprite> looks[] = {ice->iceHealth3, ice->iceHealth2, ice->iceHealth1};
    for (int hit = 0; hit < 4; ++hit) {
        auto& b = engine::Instantiate(*game->bulletPrefab, ice->transform().position(), engine::Quaternion::identity());
        b.GetComponent<SpaceInvaderBullet>()->SetAsAlienBullet();
        StepSeconds(2.0 / 60.0);
        if (hit < 3) {
            ASSERT_TRUE(iceRef) << hit;
            EXPECT_EQ(ice->health.Value(), 3 - hit);
            EXPECT_EQ(ice->iceSpriteRenderer->sprite(), looks[hit]);
        }
    }
    StepSeconds(1.0 / 60.0);
    EXPECT_FALSE(iceRef) << "the fourth hit removes the block";

    // An alien bullet on the ship.
    auto& shot = engine::Instantiate(*game->bulletPrefab, ship->transform().position(), engine::Quaternion::identity());
    shot.GetComponent<SpaceInvaderBullet>()->SetAsAlienBullet();
    StepSeconds(2.0 / 60.0);
    EXPECT_TRUE(Logged("L078: an alien bullet hits the ship"));
    EXPECT_EQ(ship->shipRenderer->sprite(), ship->defeatSprite);
    EXPECT_TRUE(game->hasEnded());
    EXPECT_FALSE(Logged("Achievement: L078_A2 is unlocked!")) << "a loss never unlocks";
    auto puffs = engine::FindObjectsOfType<SpaceInvaderPoofParticleBehavior>(true);
    EXPECT_EQ(puffs.size(), 1u);
    EXPECT_EQ(manager->GetMainActor<WaitFeverMainActorController>(), before) << "the ship never takes over the main actor";
    engine::Ref<SpaceInvaderPoofParticleBehavior> puff = puffs.empty() ? nullptr : puffs[0];
    StepSeconds(0.9);
    ASSERT_TRUE(puff);
    EXPECT_TRUE(puff->particles->isEmitting()) << "it emits for 1 s";
    StepSeconds(0.2);
    ASSERT_TRUE(puff);
    EXPECT_FALSE(puff->particles->isEmitting());
    StepSeconds(1.0);
    EXPECT_FALSE(puff) << "the puff is gone after 2 s";
}

}  // namespace

namespace {

// The march as a table, for a grid shrunk to one point at speed 1: the way it goes and turns, the
// descent only strictly inside the side bands a unit wide, and the loss line tested with the
// height before the step's move.
TEST_F(L078SpaceTest, TheGridDescendsOnlyInTheSideBandsAndLosesAtTheLineOneStepLate) {
    Load();
    auto* game = Copy();
    ASSERT_NE(game, nullptr);
    game->bulletsSpawnDurationRange = {100, 100};
    Show();
    auto& group = *game->alienGroup;
    game->alienGroupWidthX = {0, 0};
    game->alienGroupBottomY = 0;
    game->alienGroupCurrentSpeed = 1;
    game->alienGroupMoveRangeX = {-7.0f, 7.5f};
    game->alienGroupEndGameY = -100;
    struct Case { float x; bool left; float dx; float dy; bool leftAfter; };
    const Case cases[] = {
        {0.0f, false, 0.1f, 0.0f, false},   // in the middle: flat
        {-6.5f, true, -0.1f, -0.1f, true},  // inside the left band: down
        {-6.0f, true, -0.1f, 0.0f, true},   // on the band's edge: flat (strict)
        {6.5f, false, 0.1f, 0.0f, false},   // on the right band's edge: flat
        {7.0f, false, 0.1f, -0.1f, false},  // inside the right band
        {7.6f, false, -0.1f, -0.1f, true},  // past the range: turns left, still in the band
        {-7.1f, true, 0.1f, -0.1f, false},  // past the left end: turns right
    };
    for (const auto& c : cases) {
        group.SetLocalPosition({c.x, 0, 0});
        game->isMovingLeft = c.left;
        game->MoveAlienGroup(0.1f);
        const engine::Vector3 p = group.localPosition();
        EXPECT_NEAR(p.x - c.x, c.dx, 1e-4) << c.x;
        EXPECT_NEAR(p.y, c.dy, 1e-4) << c.x;
        EXPECT_EQ(game->isMovingLeft, c.leftAfter) << c.x;
    }
    // Just above the line, in a band: this step goes below it but is judged from above; the next
    // one ends the game.
    game->alienGroupEndGameY = -4.6f;
    group.SetLocalPosition({7.0f, -4.55f, 0});
    game->isMovingLeft = false;
    game->MoveAlienGroup(0.1f);
    EXPECT_LT(group.localPosition().y, -4.6f);
    EXPECT_FALSE(game->hasEnded());
    game->MoveAlienGroup(0.1f);
    EXPECT_TRUE(game->hasEnded());
    EXPECT_FALSE(Logged("Achievement: L078_A2 is unlocked!")) << "a loss unlocks nothing";
}

// Volleys: none before the longest interval; then 1 to 3 bullets from different aliens while 4 or
// more live, exactly one from 3 or fewer.
TEST_F(L078SpaceTest, VolleysComeAfterTheLongestIntervalFromDifferentAliens) {
    Load();
    auto* game = Copy();
    ASSERT_NE(game, nullptr);
    game->bulletsSpawnDurationRange = {0.5f, 0.5f};
    Show();
    auto* bullets = game->bulletsHolder.get();
    auto volley = [&] {
        const int before = bullets->childCount();
        game->UpdateAlienFiring(0.6f);
        std::vector<float> xs;
        for (int i = before; i < bullets->childCount(); ++i) xs.push_back(bullets->GetChild(i)->position().x * 100.0f + bullets->GetChild(i)->position().y);
        return xs;
    };
    const int start = bullets->childCount();
    game->UpdateAlienFiring(0.3f);
    EXPECT_EQ(bullets->childCount(), start) << "0.3 s of the first 0.5 s";
    std::vector<int> sizes;
    for (int k = 0; k < 24; ++k) {
        auto xs = volley();
        ASSERT_GE(xs.size(), 1u);
        ASSERT_LE(xs.size(), 3u);
        std::sort(xs.begin(), xs.end());
        EXPECT_EQ(std::adjacent_find(xs.begin(), xs.end()), xs.end()) << "each bullet from another alien";
        sizes.push_back(static_cast<int>(xs.size()));
    }
    EXPECT_NE(std::count(sizes.begin(), sizes.end(), 1), static_cast<long>(sizes.size())) << "with 15 aliens some volleys have more than one";
    // Three aliens left: one bullet a volley.
    for (size_t i = 3; i < game->alienControllers.size(); ++i) engine::Destroy(game->alienControllers[i]->gameObject());
    StepSeconds(2.0 / 60.0);
    ASSERT_EQ(game->alienControllers.size(), 3u);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(volley().size(), 1u);
}

// Each volley logs one line per shot, naming the x (in the game's own frame) where it falls: the
// lines match the alien bullets in number and place.
TEST_F(L078SpaceTest, EachAlienShotLogsWhereItFalls) {
    Load();
    auto* game = Copy();
    ASSERT_NE(game, nullptr);
    game->bulletsSpawnDurationRange = {0.5f, 0.5f};
    Show();
    ASSERT_TRUE(StepUntil([&] { return game->bulletsHolder->childCount() > 0; }, 1.0));
    const auto lines = LinesWith("L078: an alien fires at x ");
    ASSERT_EQ(lines.size(), static_cast<size_t>(game->bulletsHolder->childCount()));
    for (int i = 0; i < game->bulletsHolder->childCount(); ++i) {
        const float x = game->bulletsHolder->GetChild(i)->localPosition().x;
        const std::string want = engine::Format("L078: an alien fires at x {0:0.00}", x);
        bool found = false;
        for (const auto& l : lines) {
            if (l.text.find(want) != std::string::npos) found = true;
        }
        EXPECT_TRUE(found) << want;
    }
}

}  // namespace
