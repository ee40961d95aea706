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

}  // namespace
