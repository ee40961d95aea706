// The step of a world whose bodies rest: stays go on while everything sleeps, changes made to the
// world meanwhile still take effect, contact points reach a side that starts hearing during the
// report, and child bodies keep their poses under a moving parent body.
#include "PhysicsTestUtil.h"

using namespace engine;
using namespace physics_test;

namespace {

using RestingWorldTest = PhysicsTest;
using Lines = std::vector<std::string>;

TEST_F(RestingWorldTest, SleepingBodiesKeepTheirStaysAndTakeChanges) {
    GameObject& ground = Make("Ground", {0, 0});
    Box(ground, {10, 1});
    GameObject& crate = Make("Crate", {0, 1.0f});
    crate.SetLayer(8);
    Box(crate);
    Rigidbody2D& rb = Body(crate);
    Listen(crate, "crate");
    ASSERT_TRUE(engine.stepUntil([&] { return !rb.IsAwake(); }, 500)) << "the crate comes to rest";
    float y = crate.transform().position().y;
    log.clear();
    Steps(5);
    EXPECT_EQ(Count(log, "crate CollisionStay Ground"), 5);
    EXPECT_FALSE(rb.IsAwake());
    EXPECT_EQ(crate.transform().position().y, y);

    // Filtering the pair out while both sleep ends the contact at the next step.
    Physics2D::IgnoreLayerCollision(8, 0, true);
    log.clear();
    Steps(1);
    EXPECT_EQ(log, Lines({"crate CollisionExit Ground"}));
    EXPECT_FALSE(crate.GetComponent<BoxCollider2D>()->IsTouching(*ground.GetComponent<BoxCollider2D>()));

    // Woken, it falls through the ground it no longer meets.
    rb.AddForce({0, 0.1f}, ForceMode2D::Impulse);
    Steps(60);
    EXPECT_LT(crate.transform().position().y, -1.0f);
    EXPECT_TRUE(log.size() == 1u) << "nothing more is told";
}

TEST_F(RestingWorldTest, StaticColliderMovedIntoASleepingWorldIsMet) {
    GameObject& ground = Make("Ground", {0, 0});
    Box(ground, {10, 1});
    GameObject& ball = Make("Ball", {0, 1.0f});
    Circle(ball, 0.5f);
    Rigidbody2D& rb = Body(ball);
    ASSERT_TRUE(engine.stepUntil([&] { return !rb.IsAwake(); }, 500));
    // A trigger slid over the sleeping ball (a transform write, no body): its enter comes.
    GameObject& zone = Make("Zone", {20, 0});
    Box(zone, {2, 4}, true);
    Listen(zone, "zone");
    Steps(3);
    log.clear();
    zone.transform().SetPosition(Vector3(0, 1, 0));
    Steps(1);
    EXPECT_EQ(log, Lines({"zone TriggerEnter Ball"}));
    // A solid box dropped onto it wakes it through the contact.
    GameObject& box = Make("Box", {0, 3});
    Box(box);
    Body(box);
    Listen(box, "box");
    ASSERT_TRUE(engine.stepUntil([&] { return Count(log, "box CollisionEnter Ball") == 1; }, 200));
}

// On the first stay it hears, adds a listener to another collider that nobody heard so far (and,
// in mode 1, takes that collider's body out of the simulation at once).
class Recruiter : public Component {
public:
    Collider2D* recruit = nullptr;
    Rigidbody2D* recruitBody = nullptr;
    int mode = 0;
    bool armed = false;
    std::vector<std::pair<ContactEvent2D, std::vector<ContactPoint2D>>>* heard = nullptr;
    void OnCollisionStay2D(Collision2D&) override {
        if (!armed) return;
        armed = false;
        recruit->AddContactListener([this](ContactEvent2D e, Collider2D&, const Collision2D* c) {
            heard->push_back({e, c ? c->contacts : std::vector<ContactPoint2D>()});
        });
        if (mode == 1) recruitBody->SetSimulated(false);
    }
};

TEST_F(RestingWorldTest, ASideHeardFirstDuringTheReportGetsThePoints) {
    for (int mode = 0; mode < 2; ++mode) {
        HeadlessEngine e;
        std::vector<std::pair<ContactEvent2D, std::vector<ContactPoint2D>>> heard;
        GameObject& ground = GameObject::Create("Ground");
        ground.AddComponent<BoxCollider2D>().SetSize({20, 1});
        // Pairs are told in creation order: the recruiter's pair comes before the recruit's.
        GameObject& first = GameObject::Create("First");
        first.transform().SetPosition(Vector3(-3, 1, 0));
        first.AddComponent<BoxCollider2D>();
        first.AddComponent<Rigidbody2D>();
        auto& recruiter = first.AddComponent<Recruiter>();
        GameObject& second = GameObject::Create("Second");
        second.transform().SetPosition(Vector3(3, 1, 0));
        auto& secondBox = second.AddComponent<BoxCollider2D>();
        auto& secondBody = second.AddComponent<Rigidbody2D>();
        recruiter.recruit = &secondBox;
        recruiter.recruitBody = &secondBody;
        recruiter.mode = mode;
        recruiter.heard = &heard;
        e.step(60, 0.02);
        recruiter.armed = true;
        e.step(1, 0.02);
        ASSERT_EQ(heard.size(), 1u) << mode;
        EXPECT_EQ(heard[0].first, ContactEvent2D::CollisionStay) << mode;
        if (mode == 0) {
            ASSERT_EQ(heard[0].second.size(), 2u) << "a box on the ground touches at two corners";
            for (const ContactPoint2D& p : heard[0].second) {
                EXPECT_NEAR(p.point.y, 0.5f, 0.05f);
                EXPECT_NEAR(p.normal.y, 1.0f, 1e-3f) << "from the ground towards the box";
                EXPECT_NEAR(std::fabs(p.point.x - 3.0f), 0.5f, 0.05f);
            }
        } else {
            EXPECT_TRUE(heard[0].second.empty()) << "its contacts ended before its turn";
        }
        e.step(1, 0.02);
        if (mode == 1) {
            ASSERT_EQ(heard.size(), 2u);
            EXPECT_EQ(heard[1].first, ContactEvent2D::CollisionExit);
        } else {
            EXPECT_EQ(heard.size(), 2u);
            EXPECT_EQ(heard[1].second.size(), 2u);
        }
    }
}

TEST_F(RestingWorldTest, ChildBodiesKeepTheirPosesUnderAFallingBody) {
    GameObject& parent = Make("Parent", {0, 5});
    Box(parent);
    Body(parent);
    GameObject& kinematic = Make("Kinematic", {2, 5}, &parent.transform());
    Circle(kinematic, 0.2f);
    Body(kinematic, RigidbodyType2D::Kinematic);
    GameObject& sleeper = Make("Sleeper", {-2, 5}, &parent.transform());
    Circle(sleeper, 0.2f);
    Rigidbody2D& sleeping = Body(sleeper, RigidbodyType2D::Dynamic, 0.0f);
    sleeping.Sleep();
    Steps(40);
    EXPECT_LT(parent.transform().position().y, 3.5f) << "the parent falls";
    EXPECT_NEAR(kinematic.transform().position().x, 2.0f, 1e-4f);
    EXPECT_NEAR(kinematic.transform().position().y, 5.0f, 1e-4f) << "the physics keeps the kinematic child where it is";
    EXPECT_NEAR(sleeper.transform().position().y, 5.0f, 1e-4f) << "and the sleeping one";
    EXPECT_FALSE(sleeping.IsAwake());
}


// Sets its body's velocity every fixed step (as the game's movers do) and, when asked, turns its
// transform a little every frame.
class Glider : public Component {
public:
    ENGINE_TYPE_NAME(Glider)
    Rigidbody2D* body = nullptr;
    Vector2 velocity;
    bool tilt = false;
    void FixedUpdate() override { body->SetVelocity(velocity); }
    void Update() override {
        if (tilt) transform().SetLocalEulerAngles({0, 0, transform().localPosition().x});
    }
};

// A gravity-free dynamic trigger (the hand) under a parent moved by its transform glides over
// two gravity-free dynamic triggers that sleep under the same parent: it meets and leaves each
// in turn, whether the parent moves, the hand turns or the items sleep.
TEST_F(RestingWorldTest, ATriggerGlidingUnderAMovingParentMeetsEachSleepingTriggerInTurn) {
    struct Case {
        const char* name;
        bool parentMoves;
        bool tilt;
        bool itemsSleep;
    };
    const Case cases[] = {
        {"still parent", false, false, true},
        {"moving parent", true, false, true},
        {"moving parent, turning hand", true, true, true},
        {"moving parent, awake items", true, false, false},
    };
    for (const Case& k : cases) {
        HeadlessEngine e;
        Lines lines;
        GameObject& panel = GameObject::Create("Panel");
        std::vector<Rigidbody2D*> items;
        for (auto [name, x] : {std::pair{"Wallet", -1.5f}, std::pair{"Passport", 1.5f}}) {
            GameObject& item = GameObject::Create(name, &panel.transform());
            item.SetLayer(9);
            item.transform().SetLocalPosition({x, 0, 0});
            auto& rb = item.AddComponent<Rigidbody2D>();
            rb.SetGravityScale(0);
            rb.SetFreezeRotation(true);
            rb.SetDrag(4);
            auto& box = item.AddComponent<BoxCollider2D>();
            box.SetSize({1, 1});
            box.SetIsTrigger(true);
            items.push_back(&rb);
        }
        GameObject& hand = GameObject::Create("Hand", &panel.transform());
        hand.SetLayer(9);
        hand.transform().SetLocalPosition({-4, 0, 0});
        auto& body = hand.AddComponent<Rigidbody2D>();
        body.SetGravityScale(0);
        body.SetFreezeRotation(true);
        body.SetMass(1);
        auto& tip = hand.AddComponent<CircleCollider2D>();
        tip.SetRadius(0.3f);
        tip.SetIsTrigger(true);
        auto& glider = hand.AddComponent<Glider>();
        glider.body = &body;
        glider.tilt = k.tilt;
        auto& heard = hand.AddComponent<ContactLog>();
        heard.log = &lines;
        heard.id = "hand";
        e.step(2, Time::fixedDeltaTime());
        if (k.itemsSleep)
            for (Rigidbody2D* rb : items) rb->Sleep();
        e.step(2, Time::fixedDeltaTime());
        glider.velocity = {2, 0};
        for (int frame = 0; frame < 250 && hand.transform().localPosition().x < 4.0f; ++frame) {
            if (k.parentMoves) panel.transform().SetPosition({0, 0.01f * static_cast<float>(frame), 0});
            e.step(1, Time::fixedDeltaTime());
            if (k.itemsSleep && !k.parentMoves && frame == 0) {
                for (Rigidbody2D* rb : items) EXPECT_FALSE(rb->IsAwake()) << k.name;
            }
        }
        EXPECT_GT(hand.transform().localPosition().x, 4.0f) << k.name;
        Lines told;
        for (const std::string& l : lines)
            if (l.find("Stay") == std::string::npos) told.push_back(l);
        EXPECT_EQ(told, Lines({"hand TriggerEnter Wallet", "hand TriggerExit Wallet", "hand TriggerEnter Passport",
                               "hand TriggerExit Passport"}))
            << k.name;
    }
}

}  // namespace
