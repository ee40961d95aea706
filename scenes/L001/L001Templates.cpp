// The templates of "L001": the queue slot and the cop left in the water.
//
// Slot: the slot object (a kinematic body the queue's tweens move, the slot's animator with the
// "Jump" and "Fly" clips, the sorting group) holds its bubble: a dynamic body on a spring to the
// slot, so a push makes it lunge and come back, with the collider that blocks Adam and the
// picture "Bubble/Look". The bubble lives inside the slot, so destroying a slot ends its timers.
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/L001/Container/ViewController/SlotUnitController.h"
#include "Codes/Levels/L001/Container/ViewController/WaterItems.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/physics/Joint2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "scenes/L001/L001Scene.h"

namespace Scenes::L001 {

using namespace Codes::Levels::L001::Container::ViewController;

int WaterThingsLayer() { return Brinvale::Constants::LayerId::OnlySelfAndWater; }

namespace {

std::shared_ptr<engine::AnimatorController> SlotAnimatorController() {
    static std::weak_ptr<engine::AnimatorController> shared;
    if (auto found = shared.lock()) return found;
    auto controller = std::make_shared<engine::AnimatorController>("L001BubbleSlot");
    controller->AddParameter("Jump", engine::AnimatorControllerParameterType::Trigger);
    controller->AddParameter("Fly", engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    auto& idle = layer.AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 1.0f, true));
    // The final jump: up off the head of the queue, then down into the water.
    auto jumpClip = std::make_shared<engine::AnimationClip>("Jump", 2.0f);
    jumpClip->SetCurve("Bubble/Look", engine::AnimatedProperty::LocalPositionY, {{0, 0}, {0.4f, -0.4f}, {1.5f, 6}, {2, -4}},
                       engine::CurveInterpolation::Smooth);
    jumpClip->SetCurve("Bubble/Look", engine::AnimatedProperty::LocalPositionX, {{0, 0}, {2, 6}});
    layer.AddState("Jump", jumpClip);
    // Flying away: up and small, behind the row.
    auto flyClip = std::make_shared<engine::AnimationClip>("Fly", 2.0f);
    flyClip->SetCurve("Bubble/Look", engine::AnimatedProperty::LocalPositionY, {{0, 0}, {2, 14}}, engine::CurveInterpolation::Smooth);
    flyClip->SetCurve("Bubble/Look", engine::AnimatedProperty::LocalScaleX, {{0, 1}, {2, 0.3f}});
    flyClip->SetCurve("Bubble/Look", engine::AnimatedProperty::LocalScaleY, {{0, 1}, {2, 0.3f}});
    layer.AddState("Fly", flyClip);
    idle.AddTransition("Jump").If("Jump");
    idle.AddTransition("Fly").If("Fly");
    shared = controller;
    return controller;
}

std::shared_ptr<engine::Prefab> Register(const char* name, engine::Prefab::Builder builder) {
    if (auto found = engine::Prefab::Find(name)) return found;
    return engine::Prefab::Register(name, std::move(builder));
}

}  // namespace

std::shared_ptr<engine::Prefab> SlotTemplate() {
    return Register("L001BubbleSlot", [](engine::GameObject& root) {
        auto& slot = root.AddComponent<SlotUnitController>();
        auto& slotBody = root.AddComponent<engine::Rigidbody2D>();
        slotBody.SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& animator = root.AddComponent<engine::Animator>();
        animator.SetController(SlotAnimatorController());
        auto& group = root.AddComponent<engine::SortingGroup>();

        auto& bubbleObject = engine::GameObject::Create("Bubble", &root.transform());
        auto& body = bubbleObject.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(0);
        body.SetFreezeRotation(true);
        body.SetDrag(4);
        body.SetMass(2);
        auto& collider = bubbleObject.AddComponent<engine::CircleCollider2D>();
        collider.SetRadius(1.4f);
        auto& spring = bubbleObject.AddComponent<engine::SpringJoint2D>();
        spring.SetConnectedBody(&slotBody);
        spring.SetAutoConfigureDistance(false);
        spring.SetDistance(0.0f);
        spring.SetFrequency(2.0f);
        spring.SetDampingRatio(0.6f);
        auto& look = engine::GameObject::Create("Look", &bubbleObject.transform());
        auto& lookRenderer = look.AddComponent<engine::SpriteRenderer>();
        lookRenderer.SetSprite(engine::Sprite::CreatePlaceholder("l001_bubble", {300, 300}));
        auto& bubble = bubbleObject.AddComponent<BubbleUnitController>();
        for (const char* lookName : {"l001_bubble_pink", "l001_bubble_blue", "l001_bubble_yellow", "l001_bubble_green"})
            bubble.generalBubbleSprites.push_back(engine::Sprite::CreatePlaceholder(lookName, {300, 300}));
        bubble.connectedSlotUnitAnimator = &animator;
        bubble.connectedSlotUnitCollider = &collider;
        bubble.connectedSlotUnitSortingGroup = &group;
        slot.connectedBubbleUnit = &bubble;
    });
}

std::shared_ptr<engine::Prefab> CopTemplate() {
    return Register("L001CopInWater", [](engine::GameObject& root) {
        root.SetLayer(WaterThingsLayer());
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(5);
        body.SetMass(1);
        body.SetDrag(3);
        body.SetFreezeRotation(true);
        root.AddComponent<engine::CircleCollider2D>().SetRadius(0.8f);
        auto& floater = root.AddComponent<FloatItemInWater>();
        floater.rigidbody2D = &body;
        root.AddComponent<CatchableCopInWater>();
        auto& look = engine::GameObject::Create("Look", &root.transform());
        auto& r = look.AddComponent<engine::SpriteRenderer>();
        r.SetSprite(engine::Sprite::CreatePlaceholder("l001_cop_swimming", {180, 180}));
        r.SetSortingOrder(60);
    });
}

}  // namespace Scenes::L001
