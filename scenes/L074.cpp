// "L074": the roadside breakdown. A country road seen from the side, running to the right: Adam's
// car stands broken down at its left end with a flat back tyre; further along, four stretches of
// road each have a power line between two poles with a crow perched on its wire. Adam takes the
// tyre off the car and throws it at the crows; each stretch of road has its own camera, switched
// by the zone trigger at its start. At the car Adam opens the hood (smoke), pumps the jack twice
// until the back wheel is off the ground, and takes the tyre off at the detach spot.
//
// The graph: "Introduction" moves to "Interaction" after 2 s and "End" to "Exit" after 3 s; the
// level's end rule triggers "End" once all four lines are cleared (one crow each, so one hit clears
// a line). No art exists: every picture is a stand-in named after what it shows.
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/L074/Container/ViewController/RoadsideControllers.h"
#include "Codes/Levels/L074/Gameplay/Locators.h"
#include "Codes/Levels/L074/Interaction/CarInteractables.h"
#include "Codes/Levels/L074/Interaction/DistanceMarkerInteractable.h"
#include "Codes/Levels/L074/Interaction/TireInteractable.h"
#include "Codes/Levels/L074/L074LevelFlow.h"
#include "Codes/Levels/L074/RoadsideMainActorController.h"
#include "engine/animator/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/CurvePath.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"
#include "scenes/Templates/WalkSpot.h"

namespace {

using namespace Codes::Levels::L074;
using namespace Codes::Levels::L074::Container::ViewController;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using AdamSpine = Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController;

constexpr float kCameraSize = 9.0f;
constexpr const char* kMiddle = Layer::SortingLayerName::Middle;
constexpr int kSkyOrder = -100;
constexpr int kRoadOrder = -90;
constexpr int kLineOrder = -40;
constexpr int kCarOrder = 10;
constexpr int kAdamOrder = 30;
constexpr int kTireOrder = 40;
// The road Adam walks on, and the verge below it where a thrown tyre lands.
constexpr float kRoadLeft = -13.5f, kRoadRight = 133.5f, kRoadFront = -7.2f, kRoadBack = -3.4f;
constexpr float kGroundTop = -7.6f;
// Each stretch of road is this wide; stretch k (0 the car's) is centred at k * kStretch.
constexpr float kStretch = 30.0f;
const Vector3 kAdamStart{-4.0f, -5.2f, 0};
const Vector3 kTireAt{2.3f, -5.0f, 0};

engine::SpriteRenderer& L074Flat(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& c,
                                 int order) {
    return PlainArea(name, parent, at, size, c, order);
}

void BuildRoad(engine::Transform* road) {
    L074Flat("l074_sky_pale_blue", road, {60.0f, 4.0f, 1.0f}, {170.0f, 20.0f}, {0.74f, 0.86f, 0.95f, 1}, kSkyOrder);
    L074Flat("l074_field_green", road, {60.0f, -2.4f, 0.95f}, {170.0f, 2.2f}, {0.55f, 0.72f, 0.4f, 1}, kSkyOrder + 1);
    L074Flat("l074_road_asphalt_grey", road, {60.0f, -5.3f, 0.9f}, {170.0f, 4.2f}, {0.42f, 0.42f, 0.44f, 1}, kRoadOrder);
    L074Flat("l074_road_verge_brown", road, {60.0f, -8.6f, 0.9f}, {170.0f, 2.4f}, {0.82f, 0.74f, 0.56f, 1}, kRoadOrder + 1);
    for (int i = 0; i < 34; ++i)
        L074Flat("l074_road_centre_line_white_" + std::to_string(i), road, {-12.0f + 4.5f * static_cast<float>(i), -5.3f, 0.85f}, {2.0f, 0.15f},
                 {0.95f, 0.95f, 0.9f, 1}, kRoadOrder + 2);
    // The ground a thrown tyre falls on.
    auto& ground = Place("Ground", road, {60.0f, kGroundTop - 0.5f, 0});
    ground.AddComponent<engine::BoxCollider2D>().SetSize({170.0f, 1.0f});
    // The road's edges keep Adam on it and let the tyre through.
    Scenes::Templates::FloorEdges(road, kRoadLeft, kRoadRight, kRoadFront, kRoadBack, Layer::LayerId::OnlySelfAndWater);
}

// A power line of stretch k: two poles, the wire between them and one crow on it.
PowerLineController& BuildPowerLine(engine::Transform* road, int k) {
    const std::string id = std::to_string(k);
    const float x = kStretch * static_cast<float>(k);
    auto& line = Place("PowerLine" + id, road, {x, 0, 0});
    auto* lt = &line.transform();
    L074Flat("l074_power_pole_wood_left_" + id, lt, {-9.0f, -0.5f, 0.5f}, {0.5f, 8.0f}, {0.45f, 0.3f, 0.18f, 1}, kLineOrder);
    L074Flat("l074_power_pole_wood_right_" + id, lt, {9.0f, -0.5f, 0.5f}, {0.5f, 8.0f}, {0.45f, 0.3f, 0.18f, 1}, kLineOrder);
    L074Flat("l074_power_wire_black_" + id, lt, {0, 3.2f, 0.5f}, {18.5f, 0.12f}, {0.1f, 0.1f, 0.1f, 1}, kLineOrder + 1);
    auto& power = line.AddComponent<PowerLineController>();

    // The crow sits on the wire a little off the middle; the targets share its body's parent.
    auto& crowObject = Place("Crow" + id, lt, {(k % 2 == 0) ? 2.0f : -2.0f, 3.7f, 0.4f});
    auto* ct = &crowObject.transform();
    auto& body = Place("CrowBody" + id, ct, {0, 0, 0});
    AddProp("l074_crow_black_" + id, &body.transform(), {0, 0, 0}, {1.0f, 0.8f}, kLineOrder + 5).SetColor({0.08f, 0.08f, 0.1f, 1});
    AddProp("l074_crow_beak_yellow_" + id, &body.transform(), {-0.55f, 0.1f, -0.01f}, {0.3f, 0.15f}, kLineOrder + 6)
        .SetColor({0.95f, 0.75f, 0.15f, 1});
    // Its wing, folded on the perch and beating in flight: the animator's two states, entered by
    // the triggers "StartFly" and "ReturnToPerch".
    auto& wing = Place("CrowWing", &body.transform(), {-0.05f, 0.15f, -0.02f});
    L074Flat("l074_crow_wing_black_" + id, &wing.transform(), {0.2f, 0, 0}, {0.5f, 0.18f}, {0.1f, 0.1f, 0.1f, 1}, kLineOrder + 7);
    auto perched = Scenes::Templates::Clip("Perched", 1.0f, true);
    perched->SetCurve("CrowWing", engine::AnimatedProperty::LocalRotationZ, {{0, 0}, {1.0f, 0}});
    auto flying = Scenes::Templates::Clip("Flying", 0.3f, true);
    flying->SetCurve("CrowWing", engine::AnimatedProperty::LocalRotationZ, {{0, -35.0f}, {0.15f, 40.0f}, {0.3f, -35.0f}});
    auto& animator = body.AddComponent<engine::Animator>();
    animator.SetController(Scenes::Templates::TriggeredStates("L074Crow", {perched, flying}, {{"StartFly", "Flying"}, {"ReturnToPerch", "Perched"}}));
    auto& hurt = Place("CrowHurtBox" + id, ct, {0, 0, 0});
    auto& hurtBox = hurt.AddComponent<engine::CircleCollider2D>();
    hurtBox.SetRadius(1.2f);
    hurtBox.SetIsTrigger(true);
    auto& crow = crowObject.AddComponent<CrowController>();
    crow.crowBodyTransform = &body.transform();
    crow.hurtBox = &hurtBox;
    crow.crowAnimator = &animator;
    crow.leftCircleTarget = &Place("CrowLeftCircleTarget" + id, ct, {-5.0f, 1.5f, 0}).transform();
    crow.rightCircleTarget = &Place("CrowRightCircleTarget" + id, ct, {5.0f, 1.5f, 0}).transform();
    crow.leaveTarget = &Place("CrowLeaveTarget" + id, ct, {14.0f, 9.0f, 0}).transform();
    power.crows.emplace_back(&crow);
    // The throwing mark painted on the road below and left of the crow: from there a full-power
    // throw at 55 degrees reaches the perch.
    auto& mark = Place("ThrowMark" + id, road, {crowObject.transform().position().x - 11.6f, -5.2f, 0});
    L074Flat("l074_throw_mark_yellow_" + id, &mark.transform(), {0, 0, 0.5f}, {0.9f, 0.2f}, {0.95f, 0.85f, 0.2f, 1}, kRoadOrder + 3);
    auto& markArea = mark.AddComponent<engine::BoxCollider2D>();
    markArea.SetSize({0.3f, 0.3f});
    markArea.SetIsTrigger(true);
    mark.SetLayer(Layer::LayerId::IgnoreAllCollision);
    return power;
}

void BuildZoneTrigger(engine::Transform* road, const std::string& name, float x, EZone zone) {
    auto& go = Place(name, road, {x, -5.3f, 0});
    auto& box = Scenes::Templates::Trigger(go, {1.0f, 6.0f});
    auto& zoneChange = go.AddComponent<ZoneChangeController>();
    zoneChange.zoneChangeTrigger = &box;
    zoneChange.newZone = zone;
}

// The loose tyre under its holder: the physics body with the crows' marker, and beside it the
// interactable that follows the body. Hidden until it is taken off the car.
engine::GameObject& BuildTire(engine::Transform* road) {
    auto& holder = Place("TireHolder", road, {0, 0, 0});
    auto& tire = Place("TireBody", &holder.transform(), kTireAt);
    AddProp("l074_tire_black_rubber", &tire.transform(), {0, 0, 0}, {1.4f, 1.4f}, kTireOrder).SetColor({0.12f, 0.12f, 0.12f, 1});
    AddProp("l074_tire_hub_silver", &tire.transform(), {0, 0, -0.01f}, {0.5f, 0.5f}, kTireOrder + 1).SetColor({0.75f, 0.75f, 0.78f, 1});
    auto& rb = tire.AddComponent<engine::Rigidbody2D>();
    rb.SetMass(0.4f);
    // A landed tyre rolls to a stop within a few metres.
    rb.SetAngularDrag(5.0f);
    tire.AddComponent<engine::CircleCollider2D>().SetRadius(0.7f);
    tire.AddComponent<Gameplay::TireColliderLocator>();
    rb.SetCenterOfMass({0, 0});
    auto& item = Scenes::Templates::Touchable<Interaction::TireInteractable>(holder.transform(), {3.0f, 3.0f}, kTireAt, "Grab", "TireTouch");
    item.isEnableTargetMove = false;
    item.tireRigidbody = &rb;
    item.tireBodyTransform = &tire.transform();
    auto& controller = holder.AddComponent<TireController>();
    controller.tireInteractableTransform = &item.transform();
    controller.tireBodyTransform = &tire.transform();
    return holder;
}

// The car's physics keep to their own layer.
constexpr int kCarLayer = Layer::LayerId::TableTopStuffOnly;

struct CarBody {
    engine::GameObject& car;
    engine::SpriteRenderer& backTire;
    engine::CircleCollider2D& wheelTrigger;
};

// The car's body: its pictures (the back wheel flat), its dynamic body and the back wheel's trigger.
CarBody BuildCarBody(engine::Transform* road) {
    const int carLayer = kCarLayer;
    auto& car = Place("BrokenCar", road, {0, -3.6f, 0.2f});
    car.SetLayer(carLayer);
    auto* t = &car.transform();
    L074Flat("l074_car_body_red", t, {0, 0, 0}, {7.0f, 2.2f}, {0.78f, 0.18f, 0.16f, 1}, kCarOrder);
    L074Flat("l074_car_cabin_red", t, {0.6f, 1.8f, 0}, {4.0f, 1.6f}, {0.74f, 0.16f, 0.14f, 1}, kCarOrder);
    L074Flat("l074_car_window_glass_blue", t, {0.6f, 1.8f, -0.01f}, {3.4f, 1.1f}, {0.6f, 0.8f, 0.92f, 1}, kCarOrder + 1);
    L074Flat("l074_car_front_wheel_black", t, {-2.3f, -1.2f, -0.01f}, {1.4f, 1.4f}, {0.12f, 0.12f, 0.12f, 1}, kCarOrder + 2);
    auto& backTire = L074Flat("l074_car_back_wheel_flat_black", t, {2.3f, -1.4f, -0.01f}, {1.5f, 1.0f}, {0.12f, 0.12f, 0.12f, 1}, kCarOrder + 2);
    auto& body = car.AddComponent<engine::Rigidbody2D>();
    body.SetMass(20.0f);
    body.SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation | engine::RigidbodyConstraints2D::FreezePositionX);
    car.AddComponent<engine::BoxCollider2D>().SetSize({7.0f, 2.2f});
    auto& wheel = Place("BackWheelTrigger", t, {2.3f, -1.4f, 0});
    wheel.SetLayer(carLayer);
    auto& wheelTrigger = wheel.AddComponent<engine::CircleCollider2D>();
    wheelTrigger.SetRadius(0.5f);
    wheelTrigger.SetIsTrigger(true);
    return {car, backTire, wheelTrigger};
}

struct CarJack {
    engine::GameObject& jackObject;
    engine::GameObject& jackTop;
};

CarJack BuildCarSupports(engine::Transform* road) {
    const int carLayer = kCarLayer;
    // What the car stands on: a block under the front, the grounding patch under the back wheel,
    // and the jack's moving part under the back.
    auto& front = Place("CarFrontBlock", road, {-2.3f, -5.2f, 0});
    front.SetLayer(carLayer);
    front.AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 0.6f});
    auto& grounding = Place("CarGroundingPatch", road, {2.3f, -5.3f, 0});
    grounding.SetLayer(carLayer);
    auto& patch = grounding.AddComponent<engine::BoxCollider2D>();
    patch.SetSize({1.2f, 0.4f});
    patch.SetIsTrigger(true);
    grounding.AddComponent<Gameplay::CarGroundingLocator>();
    auto& jackObject = Place("Jack", road, {0.8f, -5.2f, 0.1f});
    L074Flat("l074_jack_base_grey", &jackObject.transform(), {0, -0.3f, 0}, {1.0f, 0.3f}, {0.45f, 0.45f, 0.5f, 1}, kCarOrder + 3);
    auto& jackTop = Place("JackLift", &jackObject.transform(), {0, 0, 0});
    jackTop.SetLayer(carLayer);
    L074Flat("l074_jack_lift_yellow", &jackTop.transform(), {0, 0, 0}, {0.6f, 0.6f}, {0.9f, 0.75f, 0.15f, 1}, kCarOrder + 3);
    auto& jackBody = jackTop.AddComponent<engine::Rigidbody2D>();
    jackBody.SetIsKinematic(true);
    jackTop.AddComponent<engine::BoxCollider2D>().SetSize({0.6f, 0.6f});
    return {jackObject, jackTop};
}

// The hood over the engine at the front, its open picture raised; smoke from the engine.
void BuildCarHood(engine::Transform* t) {
    auto& hoodObject = Place("CarHood", t, {-2.4f, 1.1f, -0.02f});
    auto& closed = Place("CarHoodClosed", &hoodObject.transform(), {0, 0, 0});
    L074Flat("l074_car_hood_closed_red", &closed.transform(), {0, 0, 0}, {2.2f, 0.3f}, {0.66f, 0.12f, 0.1f, 1}, kCarOrder + 4);
    auto& open = Place("CarHoodOpen", &hoodObject.transform(), {0, 0, 0});
    L074Flat("l074_car_hood_open_raised_red", &open.transform(), {-0.3f, 0.9f, 0}, {0.3f, 1.9f}, {0.66f, 0.12f, 0.1f, 1}, kCarOrder + 4);
    auto& smokeObject = Place("EngineSmoke", &hoodObject.transform(), {0.2f, 0.4f, -0.05f});
    auto& smoke = smokeObject.AddComponent<engine::ParticleSystem>();
    smoke.main.loop = true;
    smoke.main.playOnAwake = false;
    smoke.main.startLifetime = 1.6f;
    smoke.main.startSpeed = 1.2f;
    smoke.main.startSize = 0.5f;
    smoke.main.startColor = Color(0.55f, 0.55f, 0.58f, 0.8f);
    smoke.main.maxParticles = 40;
    smoke.emission.rateOverTime = 14.0f;
    smoke.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    smoke.shape.radius = 0.4f;
    smoke.renderer().SetSortingLayerName(kMiddle);
    smoke.renderer().SetSortingOrder(kAdamOrder + 5);
    auto& hood = Scenes::Templates::Touchable<Interaction::CarHoodInteractable>(*t, {2.4f, 2.4f}, {-2.4f, -1.4f, 0}, "Grab", "CarHoodTouch");
    hood.interactableMoveTarget = &Scenes::Templates::WalkSpot("CarHoodSpot", {-2.4f, -5.6f, 0}, {.speed = 5.0f});
    hood.openHoodTransform = &open.transform();
    hood.closeHoodTransform = &closed.transform();
    hood.smokeVFX = &smoke;
}

void BuildJackTouch(engine::GameObject& jackObject, engine::GameObject& jackTop) {
    auto& jack = Scenes::Templates::Touchable<Interaction::JackInteractable>(jackObject.transform(), {1.6f, 2.0f}, {0, -0.6f, 0}, "Grab", "JackTouch");
    jack.interactableMoveTarget = &Scenes::Templates::WalkSpot("JackSpot", {0.8f, -6.2f, 0}, {.speed = 5.0f});
    jack.jackColliderTransform = &jackTop.transform();
    jack.liftHeight = 0.5f;
    jack.liftTime = 0.3f;
}

// The car at the road's left end: a dynamic body resting on the jack's collider at the back and
// on a block at the front; its back wheel's trigger overlaps the grounding patch until the jack
// has lifted the car (two lifts).
void BuildCar(engine::Transform* road, engine::GameObject& tireHolder) {
    auto [car, backTire, wheelTrigger] = BuildCarBody(road);
    auto* t = &car.transform();
    auto [jackObject, jackTop] = BuildCarSupports(road);
    // The car starts resting on the block and the jack.
    car.transform().SetPosition({0, -5.2f + 0.3f + 1.1f, 0.2f});
    BuildCarHood(t);
    BuildJackTouch(jackObject, jackTop);

    auto& detach = Scenes::Templates::Touchable<Interaction::DetachTireInteractable>(*road, {1.6f, 2.0f}, {3.3f, -5.6f, 0}, "Grab", "DetachSpot");
    detach.interactableMoveTarget = &Scenes::Templates::WalkSpot("DetachTireSpot", {3.3f, -6.2f, 0}, {.speed = 5.0f});
    AddProp("l074_detach_spot_wrench_silver", &detach.transform(), {0, 0.6f, -0.1f}, {0.8f, 0.25f}, kCarOrder + 6);

    auto& controller = car.AddComponent<BrokenCarController>();
    controller.backTireCollider = &wheelTrigger;
    controller.backTireRenderer = &backTire;
    controller.detachTireInteractableTransform = &detach.transform();
    controller.tireInteractableTransform = &tireHolder.transform();
    tireHolder.SetActive(false);
}

// The moose at the road's left end, on the field's edge behind the road: walking up into it
// sends Adam flying back over the road. (Walking straight along the road passes below its reach.)
void BuildMoose(engine::Transform* road) {
    auto& mooseObject = Place("Moose", road, {-10.5f, -2.4f, 0.3f});
    auto& picture = Place("MoosePicture", &mooseObject.transform(), {0, 0, 0});
    L074Flat("l074_moose_body_brown", &picture.transform(), {0, 0, 0}, {3.2f, 1.8f}, {0.42f, 0.28f, 0.16f, 1}, kCarOrder);
    L074Flat("l074_moose_head_brown", &picture.transform(), {1.9f, 1.0f, 0}, {1.0f, 1.0f}, {0.4f, 0.26f, 0.15f, 1}, kCarOrder);
    L074Flat("l074_moose_antlers_tan", &picture.transform(), {2.0f, 1.8f, -0.01f}, {1.8f, 0.35f}, {0.82f, 0.7f, 0.5f, 1}, kCarOrder + 1);
    L074Flat("l074_moose_legs_dark", &picture.transform(), {0, -1.5f, 0}, {2.6f, 1.2f}, {0.3f, 0.2f, 0.12f, 1}, kCarOrder - 1);
    // Named under its legs (on the moose, not its picture, so the name stays readable when it turns).
    Scenes::Templates::Label("MooseName", &mooseObject.transform(), {0.3f, -2.5f, 0}, "Moose", 6.0f, {3.0f, 0.6f}, kCarOrder + 2,
                             {0.08f, 0.05f, 0.03f, 1});
    auto& area = Place("MooseKickArea", &mooseObject.transform(), {0.8f, -1.6f, 0});
    auto& kick = Scenes::Templates::Trigger(area, {2.0f, 1.2f});
    auto& pathObject = Place("MooseFlightPath", road, {0, 0, 0});
    auto& path = pathObject.AddComponent<engine::CurvePath>();
    // From just below and right of the kick area up and away, so the flight does not pass through
    // the area again.
    path.SetPoints({{-8.3f, -5.3f, 0}, {-6.5f, -1.0f, 0}, {-5.0f, 0.5f, 0}, {-3.5f, -5.4f, 0}});
    auto& moose = mooseObject.AddComponent<MooseController>();
    moose.kickCollider = &kick;
    moose.flightPath = &path;
    moose.mooseRendererTransform = &picture.transform();
    moose.kickDist = 0.6f;
}

// A distance marker lying on the verge of the road past the car, and a patch of dirt by the road
// further on where it can be planted.
void BuildMarker(engine::Transform* road) {
    auto& home = Place("DistanceMarkerHome", road, {0, 0, 0});
    auto& sign = Place("DistanceMarker", &home.transform(), {8.0f, -6.4f, 0.15f});
    auto& floor = Place("DistanceMarkerFloor", &sign.transform(), {0, 0, 0});
    L074Flat("l074_distance_marker_lying_white", &floor.transform(), {0, 0, 0}, {1.6f, 0.3f}, {0.95f, 0.95f, 0.95f, 1}, kTireOrder - 2);
    // The post's red band and its dark foot, lying with it: a marker post on the verge, not a lane's dash.
    L074Flat("l074_distance_marker_lying_band_red", &floor.transform(), {0.6f, 0, -0.01f}, {0.25f, 0.34f}, {0.85f, 0.15f, 0.12f, 1}, kTireOrder - 1);
    L074Flat("l074_distance_marker_lying_foot_dark", &floor.transform(), {-0.7f, 0, -0.01f}, {0.2f, 0.3f}, {0.3f, 0.3f, 0.3f, 1}, kTireOrder - 1);
    auto& planted = Place("DistanceMarkerPlanted", &sign.transform(), {0, 0, 0});
    L074Flat("l074_distance_marker_post_white", &planted.transform(), {0, 0.8f, 0}, {0.25f, 1.6f}, {0.95f, 0.95f, 0.95f, 1}, kTireOrder - 2);
    L074Flat("l074_distance_marker_band_red", &planted.transform(), {0, 1.4f, -0.01f}, {0.3f, 0.25f}, {0.85f, 0.15f, 0.12f, 1}, kTireOrder - 1);
    sign.SetLayer(Layer::LayerId::Interactables);
    auto& box = Scenes::Templates::Trigger(sign, {1.8f, 1.2f});
    auto& marker = sign.AddComponent<Interaction::DistanceMarkerInteractable>();
    marker.hintIconKeyName = "Grab";
    marker.interactableCollider = &box;
    marker.floorMarkerRendererGroup = &floor.transform();
    marker.plantedMarkerRendererGroup = &planted.transform();
    marker.plantedColliderSize = {0.8f, 2.0f};
    marker.targetX = 10.0f;
    marker.tolerance = 1.0f;
    home.AddComponent<DistanceMarkerController>().distanceMarkerInteractableTransform = &sign.transform();

    auto& dirt = Place("DirtPatch", road, {13.5f, -6.3f, 0});
    L074Flat("l074_dirt_patch_dark_brown", &dirt.transform(), {0, 0, 0.4f}, {3.6f, 1.2f}, {0.4f, 0.28f, 0.16f, 1}, kRoadOrder + 3);
    auto& dirtArea = dirt.AddComponent<engine::BoxCollider2D>();
    dirtArea.SetSize({3.6f, 1.2f});
    dirtArea.SetIsTrigger(true);
    dirt.AddComponent<Gameplay::DirtLocator>();
}

// A crow swooping low over the first stretch of road, once, from the right back to the left.
void BuildSwoopingCrow(engine::Transform* road) {
    auto& crowObject = Place("SwoopingCrow", road, {0, 0, 0});
    auto& body = Place("SwoopingCrowBody", &crowObject.transform(), {46.0f, 4.0f, 0.3f});
    AddProp("l074_swooping_crow_black", &body.transform(), {0, 0, 0}, {1.2f, 0.7f}, kLineOrder + 5).SetColor({0.08f, 0.08f, 0.1f, 1});
    auto& hit = body.AddComponent<engine::CircleCollider2D>();
    hit.SetRadius(0.6f);
    hit.SetIsTrigger(true);
    auto& bodyRb = body.AddComponent<engine::Rigidbody2D>();
    bodyRb.SetIsKinematic(true);
    auto& pathObject = Place("SwoopingCrowPath", road, {0, 0, 0});
    auto& path = pathObject.AddComponent<engine::CurvePath>();
    path.SetPoints({{14.0f, 4.0f, 0}, {22.0f, -1.0f, 0}, {30.0f, -2.0f, 0}, {46.0f, 4.0f, 0}});
    auto& swoop = crowObject.AddComponent<SwoopingCrowController>();
    swoop.birdBody = &body.transform();
    swoop.hitBox = &hit;
    swoop.flightPath = &path;
    swoop.flightTime = 6.0f;
    swoop.InvertPath();
}

void BuildAdam() {
    auto& adam = Place("Adam", nullptr, kAdamStart);
    auto parts = Scenes::Templates::WalkingPlayer(adam, 0.4f);
    // His feet: the one solid part of him, on the road edges' layer, so the edges keep him on the
    // road (his body's circle is a trigger and passes through them).
    auto& feet = Place("AdamFeet", &adam.transform(), {0, 0, 0});
    feet.SetLayer(Layer::LayerId::OnlySelfAndWater);
    feet.AddComponent<engine::CircleCollider2D>().SetRadius(0.25f);
    auto* spine = Scenes::Templates::SkeletonFigure<AdamSpine>(
        adam, {.level = "L074", .skeleton = "AdamRoadside_SkeletonData", .skin = RoadsideMainActorController::defaultSkinName,
               .sortingOrder = kAdamOrder, .scale = 2.0f, .configKey = "Default", .sortingLayer = kMiddle});
    parts.mover.spineController = spine;
    auto& actor = adam.AddComponent<RoadsideMainActorController>();
    actor.inputController = &parts.input;
    actor.moverController = &parts.mover;
    actor.interactableActor = &parts.interactor;
    auto* at = &adam.transform();
    actor.heldItemContainer = &Place("HeldItemContainer", at, {0, 4.6f, -0.1f}).transform();
    actor.markerPlantPoint = &Place("MarkerPlantPoint", at, {1.2f, -0.4f, 0}).transform();
    // The aim indicator: an arrow from Adam's hands whose length shows the power.
    auto& pivot = Place("ThrowIndicatorPivot", at, {0, 4.6f, -0.2f});
    auto& scale = Place("ThrowIndicatorScale", &pivot.transform(), {0, 0, 0});
    AddProp("l074_throw_indicator_arrow_orange", &scale.transform(), {1.0f, 0, 0}, {2.0f, 0.25f}, kTireOrder + 5)
        .SetColor({1.0f, 0.55f, 0.1f, 1});
    actor.throwIndicatorPivot = &pivot.transform();
    actor.throwIndicatorScale = &scale.transform();
    // The scene aims faster than the class's own default, so an aim takes a moment, not a minute.
    actor.throwIndicatorAngleChangeSpeed = 60.0f;
}

void BuildL074() {
    // The rows below hold for this level only: the flow puts the ones before back when it goes.
    const auto collisionMasksBefore = L074LevelFlow::CurrentCollisionMasks();
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Default, false);
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Interactables, false);
    // The road's edges hold Adam and let the thrown tyre (on Default) fly over and land past them.
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::OnlySelfAndWater, Layer::LayerId::Player, false);
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::OnlySelfAndWater, Layer::LayerId::Default, true);
    // The car's physics (its body, the jack, the ground under it) meet only each other.
    for (int layer = 0; layer < 32; ++layer)
        engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::TableTopStuffOnly, layer, layer != Layer::LayerId::TableTopStuffOnly);

    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L074LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 2.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L074LevelFlow>();
    flow.collisionMasksBefore = collisionMasksBefore;
    flow.collisionMasksKept = true;
    Scenes::Templates::ConfigureLevelFlow(flow, {});

    // ---- the page and the zone cameras
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.93f, 0.92f, 0.88f, 1));
    flow.camMain = &Scenes::Templates::AddVirtualCamera(rig, "VcamMain", {0, 0, -10}, kCameraSize);
    engine::VirtualCamera* cams[4] = {};
    const char* names[4] = {"VcamCrowLevel1", "VcamCrowLevel2", "VcamCrowLevel3", "VcamCrowLevelFinal"};
    for (int k = 0; k < 4; ++k) {
        cams[k] = &Scenes::Templates::AddVirtualCamera(rig, names[k], {kStretch * static_cast<float>(k + 1), 0, -10}, kCameraSize);
        cams[k]->gameObject().SetActive(false);
    }
    flow.camCrowLevel1 = cams[0];
    flow.camCrowLevel2 = cams[1];
    flow.camCrowLevel3 = cams[2];
    flow.camCrowLevelFinal = cams[3];

    // ---- the road
    auto& road = Place("Road", nullptr, {0, 0, 0});
    auto* rt = &road.transform();
    BuildRoad(rt);
    auto& tireHolder = BuildTire(rt);
    BuildCar(rt, tireHolder);
    BuildMoose(rt);
    BuildMarker(rt);
    BuildSwoopingCrow(rt);
    BuildZoneTrigger(rt, "ZoneMain", 12.0f, EZone::Main);
    const EZone zones[4] = {EZone::CrowLevel1, EZone::CrowLevel2, EZone::CrowLevel3, EZone::CrowLevelFinal};
    const char* zoneNames[4] = {"ZoneCrowLevel1", "ZoneCrowLevel2", "ZoneCrowLevel3", "ZoneCrowLevelFinal"};
    for (int k = 0; k < 4; ++k) {
        BuildZoneTrigger(rt, zoneNames[k], kStretch * static_cast<float>(k) + 16.0f, zones[k]);
        BuildPowerLine(rt, k + 1);
    }
    auto& kingObject = Place("KingCrow", rt, {kStretch * 4.0f + 8.0f, 4.0f, 0.4f});
    auto& king = kingObject.AddComponent<KingCrowController>();
    // Where the king crow would perch and hover; it stays hidden in this level, so nothing shows there.
    auto* kt = &kingObject.transform();
    king.perchTarget = &Place("KingCrowPerchTarget", kt, {0, 0, 0}).transform();
    king.floatTargetLeft = &Place("KingCrowFloatTargetLeft", kt, {-6.0f, 1.0f, 0}).transform();
    king.floatTargetLowerCenter = &Place("KingCrowFloatTargetLowerCenter", kt, {0, -1.0f, 0}).transform();
    king.floatTargetUpperCenter = &Place("KingCrowFloatTargetUpperCenter", kt, {0, 2.0f, 0}).transform();
    king.floatTargetRight = &Place("KingCrowFloatTargetRight", kt, {6.0f, 1.0f, 0}).transform();
    auto& endRule = flowObject.AddComponent<L074EndRule>();
    endRule.kingCrow = &king;
    BuildAdam();
}

}  // namespace

MOMENTS_LEVEL_SCENE("L074") { BuildL074(); }
