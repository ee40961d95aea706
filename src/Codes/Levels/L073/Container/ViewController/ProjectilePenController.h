#pragma once
// The flying pen of the main view, the left clerk's own hit collider and the hair that keeps the
// pens stuck in it.
//
// ProjectilePenController waits hidden and without gravity at its start point. A launch shows it,
// gives it its gravity back and adds once, in force mode, the launch force projectileMaxForce x
// power split between the axes in the ratio of dy to |dx| (ForceFor). An aim whose dy + |dx| is
// zero or negative has no such split: no force is added, the pen drops, and a warning says so.
// Every frame: below bottomY it is reset; the sprite turns along the velocity (AlignAngle: 0 up,
// positive to the left, 180 at rest); rising it is drawn on "Overlay", falling from above highY on
// "Background". Each trigger contact that begins is checked for hair (only while falling: the pen
// sticks and is reset) and then for a side clerk in its talking state (interrupt or dodge; the
// left one bounces the pen up; either puts the pen on the falling layer).
//
// LeftClerkGetHitController: a pen touching the left clerk while the left clerk talks bounces up
// and interrupts the talk; the pen keeps its layer.
//
// ClerkHairController: each pen in the hair leaves a stuck copy that moves with the hair and
// pushes the hair by the pen's velocity x 200; the fourth starts a 1 s timer that unlocks
// "L073_A1".
#include <memory>

#include "Codes/Levels/L073/Container/WaitClerkChattingContainer.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"

namespace Codes::Levels::L073::Container::ViewController {

class ProjectilePenController : public WaitClerkChattingViewController {
public:
    ENGINE_TYPE_NAME(ProjectilePenController)
    static constexpr float kBounceForce = 750.0f;

    // Scene data.
    engine::Ref<engine::SpriteRenderer> penSprite;
    float bottomY = -10.0f;
    float projectileMaxForce = 1000.0f;
    float highY = 0.0f;
    // Run time.
    int risingSortingLayer = 0;
    int fallingSortingLayer = 0;
    float launchGravityScale = 1.0f;
    engine::Vector3 startLocalPosition;
    engine::Ref<engine::Rigidbody2D> body;

    void Start() override;
    void Update() override { OnUpdate(); }
    void OnTriggerEnter2D(engine::Collider2D& other) override { HandleContact(other); }

    void OnLaunchPen(const Event::NotifyLaunchPenArgs& args);
    void OnUpdate();
    void HandleContact(engine::Collider2D& collider);
    void ResetPen();
    bool IsFlying() const;

    // The launch force for a force a and an aim (dx, dy); false when dy + |dx| <= 0 (no split).
    static bool ForceFor(float a, engine::Vector2 direction, engine::Vector2& force);
    // The sprite's angle for a velocity.
    static float AlignAngle(engine::Vector2 velocity);

private:
    void CheckBottom();
    void AlignToVelocity();
    void UpdateSortingLayer();
    void CheckHairHit(engine::Collider2D& collider);
    void CheckSideClerkHit(engine::Collider2D& collider);
};

class LeftClerkGetHitController : public WaitClerkChattingViewController {
public:
    ENGINE_TYPE_NAME(LeftClerkGetHitController)
    void OnTriggerEnter2D(engine::Collider2D& other) override { HandleContact(other); }
    void HandleContact(engine::Collider2D& collider);
};

class ClerkHairController : public WaitClerkChattingViewController {
public:
    ENGINE_TYPE_NAME(ClerkHairController)
    static constexpr int kPensForAchievement = 4;

    // Scene data.
    std::shared_ptr<engine::Prefab> penTemplate;
    // Run time.
    int stuckPenCount = 0;

    void Start() override;
    void OnPenInHair(const Event::NotifyPenInHairArgs& args);
    int AchievementTimersStarted() const { return achievementTimers_; }

private:
    int achievementTimers_ = 0;
};

}  // namespace Codes::Levels::L073::Container::ViewController
