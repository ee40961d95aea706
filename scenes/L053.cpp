// "L053": the internet is down. Adam's desk seen from the front: the laptop at the left with its
// no-connection pop-up and its power button, the router in the middle with its blinking lights,
// its info sticker, its reset button, its flip spot and its two antennas, the desk clock and the
// lamp at the right. Under the desk (the hand goes there through two strips across the view, and
// the under-desk camera follows) lie the power strip with one switch per device (Router, Laptop,
// Lamp, Clock and a mystery one), the plugs of the router, the lamp and the clock, and the router's
// cable hanging from the desk. The hand is Adam's, moved by the player; a press touches what its
// finger is on.
//
// The router's info opens a close-up in the frame's left half (the split at 0.5); it slides in
// from the left and out again. The router's circuit cover (on its top) slides aside on the first
// touch; the next opens the circuit board in the close-up (the split at 0.8): a row of five T
// pieces fed from the left, five target sockets under them with their lamps, and the screwdriver
// that steps from screw to screw. Five turns light the five lamps and give the hand back. The
// desk's telephone (left of the laptop, the hotline's number on the wall above it) is carried to
// the screen: its handset with the keypad and the finger; the hotline's menu shows as a map in a
// thinking bubble at the right.
//
// The flow runs the five level states: the graph moves "Introduction" to "Interaction" after 1 s
// and "End" to "Exit" after 3 s; the router ends the level 120 s after "Interaction" when it has
// power (15 s after its power comes back otherwise). No art exists: every picture is a stand-in
// named after what it shows.
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/Common/Characters/Mover/GridMoverController.h"
#include "Codes/Levels/L053/Circuit/CircuitBoard.h"
#include "Codes/Levels/L053/Container/ViewController/DeskControllers.h"
#include "Codes/Levels/L053/Gameplay/ThreeDimensionalCable.h"
#include "Codes/Levels/L053/Interaction/DeskInteractables.h"
#include "Codes/Levels/L053/L053LevelFlow.h"
#include "Codes/Levels/L053/Phone/Hotline.h"
#include "Codes/Levels/L053/WaitForNetworkMainActorController.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/deform/ModifyObject.h"
#include "engine/scene/Prefab.h"
#include "scenes/Templates/LevelScene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "scenes/Templates/MangaBubble.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/WalkSpot.h"

namespace {

using namespace Codes::Levels::L053;
using namespace Codes::Levels::L053::Container;
using namespace Codes::Levels::L053::Container::ViewController;
using namespace Codes::Levels::L053::Interaction;
using namespace Codes::Levels::L053::Circuit;
using namespace Scenes::Templates::BuilderNames;
using engine::AnimatedProperty;
using engine::AnimatorControllerParameterType;

const char* const kL053Front = Brinvale::Constants::SortingLayerName::Front;
const Color kL053Ink(0.12f, 0.12f, 0.16f, 1);

// The hotline's menu: its own world, far from every view of the level, and the map camera's
// distances from it (zoomed in, zoomed out).
constexpr Vector3 kHotlineMapWorld{90.0f, 40.0f, 0.0f};
constexpr float kHotlineMapNear = 3.0f;
constexpr float kHotlineMapFar = 4.4f;
// Only the map camera sees the map's layer (the page around the frame hides the rest of the world
// from every other camera).
constexpr int kHotlineMapLayer = Brinvale::Constants::LayerId::CloseUp;
// The views: the desk (camera at y 0) and under it (camera at y -11.5), both 18 units tall. The
// view under the desk keeps the desk top's underside at its top edge and what stands on the desk
// out of it (from y -10 the clock, the router and the laptop poked in, cut by the frame's edge).
constexpr float kCameraSize = 9.0f;
constexpr float kDeskTopY = -3.0f;
constexpr float kUnderDeskCamY = -11.5f;
constexpr float kLeaveZoneY = -4.2f;  // back to the desk
constexpr float kEnterZoneY = -6.5f;  // under the desk
constexpr float kStripY = -14.0f;
constexpr float kPlugY = -15.0f;
// The router's close-up in the split frame's left half.
constexpr float kCloseUpWidth = 15.4f;
constexpr float kCloseUpSplitX = -7.8f;
constexpr float kCloseUpEndX = -40.0f;
// The close-up's top band, where the level's title lies over it (pale, so the title reads).
constexpr float kCloseUpTitleBandY = 7.2f;
constexpr float kCloseUpTitleBandHeight = 2.6f;
// Outer space fills only the narrow split's part of the close-up (its left edge, up to the frame
// at 0.3 of the width).
constexpr float kSpacePictureWidth = 8.9f;
constexpr float kSpacePictureX = (kSpacePictureWidth - kCloseUpWidth) * 0.5f;

// Puts an object and everything under it on `layer`.
void L053LayerBelow(engine::GameObject& go, int layer) {
    go.SetLayer(layer);
    for (int i = 0; i < go.transform().childCount(); ++i) L053LayerBelow(go.transform().GetChild(i)->gameObject(), layer);
}

engine::SpriteRenderer& L053Flat(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, const Color& color,
                                 int order, const char* layer = nullptr) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order, layer);
}

engine::WorldText& L053Text(const std::string& name, engine::Transform* parent, const Vector3& at, const std::string& text, float size,
                            const Vector2& box, int order, const Color& color, const char* layer = nullptr) {
    auto& label = Scenes::Templates::Label(name, parent, at, text, size, box, order, color);
    if (layer) label.SetSortingLayerName(layer);
    return label;
}

// A touch spot of an interactable T: a trigger of `size` on the interactables' layer.
template <class T>
T& L053Touch(engine::Transform& owner, const std::string& name, const Vector3& at, const Vector2& size) {
    auto& item = Scenes::Templates::Touchable<T>(owner, size, at, "", name);
    item.isEnableTargetMove = false;
    return item;
}

std::shared_ptr<engine::AnimatorController> L053RouterController() {
    auto c = std::make_shared<engine::AnimatorController>("L053Router");
    c->AddParameter("Flipped", AnimatorControllerParameterType::Bool);
    c->AddParameter("Fly", AnimatorControllerParameterType::Trigger);
    auto& layer = c->AddLayer("Base Layer");
    auto upright = Scenes::Templates::Clip("L053RouterUpright", 1.0f, true);
    upright->SetCurve("Body", AnimatedProperty::LocalRotationZ, {{0, 0}, {1, 0}});
    auto flipped = Scenes::Templates::Clip("L053RouterFlipped", 1.0f, true);
    flipped->SetCurve("Body", AnimatedProperty::LocalRotationZ, {{0, 180}, {1, 180}});
    auto fly = Scenes::Templates::Clip("L053RouterFly", 2.0f, false);
    fly->SetCurve("Body", AnimatedProperty::LocalPositionY, {{0, 0}, {2.0f, 20.0f}});
    auto& up = layer.AddState("Upright", upright);
    auto& down = layer.AddState("Flipped", flipped);
    layer.AddState("Fly", fly);
    up.AddTransition("Flipped").If("Flipped");
    down.AddTransition("Upright").IfNot("Flipped");
    layer.AddAnyStateTransition("Fly").If("Fly");
    return c;
}

std::shared_ptr<engine::AnimatorController> L053SpaceController() {
    auto c = std::make_shared<engine::AnimatorController>("L053Space");
    c->AddParameter("ShowSpace", AnimatorControllerParameterType::Trigger);
    auto& layer = c->AddLayer("Base Layer");
    auto idle = Scenes::Templates::Clip("L053SpaceIdle", 1.0f, true);
    auto show = Scenes::Templates::Clip("L053SpaceShow", 2.0f, false);
    show->SetCurve("Router", AnimatedProperty::LocalPositionY, {{0, -6.0f}, {2.0f, 0.0f}});
    layer.AddState("Idle", idle);
    layer.AddState("ShowSpace", show);
    layer.AddAnyStateTransition("ShowSpace").If("ShowSpace");
    return c;
}

struct L053Desk {
    RouterController* router = nullptr;
};

void BuildRoomAndDesk(engine::Transform* room) {
    L053Flat("l053_wall_pale_blue", room, {0, 2.0f, 2}, {60, 24}, {0.8f, 0.86f, 0.92f, 1}, -80);
    L053Flat("l053_under_desk_shadow_grey", room, {0, -12.0f, 1.5f}, {34, 18}, {0.68f, 0.7f, 0.74f, 1}, -75);
    L053Flat("l053_floor_wood_brown", room, {0, -19.5f, 1.4f}, {60, 5}, {0.8f, 0.66f, 0.5f, 1}, -74);
    L053Flat("l053_desk_top_oak", room, {0, kDeskTopY, 1}, {34, 1.0f}, {0.72f, 0.52f, 0.32f, 1}, -60);
    L053Flat("l053_desk_leg_oak", room, {-15.0f, -11.5f, 1}, {1.0f, 16.0f}, {0.82f, 0.64f, 0.44f, 1}, -61);
    L053Flat("l053_desk_leg_oak", room, {15.0f, -11.5f, 1}, {1.0f, 16.0f}, {0.82f, 0.64f, 0.44f, 1}, -61);
    L053Flat("l053_window_frame_white", room, {-1.0f, 3.2f, 1.8f}, {6.4f, 3.9f}, {0.97f, 0.97f, 0.97f, 1}, -79);
    L053Flat("l053_window_sky_blue", room, {-1.0f, 3.2f, 1.7f}, {6.0f, 3.5f}, {0.55f, 0.72f, 0.92f, 1}, -78);
    L053Flat("l053_window_mullion_white", room, {-1.0f, 3.2f, 1.6f}, {0.15f, 3.5f}, {0.97f, 0.97f, 0.97f, 1}, -77);
}

LaptopPowerButtonInteractable& BuildLaptop(engine::Transform* room) {
    auto& laptop = Place("Laptop", room, {-7.0f, 0, 0});
    auto* lt = &laptop.transform();
    L053Flat("l053_laptop_base_silver", lt, {0, kDeskTopY + 0.8f, 0}, {7.4f, 0.6f}, {0.75f, 0.77f, 0.8f, 1}, 10);
    L053Flat("l053_laptop_lid_silver", lt, {0, 0.6f, 0}, {6.8f, 4.6f}, {0.7f, 0.72f, 0.76f, 1}, 10);
    auto& screen = Place("LaptopScreen", lt, {0, 0.6f, 0});
    auto* st = &screen.transform();
    L053Flat("l053_laptop_screen_desktop_blue", st, {0, 0, 0}, {6.2f, 4.0f}, {0.25f, 0.45f, 0.75f, 1}, 11);
    auto& popUp = Place("ConnectionPopUp", st, {0, 0, 0});
    auto* pt = &popUp.transform();
    L053Flat("l053_popup_window_white", pt, {0, 0, 0}, {4.4f, 2.4f}, {0.97f, 0.97f, 0.97f, 1}, 12);
    auto& bar = L053Flat("l053_popup_bar_status", pt, {0, 0.95f, 0}, {4.4f, 0.5f}, {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1}, 13);
    auto& noInternet = Place("NoInternetIcon", pt, {0, 0, 0});
    L053Flat("l053_no_internet_icon_red", &noInternet.transform(), {-1.5f, -0.2f, 0}, {0.7f, 0.7f}, {0.85f, 0.15f, 0.15f, 1}, 13);
    L053Text("NoInternetText", &noInternet.transform(), {0.4f, -0.2f, 0}, "No Internet", 5.0f, {2.8f, 0.6f}, 14, kL053Ink);
    auto& check = Place("CheckIcon", pt, {0, 0, 0});
    L053Flat("l053_connected_tick_green", &check.transform(), {-1.5f, -0.2f, 0}, {0.7f, 0.7f}, {0.1f, 0.7f, 0.2f, 1}, 13);
    L053Text("ConnectedText", &check.transform(), {0.4f, -0.2f, 0}, "Connected", 5.0f, {2.8f, 0.6f}, 14, kL053Ink);
    auto& computer = laptop.AddComponent<ComputerController>();
    computer.screenGroup = st;
    computer.popUpGroup = pt;
    computer.barColor = &bar;
    computer.noInternetIcon = &noInternet.transform();
    computer.checkIcon = &check.transform();
    // The power button at the base's right end: its cap moves down while held.
    auto& button = L053Touch<LaptopPowerButtonInteractable>(*lt, "LaptopPowerButton", {3.2f, kDeskTopY + 0.8f, 0}, {1.0f, 0.8f});
    auto& cap = Place("LaptopPowerButtonTop", &button.transform(), {0, 0.15f, 0});
    auto& light = L053Flat("l053_laptop_power_button_light", &cap.transform(), {0, 0, 0}, {0.6f, 0.3f}, {0, 1, 0, 1}, 14);
    button.buttonTop = &cap.transform();
    button.buttonRenderers = {&light};
    button.pushDist = 0.15f;
    button.pushTime = 0.15f;
    return button;
}

L053Desk BuildRouter(engine::Transform* room) {
    L053Desk desk;
    auto& routerObject = Place("Router", room, {3.0f, kDeskTopY + 1.2f, 0});
    auto* rt = &routerObject.transform();
    auto& body = Place("Body", rt, {0, 0, 0});
    auto* bt = &body.transform();
    L053Flat("l053_router_body_black", bt, {0, 0, 0}, {4.4f, 1.4f}, {0.16f, 0.16f, 0.2f, 1}, 10);
    auto& router = routerObject.AddComponent<RouterController>();
    for (int i = 0; i < 3; ++i)
        router.lightPanels.push_back(&L053Flat("l053_router_light_" + std::to_string(i), bt, {-0.6f + 0.6f * static_cast<float>(i), 0.3f, 0},
                                               {0.4f, 0.25f}, {1, 1, 1, 1}, 12));
    auto& animator = routerObject.AddComponent<engine::Animator>();
    animator.SetController(L053RouterController());
    router.routerAnimator = &animator;
    // The info sticker at the front's left, the reset button at its right.
    auto& info = L053Touch<RouterInfoPanelInteractable>(*bt, "RouterInfoPanel", {-1.5f, -0.2f, 0}, {1.0f, 0.8f});
    L053Flat("l053_router_info_sticker_white", &info.transform(), {0, 0, 0}, {0.9f, 0.6f}, {0.95f, 0.95f, 0.9f, 1}, 12);
    L053Text("RouterInfoLabel", &info.transform(), {0, 0, 0}, "INFO", 3.0f, {0.8f, 0.4f}, 13, kL053Ink);
    auto& reset = L053Touch<RouterResetButtonInteractable>(*bt, "RouterResetButton", {1.6f, -0.2f, 0}, {0.8f, 0.8f});
    auto& cap = Place("RouterResetButtonCap", &reset.transform(), {0, 0, 0});
    L053Flat("l053_router_reset_button_red", &cap.transform(), {0, 0, 0}, {0.45f, 0.45f}, {0.85f, 0.2f, 0.2f, 1}, 13);
    reset.button = &cap.transform();
    reset.pushTarget = &Place("RouterResetButtonIn", &reset.transform(), {0, -0.08f, 0}).transform();
    // The flip spot on the router's right side.
    auto& flip = L053Touch<RouterFlipInteractable>(*rt, "RouterFlip", {2.7f, 0, 0}, {0.8f, 1.2f});
    L053Flat("l053_router_flip_side_grey", &flip.transform(), {0, 0, 0}, {0.5f, 1.2f}, {0.4f, 0.4f, 0.45f, 1}, 9);
    // The side's vent slots: the router's own side, not a grey post beside it.
    for (float y : {-0.3f, 0.0f, 0.3f})
        L053Flat("l053_router_flip_vent_dark", &flip.transform(), {0, y, 0}, {0.3f, 0.08f}, {0.15f, 0.15f, 0.18f, 1}, 10);
    router.flipInteractable = &flip;
    // The antennas wobble when touched.
    for (float x : {-1.8f, 1.8f}) {
        auto& prong = L053Touch<RouterProngInteractable>(*bt, x < 0 ? "RouterProngLeft" : "RouterProngRight", {x, 1.4f, 0}, {0.6f, 1.4f});
        auto& pivot = Place("ProngPivot", &prong.transform(), {0, -0.7f, 0});
        L053Flat("l053_router_antenna_black", &pivot.transform(), {0, 0.7f, 0}, {0.25f, 1.5f}, {0.12f, 0.12f, 0.15f, 1}, 9);
        prong.prongPivot = &pivot.transform();
    }
    // The launch spot and the loose wire, once the circuit is mended.
    auto& fly = L053Touch<RouterFlyInteractable>(*rt, "RouterFly", {0, -1.0f, 0}, {1.2f, 0.6f});
    L053Flat("l053_router_launch_button_orange", &fly.transform(), {0, 0, 0}, {1.0f, 0.4f}, {1.0f, 0.55f, 0.1f, 1}, 13);
    router.flyInteractable = &fly;
    // The circuit board's cover on the router's front: it slides aside, then opens the wiring.
    auto& cover = L053Touch<RouterCircuitPanelInteractable>(*bt, "RouterCircuitCover", {0.4f, 0.95f, 0}, {1.6f, 0.5f});
    L053Flat("l053_router_circuit_slot_green", &cover.transform(), {0, 0, 0}, {1.4f, 0.36f}, {0.1f, 0.45f, 0.2f, 1}, 11);
    auto& coverPlate = Place("RouterCircuitCoverPlate", &cover.transform(), {0, 0, 0});
    L053Flat("l053_router_circuit_cover_grey", &coverPlate.transform(), {0, 0, 0}, {1.5f, 0.42f}, {0.55f, 0.56f, 0.6f, 1}, 12);
    L053Text("RouterCircuitCoverLabel", &coverPlate.transform(), {0, 0, 0}, "OPEN", 2.4f, {1.2f, 0.3f}, 13, kL053Ink);
    cover.panel = &coverPlate.transform();
    cover.panelSlideX = 1.5f;
    auto& wire = Place("StandaloneWire", rt, {-2.6f, -0.3f, 0});
    L053Flat("l053_router_loose_wire_red", &wire.transform(), {0, 0, 0}, {0.8f, 0.1f}, {0.9f, 0.2f, 0.2f, 1}, 9);
    router.standaloneWire = &wire.transform();
    desk.router = &router;
    return desk;
}

void BuildClockAndLamp(engine::Transform* room) {
    // The clock stands between the router and the wiring split's gutter (at x 9.1 on the desk),
    // so the split that opens the circuit board leaves it whole in the desk's panel.
    auto& clockObject = Place("DeskClock", room, {7.5f, kDeskTopY + 1.2f, 0});
    auto& look = Place("ClockLook", &clockObject.transform(), {0, -0.7f, 0});
    auto& face = L053Flat("l053_clock_body_dark_grey", &look.transform(), {0, 0.7f, 0}, {2.8f, 1.4f}, {0.22f, 0.24f, 0.28f, 1}, 10);
    face.gameObject().AddComponent<engine::deform::ModifyObject>();
    auto& stretch = face.gameObject().AddComponent<engine::deform::Stretch>();
    stretch.SetAxis(engine::deform::DeformAxis::Y);
    stretch.SetCenter({0, -0.7f, 0});
    auto& digits = L053Text("ClockDigits", &clockObject.transform(), {0, 0, 0}, "<mspace=0.6em>00:00", 8.0f, {2.4f, 1.0f}, 12,
                            {0.3f, 1.0f, 0.4f, 1});
    auto& squish = L053Touch<SquishClockInteractable>(clockObject.transform(), "ClockSquish", {0, 0, 0}, {2.6f, 1.3f});
    auto& clock = clockObject.AddComponent<ClockController>();
    clock.displayText = &digits;
    clock.squishClockInteractable = &squish;
    clock.stretchModifier = &stretch;
    clock.squishAmount = -0.4f;  // the body squashes down
    // The lamp at the right end of the desk, its light cone on the desk.
    auto& lampObject = Place("DeskLamp", room, {13.0f, kDeskTopY + 0.5f, 0});
    auto* lp = &lampObject.transform();
    L053Flat("l053_lamp_foot_grey", lp, {0, 0, 0}, {1.4f, 0.3f}, {0.4f, 0.4f, 0.45f, 1}, 10);
    L053Flat("l053_lamp_arm_grey", lp, {0, 2.0f, 0}, {0.2f, 4.0f}, {0.4f, 0.4f, 0.45f, 1}, 10);
    L053Flat("l053_lamp_shade_green", lp, {-0.6f, 4.1f, 0}, {1.8f, 0.8f}, {0.2f, 0.55f, 0.35f, 1}, 11);
    auto& cone = Place("LampLightCone", lp, {-0.8f, 1.9f, 0});
    L053Flat("l053_lamp_light_cone_yellow", &cone.transform(), {0, 0, 0}, {2.6f, 3.6f}, {1.0f, 0.95f, 0.55f, 0.35f}, 8);
    lampObject.AddComponent<LampController>().lightConeTransform = &cone.transform();
}

// The strips the hand crosses on its way under the desk and back.
void BuildUnplugZones(engine::Transform* room) {
    for (bool enter : {false, true}) {
        auto& zone = Scenes::Templates::Area(enter ? "UnderDeskEnterZone" : "UnderDeskLeaveZone", room, {0, enter ? kEnterZoneY : kLeaveZoneY, 0},
                                             {34.0f, 0.5f});
        auto& trigger = zone.gameObject().AddComponent<UnpluggingTriggerController>();
        trigger.trigger = &zone;
        trigger.enter = enter;
    }
}

// The strip's own cable, from its left end down to the floor behind the desk, drawn once
// through its points (in the cable's space, so it goes where the strip goes).
void BuildPowerStripCable(engine::GameObject& strip) {
    auto& stripCableObject = Place("PowerStripCable", &strip.transform(), {0, 0, 0});
    auto& stripLine = stripCableObject.AddComponent<engine::LineRenderer>();
    stripLine.SetSharedMaterial(std::make_shared<engine::Material>());
    stripLine.SetUseWorldSpace(false);
    stripLine.SetStartWidth(0.2f);
    stripLine.SetEndWidth(0.2f);
    stripLine.SetStartColor(Color(0.85f, 0.85f, 0.82f, 1));
    stripLine.SetEndColor(Color(0.85f, 0.85f, 0.82f, 1));
    stripLine.SetSortingOrder(9);
    auto& stripCable = stripCableObject.AddComponent<PowerStripCable>();
    stripCable.cableRenderer = &stripLine;
    const Vector3 stripCablePoints[] = {{-6.1f, 0, 0}, {-6.9f, -0.3f, 0}, {-7.3f, -1.0f, 0}, {-7.4f, -2.0f, 0}};
    std::vector<Vector3> drawn;
    for (const auto& at : stripCablePoints) {
        auto& point = Place("CablePoint" + std::to_string(stripCable.cablePoints.size()), &stripCableObject.transform(), at);
        stripCable.cablePoints.emplace_back(&point.transform());
        drawn.push_back(at);
    }
    stripLine.SetPositions(std::move(drawn));
}

// The power strip and its five switches.
void BuildPowerStrip(engine::Transform* room) {
    auto& strip = Place("PowerStrip", room, {0, kStripY, 0});
    strip.AddComponent<PowerStripController>();
    L053Flat("l053_power_strip_white", &strip.transform(), {0, 0, 0}, {12.0f, 1.8f}, {0.92f, 0.92f, 0.9f, 1}, 10);
    const struct {
        EDevice device;
        const char* name;
        const char* label;
    } switches[] = {{EDevice::Router, "RouterSwitch", "Router"},
                    {EDevice::Laptop, "LaptopSwitch", "Laptop"},
                    {EDevice::Lamp, "LampSwitch", "Lamp"},
                    {EDevice::Clock, "ClockSwitch", "Clock"},
                    {EDevice::Mystery, "MysterySwitch", "?"}};
    float x = -4.4f;
    for (const auto& s : switches) {
        auto& sw = L053Touch<PowerStripSwitchInteractable>(strip.transform(), s.name, {x, 0.2f, 0}, {1.4f, 1.2f});
        auto& punch = Place("SwitchPunch", &sw.transform(), {0, 0, 0});
        auto& on = L053Flat("l053_switch_on_red", &punch.transform(), {0, 0, 0}, {0.9f, 0.9f}, {0.9f, 0.25f, 0.2f, 1}, 12);
        auto& off = L053Flat("l053_switch_off_dark_red", &punch.transform(), {0, 0, 0}, {0.9f, 0.9f}, {0.4f, 0.12f, 0.1f, 1}, 12);
        off.gameObject().SetActive(false);
        L053Text(std::string(s.name) + "Label", &strip.transform(), {x, -0.65f, 0}, s.label, 3.0f, {1.6f, 0.4f}, 13, kL053Ink);
        sw.onSwitch = &on;
        sw.offSwitch = &off;
        sw.punchPoint = &punch.transform();
        sw.device = s.device;
        x += 2.2f;
    }
    BuildPowerStripCable(strip);
}

// The plugs in the wall socket row below the desk's right end. Returns the router's.
PlugInteractable* BuildPlugs(engine::Transform* room) {
    const struct {
        EDevice device;
        const char* name;
        const char* label;
        float x;
    } plugs[] = {{EDevice::Router, "RouterPlug", "Router", 9.0f}, {EDevice::Lamp, "LampPlug", "Lamp", 11.5f}, {EDevice::Clock, "ClockPlug", "Clock", -9.0f}};
    PlugInteractable* routerPlug = nullptr;
    for (const auto& p : plugs) {
        L053Flat("l053_wall_socket_white", room, {p.x, kPlugY, 0.5f}, {1.4f, 1.4f}, {0.95f, 0.95f, 0.95f, 1}, 5);
        // Each plug says whose it is (the device's name under its socket).
        L053Text(std::string(p.name) + "Label", room, {p.x, kPlugY - 1.05f, 0}, p.label, 3.0f, {1.6f, 0.4f}, 13, kL053Ink);
        auto& holder = Place(std::string(p.name) + "Holder", room, {0, 0, 0});
        auto& plug = L053Touch<PlugInteractable>(holder.transform(), p.name, {p.x, kPlugY, 0}, {1.2f, 1.2f});
        L053Flat("l053_plug_black", &plug.transform(), {0, 0, 0}, {0.8f, 1.0f}, {0.1f, 0.1f, 0.12f, 1}, 11);
        plug.device = p.device;
        plug.unplugTarget = &Place(std::string(p.name) + "Out", room, {p.x, kPlugY + 1.8f, 0}).transform();
        if (p.device == EDevice::Router) routerPlug = &plug;
    }
    return routerPlug;
}

// The router's cable: six links hinged one under the other from the desk's edge, above its plug.
void BuildRouterCable(engine::Transform* room, PlugInteractable* routerPlug) {
    auto& cableObject = Place("RouterCable", room, {9.0f, kDeskTopY - 0.5f, 0});
    auto& anchor = cableObject.AddComponent<engine::Rigidbody>();
    anchor.SetIsKinematic(true);
    auto& line = cableObject.AddComponent<engine::LineRenderer>();
    line.SetSharedMaterial(std::make_shared<engine::Material>());
    line.SetUseWorldSpace(false);
    line.SetStartWidth(0.15f);
    line.SetEndWidth(0.15f);
    line.SetStartColor(Color(0.1f, 0.1f, 0.12f, 1));
    line.SetEndColor(Color(0.1f, 0.1f, 0.12f, 1));
    line.SetSortingOrder(9);
    cableObject.AddComponent<PowerCableController>();
    auto& cable = cableObject.AddComponent<Gameplay::ThreeDimensionalCable>();
    cable.cableRenderer = &line;
    cable.cableAnchor = &anchor;
    cable.plug = routerPlug;
    engine::Rigidbody* previous = &anchor;
    for (int i = 0; i < 6; ++i) {
        auto& link = Place("CableLink" + std::to_string(i), &cableObject.transform(), {0.2f * static_cast<float>(i), -1.6f * static_cast<float>(i + 1), 0});
        auto& body = link.AddComponent<engine::Rigidbody>();
        body.SetMass(0.2f);
        body.SetDrag(1.0f);
        auto& hinge = link.AddComponent<engine::HingeJoint>();
        hinge.SetAxis({0, 0, 1});
        hinge.SetAnchor({0, 0.8f, 0});
        auto& piece = link.AddComponent<Gameplay::ThreeDimensionalCablePiece>();
        piece.body = &body;
        piece.hinge = &hinge;
        hinge.SetConnectedBody(previous);
        cable.cablePieces.push_back(&piece);
        previous = &body;
    }
}

void BuildUnderDesk(engine::Transform* room) {
    BuildUnplugZones(room);
    BuildPowerStrip(room);
    auto* routerPlug = BuildPlugs(room);
    BuildRouterCable(room, routerPlug);
}

// ---- the circuit board in the close-up's wiring group

// The pieces' artwork: white strokes on clear ground (tinted by the piece's colour), 32 px for a
// cell of 2 units. Each arm reaches from the centre to one side.
bool L053Arm(int x, int y, int w, int h, int dx, int dy) {
    const int cx = w / 2, cy = h / 2, half = 3;
    if (dx != 0) return std::abs(y - cy) <= half && (dx > 0 ? x >= cx - half : x <= cx + half);
    return std::abs(x - cx) <= half && (dy > 0 ? y >= cy - half : y <= cy + half);
}
engine::Color L053Ink(bool on) { return on ? engine::Color::white() : engine::Color(0, 0, 0, 0); }
engine::Color L053PaintReceiver(int x, int y, int w, int h) {
    const int dx = x - w / 2, dy = y - h / 2;
    return L053Ink(L053Arm(x, y, w, h, -1, 0) || dx * dx + dy * dy <= 64);
}
engine::Color L053PaintT(int x, int y, int w, int h) {
    return L053Ink(L053Arm(x, y, w, h, 0, 1) || L053Arm(x, y, w, h, 0, -1) || L053Arm(x, y, w, h, -1, 0));
}

engine::SpriteRenderer& L053Stroke(const char* name, engine::Color (*paint)(int, int, int, int), engine::Transform* parent, int order) {
    auto& r = Place(name, parent, {0, 0, 0}).AddComponent<engine::SpriteRenderer>();
    r.SetSprite(engine::Sprite::Create(Scenes::Templates::PaintedPicture(name, 32, 32, paint), {0, 0, 32, 32}, {0.5f, 0.5f}, 16.0f));
    r.SetSortingLayerName(Scenes::Templates::kPageSortingLayer);
    r.SetSortingOrder(order);
    r.gameObject().SetActive(false);
    return r;
}

constexpr float kL053CellX0 = -6.0f, kL053CellDX = 2.2f, kL053CellY0 = -1.2f, kL053CellDY = 2.6f;
Vector3 L053Cell(int x, int y) { return {kL053CellX0 + kL053CellDX * static_cast<float>(x), kL053CellY0 + kL053CellDY * static_cast<float>(y), 0}; }

// One piece of the circuit over its cell: a T piece with its screw, or a target socket.
CircuitNodeController& L053CircuitPiece(engine::Transform* board, int id, int x, int y, CircuitNodeController::ENodeType type,
                                        CircuitNodeController::ENodeRotation rot, bool target) {
    const char* page = Scenes::Templates::kPageSortingLayer;
    const Color unpowered(0.25f, 0.3f, 0.28f, 1), powered(1.0f, 0.85f, 0.2f, 1);
    auto& object = Place("CircuitNode" + std::to_string(id), board, L053Cell(x, y));
    auto& group = Place("RendererGroup", &object.transform(), {0, 0, 0});
    auto& node = object.AddComponent<CircuitNodeController>();
    node.rendererGroup = &group.transform();
    node.nodeId = id;
    node.gridX = x;
    node.gridY = y;
    node.nodeType = type;
    node.initialRotation = rot;
    node.targetNode = target;
    node.poweredColor = powered;
    node.unpoweredColor = unpowered;
    if (type == CircuitNodeController::ENodeType::Receiver)
        node.receiverRenderer = &L053Stroke("l053_circuit_receiver", L053PaintReceiver, &group.transform(), 507);
    else
        node.tRenderers = {&L053Stroke("l053_circuit_t_piece", L053PaintT, &group.transform(), 507)};
    if (!target) {
        auto& screw = L053Touch<CircuitScrewInteractable>(object.transform(), "CircuitScrew", {0, 0, 0}, {1.0f, 1.0f});
        L053Flat("l053_circuit_screw_silver", &screw.transform(), {0, 0, 0}, {0.45f, 0.45f}, {0.78f, 0.8f, 0.84f, 1}, 508, page);
        node.screwInteractable = &screw;
    }
    return node;
}

// The lamps, one per target, in a row under the sockets.
CircuitIndicatorLightDisplay& BuildCircuitLamps(engine::Transform* board) {
    const char* page = Scenes::Templates::kPageSortingLayer;
    auto& displayObject = Place("CircuitLamps", board, {0, 0, 0});
    auto& display = displayObject.AddComponent<CircuitIndicatorLightDisplay>();
    for (int i = 1; i <= 5; ++i) {
        const Vector3 at = L053Cell(i, 0) + Vector3(0, -1.9f, 0);
        auto& glow = L053Flat("l053_circuit_lamp_glow_green", board, at, {1.1f, 1.1f}, {0.4f, 1.0f, 0.4f, 0.45f}, 503, page);
        auto& lamp = L053Flat("l053_circuit_lamp", board, at, {0.7f, 0.7f}, {0.5f, 0.5f, 0.5f, 1}, 504, page);
        display.lights.push_back({&lamp, &glow, 10 + i});
    }
    return display;
}

// The screwdriver: steps over the five screws; it waits below the first, in the leave zone.
void BuildScrewdriver(engine::Transform* board) {
    const char* page = Scenes::Templates::kPageSortingLayer;
    auto& gridPoints = Place("ScrewdriverGrid", board, {0, 0, 0});
    Codes::Levels::Common::Characters::Mover::GridMoverController::GridRow row;
    for (int i = 1; i <= 5; ++i) row.columns.push_back({&Place("ScrewPoint" + std::to_string(i), &gridPoints.transform(), L053Cell(i, 1)).transform()});
    const Vector3 below = L053Cell(1, 0) + Vector3(0, -4.2f, 0);
    auto& southPoint = Place("ScrewdriverOutside", &gridPoints.transform(), below);
    auto& zone = Scenes::Templates::Area("CircuitLeaveZone", board, below, {kCloseUpWidth, 1.6f});
    L053Text("CircuitLeaveLabel", board, below + Vector3(3.5f, 0, 0), "step down to leave", 4.0f, {6.0f, 0.6f}, 502, {0.8f, 0.9f, 0.8f, 1}, page);
    auto& leave = zone.gameObject().AddComponent<CircuitGameLeaveZoneController>();
    leave.zone = &zone;
    auto& driverObject = Place("ScrewdriverHand", board, below);
    driverObject.SetLayer(Brinvale::Constants::LayerId::Player);
    auto& body = Scenes::Templates::FloatingBody(driverObject);
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& tip = driverObject.AddComponent<engine::CircleCollider2D>();
    tip.SetRadius(0.3f);
    tip.SetIsTrigger(true);
    driverObject.AddComponent<ScrewdriverActorLocator>();
    auto& pivot = Place("ScrewdriverPivot", &driverObject.transform(), {0, 0, 0});
    L053Flat("l053_screwdriver_tip_steel", &pivot.transform(), {0, -0.6f, 0}, {0.16f, 1.2f}, {0.75f, 0.77f, 0.8f, 1}, 520, page);
    L053Flat("l053_screwdriver_handle_yellow", &pivot.transform(), {0, -1.8f, 0}, {0.5f, 1.4f}, {0.95f, 0.8f, 0.15f, 1}, 521, page);
    L053Flat("l053_screwdriver_hand_skin", &driverObject.transform(), {0.35f, -2.4f, 0}, {1.2f, 1.0f}, {0.98f, 0.8f, 0.65f, 1}, 522, page);
    auto& mover = driverObject.AddComponent<Codes::Levels::Common::Characters::Mover::GridMoverController>();
    mover.rows.push_back(row);
    mover.canLeaveGrid = true;
    mover.southOfGridPos = &southPoint.transform();
    mover.initialGridState = Codes::Levels::Common::Characters::Mover::GridMoverController::EGridState::SouthOfGrid;
    mover.tweenTime = 0.3f;
    auto& actor = driverObject.AddComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
    actor.detectionMethod = Codes::Modules::InteractableSystem::Actors::InteractableActor::EDetectionMethod::ByTrigger;
    actor.filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedXY;
    actor.actorCollider = &tip;
    auto& driver = driverObject.AddComponent<ScrewdriverHandController>();
    driver.gridMover = &mover;
    driver.interactableActor = &actor;
    driver.screwdriverPivot = &pivot.transform();
}

void BuildCircuitBoard(engine::Transform* wiring) {
    const char* page = Scenes::Templates::kPageSortingLayer;
    L053Flat("l053_closeup_circuit_board_green", wiring, {0, 0, 0}, {kCloseUpWidth, 17.0f}, {0.08f, 0.32f, 0.16f, 1}, 500, page);
    // The board's pale top edge, where the level's title lies over the close-up.
    L053Flat("l053_closeup_circuit_board_edge_pale", wiring, {0, kCloseUpTitleBandY, 0}, {kCloseUpWidth, kCloseUpTitleBandHeight},
             {0.84f, 0.91f, 0.84f, 1}, 501, page);
    L053Text("CircuitTitle", wiring, {0, 5.2f, 0}, "Turn the screws: power all five", 6.0f, {13.0f, 1.0f}, 502, {0.9f, 0.95f, 0.85f, 1}, page);
    auto& boardObject = Place("CircuitBoard", wiring, {0, 0, 0});
    auto* board = &boardObject.transform();
    auto& grid = boardObject.AddComponent<CircuitGridController>();
    boardObject.AddComponent<WirePanelController>();
    // The source at (0, 1), power leaving to the East.
    L053Flat("l053_circuit_power_source_red", board, L053Cell(0, 1), {1.4f, 1.4f}, {0.85f, 0.2f, 0.15f, 1}, 505, page);
    L053Text("CircuitSourceLabel", board, L053Cell(0, 1), "PWR", 3.6f, {1.3f, 0.5f}, 506, {1, 1, 1, 1}, page);
    L053Flat("l053_circuit_source_lead_red", board, L053Cell(0, 1) + Vector3(0.85f, 0, 0), {0.5f, 0.2f}, {0.85f, 0.2f, 0.15f, 1}, 505, page);
    // Five T pieces over five target sockets; each T turned so that power cannot enter yet.
    std::vector<engine::Ref<CircuitNodeController>> nodes;
    using T = CircuitNodeController::ENodeType;
    using R = CircuitNodeController::ENodeRotation;
    for (int i = 1; i <= 5; ++i) nodes.push_back(&L053CircuitPiece(board, i, i, 1, T::T, R::Half, false));
    for (int i = 1; i <= 5; ++i) nodes.push_back(&L053CircuitPiece(board, 10 + i, i, 0, T::Receiver, R::Quarter, true));
    grid.nodes = nodes;
    auto& display = BuildCircuitLamps(board);
    // The source last: its first trace finds the pieces and the lamps set up.
    auto& sourceObject = Place("CircuitSource", board, L053Cell(0, 1));
    auto& source = sourceObject.AddComponent<CircuitSourceController>();
    source.lightDisplay = &display;
    source.gridX = 0;
    source.gridY = 1;
    BuildScrewdriver(board);
}

void BuildCloseUp(L053LevelFlow& flow, const Scenes::Templates::LevelCameraRig& rig) {
    const char* page = Scenes::Templates::kPageSortingLayer;
    auto& panel = Place("RouterCloseUp", &rig.camera->transform(), {kCloseUpEndX, 0, 10});
    auto& content = Place("RouterCloseUpContent", &panel.transform(), {0, 0, 0});
    auto* ct = &content.transform();
    auto& info = Place("RouterInfoGroup", ct, {0, 0, 0});
    auto* it = &info.transform();
    L053Flat("l053_closeup_router_label_cream", it, {0, 0, 0}, {kCloseUpWidth, 17.0f}, {0.96f, 0.93f, 0.84f, 1}, 500, page);
    L053Flat("l053_closeup_router_body_black", it, {0, -4.5f, 0}, {11.0f, 3.5f}, {0.16f, 0.16f, 0.2f, 1}, 501, page);
    for (int i = 0; i < 3; ++i)
        L053Flat("l053_closeup_router_light_yellow", it, {-2.0f + 2.0f * static_cast<float>(i), -3.6f, 0}, {1.2f, 0.6f},
                 {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1}, 502, page);
    L053Text("RouterInfoTitle", it, {0, 3.2f, 0}, "ROUTER WR-53", 9.0f, {12.0f, 1.4f}, 502, kL053Ink, page);
    L053Text("RouterInfoStatus", it, {0, 1.6f, 0}, "Status: no internet", 6.0f, {12.0f, 1.0f}, 502, {0.7f, 0.15f, 0.1f, 1}, page);
    L053Text("RouterInfoAddress", it, {0, 0.4f, 0}, "192.168.0.1   admin / admin", 5.0f, {12.0f, 0.9f}, 502, kL053Ink, page);
    L053Text("RouterInfoHint", it, {0, -1.0f, 0}, "Hold RESET for 2 s", 5.0f, {12.0f, 0.9f}, 502, kL053Ink, page);
    auto& wiring = Place("RouterWiringGroup", ct, {0, 0, 0});
    BuildCircuitBoard(&wiring.transform());
    wiring.SetActive(false);
    // Outer space is shown at the narrow split (0.3 of the frame): its picture keeps to that part of
    // the close-up, under a pale top edge where the title lies; stars, and the router rising.
    auto& space = Place("RouterSpaceGroup", ct, {kSpacePictureX, 0, 0});
    auto* st = &space.transform();
    L053Flat("l053_closeup_space_black", st, {0, 0, 0}, {kSpacePictureWidth, 17.0f}, {0.05f, 0.05f, 0.12f, 1}, 500, page);
    L053Flat("l053_closeup_space_edge_pale", st, {0, kCloseUpTitleBandY, 0}, {kSpacePictureWidth, kCloseUpTitleBandHeight},
             {0.84f, 0.86f, 0.92f, 1}, 501, page);
    L053Text("SpaceCaption", st, {0, 5.0f, 0}, "Outer space", 5.0f, {8.0f, 0.9f}, 502, {0.85f, 0.85f, 1.0f, 1}, page);
    const Vector3 stars[] = {{-3.6f, 3.6f, 0}, {-1.2f, 2.4f, 0}, {2.1f, 3.9f, 0}, {3.5f, 1.2f, 0}, {-2.8f, -0.6f, 0}, {0.6f, -2.2f, 0},
                             {2.9f, -3.8f, 0}, {-3.9f, -4.6f, 0}, {-0.4f, 0.9f, 0}, {1.6f, -6.4f, 0}, {-1.9f, -7.2f, 0}, {3.8f, -6.0f, 0}};
    for (const auto& at : stars) L053Flat("l053_closeup_space_star_white", st, at, {0.15f, 0.15f}, {1, 1, 1, 1}, 501, page);
    auto& spaceRouter = Place("Router", st, {0, -6.0f, 0});
    L053Flat("l053_closeup_space_router_black", &spaceRouter.transform(), {0, 0, 0}, {3.0f, 1.0f}, {0.3f, 0.3f, 0.36f, 1}, 502, page);
    L053Text("SpaceRouterLabel", &spaceRouter.transform(), {0, 0, 0}, "ROUTER", 4.0f, {2.8f, 0.8f}, 503, {1, 1, 1, 1}, page);
    auto& spaceAnimator = space.AddComponent<engine::Animator>();
    spaceAnimator.SetController(L053SpaceController());
    space.SetActive(false);
    auto& closeUp = panel.AddComponent<RouterCloseUpController>();
    closeUp.infoGroup = it;
    closeUp.wiringGroup = &wiring.transform();
    closeUp.spaceGroup = &space.transform();
    closeUp.spaceAnimator = &spaceAnimator;
    auto& viewPanel = panel.AddComponent<::ViewPanel>();
    viewPanel.size = {kCloseUpWidth, 17.0f};
    viewPanel.content.push_back(ct);
    flow.cutsceneControl.cutscene1 = &panel.transform();
    flow.cutsceneControl.cutscene1SplitX = kCloseUpSplitX;
    flow.cutsceneControl.cutscene1EndX = kCloseUpEndX;
    auto& empty = Place("SecondView", &rig.camera->transform(), {0, 0, 10});
    flow.cutsceneControl.cutscene2 = &empty.transform();
    flow.cutsceneControl.cutscene2SplitX = 0.0f;
    flow.cutsceneControl.cutscene2EndX = 0.0f;
}

// ---- the desk phone, its dialing view and the hotline's map

std::shared_ptr<engine::Prefab> L053PressCircleTemplate() {
    constexpr const char* kName = "L053PressCircle";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        auto& ring = Scenes::Templates::PlainArea("l053_press_circle_white", &root.transform(), {0, 0, 0}, {1.1f, 1.1f}, {1, 1, 1, 1}, 612,
                                                  Scenes::Templates::kPageSortingLayer);
        root.AddComponent<Codes::Levels::L053::Phone::PressCircleEffect>().pressCircleRenderer = &ring;
    });
}

std::shared_ptr<engine::Prefab> L053LinkTemplate() {
    constexpr const char* kName = "L053MapLink";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        auto& line = root.AddComponent<engine::LineRenderer>();
        line.SetSharedMaterial(std::make_shared<engine::Material>());
        line.SetUseWorldSpace(true);
        line.SetStartWidth(0.12f);
        line.SetEndWidth(0.12f);
        line.SetStartColor(Color(0.15f, 0.3f, 0.8f, 1));
        line.SetEndColor(Color(0.15f, 0.3f, 0.8f, 1));
        line.SetSortingOrder(622);
        auto& group = Place("LinkNumberGroup", &root.transform(), {0, 0, 0});
        Scenes::Templates::PlainArea("l053_map_link_key_white", &group.transform(), {0, 0, 0}, {0.6f, 0.6f}, {1, 1, 1, 1}, 623);
        auto& label = L053Text("LinkNumber", &group.transform(), {0, 0, 0}, "1", 4.0f, {0.6f, 0.6f}, 624, kL053Ink);
        auto& link = root.AddComponent<Codes::Levels::L053::Phone::CustomerServiceLink>();
        link.lineRenderer = &line;
        link.linkNumberGroup = &group.transform();
        link.linkNumberRenderer = &label;
        L053LayerBelow(root, kHotlineMapLayer);
    });
}

std::shared_ptr<engine::AnimatorController> L053InstructionsController() {
    auto c = std::make_shared<engine::AnimatorController>("L053Instructions");
    c->AddParameter("ShowInstructions", AnimatorControllerParameterType::Trigger);
    auto& layer = c->AddLayer("Base Layer");
    auto hidden = Scenes::Templates::Clip("L053InstructionsHidden", 1.0f, true);
    hidden->SetCurve("Card", AnimatedProperty::LocalScaleX, {{0, 0}, {1, 0}});
    hidden->SetCurve("Card", AnimatedProperty::LocalScaleY, {{0, 0}, {1, 0}});
    auto shown = Scenes::Templates::Clip("L053InstructionsShown", 0.3f, false);
    shown->SetCurve("Card", AnimatedProperty::LocalScaleX, {{0, 0}, {0.3f, 1}});
    shown->SetCurve("Card", AnimatedProperty::LocalScaleY, {{0, 0}, {0.3f, 1}});
    layer.AddState("Hidden", hidden);
    layer.AddState("ShowInstructions", shown);
    layer.AddAnyStateTransition("ShowInstructions").If("ShowInstructions");
    return c;
}

void BuildDeskPhone(engine::Transform* room) {
    auto& phone = L053Touch<Codes::Levels::L053::Phone::PhoneInteractable>(*room, "DeskPhone", {-12.6f, kDeskTopY + 0.75f, 0}, {1.2f, 1.0f});
    auto& look = L053Flat("l053_desk_phone_red", &phone.transform(), {0, 0, 0}, {1.1f, 0.8f}, {0.8f, 0.2f, 0.2f, 1}, 10);
    L053Text("DeskPhoneLabel", &look.transform(), {0, 0, 0}, "TEL", 2.6f, {1.0f, 0.4f}, 11, {1, 1, 1, 1});
    phone.phoneRenderer = &look;
    // The hotline's number on a sticker on the wall above it.
    L053Flat("l053_hotline_sticker_yellow", room, {-12.6f, 0.2f, 0}, {3.2f, 1.4f}, {1.0f, 0.92f, 0.5f, 1}, -50);
    L053Text("HotlineSticker", room, {-12.6f, 0.35f, 0}, "Help: 360-5917", 3.4f, {3.0f, 0.6f}, -49, kL053Ink);
    L053Text("HotlineStickerJessi", room, {-12.6f, -0.2f, 0}, "Jessi 413-0872", 2.6f, {3.0f, 0.5f}, -49, kL053Ink);
}

using L053GridMover = Codes::Levels::Common::Characters::Mover::GridMoverController;

std::string L053KeyLabel(EPhoneButton b) {
    const int k = static_cast<int>(b);
    if (k <= 9) return std::to_string(k);
    switch (b) {
        case EPhoneButton::Star: return "*";
        case EPhoneButton::Pound: return "#";
        case EPhoneButton::Call: return "CALL";
        case EPhoneButton::HangUp: return "END";
        default: return "DEL";
    }
}

// The keypad, rows from the bottom: Call, HangUp, Backspace; *, 0, #; 7 8 9; 4 5 6; 1 2 3.
// Returns the finger's grid over its keys.
std::vector<L053GridMover::GridRow> BuildKeypad(engine::Transform* ht, Codes::Levels::L053::Phone::PhoneController& phone) {
    using Codes::Levels::L053::Phone::PhoneButtonInteractable;
    const char* page = Scenes::Templates::kPageSortingLayer;
    const EPhoneButton rows[5][3] = {{EPhoneButton::Call, EPhoneButton::HangUp, EPhoneButton::Backspace},
                                     {EPhoneButton::Star, EPhoneButton::Zero, EPhoneButton::Pound},
                                     {EPhoneButton::Seven, EPhoneButton::Eight, EPhoneButton::Nine},
                                     {EPhoneButton::Four, EPhoneButton::Five, EPhoneButton::Six},
                                     {EPhoneButton::One, EPhoneButton::Two, EPhoneButton::Three}};
    std::vector<L053GridMover::GridRow> grid(5);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 3; ++c) {
            const EPhoneButton b = rows[r][c];
            const Vector3 at{-1.4f + 1.4f * static_cast<float>(c), -4.6f + 1.3f * static_cast<float>(r), 0};
            auto& key = L053Touch<PhoneButtonInteractable>(*ht, "PhoneKey_" + L053KeyLabel(b), at, {1.0f, 0.9f});
            const Color face = b == EPhoneButton::Call ? Color(0.2f, 0.7f, 0.3f, 1)
                               : b == EPhoneButton::HangUp ? Color(0.8f, 0.2f, 0.2f, 1)
                                                           : Color(0.85f, 0.86f, 0.9f, 1);
            L053Flat("l053_phone_key", &key.transform(), {0, 0, 0}, {1.1f, 1.0f}, face, 603, page);
            L053Text("PhoneKeyLabel", &key.transform(), {0, 0, 0}, L053KeyLabel(b), r == 0 ? 3.4f : 6.0f, {1.1f, 0.9f}, 604, kL053Ink, page);
            key.buttonType = b;
            key.pressCircleTemplate = L053PressCircleTemplate();
            key.pressEffectContainer = &key.transform();
            if (b == EPhoneButton::Call) phone.callButtonTransform = &key.transform();
            if (b == EPhoneButton::HangUp) phone.endCallButtonTransform = &key.transform();
            if (b == EPhoneButton::Backspace) phone.backspaceButtonTransform = &key.transform();
            grid[static_cast<std::size_t>(r)].columns.push_back({&Place("KeyPoint", ht, at).transform()});
        }
    return grid;
}

// The finger: below Call, in the leave zone; it steps onto Call when the phone is up.
void BuildPhoneFinger(engine::Transform* vt, Codes::Levels::L053::Phone::PhoneController& phone, const std::vector<L053GridMover::GridRow>& grid) {
    const char* page = Scenes::Templates::kPageSortingLayer;
    const Vector3 below{-1.4f, -6.3f, 0};
    auto& outside = Place("FingerOutside", vt, below);
    auto& zone = Scenes::Templates::Area("PhoneLeaveZone", vt, below, {4.6f, 1.2f});
    phone.leaveZone = &zone;
    auto& fingerObject = Place("PhoneFinger", vt, below);
    fingerObject.SetLayer(Brinvale::Constants::LayerId::Player);
    auto& body = Scenes::Templates::FloatingBody(fingerObject);
    body.SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& tip = fingerObject.AddComponent<engine::CircleCollider2D>();
    tip.SetRadius(0.25f);
    tip.SetIsTrigger(true);
    auto& index = Place("FingerIndex", &fingerObject.transform(), {0, 0, 0});
    const Color skin(0.98f, 0.8f, 0.65f, 1);
    L053Flat("l053_finger_index_skin", &index.transform(), {0, -0.6f, 0}, {0.35f, 1.2f}, skin, 630, page);
    L053Flat("l053_finger_hand_skin", &fingerObject.transform(), {0.3f, -1.6f, 0}, {1.3f, 1.1f}, skin, 631, page);
    auto& mover = fingerObject.AddComponent<L053GridMover>();
    mover.rows = grid;
    mover.canLeaveGrid = true;
    mover.southOfGridPos = &outside.transform();
    mover.initialGridState = L053GridMover::EGridState::SouthOfGrid;
    mover.tweenTime = 0.2f;
    auto& actor = fingerObject.AddComponent<Codes::Modules::InteractableSystem::Actors::InteractableActor>();
    actor.detectionMethod = Codes::Modules::InteractableSystem::Actors::InteractableActor::EDetectionMethod::ByTrigger;
    actor.filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedXY;
    actor.actorCollider = &tip;
    auto& finger = fingerObject.AddComponent<Codes::Levels::L053::Phone::PhoneHandController>();
    finger.gridMover = &mover;
    finger.interactableActor = &actor;
    finger.indexTransform = &index.transform();
}

void BuildDialingView(const Scenes::Templates::LevelCameraRig& rig) {
    const char* page = Scenes::Templates::kPageSortingLayer;
    auto& view = Place("DialingView", &rig.camera->transform(), {-3.0f, 0.5f, 10});
    view.AddComponent<Codes::Levels::L053::Phone::DialingGameController>();
    auto* vt = &view.transform();
    auto& handsetObject = Place("Handset", vt, {0, 0, 0});
    auto* ht = &handsetObject.transform();
    L053Flat("l053_handset_body_black", ht, {0, -1.0f, 0}, {5.0f, 9.6f}, {0.15f, 0.15f, 0.18f, 1}, 600, page);
    auto& back = L053Flat("l053_handset_display_back", ht, {0, 2.6f, 0}, {4.2f, 1.2f}, {1, 1, 1, 1}, 601, page);
    auto& number = L053Text("HandsetNumber", ht, {0, 2.6f, 0}, "", 7.0f, {4.0f, 1.0f}, 602, kL053Ink, page);
    auto& phone = handsetObject.AddComponent<Codes::Levels::L053::Phone::PhoneController>();
    phone.numberText = &number;
    phone.phoneBack = &back;
    phone.dialingColor = Color(0.85f, 0.95f, 0.85f, 1);
    phone.callingColor = Color(0.1f, 0.3f, 0.15f, 1);
    const auto grid = BuildKeypad(ht, phone);
    BuildPhoneFinger(vt, phone, grid);
}

// The thinking bubble that holds the map. Returns the main bubble, where the map's picture lies.
engine::Transform* BuildMapBubble(engine::GameObject& mapObject, Codes::Levels::Common::Bubbles::Base::ScalableThinkingBubble& bubble) {
    const char* page = Scenes::Templates::kPageSortingLayer;
    auto* mt = &mapObject.transform();
    auto disc = [&](const std::string& name, const Vector3& at, float size, const Color& c, int order) -> engine::Transform& {
        return L053Flat(name, mt, at, {size, size}, c, order, page).transform();
    };
    bubble.subBubbleOutline0 = &disc("l053_map_thought_small_outline", {-4.0f, -3.6f, 0}, 0.6f, kL053Ink, 610);
    bubble.subBubble0 = &disc("l053_map_thought_small_white", {-4.0f, -3.6f, 0}, 0.45f, {1, 1, 1, 1}, 611);
    bubble.subBubbleOutline1 = &disc("l053_map_thought_mid_outline", {-3.3f, -2.9f, 0}, 0.9f, kL053Ink, 610);
    bubble.subBubble1 = &disc("l053_map_thought_mid_white", {-3.3f, -2.9f, 0}, 0.7f, {1, 1, 1, 1}, 611);
    auto& container = Place("MapBubbleContainer", mt, {0, 0.5f, 0});
    bubble.mainBubbleContainer = &container.transform();
    bubble.enlargedMainBubbleTarget = &Place("MapEnlargedTarget", mt, {0, 0.5f, 0}).transform();
    // The main bubble and its outline are plain holders (the bubble sets their scales: the
    // outline's is the main one's plus its width); the pictures and the map lie under them.
    auto& outlineHolder = Place("MapBubbleOutline", &container.transform(), {0, 0, 0});
    L053Flat("l053_map_thought_main_outline", &outlineHolder.transform(), {0, 0, 0}, {5.85f, 4.3f}, kL053Ink, 612, page);
    bubble.mainBubbleOutline = &outlineHolder.transform();
    auto& main = Place("MapBubbleMain", &container.transform(), {0, 0, 0});
    L053Flat("l053_map_thought_main_white", &main.transform(), {0, 0, 0}, {7.3f, 5.3f}, {0.97f, 0.97f, 1.0f, 1}, 613, page);
    bubble.mainBubble = &main.transform();
    return &main.transform();
}

// The call's strip scrolling along the bubble's foot, and the menu's title.
void BuildCallScroll(engine::Transform* content) {
    using namespace Codes::Levels::L053::Phone;
    const char* page = Scenes::Templates::kPageSortingLayer;
    auto& strip = Place("CallScroll", content, {0, -2.2f, 0});
    auto& tiles = Place("CallScrollGroup", &strip.transform(), {0, 0, 0});
    engine::Transform* tile[2] = {};
    for (int i = 0; i < 2; ++i) {
        auto& t = Place("CallScrollTile" + std::to_string(i), &tiles.transform(), {-1.5f + 3.0f * static_cast<float>(i), 0, 0});
        L053Flat("l053_call_scroll_tile_blue", &t.transform(), {0, 0, 0}, {2.8f, 0.4f}, {0.6f, 0.75f, 0.95f, 1}, 614, page);
        tile[i] = &t.transform();
    }
    auto& scroll = strip.AddComponent<CustomerServiceScrollController>();
    scroll.scrollGroup = &tiles.transform();
    scroll.scrollSegment0 = tile[0];
    scroll.scrollSegment1 = tile[1];
    L053Text("HotlineTitle", content, {0, 2.1f, 0}, "Customer service: press a key", 4.0f, {7.0f, 0.6f}, 615, kL053Ink, page);
}

// A node of the menu: its disc and number, and where its links are made.
Codes::Levels::L053::Phone::CustomerServiceNode& L053MenuNode(engine::Transform* wt, Codes::Levels::L053::Phone::CustomerServiceMapController& map,
                                                              int id, const Vector3& at, const char* name) {
    using namespace Codes::Levels::L053::Phone;
    const char* mapLayer = nullptr;
    auto& object = Place(name, wt, at);
    auto& n = object.AddComponent<CustomerServiceNode>();
    n.nodeRenderer = &L053Flat("l053_map_node_disc", &object.transform(), {0, 0, 0}, {1.0f, 1.0f}, {1, 1, 1, 1}, 620, mapLayer);
    L053Text("MapNodeRing", &object.transform(), {0, 0, 0}, std::to_string(id), 4.0f, {1.0f, 0.6f}, 621, kL053Ink, mapLayer);
    n.nodeId = id;
    n.linkTemplate = L053LinkTemplate();
    n.linkContainer = &object.transform();
    map.nodes.push_back(&n);
    return n;
}

// The map's camera: its position over the map, and under it its distance from the map; its
// picture shown in the bubble's middle.
void BuildMapCamera(const Scenes::Templates::LevelCameraRig& rig, engine::GameObject& mapObject, engine::Transform* wt, engine::Transform* content) {
    using namespace Codes::Levels::L053::Phone;
    const char* page = Scenes::Templates::kPageSortingLayer;
    auto& camPos = Place("MapCameraPosition", wt, {0, 0, 0});
    auto& camZoom = Place("MapCameraZoom", &camPos.transform(), {0, 0, -kHotlineMapFar});
    auto mapPicture = std::make_shared<engine::RenderTexture>(320, 180, 16);
    mapPicture->name = "L053HotlineMap";
    auto& mapCam = camZoom.AddComponent<engine::Camera>();
    mapCam.SetOrthographic(false);
    mapCam.SetFieldOfView(60.0f);
    mapCam.SetBackgroundColor(Color(0.97f, 0.97f, 1.0f, 1));
    mapCam.SetCullingMask(Brinvale::Constants::LayerMaskOf(kHotlineMapLayer));
    rig.camera->SetCullingMask(rig.camera->cullingMask() & ~Brinvale::Constants::LayerMaskOf(kHotlineMapLayer));
    mapCam.SetDepth(-10);
    mapCam.SetTargetTexture(mapPicture);
    auto& pictureHolder = Place("HotlineMapView", content, {0, -0.1f, 0});
    auto& mapPictureObject = Scenes::Templates::CameraPicture("HotlineMapPicture", "HotlineMapImage", &pictureHolder.transform(), {6.4f, 3.6f}, mapPicture, 614, page);
    auto& mapView = pictureHolder.AddComponent<::ViewPanel>();
    mapView.size = {6.4f, 3.6f};
    mapView.content.push_back(&mapPictureObject.transform());
    mapView.camera = &mapCam;
    auto& camera = mapObject.AddComponent<CustomerServiceMapCameraController>();
    camera.camPosTransform = &camPos.transform();
    camera.camZoomTransform = &camZoom.transform();
    camera.zDistRange = {kHotlineMapNear, kHotlineMapFar};
}

// The robot of node 0, reading its option.
void BuildMenuRobot(engine::Transform* wt, const Scenes::Templates::MangaBubbleLook& look) {
    using namespace Codes::Levels::L053::Phone;
    const char* mapLayer = nullptr;
    auto& botObject = Place("MenuRobot", wt, {-3.0f, 0.0f, 0});
    auto& bot = botObject.AddComponent<CustomerServiceBotController>();
    auto& head = Place("MenuRobotHead", &botObject.transform(), {0, 0, 0});
    L053Flat("l053_menu_robot_grey", &head.transform(), {0, 0, 0}, {0.8f, 0.7f}, {0.6f, 0.62f, 0.68f, 1}, 622, mapLayer);
    L053Text("MenuRobotLabel", &head.transform(), {0, 0, 0}, "BOT", 2.6f, {0.8f, 0.4f}, 623, kL053Ink, mapLayer);
    bot.robotRendererTransform = &head.transform();
    auto& line = Place("MenuRobotLine", &botObject.transform(), {0.75f, 0.55f, 0});
    L053Flat("l053_menu_robot_line_blue", &line.transform(), {0, 0, 0}, {0.7f, 0.1f}, {0.15f, 0.3f, 0.8f, 1}, 622, mapLayer);
    bot.connectionLines = {&line.transform()};
    bot.nodeId = 0;
    bot.blabberTimes = {1.0f};
    auto& botBubble = Scenes::Templates::MangaBubble("MenuRobotBubble", &botObject.transform(), {1.65f, -0.1f, 0}, {2.3f, 0.8f}, 625, look);
    L053Text("MenuRobotSays", botBubble.InBubbleContainer(), {0, 0, 0}, "For help, press 1", 3.0f, {2.1f, 0.6f}, 627, kL053Ink, mapLayer);
    botBubble.gameObject().SetActive(true);
    bot.bubble = &botBubble;
}

// The representative at node 1, with the instructions' card in its bubble.
void BuildRepresentative(engine::Transform* wt, const Scenes::Templates::MangaBubbleLook& look) {
    using namespace Codes::Levels::L053::Phone;
    const char* mapLayer = nullptr;
    auto& repObject = Place("Representative", wt, {3.15f, 0.0f, 0});
    L053Flat("l053_representative_headset_purple", &repObject.transform(), {0, 0, 0}, {0.8f, 0.8f}, {0.55f, 0.35f, 0.7f, 1}, 622, mapLayer);
    L053Text("RepresentativeLabel", &repObject.transform(), {0, 0, 0}, "REP", 2.6f, {0.8f, 0.4f}, 623, {1, 1, 1, 1}, mapLayer);
    auto& rep = repObject.AddComponent<CustomerServiceRepController>();
    rep.nodeId = 1;
    auto& repBubble = Scenes::Templates::MangaBubble("RepresentativeBubble", &repObject.transform(), {-1.75f, -0.1f, 0}, {2.5f, 0.9f}, 625, look);
    auto& card = Place("Card", repBubble.InBubbleContainer(), {0, 0, 0});
    L053Text("RepresentativeSays", &card.transform(), {0, 0, 0}, "Turn it off and on again", 3.0f, {2.3f, 0.7f}, 627, kL053Ink, mapLayer);
    auto& instructions = repBubble.InBubbleContainer()->gameObject().AddComponent<engine::Animator>();
    instructions.SetController(L053InstructionsController());
    rep.bubble = &repBubble;
    rep.instructionsAnimator = &instructions;
}

void BuildHotlineMap(const Scenes::Templates::LevelCameraRig& rig) {
    using namespace Codes::Levels::L053::Phone;
    auto& mapObject = Place("HotlineMap", &rig.camera->transform(), {6.5f, 0.5f, 10});
    auto& bubble = mapObject.AddComponent<Codes::Levels::Common::Bubbles::Base::ScalableThinkingBubble>();
    auto* content = BuildMapBubble(mapObject, bubble);
    BuildCallScroll(content);
    // The menu itself lies in a world of its own, far from the desk and at its own scale, and the
    // bubble shows it through the map's camera: the camera stands over the map at its distance
    // (perspective, so the distance is the zoom) and paints the picture in the bubble's middle.
    // Seen only through the map camera: drawn on the default layer, outside the page's frame.
    const char* mapLayer = nullptr;
    auto& world = Place("HotlineMapWorld", nullptr, kHotlineMapWorld);
    auto* wt = &world.transform();
    // The menu: node 0 (the robot) with one link, key 1, to node 1 (the representative).
    auto& map = mapObject.AddComponent<CustomerServiceMapController>();
    auto& robotNode = L053MenuNode(wt, map, 0, {-1.6f, 0.9f, 0}, "MapNodeRobot");
    L053MenuNode(wt, map, 1, {1.6f, 0.9f, 0}, "MapNodeRepresentative");
    robotNode.keyLinks.push_back({1, 1, {}});
    BuildMapCamera(rig, mapObject, wt, content);
    const Scenes::Templates::MangaBubbleLook look{.prefix = "l053", .ink = kL053Ink, .sortingLayer = mapLayer};
    BuildMenuRobot(wt, look);
    BuildRepresentative(wt, look);
    L053LayerBelow(world, kHotlineMapLayer);
    auto& mapBubble = mapObject.AddComponent<CustomerServiceMapBubbleController>();
    mapBubble.mapBubble = &bubble;
}

void BuildHand(engine::Transform* room) {
    auto& handObject = Place("AdamHand", nullptr, {-1.0f, 1.0f, 0});
    auto hand = Scenes::Templates::PlayerHand(handObject, {.tipRadius = 0.3f, .moveSpeed = 400.0f,
                                                           .filter = Codes::Modules::InteractableSystem::Core::InteractionDetectionFilter::MostClosedXY});
    auto* ht = &handObject.transform();
    auto& punch = Place("HandPunch", ht, {0, 0, 0});
    auto& plain = Place("DefaultHand", &punch.transform(), {0, 0, 0});
    const Color skin(0.98f, 0.8f, 0.65f, 1);
    auto& index = Place("IndexPivot", &plain.transform(), {0, -0.9f, 0});
    L053Flat("l053_hand_index_finger_skin", &index.transform(), {0, 0.55f, 0}, {0.32f, 1.1f}, skin, 102, kL053Front);
    L053Flat("l053_hand_palm_skin", &plain.transform(), {0.3f, -1.6f, 0}, {1.5f, 1.4f}, skin, 101, kL053Front);
    L053Flat("l053_hand_sleeve_blue", &plain.transform(), {0.5f, -2.8f, 0}, {1.4f, 1.2f}, {0.3f, 0.45f, 0.8f, 1}, 100, kL053Front);
    auto& grab = Place("GrabbingHand", &punch.transform(), {0, 0, 0});
    L053Flat("l053_hand_grabbing_skin", &grab.transform(), {0.3f, -1.4f, 0}, {1.6f, 1.6f}, skin, 101, kL053Front);
    auto& actor = handObject.AddComponent<WaitForNetworkMainActorController>();
    actor.inputController = &hand.input;
    actor.moverController = &hand.mover;
    actor.interactableActor = &hand.interactor;
    actor.screenXRange = {-13.0f, 13.0f};
    actor.screenYRange = {-16.0f, 3.0f};
    actor.indexPivot = &index.transform();
    actor.punchPoint = &punch.transform();
    actor.defaultHand = &plain.transform();
    actor.grabbingHand = &grab.transform();
    actor.handBody = &hand.body;
    actor.phoneLeaveTarget = &Place("PhoneLeaveTarget", room, {0, 0, 0}).transform();
}

void BuildL053() {
    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L053LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 1.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L053LevelFlow>();
    // The last entry is the do-nothing sticker.
    Scenes::Templates::ConfigureLevelFlow(flow, {"L053_A0", "L053_A1", "L053_A2", "L053_A3", "L053_A4"});

    // ---- the page and the cameras: one frame over the whole view (the split's right panel)
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.9f, 0.9f, 0.86f, 1));
    rig.frame->clipValue = 0.0f;
    auto& deskCam = Scenes::Templates::AddVirtualCamera(rig, "VcamDesk", {0, 0, -10}, kCameraSize);
    deskCam.SetPriority(20);
    auto& underCam = Scenes::Templates::AddVirtualCamera(rig, "VcamUnderDesk", {0, kUnderDeskCamY, -10}, kCameraSize);
    underCam.SetPriority(30);
    underCam.gameObject().SetActive(false);
    auto& endCam = Scenes::Templates::AddVirtualCamera(rig, "VcamEnding", {0, 0, -10}, kCameraSize);
    endCam.SetPriority(40);
    endCam.gameObject().SetActive(false);
    flow.unpluggingCam = &underCam;
    flow.endingCam = &endCam;

    // ---- the room, the desk and what is on it and under it
    auto& roomObject = Place("Room", nullptr, {0, 0, 0});
    auto* room = &roomObject.transform();
    BuildRoomAndDesk(room);
    BuildLaptop(room);
    BuildRouter(room);
    BuildClockAndLamp(room);
    BuildUnderDesk(room);
    BuildCloseUp(flow, rig);
    BuildDeskPhone(room);
    BuildDialingView(rig);
    BuildHotlineMap(rig);
    BuildHand(room);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L053") { BuildL053(); }
