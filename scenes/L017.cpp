// "L017": the traffic jam. One page split in two panels: on the left the inside of the family
// car (the window with the passing cars beyond it, the crank below it, the door switch, Adam's
// hand), on the right the street seen from above (two upper lanes of free traffic to the left,
// the jam on the lower lanes with the family car, a pavement with three ducks and a pond).
//
// The flow runs the five level states: its introduction tips the opening picture over and turns
// the frame to the car, then enters "Interaction" itself; the jam's release sends "End" (its
// timer counts only in "Interaction"); the graph moves "End" to "Exit" after kEndToExit seconds.
// The hand presses the door switch to let Adam out; the frame turns to the street and the player
// walks him. Nothing else in the graph moves a state.
//
// Layout: see scenes/L017/L017Scene.h. No art exists: every picture is a stand-in named after
// what it shows.
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Audio/GlobalVolumeControl.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultHandMoverController.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/FrameOutline/ClipRectCalculation.h"
#include "Codes/Levels/L017/GamePlay/WindowViewClip.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/Common/FrameOutline/MaskMeshControl.h"
#include "Codes/Levels/L017/Container/Interaction/CarInteractables.h"
#include "Codes/Levels/L017/Container/ViewController/CarInteriorControllers.h"
#include "Codes/Levels/L017/Container/ViewController/DownSideCarsController.h"
#include "Codes/Levels/L017/Container/ViewController/DuckControllers.h"
#include "Codes/Levels/L017/Container/ViewController/StreetControllers.h"
#include "Codes/Levels/L017/Container/ViewController/TrafficControllers.h"
#include "Codes/Levels/L017/GamePlay/Detectors.h"
#include "Codes/Levels/L017/L017LevelFlow.h"
#include "Codes/Levels/L017/WaitForTrafficMainActorController.h"
#include "Codes/Modules/AudioSystem/SoundEventTableDefine.h"
#include "Codes/Modules/AudioSystem/Units/AudioPlayableUnit.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "scenes/L017/L017Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PanelMask.h"

namespace {

using namespace Codes::Levels::L017;
using namespace Codes::Levels::L017::Container;
using namespace Codes::Levels::L017::Container::Interaction;
using namespace Codes::Levels::L017::Container::ViewController;
using namespace Codes::Levels::L017::GamePlay;
using namespace Scenes::L017;
using Codes::Modules::AudioSystem::Units::AudioPlayableWithSelectorUnit;
using namespace Scenes::Templates::BuilderNames;

// ---- the two panels: masks that mark the panel's pixels, and the content that tests them

constexpr int kCarPanel = 1, kStreetPanel = 2;

const std::shared_ptr<engine::Material>& CarContent() {
    static auto m = Scenes::Templates::PanelContent(kCarPanel, "L017CarContent");
    return m;
}
const std::shared_ptr<engine::Material>& StreetContent() {
    static auto m = Scenes::Templates::PanelContent(kStreetPanel, "L017StreetContent");
    return m;
}

// What is seen through the car's side window: drawn in the car's panel and only inside the
// window's opening (WindowViewClip writes the opening's box on it).
const std::shared_ptr<engine::Material>& WindowViewContent() {
    static auto m = Scenes::Templates::PanelContent(kCarPanel, "L017WindowViewContent");
    return m;
}

// A stand-in picture drawn only in the car's panel, or only in the street's.
engine::SpriteRenderer& CarProp(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order) {
    auto& r = AddProp(name, parent, at, size, order);
    r.SetSharedMaterial(CarContent());
    return r;
}
engine::SpriteRenderer& StreetProp(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order) {
    auto& r = AddProp(name, parent, at, size, order);
    r.SetSharedMaterial(StreetContent());
    return r;
}

engine::SpriteRenderer& WindowViewProp(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order) {
    auto& r = AddProp(name, parent, at, size, order);
    r.SetSharedMaterial(WindowViewContent());
    return r;
}

engine::Rigidbody2D& Kinematic(engine::GameObject& go) {
    auto& body = go.AddComponent<engine::Rigidbody2D>();
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    return body;
}

std::shared_ptr<engine::AnimatorController> SplashController() {
    auto controller = std::make_shared<engine::AnimatorController>("L017Droppings");
    controller->AddParameter("Splash", engine::AnimatorControllerParameterType::Trigger);
    controller->AddLayer("Base Layer").AddState("Idle", std::make_shared<engine::AnimationClip>("Idle", 1.0f, true));
    return controller;
}

AudioPlayableWithSelectorUnit& RtpcUnit(const std::string& name, engine::Transform& parent, std::uint32_t parameter) {
    auto& unit = Place(name, &parent, {0, 0, 0}).AddComponent<AudioPlayableWithSelectorUnit>();
    unit.rptcSelector.RtpcId = parameter;
    return unit;
}

// A car of the jam seen from above (street units), facing right. The jam's cars have no front
// trigger: standing, one would take Adam along and never set him down.
engine::GameObject& StreetCar(const std::string& name, engine::Transform* parent, const Vector3& at, const char* colour) {
    auto& car = Place(name, parent, at);
    StreetProp(std::string("l017_car_roof_") + colour, &car.transform(), {0, 0, 0}, {18, 8}, 10);
    StreetProp("l017_car_windscreen_glass", &car.transform(), {4.5f, 0, 0}, {3, 6.5f}, 11);
    return car;
}

// An upper-lane car template (street units; drives to the left: its front on the left side).
std::shared_ptr<engine::Prefab> UpperCarTemplate(const std::string& name, const char* colour) {
    return engine::Prefab::Register("L017/" + name, [colour = std::string(colour)](engine::GameObject& root) {
        // Built at the street's scale: a copy keeps its world size when it joins the street.
        root.transform().SetLocalScale({kStreetScale, kStreetScale, 1});
        StreetProp("l017_car_roof_" + colour, &root.transform(), {0, 0, 0}, {18, 8}, 10);
        StreetProp("l017_car_windscreen_glass", &root.transform(), {-4.5f, 0, 0}, {3, 6.5f}, 11);
        auto& head = Place("CarHead", &root.transform(), {-9.5f, 0, 0});
        Scenes::Templates::Trigger(head, {2, 8});
        head.AddComponent<CarHeadDetector>();
        root.AddComponent<UpSideCarMovement>();
    });
}

std::shared_ptr<engine::Prefab> WindowCarTemplate(const std::string& name, const char* colour) {
    return engine::Prefab::Register("L017/" + name, [colour = std::string(colour)](engine::GameObject& root) {
        root.AddComponent<engine::SortingGroup>();
        WindowViewProp("l017_window_car_body_" + colour, &root.transform(), {0, 0, 0}, {2.6f, 0.9f}, 0);
        auto& w1 = WindowViewProp("l017_window_car_wheel_dark", &root.transform(), {-0.8f, -0.45f, 0}, {0.5f, 0.5f}, 1);
        auto& w2 = WindowViewProp("l017_window_car_wheel_dark", &root.transform(), {0.8f, -0.45f, 0}, {0.5f, 0.5f}, 1);
        auto& wheels = root.AddComponent<WindowViewCarWheelRotation>();
        wheels.wheel1 = &w1.transform();
        wheels.wheel2 = &w2.transform();
    });
}

// A figure with a skeleton on a child "Look" of `owner` (a stand-in picture when the skeleton
// cannot be read).
Codes::Levels::L017::TopDown::AdamTopDownSpineController* AdamFigure(engine::GameObject& owner) {
    auto& look = Place("Look", &owner.transform(), {0, 0, 0});
    look.transform().SetLocalScale({3.0f, 3.0f, 1});
    try {
        auto& animation = look.AddComponent<engine::SkeletonAnimation>();
        animation.SetSkeletonData(engine::SkeletonData::Load("Adam_SkeletonData"));
        animation.SetInitialSkin("Adam_Young_Default_Back");
        animation.SetInitialAnimation("Idle", true);
        animation.SetSortingOrder(40);
        animation.SetSharedMaterial(StreetContent());
        auto& controller = look.AddComponent<Codes::Levels::L017::TopDown::AdamTopDownSpineController>();
        controller.skeletonAnimation = &animation;
        controller.spineCharacterConfigDataKey = "Default";
        return &controller;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("L017: Adam is drawn as a stand-in: ") + e.what());
        StreetProp("l017_adam_top_down", &look.transform(), {0, 0, 0}, {1.2f, 1.2f}, 40);
        return nullptr;
    }
}

using Scenes::Templates::LevelCameraRig;

// The flow and its state graph, with the global volume.
L017LevelFlow& AddFlow() {
    auto& flowObject = engine::GameObject::Create("L017LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L017LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L017_A0", "L017_A1", "L017_A2", "L017_A3"});
    auto& volumeObject = engine::GameObject::Create("GlobalVolumeControl", &flowObject.transform());
    volumeObject.AddComponent<AudioPlayableWithSelectorUnit>().rptcSelector.RtpcId =
        Codes::Modules::AudioSystem::SoundEventParameterDefine::Global_Sound_Volume;
    auto& volume = volumeObject.AddComponent<Codes::Levels::Common::Audio::GlobalVolumeControl>();
    volume.bgmVolumeUnit = &RtpcUnit("BgmVolumeUnit", flowObject.transform(), Codes::Modules::AudioSystem::SoundEventParameterDefine::Global_Music_Volume);
    flow.globalVolumeControl = &volume;
    return flow;
}

// The camera, the page and the two panels.
LevelCameraRig AddCameraRig(L017LevelFlow& flow) {
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, engine::Color(0.9f, 0.88f, 0.82f, 1));
    rig.frame->clipValue = 0.0f;
    rig.frame->maskMeshL = &Scenes::Templates::PanelMask("MaskMeshL", false, rig.frame->transform(), kCarPanel);
    rig.frame->maskMeshR = &Scenes::Templates::PanelMask("MaskMeshR", true, rig.frame->transform(), kStreetPanel);
    Scenes::Templates::AddLevelPage(rig, flow);
    flow.frameOutlineControl = rig.frame;
    return rig;
}

// The street (street units: the root is scaled), its background and the pond.
engine::GameObject& AddStreet() {
    auto& street = Place("Street", nullptr, {0, 0, 0});
    street.transform().SetLocalScale({kStreetScale, kStreetScale, 1});
    auto& background = Place("StreetBackground", &street.transform(), {0, 0, 0});
    StreetProp("l017_asphalt_grey", &background.transform(), {0, 4, 0}, {400, 64}, -40);
    StreetProp("l017_pavement_top_sand", &background.transform(), {0, 44, 0}, {400, 16}, -39);
    StreetProp("l017_pavement_bottom_sand", &background.transform(), {0, -34, 0}, {400, 20}, -39);  // down past the frame's bottom line
    for (int i = -10; i <= 10; ++i) {
        StreetProp("l017_lane_mark_white", &background.transform(), {i * 16.0f, 26, 0}, {7, 0.8f}, -38);
        StreetProp("l017_lane_mark_white", &background.transform(), {i * 16.0f, -7, 0}, {7, 0.8f}, -38);
    }
    StreetProp("l017_median_yellow", &background.transform(), {0, 12, 0}, {400, 1.2f}, -38);
    StreetProp("l017_pond_water_blue", &background.transform(), kPond, {30, 14}, -37);
    auto& pond = Place("Pond", &street.transform(), kPond);
    Scenes::Templates::Trigger(pond, {28, 16});
    pond.AddComponent<PondDetector>();
    background.AddComponent<StreetBackgroundController>().leavePositionX = -240.0f;
    return street;
}

// The camera zones: crossing the median's upper side shows the upper street, its lower side the
// lower street; and the zone that puts Adam back.
void AddStreetZones(engine::GameObject& street) {
    auto& zoneUp = Place("CameraZoneUp", &street.transform(), {0, 17, 0});
    Scenes::Templates::Trigger(zoneUp, {400, 2});
    zoneUp.AddComponent<CameraPositionZoneDetector>().cameraPosition = ECameraPosition::Up;
    auto& zoneDown = Place("CameraZoneDown", &street.transform(), {0, 7, 0});
    Scenes::Templates::Trigger(zoneDown, {400, 2});
    zoneDown.AddComponent<CameraPositionZoneDetector>().cameraPosition = ECameraPosition::Down;
    auto& respawn = Place("RespawnZone", &street.transform(), kRespawnZone);
    Scenes::Templates::Trigger(respawn, {4, 28});
    respawn.AddComponent<RespawnZoneDetector>();
}

// An edge collider along `points` on `holder`.
engine::EdgeCollider2D* EdgeLine(engine::GameObject& holder, std::vector<Vector2> points) {
    auto& line = holder.AddComponent<engine::EdgeCollider2D>();
    line.SetPoints(std::move(points));
    return &line;
}

// The edges: the street's four sides, one closed chain, while Adam walks; only the two
// pavements' lines while a car carries him.
void AddStreetEdges(engine::GameObject& street) {
    auto& edges = Place("StreetEdges", &street.transform(), {0, 0, 0});
    auto& normal = Place("EdgeNormal", &edges.transform(), {0, 0, 0});
    auto* normalTop = EdgeLine(normal, {{-62, 40}, {62, 40}, {62, -35}, {-62, -35}, {-62, 40}});
    auto& carried = Place("EdgeOnBeingHit", &edges.transform(), {0, 0, 0});
    auto* carriedTop = EdgeLine(carried, {{-200, 40}, {200, 40}});
    EdgeLine(carried, {{-200, -35}, {200, -35}});
    auto& edgeController = edges.AddComponent<EdgeController>();
    edgeController.edgeNormal = normalTop;
    edgeController.edgeOnBeingHit = carriedTop;
}

// The water truck, across the upper lanes a few seconds into the introduction.
void AddWaterTruck(engine::GameObject& street) {
    auto& truck = Place("WaterTruck", &street.transform(), {80, kUpperLaneY[1], 0});
    StreetProp("l017_water_truck_tank_cyan", &truck.transform(), {0, 0, 0}, {24, 9}, 12);
    truck.AddComponent<WaterTruckController>();
}

// The jam: the family car with its door, the cars in front of it, behind it and in the second
// lane.
struct Jam {
    engine::GameObject* family = nullptr;
    engine::GameObject* door = nullptr;
};

Jam AddJam(engine::GameObject& street) {
    auto& jam = Place("DownSideCars", &street.transform(), {0, 0, 0});
    auto& family = StreetCar("FamilyCar", &jam.transform(), kFamilyCar, "family_red");
    auto& streetDoor = Place("FamilyCarDoor", &family.transform(), kFamilyDoor);
    StreetProp("l017_family_car_door_maroon", &streetDoor.transform(), {3, 0, 0}, {6, 1}, 13);
    auto& doorReach = Place("FamilyCarDoorReach", &family.transform(), kFamilyDoor + Vector3{0, 4, 0});
    doorReach.SetLayer(Brinvale::Constants::LayerId::Interactables);
    Scenes::Templates::Trigger(doorReach, {8, 5});
    auto& topDoor = doorReach.AddComponent<TopDownCarDoorInteractable>();
    topDoor.carDoor = &streetDoor.transform();
    topDoor.carDoorOpenRotation = {0, 0, 70};
    topDoor.hintIconKeyName = "Touch";
    auto& doorSpot = Place("CarDoorFront", &family.transform(), kFamilyDoor + Vector3{0, 6, 0});
    Scenes::Templates::Trigger(doorSpot, {6, 3});
    auto& spot = doorSpot.AddComponent<CarDoorFrontDetector>();
    auto& front = Place("CarsInFront", &jam.transform(), {0, 0, 0});
    StreetCar("FrontCar1", &front.transform(), {22, kFamilyLaneY, 0}, "blue");
    StreetCar("FrontCar2", &front.transform(), {44, kFamilyLaneY, 0}, "green");
    auto& behind = Place("CarsBehind", &jam.transform(), {0, 0, 0});
    StreetCar("BehindCar1", &behind.transform(), {-22, kFamilyLaneY, 0}, "yellow");
    StreetCar("BehindCar2", &behind.transform(), {-44, kFamilyLaneY, 0}, "white");
    auto& secondLane = Place("SecondLaneCars", &jam.transform(), {0, 0, 0});
    StreetCar("SecondLaneCar1", &secondLane.transform(), {-30, kSecondLaneY, 0}, "purple");
    StreetCar("SecondLaneCar2", &secondLane.transform(), {34, kSecondLaneY, 0}, "orange");
    auto& downSide = jam.AddComponent<DownSideCarsController>();
    downSide.topDownCarDoorInteractable = &topDoor;
    downSide.carDoorFrontDetector = &spot;
    downSide.familyCar = &family.transform();
    downSide.carsInFrontFamilyHolder = &front.transform();
    downSide.carsBehindFamilyHolder = &behind.transform();
    downSide.secondLaneCarsHolder = &secondLane.transform();
    downSide.trafficWaitTime = kTrafficWaitTime;
    downSide.waitAdamTime = kWaitAdamTime;
    downSide.moveSpeed = 40.0f;
    return {&family, &streetDoor};
}

// The street cameras: the lower street (the start), the upper street, the family car.
void AddStreetCameras(LevelCameraRig& rig, L017LevelFlow& flow, engine::GameObject& family) {
    auto& cameraDown = Scenes::Templates::AddVirtualCamera(rig, "VcamStreetDown", {0, -1.0f, -10}, 9.0f);
    cameraDown.SetPriority(10);
    auto& cameraUp = Scenes::Templates::AddVirtualCamera(rig, "VcamStreetUp", {0, 5.0f, -10}, 9.0f);
    cameraUp.SetPriority(20);
    cameraUp.gameObject().SetActive(false);
    auto& cameraCar = Scenes::Templates::AddVirtualCamera(rig, "VcamFamilyCar", {0, -1.0f, -10}, 9.0f, &family.transform(), {0, 2.5f, -10});
    cameraCar.SetPriority(30);
    cameraCar.gameObject().SetActive(false);
    flow.cameraDown = &cameraDown;
    flow.cameraUp = &cameraUp;
    flow.cameraCar = &cameraCar;
}

// The inside of the car (the second cutscene view, hung under the camera). The view's holder
// keeps it in the camera's picture plane: the flow sets the view's own local position, z
// included.
engine::GameObject& AddCarInside(LevelCameraRig& rig, L017LevelFlow& flow) {
    auto& insideHolder = Place("CarInsideHolder", &rig.camera->transform(), {0, 0, 10});
    auto& inside = Place("CarInside", &insideHolder.transform(), {0, 0, 0});
    flow.cutsceneControl.cutscene2 = &inside.transform();
    flow.cutsceneControl.cutscene2SplitX = -1.0f;
    flow.cutsceneControl.cutscene2EndX = 0.0f;
    flow.cutscene2IntroY = 2.0f;
    CarProp("l017_car_upholstery_beige", &inside.transform(), {0, 0, 0}, {36, 21}, -30);
    CarProp("l017_window_sky_light_blue", &inside.transform(), {-4, 2.6f, 0}, {12, 6.4f}, -29);
    CarProp("l017_window_far_buildings", &inside.transform(), {-4, 4.8f, 0}, {12, 2.0f}, -28);
    return inside;
}

// The car's side window: the street seen through its opening, the glass that winds down.
struct CarWindow {
    engine::GameObject* view = nullptr;
    ViewPanel* panel = nullptr;
    CarWindowMovement* movement = nullptr;
    engine::GameObject* glass = nullptr;
};

CarWindow AddCarWindow(engine::GameObject& inside) {
    auto& windowView = Place("WindowStreetView", &inside.transform(), {0, 0, 0});
    // The window's opening, between the door panel's top (y -0.8) and the frame's bar, over the
    // sky's width: the passing cars and the ducks' twins show only inside it.
    auto& windowOpening = Place("CarWindowOpening", &inside.transform(), {-4, 2.5f, 0});
    auto& viewClip = windowView.AddComponent<Codes::Levels::L017::GamePlay::WindowViewClip>();
    viewClip.opening = &windowOpening.transform();
    viewClip.size = {12, 6.6f};
    viewClip.material = WindowViewContent();
    auto& windowPanel = windowOpening.AddComponent<ViewPanel>();
    windowPanel.size = viewClip.size;
    windowPanel.content.push_back(&windowView.transform());
    auto& glass = Place("CarWindowGlass", &inside.transform(), {kWindowTop.x, kWindowTop.y, 0});
    auto& glassPicture = CarProp("l017_window_glass_teal", &glass.transform(), {0, 0, 0}, {12, 6.4f}, -20);
    glassPicture.SetColor(engine::Color(0.6f, 0.85f, 0.9f, 0.55f));
    auto& bottomMark = Place("SPC_WindowBottomMark", &glass.transform(), {0, -3.2f, 0});
    Scenes::Templates::Trigger(bottomMark, {12, 0.3f});
    Kinematic(bottomMark);
    auto& window = glass.AddComponent<CarWindowMovement>();
    window.topPosition = kWindowTop;
    window.bottomPosition = kWindowBottom;
    window.moveSpeed = kWindowSpeed;
    CarProp("l017_door_panel_brown", &inside.transform(), {-4, -4.6f, 0}, {16, 7.6f}, -10);
    CarProp("l017_window_frame_dark", &inside.transform(), {-4, 6.0f, 0}, {12.6f, 0.6f}, -9);
    return {&windowView, &windowPanel, &window, &glass};
}

// The window's traffic.
WindowViewCarsGenerator& AddWindowTraffic(engine::GameObject& inside, engine::GameObject& windowView) {
    auto& windowLeft = Place("WindowViewLeftMost", &inside.transform(), {-10.5f, 4.0f, 0});
    auto& windowRight = Place("WindowViewRightMost", &inside.transform(), {2.5f, 4.0f, 0});
    auto& windowCars = windowView.AddComponent<WindowViewCarsGenerator>();
    windowCars.leftMost = &windowLeft.transform();
    windowCars.rightMost = &windowRight.transform();
    windowCars.streetView = &windowView.transform();
    windowCars.carLaneDistance = 0.9f;
    windowCars.carTemplates = {WindowCarTemplate("WindowCarRed", "red"), WindowCarTemplate("WindowCarBlue", "blue")};
    return windowCars;
}

// The bird's dropping, above the window, and the droppings' spawner.
void AddBirdPoop(engine::GameObject& inside, engine::GameObject& glass) {
    auto& poop = Place("BirdPoop", &inside.transform(), {-3, 8.3f, 0});
    CarProp("l017_bird_dropping_white", &poop.transform(), {0, 0, 0}, {1.2f, 1.0f}, 5);
    poop.AddComponent<engine::Animator>().SetController(SplashController());
    auto& poopController = inside.AddComponent<BirdPoopController>();
    poopController.birdPoop = &poop.transform();
    poopController.targetPosition = {-3, 1.5f};
    // The droppings spawner's template and drop points (nothing in the level drops one).
    auto dropping = engine::Prefab::Register("L017/BirdPoopDropping", [](engine::GameObject& root) {
        Scenes::Templates::AddPicture(root, "l017_window_dropping_white", {0.8f, 0.8f}, 6).SetSharedMaterial(CarContent());
        root.AddComponent<engine::Animator>().SetController(SplashController());
        auto& up = Place("UpBoundary", &root.transform(), {0, 0.4f, 0});
        Scenes::Templates::Trigger(up, {0.8f, 0.1f});
        auto& low = Place("LowBoundary", &root.transform(), {0, -0.4f, 0});
        Scenes::Templates::Trigger(low, {0.8f, 0.1f});
        auto& wipe = root.AddComponent<BirdPoop>();
        wipe.upBoundary = &up.transform();
        wipe.lowBoundary = &low.transform();
    });
    auto& spawnerObject = Place("BirdPoopSpawner", &inside.transform(), {-3, 9.5f, 0});
    auto& spawner = spawnerObject.AddComponent<BirdPoopSpawner>();
    spawner.birdPoopPrefab = dropping;
    spawner.spcPoopDropPointOnWindow = &glass.transform();
}

// The crank: a handle turning about its root, the grip at its end; the two direction markers
// hang from a frame that follows the grip without turning, so the push is the stick's own
// direction and pushing down winds the window open. Gives the grip.
engine::GameObject& AddCrank(engine::GameObject& inside, CarWindowMovement& window) {
    auto& crank = Place("WindowCrank", &inside.transform(), kCrank);
    CarProp("l017_crank_base_chrome", &crank.transform(), {0, 0, 0}, {0.9f, 0.9f}, 2);
    auto& handle = Place("CrankHandle", &crank.transform(), {0, 0, 0});
    CarProp("l017_crank_arm_chrome", &handle.transform(), {0.7f, 0, 0}, {1.4f, 0.3f}, 3);
    auto& grip = Place("CrankEnd", &handle.transform(), {1.4f, 0, 0});
    CarProp("l017_crank_knob_black", &grip.transform(), {0, 0, 0}, {0.5f, 0.5f}, 4);
    auto& directions = Place("CrankDirections", &inside.transform(), kCrank + Vector3{1.4f, 0, 0});
    directions.AddComponent<FixedHardFollow>().SetTarget(&grip.transform());
    auto& forward = Place("CrankForward", &directions.transform(), {0, -1, 0});
    auto& push = Place("CrankMove", &directions.transform(), {0, 0, 0});
    auto& crankReach = Place("CrankReach", &crank.transform(), {0.7f, 0, 0});
    crankReach.SetLayer(Brinvale::Constants::LayerId::Interactables);
    Scenes::Templates::Trigger(crankReach, {2.4f, 1.4f});
    crankReach.AddComponent<WindowCrankInteractable>().hintIconKeyName = "Touch";
    auto& crankInput = crank.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& crankController = crank.AddComponent<WindowCrankController>();
    crankController.inputController = &crankInput;
    crankController.crankHandle = &handle.transform();
    crankController.crankEndPoint = &grip.transform();
    crankController.crankForwardDirection = &forward.transform();
    crankController.crankMoveDirection = &push.transform();
    crankController.carWindow = &window;
    return grip;
}

// The door switch and the in-car door's edge.
void AddDoorSwitch(engine::GameObject& inside) {
    auto& inCarDoor = Place("InCarDoor", &inside.transform(), {12.5f, -2, 0});
    CarProp("l017_in_car_door_edge_grey", &inCarDoor.transform(), {0, -2, 0}, {1.0f, 8}, -8);
    auto& doorSwitch = Place("DoorSwitch", &inside.transform(), kDoorSwitch);
    CarProp("l017_door_switch_orange", &doorSwitch.transform(), {0, 0, 0}, {1.4f, 1.4f}, 2);
    doorSwitch.SetLayer(Brinvale::Constants::LayerId::Interactables);
    Scenes::Templates::Trigger(doorSwitch, {1.6f, 1.6f});
    auto& doorSwitchItem = doorSwitch.AddComponent<CarDoorSwitchInteractable>();
    doorSwitchItem.doorSwitch = &doorSwitch.transform();
    doorSwitchItem.carDoor = &inCarDoor.transform();
    doorSwitchItem.doorOpenRotation = {0, 0, -25};
    doorSwitchItem.hintIconKeyName = "Touch";
}

// Adam's hand in the car.
void AddInCarHand(engine::GameObject& inside, engine::GameObject& grip) {
    auto& hand = Place("InCarHand", &inside.transform(), kHandHome);
    hand.SetLayer(Brinvale::Constants::LayerId::Player);
    auto& handBody = hand.AddComponent<engine::Rigidbody2D>();
    handBody.SetGravityScale(0);
    handBody.SetFreezeRotation(true);
    auto& handMover = hand.AddComponent<Codes::Levels::Common::Characters::Mover::DefaultHandMoverController>();
    handMover.rb2d = &handBody;
    handMover.moveSpeed = 300;
    handMover.maxMoveMagnitude = 7;
    auto& handInput = hand.AddComponent<Codes::Modules::InputSystem::GameInput>();
    CarProp("l017_hand_palm_skin", &hand.transform(), {0, 0, 0}, {1.6f, 1.6f}, 20);
    CarProp("l017_sleeve_navy", &hand.transform(), {1.6f, -1.2f, 0}, {2.6f, 1.3f}, 19);
    auto& reach = Place("HandReach", &hand.transform(), {0, 0, 0});
    reach.SetLayer(Brinvale::Constants::LayerId::Player);
    auto& reachCollider = reach.AddComponent<engine::CircleCollider2D>();
    reachCollider.SetRadius(0.5f);
    reachCollider.SetIsTrigger(true);
    auto& handReach = reach.AddComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
    handReach.detectionMethod = Codes::Modules::InteractableSystem::Actors::InteractableActor::EDetectionMethod::ByTrigger;
    handReach.filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedXY;
    handReach.actorCollider = &reachCollider;
    auto& follow = hand.AddComponent<FixedHardFollow>();
    auto& handController = hand.AddComponent<InCarHandController>();
    handController.inputController = &handInput;
    handController.moverController = &handMover;
    handController.interactableActor = &handReach;
    handController.crankEnd = &grip.transform();
    handController.hardFollow = &follow;
    handController.screenXRange = {-14.0f, 14.0f};
    handController.screenYRange = {-7.5f, 7.5f};
}

// The upper lanes' free traffic.
void AddUpperTraffic(engine::GameObject& street, WindowViewCarsGenerator& windowCars) {
    auto& upper = Place("UpSideCars", &street.transform(), {0, 0, 0});
    auto& starts = Place("StartPoints", &upper.transform(), {0, 0, 0});
    Place("StartUpper", &starts.transform(), {70, kUpperLaneY[0], 0});
    Place("StartLower", &starts.transform(), {70, kUpperLaneY[1], 0});
    auto& generator = upper.AddComponent<UpSideCarsGenerator>();
    generator.startPointsParent = &starts.transform();
    generator.windowViewCarsGenerator = &windowCars;
    generator.carTemplates = {UpperCarTemplate("UpperCarTeal", "teal"), UpperCarTemplate("UpperCarPink", "pink")};
    generator.spawnCarTimerRange = {3.0f, 5.0f};
    generator.carSpeedRange = {36.0f, 48.0f};
    generator.carNumberRangeEverySpawn = {1, 3};
    generator.spawnCarTimer = 1.5f;
}

// Adam, seen from above (starts in the family car), and the finder of the ducks about him.
struct Adam {
    engine::GameObject* adam = nullptr;
    DuckFinder* finder = nullptr;
};

Adam AddAdam(engine::GameObject& street, engine::GameObject& streetDoor) {
    auto& adam = Place("Adam", &street.transform(), kFamilyCar + Vector3{-1, -2, 0});
    adam.SetLayer(Brinvale::Constants::LayerId::Player);
    auto& adamBody = adam.AddComponent<engine::Rigidbody2D>();
    adamBody.SetGravityScale(0);
    adamBody.SetFreezeRotation(true);
    auto& adamCollider = adam.AddComponent<engine::CircleCollider2D>();
    adamCollider.SetRadius(2.0f);
    auto& adamInput = adam.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& adamMover = adam.AddComponent<Codes::Levels::Common::Characters::Mover::DefaultSpineFreeMoverController>();
    adamMover.rb2d = &adamBody;
    auto& adamReach = Place("AdamReach", &adam.transform(), {0, 0, 0});
    auto& adamReachCollider = adamReach.AddComponent<engine::CircleCollider2D>();
    adamReachCollider.SetRadius(3.0f);
    adamReachCollider.SetIsTrigger(true);
    auto& adamInteractor = adamReach.AddComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
    adamInteractor.filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedXY;
    adamInteractor.actorCollider = &adamReachCollider;
    auto& finderObject = Place("DuckFinder", &adam.transform(), {0, 0, 0});
    auto& finderCollider = finderObject.AddComponent<engine::CircleCollider2D>();
    finderCollider.SetRadius(2.5f);
    finderCollider.SetIsTrigger(true);
    auto& finder = finderObject.AddComponent<DuckFinder>();
    auto& mark = Place("BirdPoopMark", &adam.transform(), {0.6f, 0.6f, 0});
    StreetProp("l017_adam_dropping_mark_white", &mark.transform(), {0, 0, 0}, {1.0f, 1.0f}, 45);
    auto* adamSpine = AdamFigure(adam);
    adamMover.spineController = adamSpine;
    auto& actor = adam.AddComponent<WaitForTrafficMainActorController>();
    actor.inputController = &adamInput;
    actor.moverController = &adamMover;
    actor.interactableActor = &adamInteractor;
    actor.bodyCollider = &adamCollider;
    actor.carDoor = &streetDoor.transform();
    actor.birdPoop = &mark.transform();
    actor.duckFinder = &finder;
    actor.leftMost = -4.0f;
    actor.respawnPosition = kRespawnPosition;
    return {&adam, &finder};
}

// The ducks on the pavement, and their twins seen through the window.
void AddDucks(engine::GameObject& ducks, engine::GameObject& street, engine::GameObject& inside, ViewPanel& windowPanel,
              engine::GameObject& adam, DuckFinder& finder) {
    std::vector<DuckBehaviorController*> duckControllers;
    const char* duckColours[3] = {"duck_white", "duck_brown", "duck_grey"};
    for (int i = 0; i < 3; ++i) {
        auto& duck = Place("Duck" + std::to_string(i + 1), &ducks.transform(), kDucks[i]);
        auto& body = duck.AddComponent<engine::Rigidbody2D>();
        body.SetGravityScale(0);
        auto& circle = duck.AddComponent<engine::CircleCollider2D>();
        circle.SetRadius(1.5f);
        circle.SetIsTrigger(true);
        auto& look = Place("DuckBody", &duck.transform(), {0, 0, 0});
        auto& picture = StreetProp(std::string("l017_") + duckColours[i], &look.transform(), {0, 0, 0}, {3.0f, 2.2f}, 30);
        StreetProp("l017_duck_beak_orange", &look.transform(), {1.8f, 0, 0}, {1.0f, 0.6f}, 31);
        auto& box = look.AddComponent<engine::BoxCollider2D>();
        box.SetSize({3.0f, 2.2f});
        box.SetIsTrigger(true);
        auto& slot = Place("PondSlot" + std::to_string(i + 1), &street.transform(), kPond + Vector3{-6.0f + 6.0f * i, 0.5f, 0});
        auto& twin = Place("WindowDuck" + std::to_string(i + 1), &inside.transform(), {-8.0f + 2.2f * i, 1.4f, 0});
        windowPanel.content.push_back(&twin.transform());
        WindowViewProp(std::string("l017_window_") + duckColours[i], &twin.transform(), {0, 0, 0}, {0.8f, 0.6f}, -27);
        auto& behavior = duck.AddComponent<DuckBehaviorController>();
        behavior.slotInPond = &slot.transform();
        behavior.windowViewDuck = &twin.transform();
        behavior.body = &look.transform();
        behavior.bodyRenderer = &picture;
        behavior.bodyBoxCollider = &box;
        behavior.circleCollider = &circle;
        behavior.rb = &body;
        behavior.duckFinder = &finder;
        auto& follower = duck.AddComponent<DuckFollowController>();
        follower.rb2d = &body;
        follower.groupLeader = &adam.transform();
        follower.moveSpeed = 150;
        follower.maxMoveMagnitude = 3;
        duckControllers.push_back(&behavior);
    }
}

// The opening picture (over the whole frame until it tips over).
void AddOpening(LevelCameraRig& rig, L017LevelFlow& flow) {
    auto& opening = Place("OpeningScene", &rig.camera->transform(), {0, -8.5f, 9});
    StreetProp("l017_opening_family_car_cover", &opening.transform(), {0, 8.5f, 0}, {31, 17}, 700);
    flow.openingScene = &opening.transform();
}

}  // namespace

MOMENTS_LEVEL_SCENE("L017") {
    auto& flow = AddFlow();
    auto rig = AddCameraRig(flow);
    auto& street = AddStreet();
    AddStreetZones(street);
    AddStreetEdges(street);
    AddWaterTruck(street);
    const Jam jam = AddJam(street);
    AddStreetCameras(rig, flow, *jam.family);
    auto& inside = AddCarInside(rig, flow);
    const CarWindow window = AddCarWindow(inside);
    auto& windowCars = AddWindowTraffic(inside, *window.view);
    AddBirdPoop(inside, *window.glass);
    auto& grip = AddCrank(inside, *window.movement);
    AddDoorSwitch(inside);
    AddInCarHand(inside, grip);
    AddUpperTraffic(street, windowCars);
    // The ducks' holder comes before Adam, the ducks (who follow him) after him.
    auto& ducks = Place("Ducks", &street.transform(), {0, 0, 0});
    const Adam adam = AddAdam(street, *jam.door);
    AddDucks(ducks, street, inside, *window.panel, *adam.adam, *adam.finder);
    AddOpening(rig, flow);
}
