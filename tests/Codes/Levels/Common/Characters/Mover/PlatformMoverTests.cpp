// The platformer on a floor: falling, landing (the land event once), jumping, and a jump asked
// for in the air being dropped; the hero's clips follow.
#include <gtest/gtest.h>

#include "Codes/Levels/Common/Characters/CharacterFixture.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpinePlatformMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/testing/HeadlessEngine.h"
#include "support/FiftyHertz.h"

using namespace Codes::Levels::Common::Characters;
using Mover::DefaultSpinePlatformMoverController;
using Spine::AdamDefaultSpineController;

namespace {

// A layer index: SetLayer takes it as it is, while whatIsGround is a bit mask and needs 1 << 8 =
// 256.
constexpr int kGround = 8;

using testsupport::FiftyHertz;

// Gives each test a floor and a landing counter. A test must call MakeFigure before anything else,
// because mover is null until then and both Clip and Vy go through it.
struct Platformer : ::testing::Test {
    engine::HeadlessEngine e{FiftyHertz()};
    DefaultSpinePlatformMoverController* mover = nullptr;
    int landings = 0;

    void SetUp() override {
        auto& floor = engine::GameObject::Create("Floor");
        floor.SetLayer(kGround);
        floor.AddComponent<engine::BoxCollider2D>().SetSize({40, 1});  // top at y = 0.5
    }
    // The figure 2 units above the floor, its own collider on the ground layer too (the probe
    // must not count it), the probe at its feet.
    void MakeFigure(bool withSkeleton) {
        // Sets up whatever object the given component belongs to, so the figure with a skeleton
        // and the plain box get the same body, probe and mover.
        auto configure = [this](engine::Component& c) {
            engine::GameObject& go = c.gameObject();
            go.SetLayer(kGround);
            // The box is 1 high, so its underside starts at 2.0 and has 1.5 to fall to the floor's
            // top at 0.5.
            go.transform().SetPosition({0, 2.5f, 0});
            auto& body = go.AddComponent<engine::Rigidbody2D>();
            // A box that tipped over would swing the probe away from the ground below it.
            body.SetFreezeRotation(true);
            auto& box = go.AddComponent<engine::BoxCollider2D>();
            box.SetSize({1, 1});
            auto slippery = std::make_shared<engine::PhysicsMaterial2D>();
            slippery->friction = 0;  // so the slow ground speed is not eaten by friction
            box.SetSharedMaterial(slippery);
            // Half the box height below the centre, which is exactly the box's lower edge; as a
            // child it follows the figure.
            auto& feet = engine::GameObject::Create("GroundCheck", &go.transform());
            feet.transform().SetLocalPosition({0, -0.5f, 0});
            mover = &go.AddComponent<DefaultSpinePlatformMoverController>();
            mover->rb2d = &body;
            mover->groundCheck = &feet.transform();
            mover->whatIsGround = 1 << kGround;
            mover->OnLandEvent.AddListener(go, [this] { ++landings; });
        };
        if (withSkeleton) {
            character_test::MakeCharacter<AdamDefaultSpineController>("Adam", [&](AdamDefaultSpineController& adam) {
                adam.spineCharacterConfigData = character_test::WalkIdle();
                configure(adam);
            });
        } else {
            auto& go = engine::GameObject::Create("Box");
            // Kept inactive until the body, probe and ground mask are assigned, so the mover does
            // not wake half configured.
            go.SetActive(false);
            configure(go.transform());
            go.SetActive(true);
        }
        e.step(1);
    }
    // The clip on track 0. Only for a figure built with a skeleton: the plain box has no
    // controller to ask.
    std::string Clip() {
        auto* adam = mover->GetSpineController<AdamDefaultSpineController>();
        return adam->skeletonAnimation->state().GetCurrent(0)->animationName();
    }
    float Vy() { return mover->rb2d->velocity().y; }
};

}  // namespace

// The stages build on each other: fall, dropped jump, first landing, real jump, second landing.
// The landing count is never reset, so the order matters.
TEST_F(Platformer, LandsOnceDropsAJumpInTheAirAndJumpsFromTheGround) {
    MakeFigure(true);
    ASSERT_NE(mover->GetSpineController<AdamDefaultSpineController>(), nullptr) << "taken from its own object";
    EXPECT_FALSE(mover->isGrounded) << "touching only its own collider is being in the air";
    EXPECT_EQ(Clip(), "Jump");

    // A jump asked for while falling is dropped at the next step.
    e.step(3);
    const float falling = Vy();
    // Jump only raises a flag. The next physics step clears it whether or not the figure stands on
    // the ground, so a jump asked for in the air is not saved up for the landing.
    mover->Jump();
    e.step(1);
    EXPECT_FALSE(mover->isJumpRequested);
    EXPECT_LT(Vy(), falling) << "still falling: no jump force";

    // The limit of 200 steps, 4 s, makes a figure that never lands fail the test instead of
    // hanging it.
    ASSERT_TRUE(e.stepUntil([&] { return mover->isGrounded; }, 200));
    EXPECT_EQ(landings, 1);
    e.step(30);
    EXPECT_EQ(landings, 1) << "raised on landing only, not on every grounded step";
    EXPECT_EQ(Clip(), "Idle");

    mover->Jump();
    e.step(1);
    EXPECT_FALSE(mover->isGrounded);
    // 400 x 0.02 = 8 units per second upward, less one step of gravity, which leaves a wide margin
    // above 5.
    EXPECT_GT(Vy(), 5.0f) << "the force 400 acted for one step on mass 1";
    EXPECT_EQ(Clip(), "Jump");
    ASSERT_TRUE(e.stepUntil([&] { return mover->isGrounded; }, 200));
    EXPECT_EQ(landings, 2);
}

TEST_F(Platformer, GroundSpeedIsTheStepScaledRunSpeed) {
    MakeFigure(true);
    ASSERT_TRUE(e.stepUntil([&] { return mover->isGrounded; }, 200));
    mover->Move({1, 0});
    // One second of walking, so the speed has settled before it is read.
    e.step(50);
    // m = 1 x 0.02 x 10 = 0.2 units per second.
    EXPECT_NEAR(mover->rb2d->velocity().x, 0.2f, 1e-3);
    EXPECT_EQ(Clip(), "Walk");
    EXPECT_EQ(mover->GetSpineController<AdamDefaultSpineController>()->FacingDirection(),
              Spine::SpineBaseController::Direction::Right);
}

// With no skeleton to mirror, the mover turns the figure by the sign of its x scale, and only when
// the direction changes.
TEST_F(Platformer, WithoutASkeletonItReportsAndFlipsItsTransform) {
    // Must be listening before the figure is made, since the missing controller is reported while
    // the mover starts up.
    engine::LogCapture log;
    MakeFigure(false);
    EXPECT_TRUE(log.Contains(engine::LogType::Error,
                             "Box : spine controller is null. If not using spine, please consider FreeMover"));
    ASSERT_TRUE(e.stepUntil([&] { return mover->isGrounded; }, 200));
    mover->Move({-1, 0});
    e.step(1);
    EXPECT_FALSE(mover->isFacingRight);
    EXPECT_FLOAT_EQ(mover->transform().localScale().x, -1.0f);
    // Three more steps with the same request: a flip on each of them would end at +1, so the odd
    // number brings a repeated flip to light.
    e.step(3);
    EXPECT_FLOAT_EQ(mover->transform().localScale().x, -1.0f) << "flipped once";
    mover->Move({1, 0});
    e.step(1);
    EXPECT_TRUE(mover->isFacingRight);
    EXPECT_FLOAT_EQ(mover->transform().localScale().x, 1.0f);
}
