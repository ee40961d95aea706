/*
 * Assembles the tightrope scene under one content transform, so the positions given here are
 * relative to that parent. Still pictures are laid down first, then the wind object with its two
 * hidden groups of streaks and an animator that switches them on and off, and then the walker with
 * its body, box and pictures. The controller comes last because it is handed the body, the wind
 * animator, the walker's sorting and the caller's input, which must all exist by then.
 */
#include "Codes/Levels/L084/Container/ViewController/TightropeActorController.h"
#include "engine/animator/Animator.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "scenes/L084/L084Parts.h"
#include "scenes/Templates/LevelScene.h"

namespace Scenes::L084 {

namespace {
using namespace Scenes::Templates::BuilderNames;
using Codes::Levels::L084::Container::ViewController::TightropeGame::TightropeActorController;
using Scenes::Templates::PlainArea;
using Scenes::Templates::Place;
using engine::AnimatedProperty;
// Base of the scene's draw orders: backdrop 102, ground and posts 103, rope 104, streaks 106.
// Changing it shifts the whole stack together.
constexpr int kOrder = 102;
}  // namespace

// The rope across the bubble between two posts, the walker on it (its body turns about its
// middle; with no gravity nothing but torques moves it), the ground below (a trigger) and the
// wind's streaks from either side.
void BuildTightropeGame(engine::Transform& content, Codes::Modules::InputSystem::GameInput& input) {
    auto* t = &content;
    PlainArea("l084_tightrope_dusk_lilac", t, {0, 0, 0}, {6.0f, 4.6f}, Color(0.82f, 0.78f, 0.92f, 1), kOrder);
    PlainArea("l084_tightrope_ground_green", t, {0, -2.0f, 0}, {6.0f, 0.6f}, Color(0.45f, 0.68f, 0.42f, 1), kOrder + 1);
    PlainArea("l084_tightrope_post_brown", t, {-2.7f, -0.9f, 0}, {0.2f, 2.0f}, Color(0.45f, 0.3f, 0.2f, 1), kOrder + 1);
    PlainArea("l084_tightrope_post_brown", t, {2.7f, -0.9f, 0}, {0.2f, 2.0f}, Color(0.45f, 0.3f, 0.2f, 1), kOrder + 1);
    PlainArea("l084_tightrope_rope_tan", t, {0, 0, 0}, {5.6f, 0.06f}, Color(0.75f, 0.62f, 0.42f, 1), kOrder + 2);
    // Shares its centre and size with the ground picture above; change both together, or the
    // walker will meet the ground where none is drawn.
    auto& ground = Place("TightropeGround", t, {0, -2.0f, 0});
    Scenes::Templates::Trigger(ground, {6.0f, 0.6f});

    auto& wind = Place("Wind", t, {0, 1.2f, 0});
    auto streaks = [&wind](const char* name, float x) {
        auto& s = Place(name, &wind.transform(), {x, 0, 0});
        // Stacks three streaks downwards at 0, -0.4 and -0.8, which is 1.2, 0.8 and 0.4 in the
        // content's space.
        for (int i = 0; i < 3; ++i)
            PlainArea("l084_wind_streak_white", &s.transform(), {0, -0.4f * static_cast<float>(i), 0}, {1.2f, 0.08f}, Color(1, 1, 1, 1), kOrder + 4);
        s.SetActive(false);
    };
    streaks("GustFromLeft", -1.8f);
    streaks("GustFromRight", 1.8f);
    // Every wind clip sets both sides, so changing from left to right also hides the left streaks.
    // The curve names must match the child names passed to streaks.
    auto calm = Scenes::Templates::Clip("L084WindCalm", 1.0f, true);
    calm->SetCurve("GustFromLeft", AnimatedProperty::Active, {{0, 0}, {1, 0}});
    calm->SetCurve("GustFromRight", AnimatedProperty::Active, {{0, 0}, {1, 0}});
    auto left = Scenes::Templates::Clip("L084WindLeft", 1.0f, true);
    left->SetCurve("GustFromLeft", AnimatedProperty::Active, {{0, 1}, {1, 1}});
    left->SetCurve("GustFromRight", AnimatedProperty::Active, {{0, 0}, {1, 0}});
    auto right = Scenes::Templates::Clip("L084WindRight", 1.0f, true);
    right->SetCurve("GustFromLeft", AnimatedProperty::Active, {{0, 0}, {1, 0}});
    right->SetCurve("GustFromRight", AnimatedProperty::Active, {{0, 1}, {1, 1}});
    auto& windAnimator = wind.AddComponent<engine::Animator>();
    windAnimator.SetController(Scenes::Templates::TriggeredStates(
        "L084Wind", {calm, left, right}, {{"End", "L084WindCalm"}, {"BlowLeft", "L084WindLeft"}, {"BlowRight", "L084WindRight"}}));

    auto& walker = Place("TightropeWalker", t, {0, 0.7f, 0});
    auto& body = walker.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0.0f);
    body.SetInertia(3.0f);
    body.SetAngularDrag(10.0f);
    // Y stays free: the box's half diagonal is about 0.67, so turning about a centre at 0.7 cannot
    // bring a corner down to the ground trigger's top at -1.7.
    body.SetConstraints(engine::RigidbodyConstraints2D::FreezePositionX);
    auto& box = walker.AddComponent<engine::BoxCollider2D>();
    box.SetSize({0.35f, 1.3f});
    PlainArea("l084_tightrope_walker_legs_navy", &walker.transform(), {0, -0.35f, 0}, {0.3f, 0.6f}, Color(0.2f, 0.25f, 0.45f, 1), kOrder + 3);
    PlainArea("l084_tightrope_walker_shirt_red", &walker.transform(), {0, 0.2f, 0}, {0.36f, 0.5f}, Color(0.85f, 0.3f, 0.3f, 1), kOrder + 3);
    PlainArea("l084_tightrope_walker_head_skin", &walker.transform(), {0, 0.6f, 0}, {0.3f, 0.3f}, Color(0.93f, 0.78f, 0.64f, 1), kOrder + 3);
    PlainArea("l084_tightrope_pole_grey", &walker.transform(), {0, 0.15f, 0}, {1.8f, 0.05f}, Color(0.4f, 0.4f, 0.45f, 1), kOrder + 3);
    auto& sort = Scenes::Templates::SortAsOne(walker, "Default", kOrder + 6);
    auto& actor = walker.AddComponent<TightropeActorController>();
    actor.rb2d = &body;
    actor.windAnimatorGroup = &windAnimator;
    actor.altSort = &sort;
    actor.inputController = &input;
}

}  // namespace Scenes::L084
