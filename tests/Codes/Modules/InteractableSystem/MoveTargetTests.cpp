// Walk-to targets: timing, the freeze and its release, listeners, facing, paths, and walks cut
// short by a second walk or by the target's destruction.
#include <gtest/gtest.h>

#include "InteractionFixture.h"
#include "engine/testing/HeadlessEngine.h"
#include "engine/tween/TweenPath.h"
#include "engine/tween/Tweens.h"

using namespace interaction_test;
using Codes::Levels::Common::Characters::Spine::EAnimationControlMode;
using Codes::Levels::Common::Characters::Spine::SpineBaseController;
using Codes::Modules::InteractableSystem::Core::EFreezeType;
using engine::Vector3;
using EFace = InteractableMoveTarget::EFaceDirection;
using EFlip = InteractableMoveTarget::EFlipMode;

namespace {
constexpr double kFrame = 1.0 / 60.0;
}

// A 6-unit walk at speed 2 takes 3 s; the input is off from its start and on again 0.1 s after
// arrival; the body is frozen meanwhile and unfrozen with the input; the walking clip plays in
// Manual mode and Velocity mode comes back with the release.
TEST(MoveTarget, ASixUnitWalkAtSpeedTwoTakesThreeSecondsWithInputOff) {
    engine::HeadlessEngine e;
    engine::LogCapture log;
    Hero hero = MakeHero(nullptr, Vector3(0, 0, 0));
    auto& door = MakeTarget("Door", Vector3(6, 0, 0), [](InteractableMoveTarget& t) {
        t.moveSpeed = 2;
        t.freezeType = EFreezeType::RigidWithInput;
        t.faceDirection = EFace::Right;
        t.endingFaceDirection = EFace::Left;
    });
    e.step(2);
    ASSERT_TRUE(hero.InputLive());
    Lines events;
    door.OnCompleteMovement(engine::LiveHandler<void()>([&] { events.push_back("arrived"); }));
    door.OnCompleteDisableInput(ActorAction([&](engine::Transform*, InteractableActor*) { events.push_back("released"); }));
    hero.adam->MoveToTarget(&door, true);

    const double start = engine::Time::time();
    e.step(1);
    EXPECT_FALSE(hero.InputLive()) << "frozen from the walk's first frame";
    EXPECT_EQ(hero.body->constraints(), engine::RigidbodyConstraints2D::FreezeAll);
    EXPECT_EQ(hero.spine->AnimControlMode(), EAnimationControlMode::Manual);
    EXPECT_EQ(hero.spine->CurrentState(), std::optional<std::string>("Walk"));
    EXPECT_EQ(hero.spine->FacingDirection(), SpineBaseController::Direction::Right);
    EXPECT_EQ(hero.actor->controlType, InteractableActor::EControlType::InTween);

    const int walkFrames = e.framesUntil([&] { return !events.empty(); }, 400);
    const double arrival = engine::Time::time();
    EXPECT_NEAR(arrival - start, 3.0, kFrame + 1e-6) << "frames " << walkFrames;
    EXPECT_EQ(hero.go->transform().position(), Vector3(6, 0, 0));
    EXPECT_FALSE(hero.InputLive());
    EXPECT_EQ(hero.spine->FacingDirection(), SpineBaseController::Direction::Left) << "the ending facing";

    ASSERT_TRUE(e.stepUntil([&] { return hero.InputLive(); }, 60));
    EXPECT_NEAR(engine::Time::time() - arrival, 0.1, kFrame + 1e-6);
    EXPECT_EQ(events, (Lines{"arrived", "released"}));
    EXPECT_FLOAT_EQ(door.disableIncrement, 0.1f) << "0 becomes 0.1 and is kept";
    EXPECT_EQ(hero.body->constraints(), engine::RigidbodyConstraints2D::FreezeRotation);
    EXPECT_EQ(hero.spine->AnimControlMode(), EAnimationControlMode::Velocity);
    EXPECT_FALSE(hero.spine->facingLocked);
    EXPECT_EQ(hero.actor->controlType, InteractableActor::EControlType::Normal);
    EXPECT_TRUE(log.Contains(engine::LogType::Info, " move complete!  wait for activate freeze "));
    EXPECT_TRUE(log.Contains(engine::LogType::Info, " activate freeze complete! "));
}

// moveSpeed 0 or below uses moveDuration; the listeners are one-shot.
TEST(MoveTarget, WithoutASpeedTheWalkTakesMoveDuration) {
    for (float speed : {0.0f, -1.0f}) {
        engine::HeadlessEngine e;
        Hero hero = MakeHero(nullptr);
        auto& door = MakeTarget("Door", Vector3(30, 0, 0), [&](InteractableMoveTarget& t) {
            t.moveSpeed = speed;
            t.moveDuration = 0.5f;
        });
        e.step(2);
        int arrivals = 0;
        door.OnCompleteMovement(engine::LiveHandler<void()>([&] { ++arrivals; }));
        hero.adam->MoveToTarget(&door, false);
        const double start = engine::Time::time();
        e.stepUntil([&] { return arrivals > 0; }, 200);
        EXPECT_NEAR(engine::Time::time() - start, 0.5 + kFrame, kFrame + 1e-6);
        hero.adam->MoveToTarget(&door, false);
        e.step(60);
        EXPECT_EQ(arrivals, 1) << "the listener was cleared after the first walk";
    }
}

// applyFreeze false: no freeze and no body or input change at the end, but the clip, facing, hint
// and listeners behave the same and the release still gives back animation control.
TEST(MoveTarget, AWalkWithoutFreezeLeavesBodyAndInputAlone) {
    engine::HeadlessEngine e;
    Hero hero = MakeHero(nullptr);
    auto& door = MakeTarget("Door", Vector3(2, 0, 0), [](InteractableMoveTarget& t) {
        t.moveDuration = 0.2f;
        t.freezeType = EFreezeType::RigidWithInput;
    });
    e.step(2);
    int released = 0;
    door.OnCompleteDisableInput(ActorAction([&](engine::Transform*, InteractableActor*) { ++released; }));
    hero.adam->SwitchInputEnabled(false);
    hero.adam->MoveToTarget(&door, false);
    e.step(2);
    EXPECT_EQ(hero.spine->AnimControlMode(), EAnimationControlMode::Manual);
    EXPECT_NE(hero.body->constraints(), engine::RigidbodyConstraints2D::FreezeAll);
    e.step(30);
    EXPECT_EQ(hero.spine->AnimControlMode(), EAnimationControlMode::Velocity);
    EXPECT_FALSE(hero.InputLive()) << "the input the level switched off stays off";
    EXPECT_EQ(released, 0);
}

// The listener rules: the argument-less forms replace, the (transform, actor) forms add once; a
// completion listener may register the next walk's listener and start it.
TEST(MoveTarget, ListenerRules) {
    engine::HeadlessEngine e;
    Hero hero = MakeHero(nullptr);
    auto& door = MakeTarget("Door", Vector3(1, 0, 0), [](InteractableMoveTarget& t) { t.moveDuration = 0.1f; });
    auto& back = MakeTarget("Back", Vector3(0, 0, 0), [](InteractableMoveTarget& t) { t.moveDuration = 0.1f; });
    e.step(2);
    Lines calls;
    door.OnCompleteMovement(engine::LiveHandler<void()>([&] { calls.push_back("first"); }));
    door.OnCompleteMovement(engine::LiveHandler<void()>([&] { calls.push_back("second"); }));
    ActorAction twice([&](engine::Transform* t, InteractableActor* a) {
        calls.push_back("two-argument " + t->gameObject().name() + (a == hero.actor ? " with actor" : ""));
        // Chained: the next walk from inside the completion.
        back.OnCompleteMovement(engine::LiveHandler<void()>([&] { calls.push_back("back"); }));
        hero.adam->MoveToTarget(&back, true);
    });
    door.OnCompleteMovement(twice);
    door.OnCompleteMovement(twice);
    hero.adam->MoveToTarget(&door, true);
    e.step(60);
    EXPECT_EQ(calls, (Lines{"second", "two-argument Adam with actor", "back"}));
    EXPECT_EQ(hero.go->transform().position(), Vector3(0, 0, 0));
    EXPECT_TRUE(hero.InputLive());
}

// A second DoTargetMove during a walk ends the first tween: one tween runs, the hero ends on the
// second target, each walk's listeners run once at most, and the input comes back once.
TEST(MoveTarget, ASecondWalkEndsTheFirst) {
    engine::HeadlessEngine e;
    Hero hero = MakeHero(nullptr);
    auto& door = MakeTarget("Door", Vector3(6, 0, 0), [](InteractableMoveTarget& t) {
        t.moveDuration = 1.0f;
        t.freezeType = EFreezeType::InputOnly;
        t.moveTarget = &engine::GameObject::Create("Far").transform();
        t.moveTarget->SetPosition(Vector3(6, 0, 0));
    });
    e.step(2);
    auto* near = &engine::GameObject::Create("Near").transform();
    near->SetPosition(Vector3(-2, 0, 0));
    int arrivals = 0;
    door.OnCompleteMovement(engine::LiveHandler<void()>([&] { ++arrivals; }));
    hero.adam->MoveToTarget(&door, true);
    e.step(20);
    EXPECT_FALSE(hero.InputLive());
    door.moveTarget = near;
    door.OnCompleteMovement(engine::LiveHandler<void()>([&] { arrivals += 10; }));
    hero.adam->MoveToTarget(&door, true);
    e.step(1);
    EXPECT_EQ(engine::tween::TweensOf(door).size(), 1u);
    e.step(80);
    EXPECT_EQ(arrivals, 10) << "only the second walk completed";
    EXPECT_EQ(hero.go->transform().position(), Vector3(-2, 0, 0));
    EXPECT_TRUE(hero.InputLive());
}

// The target destroyed mid-walk: the tween stops, no listener runs, and what the walk froze is
// given back (input on, body simulated, animation control back). Nothing is called afterwards.
TEST(MoveTarget, ATargetDestroyedMidWalkGivesBackTheInput) {
    engine::HeadlessEngine e;
    Hero hero = MakeHero(nullptr);
    auto& door = MakeTarget("Door", Vector3(6, 0, 0), [](InteractableMoveTarget& t) {
        t.moveSpeed = 2;
        t.freezeType = EFreezeType::RigidWithInput;
    });
    e.step(2);
    int calls = 0;
    door.OnCompleteMovement(engine::LiveHandler<void()>([&] { ++calls; }));
    door.OnCompleteDisableInput(ActorAction([&](engine::Transform*, InteractableActor*) { ++calls; }));
    hero.adam->MoveToTarget(&door, true);
    e.step(30);
    ASSERT_FALSE(hero.InputLive());
    const Vector3 where = hero.go->transform().position();
    EXPECT_GT(where.x, 0.5f);
    engine::Destroy(door.gameObject());
    e.step(1);
    EXPECT_TRUE(hero.InputLive());
    EXPECT_EQ(hero.body->constraints(), engine::RigidbodyConstraints2D::FreezeRotation);
    EXPECT_EQ(hero.spine->AnimControlMode(), EAnimationControlMode::Velocity);
    EXPECT_EQ(hero.actor->controlType, InteractableActor::EControlType::Normal);
    const Vector3 stopped = hero.go->transform().position();
    e.step(300);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(hero.go->transform().position(), stopped) << "the tween no longer moves the hero";
}

// Destroyed after arrival, before the release: the release still happens, without listeners.
TEST(MoveTarget, ATargetDestroyedBeforeItsReleaseStillReleases) {
    engine::HeadlessEngine e;
    Hero hero = MakeHero(nullptr);
    auto& door = MakeTarget("Door", Vector3(1, 0, 0), [](InteractableMoveTarget& t) {
        t.moveDuration = 0.1f;
        t.disableIncrement = 2.0f;
        t.freezeType = EFreezeType::InputOnly;
    });
    e.step(2);
    hero.adam->MoveToTarget(&door, true);
    e.step(20);
    ASSERT_FALSE(hero.InputLive());
    engine::Destroy(door.gameObject());
    e.step(1);
    EXPECT_TRUE(hero.InputLive());
    e.step(200);
    EXPECT_TRUE(hero.InputLive());
}

// The walker destroyed mid-walk: the walk ends without calling any listener (they would get no
// transform), and nothing is called afterwards.
TEST(MoveTarget, AWalkerDestroyedMidWalkCallsNoListener) {
    engine::HeadlessEngine e;
    Hero hero = MakeHero(nullptr);
    auto& door = MakeTarget("Door", Vector3(6, 0, 0), [](InteractableMoveTarget& t) {
        t.moveSpeed = 2;
        t.freezeType = EFreezeType::RigidWithInput;
    });
    e.step(2);
    int calls = 0;
    door.OnCompleteMovement(engine::LiveHandler<void()>([&] { ++calls; }));
    door.OnCompleteDisableInput(ActorAction([&](engine::Transform*, InteractableActor*) { ++calls; }));
    hero.adam->MoveToTarget(&door, true);
    e.step(30);
    engine::Destroy(*hero.go);
    e.step(300);
    EXPECT_EQ(calls, 0);
}

// A local walk ends on the target's world position also under an offset, scaled parent.
TEST(MoveTarget, ALocalWalkEndsOnTheTargetUnderAnOffsetParent) {
    engine::HeadlessEngine e;
    auto& room = engine::GameObject::Create("Room");
    room.transform().SetPosition(Vector3(10, 2, 0));
    room.transform().SetLocalScale(Vector3(2, 2, 1));
    Hero hero = MakeHero(nullptr, Vector3(10, 2, 0), &room.transform());
    auto& door = MakeTarget("Door", Vector3(16, 4, 0), [](InteractableMoveTarget& t) {
        t.moveDuration = 0.3f;
        t.useTweenLocalMovement = true;
    });
    e.step(2);
    hero.adam->MoveToTarget(&door, false);
    e.step(40);
    EXPECT_EQ(hero.go->transform().position(), Vector3(16, 4, 0));
    EXPECT_EQ(hero.go->transform().localPosition(), Vector3(3, 1, 0));
}

// Root-transform facing: Left makes the x scale negative (unchanged when it already is), Right
// positive; Remain leaves it. Spine facing with Remain ends Right when the hero is unturned.
TEST(MoveTarget, FacingRules) {
    struct Case {
        float scaleX;
        EFace face;
        float expected;
    };
    for (const Case& c : {Case{1, EFace::Left, -1}, Case{-1, EFace::Left, -1}, Case{-1, EFace::Right, 1},
                          Case{1, EFace::Right, 1}, Case{-1, EFace::Remain, -1}}) {
        engine::HeadlessEngine e;
        auto& t = engine::GameObject::Create("T").transform();
        t.SetLocalScale(Vector3(c.scaleX, 2, 1));
        InteractableMoveTarget::FlipRootScale(t, c.face);
        EXPECT_EQ(t.localScale(), Vector3(c.expected, 2, 1));
    }
    engine::HeadlessEngine e;
    Hero hero = MakeHero(nullptr);
    auto& door = MakeTarget("Door", Vector3(1, 0, 0), [](InteractableMoveTarget& t) {
        t.moveDuration = 0.1f;
        t.faceDirection = EFace::Left;
        t.endingFaceDirection = EFace::Remain;
    });
    e.step(2);
    hero.adam->MoveToTarget(&door, false);
    e.step(3);
    EXPECT_EQ(hero.spine->FacingDirection(), SpineBaseController::Direction::Left);
    e.step(20);
    EXPECT_EQ(hero.spine->FacingDirection(), SpineBaseController::Direction::Right);
}

// A path right then left: facing locked Right on the first segment and Left on the second; at the
// end "Idle" plays, the y rotation is 0 again and the lock is cleared by the release.
TEST(MoveTarget, APathTurnsAtItsCorners) {
    engine::HeadlessEngine e;
    Hero hero = MakeHero(nullptr, Vector3(-1, 0, 0));
    auto& door = MakeTarget("Door", Vector3(0, 0, 0), [](InteractableMoveTarget& t) {
        t.usePath = true;
        auto& path = t.gameObject().AddComponent<engine::TweenPath>();
        path.waypoints = {Vector3(4, 0, 0), Vector3(1, 0, 0)};
        path.duration = 1.0f;
        path.ease = engine::Ease::Linear;
    });
    e.step(2);
    hero.go->transform().SetLocalEulerAngles(Vector3(0, 30, 0));
    hero.adam->MoveToTarget(&door, false);
    e.step(12);  // on the way to (0, 0, 0), then to (4, 0, 0)
    e.stepUntil([&] { return hero.go->transform().position().x > 1.0f; }, 60);
    EXPECT_TRUE(hero.spine->facingLocked);
    EXPECT_EQ(hero.spine->FacingDirection(), SpineBaseController::Direction::Right);
    e.stepUntil([&] { return hero.go->transform().position().x > 3.9f; }, 60);
    e.step(3);
    EXPECT_EQ(hero.spine->FacingDirection(), SpineBaseController::Direction::Left);
    e.step(40);
    EXPECT_EQ(hero.go->transform().position(), Vector3(1, 0, 0));
    EXPECT_EQ(hero.spine->CurrentState(), std::optional<std::string>("Idle"));
    EXPECT_NEAR(hero.go->transform().localEulerAngles().y, 0.0f, 1e-4f);
    EXPECT_FALSE(hero.spine->facingLocked);
}

// MoveToTarget without a target, DoTargetMove without a mover or a target object.
TEST(MoveTarget, MissingPartsAreReported) {
    engine::HeadlessEngine e;
    engine::LogCapture log;
    Hero hero = MakeHero(nullptr);
    auto& door = MakeTarget("Door", Vector3(0.5f, 0, 0), [](InteractableMoveTarget& t) { t.moveDuration = 0.1f; });
    e.step(2);
    EXPECT_EQ(hero.adam->MoveToTarget(nullptr, true), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[Adam move to target error! [moveTarget] is null!"));
    int arrivals = 0;
    door.OnCompleteMovement(engine::LiveHandler<void()>([&] { ++arrivals; }));
    door.DoTargetMove(nullptr, hero.actor, true);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "[Door] : mover is null. Abort DoTargetMove"));
    e.step(20);
    EXPECT_EQ(arrivals, 0);
    hero.adam->MoveToTarget(&door, true);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "[Door] : move target is null. Use self object as target."));
    e.step(20);
    EXPECT_EQ(arrivals, 1) << "the listener registered before the failed start stayed";
    EXPECT_EQ(hero.go->transform().position(), Vector3(0.5f, 0, 0));
}

// A unit that is no walking hero (a crank, say) walks all the same: without an actor, and with
// "find no main controller in related actor script" for the skeleton facing; a negative release
// wait is kept as it is.
TEST(MoveTarget, AWalkWithoutAHeroOrAnActorStillRuns) {
    engine::HeadlessEngine e;
    engine::LogCapture log;
    auto& crank = engine::GameObject::Create("Crank");
    auto& unit = crank.AddComponent<Codes::Levels::Common::Characters::Base::UnitController::BaseInputUnitController>();
    auto& door = MakeTarget("Door", Vector3(2, 0, 0), [](InteractableMoveTarget& t) {
        t.moveDuration = 0.2f;
        t.disableIncrement = -1.0f;
    });
    e.step(2);
    int arrivals = 0;
    door.OnCompleteMovement(ActorAction([&](engine::Transform* t, InteractableActor* a) {
        EXPECT_EQ(t, &crank.transform());
        EXPECT_EQ(a, nullptr);
        ++arrivals;
    }));
    unit.MoveToTarget(&door, true);
    e.step(30);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(crank.transform().position(), Vector3(2, 0, 0));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "find no main controller in related actor script"));
    EXPECT_FLOAT_EQ(door.disableIncrement, -1.0f);
    EXPECT_FALSE(door.IsWalking()) << "released";
}
