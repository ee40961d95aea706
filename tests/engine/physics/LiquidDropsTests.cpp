// The liquid-drop kit: pouring in ticks, names and parent, one start at a time, drops that destroy
// themselves, and the drain.
#include "PhysicsTestUtil.h"

#include "engine/core/Random.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/LiquidDrops2D.h"
#include "engine/scene/Prefab.h"

using namespace engine;
using namespace physics_test;

namespace {

using LiquidDropsTest = PhysicsTest;

// Reads the names in child order, which for a pour is the order the drops were added. It returns
// copies, so a list taken before a later step does not change with it.
std::vector<std::string> ChildNames(Transform& parent) {
    std::vector<std::string> names;
    for (int i = 0; i < parent.childCount(); ++i) names.push_back(parent.GetChild(i)->gameObject().name());
    return names;
}

TEST_F(LiquidDropsTest, SpawnerPoursExactlyItsCountInTicks) {
    // Fixes the random sequence so that a run repeats exactly. The checks on the drop's scale
    // below use a range, so they do not hang on this particular seed.
    Random::InitState(7);
    GameObject& spout = Make("Spout", {0, 5});
    auto& spawner = spout.AddComponent<DropSpawner2D>();
    spawner.dropCount = 7;
    spawner.dropsPerTick = 3;
    spawner.tickInterval = 0.015f;
    spawner.useImpulse = true;
    spawner.impulse = {0, -1};
    EXPECT_EQ(spawner.dropLayer, LayerMask::NameToLayer("Water"));
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);

    // The parent exists as soon as the pour starts, before a frame has run. The assertion comes
    // first because the next line dereferences it.
    spawner.StartPouring();
    ASSERT_TRUE(spawner.dropsParent);
    Transform& drops = *spawner.dropsParent;
    EXPECT_EQ(drops.gameObject().name(), "Drops");
    engine.step(1, 0.02f);  // gathers 0.02 >= 0.015
    EXPECT_EQ(drops.childCount(), 0);
    engine.step(1, 0.02f);  // a tick
    EXPECT_EQ(ChildNames(drops), std::vector<std::string>({"Drop 1", "Drop 2", "Drop 3"}));
    spawner.StartPouring();  // while pouring: nothing
    EXPECT_EQ(spawner.pouredCount(), 3);
    engine.step(1, 0.02f);  // gathers only: at most one tick in two frames
    EXPECT_EQ(drops.childCount(), 3);
    // With 0.02 s frames and a 0.015 s interval, gathering and ticking take turns. These four
    // frames tick, gather, tick and leave one spare, so the count goes from 3 to 6 and then to 7,
    // where the last tick adds one drop instead of three.
    engine.step(4, 0.02f);
    EXPECT_EQ(drops.childCount(), 7) << "the last tick stops at the count";
    EXPECT_FALSE(spawner.isPouring());
    engine.step(10, 0.02f);
    EXPECT_EQ(drops.childCount(), 7);
    EXPECT_EQ(ChildNames(drops).back(), "Drop 7");

    // The first child is the oldest drop, so it has had the longest time to fall before its
    // velocity is read.
    GameObject& d = drops.GetChild(0)->gameObject();
    EXPECT_EQ(d.layer(), 4);
    EXPECT_NE(d.GetComponent<LiquidDrop2D>(), nullptr);
    EXPECT_NE(d.GetComponent<DropSelfDestroy2D>(), nullptr);
    ASSERT_NE(d.GetComponent<Rigidbody2D>(), nullptr);
    EXPECT_EQ(d.GetComponent<Rigidbody2D>()->sharedMaterial(), spawner.sharedMaterial());
    float scale = d.transform().localScale().x;
    EXPECT_GE(scale, 1.5f);
    EXPECT_LE(scale, 2.5f);
    EXPECT_LT(d.GetComponent<Rigidbody2D>()->velocity().y, -1.0f) << "pushed and falling";

    // A new start pours a fresh count, numbered from 1 again, under the same parent.
    spawner.dropCount = 2;
    // Two drops at one per tick need two ticks, or four frames at the pace above, so six frames
    // finish the pour. The seven old drops stay, which makes nine children. Index 8 is the second
    // drop of the new pour, so it carries the same name as the child at index 1.
    spawner.dropsPerTick = 1;
    spawner.StartPouring();
    engine.step(6, 0.02f);
    EXPECT_EQ(drops.childCount(), 9);
    EXPECT_EQ(ChildNames(drops)[8], "Drop 2");
    EXPECT_EQ(GameObject::Find("Drops"), &drops.gameObject());

    // The frame after the reset lets the removal take effect before the children are counted.
    spawner.ResetPour();
    engine.step(1, 0.02f);
    EXPECT_EQ(drops.childCount(), 0);
}

// The spout starts at x = 1 with a range of 2, so it must stay between 1 and 3 and never swing to
// the left of its start, while y is left alone. Positions are sampled once per frame and can miss
// the exact turning point, hence the tolerance on the highest value.
TEST_F(LiquidDropsTest, ShakeSwingsTheSpoutToOneSide) {
    GameObject& spout = Make("Spout", {1, 2});
    auto& spawner = spout.AddComponent<DropSpawner2D>();
    spawner.shakeX = true;
    spawner.shakeRange = 2.0f;
    spawner.shakeSpeed = 5.0f;
    spawner.StartPouring();
    // Both extremes start far beyond reachable positions, so the first sample replaces them.
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 60; ++i) {
        engine.step(1, 0.02f);
        float x = spout.transform().position().x;
        lowest = std::min(lowest, x);
        highest = std::max(highest, x);
        EXPECT_FLOAT_EQ(spout.transform().position().y, 2.0f);
    }
    EXPECT_GE(lowest, 1.0f);
    EXPECT_NEAR(highest, 3.0f, 0.05f);
}

TEST_F(LiquidDropsTest, DropsDestroyThemselvesByLifetimeAndBounds) {
    GameObject& timed = Make("Timed", {0, 0});
    auto& life = timed.AddComponent<DropSelfDestroy2D>();
    life.lifetime = 0.1f;
    GameObject& zero = Make("Zero", {0, 0});
    zero.AddComponent<DropSelfDestroy2D>().lifetime = 0.0f;
    GameObject& forever = Make("Forever", {0, 0});
    auto& bounded = forever.AddComponent<DropSelfDestroy2D>();  // lifetime -1: never by time
    bounded.SetBounds(-1, 1, -1, 1);
    // These references turn false once their object is destroyed, so the checks can ask about an
    // object that may be gone without touching it.
    Ref<GameObject> t(&timed), z(&zero), f(&forever);
    engine.step(2, 0.02f);
    EXPECT_FALSE(z) << "0 counts as a lifetime";
    EXPECT_TRUE(t);
    // At 0.02 s a frame, the timed object is 0.04 s old at the earlier check and 0.14 s old after
    // these five frames, past its 0.1 s.
    engine.step(5, 0.02f);
    EXPECT_FALSE(t);
    // x = 5 lies well outside the bounds of -1 to 1, yet the object survives: setting bounds does
    // not switch the check on by itself.
    forever.transform().SetPosition(Vector3(5, 0, 0));
    engine.step(3, 0.02f);
    EXPECT_TRUE(f) << "bounds off";
    bounded.destroyOutsideBounds = true;
    forever.transform().SetPosition(Vector3(0.5f, -0.9f, 0));
    engine.step(2, 0.02f);
    EXPECT_TRUE(f);
    // Here x is still inside and y alone has crossed its minimum, so leaving on one axis is
    // enough.
    forever.transform().SetPosition(Vector3(0.5f, -1.1f, 0));
    engine.step(1, 0.02f);
    EXPECT_FALSE(f);
}

TEST_F(LiquidDropsTest, DrainRemovesOnlyWaterLayerObjectsStayingInIt) {
    GameObject& drain = Make("Drain", {0, 0});
    Box(drain, {2, 2}, true);
    drain.AddComponent<DrainTrigger2D>();
    // Both bodies are placed at the drain's centre and differ in their layer, so the layer decides
    // which one is removed.
    auto body = [&](const char* name, int layer) -> Ref<GameObject> {
        GameObject& go = Make(name, {0, 0});
        go.SetLayer(layer);
        Circle(go, 0.2f);
        Body(go, RigidbodyType2D::Dynamic, 0.0f);
        return Ref<GameObject>(&go);
    };
    Ref<GameObject> water = body("Water drop", LayerMask::NameToLayer("Water"));
    Ref<GameObject> other = body("Other drop", 0);
    // The first contact alone must not remove the drop; it goes when the drain finds it still
    // inside on a later step.
    Steps(1);  // enter
    EXPECT_TRUE(water);
    Steps(2);  // stays: drained
    EXPECT_FALSE(water);
    EXPECT_TRUE(other) << "another layer passes";
}

TEST_F(LiquidDropsTest, TemplateCopiesGetTheDropParts) {
    // The template adds nothing but the contact log. The collider and self-destroy part found on
    // the copy below must therefore come from the spawner.
    auto prefab = Prefab::Register("TestDropLook", [](GameObject& root) { root.AddComponent<ContactLog>(); });
    GameObject& spout = Make("Spout", {0, 0});
    auto& spawner = spout.AddComponent<DropSpawner2D>();
    spawner.dropTemplate = prefab;
    spawner.dropCount = 1;
    // With no interval to gather, the first frame already ticks, unlike the two frames needed in
    // the pouring test.
    spawner.tickInterval = 0.0f;
    spawner.lifetime = 3.0f;
    spawner.friction = 0.25f;
    spawner.StartPouring();
    engine.step(1, 0.02f);
    ASSERT_EQ(spawner.dropsParent->childCount(), 1);
    GameObject& d = spawner.dropsParent->GetChild(0)->gameObject();
    EXPECT_EQ(d.name(), "Drop 1");
    EXPECT_NE(d.GetComponent<ContactLog>(), nullptr);
    EXPECT_NE(d.GetComponent<CircleCollider2D>(), nullptr);
    EXPECT_FLOAT_EQ(d.GetComponent<DropSelfDestroy2D>()->lifetime, 3.0f);
    EXPECT_FLOAT_EQ(d.GetComponent<CircleCollider2D>()->friction(), 0.25f);
    Prefab::Unregister("TestDropLook");
}

}  // namespace

namespace {

TEST(LayerMaskNames, BuiltInNamesGameNamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(LayerMask::NameToLayer("water"), -1) << "names are exact";
    EXPECT_EQ(LayerMask::NameToLayer(""), -1) << "unnamed layers have no name to find";
    EXPECT_TRUE(LayerMask::SetLayerName(9, "OnlySelfAndWater"));
    EXPECT_FALSE(LayerMask::SetLayerName(32, "Nowhere"));
    EXPECT_EQ(LayerMask::NameToLayer("OnlySelfAndWater"), 9);
    EXPECT_EQ(LayerMask::LayerToName(9), "OnlySelfAndWater");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
    // Water gives bit 4 and the named layer bit 9, so the mask is 16 + 512 = 528. An unknown name
    // adds no bit.
    EXPECT_EQ(LayerMask::GetMask({"Water", "OnlySelfAndWater", "Unknown"}), (1 << 4) | (1 << 9));
    // Layer names are shared state, so the reset also keeps the name given to layer 9 from
    // reaching other tests. Built-in names survive it.
    LayerMask::ResetNames();
    EXPECT_EQ(LayerMask::NameToLayer("OnlySelfAndWater"), -1);
    EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
}

}  // namespace
