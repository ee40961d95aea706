/*
 * Builds the sheep minigame: the night field, the manager with its count trigger, the sheep, the
 * counter and the fence. A sheep's run is an animation of its "Body" child, which carries pictures
 * and collider together, so the clip itself takes the hit area over the fence and through the
 * count trigger. The counter is built before the fence, which keeps a pointer to it. Of these
 * parts, the fence alone is given the player's input.
 */
#include <string>

#include "Codes/Levels/L084/Container/ViewController/SheepGameControllers.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "scenes/L084/L084Parts.h"
#include "scenes/L084/L084Scene.h"
#include "scenes/Templates/LevelScene.h"

namespace Scenes::L084 {

namespace {

using namespace Scenes::Templates::BuilderNames;
using namespace Codes::Levels::L084::Container::ViewController::SheepGame;
using namespace Codes::Levels::L084::Gameplay::SheepGame;
using Scenes::Templates::PlainArea;
using Scenes::Templates::Place;
using engine::AnimatedProperty;

// Layers from back to front: sky, meadow and moon, counter text, bush, sheep, fence. The text must
// stay below the bush for the bush to hide it.
constexpr int kFieldOrder = 102;

// A sheep's animator: "Wait" (hidden at the start of its run), "Run" (2 s from x -6 to +6 with a
// jump over the fence, hidden at its end) and "Poof" (gone at once), each from any state.
std::shared_ptr<engine::AnimatorController> SheepController() {
    auto wait = Scenes::Templates::Clip("L084SheepWait", 1.0f, true);
    wait->SetCurve("Body", AnimatedProperty::Active, {{0, 0}, {1, 0}});
    // Keeps the hidden body at the left end, where the run's first key also puts it.
    wait->SetCurve("Body", AnimatedProperty::LocalPositionX, {{0, -kSheepRunX}, {1, -kSheepRunX}});
    wait->SetCurve("Body", AnimatedProperty::LocalPositionY, {{0, 0}, {1, 0}});
    auto run = Scenes::Templates::Clip("L084SheepRun", 2.0f, false);
    // The key at 1.98 s keeps the body shown almost to the end; it goes off at 2 s, together with
    // its collider, as it reaches x +6.
    run->SetCurve("Body", AnimatedProperty::Active, {{0, 1}, {1.98f, 1}, {2.0f, 0}});
    run->SetCurve("Body", AnimatedProperty::LocalPositionX, {{0, -kSheepRunX}, {2.0f, kSheepRunX}});
    // The jump is a sampled parabola, 1 - d * d of the full height, where d is the time from the
    // peak at 1 s divided by 0.5. At 0.75 s d is 0.5, which gives 0.75 * 4 = 3. The sheep leaves
    // the ground at about x -3 and lands at about x +3.
    run->SetCurve("Body", AnimatedProperty::LocalPositionY,
                  {{0, 0}, {0.5f, 0}, {0.625f, 0.44f * kSheepJump}, {0.75f, 0.75f * kSheepJump}, {0.875f, 0.94f * kSheepJump},
                   {1.0f, kSheepJump}, {1.125f, 0.94f * kSheepJump}, {1.25f, 0.75f * kSheepJump}, {1.375f, 0.44f * kSheepJump},
                   {1.5f, 0}, {2.0f, 0}});
    auto poof = Scenes::Templates::Clip("L084SheepPoof", 0.3f, false);
    poof->SetCurve("Body", AnimatedProperty::Active, {{0, 0}, {0.3f, 0}});
    // Each pair names a trigger and the clip it leads to, so the names must match those given to
    // the clips above. No pair leads to the wait clip; after a run or a poof the body is hidden by
    // that clip's own last key.
    return Scenes::Templates::TriggeredStates("L084Sheep", {wait, run, poof}, {{"Run", "L084SheepRun"}, {"Poof", "L084SheepPoof"}});
}

}  // namespace

void BuildSheepGame(engine::Transform& content, Codes::Modules::InputSystem::GameInput& input) {
    auto* t = GameField(content, "SheepField", kSheepFieldScale);
    // Lowers the ground line to 2.6 below the bubble's centre. The sky reaches from y -0.8 to 13.2
    // in field units, which at scale 0.42 comes to about 2.94 below and above the centre.
    t->SetLocalPosition(kSheepField);
    PlainArea("l084_sheep_night_sky_navy", t, {0, 6.2f, 0}, {17.6f, 14.0f}, Color(0.16f, 0.2f, 0.4f, 1), kFieldOrder - 1);
    // Its top edge lies at y 0, the ground that the sheep and the fence stand on.
    PlainArea("l084_sheep_meadow_green", t, {0, -0.6f, 0}, {16.0f, 1.2f}, Color(0.45f, 0.72f, 0.4f, 1), kFieldOrder);
    PlainArea("l084_sheep_moon_pale", t, {5.5f, 11.0f, 0}, {1.2f, 1.2f}, Color(0.98f, 0.95f, 0.75f, 1), kFieldOrder);

    auto& managerObject = Place("SheepGameManager", t, {0, 0, 0});
    auto& manager = managerObject.AddComponent<SheepGameManagerController>();
    auto& passed = Place("PassedFenceTrigger", t, {kPassedFenceX, 4.0f, 0});
    // Reaches from the ground to y 8, so a sheep is caught here at whatever height of its jump,
    // which peaks at 4.
    auto& passedBox = Scenes::Templates::Trigger(passed, {0.4f, 8.0f});
    manager.passedFenceTrigger = &passedBox;

    for (int i = 0; i < kSheepCount; ++i) {
        auto& sheepObject = Place("Sheep" + std::to_string(i), t, {0, 0, 0});
        auto& sheep = sheepObject.AddComponent<JumpingSheep>();
        auto& body = Place("Body", &sheepObject.transform(), {-kSheepRunX, 0, 0});
        // Kinematic, so the clip moves the body and gravity does not pull it out of its jump.
        body.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& box = body.AddComponent<engine::BoxCollider2D>();
        box.SetSize({1.4f, 0.8f});
        // Puts the box's bottom at the body's own y. At the peak that is 4, which is 0.8 above a
        // fence of 3.2.
        box.SetOffset({0, 0.4f});
        box.SetIsTrigger(true);
        // Leads from the body, which has the collider, back to the sheep component on its parent.
        body.AddComponent<SheepLocator>().parentSheep = &sheep;
        PlainArea("l084_sheep_wool_white", &body.transform(), {0, 0.5f, 0}, {1.7f, 1.0f}, Color(0.98f, 0.98f, 0.96f, 1), kFieldOrder + 3);
        PlainArea("l084_sheep_face_black", &body.transform(), {0.95f, 0.8f, 0}, {0.6f, 0.55f}, Color(0.15f, 0.14f, 0.16f, 1), kFieldOrder + 4);
        body.SetActive(false);
        // On the parent and not on the body: the clips switch the body off, and an animator there
        // would stop with it and could not switch it on again.
        auto& animator = sheepObject.AddComponent<engine::Animator>();
        animator.SetController(SheepController());
        sheep.sheepAnimator = &animator;
        manager.allSheep.emplace_back(&sheep);
    }

    // The counter behind the bush at the left, sliding up into the sky.
    auto& counterObject = Place("DestroyCounter", t, {0, 0, 0});
    auto& counter = counterObject.AddComponent<DestroyCounter>();
    auto& hide = Place("CounterHidden", t, {-6.6f, 0.6f, 0});
    auto& show = Place("CounterShown", t, {-6.6f, 6.8f, 0});
    // Starts at the hidden place, which is also the bush's centre.
    auto& textRoot = Place("CounterText", t, hide.transform().localPosition());
    auto& label = Scenes::Templates::Label("CounterLabel", &textRoot.transform(), {0, 0, 0}, "5", 22.0f, {2.4f, 2.4f}, kFieldOrder + 1,
                                           Color(0.98f, 0.95f, 0.75f, 1));
    PlainArea("l084_sheep_bush_dark_green", t, {-6.6f, 0.6f, 0}, {2.6f, 2.0f}, Color(0.25f, 0.5f, 0.3f, 1), kFieldOrder + 2);
    counter.textRoot = &textRoot.transform();
    counter.hideTarget = &hide.transform();
    counter.showTarget = &show.transform();
    counter.destroyCountText = &label;

    // The fence: its picture grows upward from the ground, its hit area with it.
    auto& fenceObject = Place("Fence", t, {0, 0, 0});
    auto& fencePicture = Place("FencePicture", &fenceObject.transform(), {0, 0, 0});
    auto& fenceRenderer = fencePicture.AddComponent<engine::SpriteRenderer>();
    // The pivot is at the middle of the bottom edge, so a taller size grows upward and the foot
    // stays on the ground.
    fenceRenderer.SetSprite(engine::Sprite::CreatePlaceholder("l084_fence_planks_brown", {kFenceWidth * 100, 320}, {0.5f, 0.0f}));
    // Sliced mode lets SetSize set the fence's height without scaling the transform.
    fenceRenderer.SetDrawMode(engine::SpriteDrawMode::Sliced);
    fenceRenderer.SetSize({kFenceWidth, 3.2f});
    fenceRenderer.SetSortingOrder(kFieldOrder + 5);
    auto& block = fenceObject.AddComponent<engine::BoxCollider2D>();
    block.SetIsTrigger(true);
    block.SetSize({kFenceWidth, 3.2f});
    // Half of the height, so the box stands on the ground; a box 10 high would need an offset of
    // 5.
    block.SetOffset({0, 1.6f});
    auto& fence = fenceObject.AddComponent<FenceActorController>();
    fence.fenceRenderer = &fenceRenderer;
    fence.blockTrigger = &block;
    fence.destroyCounter = &counter;
    // The same offset as the box has above; change the two together.
    fence.colliderOffset = {0, 1.6f};
    fence.inputController = &input;
}

}  // namespace Scenes::L084
