// 3D contact reports: trigger and collision enter/stay/exit, the ways a pair ends, which pairs
// count, layers, and who hears the calls.
#include "Physics3DTestUtil.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"  // ContactsWhileDisabled
#include "engine/rx/ObservableTriggers.h"
#include "engine/scene/Prefab.h"

#include <tuple>

using namespace engine;
using namespace physics3d_test;

namespace {

using Contact3DTest = Physics3DFixture;
using Lines = std::vector<std::string>;

TEST_F(Contact3DTest, TriggerEnterStaysAndExitAsABodyPassesThroughATriggerBox) {
    GameObject& zone = Make("Zone", {0, 0, 0});
    Box(zone, {2, 2, 2}, true);
    Listen(zone, "zone");
    GameObject& ball = Make("Ball", {-3, 0, 0});
    Sphere(ball, 0.5f);
    Rigidbody& rb = Body(ball, 1.0f, false);
    Listen(ball, "ball");
    rb.SetVelocity({10, 0, 0});  // 0.2 per step: overlapping from x = -1.5 to 1.5

    Steps(40);
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(log[0], "zone TriggerEnter Ball");
    EXPECT_EQ(log[1], "ball TriggerEnter Zone");
    EXPECT_EQ(log[2], "zone TriggerStay Ball");
    EXPECT_EQ(log[3], "ball TriggerStay Zone");
    int stays = Count(log, "zone TriggerStay Ball");
    EXPECT_GE(stays, 12);
    EXPECT_LE(stays, 16);
    EXPECT_EQ(Count(log, "ball TriggerStay Zone"), stays);
    EXPECT_EQ(log[log.size() - 2], "zone TriggerExit Ball");
    EXPECT_EQ(log[log.size() - 1], "ball TriggerExit Zone");
    EXPECT_EQ(Count(log, "zone TriggerEnter Ball"), 1);
    EXPECT_EQ(Count(log, "zone TriggerExit Ball"), 1);
    EXPECT_NEAR(rb.velocity().x, 10.0f, 1e-5f) << "a trigger does not push";
}

// Each way of ending a trigger pair while the body rests inside gives one exit to both sides
// (a destroyed side does not hear its own).
TEST_F(Contact3DTest, EveryWayOfEndingATriggerPairReportsOneExit) {
    struct Case {
        const char* name;
        void (*end)(GameObject& zone, GameObject& ball);
        bool zoneHears, ballHears;
    };
    Case cases[] = {
        {"trigger disabled", [](GameObject& z, GameObject&) { z.GetComponent<BoxCollider>()->SetEnabled(false); }, true, true},
        {"trigger hidden", [](GameObject& z, GameObject&) { z.SetActive(false); }, false, true},
        {"trigger destroyed", [](GameObject& z, GameObject&) { Destroy(z); }, false, true},
        {"ball's collider disabled", [](GameObject&, GameObject& b) { b.GetComponent<SphereCollider>()->SetEnabled(false); }, true, true},
        {"ball destroyed", [](GameObject&, GameObject& b) { Destroy(b); }, true, false},
        {"ball moved away", [](GameObject&, GameObject& b) { b.transform().SetPosition({50, 0, 0}); }, true, true},
        {"trigger made solid", [](GameObject& z, GameObject&) { z.GetComponent<BoxCollider>()->SetIsTrigger(false); }, true, true},
        {"trigger scaled to nothing", [](GameObject& z, GameObject&) { z.transform().SetLocalScale({0, 0, 0}); }, true, true},
    };
    for (const Case& c : cases) {
        log.clear();
        GameObject& zone = Make("Zone", {0, 0, 0});
        Box(zone, {4, 4, 4}, true);
        Listen(zone, "zone");
        GameObject& ball = Make("Ball", {0, 0, 0});
        Sphere(ball);
        Body(ball, 1.0f, false);
        Listen(ball, "ball");
        Ref<GameObject> zoneRef(zone), ballRef(ball);
        Steps(3);
        ASSERT_EQ(Count(log, "zone TriggerEnter Ball"), 1) << c.name;
        log.clear();
        c.end(zone, ball);
        Steps(3);
        EXPECT_EQ(Count(log, "zone TriggerExit Ball"), c.zoneHears ? 1 : 0) << c.name;
        EXPECT_EQ(Count(log, "ball TriggerExit Zone"), c.ballHears ? 1 : 0) << c.name;
        EXPECT_EQ(Count(log, "zone TriggerEnter Ball") + Count(log, "ball TriggerEnter Zone"), 0) << c.name;
        if (zoneRef) Destroy(*zoneRef);
        if (ballRef) Destroy(*ballRef);
        Steps(1);
    }
}

TEST_F(Contact3DTest, EnablingATriggerAroundASleepingBodyReportsEnter) {
    Floor();
    GameObject& ball = Make("Ball", {0, 0.5f, 0});
    Sphere(ball);
    Rigidbody& rb = Body(ball);
    Steps(150);
    ASSERT_TRUE(rb.IsSleeping());
    GameObject& zone = Make("Zone", {0, 0.5f, 0});
    Box(zone, {3, 3, 3}, true);
    Listen(zone, "zone");
    Steps(2);
    EXPECT_EQ(Count(log, "zone TriggerEnter Ball"), 1);
    EXPECT_EQ(Count(log, "zone TriggerStay Ball"), 1);
    EXPECT_TRUE(rb.IsSleeping()) << "a trigger does not wake what it finds";
}

TEST_F(Contact3DTest, CollisionEnterStayAndExitWithNormalsAndImpactVelocity) {
    GameObject& floor = Floor();
    auto& floorLog = Listen(floor, "floor");
    GameObject& crate = Make("Crate", {0, 2, 0});
    Box(crate);
    Rigidbody& rb = Body(crate);
    auto& crateLog = Listen(crate, "crate");
    ASSERT_TRUE(engine.stepUntil([&] { return Count(log, "crate CollisionEnter Floor") > 0; }, 200));
    EXPECT_EQ(Count(log, "floor CollisionEnter Crate"), 1);
    EXPECT_GT(crateLog.lastContactCount, 0);
    EXPECT_NEAR(crateLog.lastNormal.y, 1.0f, 1e-3f) << "from the floor towards the crate";
    EXPECT_NEAR(floorLog.lastNormal.y, -1.0f, 1e-3f);
    // The other side's velocity minus this side's, before the impact: the crate fell at about 6.
    EXPECT_GT(crateLog.lastRelativeVelocity.y, 4.0f);
    EXPECT_LT(floorLog.lastRelativeVelocity.y, -4.0f);

    log.clear();
    Steps(30);
    EXPECT_EQ(Count(log, "crate CollisionStay Floor"), 30) << "resting contact goes on every step";
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);

    log.clear();
    crate.transform().SetPosition({0, 5, 0});
    rb.SetVelocity({0, 0, 0});
    Steps(1);
    EXPECT_EQ(Count(log, "crate CollisionExit Floor"), 1);
    EXPECT_EQ(Count(log, "floor CollisionExit Crate"), 1);
    EXPECT_EQ(crateLog.lastContactCount, 0) << "an exit has no contact points";
}

// Which pairs are contacts at all: at least one side has a body, and solid pairs need a dynamic one.
TEST_F(Contact3DTest, PairsCountWhenASideHasABody) {
    enum Kind { StaticSolid, StaticTrigger, KinematicSolid, KinematicTrigger, DynamicSolid };
    struct Case {
        Kind a, b;
        const char* expected;  // what "a" hears first, or nothing
    };
    Case cases[] = {
        {StaticTrigger, KinematicSolid, "a TriggerEnter B"}, {StaticTrigger, DynamicSolid, "a TriggerEnter B"},
        {StaticTrigger, StaticSolid, nullptr},               {KinematicSolid, StaticSolid, nullptr},
        {KinematicSolid, KinematicSolid, nullptr},          {KinematicTrigger, StaticSolid, "a TriggerEnter B"},
        {KinematicTrigger, StaticTrigger, "a TriggerEnter B"}, {DynamicSolid, KinematicSolid, "a CollisionEnter B"},
    };
    auto make = [&](const char* name, Kind kind, Vector3 at) -> GameObject& {
        GameObject& go = Make(name, at);
        Box(go, {1, 1, 1}, kind == StaticTrigger || kind == KinematicTrigger);
        if (kind == KinematicSolid || kind == KinematicTrigger) Body(go, 1.0f, false, true);
        if (kind == DynamicSolid) Body(go, 1.0f, false);
        return go;
    };
    int i = 0;
    for (const Case& c : cases) {
        log.clear();
        Vector3 at(static_cast<float>(i++) * 10.0f, 0, 0);
        GameObject& a = make("A", c.a, at);
        GameObject& b = make("B", c.b, at + Vector3(0.5f, 0, 0));
        Listen(a, "a");
        Steps(2);
        if (c.expected)
            EXPECT_EQ(Count(log, c.expected), 1) << c.a << " " << c.b;
        else
            EXPECT_TRUE(log.empty()) << c.a << " " << c.b << ": " << (log.empty() ? "" : log[0]);
        Destroy(a);
        Destroy(b);
        Steps(1);
    }
}

TEST_F(Contact3DTest, LayersThatIgnoreEachOtherNeitherCollideNorTouchTriggers) {
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    GameObject& floor = Floor();
    floor.SetLayer(9);
    GameObject& zone = Make("Zone", {0, -3, 0});
    Box(zone, {4, 2, 4}, true);
    zone.SetLayer(9);
    Listen(zone, "zone");
    GameObject& ghost = Make("Ghost", {0, 1, 0});
    Sphere(ghost);
    Body(ghost);
    ghost.SetLayer(8);
    Listen(ghost, "ghost");
    Steps(60);
    EXPECT_LT(ghost.transform().position().y, -5.0f) << "fell through the floor";
    EXPECT_TRUE(log.empty());

    // Touching again once the layers may.
    Physics::IgnoreLayerCollision(8, 9, false);
    ghost.transform().SetPosition({0, 1, 0});
    ghost.GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    Steps(60);
    EXPECT_NEAR(ghost.transform().position().y, 0.5f, 0.03f);
    EXPECT_EQ(Count(log, "ghost CollisionEnter Floor"), 1);
}

TEST_F(Contact3DTest, ContactsReachTheBodyObjectTheCollidersListenersAndDisabledOnlyWhenAsked) {
    struct Deaf : Component {
        int heard = 0;
        void OnTriggerEnter(Collider&) override { ++heard; }
    };
    struct Hears : Component, ContactsWhileDisabled {
        int heard = 0;
        void OnTriggerEnter(Collider&) override { ++heard; }
    };
    struct Thrower : Component {
        void OnTriggerEnter(Collider&) override { throw std::runtime_error("handler failed"); }
    };
    GameObject& zone = Make("Zone", {0, 0, 0});
    BoxCollider& zoneBox = Box(zone, {3, 3, 3}, true);
    zone.AddComponent<Thrower>();
    auto& deaf = zone.AddComponent<Deaf>();
    deaf.SetEnabled(false);
    auto& hears = zone.AddComponent<Hears>();
    hears.SetEnabled(false);
    Listen(zone, "zone");
    std::vector<std::string> heardByListener;
    zoneBox.AddContactListener([&](ContactEvent e, Collider& other, const Collision* c) {
        if (e == ContactEvent::TriggerEnter) heardByListener.push_back(other.gameObject().name());
        EXPECT_EQ(c, nullptr);
    });

    GameObject& body = Make("Body", {0, 0, 0});
    Body(body, 1.0f, false);
    Listen(body, "body");
    GameObject& hand = Make("Hand", {0.5f, 0, 0}, &body.transform());
    Sphere(hand);
    Listen(hand, "hand");

    LogCapture capture;
    Steps(1);
    EXPECT_EQ(Count(log, "zone TriggerEnter Hand"), 1) << "others still hear after a throwing handler";
    EXPECT_EQ(Count(log, "hand TriggerEnter Zone"), 1);
    EXPECT_EQ(Count(log, "body TriggerEnter Zone"), 1) << "the body's object hears its child collider";
    EXPECT_EQ(deaf.heard, 0);
    EXPECT_EQ(hears.heard, 1);
    EXPECT_EQ(heardByListener, std::vector<std::string>{"Hand"});
    EXPECT_TRUE(capture.Contains("handler failed"));
    EXPECT_EQ(hand.GetComponent<SphereCollider>()->attachedRigidbody(), body.GetComponent<Rigidbody>());
}

// Several colliders destroyed in one frame, some touching the same zones, and the bodies of
// others: each pair is ended once, the exits come in the order of destruction (a collider's
// trigger pairs, then its solid ones), and the pairs left stand in the next steps.
TEST_F(Contact3DTest, ManyDestroyedInOneFrameEndTheirOwnPairsInOrder) {
    GameObject& west = Make("West", {0, 0.25f, 0});
    Box(west, {4, 2, 2}, true);
    Listen(west, "west");
    GameObject& east = Make("East", {3, 0.25f, 0});
    Box(east, {4, 2, 2}, true);
    Listen(east, "east");
    GameObject& floor = Floor();
    Listen(floor, "floor");
    // Coins 0..5 from x -1 to 4: 0-2 in West, 2-5 in East (2 in both), all resting on the floor.
    std::vector<GameObject*> coins;
    for (int i = 0; i < 6; ++i) {
        GameObject& coin = Make("Coin" + std::to_string(i), {-1.0f + static_cast<float>(i), 0.25f, 0});
        Box(coin, {0.5f, 0.5f, 0.5f});
        Body(coin);
        coins.push_back(&coin);
    }
    Steps(10);
    ASSERT_EQ(Count(log, "west TriggerEnter Coin2"), 1);
    ASSERT_EQ(Count(log, "east TriggerEnter Coin2"), 1);
    ASSERT_EQ(Count(log, "floor CollisionEnter Coin4"), 1);
    log.clear();
    for (int i : {4, 2, 0}) Destroy(coins[static_cast<size_t>(i)]);
    Destroy(west);  // its last coin pairs go with it
    Destroy(coins[1]);
    Destroy(coins[5]->GetComponent<Rigidbody>());  // the coin stays, resting on the floor
    Steps(1);
    std::vector<std::string> ends;
    for (const std::string& line : log)
        if (line.find("Exit") != std::string::npos) ends.push_back(line);
    // West, asked to go in the same frame, hears nothing more.
    EXPECT_EQ(ends, Lines({"east TriggerExit Coin4", "floor CollisionExit Coin4", "east TriggerExit Coin2",
                           "floor CollisionExit Coin2", "floor CollisionExit Coin0", "floor CollisionExit Coin1"}));
    // Coin5, without its body now, leaves its pairs at the next step; Coin3's stand.
    log.clear();
    Steps(2);
    EXPECT_EQ(log, Lines({"east TriggerExit Coin5", "east TriggerStay Coin3", "floor CollisionExit Coin5",
                          "floor CollisionStay Coin3", "east TriggerStay Coin3", "floor CollisionStay Coin3"}));
}

TEST_F(Contact3DTest, HandlersMayDestroyHideAndMoveBodies) {
    struct Breaker : Component {
        void OnCollisionEnter(Collision& c) override {
            c.gameObject->transform().SetPosition({100, 0, 0});
            Destroy(gameObject());
        }
    };
    Floor();
    GameObject& glass = Make("Glass", {0, 0.5f, 0});
    Box(glass);
    Listen(glass, "glass");
    glass.AddComponent<Breaker>();
    GameObject& rock = Make("Rock", {0, 3, 0});
    Sphere(rock);
    Body(rock);
    Listen(rock, "rock");
    Steps(60);
    EXPECT_EQ(Count(log, "rock CollisionEnter Glass"), 1);
    EXPECT_EQ(Count(log, "rock CollisionExit Glass"), 1) << "told while the glass was destroyed";
    EXPECT_NEAR(rock.transform().position().x, 100.0f, 1e-3f);
}

TEST_F(Contact3DTest, ReactiveStreamsCarryTheTriggerStaysOfEveryStep) {
    GameObject& hole = Make("Hole", {0, 0, 0});
    Sphere(hole, 2.0f, true);
    GameObject& ball = Make("GolfBall", {1, 0, 0});
    Sphere(ball, 0.2f);
    Rigidbody& rb = Body(ball, 1.0f, false);
    int pulls = 0;
    OnTriggerStayAsObservable(hole).Subscribe([&](Collider* other) {
        ++pulls;
        other->attachedRigidbody()->AddForce(-other->transform().position(), ForceMode::Acceleration);
    });
    Steps(20);
    EXPECT_EQ(pulls, 19) << "every step after the enter";
    EXPECT_LT(rb.velocity().x, 0.0f) << "pulled towards the centre";
}

}  // namespace

namespace {

// One piece of a course: a marker whose touch renews the course and a wall trigger 4.5 units past it.
void BuildCoursePiece(GameObject& piece) {
    for (auto [name, z, depth] : {std::tuple{"Mark", 2.0f, 0.5f}, std::tuple{"Wall", 6.5f, 1.0f}}) {
        GameObject& part = GameObject::Create(name, &piece.transform());
        part.transform().SetLocalPosition({0, 0, z});
        auto& box = part.AddComponent<BoxCollider>();
        box.SetSize({4, 4, depth});
        box.SetIsTrigger(true);
    }
}

// Runs ahead; each marker it touches lays a new piece at the far end of the course and destroys
// the oldest one, inside the contact call.
class CourseRenewer : public Component {
public:
    ENGINE_TYPE_NAME(CourseRenewer)
    std::vector<std::string>* log = nullptr;
    std::vector<Ref<GameObject>> pieces;
    std::shared_ptr<Prefab> piecePrefab;  // else each piece is built in place
    Ref<Transform> course;
    std::vector<Ref<GameObject>> hiddenAtFifth;  // start pieces hidden once the course is renewed
    int nextPiece = 0;

    void LayPiece() {
        GameObject* piece = nullptr;
        if (piecePrefab) {
            piece = &Instantiate(*piecePrefab, course.get(), false);
        } else {
            piece = &GameObject::Create("Piece", course.get());
            BuildCoursePiece(*piece);
        }
        piece->transform().SetLocalPosition({0, 0, 10.0f * static_cast<float>(nextPiece)});
        piece->SetName("Piece" + std::to_string(nextPiece++));
        pieces.emplace_back(*piece);
    }
    Ref<Transform> mover;  // what runs (the body hangs below it)
    void FixedUpdate() override {
        if (auto* m = mover.get()) m->SetPosition(m->position() + Vector3{0, 0, 0.4f});
    }
    void OnTriggerEnter(Collider& other) override {
        GameObject& o = other.gameObject();
        if (log) log->push_back(o.transform().parent()->gameObject().name() + " " + o.name());
        if (o.name() != "Mark") return;
        LayPiece();
        if (pieces.size() > 5) {
            if (auto* oldest = pieces.front().get()) Destroy(*oldest);
            pieces.erase(pieces.begin());
            for (auto& start : hiddenAtFifth)
                if (start) start->SetActive(false);
            hiddenAtFifth.clear();
        }
    }
};

}  // namespace

// Laying a new piece and destroying the oldest from inside the contact call loses no later
// contact, with pieces built in place or copied from a template.
TEST_F(Contact3DTest, BodiesMadeAndDestroyedInAContactCallLoseNoLaterContact) {
    auto prefab = std::make_shared<Prefab>("TestCoursePiece", [](GameObject& root) { BuildCoursePiece(root); });
    for (bool fromTemplate : {false, true}) {
        log.clear();
        GameObject& course = Make("Course", {0, 0, 0});
        // The runner's body hangs below the object that runs, as a figure's does.
        GameObject& runner = Make("Runner", {0, 0, -12}, &course.transform());
        GameObject& body = Make("RunnerBody", {0, 0, -12}, &runner.transform());
        Box(body, {1, 2, 1}, true);
        Body(body, 1.0f, false, true);
        auto& renewer = body.AddComponent<CourseRenewer>();
        renewer.mover = runner.transform();
        // A start piece behind the laid ones, hidden from inside the call that renews the course.
        GameObject& start = Make("Start", {0, 0, -10}, &course.transform());
        BuildCoursePiece(start);
        renewer.hiddenAtFifth.emplace_back(start);
        renewer.log = &log;
        renewer.course = course.transform();
        if (fromTemplate) renewer.piecePrefab = prefab;
        for (int i = 0; i < 3; ++i) renewer.LayPiece();
        Steps(13 * 25);  // 130 units: past twelve pieces
        for (int p = 0; p < 11; ++p) {
            const std::string piece = "Piece" + std::to_string(p);
            EXPECT_EQ(Count(log, piece + " Mark"), 1) << piece << (fromTemplate ? " (template)" : "");
            EXPECT_EQ(Count(log, piece + " Wall"), 1) << piece << (fromTemplate ? " (template)" : "");
        }
        Destroy(course);
        Steps(1);
    }
}
