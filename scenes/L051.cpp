// "L051": the film set. Adam plays a part in a film, seen from the side: he runs left and right
// on the set's floor and jumps (up). The villain Jessi, in the middle of the set, dangles a heart
// on a wire; Adam jumps into it to catch it (never in his first ten tries, then whenever he is
// within 1 of it). A catch stops the take: the director walks in from the right, lectures Adam
// with two picture panels in his bubble, walks out and gives the heart back. At the right end
// stands the electrical box: walking into it cuts the power (the lights flicker out, the green
// screen shows, the heart drops, the platform sinks); the Left camera zone at the left end brings
// it back 2 s later.
//
// The take lasts 40 s and counts down only while the Intro or Left camera films, the power is
// on and the heart is free; at 0 the recording display sends "End". The flow moves itself from
// "Introduction" to "Interaction" (4 s); the graph moves "End" to "Exit" after 3 s.
//
// No art exists: every picture is a stand-in named after what it shows.
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/Common/Title/LevelTitleController.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L051/Container/ViewController/ClapperAndStaff.h"
#include "Codes/Levels/L051/Container/ViewController/FilmSetControllers.h"
#include "Codes/Levels/L051/Container/ViewController/SetPieces.h"
#include "Codes/Levels/L051/L051LevelFlow.h"
#include "Codes/Levels/L051/TakeWaitingHint.h"
#include "Codes/Levels/L051/WaitFilmingMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/deform/ModifyObject.h"
#include "engine/render/deform/Modifiers.h"
#include "engine/scene/Prefab.h"
#include "engine/physics/Rigidbody2D.h"
#include "scenes/Templates/HintBubble.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/MangaBubble.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L051;
using namespace Codes::Levels::L051::Container::ViewController;
using Codes::Levels::L051::Container::EVirtualCamera;
using engine::Color;
using engine::Vector2;
using engine::Vector3;
using Scenes::Templates::Place;
using Scenes::Templates::PlainArea;

constexpr float kCameraSize = 9.0f;
constexpr float kCameraY = 4.5f;
constexpr float kSetHalfWidth = 12.0f;
// The truss's underside: above the title's band, and a standing Adam under it is whole inside the
// frame of every camera of the set.
constexpr float kTrussBottom = 12.55f;
constexpr int kEdgeLayer = Brinvale::Constants::LayerId::OnlySelfAndWater;
const Vector3 kAdamStart{-3.0f, 0.0f, 0};
const Vector3 kJessiAt{0.0f, 0.0f, 0};
const Vector3 kBoxAt{9.0f, 0.0f, 0};
// The inks of the page (title and number) and of the floor's signs: dark on the lit set, pale
// while the power is cut and the darkness lies over it (the dark inks read there at 1.2 to 1.7).
constexpr Color kPageInk{0.15f, 0.2f, 0.3f, 1};
constexpr Color kSignInk{0.25f, 0.15f, 0.1f, 1};
constexpr Color kInkInTheDark{0.88f, 0.88f, 0.95f, 1};

engine::SpriteRenderer& L051Flat(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& color,
                                 int order) {
    return PlainArea(name, parent, at, size, color, order);
}

// A solid piece of ground whose top lies at y 0 of its object, carrying the ground marker.
engine::GameObject& L051Ground(const std::string& name, engine::Transform* parent, const Vector3& at, float width, float height) {
    auto& ground = Place(name, parent, at);
    auto& box = ground.AddComponent<engine::BoxCollider2D>();
    box.SetSize({width, height});
    box.SetOffset({0, -height / 2});
    ground.AddComponent<PlatformGroundDetector>();
    return ground;
}

engine::BoxCollider2D& L051Zone(const std::string& name, engine::Transform* parent, float fromX, float toX, EVirtualCamera camera) {
    auto& zone = Scenes::Templates::Area(name, parent, {(fromX + toX) / 2, 3.0f, 0}, {toX - fromX, 6.0f});
    zone.gameObject().AddComponent<ChangeVirtualCameraController>().virtualCamera = camera;
    return zone;
}


engine::LineRenderer& L051Line(engine::GameObject& go, float width, const Color& color, int order) {
    auto& line = go.AddComponent<engine::LineRenderer>();
    line.SetSharedMaterial(std::make_shared<engine::Material>());
    line.SetStartWidth(width);
    line.SetEndWidth(width);
    line.SetStartColor(color);
    line.SetEndColor(color);
    line.SetSortingOrder(order);
    return line;
}

// The lift: a rack of two crossed arms on each side (each arm a pivot turning about z), its top
// riding on the tip of the first left arm.
ScissorLift& L051Lift(engine::Transform* parent, const Vector3& at) {
    auto& lift = Place("ScissorLift", parent, at);
    auto& l = lift.AddComponent<ScissorLift>();
    const Color steel(0.35f, 0.38f, 0.42f, 1);
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 2; ++i) {
            auto& pivot = Place(side == 0 ? "RackPivotLeft" : "RackPivotRight", &lift.transform(), {side == 0 ? -0.5f : 0.5f, 0, 0});
            auto& arm = Place("RackArm", &pivot.transform(), {0, 1.5f, 0});
            L051Flat("l051_lift_rack_arm_steel", &arm.transform(), {0, 0, 0}, {0.12f, 3.0f}, steel, -25);
            (side == 0 ? l.leftRackPivots : l.rightRackPivots).emplace_back(&pivot.transform());
        }
    auto& tip = Place("TopReference", l.leftRackPivots.front().get(), {0, 3.0f, 0});
    l.topReference = &tip.transform();
    auto& top = Place("LiftTop", &lift.transform(), {0, 3.0f, 0});
    auto& topBox = top.AddComponent<engine::BoxCollider2D>();
    topBox.SetSize({2.2f, 0.3f});
    topBox.SetOffset({0, -0.15f});
    top.AddComponent<PlatformGroundDetector>();
    L051Flat("l051_lift_top_plate_yellow", &top.transform(), {0, -0.15f, 0}, {2.2f, 0.3f}, {0.95f, 0.8f, 0.2f, 1}, -19);
    // Riders on the top move with it.
    auto& ride = Scenes::Templates::Area("LiftTopRide", &top.transform(), {0, 0.4f, 0}, {2.0f, 0.6f});
    ride.gameObject().AddComponent<MovingPlatformDetector>();
    l.topPart = &top.transform();
    l.rackRotationRange = {20.0f, 60.0f};
    l.rackRotationSpeed = 40.0f;
    l.rackRotation = 40.0f;
    return l;
}

// The flow: it moves "Introduction" on itself; only "End" -> "Exit" is the graph's.
L051LevelFlow& BuildFlow() {
    auto& flowObject = engine::GameObject::Create("L051LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L051LevelFlow>();
    // The last entry is the do-nothing sticker.
    Scenes::Templates::ConfigureLevelFlow(flow, {"L051_A0", "L051_A1", "L051_A2"});
    return flow;
}

// The page and the cameras that film the set (the follow camera comes with Adam).
Scenes::Templates::LevelCameraRig BuildCameras(L051LevelFlow& flow) {
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.93f, 0.92f, 0.88f, 1));
    flow.introCamera = &Scenes::Templates::AddVirtualCamera(rig, "VcamIntro", {0, kCameraY, -10}, kCameraSize);
    flow.leftCamera = &Scenes::Templates::AddVirtualCamera(rig, "VcamLeft", {-3.0f, kCameraY, -10}, kCameraSize);
    flow.rightCamera = &Scenes::Templates::AddVirtualCamera(rig, "VcamRight", {3.0f, kCameraY, -10}, kCameraSize);
    flow.topRightCamera = &Scenes::Templates::AddVirtualCamera(rig, "VcamTopRight", {3.0f, kCameraY + 1.0f, -10}, kCameraSize);
    flow.topLeftCamera = &Scenes::Templates::AddVirtualCamera(rig, "VcamTopLeft", {-3.0f, kCameraY + 1.0f, -10}, kCameraSize);
    return rig;
}

struct Studio {
    engine::SpriteRenderer* greenScreen;
    engine::SpriteRenderer* filmEffect;
    engine::SpriteRenderer* lightLeft;
    engine::SpriteRenderer* lightRight;
};

// The studio: its wall, the green screen and the film's backdrop over it, the floor, the set's
// two ends and the lights on their stands.
Studio BuildStudio(engine::Transform* set) {
    L051Flat("l051_studio_wall_grey", set, {0, 6.0f, 2}, {48.0f, 24.0f}, {0.55f, 0.55f, 0.6f, 1}, -60);
    auto& greenScreen = L051Flat("l051_green_screen", set, {0, 4.5f, 1.5f}, {34.0f, 10.0f}, {0.2f, 0.8f, 0.3f, 1}, -55);
    auto& filmEffect = L051Flat("l051_film_backdrop_castle_purple", set, {0, 4.5f, 1.4f}, {34.0f, 10.0f}, {0.6f, 0.45f, 0.75f, 1}, -54);
    L051Flat("l051_castle_tower_dark_purple", &filmEffect.transform(), {-0.3f, -0.05f, 0}, {0.15f, 0.6f}, {0.4f, 0.25f, 0.55f, 1}, -53);
    L051Flat("l051_floor_stage_light_wood", set, {0, -4.0f, 1}, {48.0f, 8.0f}, {0.82f, 0.68f, 0.5f, 1}, -40);
    L051Ground("Floor", set, {0, 0, 0}, 2 * kSetHalfWidth, 1.0f);
    // The set's two ends. Walls and Adam's edge box share a layer that meets only itself (and
    // water): the walls hold him in the air too, where his ground box is off while he rises.
    for (int layer = 0; layer < 32; ++layer)
        engine::Physics2D::IgnoreLayerCollision(kEdgeLayer, layer, layer != kEdgeLayer && layer != Brinvale::Constants::LayerId::Water);
    for (float side : {-1.0f, 1.0f}) {
        // Tall enough to meet the truss (below), so nothing leaves the set over its ends.
        auto& wall = Place(side < 0 ? "WallLeft" : "WallRight", set, {side * (kSetHalfWidth + 0.5f), 45.0f, 0});
        wall.SetLayer(kEdgeLayer);
        wall.AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 100.0f});
    }
    // The lighting truss under the studio's ceiling, just inside the view's top: the box's throw
    // bounces Adam off it, so he stays in the view while the power is cut.
    auto& truss = Place("Ceiling", set, {0, kTrussBottom + 0.5f, 0});
    truss.SetLayer(kEdgeLayer);
    truss.AddComponent<engine::BoxCollider2D>().SetSize({2 * kSetHalfWidth + 2.0f, 1.0f});
    L051Flat("l051_lighting_truss_dark_grey", set, {0, kTrussBottom + 0.12f, 0.5f}, {2 * kSetHalfWidth, 0.25f}, {0.25f, 0.25f, 0.28f, 1}, -30);
    // The lights on their stands at both ends.
    auto& lightLeft = L051Flat("l051_studio_light_yellow", set, {-10.5f, 7.5f, 0.5f}, {1.6f, 1.0f}, {1.0f, 0.92f, 0.45f, 1}, -30);
    auto& lightRight = L051Flat("l051_studio_light_yellow", set, {10.5f, 7.5f, 0.5f}, {1.6f, 1.0f}, {1.0f, 0.92f, 0.45f, 1}, -30);
    L051Flat("l051_light_stand_black", set, {-10.5f, 3.5f, 0.6f}, {0.15f, 7.0f}, {0.1f, 0.1f, 0.1f, 1}, -31);
    L051Flat("l051_light_stand_black", set, {10.5f, 3.5f, 0.6f}, {0.15f, 7.0f}, {0.1f, 0.1f, 0.1f, 1}, -31);
    return {&greenScreen, &filmEffect, &lightLeft, &lightRight};
}

// The platform group and its one platform, above Adam's head; then the camera zones and their
// signs on the floor.
engine::GameObject& BuildPlatformAndZones(engine::Transform* set, std::vector<engine::WorldText*>& signs) {
    auto& platformGroup = Place("PlatformGroup", set, {0, 3.5f, 0});
    auto& platform = L051Ground("Platform", &platformGroup.transform(), {4.0f, 0, 0}, 2.0f, 0.3f);
    L051Flat("l051_platform_plank_orange", &platform.transform(), {0, -0.15f, 0}, {2.0f, 0.3f}, {0.9f, 0.55f, 0.2f, 1}, -20);
    L051Zone("ZoneLeft", set, -kSetHalfWidth, -7.0f, EVirtualCamera::Left);
    L051Zone("ZoneRight", set, 5.5f, kSetHalfWidth, EVirtualCamera::Right);
    signs.push_back(&Scenes::Templates::Label("ZoneLeftSign", set, {-9.5f, -1.2f, 0}, "Camera A", 6.0f, {3.0f, 0.8f}, -35, kSignInk));
    signs.push_back(&Scenes::Templates::Label("ZoneRightSign", set, {8.75f, -1.2f, 0}, "Camera B", 6.0f, {3.0f, 0.8f}, -35, kSignInk));
    return platformGroup;
}

// The electrical box: walking into it cuts the power and sinks the platform group.
void BuildElectricalBox(engine::Transform* set, engine::GameObject& platformGroup) {
    auto& boxObject = Scenes::Templates::Area("ElectricalBox", set, kBoxAt + Vector3{0, 0.75f, 0}, {1.4f, 1.5f}).gameObject();
    auto& box = boxObject.AddComponent<ElectricalBoxController>();
    // The intact box (its picture stretched by the squash) over the broken one, which always stands there.
    auto& intactBox = Place("ElectricalBoxIntact", &boxObject.transform(), {0, 0, 0});
    auto& goodBox = L051Flat("l051_electrical_box_grey_intact", &intactBox.transform(), {0, 0, 0}, {1.4f, 1.5f}, {0.6f, 0.65f, 0.7f, 1}, -10);
    auto& brokenBox = L051Flat("l051_electrical_box_broken_dark", &boxObject.transform(), {0, -0.2f, 0.05f}, {1.4f, 1.1f}, {0.3f, 0.3f, 0.32f, 1}, -11);
    Scenes::Templates::Label("ElectricalBoxLabel", &goodBox.transform(), {0, 0, 0}, "Power", 3.2f, {1.4f, 0.5f}, -9, {0.5f, 0.04f, 0.03f, 1});
    for (auto* picture : {&goodBox, &brokenBox}) {
        picture->gameObject().AddComponent<engine::deform::ModifyObject>();
        auto& stretch = picture->gameObject().AddComponent<engine::deform::Stretch>();
        stretch.SetAxis(engine::deform::DeformAxis::Y);
        (picture == &goodBox ? box.goodBoxStretch : box.brokenBoxStretch) = &stretch;
    }
    auto& poof = Place("ElectricalBoxPoof", &boxObject.transform(), {0, 0.2f, 0}).AddComponent<engine::ParticleSystem>();
    poof.main.playOnAwake = false;
    poof.main.loop = false;
    poof.main.duration = 0.3f;
    poof.main.startLifetime = engine::MinMaxCurve(0.5f, 0.9f);
    poof.main.startSpeed = engine::MinMaxCurve(2.0f, 4.0f);
    poof.main.startSize = engine::MinMaxCurve(0.3f, 0.5f);
    poof.main.startColor = Color(0.75f, 0.72f, 0.68f, 1);
    poof.main.maxParticles = 30;
    poof.emission.rateOverTime = 90.0f;
    poof.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    poof.shape.radius = 0.5f;
    poof.gameObject().AddComponent<engine::ParticleSystemRenderer>().SetSortingOrder(-8);
    box.poofParticle = &poof;
    box.platformGroup = &platformGroup.transform();
    box.platformsPowerOnY = 3.5f;
    box.platformsPowerOffY = 2.2f;
}

// The villain and the heart she dangles. Returns the heart.
engine::GameObject& BuildJessiAndHeart(engine::Transform* set) {
    auto& jessiObject = Place("VillainJessi", set, kJessiAt);
    auto* jessiSpine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::SpineBaseController>(
        jessiObject, {.level = "L051", .skeleton = "Jessi_SkeletonData", .skin = "Action", .sortingOrder = 10, .scale = 1.2f,
                      .at = {1.2f, 0, 0}, .configKey = nullptr});
    auto& arm = Place("JessiArm", &jessiObject.transform(), {1.2f, 0, 0});
    L051Flat("l051_jessi_arm_rod_black", &arm.transform(), {0, 4.2f, 0}, {0.12f, 2.4f}, {0.1f, 0.1f, 0.1f, 1}, 9);
    auto& heartHolder = Place("HeartHolder", &jessiObject.transform(), {0, 0, 0});
    auto& heartObject = Place("Heart", &heartHolder.transform(), {0, 3.2f, 0});
    // The heart's picture bobs; the heart itself glides where Jessi sends it.
    auto& heartPicture = L051Flat("l051_heart_red", &heartObject.transform(), {0, 0, 0}, {0.7f, 0.6f}, {0.9f, 0.1f, 0.2f, 1}, 30);
    auto& heartBody = heartObject.AddComponent<engine::Rigidbody2D>();
    heartBody.SetFreezeRotation(true);
    auto& heartTrigger = heartObject.AddComponent<engine::BoxCollider2D>();
    heartTrigger.SetSize({0.7f, 0.6f});
    heartTrigger.SetIsTrigger(true);
    auto& heartSolid = heartObject.AddComponent<engine::BoxCollider2D>();
    heartSolid.SetSize({0.7f, 0.6f});
    auto& heartFloat = heartPicture.gameObject().AddComponent<Codes::Levels::Common::TweenAnim::IdleFloatControl>();
    heartFloat.floatIntensity = {0, 0.1f, 0};
    heartFloat.floatFrequency = 3.0f;
    auto& jessi = jessiObject.AddComponent<VillainJessiController>();
    jessi.arm = &arm.transform();
    jessi.heart = &heartObject.transform();
    jessi.heartFloatControl = &heartFloat;
    jessi.spineBaseController = jessiSpine;
    jessi.heartMovingSpeed = 2.0f;
    jessi.armMovePositionY = 0.5f;
    jessi.heartRangeX = {-0.8f, 0.8f};
    jessi.heartRangeY = {3.0f, 3.4f};
    jessi.heartMoveTimerRange = {3.0f, 5.0f};
    jessi.heartCaughtPossibility = 1.0f;
    auto& detector = heartObject.AddComponent<HeartDetector>();
    detector.triggerCollider = &heartTrigger;
    detector.villainJessiController = &jessi;
    detector.rigidbody2d = &heartBody;
    detector.physicalCollider = &heartSolid;
    detector.floatControl = &heartFloat;
    return heartObject;
}

// The heart's hanger on its overhead track, and the cable that feeds it.
void BuildHeartHanger(engine::Transform* set, engine::GameObject& heartObject) {
    L051Flat("l051_overhead_track_black", set, {0, 8.2f, 0.4f}, {12.0f, 0.2f}, {0.12f, 0.12f, 0.12f, 1}, -28);
    auto& hangerObject = Place("HeartWireHanger", set, {0, 7.9f, 0});
    L051Flat("l051_hanger_trolley_grey", &hangerObject.transform(), {0, 0, 0}, {0.9f, 0.4f}, {0.5f, 0.5f, 0.55f, 1}, -27);
    auto& wheelLeft = Place("HangerWheelLeft", &hangerObject.transform(), {-0.3f, 0.3f, 0});
    L051Flat("l051_hanger_wheel_dark", &wheelLeft.transform(), {0, 0, 0}, {0.3f, 0.3f}, {0.2f, 0.2f, 0.2f, 1}, -26);
    auto& wheelRight = Place("HangerWheelRight", &hangerObject.transform(), {0.3f, 0.3f, 0});
    L051Flat("l051_hanger_wheel_dark", &wheelRight.transform(), {0, 0, 0}, {0.3f, 0.3f}, {0.2f, 0.2f, 0.2f, 1}, -26);
    auto& wire = Place("HangingWire", &hangerObject.transform(), {0, 0, 0});
    auto& hanger = hangerObject.AddComponent<HeartWireHangerController>();
    hanger.heart = &heartObject.transform();
    hanger.wheelLeft = &wheelLeft.transform();
    hanger.wheelRight = &wheelRight.transform();
    hanger.hangingLine = &L051Line(wire, 0.05f, {0.1f, 0.1f, 0.1f, 1}, 29);
    auto& cableObject = Place("HangerCable", set, {0, 0, 0});
    auto& cableEnd = Place("HangerCableEnd", set, {10.5f, 8.0f, 0});
    auto& cableMid = Place("HangerCableMid", set, {5.0f, 5.0f, 0});
    auto& cable = cableObject.AddComponent<CurveLineDrawer>();
    cable.lineRenderer = &L051Line(cableObject, 0.08f, {0.15f, 0.15f, 0.15f, 1}, -29);
    cable.startPoint = &hangerObject.transform();
    cable.midPoint = &cableMid.transform();
    cable.endPoint = &cableEnd.transform();
}

// A scissor lift left of the start, and its switch beside it.
void BuildScissorLift(engine::Transform* set) {
    auto& lift = L051Lift(set, {-5.5f, 1.2f, 0});
    L051Flat("l051_lift_base_steel", &lift.transform(), {0, -0.6f, 0}, {2.2f, 1.2f}, {0.4f, 0.42f, 0.46f, 1}, -24);
    auto& switchObject = Scenes::Templates::Area("LiftSwitch", set, {-8.2f, 0.3f, 0}, {1.0f, 0.6f}).gameObject();
    auto& switchBase = Place("LiftSwitchBase", &switchObject.transform(), {0, 0, 0});
    auto& powerBox = L051Flat("l051_lift_power_box_blue", &switchBase.transform(), {0, -0.05f, 0}, {1.0f, 0.5f}, {0.25f, 0.35f, 0.6f, 1}, -22);
    powerBox.gameObject().AddComponent<engine::deform::ModifyObject>();
    auto& powerStretch = powerBox.gameObject().AddComponent<engine::deform::Stretch>();
    powerStretch.SetAxis(engine::deform::DeformAxis::Y);
    auto& buttonObject = Place("LiftSwitchButton", &switchObject.transform(), {0, 0.3f, 0});
    L051Flat("l051_lift_switch_button_red", &buttonObject.transform(), {0, 0, 0}, {0.5f, 0.15f}, {0.85f, 0.2f, 0.2f, 1}, -21);
    auto& lightOfSwitch = L051Flat("l051_lift_power_light", &switchObject.transform(), {0.35f, -0.05f, 0}, {0.15f, 0.15f}, {0.5f, 0.5f, 0.5f, 1}, -20);
    auto& liftSwitch = switchObject.AddComponent<ScissorLiftSwitchController>();
    liftSwitch.scissorLift = &lift;
    liftSwitch.button = &buttonObject.transform();
    liftSwitch.scissorListBase = &switchBase.transform();
    liftSwitch.powerBoxStretch = &powerStretch;
    liftSwitch.powerLight = &lightOfSwitch;
    liftSwitch.buttonPressDownY = 0.15f;
    liftSwitch.buttonAfterPressY = 0.25f;
}

// A rope of eight segments between the two light stands' tops.
void BuildRope(engine::Transform* set) {
    auto& ropeStart = Place("RopeStart", set, {-10.5f, 7.0f, 0});
    ropeStart.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Static);
    ropeStart.AddComponent<engine::HingeJoint2D>();
    auto& ropeEnd = Place("RopeEnd", set, {-6.5f, 7.0f, 0});
    auto& ropeEndBody = ropeEnd.AddComponent<engine::Rigidbody2D>();
    ropeEndBody.SetBodyType(engine::RigidbodyType2D::Static);
    auto& ropeObject = Place("PhysicalLine", set, {0, 0, 0});
    auto& rope = ropeObject.AddComponent<PhysicalLine>();
    rope.lineJoint = std::make_shared<engine::Prefab>("L051RopeSegment", [](engine::GameObject& root) {
        auto& body = root.AddComponent<engine::Rigidbody2D>();
        body.SetMass(0.1f);
        auto& hinge = root.AddComponent<engine::HingeJoint2D>();
        hinge.SetAutoConfigureConnectedAnchor(false);
    });
    rope.startPoint = ropeStart.GetComponent<engine::Rigidbody2D>();
    rope.endPoint = &ropeEndBody;
    rope.lineRenderer = &L051Line(ropeObject, 0.06f, {0.55f, 0.35f, 0.15f, 1}, -28);
    rope.jointsHolder = &ropeObject.transform();
    rope.numberOfJoints = 8;
}

// The clapper board, floating in view at the start.
void BuildClapperBoard(engine::Transform* set) {
    auto& board = Place("ClapperBoard", set, {-9.0f, 6.0f, 0});
    auto& lowerPart = Place("ClapperLower", &board.transform(), {0, 0, 0});
    L051Flat("l051_clapper_board_black", &lowerPart.transform(), {0, 0, 0}, {3.0f, 1.8f}, {0.1f, 0.1f, 0.12f, 1}, 70);
    Scenes::Templates::Label("ClapperTakeLabel", &lowerPart.transform(), {0, 0, 0}, "TAKE 1", 6.0f, {2.6f, 0.8f}, 71, {0.95f, 0.95f, 0.95f, 1});
    auto& upperPart = Place("ClapperStick", &board.transform(), {-1.5f, 0.9f, 0});
    L051Flat("l051_clapper_stick_white", &upperPart.transform(), {1.5f, 0.2f, 0}, {3.0f, 0.4f}, {0.95f, 0.95f, 0.95f, 1}, 70);
    for (float sx : {0.4f, 1.2f, 2.0f, 2.8f})
        L051Flat("l051_clapper_stripe_black", &upperPart.transform(), {sx, 0.2f, 0}, {0.35f, 0.4f}, {0.1f, 0.1f, 0.12f, 1}, 71);
    auto& boardFloat = board.AddComponent<Codes::Levels::Common::TweenAnim::IdleFloatControl>();
    boardFloat.floatIntensity = {0, 0.15f, 0};
    boardFloat.floatFrequency = 2.0f;
    auto& clapper = board.AddComponent<ClapperBoardController>();
    clapper.upperPart = &upperPart.transform();
    clapper.lowerPart = &lowerPart.transform();
    clapper.boardBodyMoveDownY = -12.0f;
}

// Two film-staff members behind the box.
void BuildFilmStaff(engine::Transform* set) {
    const Vector2 staffSize{1.0f, 2.4f};
    auto& staffObject = Place("FilmStaff", set, {0, 0, 0});
    auto& staff1 = Scenes::Templates::AddProp("l051_staff_cameraman_green", &staffObject.transform(), {6.8f, 1.2f, 0.2f}, staffSize, -12);
    auto& staff2 = Scenes::Templates::AddProp("l051_staff_boom_operator_teal", &staffObject.transform(), {11.2f, 1.2f, 0.2f}, staffSize, -12);
    auto& staff = staffObject.AddComponent<FilmStaffController>();
    staff.staff1 = &staff1;
    staff.staff2 = &staff2;
    staff.staff1DefaultSprite = staff1.sprite();
    staff.staff2DefaultSprite = staff2.sprite();
    staff.staff1PowerOffSprite = Scenes::Templates::Picture("l051_staff_cameraman_with_torch_dark", staffSize);
    staff.staff2PowerOffSprite = Scenes::Templates::Picture("l051_staff_boom_operator_startled_dark", staffSize);
    staff.staff1PowerOffPositionX = 7.6f;
}

// Adam, the level's main actor, and the camera that follows him.
engine::GameObject& BuildAdam(L051LevelFlow& flow, Scenes::Templates::LevelCameraRig& rig, engine::GameObject& heartObject) {
    auto& adam = Place("Adam", nullptr, kAdamStart);
    auto& body = adam.AddComponent<engine::Rigidbody2D>();
    body.SetFreezeRotation(true);
    auto& groundBox = adam.AddComponent<engine::BoxCollider2D>();
    // Short enough to pass under the sunk platform.
    groundBox.SetSize({0.9f, 1.8f});
    groundBox.SetOffset({0, 0.9f});
    auto slippery = std::make_shared<engine::PhysicsMaterial2D>();
    slippery->friction = 0;
    groundBox.SetSharedMaterial(slippery);
    // Always on and as wide as the ground box, on the walls' layer only: the set's ends stop him
    // rising or falling as they do on the ground, while platforms are still passed from below.
    auto& edge = Place("AdamEdge", &adam.transform(), {0, 0, 0});
    edge.SetLayer(kEdgeLayer);
    auto& edgeBox = edge.AddComponent<engine::BoxCollider2D>();
    edgeBox.SetSize({0.9f, 1.8f});
    edgeBox.SetOffset({0, 0.9f});
    edgeBox.SetSharedMaterial(slippery);
    auto& input = adam.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& mover = adam.AddComponent<WaitFilmingSpinePlatformMoverController>();
    mover.rb2d = &body;
    auto* spine = Scenes::Templates::SkeletonFigure<AdamWaitFilmingSpineController>(
        adam, {.level = "L051", .skeleton = "AdamFilming_SkeletonData", .skin = "Adam_Actor", .sortingOrder = 40, .scale = 1.1f});
    if (spine) spine->moverController = &mover;
    mover.spineController = spine;
    auto& catcher = Place("CatchHeart", &adam.transform(), {0, 2.5f, 0});
    auto& catchBox = catcher.AddComponent<engine::BoxCollider2D>();
    catchBox.SetSize({0.9f, 0.6f});
    catchBox.SetIsTrigger(true);
    catcher.AddComponent<AdamCatchHeartDetector>();
    auto& heartContainer = Place("HeartContainer", &adam.transform(), {0, 2.7f, 0});
    auto& actor = adam.AddComponent<WaitFilmingMainActorController>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.waitFilmingMoverController = &mover;
    actor.heartContainer = &heartContainer.transform();
    actor.heart = &heartObject.transform();
    actor.catchHeartCollider = &catchBox;
    actor.groundCollider = &groundBox;
    flow.followCamera = &Scenes::Templates::AddVirtualCamera(rig, "VcamFollow", {kAdamStart.x, kCameraY, -10}, kCameraSize, &adam.transform(),
                                                              {0, kCameraY, -10});
    return adam;
}

// The director, with his speech bubble's two picture panels: grabbing the heart (crossed out),
// chasing it.
void BuildDirector(engine::Transform* set) {
    auto& directorObject = Place("Director", set, {kSetHalfWidth, 0, 0});
    auto* directorSpine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::SpineBaseController>(
        directorObject, {.level = "L051", .skeleton = "Director_SkeletonData", .skin = "Director", .sortingOrder = 35, .scale = 1.1f,
                         .configKey = nullptr});
    auto& bubble = Scenes::Templates::MangaBubble("TalkingBubble", &directorObject.transform(), {-1.5f, 4.6f, 0}, {3.6f, 1.8f}, 60,
                                                  {.prefix = "l051_director", .ink = Color(0.15f, 0.15f, 0.2f, 1)});
    auto* content = bubble.InBubbleContainer();
    auto& grab = Place("GrabHeartImages", content, {0, 0, 0});
    L051Flat("l051_panel_hand_grabs_heart", &grab.transform(), {-0.8f, 0, 0}, {1.2f, 1.2f}, {0.95f, 0.8f, 0.75f, 1}, 61);
    L051Flat("l051_panel_heart_red", &grab.transform(), {-0.8f, 0.1f, 0}, {0.5f, 0.45f}, {0.9f, 0.1f, 0.2f, 1}, 62);
    Scenes::Templates::Label("GrabHeartLabel", &grab.transform(), {0.6f, 0, 0}, "No grabbing!", 3.6f, {1.8f, 1.0f}, 62, {0.1f, 0.1f, 0.1f, 1});
    auto& chase = Place("ChaseHeartImages", content, {0, 0, 0});
    L051Flat("l051_panel_adam_runs_after_heart", &chase.transform(), {-0.8f, 0, 0}, {1.2f, 1.2f}, {0.75f, 0.85f, 0.95f, 1}, 61);
    L051Flat("l051_panel_heart_red", &chase.transform(), {-0.5f, 0.3f, 0}, {0.4f, 0.35f}, {0.9f, 0.1f, 0.2f, 1}, 62);
    Scenes::Templates::Label("ChaseHeartLabel", &chase.transform(), {0.6f, 0, 0}, "Just chase it!", 3.6f, {1.8f, 1.0f}, 62, {0.1f, 0.1f, 0.1f, 1});
    chase.SetActive(false);
    auto& director = directorObject.AddComponent<DirectorAdamController>();
    director.spineBaseController = directorSpine;
    if (directorSpine) director.spineMesh = directorSpine->skeletonAnimation.get();
    director.talkingBubble = &bubble;
    director.talkingBubbleContent = content;
    director.grabHeartImages = &grab.transform();
    director.chaseHeartImages = &chase.transform();
    director.leftMost = -kSetHalfWidth;
    director.rightMost = kSetHalfWidth;
    director.movingSpeed = 4.0f;
    director.minDistanceToMainActor = 1.5f;
    director.talkingBubbleLeftX = -1.5f;
    director.talkingBubbleRightX = 1.5f;
}

// The set in the dark: while the darkness shows, the page's texts and the floor's signs take the
// pale ink, and the set is a view of its own (the flow stays in "Interaction" through the cut).
class SetInTheDark : public engine::Component {
public:
    ENGINE_TYPE_NAME(SetInTheDark)

    engine::Ref<engine::SpriteRenderer> darkness;
    engine::Ref<ViewMoment> mark;
    L051LevelFlow* flow = nullptr;
    std::vector<engine::Ref<engine::WorldText>> signs;

    void LateUpdate() override {
        auto* d = darkness.get();
        if (!d || !flow) return;
        const bool dark = d->enabled();
        if (dark == dark_) return;
        dark_ = dark;
        if (auto* m = mark.get()) m->SetEnabled(dark);
        auto recolour = [](engine::TextElement* text, const Color& ink) {
            if (text) text->SetColor({ink.r, ink.g, ink.b, text->color().a});
        };
        if (auto* title = dynamic_cast<Codes::Levels::Common::Title::LevelTitleController*>(flow->levelTitleController.get())) {
            recolour(title->title.get(), dark ? kInkInTheDark : kPageInk);
            recolour(title->titleEndingSuffix.get(), dark ? kInkInTheDark : kPageInk);
        }
        recolour(flow->pageText.get(), dark ? kInkInTheDark : kPageInk);
        for (auto& sign : signs) recolour(sign.get(), dark ? kInkInTheDark : kSignInk);
    }

private:
    bool dark_ = false;
};

// The lights and the darkness: what the power cut switches.
void BuildEnvironment(engine::GameObject& setObject, const Studio& studio, L051LevelFlow& flow, const std::vector<engine::WorldText*>& signs) {
    auto& darkness = L051Flat("l051_darkness_overlay", &setObject.transform(), {0, 4.0f, -1}, {48.0f, 24.0f}, {0.05f, 0.05f, 0.1f, 0.6f}, 80);
    auto& environment = setObject.AddComponent<EnvironmentController>();
    environment.lights = {studio.lightLeft, studio.lightRight};
    environment.darkness = &darkness;
    environment.filmEffects = {studio.filmEffect};
    environment.greenScreenParts = {studio.greenScreen};
    auto& powerCut = Place("PowerCut", &setObject.transform(), {0, 0, 0});
    auto& mark = powerCut.AddComponent<ViewMoment>();
    mark.SetEnabled(false);
    auto& dark = setObject.AddComponent<SetInTheDark>();
    dark.darkness = &darkness;
    dark.mark = &mark;
    dark.flow = &flow;
    for (auto* sign : signs) dark.signs.emplace_back(sign);
}

// The recording display, below the set's floor.
RecordingEffectsController& BuildRecordingDisplay(engine::Transform* set) {
    auto& recording = Place("RecordingDisplay", set, {-1.0f, -2.0f, 0});
    L051Flat("l051_recording_display_black", &recording.transform(), {0, 0, 0.05f}, {6.4f, 1.3f}, {0.08f, 0.08f, 0.1f, 1}, 89);
    auto& icon = L051Flat("l051_recording_icon_red", &recording.transform(), {-1.2f, 0, 0}, {0.5f, 0.5f}, {0.95f, 0.1f, 0.1f, 1}, 90);
    auto& text = Scenes::Templates::Label("CountDownText", &recording.transform(), {0.6f, 0, 0}, "40.0", 9.0f, {2.6f, 1.0f}, 90,
                                          {0.98f, 0.98f, 0.95f, 1});
    Scenes::Templates::Label("RecordingLabel", &recording.transform(), {-2.4f, 0, 0}, "REC", 7.0f, {1.6f, 0.8f}, 90, {0.95f, 0.1f, 0.1f, 1});
    auto& display = recording.AddComponent<RecordingEffectsController>();
    display.icon = &icon;
    display.countDownText = &text;
    display.blinkingDuration = 0.5f;
    display.recordingDuration = 40.0f;
    return display;
}

void BuildL051() {
    auto& flow = BuildFlow();
    auto rig = BuildCameras(flow);
    auto& setObject = Place("FilmSet", nullptr, {0, 0, 0});
    auto* set = &setObject.transform();
    const auto studio = BuildStudio(set);
    std::vector<engine::WorldText*> signs;
    auto& platformGroup = BuildPlatformAndZones(set, signs);
    BuildElectricalBox(set, platformGroup);
    auto& heart = BuildJessiAndHeart(set);
    BuildHeartHanger(set, heart);
    BuildScissorLift(set);
    BuildRope(set);
    BuildClapperBoard(set);
    BuildFilmStaff(set);
    auto& adam = BuildAdam(flow, rig, heart);
    BuildDirector(set);
    BuildEnvironment(setObject, studio, flow, signs);
    auto& display = BuildRecordingDisplay(set);

    // While the take waits for him (a camera that does not record), Adam's cloud says where to go.
    auto& waitingHint = Place("TakeWaitingHint", &adam.transform(), {0, 2.4f, 0}).AddComponent<Codes::Levels::L051::TakeWaitingHint>();
    waitingHint.flow = &flow;
    waitingHint.recording = &display;
    Scenes::Templates::AddWaitingHintParts(waitingHint, Codes::Levels::L051::TakeWaitingHint::kText);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L051") { BuildL051(); }
