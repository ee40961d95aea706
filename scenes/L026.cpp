// "L026": the night Adam sneaks out of the house. A side view of the dark house: Adam's start by
// the left wall with the ringing phone on its side table, the hall with the box, the hall door,
// the parents' lit bedroom with its door open (they watch television; their sight falls on the
// floor before the door) and the front door. The parents fall asleep a while after the
// scene starts; once their door is closed Adam only has to stand on the floor, and the level
// ends with his walk out of the front door.
//
// The flow runs the five level states. The shared transition takes "Entry" to "Introduction";
// every later move is by trigger: the end of Adam's walk-in moves to "Interaction", Adam on the
// ground once the parents are asleep to "End", and the flow's own timer (4 s in "End") to
// "Exit". The graph itself never leaves "Introduction" or "End".
//
// The platform parody in the hall: the flower pot with its plant (pulled out, worn as a
// disguise, or, with the hammer in it, climbed in), the question cube above the hall with its
// shelf where the shells roll, and the climb: Adam in the pot levering it along the hall floor
// with the hammer, towards the eligibility zone and then the zone where the pot breaks. A pot
// that breaks while the parents are awake brings Dad to mend it (and a black-out); while they
// sleep it ends the level, which is the only way out once they fell asleep with Adam in the pot.
//
// Layout: see scenes/L026/L026Scene.h. No art exists: every picture is a stand-in named after
// what it shows; Adam and Dad are skeletons drawn with stand-in parts. The climb cameras' areas
// lie side by side over the climb's course on the hall floor; only the climbing pot carries a
// PotLocator.
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpinePlatformMoverController.h"
#include "Codes/Levels/Common/IdleScaleControl.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/Common/Vfx/SurpriseVfxControl.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/L026/Container/ViewController/AdamInPotViewController.h"
#include "Codes/Levels/L026/Container/ViewController/HallControllers.h"
#include "Codes/Levels/L026/Container/ViewController/ParentsController.h"
#include "Codes/Levels/L026/Container/ViewController/PotControllers.h"
#include "Codes/Levels/L026/Container/ViewController/QuestionCubeControllers.h"
#include "Codes/Levels/L026/Gameplay/Locators/SneakOutLocators.h"
#include "Codes/Levels/L026/Interaction/HallItemInteraction.h"
#include "Codes/Levels/L026/L026LevelFlow.h"
#include "Codes/Levels/L026/SneakOutMainActorController.h"
#include "Codes/Levels/L026/Spine/SneakOutSpineController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableDisable.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/animator/AnimationClip.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsMaterial2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Prefab.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonBoneLink.h"
#include "scenes/L026/L026Scene.h"
#include "scenes/Templates/HintBubble.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L026;
using namespace Codes::Levels::L026::Container;
using namespace Codes::Levels::L026::Container::ViewController;
using namespace Codes::Levels::L026::Gameplay::Locators;
using namespace Scenes::L026;
using Codes::Modules::InteractableSystem::Core::InteractableMoveTarget;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;


// A one-shot puff of grey smoke (played by code, not on its own).
engine::ParticleSystem& Puff(engine::GameObject& go, int order) {
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    ps.main.loop = false;
    ps.main.playOnAwake = false;
    ps.main.duration = 0.6f;
    ps.main.startLifetime = 0.5f;
    ps.main.startSpeed = 2.0f;
    ps.main.startSize = 0.7f;
    ps.main.startColor = Color(0.85f, 0.85f, 0.88f, 0.9f);
    ps.main.maxParticles = 32;
    ps.emission.rateOverTime = 0.0f;
    ps.emission.bursts.push_back({0.0f, 16.0f});
    ps.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps.shape.radius = 0.6f;
    ps.renderer().SetSortingOrder(order);
    return ps;
}

// A floor piece whose top lies at y 0, carrying the ground marker.
void Floor(const std::string& name, engine::Transform& parent, float fromX, float toX) {
    auto& floor = Place(name, &parent, {(fromX + toX) * 0.5f, -0.5f, 0});
    floor.SetLayer(kFloorLayer);
    floor.AddComponent<engine::BoxCollider2D>().SetSize({toX - fromX, 1.0f});
    floor.AddComponent<GroundLocator>();
    // The pot climb's course is the hall floor.
    floor.AddComponent<GettingOverItSurfaceLocator>();
}

// A walk target of Adam's scripted walks at a floor place.
InteractableMoveTarget& WalkSpot(const std::string& name, const Vector3& at, InteractableMoveTarget::EFaceDirection face,
                                 bool freeze) {
    auto& go = engine::GameObject::Create(name);
    go.transform().SetPosition(at);
    go.AddComponent<Codes::Modules::InteractableSystem::Core::InteractableDisable>();
    auto& spot = go.AddComponent<InteractableMoveTarget>();
    spot.moveTarget = &go.transform();
    spot.moveSpeed = kWalkSpeed;
    spot.freezeType = freeze ? Codes::Modules::InteractableSystem::Core::EFreezeType::RigidWithInput
                             : Codes::Modules::InteractableSystem::Core::EFreezeType::None;
    spot.faceDirection = face;
    spot.endingFaceDirection = face;
    return spot;
}

// An animator with one trigger that takes its object's child `child` from shown to hidden
// (`hideOnTrigger`) or from hidden to shown.
engine::Animator& ToggleAnimator(engine::GameObject& go, const std::string& name, const char* trigger, const std::string& child,
                                 bool hideOnTrigger) {
    auto controller = std::make_shared<engine::AnimatorController>(name);
    controller->AddParameter(trigger, engine::AnimatorControllerParameterType::Trigger);
    auto before = std::make_shared<engine::AnimationClip>(name + "_Before", 1.0f, true);
    before->SetCurve(child, engine::AnimatedProperty::Active, {{0, hideOnTrigger ? 1.0f : 0.0f}, {1, hideOnTrigger ? 1.0f : 0.0f}});
    auto after = std::make_shared<engine::AnimationClip>(name + "_After", 1.0f, true);
    after->SetCurve(child, engine::AnimatedProperty::Active, {{0, hideOnTrigger ? 0.0f : 1.0f}, {1, hideOnTrigger ? 0.0f : 1.0f}});
    auto& layer = controller->AddLayer("Base Layer");
    auto& first = layer.AddState(name + "_Before", before);
    layer.AddState(name + "_After", after);
    first.AddTransition(name + "_After").If(trigger);
    auto& animator = go.AddComponent<engine::Animator>();
    animator.SetController(controller);
    return animator;
}

// The plant in the hall pot: "PluckPlant" takes its leaves out, "Reset" puts them back.
engine::Animator& PlantAnimator(engine::GameObject& go, const std::string& leaves) {
    const char* pluck = PotController::kPluckPlantTrigger;
    const char* reset = PotController::kResetTrigger;
    auto controller = std::make_shared<engine::AnimatorController>("L026Plant");
    controller->AddParameter(pluck, engine::AnimatorControllerParameterType::Trigger);
    controller->AddParameter(reset, engine::AnimatorControllerParameterType::Trigger);
    auto grown = std::make_shared<engine::AnimationClip>("L026Plant_Grown", 1.0f, true);
    grown->SetCurve(leaves, engine::AnimatedProperty::Active, {{0, 1.0f}, {1, 1.0f}});
    auto plucked = std::make_shared<engine::AnimationClip>("L026Plant_Plucked", 1.0f, true);
    plucked->SetCurve(leaves, engine::AnimatedProperty::Active, {{0, 0.0f}, {1, 0.0f}});
    auto& layer = controller->AddLayer("Base Layer");
    auto& inPot = layer.AddState("L026Plant_Grown", grown);
    auto& out = layer.AddState("L026Plant_Plucked", plucked);
    inPot.AddTransition("L026Plant_Plucked").If(pluck);
    out.AddTransition("L026Plant_Grown").If(reset);
    auto& animator = go.AddComponent<engine::Animator>();
    animator.SetController(controller);
    return animator;
}

// A door on its hinge (the object's origin): the leaf squeezes towards the hinge when it opens.
engine::Transform& Door(const std::string& name, engine::Transform& parent, const Vector3& hinge, const char* leaf) {
    auto& door = Place(name, &parent, hinge);
    AddProp(std::string(leaf) + "_frame", &parent, hinge + Vector3{0.6f, 2.3f, 0}, {1.5f, 4.7f}, -20).SetColor(Color(0.2f, 0.15f, 0.12f, 1));
    AddProp(leaf, &door.transform(), {0.6f, 2.2f, 0}, {1.2f, 4.4f}, 20);
    AddProp("l026_door_knob_brass", &door.transform(), {1.0f, 2.0f, 0}, {0.2f, 0.2f}, 21);
    return door.transform();
}

void DoorPair(engine::Transform& house, const std::string& name, EDoor which, const Vector3& hinge, const Vector3& triggerAt,
              const char* leaf) {
    auto& door = Door(name, house, hinge, leaf);
    auto& doorController = door.gameObject().AddComponent<DoorController>();
    doorController.doorTransform = &door;
    doorController.doorType = which;
    auto& area = Place(name + "Trigger", &house, triggerAt);
    auto& box = Trigger(area, {1.0f, 3.0f});
    box.SetOffset({0, 1.5f});
    auto& opener = area.AddComponent<DoorOpenTriggerController>();
    opener.trigger = &box;
    opener.doorToOpen = which;
}

using Face = InteractableMoveTarget::EFaceDirection;
using Scenes::Templates::LevelCameraRig;

// Which physics layers meet which.
void SetUpCollisionLayers() {
    // Adam's parts meet the floors, the trigger areas (on Default) and the box's touch area; the
    // floors meet nothing but him.
    const int player = Layer::LayerId::Player;
    engine::Physics2D::IgnoreLayerCollision(player, kFloorLayer, false);
    engine::Physics2D::IgnoreLayerCollision(player, Layer::LayerId::Default, false);
    engine::Physics2D::IgnoreLayerCollision(player, Layer::LayerId::Interactables, false);
    engine::Physics2D::IgnoreLayerCollision(player, player, true);
    engine::Physics2D::IgnoreLayerCollision(kFloorLayer, Layer::LayerId::Default, true);
    engine::Physics2D::IgnoreLayerCollision(kFloorLayer, Layer::LayerId::Interactables, true);
    // The climb (the pot, the hammer and the shards) stands on the floors and meets the trigger
    // areas (its zones, the parents' sight, the climb cameras' areas), nothing else. The cube's
    // items (shells and the hammer) meet the shelf and its turning walls, the floors, Adam and the
    // hall pot's catch area, not each other; the shelf meets nothing but them.
    const int climbLayer = kClimbLayer;
    const int ball = Layer::LayerId::L026Ball;
    const int shelfLayer = kShelfLayer;
    engine::Physics2D::IgnoreLayerCollision(climbLayer, kFloorLayer, false);
    engine::Physics2D::IgnoreLayerCollision(climbLayer, Layer::LayerId::Default, false);
    engine::Physics2D::IgnoreLayerCollision(climbLayer, climbLayer, true);
    engine::Physics2D::IgnoreLayerCollision(climbLayer, player, true);
    engine::Physics2D::IgnoreLayerCollision(climbLayer, Layer::LayerId::Interactables, true);
    engine::Physics2D::IgnoreLayerCollision(climbLayer, ball, true);
    engine::Physics2D::IgnoreLayerCollision(climbLayer, shelfLayer, true);
    engine::Physics2D::IgnoreLayerCollision(ball, shelfLayer, false);
    engine::Physics2D::IgnoreLayerCollision(ball, kFloorLayer, false);
    engine::Physics2D::IgnoreLayerCollision(ball, player, false);
    engine::Physics2D::IgnoreLayerCollision(ball, Layer::LayerId::Interactables, false);
    engine::Physics2D::IgnoreLayerCollision(ball, ball, true);
    engine::Physics2D::IgnoreLayerCollision(ball, Layer::LayerId::Default, true);
    engine::Physics2D::IgnoreLayerCollision(shelfLayer, shelfLayer, true);
    engine::Physics2D::IgnoreLayerCollision(shelfLayer, player, true);
    engine::Physics2D::IgnoreLayerCollision(shelfLayer, kFloorLayer, true);
    engine::Physics2D::IgnoreLayerCollision(shelfLayer, Layer::LayerId::Default, true);
    engine::Physics2D::IgnoreLayerCollision(shelfLayer, Layer::LayerId::Interactables, true);
}

// The flow and its state graph.
L026LevelFlow& AddFlow() {
    auto& flowObject = engine::GameObject::Create("L026LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = -1.0f});
    auto& flow = flowObject.AddComponent<L026LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L026_A0", "L026_A1", "L026_A2", "L026_A3"});
    return flow;
}

// The main camera with the page, and the virtual cameras the flow switches between.
LevelCameraRig AddCameraRig(L026LevelFlow& flow) {
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.85f, 0.86f, 0.92f, 1));
    // Moonlight ink: the title and the page number lie on the dark night wall and floor.
    Scenes::Templates::AddLevelPage(rig, flow, {.titleColor = Color(0.95f, 0.93f, 0.82f, 1), .pageColor = Color(0.95f, 0.93f, 0.82f, 1)});
    rig.frame->SetClipValue(1.0f);
    auto& introCam = Scenes::Templates::AddVirtualCamera(rig, "VcamIntro", {-8.0f, 4.5f, -10}, 7.0f);
    introCam.SetPriority(5);
    auto& playCam = Scenes::Templates::AddVirtualCamera(rig, "VcamInteraction", {0, kViewCentreY, -10}, 9.0f);
    playCam.SetPriority(10);
    playCam.gameObject().SetActive(false);
    flow.vCamInteraction = &playCam.gameObject();
    auto& spotCam = Scenes::Templates::AddVirtualCamera(rig, "VcamSpot", {kBedroomX - 2.0f, 3.5f, -10}, 6.0f);
    spotCam.SetPriority(30);
    spotCam.gameObject().SetActive(false);
    flow.vCamSpot = &spotCam.gameObject();
    // The climb's three close views, one over each stretch of the course (see its areas below):
    // the stretch towards the hall door with the zones, the pot's start, and the way to the
    // parents' sight.
    engine::GameObject* climbCams[3];
    for (int i = 0; i < 3; ++i) {
        const float x = kClimbStretchFromX[i] + kClimbStretchFromX[i + 1];
        auto& cam = Scenes::Templates::AddVirtualCamera(rig, "VcamGoi" + std::to_string(i + 1), {x * 0.5f, 4.0f, -10}, 6.0f);
        cam.SetPriority(20);
        cam.gameObject().SetActive(false);
        climbCams[i] = &cam.gameObject();
    }
    flow.vCamGoi1 = climbCams[0];
    flow.vCamGoi2 = climbCams[1];
    flow.vCamGoi3 = climbCams[2];
    // The closing view keeps to the house (its view is as wide as the house's frame).
    auto& endCam = Scenes::Templates::AddVirtualCamera(rig, "VcamEnd", {0.0f, kViewCentreY, -10}, 9.0f);
    endCam.SetPriority(40);
    endCam.gameObject().SetActive(false);
    flow.vCamEnd = &endCam.gameObject();
    return rig;
}

// The house at night: its wall, the floors with the end walls, and the phone's side table.
engine::GameObject& AddHouse() {
    auto& house = engine::GameObject::Create("House");
    AddProp("l026_hall_wall_night_blue", &house.transform(), {0, 7.0f, 0}, {31.0f, 14.0f}, -50).SetColor(Color(0.45f, 0.5f, 0.85f, 1));
    AddProp("l026_floor_planks_umber", &house.transform(), {0, -1.5f, 0}, {31.0f, 3.0f}, -49);
    AddProp("l026_window_moonlight", &house.transform(), {8.5f, 8.0f, 0}, {2.6f, 3.0f}, -45);
    // Two floor pieces meeting under the bedroom: Adam stands across both there.
    Floor("FloorWest", house.transform(), -kHallHalfLength, kBedroomX);
    Floor("FloorEast", house.transform(), kBedroomX, kHallHalfLength);
    // The house's end walls, just past the floor's two ends: no walk or jump takes Adam (or the
    // climbing pot, or a shell) off the floor, so he is always back on it when the level ends.
    for (const float x : {-kHallHalfLength - 0.5f, kHallHalfLength + 0.5f}) {
        auto& wall = Place(x < 0 ? "HouseWallWest" : "HouseWallEast", &house.transform(), {x, 10.0f, 0});
        wall.SetLayer(kFloorLayer);
        wall.AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 20.0f});
    }
    AddProp("l026_side_table_walnut", &house.transform(), {kPhone.x, 0.6f, 0}, {1.6f, 1.2f}, -10);
    AddProp("l026_phone_on_table_lit", &house.transform(), kPhone, {0.6f, 0.35f}, -9);
    return house;
}

// The introduction: the close-up of Adam's phone ringing in the dark, hung before the camera;
// the split slides it off to the left and the house shows whole. The phone's ringing waits for
// "Introduction".
void AddIntroPanel(const LevelCameraRig& rig, L026LevelFlow& flow) {
    auto& intro = Place("IntroPanel", &rig.camera->transform(), {0, 0, 10});
    const char* front = Brinvale::Constants::SortingLayerName::Front;
    auto& introDark = AddProp("l026_intro_bedroom_dark_indigo", &intro.transform(), {0, 0, 0}, {32.0f, 18.0f}, 100);
    introDark.SetSortingLayerName(front);
    introDark.SetColor(Color(0.3f, 0.3f, 0.5f, 1));
    AddProp("l026_intro_pillow_grey", &intro.transform(), {-7.0f, -4.0f, 0}, {9.0f, 3.0f}, 101).SetSortingLayerName(front);
    auto& phoneObject = Place("Phone", &intro.transform(), {2.0f, -0.5f, 0});
    AddProp("l026_intro_phone_body_black", &phoneObject.transform(), {0, 0, 0}, {4.0f, 7.0f}, 102).SetSortingLayerName(front);
    AddProp("l026_intro_phone_screen_lit", &phoneObject.transform(), {0, 0.2f, 0}, {3.4f, 5.8f}, 103).SetSortingLayerName(front);
    AddProp("l026_intro_message_bubble_green", &phoneObject.transform(), {0, 1.2f, 0}, {2.8f, 1.4f}, 104).SetSortingLayerName(front);
    auto phoneController = std::make_shared<engine::AnimatorController>("L026PhoneRing");
    auto ring = std::make_shared<engine::AnimationClip>("L026PhoneRing", 0.4f, true);
    ring->SetCurve("", engine::AnimatedProperty::LocalRotationZ, {{0, -6}, {0.2f, 6}, {0.4f, -6}});
    phoneController->AddLayer("Base Layer").AddState("L026PhoneRing", ring);
    auto& phoneAnimator = phoneObject.AddComponent<engine::Animator>();
    phoneAnimator.SetController(phoneController);
    phoneObject.AddComponent<PhoneController>().introAnimation = &phoneAnimator;
    flow.cutsceneControl.cutscene1 = &intro.transform();
    flow.cutsceneControl.cutscene1SplitX = -34.0f;
    flow.cutsceneControl.cutscene1EndX = -34.0f;
}

// The parents' bedroom: the lamplight, the television, the parents, their door and their sight.
void AddBedroom(engine::GameObject& house) {
    auto& bedroom = Place("Bedroom", &house.transform(), {kBedroomX, 0, 0});
    // The lit room reaches far enough right for Dad at rest beside the television.
    constexpr float roomMiddle = (kBedroomLeftX + kBedroomRightX) * 0.5f - kBedroomX;
    constexpr float roomWidth = kBedroomRightX - kBedroomLeftX;
    auto& light = AddProp("l026_bedroom_lamplight_amber", &bedroom.transform(), {roomMiddle, 2.6f, 0}, {roomWidth, 5.2f}, -40);
    light.SetColor(Color(1.0f, 0.85f, 0.5f, 1));
    auto& tv = Place("Television", &bedroom.transform(), {1.5f, 1.0f, 0});
    AddProp("l026_television_case", &tv.transform(), {0, 0, 0}, {1.4f, 1.1f}, -30);
    AddProp("Screen", &tv.transform(), {0, 0.05f, 0}, {1.1f, 0.8f}, -29).SetColor(Color(0.6f, 0.85f, 1.0f, 1));
    auto& tvAnimator = ToggleAnimator(tv, "L026Television", ParentsController::kTurnOffTvTrigger, "Screen", true);
    auto& parentsObject = Place("Parents", &bedroom.transform(), {-0.8f, 1.6f, 0});
    auto& parentsPicture = AddProp("ParentsPicture", &parentsObject.transform(), {0, 0, 0}, {2.6f, 1.8f}, -28);
    auto watching = Picture("l026_parents_watching_tv", {2.6f, 1.8f});
    auto startled = Picture("l026_parents_startled_red", {2.6f, 1.8f});
    parentsPicture.SetSprite(watching);
    auto& pulse = parentsPicture.gameObject().AddComponent<Codes::Levels::Common::IdleScaleControl>();
    pulse.scaleIntensity = {0.04f, 0.06f, 0};
    pulse.scaleFrequency = 14.0f;
    pulse.multiply = 0.0f;
    pulse.SetEnabled(false);
    auto& markObject = Place("SurpriseMark", &parentsObject.transform(), {0.6f, 1.8f, 0});
    auto& mark = markObject.AddComponent<SurpriseVfxControl>();
    mark.bubble = &AddProp("l026_surprise_bubble_white", &markObject.transform(), {0, 0, 0}, {1.0f, 1.0f}, 60).transform();
    mark.exclamation = &AddProp("l026_surprise_mark_red", &markObject.transform(), {0, 0, 0}, {0.25f, 0.75f}, 61).transform();
    auto& doorway = Place("BedroomDoor", &bedroom.transform(), {0, 0, 0});
    // The closed door hides the whole room, Dad at rest in it too (his bedroom order is -10).
    AddProp("ClosedDoor", &doorway.transform(), {roomMiddle, 2.6f, 0}, {roomWidth, 5.2f}, -9).SetColor(Color(0.35f, 0.25f, 0.2f, 1));
    auto& doorAnimator = ToggleAnimator(doorway, "L026BedroomDoor", ParentsController::kCloseDoorTrigger, "ClosedDoor", false);
    auto& sight = Place("ParentsSight", &house.transform(), kParentsSight);
    auto& sightArea = sight.AddComponent<engine::PolygonCollider2D>();
    sightArea.SetPoints({{-kSightHalfWidth, 0}, {kSightHalfWidth, 0}, {kSightHalfWidth + 0.6f, 3.5f}, {-kSightHalfWidth - 0.6f, 3.5f}});
    sightArea.SetIsTrigger(true);
    AddProp("l026_sight_glow_pale", &sight.transform(), {0, 0.1f, 0}, {2 * kSightHalfWidth, 0.2f}, -8).SetColor(Color(1, 0.95f, 0.7f, 0.6f));
    auto& parents = bedroom.AddComponent<ParentsController>();
    parents.parentSpotTrigger = &sightArea;
    parents.parentRenderer = &parentsPicture;
    parents.parentIdleScaleControl = &pulse;
    parents.parentSurpriseVfxControl = &mark;
    parents.watchTVSprite = watching;
    parents.spotSprite = startled;
    parents.parentRoomLightRenderer = &light;
    parents.doorAnimator = &doorAnimator;
    parents.televisionAnimator = &tvAnimator;
}

// Adam's object and the parts that carry his colliders, his input, his mover and his reach.
struct AdamBody {
    engine::GameObject* adam = nullptr;
    Codes::Modules::InputSystem::GameInput* input = nullptr;
    Codes::Levels::Common::Characters::Mover::DefaultSpinePlatformMoverController* mover = nullptr;
    Codes::Modules::InteractableSystem::Actors::InteractableActor* interactor = nullptr;
    engine::BoxCollider2D* feetBox = nullptr;
};

AdamBody AddAdamBody() {
    const int player = Layer::LayerId::Player;
    auto& adam = Place("Adam", nullptr, kAdamStart);
    adam.SetLayer(player);
    auto& body = adam.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(3.0f);
    body.SetFreezeRotation(true);
    auto& reach = adam.AddComponent<engine::CircleCollider2D>();
    reach.SetRadius(0.7f);
    reach.SetOffset({0, kAdamTriggerY});
    reach.SetIsTrigger(true);
    auto& input = adam.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& probe = Place("GroundCheck", &adam.transform(), {0, 0, 0});
    auto& mover = adam.AddComponent<Codes::Levels::Common::Characters::Mover::DefaultSpinePlatformMoverController>();
    mover.rb2d = &body;
    mover.groundCheck = &probe.transform();
    mover.whatIsGround = 1 << kFloorLayer;
    mover._runSpeed = 250.0f;
    mover._jumpForce = 900.0f;
    auto& interactor = adam.AddComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
    interactor.filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedXY;
    Scenes::Templates::AddHintThinkingBubble(interactor, 5.4f);
    auto& bodyPart = Place("Body", &adam.transform(), {0, 0, 0});
    bodyPart.SetLayer(player);
    auto& bodyBox = bodyPart.AddComponent<engine::BoxCollider2D>();
    bodyBox.SetSize({0.9f, 3.0f});
    bodyBox.SetOffset({0, 1.5f});
    auto slippery = std::make_shared<engine::PhysicsMaterial2D>();
    slippery->friction = 0;
    bodyBox.SetSharedMaterial(slippery);
    bodyPart.AddComponent<AdamBodyLocator>();
    auto& head = Place("Head", &adam.transform(), {0, 4.0f, 0});
    head.SetLayer(player);
    auto& headCircle = head.AddComponent<engine::CircleCollider2D>();
    headCircle.SetRadius(0.45f);
    headCircle.SetIsTrigger(true);
    head.AddComponent<AdamHeadLocator>();
    auto& feet = Place("Feet", &adam.transform(), {0, 0, 0});
    feet.SetLayer(player);
    auto& feetBox = feet.AddComponent<engine::BoxCollider2D>();
    feetBox.SetSize({0.6f, 0.2f});
    feetBox.SetIsTrigger(true);
    return {&adam, &input, &mover, &interactor, &feetBox};
}

// Adam's skeleton figure with the hands' targets; gives the figure's renderer.
engine::Renderer* AddAdamFigure(const AdamBody& parts) {
    auto& adam = *parts.adam;
    auto& mover = *parts.mover;
    auto& feetBox = *parts.feetBox;
    auto* spine = Scenes::Templates::SkeletonFigure<Spine::SneakOutSpineController>(
        adam, {.level = "L026", .skeleton = "Adam_SkeletonData", .skin = "Adam_Young_Default", .sortingOrder = 40, .scale = kAdamScale});
    mover.spineController = spine;
    engine::Renderer* figureRenderer = nullptr;
    if (spine) {
        spine->groundTrigger = &feetBox;
        auto& look = spine->gameObject();
        figureRenderer = look.GetComponent<engine::SkeletonAnimation>();
        if (figureRenderer) figureRenderer->SetMaterial(std::make_shared<engine::Material>());
        // The hands' targets: rest (the skeleton's own), the jump pose (thrown up) and the point
        // the far hand swings out through.
        const struct {
            const char* bone;
            Vector3 rest, jump;
        } hands[] = {{"hand_far_target", {-0.04f, 0.97f, 0}, {0.35f, 2.0f, 0}}, {"hand_near_target", {0.04f, 0.97f, 0}, {-0.3f, 2.05f, 0}}};
        for (const auto& hand : hands) {
            auto& target = Place(std::string("IK_") + hand.bone, &look.transform(), hand.rest);
            auto& link = target.AddComponent<engine::SkeletonBoneLink>();
            link.SetMode(engine::SkeletonBoneLinkMode::Override);
            link.SetBone(hand.bone);
            spine->ikOverrides.emplace_back(&target.transform());
            spine->baseIkPositions.emplace_back(&Place(std::string("Rest_") + hand.bone, &look.transform(), hand.rest).transform());
            spine->jumpIkPositions.emplace_back(&Place(std::string("Jump_") + hand.bone, &look.transform(), hand.jump).transform());
        }
        spine->swingPoint = &Place("SwingPoint", &look.transform(), {-0.6f, 1.6f, 0}).transform();
    }
    return figureRenderer;
}

// Adam's controller with his scripted walks, his smoke puffs and his smoke bomb.
void AddAdamActor(engine::GameObject& house, const AdamBody& parts, engine::Renderer* figureRenderer) {
    auto& adam = *parts.adam;
    auto& actor = adam.AddComponent<SneakOutMainActorController>();
    actor.inputController = parts.input;
    actor.moverController = parts.mover;
    actor.interactableActor = parts.interactor;
    actor.adamRenderer = figureRenderer;
    actor.introWalk = &WalkSpot("IntroWalkEnd", kWalkInEnd, Face::Right, true);
    actor.returnRun = &WalkSpot("ReturnRunEnd", kAdamStart, Face::Right, false);
    actor.endWalk = &WalkSpot("EndWalkEnd", kEndWalkTarget, Face::Right, true);
    actor.startWalkEndPos = actor.introWalk->moveTarget.get();
    auto& poofs = Place("PoofContainer", &house.transform(), {0, 0, 0});
    actor.poofContainer = &poofs.transform();
    actor.poofPoint = &Place("PoofPoint", &adam.transform(), {0, 2.0f, 0}).transform();
    actor.poofVFX = std::make_shared<engine::Prefab>("L026AdamPoof", [](engine::GameObject& root) { Puff(root, 70).Play(); });
    auto& bomb = AddProp("l026_smoke_bomb_black", &adam.transform(), {0, 0, 0}, {0.4f, 0.4f}, 45);
    actor.smokeBomb = &bomb.transform();
    actor.smokeBombTarget = &Place("SmokeBombTarget", &adam.transform(), {1.6f, 0.2f, 0}).transform();
}

// Adam, who sneaks out.
engine::GameObject& AddAdam(engine::GameObject& house) {
    const AdamBody parts = AddAdamBody();
    auto* figureRenderer = AddAdamFigure(parts);
    AddAdamActor(house, parts, figureRenderer);
    return *parts.adam;
}

// The hall box, and the box Adam wears.
void AddHallBox(engine::GameObject& house, engine::GameObject& adam) {
    auto& hallBox = Place("HallBox", &house.transform(), kHallBox);
    hallBox.SetLayer(Layer::LayerId::Interactables);
    AddProp("l026_cardboard_box_tan", &hallBox.transform(), {0, 1.5f, 0}, {2.8f, 3.0f}, 10);
    auto& boxTouch = Trigger(hallBox, {2.8f, 3.0f});
    boxTouch.SetOffset({0, 1.5f});
    auto& boxItem = hallBox.AddComponent<Interaction::HallItemInteraction>();
    boxItem.hallItemType = EHallItemType::Box;
    boxItem.hintIconKeyName = "Grab";
    auto& boxPoofObject = Place("BoxPoof", &house.transform(), kHallBox + Vector3{0, 1.5f, 0});
    auto& box = house.AddComponent<BoxController>();
    box.boxTransform = &hallBox.transform();
    box.boxPoof = &Puff(boxPoofObject, 70);
    auto& wornHolder = Place("WornBoxHolder", &adam.transform(), {0, 0, 0});
    auto& worn = Place("WornBox", &wornHolder.transform(), {0, kCoverIdleY, 0});
    auto& wornPicture = AddProp("l026_cardboard_box_worn_tan", &worn.transform(), {0, 1.5f, 0}, {2.8f, 3.0f}, 46);
    auto& sway = wornPicture.gameObject().AddComponent<Codes::Levels::Common::TweenAnim::IdleSwingControl>();
    sway.useLocalRotation = true;
    sway.rotateIntensity = {0, 0, 5.0f};
    sway.rotateFrequency = 14.0f;
    sway.multiply = 0.0f;
    sway.SetEnabled(false);
    auto& wornPoofObject = Place("WornBoxPoof", &house.transform(), {0, 0, 0});
    auto& cover = wornHolder.AddComponent<CoverBodyItemController>();
    cover.itemTransform = &worn.transform();
    cover.idleSwingControl = &sway;
    cover.resetPoof = &Puff(wornPoofObject, 70);
    cover.coverType = EHallItemType::Box;
    cover.idleY = kCoverIdleY;
    cover.hoverY = kCoverHoverY;
}

// The hall pot with its plant.
void AddHallPot(engine::GameObject& house) {
    auto& hallPot = Place("HallPot", &house.transform(), kHallPot);
    hallPot.SetLayer(Layer::LayerId::Interactables);
    // The hammer lands in the pot through this area (on the pot controller's own object).
    auto& potCatch = Trigger(hallPot, {1.4f, 1.4f});
    potCatch.SetOffset({0, 0.7f});
    auto& potObject = Place("Pot", &hallPot.transform(), {0, 0, 0});
    potObject.SetLayer(Layer::LayerId::Interactables);
    auto& potPicture = AddProp("l026_flower_pot_terracotta", &potObject.transform(), {0, 0.6f, 0}, {1.2f, 1.2f}, 12);
    auto& potTouch = Trigger(potObject, {1.2f, 1.2f});
    potTouch.SetOffset({0, 0.6f});
    auto& potItem = potObject.AddComponent<Interaction::HallItemInteraction>();
    potItem.hallItemType = EHallItemType::Pot;
    potItem.hintIconKeyName = "Grab";
    auto& plant = Place("Plant", &potObject.transform(), {0, 1.2f, 0});
    AddProp("PlantLeaves", &plant.transform(), {0, 0.6f, 0}, {1.0f, 1.3f}, 11).SetColor(Color(0.25f, 0.65f, 0.3f, 1));
    auto& plantAnimator = PlantAnimator(plant, "PlantLeaves");
    // Where Adam stands to touch the pot from its left (coming back from the hall, the box would
    // be nearer than the pot).
    auto& potSpot = Place("PotSpot", &house.transform(), kHallPot + Vector3{-1.3f, 0, 0});
    Trigger(potSpot, {0.2f, 1.0f}).SetOffset({0, 0.5f});
    auto& potPoofObject = Place("PotPoof", &house.transform(), kHallPot + Vector3{0, 0.6f, 0});
    auto& plantPoofObject = Place("PlantPoof", &house.transform(), kHallPot + Vector3{0, 1.8f, 0});
    auto& plantInPotPoofObject = Place("PlantInPotPoof", &house.transform(), kHallPot + Vector3{0, 1.2f, 0});
    auto cracked = Picture("l026_flower_pot_cracked_grey", {1.2f, 1.2f});
    auto& pot = hallPot.AddComponent<PotController>();
    pot.plantAnimator = &plantAnimator;
    pot.potPoof = &Puff(potPoofObject, 70);
    pot.plantPoof = &Puff(plantPoofObject, 70);
    pot.plantInPotPoof = &Puff(plantInPotPoofObject, 70);
    pot.plantTransform = &plant.transform();
    pot.potTransform = &potObject.transform();
    pot.potRenderer = &potPicture;
    pot.crackedSprite = cracked;
}

// The pot Adam wears.
void AddWornPot(engine::GameObject& house, engine::GameObject& adam) {
    auto& wornPotHolder = Place("WornPotHolder", &adam.transform(), {0, 0, 0});
    auto& wornPot = Place("WornPot", &wornPotHolder.transform(), {0, kCoverIdleY, 0});
    auto& wornPotPicture = AddProp("l026_flower_pot_worn_terracotta", &wornPot.transform(), {0, 1.2f, 0}, {2.0f, 2.4f}, 46);
    wornPotPicture.transform().SetLocalEulerAngles({0, 0, 180});
    auto& potSway = wornPotPicture.gameObject().AddComponent<Codes::Levels::Common::TweenAnim::IdleSwingControl>();
    potSway.useLocalRotation = true;
    potSway.originalRotation = {0, 0, 180};
    potSway.rotateIntensity = {0, 0, 5.0f};
    potSway.rotateFrequency = 14.0f;
    potSway.multiply = 0.0f;
    potSway.SetEnabled(false);
    auto& wornPotPoofObject = Place("WornPotPoof", &house.transform(), {0, 0, 0});
    auto& potCover = wornPotHolder.AddComponent<PotCoverItemController>();
    potCover.itemTransform = &wornPot.transform();
    potCover.idleSwingControl = &potSway;
    potCover.resetPoof = &Puff(wornPotPoofObject, 70);
    potCover.coverType = EHallItemType::Pot;
    potCover.idleY = kCoverIdleY;
    potCover.hoverY = kCoverHoverY;
    potCover.potRenderer = &wornPotPicture;
    potCover.crackedSprite = Picture("l026_flower_pot_worn_cracked_grey", {2.0f, 2.4f});
}

// A shell the question cube gives: it rolls along the shelf, turning at its walls.
std::shared_ptr<engine::Prefab> ShellItem(const Vector3& itemStart, const std::shared_ptr<engine::Prefab>& itemPuff) {
    return std::make_shared<engine::Prefab>("L026Shell", [itemStart, itemPuff](engine::GameObject& root) {
        root.transform().SetPosition(itemStart);
        root.SetLayer(Layer::LayerId::L026Ball);
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(2.0f);
        body.SetFreezeRotation(true);
        auto& solid = root.AddComponent<engine::CircleCollider2D>();
        solid.SetRadius(0.3f);
        auto smooth = std::make_shared<engine::PhysicsMaterial2D>();
        smooth->friction = 0;
        solid.SetSharedMaterial(smooth);
        auto& sensor = Place("ShellSensor", &root.transform(), {0, 0, 0});
        sensor.SetLayer(Layer::LayerId::L026Ball);
        auto& sense = sensor.AddComponent<engine::CircleCollider2D>();
        sense.SetRadius(0.35f);
        sense.SetIsTrigger(true);
        AddProp("l026_shell_green", &root.transform(), {0, 0, 0}, {0.6f, 0.6f}, 32);
        auto& shell = root.AddComponent<ShellController>();
        shell.col = &solid;
        shell.rb2d = &body;
        shell.shellTrigger = &sense;
        shell.poofVFX = itemPuff;
        shell.xInitialVel = 3.0f;
        shell.yInitialVel = 3.0f;
    });
}

// The hammer the question cube gives.
std::shared_ptr<engine::Prefab> HammerItem(const Vector3& itemStart, const std::shared_ptr<engine::Prefab>& itemPuff,
                                           const std::shared_ptr<engine::Prefab>& confetti) {
    return std::make_shared<engine::Prefab>("L026Hammer", [itemStart, itemPuff, confetti](engine::GameObject& root) {
        root.transform().SetPosition(itemStart);
        root.SetLayer(Layer::LayerId::L026Ball);
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(1.0f);
        auto& sense = root.AddComponent<engine::BoxCollider2D>();
        sense.SetSize({0.8f, 0.8f});
        sense.SetIsTrigger(true);
        AddProp("l026_hammer_head_steel", &root.transform(), {0, 0.25f, 0}, {0.8f, 0.35f}, 33);
        AddProp("l026_hammer_handle_wood", &root.transform(), {0, -0.15f, 0}, {0.15f, 0.6f}, 33);
        auto& hammer = root.AddComponent<HammerController>();
        hammer.col = &sense;
        hammer.rb2d = &body;
        hammer.poofVFX = itemPuff;
        hammer.confettiVFX = confetti;
        hammer.xInitialVel = 0.36f;
        hammer.yInitialVel = 5.0f;
        hammer.angularVelocity = 540.0f;
    });
}

// The question cube, its shelf with the turning walls, and its items.
void AddQuestionCube(engine::GameObject& house) {
    auto& cubeObject = Place("QuestionCube", &house.transform(), kQuestionCube);
    AddProp("l026_question_cube_gold", &cubeObject.transform(), {0, 0, 0}, {1.0f, 1.0f}, 30);
    AddProp("l026_question_mark_brown", &cubeObject.transform(), {0, 0, 0}, {0.3f, 0.6f}, 31);
    auto& hitArea = Place("CubeHitArea", &cubeObject.transform(), {0, -0.7f, 0});
    auto& hitBox = Trigger(hitArea, {1.6f, 0.4f});
    auto& items = Place("CubeItems", &house.transform(), {0, 0, 0});
    auto& shelf = Place("ShellShelf", &house.transform(), {(kShelfFromX + kShelfToX) * 0.5f, kShelfTopY - 0.1f, 0});
    shelf.SetLayer(kShelfLayer);
    shelf.AddComponent<engine::BoxCollider2D>().SetSize({kShelfToX - kShelfFromX, 0.2f});
    AddProp("l026_shelf_board_walnut", &shelf.transform(), {0, 0, 0}, {kShelfToX - kShelfFromX, 0.2f}, 8);
    for (const float x : {kShelfFromX + 0.3f, kShelfToX - 0.3f}) {
        auto& wall = Place("ShellTurn", &house.transform(), {x, kShelfTopY + 0.5f, 0});
        wall.SetLayer(kShelfLayer);
        Trigger(wall, {0.2f, 1.0f});
        wall.AddComponent<ShellBounceTriggerLocator>();
        AddProp("l026_shelf_bracket_walnut", &wall.transform(), {0, 0, 0}, {0.2f, 1.0f}, 8);
    }
    auto itemPuff = std::make_shared<engine::Prefab>("L026ItemPoof", [](engine::GameObject& root) {
        Puff(root, 70).Play();
        engine::Destroy(&root, 1.0f);
    });
    const Vector3 itemStart = kQuestionCube + Vector3{0, 0.9f, 0};
    auto shellItem = ShellItem(itemStart, itemPuff);
    auto confetti = std::make_shared<engine::Prefab>("L026Confetti", [](engine::GameObject& root) {
        auto& ps = Puff(root, 71);
        ps.main.startColor = Color(1.0f, 0.8f, 0.2f, 1);
        ps.Play();
        engine::Destroy(&root, 1.0f);
    });
    auto hammerItem = HammerItem(itemStart, itemPuff, confetti);
    auto& cube = cubeObject.AddComponent<QuestionCubeController>();
    cube.hitTrigger = &hitBox;
    cube.shellItem = shellItem;
    cube.hammerItem = hammerItem;
    cube.itemContainer = &items.transform();
    // Where Adam stands to jump into the cube (right of it, so its items go left: the hammer drops
    // into the pot below).
    auto& cubeSpot = Place("CubeSpot", &house.transform(), kCubeSpot);
    Trigger(cubeSpot, {0.2f, 1.0f}).SetOffset({0, 0.5f});
}

// A one-shot effect of the climb, a puff in `colour`.
std::shared_ptr<engine::Prefab> ClimbEffect(const char* name, Color colour) {
    return std::make_shared<engine::Prefab>(name, [colour](engine::GameObject& root) {
        auto& ps = Puff(root, 72);
        ps.main.startColor = colour;
        ps.Play();
        engine::Destroy(&root, 1.0f);
    });
}

// The climbing pot under the climb's rig, with Adam in it and the hammer's handle.
struct ClimbPot {
    engine::Rigidbody2D* body = nullptr;
    engine::Collider2D* sensor = nullptr;
    Codes::Levels::Common::TweenAnim::IdleShakeControl* shake = nullptr;
    Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController* inPot = nullptr;
    engine::Transform* handle = nullptr;
};

ClimbPot AddClimbPot(engine::GameObject& rigObject) {
    auto& climbPot = Place("ClimbPot", &rigObject.transform(), {0, 0.05f, 0});
    climbPot.SetLayer(kClimbLayer);
    auto& potBody = climbPot.AddComponent<engine::Rigidbody2D>();
    potBody.SetFreezeRotation(true);
    potBody.SetGravityScale(1.0f);
    potBody.SetDrag(0.5f);
    auto& potSolid = climbPot.AddComponent<engine::BoxCollider2D>();
    potSolid.SetSize({1.2f, 1.2f});
    potSolid.SetOffset({0, 0.6f});
    climbPot.AddComponent<PotLocator>();
    auto& potSensorObject = Place("PotSensor", &climbPot.transform(), {0, 0, 0});
    potSensorObject.SetLayer(kClimbLayer);
    auto& potSensor = Trigger(potSensorObject, {1.0f, 1.0f});
    potSensor.SetOffset({0, 0.6f});
    auto& shaking = Place("ClimbPotShake", &climbPot.transform(), {0, 0, 0});
    AddProp("l026_flower_pot_climb_terracotta", &shaking.transform(), {0, 0.6f, 0}, {1.2f, 1.2f}, 52);
    auto& shake = shaking.AddComponent<Codes::Levels::Common::TweenAnim::IdleShakeControl>();
    shake.shakeIntensity = 0.08f;
    shake.shakeFrequency = 30.0f;
    shake.multiply = 0.0f;
    shake.SetEnabled(false);
    auto* inPot = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController>(
        shaking, {.level = "L026", .skeleton = "Adam_SkeletonData", .skin = "Adam_Young_Default", .sortingOrder = 50, .scale = 1.1f, .at = {0, 0.3f, 0}});
    auto& handle = Place("HammerHandle", &climbPot.transform(), {0, 1.4f, 0});
    AddProp("l026_hammer_handle_long_wood", &handle.transform(), {0.5f, 0, 0}, {1.0f, 0.1f}, 53);
    return {&potBody, &potSensor, &shake, inPot, &handle.transform()};
}

// The hammer's head under the climb's rig, with its two spikes and its sensor.
struct ClimbHammer {
    engine::Rigidbody2D* body = nullptr;
    engine::Collider2D* spikes[2] = {};
    engine::Collider2D* sensor = nullptr;
};

ClimbHammer AddClimbHammer(engine::GameObject& rigObject) {
    ClimbHammer parts;
    // The hammer head rests on the floor right of the pot (towards the parents): pushed down and
    // on to the right it hooks there and levers the pot left, to the zones.
    auto& hammerHead = Place("ClimbHammer", &rigObject.transform(), kClimbHammerStart);
    hammerHead.SetLayer(kClimbLayer);
    auto& headBody = hammerHead.AddComponent<engine::Rigidbody2D>();
    headBody.SetGravityScale(1.0f);
    headBody.SetMass(0.5f);
    hammerHead.AddComponent<engine::CircleCollider2D>().SetRadius(0.25f);
    AddProp("l026_hammer_head_climb_steel", &hammerHead.transform(), {0, 0, 0}, {0.5f, 0.5f}, 54);
    engine::Collider2D* spikes[2];
    for (int i = 0; i < 2; ++i) {
        auto& spike = Place("Spike" + std::to_string(i + 1), &hammerHead.transform(), {0.3f, i == 0 ? 0.12f : -0.12f, 0});
        spike.SetLayer(kClimbLayer);
        auto& point = spike.AddComponent<engine::CircleCollider2D>();
        point.SetRadius(0.12f);
        point.SetIsTrigger(true);
        AddProp("l026_hammer_spike_steel", &spike.transform(), {0, 0, 0}, {0.2f, 0.2f}, 55);
        spikes[i] = &point;
    }
    auto& headSensorObject = Place("HammerSensor", &hammerHead.transform(), {0, 0, 0});
    headSensorObject.SetLayer(kClimbLayer);
    auto& headSensor = headSensorObject.AddComponent<engine::CircleCollider2D>();
    headSensor.SetRadius(0.35f);
    headSensor.SetIsTrigger(true);
    parts.body = &headBody;
    parts.spikes[0] = spikes[0];
    parts.spikes[1] = spikes[1];
    parts.sensor = &headSensor;
    return parts;
}

// The climb: Adam in the pot with the hammer, on the hall floor, and the zones on its course.
void AddClimb(engine::GameObject& house) {
    auto& rigObject = Place("ClimbRig", &house.transform(), kHallPot);
    rigObject.SetLayer(kClimbLayer);
    const ClimbPot pot = AddClimbPot(rigObject);
    const ClimbHammer hammer = AddClimbHammer(rigObject);
    auto& climb = rigObject.AddComponent<AdamInPotViewController>();
    climb.hammerRigidBody = hammer.body;
    climb.potRigidbody = pot.body;
    climb.spikeCollider1 = hammer.spikes[0];
    climb.spikeCollider2 = hammer.spikes[1];
    climb.hammerTrigger = hammer.sensor;
    climb.potTrigger = pot.sensor;
    climb.particleContainer = &Place("ClimbEffects", &house.transform(), {0, 0, 0}).transform();
    climb.potShakeControl = pot.shake;
    climb.spineController = pot.inPot;
    climb.hammerAimOverride = &Place("HammerAim", &rigObject.transform(), kClimbHammerStart).transform();
    climb.hammerHandleOverride = pot.handle;
    climb.hammerImpactWeak = ClimbEffect("L026HammerImpactWeak", Color(0.8f, 0.8f, 0.8f, 0.9f));
    climb.hammerImpactStrong = ClimbEffect("L026HammerImpactStrong", Color(1.0f, 0.9f, 0.5f, 1));
    climb.potSlide = ClimbEffect("L026PotSlide", Color(0.7f, 0.6f, 0.5f, 0.8f));
    climb.potImpactLand = ClimbEffect("L026PotImpactLand", Color(0.9f, 0.7f, 0.5f, 1));
    climb.tuning.hammerDistance = {1.0f, 3.0f};
    climb.hammerScaleMult = 1.0f;
    climb.hammerScaleOffset = 1.0f;
    // The zones, one lever to the left of the pot: first the eligibility zone, then the one
    // where the pot breaks by itself. Nothing lies between the pot and the parents' sight on its
    // right: a pot levered there and left in sight is broken by them.
    auto& eligible = Place("ClimbEligibleZone", &house.transform(), {kEligibleZoneX, 1.5f, 0});
    Trigger(eligible, {0.2f, 3.0f});
    eligible.AddComponent<GettingOverItAchievementEligibilityTriggerLocator>().eligible = true;
    auto& breaking = Place("ClimbAutoShatterZone", &house.transform(), {kAutoShatterZoneX, 1.5f, 0});
    Trigger(breaking, {0.2f, 3.0f});
    breaking.AddComponent<AutoShatterTriggerLocator>();
    AddProp("l026_rug_edge_red", &house.transform(), {kAutoShatterZoneX - 0.3f, 0.02f, 0}, {0.8f, 0.06f}, -5);
}

// The shards of a shattered pot.
void AddPotShatter(engine::GameObject& house) {
    auto& shatterObject = Place("PotShatter", &house.transform(), kHallPot);
    auto& shatter = shatterObject.AddComponent<ShatterController>();
    for (int i = 0; i < 4; ++i) {
        auto& piece = Place("PotPiece" + std::to_string(i + 1), &shatterObject.transform(), {0, 0.6f, 0});
        piece.SetLayer(kClimbLayer);
        auto& pieceBody = piece.AddComponent<engine::Rigidbody2D>();
        pieceBody.SetGravityScale(2.0f);
        pieceBody.SetDrag(0.5f);
        piece.AddComponent<engine::BoxCollider2D>().SetSize({0.35f, 0.25f});
        auto& shard = AddProp("l026_pot_shard_terracotta", &piece.transform(), {0, 0, 0}, {0.35f, 0.25f}, 56);
        shard.SetColor(Color(1, 1, 1, 0));
        auto& potPiece = piece.AddComponent<PotPiece>();
        potPiece.pieceRigidbody = &pieceBody;
        potPiece.pieceRenderer = &shard;
        potPiece.velRange = {4.0f, 6.0f};
        potPiece.angularVelRange = {-540.0f, 540.0f};
        shatter.pieceList.emplace_back(&potPiece);
    }
    shatter.circleOffset = {0.0f, 90.0f};
}

// The black-out over the view.
void AddBlackOut(const LevelCameraRig& rig) {
    const char* front = Brinvale::Constants::SortingLayerName::Front;
    auto& fadeObject = Place("FadeToBlack", &rig.camera->transform(), {0, 0, 9});
    auto& black = AddProp("l026_black_filter", &fadeObject.transform(), {0, 0, 0}, {40.0f, 24.0f}, 300);
    black.SetSortingLayerName(front);
    black.SetColor(Color(0, 0, 0, 0));
    fadeObject.AddComponent<FadeToBlackController>().filter = &black;
}

// Dad, who comes to mend a broken pot while the parents are awake.
void AddDad(engine::GameObject& house) {
    auto& dad = Place("Dad", &house.transform(), kDadRest);
    auto& dadGroup = dad.AddComponent<engine::SortingGroup>();
    dadGroup.SetSortingOrder(-10);
    auto* dadSpine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::TableAnimSpineController>(
        dad, {.level = "L026", .skeleton = "Dad_SkeletonData", .skin = "Dad", .sortingOrder = 0, .scale = kAdamScale * 1.1f});
    auto& dadSway = (dadSpine ? dadSpine->gameObject() : dad).AddComponent<Codes::Levels::Common::TweenAnim::IdleSwingControl>();
    dadSway.useLocalRotation = true;
    dadSway.rotateIntensity = {0, 0, 3.0f};
    dadSway.rotateFrequency = 8.0f;
    auto& sparkles = Place("DadFixSparkles", &dad.transform(), {0, 1.0f, 0});
    auto& sparkle = Puff(sparkles, 5);
    sparkle.main.loop = true;
    sparkle.main.startColor = Color(1.0f, 1.0f, 0.6f, 1);
    sparkle.emission.rateOverTime = 12.0f;
    auto& dadController = dad.AddComponent<DadController>();
    dadController.spineController = dadSpine;
    dadController.fixPotPos = &Place("DadFixPotPos", &house.transform(), kFixPotPos).transform();
    dadController.dadReturnWalk1 = &Place("DadReturnWalk1", &house.transform(), {kBedroomX - 0.8f, 0, 0}).transform();
    dadController.dadReturnWalk2 = &Place("DadReturnWalk2", &house.transform(), {kBedroomX + 0.6f, 0, 0}).transform();
    dadController.dadReturnWalk3 = &Place("DadReturnWalk3", &house.transform(), kDadRest).transform();
    dadController.fixSwing = &dadSway;
    dadController.fixVFX = &sparkle;
    dadController.dadSortingGroup = &dadGroup;
}

// The climb cameras' areas, side by side over the course on the hall floor: the pot entering
// one shows its close view, leaving it gives the view back.
void AddClimbCameraAreas(engine::GameObject& house, L026LevelFlow& flow) {
    engine::Collider2D* climbAreas[3];
    for (int i = 0; i < 3; ++i) {
        const float from = kClimbStretchFromX[i], to = kClimbStretchFromX[i + 1];
        auto& area = Place("GoiTrigger" + std::to_string(i + 1), &house.transform(), {(from + to) * 0.5f, 2.5f, 0});
        climbAreas[i] = &Trigger(area, {to - from, 5.0f});
    }
    flow.goiTrigger1 = climbAreas[0];
    flow.goiTrigger2 = climbAreas[1];
    flow.goiTrigger3 = climbAreas[2];
}

}  // namespace

MOMENTS_LEVEL_SCENE("L026") {
    SetUpCollisionLayers();
    auto& flow = AddFlow();
    auto rig = AddCameraRig(flow);
    auto& house = AddHouse();
    AddIntroPanel(rig, flow);
    AddBedroom(house);
    DoorPair(house.transform(), "HallDoor", EDoor::HallDoor, kHallDoor, kHallDoorTrigger, "l026_hall_door_oak");
    DoorPair(house.transform(), "FrontDoor", EDoor::FrontDoor, kFrontDoor, kFrontDoorTrigger, "l026_front_door_green");
    auto& adam = AddAdam(house);
    AddHallBox(house, adam);
    AddHallPot(house);
    AddWornPot(house, adam);
    AddQuestionCube(house);
    AddClimb(house);
    AddPotShatter(house);
    AddBlackOut(rig);
    AddDad(house);
    AddClimbCameraAreas(house, flow);
}
