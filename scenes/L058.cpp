// "L058": Adam and Vickey come out through a pair of doors onto the lower street of a city at
// night and want to get home: a free ride-hailing car stops for them at the curb (cars pass on
// two lanes, full ones with a red roof sign, free ones with a green one), or they take the subway
// from the entrance at the right, through the hall, onto the platform and by train from station
// "2" to station "4", and come up on the upper street.
//
// The graph holds the eight states; its only timed move is "End" -> "Exit" (3 s). "Introduction"
// -> "Interaction" comes from Adam's intro walk, and the flow moves every other state itself (the
// other transitions are drawn, never taken on their own). The enter events of "Entry",
// "Introduction", "Interaction", "InEndStation" and "End" are bound to the flow's handlers;
// "Running"'s update is left unbound (the flow's frame tick drives the car lanes once a frame).
//
// Layout: scenes/L058/L058Scene.h. The props are plain shapes named after what they show; Adam
// and Vickey are skeletons drawn with their parts' stand-in shapes. The ride's views (the subway's
// board over the hall or the platform, the train running left or right through the tunnel) hang
// before the camera and are drawn only inside the frame's second panel, which the hall's and the
// rides' splits open.
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/Common/Utils/SpineUtils/OverrideSpineMaterial.h"
#include "Codes/Levels/L058/Container/Interaction/InteractableMapView.h"
#include "Codes/Levels/L058/Container/ViewController/CityMaps.h"
#include "Codes/Levels/L058/Container/ViewController/SubwayController.h"
#include "Codes/Levels/L058/Container/ViewController/SubwayParts.h"
#include "Codes/Levels/L058/Container/ViewController/UberTraffic.h"
#include "Codes/Levels/L058/Container/ViewController/VickeyController.h"
#include "Codes/Levels/L058/L058LevelFlow.h"
#include "Codes/Levels/L058/UberRoadWaitMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "MorvLib/FStateMachine/FiniteStateMachine.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "MorvLib/FStateMachine/LevelState.h"
#include "engine/animator/Animator.h"
#include "engine/camera/CameraPipeline.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/navigation/NavMap2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "scenes/L058/L058Scene.h"
#include "scenes/Templates/HintBubble.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PanelMask.h"
#include "scenes/Templates/SkeletonFigure.h"
#include "scenes/Templates/WalkSpot.h"

namespace {

using namespace Codes::Levels::L058;
using namespace Codes::Levels::L058::Container;
using namespace Codes::Levels::L058::Container::ViewController;
using namespace Codes::Levels::L058::Container::Interaction;
using namespace Scenes::L058;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using Spine = Codes::Levels::Common::Characters::Spine::UnitDefaultSpineController;
using AdamSpine = Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController;
using Mover = Codes::Levels::Common::Characters::Mover::DefaultSpineFreeMoverController;
using MoveTarget = Codes::Modules::InteractableSystem::Core::InteractableMoveTarget;
using Gate = SubwayGate;

constexpr const char* kBack = Layer::SortingLayerName::Background;
constexpr const char* kMiddle = Layer::SortingLayerName::Middle;
constexpr float kEndToExit = 3.0f;

engine::SpriteRenderer& Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& color,
                             int order, const char* layer = kBack) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order, layer);
}

void Sign(const std::string& name, engine::Transform* parent, const Vector3& at, const char* text, float size, int order,
          const Color& color = Color(0.95f, 0.95f, 0.9f, 1)) {
    Scenes::Templates::Label(name, parent, at, text, size, {6.0f, 1.2f}, order, color).SetSortingLayerName(kBack);
}

template <class T>
T* Figure(engine::GameObject& owner, const char* skeleton, const char* skin, int order) {
    return Scenes::Templates::SkeletonFigure<T>(
        owner, {.level = "L058", .skeleton = skeleton, .skin = skin, .sortingOrder = order, .scale = 2.0f, .sortingLayer = kMiddle});
}

// The figure's skeleton drawn with a material of its own that carries "_StencilRef" (1 on the
// streets, 2 in the hall and on the climb out), which Adam and Vickey set as they go, and the
// material pair they switch to while they climb out to the upper street (seen from behind).
engine::Renderer* StencilledSkeleton(Codes::Levels::Common::Characters::Spine::SpineBaseController* spine) {
    auto* skeleton = spine ? spine->skeletonAnimation.get() : nullptr;
    if (!skeleton) return nullptr;
    skeleton->SetSharedMaterial(engine::SpriteRenderer::DefaultMaterial());
    auto own = skeleton->material();
    own->SetFloat("_StencilRef", 1.0f);
    auto& pair = skeleton->gameObject().AddComponent<Codes::Levels::Common::Utils::SpineUtils::OverrideSpineMaterial>();
    pair.autoOverrideInStart = false;
    pair.originalMaterial = own;
    pair.replacementMaterial = std::make_shared<engine::Material>(*own);
    pair.replacementMaterial->name = own->name + " Back";
    return skeleton;
}

MoveTarget& Spot(const std::string& name, const Vector3& at) {
    return Scenes::Templates::WalkSpot(name, at, {.speed = 4.0f});
}

void Wall(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size) {
    Place(name, parent, at).AddComponent<engine::BoxCollider2D>().SetSize(size);
}

// ---- The four areas.

// A street: the buildings' wall behind, the sidewalk, the road with its lane, and the divider
// (the curb line) at `dividerY`.
engine::GameObject& Street(const std::string& name, engine::Transform* parent, float y, float dividerY, float laneY, const Color& wall) {
    auto& root = Place(name, parent, {0, 0, 0});
    auto* t = &root.transform();
    Prop("l058_" + name + "_night_sky_navy", t, {0, y + 10.0f, 0}, {80, 12}, Color(0.72f, 0.7f, 0.86f, 1), -60);
    Prop("l058_" + name + "_building_wall", t, {0, y + 5.0f, 0}, {80, 6}, wall, -58);
    for (int i = 0; i < 10; ++i)
        Prop("l058_" + name + "_window_yellow", t, {-36.0f + 8.0f * static_cast<float>(i), y + 5.5f, 0}, {2.0f, 1.6f},
             Color(0.98f, 0.88f, 0.45f, 1), -57);
    Prop("l058_" + name + "_sidewalk_grey", t, {0, y + 0.5f, 0}, {80, 4.0f}, Color(0.62f, 0.62f, 0.64f, 1), -56);
    Prop("l058_" + name + "_road_asphalt", t, {0, laneY + 0.3f, 0}, {80, 3.4f}, Color(0.2f, 0.2f, 0.23f, 1), -55);
    Prop("l058_" + name + "_curb_line_white", t, {0, dividerY, 0}, {80, 0.15f}, Color(0.95f, 0.95f, 0.95f, 1), -54);
    Prop("l058_" + name + "_far_sidewalk_light_grey", t, {0, laneY - 4.2f, 0}, {80, 5.6f}, Color(0.78f, 0.78f, 0.8f, 1), -56);
    return root;
}

struct GateParts {
    Gate* gate = nullptr;
};

Gate& AddGate(const std::string& name, engine::Transform* parent, const Vector3& at, Gate::ESubwayEntry entry, Gate::ESubwayPosition position,
              const Vector3& firstStage, const Vector3& nextStart, const Vector3& end, const char* label) {
    auto& go = Place(name, parent, at);
    Scenes::Templates::Trigger(go, {1.6f, 2.4f}).SetOffset({0, 0.6f});
    Prop("l058_" + name + "_stairs_dark", &go.transform(), {0, 1.0f, 0}, {2.2f, 3.0f}, Color(0.16f, 0.2f, 0.26f, 1), -50);
    // The light word on a plate of the stairs' dark, so it reads over the cream hall as over the streets.
    Prop("l058_" + name + "_sign_plate_dark", &go.transform(), {0, 3.1f, 0}, {3.0f, 0.9f}, Color(0.16f, 0.2f, 0.26f, 1), -50);
    Sign(name + "Sign", &go.transform(), {0, 3.1f, 0}, label, 4.0f, -49);
    auto& gate = go.AddComponent<Gate>();
    gate.subwayEntry = entry;
    gate.subwayPosition = position;
    gate.firstStageMoveTarget = &Spot(name + "FirstStage", firstStage);
    gate.nextStartPoint = &Place(name + "NextStart", nullptr, nextStart).transform();
    gate.endMoveTarget = &Spot(name + "End", end);
    return gate;
}

// ---- The cars.

std::shared_ptr<engine::Prefab> CarTemplate(bool full) {
    const char* name = full ? "L058/FullCar" : "L058/FreeCar";
    if (auto found = engine::Prefab::Find(name)) return found;
    return engine::Prefab::Register(name, [full](engine::GameObject& root) {
        root.AddComponent<engine::BoxCollider2D>().SetSize({4.2f, 1.6f});
        auto& body = Place("Body", &root.transform(), {0, 0, 0});
        Prop(full ? "l058_car_body_full_grey" : "l058_car_body_free_white", &body.transform(), {0, 0.9f, 0}, {4.4f, 1.4f},
             full ? Color(0.5f, 0.52f, 0.58f, 1) : Color(0.96f, 0.96f, 0.96f, 1), 0, kMiddle);
        Prop("l058_car_window_blue", &body.transform(), {-0.3f, 1.9f, 0}, {2.4f, 0.8f}, Color(0.55f, 0.7f, 0.9f, 1), 1, kMiddle);
        Prop(full ? "l058_car_roof_sign_taken_red" : "l058_car_roof_sign_free_green", &body.transform(), {-0.3f, 2.55f, 0}, {1.0f, 0.4f},
             full ? Color(0.85f, 0.2f, 0.2f, 1) : Color(0.2f, 0.8f, 0.3f, 1), 2, kMiddle);
        root.AddComponent<engine::Animator>().SetController(Scenes::Templates::MovingCarAnimatorController());
        auto& car = root.AddComponent<UberCarController>();
        car.isFullCar = full;
        for (float x : {-1.4f, 1.4f}) {
            auto& wheel = Prop("l058_car_wheel_black", &root.transform(), {x, 0.15f, 0}, {0.8f, 0.8f}, Color(0.08f, 0.08f, 0.08f, 1), 3, kMiddle);
            car.wheels.emplace_back(&wheel.transform());
        }
    });
}

UberFlowController& Lane(const std::string& name, float laneY, float fromX, float toX) {
    auto& road = Place(name, nullptr, {0, 0, 0});
    auto& lane = road.AddComponent<UberFlowController>();
    lane.onWhichRoad = &road.transform();
    lane.startPivot = &Place(name + "Start", &road.transform(), {fromX, laneY, 0}).transform();
    lane.endPivot = &Place(name + "End", &road.transform(), {toX, laneY, 0}).transform();
    lane.moveDuration = 5.0f;
    lane.uberPrefabs = {CarTemplate(false), CarTemplate(true)};
    return lane;
}

// ---- The characters.

UberRoadWaitMainActorController& BuildAdam(engine::Transform& upDivider, engine::Transform& downDivider) {
    auto& adam = Place("Adam", nullptr, kAdamStart);
    adam.SetLayer(Layer::LayerId::Player);
    auto& body = Scenes::Templates::FloatingBody(adam, 4.0f);
    auto& input = adam.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& mover = adam.AddComponent<Mover>();
    mover.rb2d = &body;
    auto& own = adam.AddComponent<engine::CircleCollider2D>();
    own.SetRadius(0.4f);
    own.SetOffset({0, 0.4f});
    auto& reach = Place("AdamReach", &adam.transform(), {0, 1.6f, 0}).AddComponent<engine::CircleCollider2D>();
    reach.SetRadius(1.0f);
    reach.SetIsTrigger(true);
    auto& interactor = reach.gameObject().AddComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
    interactor.filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedXY;
    Scenes::Templates::AddHintThinkingBubble(interactor, 4.2f);
    mover.spineController = Figure<AdamSpine>(adam, "AdamTeen_SkeletonData", "Adam_Teen_Default", 50);
    auto& actor = adam.AddComponent<UberRoadWaitMainActorController>();
    actor.meshRenderer = StencilledSkeleton(mover.spineController.get());
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.interactableActor = &interactor;
    actor.upRoadDivider = &upDivider;
    actor.downRoadDivider = &downDivider;
    actor.introWalk = &Spot("AdamIntroWalk", kIntroWalk);
    actor._endingWalk = &Spot("AdamEndingWalk", kEndingWalk);
    return actor;
}

VickeyController& BuildVickey(engine::NavMap2D& map) {
    auto& go = Place("Vickey", nullptr, kAdamStart + Vector3{-2.0f, 0, 0});
    auto& body = Scenes::Templates::FloatingBody(go, 4.0f);
    auto& collider = go.AddComponent<engine::CircleCollider2D>();
    collider.SetRadius(0.4f);
    collider.SetOffset({0, 0.4f});
    auto& joint = go.AddComponent<engine::SpringJoint2D>();
    joint.SetDistance(0.0f);
    joint.SetFrequency(2.0f);
    auto& mover = go.AddComponent<Mover>();
    mover.rb2d = &body;
    mover.spineController = Figure<Spine>(go, "Vickey_SkeletonData", "Vickey_Teen_Default", 48);
    auto& vickey = go.AddComponent<VickeyController>();
    vickey._moverController = &mover;
    vickey.meshRenderer = StencilledSkeleton(mover.spineController.get());
    vickey.rb2d = &body;
    vickey.col2d = &collider;
    vickey.joint2d = &joint;
    vickey.flowSpeed = 4.0f;
    vickey.flowDistance = 1.5f;
    vickey.navMap = &map;
    return vickey;
}

engine::NavMap2D& BuildNavMap() {
    auto& go = Place("CityNavMap", nullptr, {0, 0, 0});
    auto& map = go.AddComponent<engine::NavMap2D>();
    auto rect = [](float y0, float y1) {
        return std::vector<Vector2>{{-kStreetHalfWidth, y0}, {kStreetHalfWidth, y0}, {kStreetHalfWidth, y1}, {-kStreetHalfWidth, y1}};
    };
    map.SetOutline({rect(kDownDividerY - 2.0f, kBelowY + 1.5f), rect(kUpDividerY - 2.0f, kAboveY + 1.5f), rect(kHallY - 1.5f, kHallY + 1.5f),
                    rect(kPlatformY - 1.5f, kPlatformY + 1.5f)});
    map.SetObstacleLayers(0);
    return map;
}

// ---- The subway.

SubwayPoints Points(const std::string& name, engine::Transform& train, engine::Transform* platform, float dy) {
    SubwayPoints p;
    p.InLeft = &Place(name + "InLeft", &train, {kWaitingLeftX, dy + 0.4f, 0}).transform();
    p.InRight = &Place(name + "InRight", &train, {kWaitingRightX, dy + 0.4f, 0}).transform();
    p.OutLeft = &Place(name + "OutLeft", platform, {kWaitingLeftX, kPlatformY + dy - 0.8f, 0}).transform();
    p.OutRight = &Place(name + "OutRight", platform, {kWaitingRightX, kPlatformY + dy - 0.8f, 0}).transform();
    return p;
}

SubwayController& Train(const std::string& name, engine::Transform* platform, SubwayDir dir, const Color& colour) {
    const float startX = dir == SubwayDir::Right ? -40.0f : 40.0f;
    auto& pivots = Place(name + "Pivots", nullptr, {0, 0, 0});
    auto& go = Place(name, nullptr, {startX, kTrainY, 0});
    auto* t = &go.transform();
    Prop("l058_" + name + "_car_body_steel", t, {0, 0.5f, 0}, {16.0f, 4.0f}, colour, -40, kBack);
    auto& train = go.AddComponent<SubwayController>();
    train._dir = dir;
    train._startPivot = &Place(name + "StartPivot", &pivots.transform(), {startX, kTrainY, 0}).transform();
    train._dwellPivot = &Place(name + "DwellPivot", &pivots.transform(), {0, kTrainY, 0}).transform();
    train._endPivot = &Place(name + "EndPivot", &pivots.transform(), {-startX, kTrainY, 0}).transform();
    for (float x : {kWaitingLeftX, kWaitingRightX}) {
        auto& doorGo = Place(name + (x < 0 ? "DoorLeft" : "DoorRight"), t, {x, -0.4f, 0});
        auto& door = doorGo.AddComponent<SubwayDoor>();
        for (float side : {-1.0f, 1.0f}) {
            auto& leaf = Prop("l058_" + name + "_door_leaf_grey", &doorGo.transform(), {side * 0.45f, 0.9f, 0}, {0.9f, 2.6f},
                              Color(0.7f, 0.72f, 0.75f, 1), -38, kBack);
            auto& open = Place(name + "DoorOpen", &doorGo.transform(), {side * 1.35f, 0.9f, 0});
            auto& close = Place(name + "DoorClose", &doorGo.transform(), {side * 0.45f, 0.9f, 0});
            door.doors.push_back({&leaf.transform(), &open.transform(), &close.transform()});
        }
        train._doors.emplace_back(&door);
    }
    auto& board = Prop("l058_" + name + "_line_board", t, {0, 2.2f, 0}, {2.0f, 0.5f}, Color(1, 1, 1, 1), -37, kBack);
    train._colorBoard = &board;
    train._movingColorBoard = &board;
    train.AdamPoints = Points(name + "Adam", *t, platform, 0.0f);
    train.VickeyPoints = Points(name + "Vickey", *t, platform, -0.3f);
    train._intervar = 3.0f;
    train._dwellTime = 10.0f;
    train._delay = 0.0f;
    auto& camera = Place(name + "FullMovingCamera", nullptr, {0, kTrainY, -10});
    camera.SetActive(false);
    train._fullMovingCamera = &camera;
    for (float x : {kWaitingLeftX, kWaitingRightX}) {
        auto& area = Place(name + (x < 0 ? "WaitingLeft" : "WaitingRight"), platform, {x, kPlatformY - 0.2f, 0});
        auto& box = Scenes::Templates::Trigger(area, {2.0f, 1.6f});
        (x < 0 ? train._waitingAreaLeft : train._waitingAreaRight) = &box;
    }
    return train;
}

Gameplay::DataModel::StationMapData Network() {
    const Color red(1, 0, 0, 1);
    Gameplay::DataModel::StationMapData data;
    data.Stations.push_back({"2", {{red, "", "4", 1.0f}}});
    data.Stations.push_back({"4", {{red, "2", "", 1.0f}}});
    return data;
}

// ---- The ride's views: pictures hung before the camera, drawn only inside their panel of the
// split frame (the masks mark the panels; the ride flips which side carries which).

constexpr int kCityPanel = 1, kRidePanel = 2;
// The station board's place before the camera (above the walkers, right of the title).
constexpr Vector3 kStationBoard{4.0f, 5.2f, 0};

const std::shared_ptr<engine::Material>& RideContent() {
    static auto m = Scenes::Templates::PanelContent(kRidePanel, "L058RideContent");
    return m;
}

engine::SpriteRenderer& RideProp(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& color,
                                 int order) {
    auto& r = Scenes::Templates::PlainArea(name, parent, at, size, color, order, Layer::SortingLayerName::Front);
    r.SetSharedMaterial(RideContent());
    r.SetColor(color);
    return r;
}

void RideSign(const std::string& name, engine::Transform* parent, const Vector3& at, const std::string& text, int order,
              const Color& color = Color(0.1f, 0.1f, 0.1f, 1)) {
    auto& label = Scenes::Templates::Label(name, parent, at, text, 6.0f, {14.0f, 1.6f}, order, color);
    label.SetSortingLayerName(Layer::SortingLayerName::Front);
    label.SetSharedMaterial(RideContent());
}

// The subway's board, hung at the top of the panel: the panel shows the level's own picture (the
// hall, the platform) under it, since the frame gives the panel the whole picture in the hall and
// after a leftward ride, with Adam and Vickey walking there. The views stand at every station, so
// the board names none.
engine::GameObject& StationView(const std::string& name, engine::Transform* parent, const Color& wall) {
    auto& root = Place(name, parent, {0, 0, 0});
    auto* t = &root.transform();
    RideProp("l058_" + name + "_name_board_edge", t, kStationBoard, {9.4f, 2.6f}, wall, 302);
    RideProp("l058_" + name + "_name_board_white", t, kStationBoard, {9.0f, 2.2f}, Color(0.97f, 0.97f, 0.97f, 1), 303);
    RideSign(name + "Label", t, kStationBoard, "SUBWAY", 304);
    return root;
}

// The train running through the tunnel (its wall lit grey, so the page's dark ink reads over it),
// its nose on the side it heads to.
engine::GameObject& TunnelView(const std::string& name, engine::Transform* parent, bool leftward) {
    auto& root = Place(name, parent, {0, 0, 0});
    auto* t = &root.transform();
    const float ahead = leftward ? -1.0f : 1.0f;
    RideProp("l058_" + name + "_tunnel_wall", t, {0, 0, 0}, {40, 24}, Color(0.5f, 0.5f, 0.56f, 1), 310);
    for (int i = 0; i < 5; ++i)
        RideProp("l058_" + name + "_tunnel_lamp_orange", t, {-12.0f + 6.0f * static_cast<float>(i), 4.0f, 0}, {1.2f, 0.4f},
                 Color(1.0f, 0.6f, 0.2f, 1), 311);
    RideProp("l058_" + name + "_rail_dark", t, {0, -3.4f, 0}, {40, 0.3f}, Color(0.25f, 0.25f, 0.3f, 1), 311);
    RideProp("l058_" + name + "_train_steel", t, {-2.0f * ahead, -1.0f, 0}, {14.0f, 4.4f}, Color(0.75f, 0.78f, 0.82f, 1), 312);
    RideProp("l058_" + name + "_train_nose_red", t, {5.5f * ahead, -1.0f, 0}, {1.6f, 4.4f}, Color(0.85f, 0.2f, 0.2f, 1), 313);
    for (int i = 0; i < 3; ++i)
        RideProp("l058_" + name + "_train_window_blue", t, {-6.0f * ahead + 4.0f * ahead * static_cast<float>(i), -0.2f, 0}, {2.2f, 1.4f},
                 Color(0.55f, 0.7f, 0.9f, 1), 313);
    RideSign(name + "Label", t, {0, 2.4f, 0}, leftward ? "<<  TO STATION 2" : "TO STATION 4  >>", 314, Color(0.95f, 0.95f, 0.9f, 1));
    return root;
}

void BuildRideViews(L058LevelFlow& flow, const Scenes::Templates::LevelCameraRig& rig) {
    rig.frame->maskMeshL = &Scenes::Templates::PanelMask("MaskMeshL", false, rig.frame->transform(), kCityPanel);
    rig.frame->maskMeshR = &Scenes::Templates::PanelMask("MaskMeshR", true, rig.frame->transform(), kRidePanel);
    rig.frame->SetClipValue(1.0f);
    auto& views = Place("RideViews", &rig.camera->transform(), {0, 0, 10});
    flow._cutScene2 = &StationView("CutScene2", &views.transform(), Color(0.3f, 0.45f, 0.65f, 1));
    flow._cutScene4 = &StationView("CutScene4", &views.transform(), Color(0.45f, 0.35f, 0.6f, 1));
    flow._trainMovingLeft = &TunnelView("TrainMovingLeft", &views.transform(), true);
    flow._trainMovingRight = &TunnelView("TrainMovingRight", &views.transform(), false);
}

void AddGraph(engine::GameObject& flowObject) {
    using namespace MorvLib::FStateMachine;
    auto states = Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = kEndToExit});
    auto* fsm = flowObject.GetComponent<FiniteStateMachineOwner>()->graph();
    auto& running = fsm->AddNode<LevelState>(L058LevelFlow::Running);
    auto& intoCar = fsm->AddNode<LevelState>(L058LevelFlow::IntoCar);
    auto& inEndStation = fsm->AddNode<LevelState>(L058LevelFlow::InEndStation);
    // Moves the flow makes itself (by the state's name): drawn, never taken on their own.
    auto byTheFlow = [] { return std::make_unique<engine::FunctionCondition>([](auto*, auto*) { return false; }); };
    fsm->Connect(*states.entry, *states.introduction)->SetCondition(byTheFlow());
    fsm->Connect(*states.introduction, *states.interaction)->SetCondition(byTheFlow());
    fsm->Connect(*states.interaction, running)->SetCondition(byTheFlow());
    fsm->Connect(running, intoCar)->SetCondition(byTheFlow());
    fsm->Connect(intoCar, *states.end)->SetCondition(byTheFlow());
    fsm->Connect(running, inEndStation)->SetCondition(byTheFlow());
    fsm->Connect(inEndStation, *states.end)->SetCondition(byTheFlow());
}

// The flow, its one-panel page and the states' entry handlers.
std::pair<L058LevelFlow*, Scenes::Templates::LevelCameraRig> BuildFlowAndPage() {
    auto& flowObject = engine::GameObject::Create("L058LevelFlow");
    AddGraph(flowObject);
    auto& flow = flowObject.AddComponent<L058LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {});
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.93f, 0.92f, 0.88f, 1));
    flow.frameOutlineGroupControl = rig.frame;
    Scenes::Templates::BindStateEvent(flow, "Entry", [&flow] { flow.OnEnterEntryState(); });
    Scenes::Templates::BindStateEvent(flow, "Introduction", [&flow] { flow.OnEnterIntroductionState(); });
    Scenes::Templates::BindStateEvent(flow, "Interaction", [&flow] { flow.OnEnterInteractionState(); });
    Scenes::Templates::BindStateEvent(flow, L058LevelFlow::InEndStation, [&flow] { flow.OnEnterInEndStationState(); });
    Scenes::Templates::BindStateEvent(flow, "End", [&flow] { flow.OnEnterEndState(); });
    flow._stationMapData = Network();
    return {&flow, rig};
}

struct Streets {
    engine::GameObject* ground;
    engine::GameObject* downDivider;
    engine::GameObject* upDivider;
};

// The two streets, their road dividers, the intro's doors and the walls round both.
Streets BuildStreets(L058LevelFlow& flow) {
    auto& ground = Place("Ground", nullptr, {0, 0, 0});
    flow._ground = &ground;
    // The lower street's brick is a light one: the page's dark title lies over it while the car
    // ending shows the empty curb.
    Street("LowerStreet", &ground.transform(), kBelowY, kDownDividerY, -3.0f, Color(0.76f, 0.52f, 0.44f, 1));
    Street("UpperStreet", &ground.transform(), kAboveY, kUpDividerY, 17.0f, Color(0.35f, 0.4f, 0.55f, 1));
    auto& downDivider = Place("DownRoadDivider", nullptr, {0, kDownDividerY, 0});
    auto& upDivider = Place("UpRoadDivider", nullptr, {0, kUpDividerY, 0});
    // The doors of the intro: two leaves turning about their outer edges.
    for (int i = 0; i < 2; ++i) {
        auto& hinge = Place(i == 0 ? "DoorLeafLeft" : "DoorLeafRight", &ground.transform(), {kDoorsX + (i == 0 ? -1.2f : 1.2f), kBelowY + 1.2f, 0});
        Prop("l058_door_leaf_wood", &hinge.transform(), {i == 0 ? 0.6f : -0.6f, 0, 0}, {1.2f, 3.0f}, Color(0.5f, 0.32f, 0.18f, 1), -52);
        flow.doors.emplace_back(&hinge.transform());
    }
    auto& groundWalls = Place("GroundWalls", nullptr, {0, 0, 0});
    for (float y : {kBelowY, kAboveY}) {
        const float bottom = (y == kBelowY ? kDownDividerY : kUpDividerY) - 2.0f;
        Wall("WallBack", &groundWalls.transform(), {0, y + 2.0f, 0}, {2 * kStreetHalfWidth + 2, 0.5f});
        Wall("WallFront", &groundWalls.transform(), {0, bottom - 0.25f, 0}, {2 * kStreetHalfWidth + 2, 0.5f});
        Wall("WallLeft", &groundWalls.transform(), {-kStreetHalfWidth - 0.5f, y - 1.0f, 0}, {1.0f, 8.0f});
        Wall("WallRight", &groundWalls.transform(), {kStreetHalfWidth + 0.5f, y - 1.0f, 0}, {1.0f, 8.0f});
    }
    flow._groundWalls.emplace_back(&groundWalls);
    return {&ground, &downDivider, &upDivider};
}

// The map board on the lower street, with its three maps (streets, hall, platform), each with a
// marker for stations "2" and "4".
void BuildMapBoard(engine::GameObject& ground) {
    auto& board = Place("MapBoard", &ground.transform(), {-3.0f, kBelowY + 1.4f, 0});
    Prop("l058_map_board_green", &board.transform(), {0, 0.6f, 0}, {2.2f, 1.6f}, Color(0.3f, 0.55f, 0.4f, 1), -50);
    Sign("MapBoardSign", &board.transform(), {0, 1.7f, 0}, "MAP", 4.0f, -49, Color(0.15f, 0.2f, 0.3f, 1));
    Scenes::Templates::Touchable<InteractableMapView>(board.transform(), {2.2f, 2.0f}, {0, 0, 0}, "Grab", "MapBoardTouch");
    auto& navMaps = board.AddComponent<NavMapController>();
    const char* mapNames[] = {"Streets", "Hall", "Platform"};
    const Color mapColors[] = {Color(0.85f, 0.9f, 0.8f, 1), Color(0.9f, 0.85f, 0.75f, 1), Color(0.8f, 0.85f, 0.95f, 1)};
    for (int i = 0; i < 3; ++i) {
        auto& map = Place(std::string("NavMap") + mapNames[i], &board.transform(), {0, 0.6f, 0});
        Prop(std::string("l058_nav_map_") + mapNames[i], &map.transform(), {0, 0, 0}, {1.9f, 1.3f}, mapColors[i], -49);
        std::vector<NavMapController::NavMapData> markers;
        for (auto [id, x] : {std::pair{"2", -0.5f}, std::pair{"4", 0.5f}}) {
            auto& mark = Place(std::string("NavMapMarker") + mapNames[i] + id, &map.transform(), {x, 0, 0});
            Prop("l058_nav_map_marker_red", &mark.transform(), {0, 0, 0}, {0.25f, 0.25f}, Color(0.9f, 0.15f, 0.15f, 1), -48);
            markers.push_back({id, &mark});
        }
        (i == 0 ? navMaps._groundNavList : i == 1 ? navMaps._underGroundNavList : navMaps._stationGroundNavList) = markers;
        (i == 0 ? navMaps._groundNav : i == 1 ? navMaps._underGroundNav : navMaps._stationGroundNav) = &map;
    }
}

// The station hall under the streets, and its walls.
void BuildHall(L058LevelFlow& flow) {
    auto& hall = Place("StationHall", nullptr, {0, 0, 0});
    Prop("l058_hall_wall_tiles_cream", &hall.transform(), {0, kHallY + 6.0f, 0}, {80, 14}, Color(0.9f, 0.86f, 0.74f, 1), -60);
    Prop("l058_hall_floor_grey", &hall.transform(), {0, kHallY - 3.0f, 0}, {80, 6}, Color(0.55f, 0.55f, 0.58f, 1), -59);
    flow.subwayGroups.emplace_back(&Scenes::Templates::SortAsOne(hall, kBack, -60));
    auto& underWalls = Place("UnderWalls", nullptr, {0, 0, 0});
    Wall("HallBack", &underWalls.transform(), {0, kHallY + 1.75f, 0}, {2 * kStreetHalfWidth + 2, 0.5f});
    Wall("HallFront", &underWalls.transform(), {0, kHallY - 1.75f, 0}, {2 * kStreetHalfWidth + 2, 0.5f});
    Wall("HallLeft", &underWalls.transform(), {-kStreetHalfWidth - 0.5f, kHallY, 0}, {1.0f, 4.0f});
    Wall("HallRight", &underWalls.transform(), {kStreetHalfWidth + 0.5f, kHallY, 0}, {1.0f, 4.0f});
    flow._underWalls.emplace_back(&underWalls);
}

// The platform: its walls, the line map with the train's marker, and the station's name signs.
engine::GameObject& BuildPlatform(L058LevelFlow& flow) {
    auto& station = Place("Platform", nullptr, {0, 0, 0});
    flow._station = &station;
    Prop("l058_platform_wall_blue", &station.transform(), {0, kPlatformY + 7.0f, 0}, {80, 14}, Color(0.3f, 0.45f, 0.65f, 1), -62);
    Prop("l058_platform_floor_grey", &station.transform(), {0, kPlatformY - 3.0f, 0}, {80, 6}, Color(0.6f, 0.6f, 0.62f, 1), -61);
    Prop("l058_platform_edge_yellow", &station.transform(), {0, kPlatformY + 0.6f, 0}, {80, 0.2f}, Color(0.95f, 0.85f, 0.2f, 1), -60);
    Wall("PlatformBack", &station.transform(), {0, kPlatformY + 1.0f, 0}, {2 * kStreetHalfWidth + 2, 0.4f});
    Wall("PlatformFront", &station.transform(), {0, kPlatformY - 1.75f, 0}, {2 * kStreetHalfWidth + 2, 0.5f});
    Wall("PlatformLeft", &station.transform(), {-kStreetHalfWidth - 0.5f, kPlatformY, 0}, {1.0f, 4.0f});
    Wall("PlatformRight", &station.transform(), {kStreetHalfWidth + 0.5f, kPlatformY, 0}, {1.0f, 4.0f});
    auto& lineMap = Place("StationLineMap", &station.transform(), {-9.0f, kPlatformY + 6.0f, 0});
    Prop("l058_line_map_white", &lineMap.transform(), {0, 0, 0}, {6.0f, 1.6f}, Color(0.97f, 0.97f, 0.97f, 1), -58);
    Prop("l058_line_map_red_line", &lineMap.transform(), {0, 0, 0}, {4.0f, 0.15f}, Color(0.9f, 0.15f, 0.15f, 1), -57);
    auto& stationMap = lineMap.AddComponent<SubwayStationMap>();
    for (auto [id, x] : {std::pair{"2", -2.0f}, std::pair{"4", 2.0f}}) {
        auto& point = Place(std::string("LineMapPoint") + id, &lineMap.transform(), {x, 0, 0});
        Sign(std::string("LineMapLabel") + id, &point.transform(), {0, -0.55f, 0}, id, 3.0f, -56, Color(0.1f, 0.1f, 0.1f, 1));
        stationMap._points.push_back({id, &point.transform()});
    }
    auto& marker = Place("LineMapMarker", &lineMap.transform(), {-2.0f, 0, 0});
    Prop("l058_line_map_marker_orange", &marker.transform(), {0, 0, 0}, {0.5f, 0.5f}, Color(1.0f, 0.55f, 0.1f, 1), -55);
    stationMap._currentPoint = &marker.transform();
    auto& names = Place("StationName", &station.transform(), {6.0f, kPlatformY + 6.0f, 0});
    auto& buildings = names.AddComponent<BuildingController>();
    for (const char* id : {"2", "4"}) {
        auto& set = Place(std::string("StationSign") + id, &names.transform(), {0, 0, 0});
        Prop("l058_station_sign_white", &set.transform(), {0, 0, 0}, {5.0f, 1.4f}, Color(0.97f, 0.97f, 0.97f, 1), -58);
        Sign(std::string("StationSignText") + id, &set.transform(), {0, 0, 0}, (std::string("STATION ") + id).c_str(), 4.0f, -57,
             Color(0.1f, 0.1f, 0.1f, 1));
        buildings._buildings.push_back({id, &set});
        if (std::string(id) == "4") set.SetActive(false);
    }
    return station;
}

// The gates between the streets, the hall and the platform.
void BuildGates(L058LevelFlow& flow) {
    using E = Gate::ESubwayEntry;
    using P = Gate::ESubwayPosition;
    auto& gates = Place("SubwayGates", nullptr, {0, 0, 0});
    flow.subwayGates = {
        &AddGate("GateStreetEntrance", &gates.transform(), {kEntranceX, kBelowY + 0.5f, 0}, E::Enter, P::Below,
                 {kEntranceX + 1.0f, kBelowY + 1.2f, 0}, {-1.0f, kHallY, 0}, {1.0f, kHallY, 0}, "SUBWAY"),
        &AddGate("GateToPlatform", &gates.transform(), {kHallToPlatformX, kHallY + 0.3f, 0}, E::Exit, P::Station,
                 {kHallToPlatformX + 1.0f, kHallY + 1.0f, 0}, {-11.0f, kPlatformY, 0}, {-9.0f, kPlatformY, 0}, "TRAINS"),
        &AddGate("GatePlatformExit", &gates.transform(), {kPlatformToHallX, kPlatformY + 0.3f, 0}, E::Enter, P::Station,
                 {kPlatformToHallX - 0.5f, kPlatformY + 0.8f, 0}, {5.0f, kHallY, 0}, {3.0f, kHallY, 0}, "EXIT"),
        &AddGate("GateToUpperStreet", &gates.transform(), {kHallToAboveX, kHallY + 0.3f, 0}, E::Exit, P::Above,
                 {kHallToAboveX - 0.5f, kHallY + 1.0f, 0}, {-10.0f, kAboveY, 0}, {-8.0f, kAboveY, 0}, "STREET"),
    };
}

// The two trains at the platform, each the other's reverse, both watched by Vickey.
void BuildTrains(engine::GameObject& station, VickeyController& vickey) {
    auto& trainRight = Train("TrainRight", &station.transform(), SubwayDir::Right, Color(0.75f, 0.78f, 0.82f, 1));
    auto& trainLeft = Train("TrainLeft", &station.transform(), SubwayDir::Left, Color(0.68f, 0.72f, 0.8f, 1));
    trainRight._reverseSubway = &trainLeft;
    trainLeft._reverseSubway = &trainRight;
    trainRight._vickeyController = &vickey;
    trainLeft._vickeyController = &vickey;
}

// The city camera following Adam, and the map's and the platform's, off until wanted.
void BuildCameras(Scenes::Templates::LevelCameraRig& rig, UberRoadWaitMainActorController& adam) {
    auto& cam = Scenes::Templates::AddVirtualCamera(rig, "VcamCity", kAdamStart + Vector3{0, 2.5f, -10}, kCameraSize);
    cam.SetPriority(20);
    cam.SetFollow(&adam.transform());
    cam.AddPipelineComponent<engine::FramingTransposer>().SetTrackedObjectOffset({0, 2.5f, 0});
    auto& mapCam = Scenes::Templates::AddVirtualCamera(rig, "VcamCheckMap", {-3.0f, kBelowY + 2.0f, -10}, 4.0f);
    mapCam.SetPriority(40);
    mapCam.gameObject().SetActive(false);
    adam._checkMapCamera = &mapCam.gameObject();
    auto& flowCam = Scenes::Templates::AddVirtualCamera(rig, "VcamPlatform", {0, kPlatformY + 3.0f, -10}, kCameraSize);
    flowCam.SetPriority(30);
    flowCam.gameObject().SetActive(false);
    adam._flowCamera = &flowCam.gameObject();
}

void BuildLevel() {
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Default, false);
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Interactables, false);
    auto [flowPointer, rig] = BuildFlowAndPage();
    auto& flow = *flowPointer;
    const auto streets = BuildStreets(flow);
    BuildMapBoard(*streets.ground);
    BuildHall(flow);
    auto& station = BuildPlatform(flow);
    BuildGates(flow);
    // The cars: lane 0 rightwards on the lower road, lane 1 leftwards on the upper one.
    flow.uberFlows = {&Lane("LaneBelow", -3.0f, -25.0f, 25.0f), &Lane("LaneAbove", 17.0f, 25.0f, -25.0f)};

    // The characters, the trains, the cameras.
    auto& map = BuildNavMap();
    auto& adam = BuildAdam(streets.upDivider->transform(), streets.downDivider->transform());
    auto& vickey = BuildVickey(map);
    flow._vickeyController = &vickey;
    BuildTrains(station, vickey);
    BuildCameras(rig, adam);
    BuildRideViews(flow, rig);
    flow._trainMovingLeft->SetActive(false);
    flow._trainMovingRight->SetActive(false);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L058") { BuildLevel(); }
