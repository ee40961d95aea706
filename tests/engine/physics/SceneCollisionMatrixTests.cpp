// The collision matrix across scene loads: the pairs a scene's builder turns are its own and go
// back when it unloads, so a scene loaded after it (beside it or in its place) meets the matrix
// as it was before. Layers 8 and 9 (and 10) stand for a level's own layers.
#include "PhysicsTestUtil.h"
#include "engine/scene/Scene.h"

using namespace engine;
using namespace physics_test;

namespace {

// Layer 8 meets only itself (and layer 10), as a level's walls do.
ENGINE_SCENE("MatrixTestWalls") {
    for (int layer = 0; layer < 32; ++layer) Physics2D::IgnoreLayerCollision(8, layer, layer != 8 && layer != 10);
    GameObject::Create("Wall").AddComponent<BoxCollider2D>();
}

// Sets layer 8 apart from layer 9 too, and leaves everything else.
ENGINE_SCENE("MatrixTestApart") { Physics2D::IgnoreLayerCollision(8, 9, true); }

// Touches nothing.
ENGINE_SCENE("MatrixTestPlain") { GameObject::Create("Plain"); }

bool Meet(int a, int b) { return !Physics2D::GetIgnoreLayerCollision(a, b); }

TEST(SceneCollisionMatrix, ABuiltSceneTurnsItsPairsBackWhenItUnloads) {
    struct Case {
        const char* name;
        LoadSceneMode mode;
    };
    for (const Case& c : {Case{"single", LoadSceneMode::Single}, Case{"additive, then unloaded", LoadSceneMode::Additive}}) {
        HeadlessEngine e;
        SceneManager::LoadSceneNow("MatrixTestWalls", LoadSceneMode::Single);
        EXPECT_FALSE(Meet(8, 9)) << c.name;
        EXPECT_FALSE(Meet(9, 8)) << c.name;
        EXPECT_TRUE(Meet(8, 10)) << c.name;
        SceneManager::LoadSceneNow("MatrixTestPlain", c.mode);
        if (c.mode == LoadSceneMode::Additive) {
            EXPECT_FALSE(Meet(8, 9)) << c.name << ": the walls' scene is still loaded";
            SceneManager::UnloadSceneNow("MatrixTestWalls");
        }
        for (int layer = 0; layer < 32; ++layer) EXPECT_TRUE(Meet(8, layer)) << c.name << " " << layer;
        EXPECT_EQ(Physics2D::GetLayerCollisionMask(8), -1) << c.name;
    }
}

TEST(SceneCollisionMatrix, ThePairsAnArrivingSceneTurnedTooStayItsUntilItGoes) {
    HeadlessEngine e;
    SceneManager::LoadSceneNow("MatrixTestWalls", LoadSceneMode::Single);
    // The next level is built beside the leaving one (a page hand-over) and turns 8-9 as well.
    SceneManager::LoadSceneNow("MatrixTestApart", LoadSceneMode::Additive);
    SceneManager::UnloadSceneNow("MatrixTestWalls");
    EXPECT_FALSE(Meet(8, 9)) << "the arriving scene's own pair";
    EXPECT_TRUE(Meet(8, 0)) << "the leaving scene's other pairs";
    EXPECT_TRUE(Meet(8, 31));
    SceneManager::LoadSceneNow("MatrixTestPlain", LoadSceneMode::Additive);
    SceneManager::UnloadSceneNow("MatrixTestApart");
    EXPECT_TRUE(Meet(8, 9)) << "back to the state from before both";
}

TEST(SceneCollisionMatrix, ChangesOutsideABuildStayAndAPutBackRefiltersTheColliders) {
    HeadlessEngine e;
    // Made by running code (no scene is being built): it stays over loads.
    Physics2D::IgnoreLayerCollision(11, 12, true);
    SceneManager::LoadSceneNow("MatrixTestWalls", LoadSceneMode::Single);
    // A trigger on layer 8 and a body on layer 9 that stand in each other: apart while the
    // walls' scene holds the pair, touching once it is gone.
    GameObject& zone = GameObject::Create("Zone");
    DontDestroyOnLoad(zone);
    zone.SetLayer(8);
    auto& box = zone.AddComponent<BoxCollider2D>();
    box.SetIsTrigger(true);
    std::vector<std::string> lines;
    auto& log = zone.AddComponent<ContactLog>();
    log.log = &lines;
    log.id = "zone";
    GameObject& walker = GameObject::Create("Walker");
    DontDestroyOnLoad(walker);
    walker.SetLayer(9);
    walker.AddComponent<CircleCollider2D>().SetRadius(0.3f);
    walker.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    e.step(2, Time::fixedDeltaTime());
    EXPECT_EQ(Count(lines, "zone TriggerEnter Walker"), 0);
    SceneManager::LoadSceneNow("MatrixTestPlain", LoadSceneMode::Single);
    e.step(2, Time::fixedDeltaTime());
    EXPECT_EQ(Count(lines, "zone TriggerEnter Walker"), 1);
    EXPECT_FALSE(Meet(11, 12));
}

}  // namespace
