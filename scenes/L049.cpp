// "L049": the video call. Adam sits in his room and holds up his phone while a call connects; the
// player moves the phone around the room and presses to flip its camera between the front (Adam's
// own face) and the back (the room). The call connects 45 s after the phone starts. The room
// hides three moments: the pumpkin on the shelf at the left (six quick flips over it, ending on
// the front camera: Adam's face becomes a pumpkin head), Johnny in his armchair at the right (the
// back camera on him as the call connects: he waves) and Santa Claus flying past the window at
// the top (caught on the back camera inside the window for half a second).
//
// The flow runs the five level states: the graph moves "Introduction" to "Interaction" after
// 1 s (the phone plays "Call" on it) and "End" to "Exit" after 3 s; the phone triggers "End".
//
// The phone is moved inside x -8..8, y -4..4; the interaction camera follows it sideways until
// "End" (its height stays put, so that the title and the stickers never cover the room's moments). The
// room is wide enough that the view never leaves it. No art exists: every picture is a stand-in
// named after what it shows.
#include <memory>
#include <string>

#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/Common/CinemachineExtension/LockCinemachineCamera.h"
#include "Codes/Levels/L049/Container/ViewController/VideoCallControllers.h"
#include "Codes/Levels/L049/L049LevelFlow.h"
#include "Codes/Levels/L049/WaitForVideoCallMainActorController.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L049;
using namespace Codes::Levels::L049::Container::ViewController;
using engine::AnimatedProperty;
using engine::AnimatorControllerParameterType;
using engine::Color;
using engine::Vector2;
using engine::Vector3;
using Scenes::Templates::Place;
using Scenes::Templates::PlainArea;

const char* const kL049Front = Brinvale::Constants::SortingLayerName::Front;

constexpr float kCameraSize = 6.0f;
// The interaction camera follows the phone sideways only: its view stays at y -6..6, where the
// title band covers y above 4.3 and the sticker bar y above 3.1. Everything the player aims at
// (the pumpkin, the window Santa passes, Johnny) stays below y 3 wherever the phone goes.
constexpr float kCameraY = 0.0f;
const Vector3 kPumpkinAt{-5.0f, 0.8f, 0};
const Vector3 kJohnnyAt{5.0f, -2.0f, 0};
const Vector3 kWindowAt{0.0f, 1.6f, 0};
const Vector2 kWindowSize{4.0f, 2.0f};
constexpr float kSantaFromX = -6.0f, kSantaToX = 6.0f, kSantaLap = 6.0f;
const Vector2 kPhoneSize{2.4f, 4.0f};
const Vector2 kPhoneScreenSize{2.1f, 3.5f};

engine::SpriteRenderer& L049Flat(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size,
                                 const Color& color, int order, const char* layer = nullptr) {
    return PlainArea(name, parent, at, size, color, order, layer);
}

engine::Animator& L049Animator(engine::GameObject& go, std::shared_ptr<engine::AnimatorController> controller) {
    auto& animator = go.AddComponent<engine::Animator>();
    animator.SetController(std::move(controller));
    return animator;
}

std::shared_ptr<engine::AnimationClip> L049ShowClip(const std::string& name, std::initializer_list<std::pair<const char*, float>> actives) {
    auto clip = Scenes::Templates::Clip(name, 1.0f, true);
    for (const auto& [path, on] : actives) clip->SetCurve(path, AnimatedProperty::Active, {{0, on}, {1, on}});
    return clip;
}

// The phone: "Call" shows the calling line, "Connected" the connected one; each "Click" turns the
// picture over to the other camera's view.
std::shared_ptr<engine::AnimatorController> PhoneController() {
    auto c = std::make_shared<engine::AnimatorController>("L049Phone");
    for (const char* p : {"Call", "Click", "Connected"}) c->AddParameter(p, AnimatorControllerParameterType::Trigger);
    auto& call = c->AddLayer("Base Layer");
    auto& idle = call.AddState("Idle", L049ShowClip("L049PhoneIdle", {{"CallingLabel", 0}, {"ConnectedLabel", 0}}));
    auto& calling = call.AddState("Calling", L049ShowClip("L049PhoneCalling", {{"CallingLabel", 1}, {"ConnectedLabel", 0}}));
    call.AddState("Connected", L049ShowClip("L049PhoneConnected", {{"CallingLabel", 0}, {"ConnectedLabel", 1}}));
    idle.AddTransition("Calling").If("Call");
    idle.AddTransition("Connected").If("Connected");
    calling.AddTransition("Connected").If("Connected");
    auto& views = c->AddLayer("Camera Layer");
    auto& front = views.AddState("FrontCamera", L049ShowClip("L049PhoneFront", {{"Picture/FrontView", 1}, {"Picture/BackView", 0}}));
    auto& back = views.AddState("BackCamera", L049ShowClip("L049PhoneBack", {{"Picture/FrontView", 0}, {"Picture/BackView", 1}}));
    front.AddTransition("BackCamera").If("Click");
    back.AddTransition("FrontCamera").If("Click");
    return c;
}

// The pumpkin wobbles while "IsShaking" (from the start) and stands still otherwise.
std::shared_ptr<engine::AnimatorController> PumpkinController() {
    auto c = std::make_shared<engine::AnimatorController>("L049Pumpkin");
    c->AddParameter("IsShaking", AnimatorControllerParameterType::Bool).defaultBool = true;
    auto& layer = c->AddLayer("Base Layer");
    auto shake = Scenes::Templates::Clip("L049PumpkinShake", 0.6f, true);
    shake->SetCurve("", AnimatedProperty::LocalRotationZ, {{0, 0}, {0.15f, 8}, {0.45f, -8}, {0.6f, 0}});
    auto still = Scenes::Templates::Clip("L049PumpkinStill", 1.0f, true);
    still->SetCurve("", AnimatedProperty::LocalRotationZ, {{0, 0}, {1, 0}});
    auto& shaking = layer.AddState("Shaking", shake);
    auto& standing = layer.AddState("Still", still);
    shaking.AddTransition("Still").IfNot("IsShaking");
    standing.AddTransition("Shaking").If("IsShaking");
    return c;
}

// Santa flies past the window from left to right, once every lap.
std::shared_ptr<engine::AnimatorController> SantaController() {
    auto c = std::make_shared<engine::AnimatorController>("L049Santa");
    auto& layer = c->AddLayer("Base Layer");
    auto fly = Scenes::Templates::Clip("L049SantaFly", kSantaLap, true);
    fly->SetCurve("", AnimatedProperty::LocalPositionX, {{0, kSantaFromX}, {kSantaLap, kSantaToX}});
    layer.AddState("Fly", fly);
    return c;
}

void BuildRoom(engine::Transform* room) {
    // The wall around the window (the sky and Santa show only through it), the floor, the shelf.
    const float wl = kWindowAt.x - kWindowSize.x / 2, wr = kWindowAt.x + kWindowSize.x / 2;
    const float wb = kWindowAt.y - kWindowSize.y / 2, wt = kWindowAt.y + kWindowSize.y / 2;
    const Color wall(0.93f, 0.86f, 0.72f, 1);
    L049Flat("l049_sky_night_blue", room, {kWindowAt.x, kWindowAt.y, 2}, {kWindowSize.x + 0.2f, kWindowSize.y + 0.2f}, {0.2f, 0.25f, 0.5f, 1}, -70);
    L049Flat("l049_wall_left_cream", room, {(wl - 21.0f) / 2, 0, 1}, {21.0f + wl, 24.0f}, wall, -50);
    L049Flat("l049_wall_right_cream", room, {(wr + 21.0f) / 2, 0, 1}, {21.0f - wr, 24.0f}, wall, -50);
    L049Flat("l049_wall_above_window_cream", room, {kWindowAt.x, (wt + 12.0f) / 2, 1}, {kWindowSize.x, 12.0f - wt}, wall, -50);
    L049Flat("l049_wall_below_window_cream", room, {kWindowAt.x, (wb - 12.0f) / 2, 1}, {kWindowSize.x, wb + 12.0f}, wall, -50);
    L049Flat("l049_window_frame_white", room, {kWindowAt.x, wt + 0.1f, 0.9f}, {kWindowSize.x + 0.4f, 0.2f}, {0.98f, 0.98f, 0.98f, 1}, -45);
    L049Flat("l049_window_sill_white", room, {kWindowAt.x, wb - 0.1f, 0.9f}, {kWindowSize.x + 0.6f, 0.2f}, {0.98f, 0.98f, 0.98f, 1}, -45);
    L049Flat("l049_window_mullion_white", room, {kWindowAt.x, kWindowAt.y, 0.9f}, {0.12f, kWindowSize.y}, {0.98f, 0.98f, 0.98f, 1}, -45);
    L049Flat("l049_floor_wood_brown", room, {0, -8.5f, 0.8f}, {42.0f, 7.0f}, {0.62f, 0.45f, 0.3f, 1}, -40);
    L049Flat("l049_shelf_plank_dark_wood", room, {kPumpkinAt.x, kPumpkinAt.y - 1.0f, 0.7f}, {3.2f, 0.3f}, {0.45f, 0.3f, 0.2f, 1}, -35);
    // An orange block on a purple card is no pumpkin to a reader: the shelf's tag says what it holds.
    Scenes::Templates::Label("PumpkinShelfLabel", room, {kPumpkinAt.x, kPumpkinAt.y - 1.45f, 0.7f}, "Pumpkin", 2.4f, {1.6f, 0.35f}, -35,
                             {0.3f, 0.2f, 0.12f, 1});
    L049Flat("l049_poster_band_red", room, {-10.0f, 0.8f, 0.7f}, {2.5f, 3.5f}, {0.8f, 0.3f, 0.3f, 1}, -35);
    L049Flat("l049_lamp_yellow", room, {10.0f, 1.0f, 0.7f}, {1.2f, 1.6f}, {0.98f, 0.9f, 0.45f, 1}, -35);
    L049Flat("l049_armchair_teal", room, {kJohnnyAt.x, kJohnnyAt.y - 0.6f, 0.6f}, {3.6f, 2.2f}, {0.3f, 0.55f, 0.6f, 1}, -34);
    // A plain teal block reads as nothing: it says what it is on its front, left of Johnny's legs
    // (the view that follows the phone to its right end still shows the chair's left part whole),
    // in dark ink, which reads on the teal and on the phone's lighter glass held over it.
    Scenes::Templates::Label("ArmchairLabel", room, {kJohnnyAt.x - 0.9f, kJohnnyAt.y - 1.2f, 0.6f}, "Armchair", 3.0f, {1.4f, 0.4f}, -33,
                             {0.06f, 0.1f, 0.12f, 1});
}

// The flow and its state graph.
L049LevelFlow& BuildFlow() {
    auto& flowObject = engine::GameObject::Create("L049LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 1.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L049LevelFlow>();
    // The last entry is the do-nothing sticker.
    Scenes::Templates::ConfigureLevelFlow(flow, {"L049_A0", "L049_A1", "L049_A2", "L049_A3"});
    return flow;
}

// The window's area (a still body, so that Santa's moving area meets it) and Santa Claus with his
// sleigh behind the window.
void BuildWindowAndSanta(engine::Transform* room) {
    auto& window = Scenes::Templates::Area("WindowArea", room, kWindowAt, kWindowSize);
    window.gameObject().AddComponent<Gameplay::WindowAreaDetector>();
    Scenes::Templates::FloatingBody(window.gameObject());

    auto& santaPath = Place("SantaPath", room, {0, kWindowAt.y, 0});
    auto& santaObject = Place("SantaClaus", &santaPath.transform(), {kSantaFromX, 0, 0});
    L049Flat("l049_santa_sleigh_red", &santaObject.transform(), {0, -0.2f, 0}, {1.4f, 0.6f}, {0.85f, 0.12f, 0.12f, 1}, -60);
    L049Flat("l049_santa_beard_white", &santaObject.transform(), {0.1f, 0.35f, 0}, {0.5f, 0.5f}, {1, 1, 1, 1}, -59);
    L049Flat("l049_reindeer_brown", &santaObject.transform(), {1.2f, 0.0f, 0}, {0.8f, 0.5f}, {0.55f, 0.35f, 0.2f, 1}, -60);
    Scenes::Templates::Trigger(santaObject, {1.0f, 1.2f});
    Scenes::Templates::FloatingBody(santaObject).SetBodyType(engine::RigidbodyType2D::Kinematic);
    L049Animator(santaObject, SantaController());
    santaObject.AddComponent<SantaClausController>();
}

// Johnny in his armchair.
void BuildJohnny(engine::Transform* room) {
    auto& johnnyArea = Scenes::Templates::Area("JohnnyArea", room, kJohnnyAt, {3.0f, 3.0f});
    auto* johnnySpine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::UnitDefaultSpineController>(
        johnnyArea.gameObject(), {.level = "L049", .skeleton = "Johnny_SkeletonData", .skin = "Johnny_Teen", .sortingOrder = -30,
                                  .scale = 2.4f, .at = {0, -1.6f, 0}});
    auto& johnny = johnnyArea.gameObject().AddComponent<JohnnyTrigger>();
    johnny.johnnySpine = johnnySpine;
}

// The pumpkin on its shelf, with its backdrop.
PumpkinTrigger& BuildPumpkin(engine::Transform* room) {
    auto& pumpkinArea = Scenes::Templates::Area("PumpkinArea", room, kPumpkinAt, {2.0f, 2.0f});
    auto& pumpkinBg = L049Flat("l049_pumpkin_backdrop_purple", &pumpkinArea.transform(), {0, 0, 0.1f}, {1.9f, 1.9f}, {0.55f, 0.4f, 0.7f, 1}, -33);
    auto& pumpkinObject = Place("Pumpkin", &pumpkinArea.transform(), {0, -0.2f, 0});
    auto& pumpkinPicture = L049Flat("l049_pumpkin_orange", &pumpkinObject.transform(), {0, 0, 0}, {1.4f, 1.2f}, {0.95f, 0.55f, 0.1f, 1}, -32);
    auto& pumpkin = pumpkinArea.gameObject().AddComponent<PumpkinTrigger>();
    pumpkin.pumpkin = &pumpkinPicture;
    pumpkin.pumpkinBg = &pumpkinBg;
    pumpkin.animator = &L049Animator(pumpkinObject, PumpkinController());
    return pumpkin;
}

// The phone's bezel (the screen inside it is the picture: the back camera shows the room behind
// the phone through it).
void BuildPhoneBezel(engine::Transform* pt) {
    const Color bezel(0.08f, 0.08f, 0.1f, 1);
    const float bx = (kPhoneSize.x + kPhoneScreenSize.x) / 4, by = (kPhoneSize.y + kPhoneScreenSize.y) / 4;
    const float sideW = (kPhoneSize.x - kPhoneScreenSize.x) / 2, sideH = (kPhoneSize.y - kPhoneScreenSize.y) / 2;
    L049Flat("l049_phone_bezel_left_black", pt, {-bx, 0, 0}, {sideW, kPhoneSize.y}, bezel, 100, kL049Front);
    L049Flat("l049_phone_bezel_right_black", pt, {bx, 0, 0}, {sideW, kPhoneSize.y}, bezel, 100, kL049Front);
    L049Flat("l049_phone_bezel_top_black", pt, {0, by, 0}, {kPhoneSize.x, sideH}, bezel, 100, kL049Front);
    L049Flat("l049_phone_bezel_bottom_black", pt, {0, -by, 0}, {kPhoneSize.x, sideH}, bezel, 100, kL049Front);
}

// The phone's picture: the front camera's view of Adam (with the pumpkin head he is given) and
// the back camera's view of the room, flipped between; the call's labels; the screen's area.
// Returns the pumpkin head.
engine::SpriteRenderer& BuildPhoneScreen(engine::Transform* pt) {
    auto& picture = Place("Picture", pt, {0, 0, 0});
    auto* pict = &picture.transform();
    auto& front = Place("FrontView", pict, {0, 0, 0});
    L049Flat("l049_front_camera_bedroom_wall", &front.transform(), {0, 0, 0}, kPhoneScreenSize, {0.85f, 0.8f, 0.7f, 1}, 101, kL049Front);
    L049Flat("l049_front_camera_adam_face_skin", &front.transform(), {0, 0.2f, 0}, {1.3f, 1.6f}, {0.98f, 0.8f, 0.65f, 1}, 102, kL049Front);
    L049Flat("l049_front_camera_adam_hair_brown", &front.transform(), {0, 1.05f, 0}, {1.4f, 0.4f}, {0.4f, 0.25f, 0.15f, 1}, 103, kL049Front);
    L049Flat("l049_front_camera_adam_shirt_blue", &front.transform(), {0, -1.3f, 0}, {1.9f, 0.9f}, {0.3f, 0.45f, 0.8f, 1}, 102, kL049Front);
    auto& pumpkinHead = L049Flat("l049_pumpkin_head_orange", &front.transform(), {0, 0.35f, 0}, {1.7f, 1.7f}, {0.95f, 0.5f, 0.05f, 1}, 104, kL049Front);
    for (float ex : {-0.35f, 0.35f})
        L049Flat("l049_pumpkin_head_eye_black", &pumpkinHead.transform(), {ex, 0.2f, 0}, {0.35f, 0.3f}, {0.1f, 0.05f, 0.02f, 1}, 105, kL049Front);
    L049Flat("l049_pumpkin_head_grin_black", &pumpkinHead.transform(), {0, -0.4f, 0}, {0.9f, 0.2f}, {0.1f, 0.05f, 0.02f, 1}, 105, kL049Front);
    pumpkinHead.gameObject().SetActive(false);
    auto& back = Place("BackView", pict, {0, 0, 0});
    // The back camera films the room behind the phone: the screen tinted, with the camera's
    // corner marks.
    L049Flat("l049_back_camera_screen_tint_blue", &back.transform(), {0, 0, 0}, kPhoneScreenSize, {0.6f, 0.8f, 1.0f, 0.25f}, 101, kL049Front);
    for (float cx : {-1.0f, 1.0f})
        for (float cy : {-1.0f, 1.0f}) {
            const Vector3 corner{cx * (kPhoneScreenSize.x / 2 - 0.25f), cy * (kPhoneScreenSize.y / 2 - 0.25f), 0};
            L049Flat("l049_back_camera_corner_mark_white", &back.transform(), corner + Vector3{-cx * 0.1f, 0, 0}, {0.3f, 0.06f}, {1, 1, 1, 1}, 102, kL049Front);
            L049Flat("l049_back_camera_corner_mark_white", &back.transform(), corner + Vector3{0, -cy * 0.1f, 0}, {0.06f, 0.3f}, {1, 1, 1, 1}, 102, kL049Front);
        }
    back.SetActive(false);
    auto& flip = picture.AddComponent<FlipScreenController>();
    (void)flip;
    auto& calling = Scenes::Templates::Label("CallingLabel", pt, {0, 1.55f, 0}, "Calling...", 3.0f, {2.0f, 0.4f}, 105, {0.15f, 0.15f, 0.2f, 1});
    calling.SetSortingLayerName(kL049Front);
    calling.gameObject().SetActive(false);
    auto& connected = Scenes::Templates::Label("ConnectedLabel", pt, {0, 1.55f, 0}, "Connected", 3.0f, {2.0f, 0.4f}, 105, {0.05f, 0.4f, 0.1f, 1});
    connected.SetSortingLayerName(kL049Front);
    connected.gameObject().SetActive(false);
    // The screen's area: what the pumpkin and Santa know the screen by.
    auto& screen = Scenes::Templates::Area("PhoneScreen", pt, {0, 0, 0}, kPhoneScreenSize);
    screen.gameObject().AddComponent<Gameplay::PhoneScreenDetector>();
    return pumpkinHead;
}

// The pumpkin moment's pictures, around the phone (where the camera looks).
void BuildPumpkinMoment(engine::Transform* pt, PumpkinTrigger& pumpkin, engine::SpriteRenderer& pumpkinHead) {
    // A mid violet, not a dark one: the level's title (dark ink) stays readable over it.
    auto& spooky = L049Flat("l049_spooky_backdrop_violet", pt, {0, 0, 0}, {30.0f, 16.0f}, {0.6f, 0.42f, 0.75f, 1}, 90, kL049Front);
    auto& behindPhone = L049Flat("l049_backdrop_behind_phone_green_glow", pt, {0, 0, 0}, {4.0f, 6.0f}, {0.4f, 0.9f, 0.3f, 1}, 92, kL049Front);
    auto& speedLine = L049Flat("l049_speed_lines_white", pt, {0, 0, 0}, {24.0f, 0.15f}, {1, 1, 1, 0.8f}, 91, kL049Front);
    // More lines above and below the first, placed in its scaled space (24 x 0.15); none as high
    // as the title and the sticker bar.
    for (float ly : {-4.5f, -3.0f, -1.5f, 1.5f, 3.0f})
        L049Flat("l049_speed_line_white", &speedLine.transform(), {ly * 0.7f / 24.0f, ly / 0.15f, 0}, {18.0f / 24.0f, 0.8f}, {1, 1, 1, 0.8f}, 91,
                 kL049Front);
    auto& overlay = L049Flat("l049_black_overlay", pt, {0, 0, 0}, {34.0f, 20.0f}, {0, 0, 0, 1}, 200, kL049Front);
    for (auto* r : {&spooky, &behindPhone, &speedLine, &overlay}) r->gameObject().SetActive(false);
    pumpkin.pumpkinAdamHead = &pumpkinHead;
    pumpkin.spookyBg = &spooky;
    pumpkin.bgBehindPhone = &behindPhone;
    pumpkin.speedLine = &speedLine;
    pumpkin.blackOverlay = &overlay;
}

// The camera that follows the phone during the interaction, at the room's height.
engine::VirtualCamera& BuildInteractionCamera(Scenes::Templates::LevelCameraRig& rig, engine::Transform* pt) {
    auto& interactionCam = Scenes::Templates::AddVirtualCamera(rig, "VcamInteraction", {0, 0, -10}, kCameraSize, pt);
    interactionCam.SetPriority(20);
    auto& lockY = interactionCam.gameObject().AddComponent<Codes::Levels::Common::CinemachineExtension::LockCinemachineCamera>();
    lockY.lockY = true;
    lockY.lockYPosition = kCameraY;
    interactionCam.gameObject().SetActive(false);
    return interactionCam;
}

// The phone in Adam's hand: the main actor.
void BuildPhone(Scenes::Templates::LevelCameraRig& rig, PumpkinTrigger& pumpkin) {
    auto& phoneObject = Place("Phone", nullptr, {0, 0, 0});
    auto hand = Scenes::Templates::PlayerHand(phoneObject, {.tipRadius = 0.3f, .moveSpeed = 300.0f});
    auto* pt = &phoneObject.transform();
    L049Flat("l049_adam_hand_skin", pt, {0.2f, -2.5f, 0}, {1.6f, 1.0f}, {0.98f, 0.8f, 0.65f, 1}, 110, kL049Front);
    L049Flat("l049_adam_sleeve_blue", pt, {0.4f, -3.6f, 0}, {1.6f, 1.8f}, {0.3f, 0.45f, 0.8f, 1}, 109, kL049Front);
    BuildPhoneBezel(pt);
    auto& pumpkinHead = BuildPhoneScreen(pt);
    BuildPumpkinMoment(pt, pumpkin, pumpkinHead);
    auto& interactionCam = BuildInteractionCamera(rig, pt);

    auto& actor = phoneObject.AddComponent<WaitForVideoCallMainActorController>();
    actor.inputController = &hand.input;
    actor.moverController = &hand.mover;
    actor.interactableActor = &hand.interactor;
    actor.screenXRange = {-8.0f, 8.0f};
    actor.screenYRange = {-4.0f, 4.0f};
    actor.cameraInteraction = &interactionCam;
    actor.animator = &L049Animator(phoneObject, PhoneController());
}

void BuildL049() {
    auto& flow = BuildFlow();

    // ---- the page and the cameras
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.93f, 0.92f, 0.88f, 1));
    Scenes::Templates::AddVirtualCamera(rig, "VcamRoom", {0, 0, -10}, kCameraSize);

    // ---- the room
    auto& roomObject = Place("Room", nullptr, {0, 0, 0});
    auto* room = &roomObject.transform();
    BuildRoom(room);
    BuildWindowAndSanta(room);
    BuildJohnny(room);
    auto& pumpkin = BuildPumpkin(room);

    BuildPhone(rig, pumpkin);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L049") { BuildL049(); }
