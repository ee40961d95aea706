// The rain level's small components on their own: the walls of rain, the particle trigger, the
// bubbles, the blinking sprite and the leaf's shadow.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Codes/Levels/L005/Container/ViewController/LeafAndBubbles.h"
#include "Codes/Levels/L005/Container/ViewController/RainBulletGame.h"
#include "Codes/Levels/L005/Gameplay/Markers.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/HeadlessEngine.h"
#include "scenes/L005/L005Scene.h"

namespace {

using namespace Codes::Levels::L005;
using namespace Codes::Levels::L005::Container;
using namespace Codes::Levels::L005::Container::ViewController;
using MorvLib::Module::SimpleEvent::Sender;
using MorvLib::Module::SimpleEvent::SimpleEvent;

struct RainComponents : ::testing::Test {
    engine::HeadlessEngine e;
    void TearDown() override {
        if (WaitRainStopContainer::HasInstance()) WaitRainStopContainer::Instance()->Clear();
    }
    RainPatternController& Pattern(float leftX, float rightX, float y0) {
        auto& go = engine::GameObject::Create("Pattern");
        auto& left = engine::GameObject::Create("Left", &go.transform());
        left.transform().SetLocalPosition({leftX, y0, 0});
        auto& right = engine::GameObject::Create("Right", &go.transform());
        right.transform().SetLocalPosition({rightX, y0, 0});
        auto& p = go.AddComponent<RainPatternController>();
        p.rainBullet = Scenes::L005::RainBulletTemplate();
        p.bulletContainer = &go.transform();
        p.leftSpawnPoint = &left.transform();
        p.rightSpawnPoint = &right.transform();
        e.step(1);
        return p;
    }
    static std::vector<engine::Vector2> Positions(const RainPatternController& p, std::size_t from = 0) {
        std::vector<engine::Vector2> out;
        for (std::size_t i = from; i < p.Bullets().size(); ++i) {
            auto v = p.Bullets()[i]->transform().localPosition();
            out.push_back({v.x, v.y});
        }
        return out;
    }
};

// The sweep of 14.121's example: rightward walls at (0, y0), (1, y0 + 0.5), (2, y0 + 1), each of
// five bullets climbing by (0.2, 0.4); then leftward from (3, y0 + 1.5) back to (1, y0 + 0.5).
TEST_F(RainComponents, WavesSweepTheirWallsBackAndForth) {
    const float y0 = 4.0f;
    auto& p = Pattern(0, 3, y0);
    p.offsetBetweenWalls = {1, 0.5f};
    p.offsetBetweenWallBullets = {0.2f, 0.4f};
    p.numBulletsPerWall = 5;
    p.Enable();
    ASSERT_TRUE(e.stepUntil([&] { return !p.Bullets().empty(); }, 30));
    auto first = Positions(p);
    ASSERT_EQ(first.size(), 15u);
    const float starts[3][2] = {{0, y0}, {1, y0 + 0.5f}, {2, y0 + 1}};
    for (int w = 0; w < 3; ++w)
        for (int b = 0; b < 5; ++b) {
            EXPECT_NEAR(first[w * 5 + b].x, starts[w][0] + 0.2f * b, 1e-4f);
            EXPECT_NEAR(first[w * 5 + b].y, starts[w][1] + 0.4f * b, 1e-4f);
        }
    EXPECT_NEAR(p.spawnPos.x, 3, 1e-5f);
    EXPECT_NEAR(p.spawnPos.y, y0 + 1.5f, 1e-5f);
    EXPECT_TRUE(p.startRight);
    p.SpawnWave();
    auto second = Positions(p, 15);
    ASSERT_EQ(second.size(), 15u);
    const float back[3][2] = {{3, y0 + 1.5f}, {2, y0 + 1}, {1, y0 + 0.5f}};
    for (int w = 0; w < 3; ++w) {
        EXPECT_NEAR(second[w * 5].x, back[w][0], 1e-4f);
        EXPECT_NEAR(second[w * 5 + 4].x, back[w][0] - 0.8f, 1e-4f);
        EXPECT_NEAR(second[w * 5 + 4].y, back[w][1] + 1.6f, 1e-4f);
    }
    EXPECT_NEAR(p.spawnPos.x, 0, 1e-5f);
}

// A rightward sweep already at its end spawns nothing (the next one runs back); a wall step that
// does not advance along x spawns nothing and says so once, instead of sweeping for ever.
TEST_F(RainComponents, SweepsThatCannotAdvanceSpawnNothing) {
    auto& p = Pattern(0, 3, 0);
    p.offsetBetweenWalls = {1, 0};
    p.spawnPos = {3, 0};
    p.startRight = false;
    p.SpawnWave();
    EXPECT_TRUE(p.Bullets().empty());
    engine::LogCapture capture;
    p.offsetBetweenWalls = {0, 0};
    p.spawnPos = {0, 0};
    p.SpawnWave();
    p.SpawnWave();
    EXPECT_TRUE(p.Bullets().empty());
    EXPECT_EQ(capture.Count(engine::LogType::Error), 1u);
}

// The interval between waves: 1, 0.95, ... 0.55, then just under 0.5, and so it stays.
TEST_F(RainComponents, WavesComeFasterDownToTheMinimum) {
    auto& p = Pattern(0, 3, 0);
    p.offsetBetweenWalls = {1, 0};
    p.timeBetweenWaves = p.baseTimeBetweenWaves;
    std::vector<float> seen;
    for (int i = 0; i < 13; ++i) {
        seen.push_back(p.timeBetweenWaves);
        p.OnNextWave();
    }
    for (int i = 0; i <= 9; ++i) EXPECT_NEAR(seen[i], 1.0f - 0.05f * i, 1e-5f) << i;
    EXPECT_LT(seen[10], 0.5f);
    EXPECT_GT(seen[10], 0.4999f);
    EXPECT_EQ(seen[11], seen[10]);
    EXPECT_EQ(seen[12], seen[10]);
}

// Bullets fall; one exactly at the lowest y stays, one below it goes.
TEST_F(RainComponents, BulletsGoOnlyBelowTheLowestY) {
    auto& p = Pattern(0, 3, 0);
    p.offsetBetweenWalls = {5, 0};
    p.numBulletsPerWall = 2;
    p.offsetBetweenWallBullets = {0, 1};
    p.bulletSpeed = 1;
    p.minBulletY = -1;
    p.spawnPos = {0, 0};
    p.SpawnWave();
    ASSERT_EQ(p.Bullets().size(), 2u);
    p.MoveBullets(1.0f);
    EXPECT_EQ(p.Bullets().size(), 2u) << "at y -1 exactly";
    p.MoveBullets(0.5f);
    EXPECT_EQ(p.Bullets().size(), 1u);
}

// The particle trigger: in Splash mode the particles that enter get a remaining life from the
// range; in HitPlayer mode each callback is one rain hit, however many particles took part.
TEST_F(RainComponents, TheParticleTriggerShortensLivesOrReportsOneHit) {
    for (ERainTriggerMode mode : {ERainTriggerMode::Splash, ERainTriggerMode::HitPlayer}) {
        SCOPED_TRACE(static_cast<int>(mode));
        auto& roof = engine::GameObject::Create("Roof");
        roof.transform().SetPosition({0, -2, 0});
        auto& box = roof.AddComponent<engine::BoxCollider2D>();
        box.SetSize({20, 1});
        box.SetIsTrigger(true);
        auto& go = engine::GameObject::Create("Rain");
        go.transform().SetLocalEulerAngles({90, 0, 0});
        auto& rain = go.AddComponent<engine::ParticleSystem>();
        rain.main.startLifetime = 5.0f;
        rain.main.startSpeed = 10.0f;
        rain.emission.rateOverTime = 200.0f;
        rain.shape.shapeType = engine::ParticleSystemShapeType::Box;
        rain.shape.scale = {4, 1, 0.1f};
        rain.trigger.enabled = true;
        rain.trigger.inside = engine::ParticleSystemOverlapAction::Ignore;
        rain.trigger.enter = engine::ParticleSystemOverlapAction::Callback;
        rain.trigger.AddCollider(box);
        auto& trigger = go.AddComponent<RainTriggerController>();
        trigger.rainTriggerMode = mode;
        trigger.lifetimeDecay = {0.25f, 0.25f};
        int hits = 0, callbacks = 0;
        WaitRainStopContainer::Container()->RegisterEvent(
            SimpleEvent<Event::NotifyRainCollisionArgs>::Create([&](Sender, const Event::NotifyRainCollisionArgs&) { ++hits; }));
        rain.AddTriggerListener(engine::LiveHandler<void()>([&] { ++callbacks; }));
        ASSERT_TRUE(e.stepUntil([&] { return callbacks > 3; }, 120)) << "no particle reached the roof";
        if (mode == ERainTriggerMode::HitPlayer) {
            EXPECT_EQ(hits, callbacks);
        } else {
            EXPECT_EQ(hits, 0);
            std::vector<engine::Particle> all(rain.particleCount());
            rain.GetParticles(all);
            int shortened = 0;
            for (const auto& particle : all)
                if (std::abs(particle.remainingLifetime - 0.25f) < 0.05f || particle.remainingLifetime < 0.25f) ++shortened;
            EXPECT_GT(shortened, 0);
            for (const auto& particle : all) EXPECT_LE(particle.remainingLifetime, 5.0f);
        }
        engine::Destroy(roof);
        engine::Destroy(go);
        e.step(1);
        WaitRainStopContainer::Instance()->Clear();
    }
}

// A bubble hidden right after it was shown ends hidden at zero scale; shown right after it was
// hidden it ends shown at its scene scale (the stopped shrink hides nothing).
TEST_F(RainComponents, BubblesGrowAndShrinkFromWhereTheyAre) {
    auto& go = engine::GameObject::Create("Bubble");
    auto& part = engine::GameObject::Create("Part", &go.transform());
    part.transform().SetLocalScale({2, 3, 1});
    auto& bubble = go.AddComponent<BubbleController>();
    bubble.bubbleParts = {&part.transform()};
    e.step(1);
    EXPECT_EQ(part.transform().localScale().x, 0.0f);
    EXPECT_TRUE(part.activeSelf()) << "shrunk at start, not hidden";
    bubble.ShowBubble();
    bubble.HideBubble();
    e.step(20);
    EXPECT_FALSE(part.activeSelf());
    EXPECT_EQ(part.transform().localScale().x, 0.0f);
    bubble.HideBubble();
    e.step(3);
    bubble.ShowBubble();
    e.step(20);
    EXPECT_TRUE(part.activeSelf());
    EXPECT_NEAR(part.transform().localScale().y, 3.0f, 1e-4f);
}

// The blinking sprite: hidden in the first frame, shown again 0.15 s (10 frames) later.
TEST_F(RainComponents, TheSignBlinksFromTheFirstFrame) {
    auto& go = engine::GameObject::Create("Sign");
    auto& sprite = go.AddComponent<engine::SpriteRenderer>();
    go.AddComponent<Gameplay::IdleSpriteFlash>();
    std::vector<bool> shown;
    for (int i = 0; i < 22; ++i) {
        e.step(1);
        shown.push_back(sprite.enabled());
    }
    EXPECT_FALSE(shown[0]);
    int firstBack = -1;
    for (int i = 1; i < 22 && firstBack < 0; ++i)
        if (shown[i]) firstBack = i;
    EXPECT_EQ(firstBack, 10);
}

// The leaf's shadow: flat at its start height it has its start scale; on edge it is narrow; at
// the target's height it shrinks by the height factor; a target at the start height leaves the
// height factor at 1.
TEST_F(RainComponents, TheLeafShadowFollowsAngleAndHeight) {
    auto& leafObject = engine::GameObject::Create("Leaf");
    auto& sprite = engine::GameObject::Create("LeafSprite", &leafObject.transform());
    auto& shadow = engine::GameObject::Create("LeafShadow", &leafObject.transform());
    shadow.transform().SetLocalScale({2, 0.5f, 1});
    auto& target = engine::GameObject::Create("Target", &leafObject.transform());
    target.transform().SetLocalPosition({-10, 4, 0});
    auto& leaf = leafObject.AddComponent<LeafController>();
    leaf.leafSpriteTransform = &sprite.transform();
    leaf.leafShadowTransform = &shadow.transform();
    leaf.targetTransform = &target.transform();
    leaf.verticalLeafShadowScaleX = 0.2f;
    leaf.maxHeightShadowScaleMultiplier = 0.5f;
    e.step(1);
    struct Row {
        float angle, y, x, yScale;
    };
    for (const Row& row : {Row{0, 0, 2, 0.5f}, Row{180, 0, 2, 0.5f}, Row{90, 0, 0.2f, 0.5f}, Row{0, 4, 1, 0.25f}, Row{0, 2, 1.5f, 0.375f}}) {
        SCOPED_TRACE(row.angle);
        sprite.transform().SetLocalEulerAngles({0, 0, row.angle});
        sprite.transform().SetLocalPosition({0, row.y, 0});
        leaf.UpdateShadow();
        EXPECT_NEAR(shadow.transform().localScale().x, row.x, 1e-3f);
        EXPECT_NEAR(shadow.transform().localScale().y, row.yScale, 1e-3f);
    }
    target.transform().SetLocalPosition({-10, 0, 0});
    sprite.transform().SetLocalPosition({0, 0, 0});
    sprite.transform().SetLocalEulerAngles({0, 0, 0});
    leaf.UpdateShadow();
    EXPECT_NEAR(shadow.transform().localScale().x, 2.0f, 1e-3f);
    EXPECT_FALSE(std::isnan(shadow.transform().localScale().y));
}

}  // namespace
