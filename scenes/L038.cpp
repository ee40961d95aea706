// "L038": the subway ride. Adam stands in a crowded subway car holding a ceiling handle. The
// move input leans him against the jolts of the ride and, up or down, takes or lets go of the
// handles; holding the interaction button with both hands on the handles pulls him up into the
// hanging minigame, where the floor turns to lava and a throw can land him on the free seat
// that a passenger at the car's end also wants. The ride is a timed sequence of stops (the
// shared subway set piece): it starts 1 s into "Interaction", runs 2 s, brakes into the first
// station for 20 s, runs 10 s and brakes into the second, 15 s later the last stop has played
// and the level ends.
//
// The flow runs the five level states: the shared transition takes "Entry" to "Introduction",
// the graph takes "Introduction" to "Interaction" after 1 s, the ride's completion triggers
// "End", and the graph moves "End" to "Exit" after 3 s (no code of the level moves those).
//
// Layout: see scenes/L038/L038Scene.h. No art exists: every picture is a stand-in named after
// what it shows.
#include <memory>
#include <string>
#include <utility>

#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/Common/RepeatScroll.h"
#include "Codes/Levels/Common/Subway/SubwayController.h"
#include "Codes/Levels/Common/Subway/SubwayStop.h"
#include "Codes/Levels/Common/Utils/SpineUtils/OverrideSpineMaterial.h"
#include "Codes/Levels/L038/Container/ViewController/SubwayRideControllers.h"
#include "Codes/Levels/L038/Container/WaitInSubwayContainer.h"
#include "Codes/Levels/L038/L038LevelFlow.h"
#include "Codes/Levels/L038/WaitInSubwayMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/tween/CurvePath.h"
#include "scenes/L038/L038Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L038;
using namespace Codes::Levels::L038::Container;
using namespace Codes::Levels::L038::Container::ViewController;
using namespace Scenes::L038;
using namespace Scenes::Templates::BuilderNames;
namespace Subway = Codes::Levels::Common::Subway;
namespace Spine = Codes::Levels::Common::Characters::Spine;

engine::SpriteRenderer& Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& color,
                             int order) {
    auto& r = AddProp(name, parent, at, size, order);
    r.SetColor(color);
    return r;
}

template <class TController>
TController* Figure(engine::GameObject& owner, const char* skeleton, const char* skin, int order, const Vector3& at = {0, 0, 0}) {
    return Scenes::Templates::SkeletonFigure<TController>(
        owner, {.level = "L038", .skeleton = skeleton, .skin = skin, .sortingOrder = order, .scale = kFigureScale, .at = at});
}

// A trigger circle of `radius` on `go`.
engine::CircleCollider2D& TriggerCircle(engine::GameObject& go, float radius) {
    auto& c = go.AddComponent<engine::CircleCollider2D>();
    c.SetRadius(radius);
    c.SetIsTrigger(true);
    return c;
}

// A body that falls and does not turn.
engine::Rigidbody2D& FallingBody(engine::GameObject& go, float mass) {
    auto& body = go.AddComponent<engine::Rigidbody2D>();
    body.SetMass(mass);
    body.SetFreezeRotation(true);
    return body;
}

// The car around the riders: the wall with its windows, the ceiling bar, the bench, the floor.
// The wall is built around its four window openings (x -12, -4, 4 and 12, 5.5 x 3.6 around
// y 2.2): behind them the dark tunnel and its lights and ribs, which scroll past while the
// train runs (the ride's far background). Returns that scroll.
Codes::Levels::Common::RepeatScroll& BuildCar(engine::Transform* car) {
    const Color wall(0.9f, 0.87f, 0.76f, 1);
    PlainArea("l038_car_wall_cream", car, {-2.0f, -3.3f, 0}, {40.0f, 7.4f}, wall, -50);
    PlainArea("l038_car_wall_cream_top", car, {-2.0f, 6.5f, 0}, {40.0f, 5.0f}, wall, -50);
    for (auto [from, to] : {std::pair{-22.0f, -14.75f}, std::pair{-9.25f, -6.75f}, std::pair{-1.25f, 1.25f}, std::pair{6.75f, 9.25f},
                            std::pair{14.75f, 18.0f}})
        PlainArea("l038_car_wall_cream_pier", car, {(from + to) * 0.5f, 2.2f, 0}, {to - from, 3.6f}, wall, -50);
    PlainArea("l038_car_window_tunnel", car, {-2.0f, 2.2f, 0}, {40.0f, 3.6f}, Color(0.16f, 0.18f, 0.24f, 1), -53);
    auto& tunnel = Place("TunnelScroll", car, {0, 0, 0});
    auto& scroll = tunnel.AddComponent<Codes::Levels::Common::RepeatScroll>();
    // Seven segments of 7 (the windows are 8 apart, so each shows the tunnel at another place).
    constexpr float kSegment = 7.0f;
    for (int i = 0; i < 7; ++i) {
        auto& segment = Place("TunnelSegment" + std::to_string(i), &tunnel.transform(), {-21.0f + kSegment * static_cast<float>(i), 0, 0});
        PlainArea("l038_tunnel_rib_grey", &segment.transform(), {-0.5f, 2.2f, 0}, {0.5f, 3.6f}, Color(0.32f, 0.34f, 0.4f, 1), -52);
        for (float x : {-2.5f, 1.5f})
            PlainArea("l038_tunnel_lamp_yellow", &segment.transform(), {x, 3.3f, 0}, {0.9f, 0.35f}, Color(0.98f, 0.88f, 0.5f, 1), -51);
        scroll.mapSegList.emplace_back(&segment.transform());
        scroll.mapWidthList.push_back(kSegment);
    }
    scroll.leftBoundary = -24.5f;
    scroll.rightBoundary = 24.5f;
    scroll.scrollSpeed = 0.0f;
    PlainArea("l038_car_ceiling_grey", car, {-2.0f, 7.6f, 0}, {40.0f, 3.0f}, Color(0.72f, 0.73f, 0.76f, 1), -47);
    Prop("l038_ceiling_bar_steel", car, {-2.0f, 5.8f, 0}, {40.0f, 0.25f}, Color(0.55f, 0.56f, 0.6f, 1), -30);
    // Light enough for the page number, which sits over its right end.
    PlainArea("l038_car_floor_grey", car, {-2.0f, -8.2f, 0}, {40.0f, 3.4f}, Color(0.72f, 0.72f, 0.76f, 1), -46);
    // The bench along the wall, from the car's left end to the seat.
    PlainArea("l038_bench_back_blue", car, {-4.5f, -3.9f, 0}, {11.5f, 1.6f}, Color(0.25f, 0.4f, 0.7f, 1), -40);
    PlainArea("l038_bench_seat_blue", car, {-4.5f, -5.3f, 0}, {11.5f, 0.7f}, Color(0.2f, 0.33f, 0.6f, 1), -39);
    // Riders sitting on the bench's left part.
    Prop("l038_rider_sitting_green", car, {-8.5f, -4.0f, 0}, {1.4f, 2.6f}, Color(0.35f, 0.6f, 0.4f, 1), -35);
    Prop("l038_rider_sitting_violet", car, {-6.0f, -4.0f, 0}, {1.4f, 2.6f}, Color(0.55f, 0.4f, 0.65f, 1), -35);
    Prop("l038_rider_sitting_brown", car, {-3.5f, -4.0f, 0}, {1.4f, 2.6f}, Color(0.55f, 0.4f, 0.3f, 1), -35);
    return scroll;
}

// A ceiling handle: its strap from the bar, its ring, and the grab point that carries the
// hanging rig's marker.
HandleController& Handle(const std::string& name, const Vector3& at, EInitialHandleState state) {
    auto& go = Place(name, nullptr, at);
    const float strap = 5.8f - at.y;
    Prop("l038_handle_strap_grey", &go.transform(), {0, strap * 0.5f + 0.3f, 0}, {0.18f, strap - 0.6f}, Color(0.4f, 0.4f, 0.45f, 1), -28);
    Prop("l038_handle_ring_white", &go.transform(), {0, 0.2f, 0}, {0.7f, 0.7f}, Color(0.95f, 0.95f, 0.9f, 1), -27);
    auto& point = Place("HandlePoint", &go.transform(), {0, 0, 0});
    auto& box = point.AddComponent<engine::BoxCollider2D>();
    box.SetSize({0.6f, 0.6f});
    box.SetIsTrigger(true);
    point.AddComponent<Gameplay::HandlePointLocator>();
    auto& handle = go.AddComponent<HandleController>();
    handle.handlePoint = &point.transform();
    handle.initialHandleState = state;
    go.AddComponent<ViewTarget>();  // what Adam's hands reach for
    return handle;
}

engine::SpriteRenderer& Hand(const std::string& name, engine::Transform* parent, const Vector3& at, int order) {
    return Prop(name, parent, at, {0.5f, 0.5f}, Color(0.98f, 0.8f, 0.65f, 1), order);
}

L038LevelFlow& BuildFlow() {
    auto& flowObject = engine::GameObject::Create("L038LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 1.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L038LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {});
    return flow;
}

void BuildCameraAndPage(L038LevelFlow& flow) {
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.92f, 0.92f, 0.9f, 1));
    rig.frame->width = 31.0f;
    rig.frame->height = 17.0f;
    Scenes::Templates::AddLevelTexts(rig, flow, {});
    Scenes::Templates::AddVirtualCamera(rig, "VcamMain", kMainView, 9.0f);
    auto& leftCam = Scenes::Templates::AddVirtualCamera(rig, "LeftCam", kLeftView, 9.0f);
    leftCam.SetPriority(20);
    leftCam.gameObject().SetActive(false);
    flow.leftCam = &leftCam;
}

// The car, and the ride: its route display (the line to the next station and the light) and its
// stops.
void BuildCarAndRide(L038LevelFlow& flow) {
    auto& car = engine::GameObject::Create("SubwayCar");
    auto& tunnelScroll = BuildCar(&car.transform());
    auto& subwayObject = Place("Subway", &car.transform(), {0, 0, 0});
    auto& display = Place("RouteDisplay", &car.transform(), {0, 4.9f, 0});
    Prop("l038_route_display_black", &display.transform(), {0, 0, 0}, {6.0f, 0.9f}, Color(0.1f, 0.1f, 0.12f, 1), -26);
    auto& stopLine = Prop("l038_route_stop_line", &display.transform(), {-0.6f, 0, 0}, {4.0f, 0.25f}, Color(1, 1, 1, 1), -25);
    auto& stopLight = Prop("l038_route_stop_light", &display.transform(), {2.3f, 0, 0}, {0.5f, 0.5f}, Color(1, 0.2f, 0.2f, 1), -25);
    auto& subway = subwayObject.AddComponent<Subway::SubwayController>();
    subway.backgroundFarScroll = &tunnelScroll;
    flow.subwayController = &subway;
    flow.subwayActionSequence.startDelay = 1.0f;
    struct StopSpec {
        Subway::SubwayStop::EPhase phase;
        float wait;
    };
    int index = 0;
    for (const StopSpec& s : {StopSpec{Subway::SubwayStop::EPhase::To, 2.0f}, StopSpec{Subway::SubwayStop::EPhase::Arrived, 20.0f},
                              StopSpec{Subway::SubwayStop::EPhase::To, 10.0f}, StopSpec{Subway::SubwayStop::EPhase::Arrived, 15.0f}}) {
        auto stop = std::make_shared<Subway::SubwayStop>();
        stop->phase = s.phase;
        stop->WaitDuration = s.wait;
        stop->stopIndex = index++;
        stop->stopLine = &stopLine;
        stop->stopLight = &stopLight;
        flow.subwayActionSequence.nodes.push_back(stop);
    }
}

void BuildHandles() {
    Handle("HandleLeft", kLeftHandle, EInitialHandleState::HeldByLeft);
    Handle("HandleRight", kRightHandle, EInitialHandleState::HeldByRight);
    Handle("HandleFree", kFreeHandle, EInitialHandleState::NotHeld);
}

// Standing Adam: the main actor.
void BuildStandingAdam() {
    auto& adam = Place("Adam", nullptr, kAdamPlace);
    auto& input = adam.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& body = Place("AdamBody", &adam.transform(), {0, 0, 0});
    auto* adamSpine = Figure<Spine::AdamDefaultSpineController>(body, "AdamSubway_SkeletonData", "Adam_Young_Default", 20);
    auto& path = Place("FallPath", &adam.transform(), {0, 0, 0}).AddComponent<engine::CurvePath>();
    path.SetPoints({{-2.0f, 0, 0}, {2.0f, 0, 0}});
    auto& shadow = Prop("l038_adam_shadow", &adam.transform(), {0, 0.05f, 0}, {1.6f, 0.35f}, Color(0.2f, 0.2f, 0.25f, 0.5f), 5);
    auto& crotch = Place("CrotchBone", &adam.transform(), kCrotchLocal);
    auto& crotchBody = FallingBody(crotch, 1.0f);
    TriggerCircle(crotch, 0.3f);
    crotch.AddComponent<Gameplay::CrotchLocator>();
    // A spring of no length to the crotch's resting place (a still body that goes where Adam's
    // place goes): it pulls back from every side.
    auto& anchor = Place("CrotchAnchor", &adam.transform(), kCrotchLocal);
    anchor.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& spring = crotch.AddComponent<engine::SpringJoint2D>();
    spring.SetConnectedBody(anchor.GetComponent<engine::Rigidbody2D>());
    spring.SetAutoConfigureConnectedAnchor(false);
    spring.SetConnectedAnchor({0, 0});
    spring.SetDistance(0.0f);
    spring.SetFrequency(1.0f);
    spring.SetDampingRatio(0.6f);
    auto& leftRest = Place("LeftHandRest", &adam.transform(), {-0.8f, 2.3f, 0});
    auto& rightRest = Place("RightHandRest", &adam.transform(), {0.8f, 2.3f, 0});
    auto& leftHand = Hand("l038_adam_left_hand", &adam.transform(), leftRest.transform().localPosition(), 25);
    auto& rightHand = Hand("l038_adam_right_hand", &adam.transform(), kRightHandle - kAdamPlace, 25);
    auto& poofObject = Place("PoofVFX", &adam.transform(), {0, 0.4f, 0});
    auto& poof = poofObject.AddComponent<engine::ParticleSystem>();
    poof.main.playOnAwake = false;
    poof.main.loop = false;
    poof.main.duration = 0.5f;
    poof.main.startLifetime = engine::MinMaxCurve(0.3f, 0.6f);
    poof.main.startSpeed = engine::MinMaxCurve(1.0f, 2.5f);
    poof.main.startSize = engine::MinMaxCurve(0.3f, 0.6f);
    poof.main.startColor = Color(0.9f, 0.9f, 0.9f, 0.8f);
    poof.emission.rateOverTime = 0.0f;
    poof.emission.SetBursts({engine::ParticleSystem::Burst{.time = 0.0f, .count = 16.0f}});
    poof.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    poof.shape.radius = 0.4f;
    poof.renderer().SetSortingOrder(40);
    auto& actor = adam.AddComponent<WaitInSubwayMainActorController>();
    actor.inputController = &input;
    actor.crotchBoneRigidBody = &crotchBody;
    actor.crotchSpring = &spring;
    actor.leftHandTransform = &leftHand.transform();
    actor.rightHandTransform = &rightHand.transform();
    actor.leftHandRestingTransform = &leftRest.transform();
    actor.rightHandRestingTransform = &rightRest.transform();
    actor.adamTransform = &body.transform();
    actor.shadowTransform = &shadow.transform();
    actor.fallPath = &path;
    actor.poofVFX = &poof;
    actor.spineController = adamSpine;
}

// The hanging rig: a body and two hands held by rods, put away until Adam hangs.
void BuildHangingRig() {
    auto& rigObject = Place("HangingAdam", nullptr, {0, 0, 0});
    auto& rigBodyObject = Place("RigBody", &rigObject.transform(), kRigBody);
    auto& rigBody = FallingBody(rigBodyObject, 6.0f);
    TriggerCircle(rigBodyObject, 0.4f);
    rigBodyObject.AddComponent<Gameplay::CrotchLocator>();
    rigBodyObject.AddComponent<BoneController>();
    auto* rigSpine = Figure<Spine::AdamDefaultSpineController>(rigBodyObject, "AdamSubway_SkeletonData", "Adam_Young_Default", 22, {0, -2.1f, 0});
    auto rigHand = [&](const char* name, const Vector3& at) -> std::pair<engine::Rigidbody2D*, engine::CircleCollider2D*> {
        auto& go = Place(name, &rigObject.transform(), at);
        auto& b = FallingBody(go, 0.3f);
        auto& c = TriggerCircle(go, 0.3f);
        go.AddComponent<BoneController>();
        auto& rod = go.AddComponent<engine::DistanceJoint2D>();
        rod.SetConnectedBody(&rigBody);
        Hand(std::string("l038_rig_") + name, &go.transform(), {0, 0, 0}, 26);
        return {&b, &c};
    };
    auto [rigLeftBody, rigLeftCollider] = rigHand("RigLeftHand", kFreeHandle);
    auto [rigRightBody, rigRightCollider] = rigHand("RigRightHand", kLeftHandle);
    auto& rigShadow = Prop("l038_rig_shadow", &rigObject.transform(), {kRigBody.x, kFloorY + 0.05f, 0}, {1.6f, 0.35f}, Color(0.2f, 0.2f, 0.25f, 0.5f), 5);
    auto& hanging = rigObject.AddComponent<AdamHangingController>();
    hanging.bodyRigidbody = &rigBody;
    hanging.leftHandRigidbody = rigLeftBody;
    hanging.rightHandRigidbody = rigRightBody;
    hanging.leftHandCollider = rigLeftCollider;
    hanging.rightHandCollider = rigRightCollider;
    hanging.shadowTransform = &rigShadow.transform();
    if (rigSpine) {
        auto& over = rigSpine->gameObject().AddComponent<Codes::Levels::Common::Utils::SpineUtils::OverrideSpineMaterial>();
        over.originalMaterial = std::make_shared<engine::Material>();
        over.replacementMaterial = std::make_shared<engine::Material>();
        hanging.spineMaterialOverride = &over;
    }
}

// The seat: its trigger straight under the rig's body, the picture of Adam sitting.
void BuildSeat() {
    auto& seatObject = Place("Seat", nullptr, kSeat);
    auto& sitTriggerObject = Place("SitTrigger", &seatObject.transform(), kSitTriggerLocal);
    auto& sitTrigger = sitTriggerObject.AddComponent<engine::BoxCollider2D>();
    sitTrigger.SetSize({kSitTriggerWidth, kSitTriggerHeight});
    sitTrigger.SetIsTrigger(true);
    auto& sitPicture = Prop("l038_adam_sitting_yellow", &seatObject.transform(), {0, 1.0f, 0}, {1.5f, 2.8f}, Color(0.95f, 0.75f, 0.3f, 1), 15);
    auto& seat = seatObject.AddComponent<AdamSittingController>();
    seat.sitTrigger = &sitTrigger;
    seat.sitRenderer = &sitPicture;
    seatObject.AddComponent<ViewTarget>();  // the free seat Adam may land on
}

// The floor: its trigger under the whole car and the lava over it.
void BuildFloor() {
    auto& floorObject = Place("Floor", nullptr, {0, 0, 0});
    const float floorBottom = -12.0f;
    auto& floorTriggerObject = Place("FloorTrigger", &floorObject.transform(), {-2.0f, (kFloorTriggerTop + floorBottom) * 0.5f, 0});
    auto& floorTrigger = floorTriggerObject.AddComponent<engine::BoxCollider2D>();
    floorTrigger.SetSize({60.0f, kFloorTriggerTop - floorBottom});
    floorTrigger.SetIsTrigger(true);
    auto& lava = PlainArea("l038_lava_floor_orange", &floorObject.transform(), {-2.0f, -8.2f, 0}, {40.0f, 3.4f}, Color(0.95f, 0.35f, 0.08f, 1), -44);
    auto& floor = floorObject.AddComponent<FloorController>();
    floor.resetTrigger = &floorTrigger;
    floor.lavaRenderer = &lava;
}

// The passenger who wants the seat.
void BuildSeatTaker() {
    auto& passenger = Place("SeatTaker", nullptr, kPassengerStart);
    auto* passengerSpine = Figure<Spine::TableAnimSpineController>(passenger, "Passenger_SkeletonData", "Passenger_Default", 18);
    auto& taker = passenger.AddComponent<SeatTakerController>();
    taker.spineController = passengerSpine;
    taker.seekWalkTarget = &Place("SeekWalkTarget", nullptr, kSeekTarget).transform();
    taker.takingWalkTarget = &Place("TakingWalkTarget", nullptr, kTakingTarget).transform();
    taker.leavingWalkTarget = &Place("LeavingWalkTarget", nullptr, kLeavingTarget).transform();
    passenger.AddComponent<ViewTarget>();  // the rival for the seat
}

// The pan triggers: far left shows the left camera, Adam's place hides it.
void BuildPanTriggers(L038LevelFlow& flow) {
    auto& panLeft = Scenes::Templates::Area("PanLeftTrigger", nullptr, {kPanLeftRight - 8.0f, 0, 0}, {16.0f, 30.0f});
    auto& panRight = Scenes::Templates::Area("PanRightTrigger", nullptr, {kAdamPlace.x, 0, 0}, {2.0f, 30.0f});
    flow.panLeftCollider = &panLeft;
    flow.panRightCollider = &panRight;
}

}  // namespace

MOMENTS_LEVEL_SCENE("L038") {
    auto& flow = BuildFlow();
    BuildCameraAndPage(flow);
    BuildCarAndRide(flow);
    BuildHandles();
    BuildStandingAdam();
    BuildHangingRig();
    BuildSeat();
    BuildFloor();
    BuildSeatTaker();
    BuildPanTriggers(flow);
}
