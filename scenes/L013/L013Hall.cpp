/*
 * Builds the hall's surroundings for the level scene: the audience, the fence, the catwalk with
 * its doors and riding view, and the closing celebration. Each public builder creates game
 * objects, puts trigger shapes, pictures and animators on them, and then hands pointers to these
 * parts to the controllers that run them in play. The small helpers above the builders make the
 * repeated pieces, such as walk targets, doors, confetti and animation graphs. BuildCatwalk is the
 * one builder tied to the rest of the stage: it needs the finished stage spotlight, and it returns
 * the view that the scene slides in as its second panel.
 */
#include "scenes/L013/L013Hall.h"

#include <memory>
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L013/Container/ViewController/AudienceControllers.h"
#include "Codes/Levels/L013/Container/ViewController/CatwalkControllers.h"
#include "Codes/Levels/L013/Container/ViewController/SpecialAudienceController.h"
#include "Codes/Levels/L013/Gameplay/SpecialAudienceSpineLocator.h"
#include "Codes/Levels/L013/Interaction/WaitForAwardInteractables.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Material.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/render/deform/ModifyObject.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "scenes/Templates/LevelScene.h"

namespace Scenes::L013 {

namespace {

using namespace Codes::Levels::L013::Container;
using namespace Codes::Levels::L013::Container::ViewController;
using namespace Codes::Levels::L013::Interaction;
using Codes::Levels::Common::TweenAnim::IdleSwingControl;
using Codes::Modules::InteractableSystem::Core::InteractableMoveTarget;
using namespace Scenes::Templates::BuilderNames;
using TableSpine = Codes::Levels::Common::Characters::Spine::TableAnimSpineController;

// The catwalk's door, lamp and waiting spot go on this layer. The scene puts Adam's feet circle
// and the hall's walls on it too, so it is his feet, and not his body, that meet what stands up
// here.
constexpr int kCatwalkLayer = Brinvale::Constants::LayerId::OnlySelfAndWater;
// The catwalk's view is drawn over the hall, like the level's other panels.
constexpr int kViewOrder = 700;

// With a null parent p is a place in the world, otherwise it is local to the parent.
engine::Transform& Point(const std::string& name, engine::Transform* parent, const engine::Vector3& p) {
    return Place(name, parent, p).transform();
}

// The walk target is the new object itself, so p, local to the parent, is where the walk ends.
// Both facings are set to Remain, so neither the walk nor its end asks for a turn.
InteractableMoveTarget& Step(const std::string& name, engine::Transform* parent, const engine::Vector3& p) {
    auto& go = Place(name, parent, p);
    auto& target = go.AddComponent<InteractableMoveTarget>();
    target.moveTarget = &go.transform();
    target.moveSpeed = 3.0f;
    target.faceDirection = InteractableMoveTarget::EFaceDirection::Remain;
    target.endingFaceDirection = InteractableMoveTarget::EFaceDirection::Remain;
    return target;
}

// Paper falling from a strip `width` wide, in pink and blue.
engine::ParticleSystem& Confetti(const std::string& name, engine::Transform* parent, const engine::Vector3& p, float width,
                                 float rate, int sortingOrder) {
    auto& go = Place(name, parent, p);
    // The quarter turn about x points the emitter's z axis down the screen, so the start speed
    // carries the paper downward instead of into the depth. It also turns the box below: its width
    // stays on x, while the thin 0.1 side becomes its height.
    go.transform().SetLocalEulerAngles({90, 0, 0});
    auto& confetti = go.AddComponent<engine::ParticleSystem>();
    confetti.main.startLifetime = engine::MinMaxCurve(2.0f, 3.0f);
    confetti.main.startSpeed = engine::MinMaxCurve(2.0f, 4.0f);
    confetti.main.startSize = engine::MinMaxCurve(0.15f, 0.3f);
    confetti.main.startRotation = engine::MinMaxCurve(0.0f, 360.0f);
    confetti.main.startColor = engine::MinMaxGradient(engine::Color(1.0f, 0.3f, 0.45f, 1), engine::Color(0.3f, 0.6f, 1.0f, 1));
    // The cap matters at the higher rates. With lives of 2 to 3 seconds, a rate of 40 keeps about
    // 100 pieces in the air, but a rate of 80 would need about 200 and is held at 150.
    confetti.main.maxParticles = 150;
    // Its own seed: the confetti draws nothing from the level's random numbers.
    confetti.main.useAutoRandomSeed = false;
    // The seed depends on the length of the name alone: "AudienceConfetti" has 16 letters and
    // gives 16 * 7919 = 126704. Two names of equal length would fall in the same pattern; the
    // three used here have 16, 22 and 19 letters.
    confetti.main.randomSeed = static_cast<uint32_t>(name.size() * 7919u);
    confetti.emission.rateOverTime = rate;
    confetti.shape.shapeType = engine::ParticleSystemShapeType::Box;
    confetti.shape.scale = {width, 1, 0.1f};
    go.AddComponent<engine::ParticleSystemRenderer>().SetSortingOrder(sortingOrder);
    return confetti;
}

// A failed load is logged and turned into null, so a missing figure does not stop the level from
// building. The caller has to test for null. Each special member asks for the data again, so one
// missing file is logged once per member.
std::shared_ptr<const engine::SkeletonData> NomineeSkeleton() {
    try {
        return engine::SkeletonData::Load("Nominee_SkeletonData");
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("L013: a special audience member is drawn as a stand-in: ") + e.what());
        return nullptr;
    }
}

// A special member on the back bench at x, its feet on the bench; `mirrored` sets its character
// up with a negative x scale (the member turns it right at start).
SpecialAudienceController& SpecialMember(const std::string& name, float x, const char* skin, bool mirrored) {
    auto& root = Place(name, nullptr, {x, kAudienceRowB, 0});
    auto& member = root.AddComponent<SpecialAudienceController>();
    // Three nested objects keep the changes apart: the root holds the seat, the pivot is the part
    // handed over for the shock, and the character below carries the size and the mirroring.
    // Scaling the pivot therefore leaves the sign of the character's x scale as it is.
    auto& pivot = Place("ShockPivot", &root.transform(), {0, 0, 0});
    member.shockPunchPivot = &pivot.transform();
    auto& character = Place("Character", &pivot.transform(), {0, 0, 0});
    const float scale = 0.9f;
    // Only x changes sign, so a mirrored member gets (-0.9, 0.9, 1) and keeps its height.
    character.transform().SetLocalScale({mirrored ? -scale : scale, scale, 1});
    if (auto data = NomineeSkeleton()) {
        auto& animation = character.AddComponent<engine::SkeletonAnimation>();
        animation.SetSkeletonData(data);
        animation.SetInitialSkin(skin);
        animation.SetInitialAnimation("Idle", true);
        animation.SetSortingLayerName(Brinvale::Constants::SortingLayerName::Default);
        animation.SetSortingOrder(19);
        auto& spine = character.AddComponent<TableSpine>();
        spine.skeletonAnimation = &animation;
        spine.spineCharacterConfigDataKey = "Default";
        member.spineController = &spine;
    } else {
        // In this branch spineController is left unset, while the body, the locator and the exit
        // below are still made. The member can be touched even when it is drawn as a plain
        // picture.
        AddProp(std::string("l013_") + skin, &character.transform(), {0, 0.9f, 0}, {0.7f, 1.7f}, 19);
    }
    // The body sits on the character, not on the root, so the locator beside it holds the way back
    // to the member's controller. Centred at 1.0 and 1.9 high, it runs from 0.05 to 1.95 above the
    // feet before the 0.9 scale.
    auto& body = character.AddComponent<engine::CapsuleCollider2D>();
    body.SetOffset({0, 1.0f});
    body.SetSize({0.7f, 1.9f});
    body.SetIsTrigger(true);
    character.AddComponent<Codes::Levels::L013::Gameplay::SpecialAudienceSpineLocator>().specialAudienceController = &member;
    member.spineCollider = &body;
    // Out of the hall by the nearer side.
    member.exitTarget = &Point("ExitTarget", &pivot.transform(), {x < 0 ? -17.0f - x : 17.0f - x, 0, 0});
    return member;
}

// The door picture, a mesh its controller skews open (the top edge shifts sideways).
DoorController& Door(engine::GameObject& go, const char* picture, EDoorPlace place, float height = 2.4f) {
    auto& sprite = AddProp(picture, &go.transform(), {0, 0.1f, 0}, {1.4f, height}, -30);
    // The deforming parts go on the picture's own object, so the skew bends the picture and leaves
    // the door object, which also carries the touch trigger, straight.
    sprite.gameObject().AddComponent<engine::deform::ModifyObject>();
    auto& skew = sprite.gameObject().AddComponent<engine::deform::Skew>();
    skew.SetAxis(engine::deform::DeformAxis::Y);
    skew.SetDirection(engine::deform::DeformAxis::X);
    auto& door = go.AddComponent<DoorController>();
    door.doorSkew = &skew;
    door.doorPlace = place;
    door.skewAmount = 0.35f;
    door.timeToOpen = 0.4f;
    door.timeStayOpen = 1.2f;
    return door;
}

// Makes a door object answer to Adam. The place has to be the one given to Door for the same
// object, and `appear` is the point beside the other door, where he comes out.
DoorInteractable& DoorTouch(engine::GameObject& go, EDoorPlace place, engine::Transform& appear, float height = 1.8f) {
    Scenes::Templates::Trigger(go, {1.2f, height});
    auto& touch = go.AddComponent<DoorInteractable>();
    touch.doorPlace = place;
    touch.appearTarget = &appear;
    touch.hintIconKeyName = "Push";
    touch.interactableMoveTarget = &Step("Doorway", &go.transform(), {0, 0.4f, 0});
    return touch;
}

// The clinging figure's animation: hanging on, and the fall off the light.
std::shared_ptr<engine::AnimatorController> ClingingAnimation() {
    auto controller = std::make_shared<engine::AnimatorController>("L013AdamClinging");
    controller->AddParameter("Fall", engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    auto hang = std::make_shared<engine::AnimationClip>("Hang", 1.6f, true);
    // The first and last keys are both -6 degrees, so the loop closes without a jump. "Figure" is
    // the name of the child under the animator's object; renaming that child would cut it off from
    // both clips.
    hang->SetCurve("Figure", engine::AnimatedProperty::LocalRotationZ, {{0.0f, -6.0f}, {0.8f, 6.0f}, {1.6f, -6.0f}});
    auto& hold = layer.AddState("Hang", hang);
    auto fall = std::make_shared<engine::AnimationClip>("Fall", 1.0f, false);
    // The fall starts at -2.5, the height where BuildCatwalk places the figure, so the cut from
    // hanging to falling does not jump. It drops 17.5 view units in one second, about 4.4 world
    // units at the view's quarter scale. The clip does not loop and no transition leads back to
    // "Hang".
    fall->SetCurve("Figure", engine::AnimatedProperty::LocalPositionY, {{0.0f, -2.5f}, {1.0f, -20.0f}});
    layer.AddState("Fall", fall);
    hold.AddTransition("Fall").If("Fall").duration = 0.0f;
    return controller;
}

// The celebration's animation: the balloons bob.
std::shared_ptr<engine::AnimatorController> CelebrationAnimation() {
    auto controller = std::make_shared<engine::AnimatorController>("L013Celebration");
    auto& layer = controller->AddLayer("Base Layer");
    auto bob = std::make_shared<engine::AnimationClip>("Bob", 1.2f, true);
    // The two curves run in opposite phase: one bunch rises from 2.6 to 3.0 while the other sinks
    // from 3.0 to 2.6. Their first keys equal the heights set in BuildCelebration, and the curve
    // names must match the child names there.
    bob->SetCurve("BalloonsLeft", engine::AnimatedProperty::LocalPositionY, {{0.0f, 2.6f}, {0.6f, 3.0f}, {1.2f, 2.6f}});
    bob->SetCurve("BalloonsRight", engine::AnimatedProperty::LocalPositionY, {{0.0f, 3.0f}, {0.6f, 2.6f}, {1.2f, 3.0f}});
    layer.AddState("Bob", bob);
    return controller;
}

}  // namespace

void SetCatwalkLayerRules() {
    // Switches off the catwalk layer's contacts with each of the 32 layers except itself and
    // water. The rule belongs to the physics world, not to an object, and this function only turns
    // pairs off.
    for (int layer = 0; layer < 32; ++layer)
        if (layer != kCatwalkLayer && layer != Brinvale::Constants::LayerId::Water) engine::Physics2D::IgnoreLayerCollision(kCatwalkLayer, layer);
}

void BuildAudience() {
    auto& go = engine::GameObject::Create("Audience");
    auto& audience = go.AddComponent<AudienceController>();
    // The front bench leaves the nominees' seats free, the back bench Adam's place.
    const float rowA[] = {-12.0f, -9.5f, -3.5f, -1.0f, 1.5f, 7.0f, 9.5f, 12.0f};
    // Together with the special members at -10, -2.5, 2.5 and 10 this makes a row spaced 2.5 apart
    // from -12.5 to 12.5, with only x 0 left empty. Moving a seat here can put two people on top
    // of each other.
    const float rowB[] = {-12.5f, -7.5f, -5.0f, 5.0f, 7.5f, 12.5f};
    // One count runs through both rows, so the front bench gets numbers 1 to 8 and the back bench
    // 9 to 14. The number picks the object's name, its picture and its swing phase, so adding a
    // seat in front shifts the pictures of everyone after it.
    int n = 0;
    auto person = [&](float x, float y) {
        auto& figure = Place("AudiencePerson" + std::to_string(++n), &go.transform(), {x, y, 0});
        AddProp("l013_audience_person_" + std::to_string(n), &figure.transform(), {0, 0, 0}, {0.9f, 1.5f}, -20);
        auto& swing = figure.AddComponent<IdleSwingControl>();
        swing.useLocalRotation = true;
        swing.rotateIntensity = {0, 0, 7};
        swing.rotateFrequency = 7;
        // A different starting phase for each person, such as 1.3 for the first and 2.6 for the
        // second, keeps the crowd from swaying in step.
        swing.rotateStartPhase = 1.3f * static_cast<float>(n);
        // Still until the hall cheers.
        swing.SetEnabled(false);
        // The swing and the body of a person are added in the same call, so the same index in
        // idleSwingList and colliderList means the same person.
        audience.idleSwingList.emplace_back(&swing);
        auto& capsule = figure.AddComponent<engine::CapsuleCollider2D>();
        capsule.SetSize({0.8f, 1.5f});
        capsule.SetIsTrigger(true);
        audience.colliderList.emplace_back(&capsule);
    };
    for (float x : rowA) person(x, kAudienceRowA);
    // These pictures are 1.5 high and centred on their object, so the extra 0.75 puts their lower
    // edge on the row's line. The special members need no such lift, as their figures rise from
    // their feet.
    for (float x : rowB) person(x, kAudienceRowB + 0.75f);
    auto& confetti = Confetti("AudienceConfetti", &go.transform(), {0, 0.2f, 0}, 28.0f, 60.0f, 30);
    // The paper waits for the controller to start it instead of falling as soon as the level
    // loads.
    confetti.main.playOnAwake = false;
    audience.confettiParticles = &confetti;

    // The sign of x picks the way out. From x -10 the exit lies -17 + 10 = -7 to the side, which
    // is x -17 in the world; from x 2.5 it lies 14.5 to the right, at x 17. Both are beyond the
    // edges of the view at -16 and 16.
    SpecialMember("SpecialIda", kSpecialX[0], "Audience_Ida_Normal", false);
    SpecialMember("SpecialKai", kSpecialX[1], "Audience_Kai_Normal", false);
    SpecialMember("SpecialLou", kSpecialX[2], "Audience_Lou_Normal", true);
    SpecialMember("SpecialMax", kSpecialX[3], "Audience_Max_Normal", false);

    // Paper from the ceiling over the stage whenever the hall cheers.
    auto& stageConfetti = engine::GameObject::Create("StageConfetti");
    auto& confettiController = stageConfetti.AddComponent<ConfettiController>();
    confettiController.confettiParticles = &Confetti("StageConfettiParticles", &stageConfetti.transform(), {0, 8.6f, 0}, 20.0f, 40.0f, 30);
}

void BuildFence() {
    // Across the hall's right corner, with a gate in the middle.
    auto& go = engine::GameObject::Create("Fence");
    // Everything below is local to this point: the closed gate, 1.6 high around 0, covers world y
    // -3.8 to -2.2.
    go.transform().SetPosition({13.0f, -3.0f, 0});
    AddProp("l013_fence_rail_white_upper", &go.transform(), {0, 1.6f, 0}, {0.25f, 1.6f}, -25);
    AddProp("l013_fence_rail_white_lower", &go.transform(), {0, -3.4f, 0}, {0.25f, 4.4f}, -25);
    auto& fence = go.AddComponent<FenceController>();
    fence.fenceClosed = &AddProp("l013_fence_gate_closed_white", &go.transform(), {0, 0, 0}, {0.3f, 1.6f}, -24).transform();
    fence.fenceOpened = &AddProp("l013_fence_gate_open_grey", &go.transform(), {0, 0.75f, 0}, {1.6f, 0.2f}, -24).transform();
    // Each side of the gate gets its own trigger. At 1.1 from the fence and 0.9 wide they cover
    // 0.65 to 1.55 on either side, so the two do not overlap and the side that Adam touches is
    // clear.
    auto gate = [&](const char* name, float dx) -> FenceInteractable& {
        auto& side = Place(name, &go.transform(), {dx, 0, 0});
        Scenes::Templates::Trigger(side, {0.9f, 1.6f});
        auto& touch = side.AddComponent<FenceInteractable>();
        touch.hintIconKeyName = "Push";
        touch.interactableMoveTarget = &Step(std::string(name) + "Step", &side.transform(), {0, 0, 0});
        return touch;
    };
    auto& west = gate("FenceGateWest", -1.1f);
    auto& east = gate("FenceGateEast", 1.1f);
    // The sides refer to each other, so the links can be made only once both exist.
    west.otherFenceInteractable = &east;
    east.otherFenceInteractable = &west;
}

// The spotlight must already have its lightLocator and coneRenderer, because both pointers are
// copied here and a later change would not reach the copies. The view becomes a child of the
// camera, so its panel keeps its place in the frame when the camera moves.
engine::Transform& BuildCatwalk(engine::Transform& camera, SpotlightController& spotlight) {
    // ---- the doors: one on the stage's left, one at the catwalk's end above it
    const float doorX = -11.5f;
    // The appear points are crossed: the stage door leads to the catwalk's point and the catwalk
    // door to the stage's. Each lies 1.3 from the door's middle while the trigger reaches 0.6, so
    // Adam's middle arrives outside the door he comes out of.
    auto& stageAppear = Point("StageDoorAppear", nullptr, {doorX + 1.3f, 1.6f, 0});
    // Adam's feet are 1 below his origin, so the added 1.0 stands him on the walkway.
    auto& catwalkAppear = Point("CatwalkDoorAppear", nullptr, {doorX + 1.3f, kCatwalkFeetY + 1.0f, 0});
    auto& stageDoor = Place("StageDoor", nullptr, {doorX, 1.6f, 0});
    Door(stageDoor, "l013_stage_door_brown", EDoorPlace::Stage);
    DoorTouch(stageDoor, EDoorPlace::Stage, catwalkAppear);
    // A low hatch under the roof, its foot sunk to the walkway's underside: its top stays below
    // the goal title's band, which sits lower once "End" narrows the frame.
    auto& catwalkDoor = Place("CatwalkDoor", nullptr, {doorX, kCatwalkFeetY + 0.6f, 0});
    // The trigger that DoorTouch adds to this object follows its layer. Without this, Adam's body
    // could meet the upper door while he walks on the stage below.
    catwalkDoor.SetLayer(kCatwalkLayer);
    // The picture is centred 0.1 above the object, so with a height of 1.9 it runs from 0.25 below
    // the walkway's surface to 1.65 above it. The default height of 2.4 would reach 1.9 above.
    Door(catwalkDoor, "l013_catwalk_door_dark_brown", EDoorPlace::Catwalk, 1.9f);
    DoorTouch(catwalkDoor, EDoorPlace::Catwalk, stageAppear, 1.5f);

    // ---- the catwalk along the back of the stage, with the light's grab point
    auto& catwalk = engine::GameObject::Create("Catwalk");
    // The strip is 0.3 thick and set 0.15 down, so its upper edge is exactly where the feet stand.
    // Its width of 16 around -4.5 gives x -12.5 to 3.5.
    AddProp("l013_catwalk_walkway_grey", &catwalk.transform(), {-4.5f, kCatwalkFeetY - 0.15f, 0}, {16.0f, 0.3f}, -33);
    auto& lamp = Place("CatwalkLamp", &catwalk.transform(), {0.5f, kCatwalkFeetY + 1.0f, 0});
    lamp.SetLayer(kCatwalkLayer);
    AddProp("l013_catwalk_lamp_black", &lamp.transform(), {0, 0.1f, 0}, {1.0f, 0.8f}, -31);
    Scenes::Templates::Trigger(lamp, {1.2f, 1.6f});
    // Where Adam waits for the light to come home (the grab point is hidden while it is away).
    Scenes::Templates::Area("CatwalkLampSpot", &catwalk.transform(), lamp.transform().localPosition(), {0.6f, 1.0f})
        .gameObject()
        .SetLayer(kCatwalkLayer);
    // The grab point shares the lamp's object, while the waiting spot hangs from the catwalk
    // beside it. Hiding the lamp therefore leaves the waiting spot in place.
    auto& grab = lamp.AddComponent<SpotlightInteractable>();
    grab.hintIconKeyName = "Grab";

    // ---- the catwalk's view: the light's copy hangs still in the panel while the catwalk, its
    // track and the floor far below slide past. Drawn at a quarter of its own units, in the
    // lower right of the frame (the right panel of the 0.75 split).
    auto& view = Place("CatwalkView", &camera, {40, 0, 10});
    // Child positions and sizes count in quarters: the 20 by 24.4 backdrop covers 5 by 6.1 world
    // units, centred 1.5 right of and 5.25 below the view's origin. With the origin at the scene's
    // split x of 11.5 it spans x 10.5 to 15.5, ending at the frame's right edge.
    view.transform().SetLocalScale({0.25f, 0.25f, 1});
    auto& controller = view.AddComponent<CatwalkSpotlightController>();
    AddProp("l013_catwalk_view_night_blue", &view.transform(), {6, -21, 0}, {20.0f, 24.4f}, kViewOrder);
    // The floor hangs from the view and not from the catwalk's group, so the panner can slide it
    // without moving the catwalk, and the group can move without taking the floor along.
    auto& floor = Place("CatwalkViewFloor", &view.transform(), {6, -29, 0});
    AddProp("l013_catwalk_view_floor_pink", &floor.transform(), {0, 0, 0}, {20.0f, 5.0f}, kViewOrder + 1);
    for (int i = 0; i < 4; ++i)
        AddProp("l013_catwalk_view_crowd_dot_" + std::to_string(i % 2), &floor.transform(), {-6.0f + 4.0f * i, (i % 2) ? -1.0f : 1.0f, 0},
                {1.6f, 1.6f}, kViewOrder + 2);
    auto& group = Place("CatwalkViewGroup", &view.transform(), {0, 0, 0});
    AddProp("l013_catwalk_view_planks_grey", &group.transform(), {6, -11, 0}, {20.0f, 1.2f}, kViewOrder + 3);
    auto& track = Place("CatwalkViewTrack", &group.transform(), {6, -12.5f, 0});
    AddProp("l013_catwalk_view_track_black", &track.transform(), {0, 0, 0}, {10.0f, 0.6f}, kViewOrder + 4);
    auto& copy = Place("CatwalkViewSpotlight", &group.transform(), {6, -14.5f, 0});
    AddProp("l013_catwalk_view_lamp_black", &copy.transform(), {0, 0, 0}, {3.0f, 2.4f}, kViewOrder + 6);
    auto& cone = AddProp("l013_catwalk_view_cone_light", &copy.transform(), {0, -7.0f, 0}, {7.0f, 12.0f}, kViewOrder + 5);
    // A material of its own, so that values written to it change this cone and no other picture.
    cone.SetSharedMaterial(std::make_shared<engine::Material>());
    auto& clinging = Place("AdamClinging", &copy.transform(), {0, 0, 0});
    auto& clingingFigure = Place("Figure", &clinging.transform(), {0, -2.5f, 0});
    AddProp("l013_catwalk_view_adam_clinging_green", &clingingFigure.transform(), {0, 0, 0}, {2.0f, 4.0f}, kViewOrder + 7);
    auto& animator = clinging.AddComponent<engine::Animator>();
    animator.SetController(ClingingAnimation());
    controller.originalSpotlightLocator = spotlight.lightLocator;
    controller.originalLightConeRenderer = spotlight.coneRenderer;
    controller.originalSpotlight = &spotlight;
    controller.spotlightTransform = &copy.transform();
    controller.trackTransform = &track.transform();
    controller.lightConeRenderer = &cone;
    controller.catwalkTransform = &group.transform();
    controller.adamClinging = &animator;
    controller.spotlightInteractable = &grab;
    controller.offsetFromAngleMult = 0.3f;
    controller.trackOffsetX = 1.65f;
    // The same numbers as the copy's place in the group above; a change to one has to be made to
    // the other.
    controller.catwalkTransformOffset = {6, -14.5f, 0};

    // ---- the floor panner: the floor far below slides when the ridden light leaves its window
    auto& panner = engine::GameObject::Create("FloorPanner").AddComponent<FloorPannerController>();
    panner.floorGroup = &floor.transform();
    panner.spotlightTransform = spotlight.lightLocator;
    // The window is smaller than the range the scene gives the ridden beam, x -14 to 14 and y -7.5
    // to 3.5, so the beam can leave it on every side. Its resting place at (0, -1) lies inside.
    panner.noPanXRange = {-6.0f, 6.0f};
    panner.noPanYRange = {-5.0f, 1.0f};
    return view.transform();
}

void BuildCelebration() {
    auto& go = engine::GameObject::Create("Celebration");
    auto& celebration = go.AddComponent<CelebrationController>();
    AddProp("l013_celebration_streamer_gold", &go.transform(), {0, 0.0f, 0}, {29.0f, 0.35f}, 40);
    auto& left = Place("BalloonsLeft", &go.transform(), {-9.0f, 2.6f, 0});
    AddProp("l013_celebration_balloons_red", &left.transform(), {0, 0, 0}, {1.4f, 2.0f}, 40);
    auto& right = Place("BalloonsRight", &go.transform(), {9.0f, 3.0f, 0});
    AddProp("l013_celebration_balloons_blue", &right.transform(), {0, 0, 0}, {1.4f, 2.0f}, 40);
    // The animator has to sit on the parent of both balloon objects, since its curves find them by
    // name below it.
    auto& animator = go.AddComponent<engine::Animator>();
    animator.SetController(CelebrationAnimation());
    celebration.celebrateAnimator = &animator;
    auto& confetti = Confetti("CelebrationConfetti", &go.transform(), {0, 8.6f, 0}, 30.0f, 80.0f, 41);
    confetti.main.playOnAwake = false;
    celebration.confetti = &confetti;
}

}  // namespace Scenes::L013
