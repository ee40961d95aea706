// Contact reports: triggers and collisions, enter/stay/exit, the pairs Box2D leaves out, changes
// of colliders while overlapping, destruction, and who hears the calls.
#include "PhysicsTestUtil.h"
#include "support/CaseName.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/rx/ObservableTriggers.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using namespace physics_test;

namespace {

using ContactTest = PhysicsTest;
using Lines = std::vector<std::string>;

// A kinematic body carried through a static trigger by its velocity.
TEST_F(ContactTest, TriggerEnterStaysExitInOrder) {
    GameObject& zone = Make("Zone", {0, 0});
    Box(zone, {2, 2}, true);
    Listen(zone, "zone");
    GameObject& mover = Make("Mover", {-3, 0});
    Box(mover, {1, 1});
    Rigidbody2D& rb = Body(mover, RigidbodyType2D::Kinematic);
    Listen(mover, "mover");
    rb.SetVelocity({10, 0});  // 0.2 per step: inside from x = -1.5 to 1.5

    Steps(40);
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(log[0], "zone TriggerEnter Mover");
    EXPECT_EQ(log[1], "mover TriggerEnter Zone");
    EXPECT_EQ(log[2], "zone TriggerStay Mover");
    EXPECT_EQ(log[3], "mover TriggerStay Zone");
    int stays = Count(log, "zone TriggerStay Mover");
    EXPECT_GE(stays, 12);
    EXPECT_EQ(Count(log, "mover TriggerStay Zone"), stays);
    EXPECT_EQ(log[log.size() - 2], "zone TriggerExit Mover");
    EXPECT_EQ(log[log.size() - 1], "mover TriggerExit Zone");
    EXPECT_EQ(Count(log, "zone TriggerEnter Mover"), 1);
}

// A mover set down on a zone's very middle is inside it: the shapes' distance search can stop a
// rounding's width short there (a small box on a big one's middle, the origin on the line between
// two of the search's corners), which must not end the pair. The mover hops between a point off
// the middle and the middle, inside the zone all the while, with another zone overlapping or none.
TEST_F(ContactTest, AMoverOnAZonesVeryMiddleStaysInside) {
    struct Case {
        const char* name;
        bool circle;     // the mover a circle of radius 0.25, else a box of 0.5
        bool otherZone;  // a second zone like it, at (0.1, 0)
        Vector2 zone;    // the zone's size
    };
    const Case cases[] = {
        {"box on a big box, another zone beside", false, true, {40, 40}},
        {"box on a big box alone", false, false, {40, 40}},
        {"box on a long box", false, false, {40, 2}},
        {"circle on a big box, another zone beside", true, true, {40, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        std::vector<GameObject*> made;
        GameObject& zone = Make("Zone", {0, 0});
        Box(zone, c.zone, true);
        made.push_back(&zone);
        if (c.otherZone) {
            GameObject& other = Make("Other", {0.1f, 0});
            Box(other, c.zone, true);
            made.push_back(&other);
        }
        GameObject& mover = Make("Mover", {-0.75f, 0});
        if (c.circle) {
            Circle(mover, 0.25f);
        } else {
            Box(mover, {0.5f, 0.5f});
        }
        Body(mover, RigidbodyType2D::Kinematic);
        Listen(mover, "mover");
        made.push_back(&mover);
        Steps(2);
        for (int hop = 0; hop < 6; ++hop) {
            mover.transform().SetPosition({hop % 2 ? -0.75f : 0.0f, 0, 0});
            Steps(1);
        }
        EXPECT_EQ(Count(log, "mover TriggerEnter Zone"), 1);
        EXPECT_EQ(Count(log, "mover TriggerExit Zone"), 0);
        EXPECT_EQ(Count(log, "mover TriggerStay Zone"), 7);
        for (GameObject* go : made) Destroy(*go);
        Steps(1);
    }
}

// Shapes deep in each other overlap where the distance search stops a rounding's width short
// (the origin on the line between two of its corners), and shapes a hair apart do not.
TEST(ShapesOverlapTest, DeepPairsOverlapAndNearPairsDoNot) {
    auto box = [](float hx, float hy) {
        b2PolygonShape s;
        s.SetAsBox(hx, hy);  // with Box2D's skin, which ShapesOverlap leaves out
        return s;
    };
    auto edge = [](b2Vec2 p, b2Vec2 q) {
        b2EdgeShape s;
        s.SetTwoSided(p, q);
        return s;
    };
    b2CircleShape dot;
    dot.m_radius = 0.0f;
    struct Case {
        const char* name;
        b2PolygonShape a;
        b2Shape* b;  // null: the box `bBox`
        b2PolygonShape bBox;
        b2Vec2 at;  // b's place, a at the origin
        float angle;
        bool overlap;
    };
    b2EdgeShape longEdge = edge({-3, 0}, {3, 0});
    b2EdgeShape sameLine = edge({0, 0}, {1, 0});
    const Case cases[] = {
        {"small box on a big box's middle", box(20, 20), nullptr, box(0.25f, 0.25f), {0, 0}, 0, true},
        {"squares corner to corner on the diagonal", box(14, 14), nullptr, box(7.5f, 7.5f), {-14.25f, -14.25f}, 0, true},
        {"equal squares a quarter deep on the diagonal", box(14, 14), nullptr, box(14, 14), {27.75f, 27.75f}, 0, true},
        {"crossed bars", box(20, 0.25f), nullptr, box(0.25f, 20), {0, 0}, 0, true},
        {"turned box on a box's middle", box(20, 20), nullptr, box(0.25f, 0.25f), {0, 0}, b2_pi / 4, true},
        {"squares a hair apart corner to corner", box(1, 1), nullptr, box(1, 1), {2.001f, 2.001f}, 0, false},
        {"boxes a hair apart side by side", box(1, 1), nullptr, box(1, 1), {2.001f, 0}, 0, false},
        {"edge across a box's middle", box(1, 1), &longEdge, {}, {0, 0}, 0, true},
        {"edge a hair past a box's corner on its side's line", box(1, 1), &sameLine, {}, {1.001f, 1}, 0, false},
        {"point on a box's diagonal", box(20, 20), &dot, {}, {5, 5}, 0, true},
        {"point a hair off a box's corner", box(1, 1), &dot, {}, {1.001f, 1.001f}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const b2Shape* b = c.b ? c.b : &c.bBox;
        b2Transform xfA(b2Vec2(0, 0), b2Rot(0));
        b2Transform xfB(xfA.p + c.at, b2Rot(c.angle));
        EXPECT_EQ(ShapesOverlap(&c.a, xfA, b, xfB), c.overlap);
        EXPECT_EQ(ShapesOverlap(b, xfB, &c.a, xfA), c.overlap);
    }
    // An edge against an edge on its own line, a hair past its end.
    b2EdgeShape next = edge({1.001f, 0}, {2, 0});
    b2Transform id;
    id.SetIdentity();
    EXPECT_FALSE(ShapesOverlap(&sameLine, id, &next, id));
    EXPECT_TRUE(ShapesOverlap(&sameLine, id, &longEdge, id));
}

TEST_F(ContactTest, StayIsReportedForRestingBodies) {
    GameObject& zone = Make("Water", {0, 0});
    Box(zone, {4, 4}, true);
    Listen(zone, "water");
    GameObject& item = Make("Item", {0, 0});
    Box(item);
    Body(item, RigidbodyType2D::Dynamic, 0.0f);  // at rest: Box2D lets it sleep
    Steps(120);
    EXPECT_EQ(Count(log, "water TriggerEnter Item"), 1);
    EXPECT_EQ(Count(log, "water TriggerStay Item"), 119);
}

TEST_F(ContactTest, ExitWhenTheOtherObjectIsDestroyed) {
    GameObject& zone = Make("Zone", {0, 0});
    Box(zone, {2, 2}, true);
    Listen(zone, "zone");
    GameObject& coin = Make("Coin", {0, 0});
    Circle(coin, 0.3f);
    Body(coin, RigidbodyType2D::Kinematic);
    Steps(3);
    ASSERT_EQ(Count(log, "zone TriggerEnter Coin"), 1);
    log.clear();
    Destroy(coin);
    Steps(1);  // destroyed at the end of this frame
    EXPECT_EQ(log, Lines({"zone TriggerStay Coin", "zone TriggerExit Coin"}));
    log.clear();
    Steps(3);
    EXPECT_TRUE(log.empty());
}

// A body that falls into a trigger is destroyed by the trigger's handler. A tween's update that
// holds a Ref to it sees it for the rest of that frame only; from the next frame the Ref reads
// empty, the object is not found and nothing moves it any more.
TEST_F(ContactTest, ABodyDestroyedByATriggerIsGoneAfterItsFrameForARefInATweenUpdate) {
    GameObject& bottom = Make("Bottom", {0, -3});
    Box(bottom, {3, 0.6f}, true);
    struct Keeper : Component {};
    auto& keeper = Make("Keeper", {0, 0}).AddComponent<Keeper>();
    GameObject& doll = Make("Doll", {0, 0});
    Box(doll);
    Body(doll);
    int collectedAt = -1, frame = 0, seenAfter = 0;
    OnTriggerEnter2DAsObservable(bottom).Subscribe(keeper, [&](Collider2D* c) {
        collectedAt = frame;
        Destroy(&c->gameObject());
    });
    Transform& carriage = Make("Carriage", {0, 0}).transform();
    tween::LocalMoveX(carriage, 10.0f, 5.0f).OnUpdate(keeper, [&, doll = Ref<GameObject>(&doll)] {
        if (collectedAt < 0 || !doll) return;
        ++seenAfter;
        doll->transform().SetPosition({0, 0, 0});  // a carry that would pull it back up
    });
    for (; collectedAt < 0 && frame < 300; ++frame) Steps(1);
    ASSERT_GE(collectedAt, 0) << "the body never reached the trigger";
    EXPECT_LE(seenAfter, 1) << "only the rest of the frame of the request";
    const int seen = seenAfter;
    for (int i = 0; i < 6; ++i, ++frame) {
        Steps(1);
        EXPECT_EQ(GameObject::Find("Doll"), nullptr) << "frame " << i << " after";
    }
    EXPECT_EQ(seenAfter, seen);
}

TEST_F(ContactTest, DestroyingTheTriggerItselfTellsTheOtherSide) {
    GameObject& zone = Make("Zone", {0, 0});
    BoxCollider2D& trigger = Box(zone, {2, 2}, true);
    GameObject& hand = Make("Hand", {0, 0});
    Circle(hand, 0.3f);
    Body(hand, RigidbodyType2D::Kinematic);
    Listen(hand, "hand");
    Steps(2);
    log.clear();
    Destroy(trigger);  // the component only
    Steps(1);
    EXPECT_EQ(log, Lines({"hand TriggerStay Zone", "hand TriggerExit Zone"}));
}

// Several colliders destroyed in one frame, some touching the same zones: each pair is ended
// once, the exits come in the order of destruction (a collider's trigger pairs, then its solid
// ones), and the pairs left stand at once and in the next steps.
TEST_F(ContactTest, ManyCollidersDestroyedInOneFrameEndTheirOwnPairsInOrder) {
    GameObject& west = Make("West", {0, 0});
    Box(west, {4, 2}, true);
    Listen(west, "west");
    GameObject& east = Make("East", {3, 0});
    Box(east, {4, 2}, true);
    Listen(east, "east");
    GameObject& floor = Make("Floor", {1.5f, -1.5f});
    Box(floor, {10, 1});
    Listen(floor, "floor");
    // Coins 0..5 from x -1 to 4: 0-2 in West, 2-5 in East (2 in both), all resting on the floor.
    std::vector<GameObject*> coins;
    std::vector<Collider2D*> coinColliders;
    for (int i = 0; i < 6; ++i) {
        GameObject& coin = Make("Coin" + std::to_string(i), {-1.0f + static_cast<float>(i), -0.75f});
        coinColliders.push_back(&Box(coin, {0.5f, 0.5f}));
        Body(coin, RigidbodyType2D::Dynamic, 0.0f);
        coins.push_back(&coin);
    }
    Steps(3);
    ASSERT_EQ(Count(log, "west TriggerEnter Coin2"), 1);
    ASSERT_EQ(Count(log, "east TriggerEnter Coin2"), 1);
    ASSERT_EQ(Count(log, "floor CollisionEnter Coin4"), 1);
    log.clear();
    for (int i : {4, 2, 0}) Destroy(coins[static_cast<size_t>(i)]);
    Destroy(west);  // its last coin pairs go with it
    Destroy(coins[1]);
    Steps(1);
    std::vector<std::string> ends;
    for (const std::string& line : log)
        if (line.find("Exit") != std::string::npos) ends.push_back(line);
    // West, asked to go in the same frame, hears nothing more.
    EXPECT_EQ(ends, Lines({"east TriggerExit Coin4", "floor CollisionExit Coin4", "east TriggerExit Coin2",
                           "floor CollisionExit Coin2", "floor CollisionExit Coin0", "floor CollisionExit Coin1"}));
    // The rest stands, before the next step and after it.
    EXPECT_TRUE(coinColliders[3]->IsTouching(*east.GetComponent<Collider2D>()));
    EXPECT_TRUE(coinColliders[5]->IsTouching(*floor.GetComponent<Collider2D>()));
    EXPECT_TRUE(coinColliders[3]->IsTouchingLayers());
    log.clear();
    Steps(2);
    EXPECT_EQ(log, Lines({"east TriggerStay Coin3", "east TriggerStay Coin5", "floor CollisionStay Coin3",
                          "floor CollisionStay Coin5", "east TriggerStay Coin3", "east TriggerStay Coin5",
                          "floor CollisionStay Coin3", "floor CollisionStay Coin5"}));
}

TEST_F(ContactTest, CollisionEnterWithContactPointNormalAndImpactVelocity) {
    GameObject& ground = Make("Ground", {0, 0});
    Box(ground, {10, 1});
    ContactLog& groundLog = Listen(ground, "ground");
    GameObject& box = Make("Crate", {0, 3});
    Box(box);
    Body(box);
    ContactLog& crateLog = Listen(box, "crate");
    ASSERT_TRUE(engine.stepUntil([&] { return Count(log, "crate CollisionEnter Ground") == 1; }, 200));
    EXPECT_EQ(Count(log, "ground CollisionEnter Crate"), 1);
    EXPECT_GE(crateLog.lastContactCount, 1);
    EXPECT_NEAR(crateLog.lastPoint.y, 0.5f, 0.05f) << "on the ground's top face";
    EXPECT_LE(std::fabs(crateLog.lastPoint.x), 0.51f);
    EXPECT_NEAR(crateLog.lastNormal.y, 1.0f, 1e-3f) << "from the ground towards the crate";
    EXPECT_NEAR(groundLog.lastNormal.y, -1.0f, 1e-3f);
    // The crate fell about 2 units: about 6.3 units per second at the impact, before the solve.
    EXPECT_GT(crateLog.lastRelativeVelocity.y, 5.0f) << "the ground's velocity minus the falling crate's";
    EXPECT_LT(groundLog.lastRelativeVelocity.y, -5.0f);
    log.clear();
    Steps(3);
    EXPECT_EQ(Count(log, "crate CollisionStay Ground"), 3);
}

TEST_F(ContactTest, RestingContactsGoOnWhileFrozenAndEndWhenTheyPart) {
    GameObject& ground = Make("Ground", {0, 0});
    BoxCollider2D& floor = Box(ground, {10, 1});
    GameObject& hero = Make("Hero", {0, 1.0f});
    Box(hero);
    Rigidbody2D& rb = Body(hero);
    Listen(hero, "hero");
    Steps(30);
    ASSERT_EQ(Count(log, "hero CollisionEnter Ground"), 1);
    log.clear();
    rb.SetConstraints(RigidbodyConstraints2D::FreezeAll);  // an interaction freezes the actor
    Steps(20);
    EXPECT_EQ(Count(log, "hero CollisionStay Ground"), 20);
    EXPECT_EQ(Count(log, "hero CollisionExit Ground"), 0);
    rb.SetConstraints(RigidbodyConstraints2D::FreezeRotation);
    hero.transform().SetPosition(Vector3(0, 4, 0));  // lifted away
    log.clear();
    Steps(1);
    EXPECT_EQ(log, Lines({"hero CollisionExit Ground"}));

    // Landing again, then the floor turns into a trigger: the collision ends, a trigger contact starts.
    ASSERT_TRUE(engine.stepUntil([&] { return Count(log, "hero CollisionEnter Ground") == 1; }, 200));
    Steps(5);
    floor.SetIsTrigger(true);
    log.clear();
    Steps(1);
    // Resting shapes keep Box2D's skin apart; trigger overlaps are exact, so the enter follows
    // as soon as the hero sinks in.
    EXPECT_EQ(log, Lines({"hero CollisionExit Ground"}));
    Steps(3);
    EXPECT_EQ(Count(log, "hero TriggerEnter Ground"), 1);
    Steps(30);
    EXPECT_LT(hero.transform().position().y, 0.0f) << "falls through the trigger";
}

TEST_F(ContactTest, CollisionMatrixKeepsTwoLayersApart) {
    Physics2D::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 8));
    GameObject& floor = Make("Floor", {0, 0});
    floor.SetLayer(8);
    Box(floor, {10, 1});
    GameObject& zone = Make("Zone", {0, 2});
    zone.SetLayer(8);
    Box(zone, {2, 2}, true);
    GameObject& ghost = Make("Ghost", {0, 3});
    ghost.SetLayer(9);
    Box(ghost);
    Listen(ghost, "ghost");
    Body(ghost);
    Steps(100);
    EXPECT_TRUE(log.empty()) << log.front();
    EXPECT_LT(ghost.transform().position().y, -2.0f) << "fell through the floor";

    // Touching again once the layers may meet.
    Physics2D::IgnoreLayerCollision(8, 9, false);
    ghost.transform().SetPosition(Vector3(0, 1.2f, 0));
    Steps(1);
    EXPECT_EQ(Count(log, "ghost TriggerEnter Zone"), 1);
    EXPECT_EQ(Count(log, "ghost CollisionEnter Floor"), 1);
}

// Pairs Box2D does not make contacts for, and the pairs the engine leaves out on purpose.
struct PairCase {
    const char* name;
    bool aHasBody;
    RigidbodyType2D aType;
    bool aTrigger;
    bool bHasBody;
    RigidbodyType2D bType;
    bool bTrigger;
    bool reported;
};

class PairTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairTest, TriggerPairsAreReportedWhenEitherSideHasABody) {
    const PairCase& pc = GetParam();
    GameObject& a = Make("A", {0, 0});
    Box(a, {1, 1}, pc.aTrigger);
    if (pc.aHasBody) Body(a, pc.aType, 0.0f);
    Listen(a, "a");
    GameObject& b = Make("B", {0.5f, 0});
    Box(b, {1, 1}, pc.bTrigger);
    if (pc.bHasBody) Body(b, pc.bType, 0.0f);
    Steps(2);
    EXPECT_EQ(Count(log, "a TriggerEnter B"), pc.reported ? 1 : 0) << pc.name;
    EXPECT_EQ(Count(log, "a TriggerStay B"), pc.reported ? 1 : 0) << pc.name;
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, PairTest,
    ::testing::Values(
        PairCase{"kinematic vs static trigger", true, RigidbodyType2D::Kinematic, false, false, RigidbodyType2D::Static,
                 true, true},
        PairCase{"trigger vs trigger, kinematic", true, RigidbodyType2D::Kinematic, true, false,
                 RigidbodyType2D::Static, true, true},
        PairCase{"trigger vs trigger, dynamic", true, RigidbodyType2D::Dynamic, true, true, RigidbodyType2D::Dynamic,
                 true, true},
        PairCase{"static body vs static trigger", true, RigidbodyType2D::Static, false, false,
                 RigidbodyType2D::Static, true, true},
        PairCase{"kinematic trigger vs kinematic", true, RigidbodyType2D::Kinematic, true, true,
                 RigidbodyType2D::Kinematic, false, true},
        PairCase{"no body on either side", false, RigidbodyType2D::Static, true, false, RigidbodyType2D::Static, true,
                 false}),
    [](const auto& info) { return testsupport::CaseName(info.param.name); });

TEST_F(ContactTest, EnablingShowingOrMakingATriggerInsideReportsEnter) {
    GameObject& zone = Make("Zone", {0, 0});
    BoxCollider2D& trigger = Box(zone, {2, 2}, true);
    Listen(zone, "zone");
    GameObject& actor = Make("Actor", {0, 0});
    CircleCollider2D& body = Circle(actor, 0.3f);
    Body(actor, RigidbodyType2D::Kinematic);
    Steps(1);
    ASSERT_EQ(Count(log, "zone TriggerEnter Actor"), 1);

    // Disabled: exit at the next step, enter again when enabled.
    trigger.SetEnabled(false);
    log.clear();
    Steps(1);
    EXPECT_EQ(log, Lines({"zone TriggerExit Actor"})) << "a disabled component still hears its own exit";
    Steps(2);
    trigger.SetEnabled(true);
    log.clear();
    Steps(1);
    EXPECT_EQ(log, Lines({"zone TriggerEnter Actor"}));

    // Hidden: the hidden object hears nothing, the other side its exit; shown again: enter.
    ContactLog& actorLog = Listen(actor, "actor");
    (void)actorLog;
    zone.SetActive(false);
    log.clear();
    Steps(1);
    EXPECT_EQ(log, Lines({"actor TriggerExit Zone"}));
    zone.SetActive(true);
    log.clear();
    Steps(1);
    EXPECT_EQ(log, Lines({"zone TriggerEnter Actor", "actor TriggerEnter Zone"}));

    // Made solid and a trigger again while overlapping.
    trigger.SetIsTrigger(false);
    body.SetIsTrigger(false);
    log.clear();
    Steps(1);
    EXPECT_EQ(log, Lines({"zone TriggerExit Actor", "actor TriggerExit Zone"}))
        << "two solid colliders without a dynamic body do not collide";
    trigger.SetIsTrigger(true);
    log.clear();
    Steps(1);
    EXPECT_EQ(log, Lines({"zone TriggerEnter Actor", "actor TriggerEnter Zone"}));
}

TEST_F(ContactTest, ScalingToZeroEndsContactsAndGrowingBackStartsThem) {
    GameObject& beam = Make("Beam", {0, 0});
    Box(beam, {2, 2}, true);
    Listen(beam, "beam");
    GameObject& person = Make("Person", {0, 0});
    Circle(person, 0.3f);
    Body(person, RigidbodyType2D::Kinematic);
    Steps(1);
    beam.transform().SetLocalScale(Vector3(0, 0, 1));
    log.clear();
    Steps(1);
    EXPECT_EQ(log, Lines({"beam TriggerExit Person"}));
    EXPECT_FALSE(beam.GetComponent<BoxCollider2D>()->inWorld());
    beam.transform().SetLocalScale(Vector3(1, 1, 1));
    log.clear();
    Steps(1);
    EXPECT_EQ(log, Lines({"beam TriggerEnter Person"}));
}

TEST_F(ContactTest, UnsimulatingABodyEndsItsContacts) {
    GameObject& zone = Make("Zone", {0, 0});
    Box(zone, {2, 2}, true);
    Listen(zone, "zone");
    GameObject& item = Make("Item", {0, 0});
    Circle(item, 0.3f);
    Rigidbody2D& rb = Body(item, RigidbodyType2D::Dynamic, 0.0f);
    Steps(1);
    rb.SetSimulated(false);
    log.clear();
    Steps(1);
    EXPECT_EQ(log, Lines({"zone TriggerExit Item"}));
}

// Handlers change the world: everything they do applies after the reports of this step.
class Bouncer : public Component {
public:
    std::vector<std::string>* log = nullptr;
    int mode = 0;  // 0 destroy the other, 1 hide self, 2 move the other away
    void OnTriggerEnter2D(Collider2D& other) override {
        log->push_back("bouncer TriggerEnter " + other.gameObject().name());
        if (mode == 0) Destroy(other.gameObject());
        if (mode == 1) gameObject().SetActive(false);
        if (mode == 2) other.attachedRigidbody()->SetPosition({50, 50});
    }
};

TEST_F(ContactTest, HandlersMayDestroyHideAndMoveBodies) {
    for (int mode = 0; mode < 3; ++mode) {
        HeadlessEngine e;
        std::vector<std::string> lines;
        GameObject& trap = GameObject::Create("Trap");
        trap.AddComponent<BoxCollider2D>().SetIsTrigger(true);
        auto& bouncer = trap.AddComponent<Bouncer>();
        bouncer.log = &lines;
        bouncer.mode = mode;
        for (int i = 0; i < 3; ++i) {
            GameObject& victim = GameObject::Create("Victim" + std::to_string(i));
            victim.AddComponent<CircleCollider2D>().SetRadius(0.2f);
            victim.AddComponent<Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
            auto& l = victim.AddComponent<ContactLog>();
            l.log = &lines;
            l.id = "victim" + std::to_string(i);
        }
        e.step(1, 0.02);
        // Every pair of the step is told, whatever the first handler did.
        EXPECT_EQ(Count(lines, "bouncer TriggerEnter Victim0"), 1) << mode;
        EXPECT_EQ(Count(lines, "victim2 TriggerEnter Trap"), 1) << mode;
        lines.clear();
        e.step(2, 0.02);
        if (mode == 0) {
            EXPECT_TRUE(lines.empty()) << "destroyed victims leave quietly";
        } else {
            EXPECT_EQ(Count(lines, "victim0 TriggerExit Trap"), 1) << mode;
        }
    }
}

// A collider on a child object: its body's object hears it as well.
TEST_F(ContactTest, BodyObjectHearsItsChildCollidersContacts) {
    GameObject& actor = Make("Actor", {0, 0});
    Body(actor, RigidbodyType2D::Kinematic);
    Listen(actor, "actor");
    GameObject& hand = Make("HandCollider", {0, 0}, &actor.transform());
    Circle(hand, 0.3f, true);
    Listen(hand, "hand");
    GameObject& button = Make("Button", {0, 0});
    Box(button);
    Steps(1);
    EXPECT_EQ(log, Lines({"hand TriggerEnter Button", "actor TriggerEnter Button"}));
}

class SilentWhenDisabled : public ContactLog {};
class HearsWhenDisabled : public ContactLog, public ContactsWhileDisabled {};

TEST_F(ContactTest, DisabledComponentsHearContactsOnlyWhenTheyAskForIt) {
    GameObject& water = Make("Water", {0, 0});
    Box(water, {4, 4}, true);
    GameObject& floater = Make("Floater", {0, 0});
    Circle(floater);
    Body(floater, RigidbodyType2D::Dynamic, 0.0f);
    auto& silent = floater.AddComponent<SilentWhenDisabled>();
    silent.log = &log;
    silent.id = "silent";
    silent.SetEnabled(false);
    auto& hears = floater.AddComponent<HearsWhenDisabled>();
    hears.log = &log;
    hears.id = "hears";
    hears.SetEnabled(false);
    Steps(2);
    EXPECT_EQ(log, Lines({"hears TriggerEnter Water", "hears TriggerStay Water"}));
}

TEST_F(ContactTest, ColliderListenersHearOneCollider) {
    GameObject& hand = Make("Hand", {0, 0});
    Body(hand, RigidbodyType2D::Kinematic);
    CircleCollider2D& tip = Circle(hand, 0.2f, true);
    GameObject& far = Make("FarSensor", {3, 0}, &hand.transform());
    BoxCollider2D& other = Box(far, {1, 1}, true);
    GameObject& target = Make("Target", {0, 0});
    Box(target);
    std::vector<std::string> heard;
    tip.AddContactListener([&](ContactEvent2D e, Collider2D& c, const Collision2D* col) {
        heard.push_back(std::to_string(static_cast<int>(e)) + " " + c.gameObject().name() + (col ? " solid" : ""));
    });
    int id = other.AddContactListener([&](ContactEvent2D, Collider2D&, const Collision2D*) { heard.push_back("far"); });
    Steps(2);
    EXPECT_EQ(heard, Lines({"0 Target", "1 Target"}));
    other.RemoveContactListener(id);
    hand.SetActive(false);  // listeners hear the exit of a hidden collider
    Steps(1);
    EXPECT_EQ(heard.back(), "2 Target");
    EXPECT_FALSE(tip.IsTouching(*target.GetComponent<BoxCollider2D>()));
}

TEST_F(ContactTest, ExceptionInAHandlerIsLoggedAndOthersStillHear) {
    struct Thrower : Component {
        void OnTriggerEnter2D(Collider2D&) override { throw std::runtime_error("bad handler"); }
    };
    GameObject& zone = Make("Zone", {0, 0});
    Box(zone, {2, 2}, true);
    zone.AddComponent<Thrower>();
    Listen(zone, "zone");
    GameObject& actor = Make("Actor", {0, 0});
    Circle(actor, 0.3f);
    Body(actor, RigidbodyType2D::Kinematic);
    LogCapture capture;
    Steps(1);
    EXPECT_TRUE(capture.Contains(LogType::Exception, "bad handler"));
    EXPECT_EQ(Count(log, "zone TriggerEnter Actor"), 1);
}

TEST_F(ContactTest, IsTouchingFollowsTheLastStep) {
    GameObject& zone = Make("Zone", {0, 0});
    BoxCollider2D& trigger = Box(zone, {2, 2}, true);
    GameObject& actor = Make("Actor", {0, 0});
    actor.SetLayer(5);
    CircleCollider2D& c = Circle(actor, 0.3f);
    Rigidbody2D& rb = Body(actor, RigidbodyType2D::Kinematic);
    EXPECT_FALSE(trigger.IsTouching(c));
    Steps(1);
    EXPECT_TRUE(trigger.IsTouching(c));
    EXPECT_TRUE(c.IsTouching(trigger));
    EXPECT_TRUE(rb.IsTouching(trigger));
    EXPECT_TRUE(trigger.IsTouchingLayers(1 << 5));
    EXPECT_FALSE(trigger.IsTouchingLayers(1 << 6));
}

}  // namespace
