// "L095": looking for phone signal. Adam stands in his flat holding his phone up while his call to
// his mother is pending; the player moves the hand (and the view follows it sideways). Outside,
// behind the far wall with its four windows, stand three signal towers: a tower whose sight line
// to the camera passes through a window for 1 s connects and lights one more bar of the phone.
// The call goes through 45 s after the hand is set up plus 5 s without a redial (a press while
// the phone waits hangs up and dials again). A cracked patch of floor gives way at the fifth
// step onto it: Adam falls, and the phone loses a bar.
//
// The flow: the graph moves "Introduction" to "Interaction" after 2 s (short: the call's clock
// runs from the hand's set-up) and "End" to "Exit" after 3 s; the hand triggers "End".
//
// Sight lines: the towers stand at z 30, the windows' 3D boxes at z 10.2 in front of the wall's
// box at z 10, the camera at z -10, so a tower at x T sees through the wall at about
// T + (camera x - T) / 2. With the view at x 0 (the start, and over the cracked floor) no tower
// sees a window; at x -8 (TwoTowerSpot) two do, at x 8 (ThreeTowerSpot) all three. No art exists:
// every picture is a stand-in named after what it shows.
#include <memory>
#include <string>

#include "Codes/Levels/Common/CinemachineExtension/LockCinemachineCamera.h"
#include "Codes/Levels/L095/Container/ViewController/SignalControllers.h"
#include "Codes/Levels/L095/HandHoldingPhoneMainActorController.h"
#include "Codes/Levels/L095/L095LevelFlow.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"

namespace {

using namespace Codes::Levels::L095;
using namespace Codes::Levels::L095::Container::ViewController;
using namespace Scenes::Templates::BuilderNames;
using engine::AnimatedProperty;
using engine::AnimatorControllerParameterType;

const char* const kFront = Brinvale::Constants::SortingLayerName::Front;
constexpr float kCameraSize = 6.0f;
constexpr float kTowerZ = 30.0f;
constexpr float kTowerY = 2.0f;
constexpr float kWallZ = 10.0f;
constexpr float kWindowZ = 10.2f;
const float kTowerXs[] = {-12.0f, 0.0f, 12.0f};
// Each tower's mast is drawn in a window it sees through (x -10, 4 and 10).
const float kTowerArtOffsets[] = {2.0f, 4.0f, -2.0f};
// Windows as (left, right) on the wall, all at y 0..2.
const std::pair<float, float> kWindows[] = {{-11.0f, -9.0f}, {-4.6f, -1.5f}, {3.3f, 4.7f}, {9.0f, 11.0f}};
constexpr float kWindowBottom = 0.0f, kWindowTop = 2.0f;
const Vector3 kHoleAt{0.0f, -2.8f, 0};
const Vector2 kHoleSize{2.4f, 1.2f};

engine::SpriteRenderer& L095Flat(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size,
                                 const Color& color, int order, const char* layer = nullptr) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order, layer);
}

std::shared_ptr<engine::AnimationClip> ShowClip(const std::string& name, float length, bool loop,
                                                std::initializer_list<std::pair<const char*, float>> actives) {
    auto clip = Scenes::Templates::Clip(name, length, loop);
    for (const auto& [path, on] : actives) clip->SetCurve(path, AnimatedProperty::Active, {{0, on}, {length, on}});
    return clip;
}

// The phone: "Call" dials (1 s) into the wait; "Cancel" hangs up, and the "Call" after it dials
// again; "Connected" from any of them.
std::shared_ptr<engine::AnimatorController> PhoneController(const HandHoldingPhoneMainActorController& actor) {
    auto c = std::make_shared<engine::AnimatorController>("L095PhoneGroup");
    for (const auto* p : {&actor.callTrigger, &actor.cancelTrigger, &actor.connectedTrigger})
        c->AddParameter(*p, AnimatorControllerParameterType::Trigger);
    auto& layer = c->AddLayer("Base Layer");
    auto& idle = layer.AddState("ANM_PhoneGroup_Idle", ShowClip("L095PhoneIdle", 1.0f, true, {{"DialingLabel", 0}, {"WaitingLabel", 0}, {"ConnectedLabel", 0}}));
    auto& dialing = layer.AddState("ANM_PhoneGroup_Dialing", ShowClip("L095PhoneDialing", 1.0f, false, {{"DialingLabel", 1}, {"WaitingLabel", 0}, {"ConnectedLabel", 0}}));
    auto& wait = layer.AddState(actor.waitInCallIdleState, ShowClip("L095PhoneWait", 1.0f, true, {{"DialingLabel", 0}, {"WaitingLabel", 1}, {"ConnectedLabel", 0}}));
    auto& hangUp = layer.AddState("ANM_PhoneGroup_HangUp", ShowClip("L095PhoneHangUp", 0.3f, false, {{"DialingLabel", 0}, {"WaitingLabel", 0}, {"ConnectedLabel", 0}}));
    auto& connected = layer.AddState("ANM_PhoneGroup_Connected", ShowClip("L095PhoneConnected", 1.0f, true, {{"DialingLabel", 0}, {"WaitingLabel", 0}, {"ConnectedLabel", 1}}));
    (void)connected;
    idle.AddTransition("ANM_PhoneGroup_Dialing").If(actor.callTrigger);
    auto& done = dialing.AddTransition(actor.waitInCallIdleState);
    done.hasExitTime = true;
    done.exitTime = 1.0f;
    wait.AddTransition("ANM_PhoneGroup_HangUp").If(actor.cancelTrigger);
    hangUp.AddTransition("ANM_PhoneGroup_Dialing").If(actor.callTrigger);
    for (auto* from : {&idle, &dialing, &wait, &hangUp}) from->AddTransition("ANM_PhoneGroup_Connected").If(actor.connectedTrigger);
    return c;
}

// A tower: its light shows while "IsConnecting".
std::shared_ptr<engine::AnimatorController> TowerController() {
    auto c = std::make_shared<engine::AnimatorController>("L095Tower");
    c->AddParameter("IsConnecting", AnimatorControllerParameterType::Bool);
    auto& layer = c->AddLayer("Base Layer");
    auto& searching = layer.AddState("Searching", ShowClip("L095TowerSearching", 1.0f, true, {{"TowerLight", 0}}));
    auto& connecting = layer.AddState("Connecting", ShowClip("L095TowerConnecting", 1.0f, true, {{"TowerLight", 1}}));
    searching.AddTransition("Connecting").If("IsConnecting");
    connecting.AddTransition("Searching").IfNot("IsConnecting");
    return c;
}

engine::BoxCollider& Box3D(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector3& size) {
    auto& go = Place(name, parent, at);
    auto& box = go.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    return box;
}

// The far wall with its windows (pictures and 3D boxes) and the towers beyond it.
void BuildWallAndTowers(engine::Transform* room) {
    const Color wall(0.86f, 0.8f, 0.7f, 1);
    L095Flat("l095_wall_beige", room, {0, 1.0f, 1.0f}, {40.0f, 16.0f}, wall, -60);
    L095Flat("l095_floor_boards_brown", room, {0, -6.5f, 0.9f}, {40.0f, 5.0f}, Color(0.78f, 0.64f, 0.48f, 1), -55);
    Box3D("FarWall", room, {0, 1.0f, kWallZ}, {60.0f, 20.0f, 0.2f});
    int n = 0;
    for (const auto& [left, right] : kWindows) {
        const std::string id = std::to_string(++n);
        const Vector3 at{(left + right) / 2, (kWindowBottom + kWindowTop) / 2, kWindowZ};
        const Vector2 size{right - left, kWindowTop - kWindowBottom};
        auto& box = Box3D("Window" + id, room, at, {size.x, size.y, 0.2f});
        box.gameObject().AddComponent<Gameplay::WindowDetector>();
        L095Flat("l095_window_sky_blue", &box.transform(), {0, 0, 0}, size, Color(0.6f, 0.8f, 0.96f, 1), -50);
        L095Flat("l095_window_frame_white", &box.transform(), {0, size.y / 2 + 0.1f, 0}, {size.x + 0.3f, 0.2f}, Color(0.97f, 0.97f, 0.97f, 1), -49);
        L095Flat("l095_window_sill_white", &box.transform(), {0, -size.y / 2 - 0.1f, 0}, {size.x + 0.4f, 0.2f}, Color(0.97f, 0.97f, 0.97f, 1), -49);
    }
    for (int i = 0; i < 3; ++i) {
        auto& tower = Place("SignalTower" + std::to_string(i + 1), room, {kTowerXs[i], kTowerY, kTowerZ});
        // What shows of it: a thin mast with its light in the window it first finds (drawn over
        // the window's sky), offset from the tower by kTowerArtOffsets.
        const float dx = kTowerArtOffsets[i];
        L095Flat("l095_tower_mast_grey", &tower.transform(), {dx, kWindowBottom + 0.7f - kTowerY, 0}, {0.15f, 1.2f}, Color(0.45f, 0.47f, 0.52f, 1), -48);
        auto& light = L095Flat("l095_tower_light_green", &tower.transform(), {dx, kWindowBottom + 1.5f - kTowerY, 0}, {0.35f, 0.35f}, Color(0.3f, 0.9f, 0.4f, 1), -47);
        light.gameObject().SetName("TowerLight");
        light.gameObject().SetActive(false);
        auto& animator = tower.AddComponent<engine::Animator>();
        animator.SetController(TowerController());
        auto& unit = tower.AddComponent<TowerUnitController>();
        unit.animator = &animator;
    }
}

}  // namespace

MOMENTS_LEVEL_SCENE("L095") {
    auto& flowObject = engine::GameObject::Create("L095LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 2.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L095LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L095_A0", "L095_A1", "L095_A2"});
    auto rig = Scenes::Templates::AddOnePanelPage(flow, Color(0.93f, 0.92f, 0.88f, 1));
    Scenes::Templates::AddVirtualCamera(rig, "VcamRoom", {0, 0, -10}, kCameraSize);

    auto& roomObject = Place("Flat", nullptr, {0, 0, 0});
    auto* room = &roomObject.transform();
    BuildWallAndTowers(room);

    // The cracked floor and the places where two and three towers find a window.
    auto& hole = Scenes::Templates::Area("Hole", room, kHoleAt, kHoleSize);
    L095Flat("l095_cracked_floor_dark", &hole.transform(), {0, 0, 0}, kHoleSize, Color(0.3f, 0.22f, 0.16f, 1), -40);
    Scenes::Templates::Label("HoleLabel", &hole.transform(), {0, -0.9f, 0}, "Cracked floor", 2.4f, {2.4f, 0.4f}, -39, Color(0.3f, 0.22f, 0.16f, 1));
    hole.gameObject().AddComponent<HoleTriggerController>();
    Scenes::Templates::Area("TwoTowerSpot", room, {-8.0f, 0, 0}, {0.6f, 0.6f});
    Scenes::Templates::Area("ThreeTowerSpot", room, {8.0f, 0, 0}, {0.6f, 0.6f});

    // ---- the hand with the phone: the main actor. It stands in the flat, not at the scene's top:
    // its screen ranges hold its local place, which a page turn's parking must shift with it.
    auto& handObject = Place("HandHoldingPhone", room, {0, 0, 0});
    auto hand = Scenes::Templates::PlayerHand(handObject, {.tipRadius = 0.3f, .moveSpeed = 300.0f});
    auto* h = &handObject.transform();
    L095Flat("l095_adam_hand_skin", h, {0.2f, -1.8f, 0}, {1.4f, 0.9f}, Color(0.96f, 0.78f, 0.62f, 1), 110, kFront);
    L095Flat("l095_adam_sleeve_grey", h, {0.4f, -2.9f, 0}, {1.5f, 1.6f}, Color(0.5f, 0.52f, 0.58f, 1), 109, kFront);
    L095Flat("l095_phone_body_black", h, {0, 0, 0}, {1.8f, 3.2f}, Color(0.08f, 0.08f, 0.1f, 1), 100, kFront);
    L095Flat("l095_phone_screen_pale", h, {0, 0, 0}, {1.6f, 2.8f}, Color(0.9f, 0.93f, 0.96f, 1), 101, kFront);
    auto& bars = handObject.AddComponent<SignalBarController>();
    for (int i = 0; i < 4; ++i) {
        const float height = 0.15f + 0.1f * static_cast<float>(i);
        auto& bar = L095Flat("l095_signal_bar", h, {-0.55f + 0.18f * static_cast<float>(i), 1.05f + height / 2, 0}, {0.12f, height},
                             Color(1, 1, 1, 1), 103, kFront);
        bars.signalBarList.emplace_back(&bar);
    }
    L095Flat("l095_signal_bars_backing_grey", h, {-0.28f, 1.25f, 0}, {0.8f, 0.5f}, Color(0.6f, 0.62f, 0.66f, 1), 102, kFront);
    for (const auto& [name, text, color] : {std::tuple{"DialingLabel", "Calling Mom...", Color(0.15f, 0.15f, 0.2f, 1)},
                                            std::tuple{"WaitingLabel", "Waiting...", Color(0.45f, 0.35f, 0.1f, 1)},
                                            std::tuple{"ConnectedLabel", "Connected", Color(0.1f, 0.55f, 0.15f, 1)}}) {
        auto& label = Scenes::Templates::Label(name, h, {0, 0, 0}, text, 2.6f, {1.5f, 0.4f}, 104, color);
        label.SetSortingLayerName(kFront);
        label.gameObject().SetActive(false);
    }

    auto& interactionCam = Scenes::Templates::AddVirtualCamera(rig, "VcamInteraction", {0, 0, -10}, kCameraSize, h);
    interactionCam.SetPriority(20);
    auto& lockY = interactionCam.gameObject().AddComponent<Codes::Levels::Common::CinemachineExtension::LockCinemachineCamera>();
    lockY.lockY = true;
    lockY.lockYPosition = 0.0f;
    interactionCam.gameObject().SetActive(false);

    auto& actor = handObject.AddComponent<HandHoldingPhoneMainActorController>();
    actor.inputController = &hand.input;
    actor.moverController = &hand.mover;
    actor.interactableActor = &hand.interactor;
    actor.collider2D = &hand.tip;
    actor.screenXRange = {-8.0f, 8.0f};
    actor.screenYRange = {-4.0f, 4.0f};
    actor.cameraInteraction = &interactionCam;
    auto& animator = handObject.AddComponent<engine::Animator>();
    animator.SetController(PhoneController(actor));
    actor.animator = &animator;
}
