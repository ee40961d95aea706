// "L074": the roadside breakdown. A country road seen from the side, running to the right: Adam's
// car stands broken down at its left end with a flat back tyre; further along, four stretches of
// road each have a power line between two poles with a crow perched on its wire. Adam takes the
// tyre off the car and throws it at the crows; each stretch of road has its own camera, switched
// by the zone trigger at its start.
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
#include "Codes/Levels/L074/Interaction/TireInteractable.h"
#include "Codes/Levels/L074/L074LevelFlow.h"
#include "Codes/Levels/L074/RoadsideMainActorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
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
const Vector3 kTireAt{4.0f, -6.6f, 0};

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
    auto& hurt = Place("CrowHurtBox" + id, ct, {0, 0, 0});
    auto& hurtBox = hurt.AddComponent<engine::CircleCollider2D>();
    hurtBox.SetRadius(1.2f);
    hurtBox.SetIsTrigger(true);
    auto& crow = crowObject.AddComponent<CrowController>();
    crow.crowBodyTransform = &body.transform();
    crow.hurtBox = &hurtBox;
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

void BuildTire(engine::Transform* road) {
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
    // The touch area turns with the tyre, so it is centred on it; the tyre spins about its hub.
    auto& item = Scenes::Templates::Touchable<Interaction::TireInteractable>(tire.transform(), {3.0f, 3.0f}, {0, 0, 0}, "Grab", "TireTouch");
    rb.SetCenterOfMass({0, 0});
    item.isEnableTargetMove = false;
    item.tireRigidbody = &rb;
    item.tireBodyTransform = &tire.transform();
}

void BuildCar(engine::Transform* road) {
    auto& car = Place("BrokenCar", road, {0, -3.6f, 0.2f});
    auto* t = &car.transform();
    L074Flat("l074_car_body_red", t, {0, 0, 0}, {7.0f, 2.2f}, {0.78f, 0.18f, 0.16f, 1}, kCarOrder);
    L074Flat("l074_car_cabin_red", t, {0.6f, 1.8f, 0}, {4.0f, 1.6f}, {0.74f, 0.16f, 0.14f, 1}, kCarOrder);
    L074Flat("l074_car_window_glass_blue", t, {0.6f, 1.8f, -0.01f}, {3.4f, 1.1f}, {0.6f, 0.8f, 0.92f, 1}, kCarOrder + 1);
    L074Flat("l074_car_front_wheel_black", t, {-2.3f, -1.2f, -0.01f}, {1.4f, 1.4f}, {0.12f, 0.12f, 0.12f, 1}, kCarOrder + 2);
    L074Flat("l074_car_back_wheel_flat_black", t, {2.3f, -1.4f, -0.01f}, {1.5f, 1.0f}, {0.12f, 0.12f, 0.12f, 1}, kCarOrder + 2);
}

void BuildAdam() {
    auto& adam = Place("Adam", nullptr, kAdamStart);
    auto parts = Scenes::Templates::WalkingPlayer(adam, 0.4f);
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
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Default, false);
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Interactables, false);
    // The road's edges hold Adam and let the thrown tyre (on Default) fly over and land past them.
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::OnlySelfAndWater, Layer::LayerId::Player, false);
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::OnlySelfAndWater, Layer::LayerId::Default, true);

    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L074LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 2.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L074LevelFlow>();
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
    BuildCar(rt);
    BuildTire(rt);
    BuildZoneTrigger(rt, "ZoneMain", 12.0f, EZone::Main);
    const EZone zones[4] = {EZone::CrowLevel1, EZone::CrowLevel2, EZone::CrowLevel3, EZone::CrowLevelFinal};
    const char* zoneNames[4] = {"ZoneCrowLevel1", "ZoneCrowLevel2", "ZoneCrowLevel3", "ZoneCrowLevelFinal"};
    for (int k = 0; k < 4; ++k) {
        BuildZoneTrigger(rt, zoneNames[k], kStretch * static_cast<float>(k) + 16.0f, zones[k]);
        BuildPowerLine(rt, k + 1);
    }
    auto& king = Place("KingCrow", rt, {kStretch * 4.0f + 8.0f, 4.0f, 0.4f}).AddComponent<KingCrowController>();
    auto& endRule = flowObject.AddComponent<L074EndRule>();
    endRule.kingCrow = &king;
    BuildAdam();
}

}  // namespace

MOMENTS_LEVEL_SCENE("L074") { BuildL074(); }
