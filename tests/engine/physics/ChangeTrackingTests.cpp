// What reaches the world after it came to rest. The world builds again only the colliders and
// bodies whose shape values, settings, transforms, parents or bodies changed, and works out again
// only the trigger pairs of colliders that moved or changed; contact receivers are remembered per
// collider. Each test changes one of those things in a settled scene.
#include <functional>
#include <random>

#include "PhysicsTestUtil.h"

using namespace engine;
using namespace physics_test;

namespace {

using ChangeTest = PhysicsTest;
using Lines = std::vector<std::string>;

// A static trigger zone (1 x 1 at the origin) and, 1.4 to its right, a kinematic body whose
// collider does not reach it; the change makes the collider reach into the zone.
struct ShapeChange {
    const char* name;
    std::function<Collider2D&(GameObject&)> make;
    std::function<void(Collider2D&)> change;
};

TEST_F(ChangeTest, ShapeValuesSetAfterTheSceneSettledReachTheWorld) {
    const ShapeChange cases[] = {
        {"box size", [](GameObject& go) -> Collider2D& { return go.AddComponent<BoxCollider2D>(); },
         [](Collider2D& c) { static_cast<BoxCollider2D&>(c).SetSize({2.2f, 1}); }},
        {"box edge radius", [](GameObject& go) -> Collider2D& { return go.AddComponent<BoxCollider2D>(); },
         [](Collider2D& c) { static_cast<BoxCollider2D&>(c).SetEdgeRadius(0.5f); }},
        {"offset", [](GameObject& go) -> Collider2D& { return go.AddComponent<BoxCollider2D>(); },
         [](Collider2D& c) { c.SetOffset({-1, 0}); }},
        {"circle radius",
         [](GameObject& go) -> Collider2D& {
             auto& c = go.AddComponent<CircleCollider2D>();
             c.SetRadius(0.4f);
             return c;
         },
         [](Collider2D& c) { static_cast<CircleCollider2D&>(c).SetRadius(1.1f); }},
        {"capsule direction",
         [](GameObject& go) -> Collider2D& {
             auto& c = go.AddComponent<CapsuleCollider2D>();
             c.SetSize({0.5f, 2});
             return c;
         },
         [](Collider2D& c) { static_cast<CapsuleCollider2D&>(c).SetDirection(CapsuleDirection2D::Horizontal); }},
        {"capsule size",
         [](GameObject& go) -> Collider2D& {
             auto& c = go.AddComponent<CapsuleCollider2D>();
             c.SetSize({0.5f, 2});
             return c;
         },
         [](Collider2D& c) { static_cast<CapsuleCollider2D&>(c).SetSize({2.2f, 2}); }},
        {"polygon path",
         [](GameObject& go) -> Collider2D& {
             auto& c = go.AddComponent<PolygonCollider2D>();
             c.SetPoints({{0.5f, 0}, {1, 0.5f}, {1, -0.5f}});
             return c;
         },
         [](Collider2D& c) { static_cast<PolygonCollider2D&>(c).SetPath(0, {{-1.2f, 0}, {0, 0.5f}, {0, -0.5f}}); }},
        {"edge points", [](GameObject& go) -> Collider2D& { return go.AddComponent<EdgeCollider2D>(); },
         [](Collider2D& c) { static_cast<EdgeCollider2D&>(c).SetPoints({{-1.2f, 0}, {0, 0}}); }},
    };
    for (const ShapeChange& sc : cases) {
        HeadlessEngine e;
        std::vector<std::string> lines;
        GameObject& zone = GameObject::Create("Zone");
        zone.AddComponent<BoxCollider2D>().SetIsTrigger(true);
        auto& heard = zone.AddComponent<ContactLog>();
        heard.log = &lines;
        heard.id = "zone";
        GameObject& mover = GameObject::Create("Mover");
        mover.transform().SetPosition({1.4f, 0, 0});
        mover.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        Collider2D& collider = sc.make(mover);
        e.step(30, Time::fixedDeltaTime());
        ASSERT_TRUE(lines.empty()) << sc.name << ": " << lines.front();
        sc.change(collider);
        e.step(1, Time::fixedDeltaTime());
        EXPECT_EQ(lines, Lines({"zone TriggerEnter Mover"})) << sc.name;
    }
}

// Materials are shared and changed in place: the next step takes the new friction.
TEST_F(ChangeTest, MaterialChangedInPlaceReachesTheWorld) {
    auto grip = std::make_shared<PhysicsMaterial2D>();
    grip->friction = 1.0f;
    Quaternion tilt = Quaternion::Euler(0, 0, 30);
    GameObject& slope = Make("Slope", {0, 0});
    slope.transform().SetRotation(tilt);
    Box(slope, {20, 1}).SetSharedMaterial(grip);
    // A crate resting on the slope's upper face, turned with it.
    Vector3 up = tilt * Vector3(0, 1, 0);
    GameObject& crate = Make("Crate", {up.x * 1.01f, up.y * 1.01f});
    crate.transform().SetRotation(tilt);
    Box(crate).SetSharedMaterial(grip);
    Rigidbody2D& rb = Body(crate);
    Steps(60);
    float restingX = crate.transform().position().x;
    rb.WakeUp();
    Steps(30);
    EXPECT_NEAR(crate.transform().position().x, restingX, 0.05f) << "held by friction";

    grip->friction = 0.0f;
    rb.WakeUp();
    Steps(30);
    EXPECT_LT(crate.transform().position().x, restingX - 0.3f) << "slides down once the friction is gone";
}

// Many colliders with the material leave in one frame, and then one more: the crate still takes
// the material's change in place (each collider leaves its own place on the world's list).
TEST_F(ChangeTest, MaterialChangeReachesTheCollidersLeftAfterManyLeft) {
    auto grip = std::make_shared<PhysicsMaterial2D>();
    grip->friction = 1.0f;
    Quaternion tilt = Quaternion::Euler(0, 0, 30);
    auto stone = std::make_shared<PhysicsMaterial2D>();
    stone->friction = 1.0f;
    GameObject& slope = Make("Slope", {0, 0});
    slope.transform().SetRotation(tilt);
    Box(slope, {20, 1}).SetSharedMaterial(stone);  // stays rough: only the crate's change lets it slide
    std::vector<GameObject*> pegs;  // before the crate on the list, far off
    for (int i = 0; i < 40; ++i) {
        pegs.push_back(&Make("Peg" + std::to_string(i), {100.0f + 2.0f * static_cast<float>(i), 50}));
        Box(*pegs.back()).SetSharedMaterial(grip);
    }
    Vector3 up = tilt * Vector3(0, 1, 0);
    GameObject& crate = Make("Crate", {up.x * 1.01f, up.y * 1.01f});
    crate.transform().SetRotation(tilt);
    Box(crate).SetSharedMaterial(grip);
    Rigidbody2D& rb = Body(crate);
    GameObject& last = Make("Last", {-100, 50});
    Box(last).SetSharedMaterial(grip);
    Steps(60);
    for (GameObject* peg : pegs) Destroy(peg);
    Steps(1);
    Destroy(last);
    Steps(5);  // settled again: the change below reaches the world through the list alone
    float restingX = crate.transform().position().x;
    grip->friction = 0.0f;
    rb.WakeUp();
    Steps(30);
    EXPECT_LT(crate.transform().position().x, restingX - 0.3f) << "slides down once the friction is gone";
}

// Colliders freed after their bodies (a body's removal marks its colliders for the next report)
// leave that report; the colliders that stay are still worked out in it and after it.
TEST_F(ChangeTest, CollidersMarkedAndFreedInOneFrameLeaveTheNextReport) {
    GameObject& zone = Make("Zone", {0, 0});
    Box(zone, {4, 4}, true);
    Listen(zone, "zone");
    std::vector<GameObject*> coins;
    for (int i = 0; i < 6; ++i) {
        coins.push_back(&Make("Coin" + std::to_string(i), {10.0f + 2.0f * static_cast<float>(i), 0}));
        Box(*coins.back(), {0.5f, 0.5f});  // the collider first: the body goes first
        Body(*coins.back(), RigidbodyType2D::Kinematic);
    }
    Steps(2);
    ASSERT_TRUE(log.empty());
    for (int i = 0; i < 6; ++i) {
        coins[static_cast<size_t>(i)]->transform().SetPosition({-1.5f + 0.6f * static_cast<float>(i), 0, 0});
        if (i % 2) Destroy(coins[static_cast<size_t>(i)]);
    }
    Steps(1);  // the step sees them all in the zone; the destroyed ones go at the frame's end
    EXPECT_EQ(log, Lines({"zone TriggerEnter Coin0", "zone TriggerEnter Coin1", "zone TriggerEnter Coin2",
                          "zone TriggerEnter Coin3", "zone TriggerEnter Coin4", "zone TriggerEnter Coin5",
                          "zone TriggerExit Coin1", "zone TriggerExit Coin3", "zone TriggerExit Coin5"}));
    log.clear();
    coins[2]->transform().SetPosition({10, 0, 0});
    Steps(1);
    EXPECT_EQ(log, Lines({"zone TriggerExit Coin2", "zone TriggerStay Coin0", "zone TriggerStay Coin4"}));
}

// A body's material replaced (the old one freed) while one of its colliders is switched off; the
// collider switched on again takes the new one.
TEST_F(ChangeTest, BodyMaterialReplacedWhileAColliderIsOffReachesItLater) {
    GameObject& ground = Make("Ground", {0, 0});
    Box(ground, {20, 1});
    GameObject& ball = Make("Ball", {0, 3});
    CircleCollider2D& circle = Circle(ball, 0.5f);
    Rigidbody2D& rb = Body(ball);
    auto bouncy = std::make_shared<PhysicsMaterial2D>();
    bouncy->bounciness = 0.0f;
    rb.SetSharedMaterial(bouncy);
    bouncy.reset();  // the body holds the only one
    Steps(5);
    circle.SetEnabled(false);
    Steps(5);
    auto replacement = std::make_shared<PhysicsMaterial2D>();
    replacement->bounciness = 1.0f;
    rb.SetSharedMaterial(replacement);  // the first material goes
    Steps(5);
    circle.SetEnabled(true);
    ball.transform().SetPosition(Vector3(0, 3, 0));
    rb.SetVelocity({0, 0});
    float highest = 0.0f;
    bool landed = false;
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        float y = ball.transform().position().y;
        if (y < 1.2f) landed = true;
        if (landed) highest = std::max(highest, y);
    }
    EXPECT_GT(highest, 2.0f) << "bounces back up with the replacement's bounciness";
}

TEST_F(ChangeTest, LayerSetAfterTheSceneSettledReachesTheWorld) {
    Physics2D::IgnoreLayerCollision(8, 9);
    GameObject& zone = Make("Zone", {0, 0});
    zone.SetLayer(8);
    Box(zone, {2, 2}, true);
    Listen(zone, "zone");
    GameObject& actor = Make("Actor", {0, 0});
    Circle(actor, 0.3f);
    Body(actor, RigidbodyType2D::Kinematic);
    Steps(5);
    actor.SetLayer(9);
    log.clear();
    Steps(1);
    EXPECT_EQ(log, Lines({"zone TriggerExit Actor"}));
    actor.SetLayer(0);
    log.clear();
    Steps(1);
    EXPECT_EQ(log, Lines({"zone TriggerEnter Actor"}));
}

// A new parent can leave the sum of a transform's and its ancestors' versions as it was: the
// world notices the change of parent itself.
TEST_F(ChangeTest, ReparentedColliderMovesEvenWhenTheVersionSumsAgree) {
    GameObject& a = Make("A", {0, 0});
    GameObject& b = Make("B", {10, 0});
    while (a.transform().version() < b.transform().version() + 1) a.transform().SetLocalPosition({0, 0, 0});
    while (b.transform().version() + 1 < a.transform().version()) b.transform().SetLocalPosition({10, 0, 0});
    GameObject& sensor = Make("Sensor", {0, 0}, &a.transform());
    Box(sensor, {1, 1}, true);
    Listen(sensor, "sensor");
    GameObject& target = Make("Target", {10, 0});
    Circle(target, 0.3f);
    Body(target, RigidbodyType2D::Kinematic);
    Steps(5);
    ASSERT_TRUE(log.empty());

    uint64_t before = sensor.transform().hierarchyVersion();
    sensor.transform().SetParent(&b.transform(), false);  // the same local place, now under B
    ASSERT_EQ(sensor.transform().hierarchyVersion(), before) << "the fixture needs the sums to agree";
    Steps(1);
    EXPECT_EQ(log, Lines({"sensor TriggerEnter Target"}));
}

TEST_F(ChangeTest, BodyAddedLaterTakesTheCollidersBelowIt) {
    GameObject& actor = Make("Actor", {0, 0});
    GameObject& hand = Make("Hand", {0, 0}, &actor.transform());
    CircleCollider2D& tip = Circle(hand, 0.3f);
    Steps(5);
    EXPECT_EQ(tip.attachedRigidbody(), nullptr);
    Rigidbody2D& rb = Body(actor);
    Steps(25);
    EXPECT_EQ(tip.attachedRigidbody(), &rb);
    EXPECT_LT(actor.transform().position().y, -0.5f);
    EXPECT_NEAR(tip.bounds().center.y, hand.transform().position().y, 1e-3f) << "the collider falls with the body";
}

// A body below a moving body: the parent's write-back moves the child's transform, and the
// child's body follows it.
TEST_F(ChangeTest, StaticBodyBelowAFallingBodyFollowsIt) {
    GameObject& parent = Make("Parent", {0, 0});
    Box(parent);
    Body(parent);
    GameObject& child = Make("Child", {3, 0}, &parent.transform());
    BoxCollider2D& sensor = Box(child, {1, 1}, true);
    Body(child, RigidbodyType2D::Static);
    Steps(20);
    ASSERT_LT(child.transform().position().y, -0.5f);
    EXPECT_NEAR(sensor.bounds().center.y, child.transform().position().y, 1e-3f);
    EXPECT_NEAR(sensor.bounds().center.x, 3.0f, 1e-3f);
}

TEST_F(ChangeTest, ComponentsAddedOrDestroyedLaterHearOrStopHearing) {
    GameObject& zone = Make("Zone", {0, 0});
    Box(zone, {2, 2}, true);
    GameObject& actor = Make("Actor", {0, 0});
    Circle(actor, 0.3f);
    Body(actor, RigidbodyType2D::Kinematic);
    Steps(3);
    ContactLog& late = Listen(zone, "zone");
    Steps(1);
    EXPECT_EQ(log, Lines({"zone TriggerStay Actor"}));
    Destroy(late);
    Steps(1);  // still there during this frame's step
    log.clear();
    Steps(2);
    EXPECT_TRUE(log.empty()) << log.front();
}

// Listeners present when a delivery starts hear it, even if one of them removes another meanwhile;
// one added meanwhile hears only the next one.
TEST_F(ChangeTest, ListenersChangedDuringADeliveryKeepItsList) {
    GameObject& zone = Make("Zone", {0, 0});
    BoxCollider2D& trigger = Box(zone, {2, 2}, true);
    GameObject& actor = Make("Actor", {0, 0});
    Circle(actor, 0.3f);
    Body(actor, RigidbodyType2D::Kinematic);
    std::vector<std::string> heard;
    Collider2D::ListenerId second = -1;
    trigger.AddContactListener([&](ContactEvent2D, Collider2D&, const Collision2D*) {
        heard.push_back("first");
        if (second < 0) return;
        trigger.RemoveContactListener(second);
        second = -1;
        trigger.AddContactListener([&](ContactEvent2D, Collider2D&, const Collision2D*) { heard.push_back("third"); });
    });
    second = trigger.AddContactListener([&](ContactEvent2D, Collider2D&, const Collision2D*) { heard.push_back("second"); });
    Steps(1);
    EXPECT_EQ(heard, Lines({"first", "second"}));
    heard.clear();
    Steps(1);
    EXPECT_EQ(heard, Lines({"first", "third"}));
}

// A handler unloads the scene of the other colliders at once: their colliders leave during the
// delivery, telling their exits, and nothing is told to them afterwards. Once at an enter (the
// pairs just changed) and once at a stay (the pairs are the same as in the step before).
std::vector<std::string>* g_victimLog = nullptr;

ENGINE_SCENE("PhysicsTestVictims") {
    for (int i = 0; i < 3; ++i) {
        GameObject& victim = GameObject::Create("Victim" + std::to_string(i));
        victim.AddComponent<CircleCollider2D>().SetRadius(0.2f);
        victim.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        auto& l = victim.AddComponent<ContactLog>();
        l.log = g_victimLog;
        l.id = "victim" + std::to_string(i);
    }
}

class Unloader : public ContactLog {
public:
    bool atStay = false;
    void OnTriggerEnter2D(Collider2D& other) override {
        ContactLog::OnTriggerEnter2D(other);
        if (!atStay) SceneManager::UnloadSceneNow("PhysicsTestVictims");
    }
    void OnTriggerStay2D(Collider2D& other) override {
        ContactLog::OnTriggerStay2D(other);
        if (atStay) SceneManager::UnloadSceneNow("PhysicsTestVictims");
    }
};

TEST_F(ChangeTest, SceneUnloadedFromAHandlerEndsTheDeliveriesToIt) {
    for (bool atStay : {false, true}) {
        HeadlessEngine e;
        std::vector<std::string> lines;
        g_victimLog = &lines;
        GameObject& zone = GameObject::Create("Zone");
        zone.AddComponent<BoxCollider2D>().SetSize({2, 2});
        zone.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
        auto& unloader = zone.AddComponent<Unloader>();
        unloader.log = &lines;
        unloader.id = "zone";
        unloader.atStay = atStay;
        SceneManager::LoadSceneNow("PhysicsTestVictims", LoadSceneMode::Additive);
        e.step(1, Time::fixedDeltaTime());
        const char* what = atStay ? "TriggerStay" : "TriggerEnter";
        if (atStay) {
            ASSERT_EQ(Count(lines, "victim2 TriggerEnter Zone"), 1);
            lines.clear();
            e.step(1, Time::fixedDeltaTime());
        }
        ASSERT_FALSE(lines.empty()) << atStay;
        EXPECT_EQ(lines.front(), std::string("zone ") + what + " Victim0");
        EXPECT_EQ(Count(lines, std::string("zone ") + what + " Victim1") +
                      Count(lines, std::string("zone ") + what + " Victim2"),
                  0)
            << atStay;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Count(lines, "zone TriggerExit Victim" + std::to_string(i)), 1) << atStay << " " << i;
        for (const std::string& line : lines) EXPECT_NE(line.rfind("victim", 0), 0u) << line;
        lines.clear();
        e.step(2, Time::fixedDeltaTime());
        EXPECT_TRUE(lines.empty()) << lines.front();
        g_victimLog = nullptr;
    }
}

// After every step, each trigger touches exactly the colliders its shape overlaps (those the pair
// rules allow), while bodies move, teleport, hide and change size at random. Run once with more
// moving colliders than resting triggers and once the other way round.
struct Mix {
    int zones;
    int movers;
};

TEST_F(ChangeTest, TriggerPairsFollowTheShapesAfterEveryStep) {
    for (Mix mix : {Mix{4, 30}, Mix{30, 4}}) {
        HeadlessEngine e;
        std::mt19937 random(1234);
        auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
        std::vector<Collider2D*> all;
        std::vector<Rigidbody2D*> movers;
        for (int i = 0; i < mix.zones; ++i) {
            GameObject& zone = GameObject::Create("Zone" + std::to_string(i));
            zone.transform().SetPosition({uniform(0, 12), uniform(0, 12), 0});
            auto& box = zone.AddComponent<BoxCollider2D>();
            box.SetSize({uniform(0.5f, 2.5f), uniform(0.5f, 2.5f)});
            box.SetIsTrigger(true);
            all.push_back(&box);
        }
        for (int i = 0; i < mix.movers; ++i) {
            GameObject& mover = GameObject::Create("Mover" + std::to_string(i));
            mover.transform().SetPosition({uniform(0, 12), uniform(0, 12), 0});
            auto& rb = mover.AddComponent<Rigidbody2D>();
            rb.SetBodyType(RigidbodyType2D::Kinematic);
            auto& circle = mover.AddComponent<CircleCollider2D>();
            circle.SetRadius(uniform(0.2f, 0.8f));
            circle.SetIsTrigger(i % 5 == 0);  // some moving triggers too
            movers.push_back(&rb);
            all.push_back(&circle);
        }
        int mismatches = 0;
        std::string first;
        for (int step = 0; step < 60; ++step) {
            for (Rigidbody2D* rb : movers) {
                float roll = uniform(0, 1);
                GameObject& go = rb->gameObject();
                if (roll < 0.3f) {
                    rb->SetVelocity({uniform(-8, 8), uniform(-8, 8)});
                } else if (roll < 0.4f) {
                    rb->SetVelocity({0, 0});
                } else if (roll < 0.45f) {
                    go.transform().SetPosition({uniform(0, 12), uniform(0, 12), 0});
                } else if (roll < 0.5f) {
                    go.SetActive(!go.activeSelf());
                } else if (roll < 0.53f) {
                    go.GetComponent<CircleCollider2D>()->SetRadius(uniform(0.2f, 0.8f));
                }
            }
            e.step(1, Time::fixedDeltaTime());
            for (Collider2D* t : all) {
                if (!t->isTrigger() || !t->inWorld()) continue;
                std::vector<Collider2D*> over = Physics2D::OverlapCollider(*t, ContactFilter2D::NoFilter());
                for (Collider2D* d : all) {
                    if (d == t) continue;
                    bool overlaps = std::find(over.begin(), over.end(), d) != over.end();
                    bool expected = overlaps && d->inWorld() && (t->attachedRigidbody() || d->attachedRigidbody()) &&
                            !Physics2D::GetIgnoreLayerCollision(t->gameObject().layer(), d->gameObject().layer());
                    if (t->IsTouching(*d) == expected) continue;
                    if (mismatches++ == 0)
                        first = "step " + std::to_string(step) + ": " + t->gameObject().name() + " and " +
                                d->gameObject().name() + (expected ? " overlap but do not touch" : " touch apart");
                }
            }
        }
        EXPECT_EQ(mismatches, 0) << mix.zones << " zones, " << mix.movers << " movers; first at " << first;
    }
}

}  // namespace

namespace {

// The trigger pairs of `all` that differ from their shapes' overlaps (as the test above checks).
std::string FirstPairAmiss(const std::vector<Collider2D*>& all) {
    for (Collider2D* t : all) {
        if (!t->isTrigger() || !t->inWorld()) continue;
        std::vector<Collider2D*> over = Physics2D::OverlapCollider(*t, ContactFilter2D::NoFilter());
        for (Collider2D* d : all) {
            if (d == t) continue;
            bool overlaps = std::find(over.begin(), over.end(), d) != over.end();
            bool expected = overlaps && d->inWorld() && (t->attachedRigidbody() || d->attachedRigidbody()) &&
                            !Physics2D::GetIgnoreLayerCollision(t->gameObject().layer(), d->gameObject().layer());
            if (t->IsTouching(*d) != expected)
                return t->gameObject().name() + " and " + d->gameObject().name() +
                       (expected ? " overlap but do not touch" : " touch apart");
        }
    }
    return {};
}

// A trigger zone (1 x 1 at the origin) and a kinematic circle (radius 0.25) 2 to its right; each
// case changes them at some steps, and after every step the pairs must be the shapes' overlaps.
// The moves are small ones that stay inside the broad phase's box of a collider (whose pairs
// are kept from the last look-up), and changes that bring a collider back to where it was
// looked up after its pair went.
struct KeptPairCase {
    const char* name;
    std::function<void(int step, GameObject& zone, GameObject& mover, std::vector<Collider2D*>& all)> act;
};

TEST_F(ChangeTest, KeptNearPairsFollowSmallMovesAndCollidersThatComeBack) {
    auto velocity = [](GameObject& go, Vector2 v) { go.GetComponent<Rigidbody2D>()->SetVelocity(v); };
    const KeptPairCase cases[] = {
        {"creeping into the zone and out again",
         [&](int step, GameObject&, GameObject& mover, auto&) {
             if (step == 0) velocity(mover, {-0.6f, 0});
             if (step == 150) velocity(mover, {0.6f, 0});
         }},
        {"away and back to the place it was looked up in",
         [&](int step, GameObject&, GameObject& mover, auto&) {
             if (step == 0) mover.transform().SetPosition({0.5f, 0, 0});
             if (step == 3) mover.transform().SetPosition({5, 0, 0});
             if (step == 6) mover.transform().SetPosition({0.5f, 0, 0});
         }},
        {"switched off and on in the zone",
         [&](int step, GameObject&, GameObject& mover, auto&) {
             if (step == 0) mover.transform().SetPosition({0.5f, 0, 0});
             if (step == 3) mover.SetActive(false);
             if (step == 6) mover.SetActive(true);
         }},
        {"the zone switched off while the mover leaves, on once it is back",
         [&](int step, GameObject& zone, GameObject& mover, auto&) {
             if (step == 0) mover.transform().SetPosition({0.5f, 0, 0});
             if (step == 3) zone.SetActive(false);
             if (step == 4) mover.transform().SetPosition({5, 0, 0});
             if (step == 6) mover.transform().SetPosition({0.5f, 0, 0});
             if (step == 8) zone.SetActive(true);
         }},
        {"the zone made solid and the mover a trigger",
         [&](int step, GameObject& zone, GameObject& mover, auto&) {
             if (step == 0) mover.transform().SetPosition({0.5f, 0, 0});
             if (step == 3) zone.GetComponent<BoxCollider2D>()->SetIsTrigger(false);
             if (step == 6) mover.GetComponent<CircleCollider2D>()->SetIsTrigger(true);
         }},
        {"the mover's layer changed while no trigger is in the world, the zone a trigger again after",
         [&](int step, GameObject& zone, GameObject& mover, auto& all) {
             // The pair is kept through the steps without a trigger; the zone, back as it was,
             // is not looked up again: the pair must have the mover's new layer.
             if (step == 0) mover.transform().SetPosition({0.5f, 0, 0});
             if (step == 3) {
                 zone.GetComponent<BoxCollider2D>()->SetIsTrigger(false);
                 all[1]->gameObject().SetActive(false);  // the far zone
             }
             if (step == 4) {
                 Physics2D::IgnoreLayerCollision(0, 9);
                 mover.SetLayer(9);
             }
             if (step == 6) zone.GetComponent<BoxCollider2D>()->SetIsTrigger(true);
             if (step == 8) mover.SetLayer(0);
         }},
        {"moved across the zone as its layer changes: the look-up meets the pair it had",
         [&](int step, GameObject&, GameObject& mover, auto&) {
             // Far enough to leave its broad-phase box, not the zone: the pair found again must
             // take the layer from the mover as it is now, not as it was when the pair was made.
             if (step == 0) mover.transform().SetPosition({0.3f, 0, 0});
             if (step == 3) {
                 Physics2D::IgnoreLayerCollision(0, 9);
                 mover.SetLayer(9);
                 mover.transform().SetPosition({-0.3f, 0, 0});
             }
             if (step == 6) {
                 mover.SetLayer(0);
                 mover.transform().SetPosition({0.3f, 0, 0});
             }
         }},
        {"bodies given and taken while the mover rests in the zone",
         [&](int step, GameObject& zone, GameObject& mover, auto&) {
             // Neither moves: each change of a side's body (the zone on a body of its own, back on
             // the static one it had, on a static body; the mover's taken out of the world and
             // back) must reach the pair's test.
             if (step == 0) mover.transform().SetPosition({0.25f, 0, 0});
             if (step == 3) zone.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
             if (step == 6) Destroy(zone.GetComponent<Rigidbody2D>());
             if (step == 9) zone.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Static);
             if (step == 12) mover.GetComponent<Rigidbody2D>()->SetSimulated(false);
             if (step == 15) mover.GetComponent<Rigidbody2D>()->SetSimulated(true);
         }},
        {"the zone moved onto the resting mover, reshaped around it and moved off",
         [&](int step, GameObject& zone, GameObject&, auto&) {
             // The mover does not change: its side of the pair is read as its last change left it.
             auto* box = zone.GetComponent<BoxCollider2D>();
             if (step == 3) zone.transform().SetPosition({2, 0, 0});
             if (step == 6) box->SetSize({0.2f, 0.2f});
             if (step == 9) box->SetOffset({0.5f, 0});  // [2.4, 2.6]: clear of the circle
             if (step == 12) box->SetSize({1.5f, 1.5f});
             if (step == 15) zone.transform().SetPosition({0, 0, 0});
         }},
        {"passing through a trigger of two pieces, one piece at a time",
         [&](int step, GameObject&, GameObject& mover, auto& all) {
             if (step != 0) return;
             GameObject& pieces = GameObject::Create("TwoPieces");
             pieces.transform().SetPosition({0, 3, 0});
             auto& polygon = pieces.AddComponent<PolygonCollider2D>();
             polygon.SetPathCount(2);
             polygon.SetPath(0, {{-1.5f, -0.5f}, {-1.0f, -0.5f}, {-1.0f, 0.5f}, {-1.5f, 0.5f}});
             polygon.SetPath(1, {{1.0f, -0.5f}, {1.5f, -0.5f}, {1.5f, 0.5f}, {1.0f, 0.5f}});
             polygon.SetIsTrigger(true);
             all.push_back(&polygon);
             mover.transform().SetPosition({-3, 3, 0});
             velocity(mover, {1.5f, 0});
         }},
        {"the mover destroyed and another made in its place",
         [&](int step, GameObject&, GameObject& mover, auto& all) {
             if (step == 0) mover.transform().SetPosition({0.5f, 0, 0});
             if (step != 3) return;
             std::erase(all, mover.GetComponent<CircleCollider2D>());
             Destroy(&mover);
             for (int i = 0; i < 3; ++i) {
                 GameObject& other = GameObject::Create("Other" + std::to_string(i));
                 other.transform().SetPosition({0.5f, 0.1f * static_cast<float>(i), 0});
                 other.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
                 all.push_back(&other.AddComponent<CircleCollider2D>());
             }
         }},
    };
    for (const KeptPairCase& c : cases) {
        HeadlessEngine e;
        std::vector<Collider2D*> all;
        GameObject& zone = GameObject::Create("Zone");
        auto& box = zone.AddComponent<BoxCollider2D>();
        box.SetIsTrigger(true);
        all.push_back(&box);
        // Another trigger far away, so that the world always has one.
        GameObject& far = GameObject::Create("FarZone");
        far.transform().SetPosition({50, 0, 0});
        auto& farBox = far.AddComponent<BoxCollider2D>();
        farBox.SetIsTrigger(true);
        all.push_back(&farBox);
        GameObject& mover = GameObject::Create("Mover");
        mover.transform().SetPosition({2, 0, 0});
        mover.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
        auto& circle = mover.AddComponent<CircleCollider2D>();
        circle.SetRadius(0.25f);
        all.push_back(&circle);
        e.step(2, Time::fixedDeltaTime());
        bool touched = false;
        for (int step = 0; step < 300; ++step) {
            c.act(step, zone, mover, all);
            e.step(1, Time::fixedDeltaTime());
            std::string amiss = FirstPairAmiss(all);
            ASSERT_TRUE(amiss.empty()) << c.name << ", step " << step << ": " << amiss;
            for (Collider2D* t : all)
                for (Collider2D* d : all) touched = touched || (t != d && t->isTrigger() && t->IsTouching(*d));
        }
        EXPECT_TRUE(touched) << c.name << ": no pair ever touched";
    }
}

// Many bodies in a zone switched off in one step, then on again: a collider whose body is off keeps
// its fixtures, without broad-phase proxies, and is marked with the others. (The report's fetches
// ahead run far along the marked colliders: they must not read a proxy such a fixture has not.)
TEST_F(ChangeTest, ManyBodiesSwitchedOffTogetherLeaveTheZoneAndComeBack) {
    HeadlessEngine e;
    std::vector<Collider2D*> all;
    GameObject& zone = GameObject::Create("Zone");
    auto& box = zone.AddComponent<BoxCollider2D>();
    box.SetSize({40, 1});
    box.SetIsTrigger(true);
    all.push_back(&box);
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 32; ++i) {
        GameObject& mover = GameObject::Create("Mover" + std::to_string(i));
        mover.transform().SetPosition({-16 + static_cast<float>(i), 0, 0});
        bodies.push_back(&mover.AddComponent<Rigidbody2D>());
        bodies.back()->SetBodyType(RigidbodyType2D::Kinematic);
        auto& circle = mover.AddComponent<CircleCollider2D>();
        circle.SetRadius(0.25f);
        all.push_back(&circle);
    }
    e.step(2, Time::fixedDeltaTime());
    for (bool on : {false, true, false, true}) {
        for (Rigidbody2D* rb : bodies) rb->SetSimulated(on);
        e.step(1, Time::fixedDeltaTime());
        std::string amiss = FirstPairAmiss(all);
        ASSERT_TRUE(amiss.empty()) << (on ? "on: " : "off: ") << amiss;
        for (size_t i = 1; i < all.size(); ++i) EXPECT_EQ(box.IsTouching(*all[i]), on) << all[i]->gameObject().name();
    }
}

}  // namespace
