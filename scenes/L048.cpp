// "L048": the laundromat. A row of five washing machines stands along the back wall (ids 1 to 5
// at x 0, 7, 14, 21 and 28: Adam's own, a plain one, the broken one, a plain one and the coin
// machine with its price display), each with its countdown on its front, its hamper on the floor
// before it and a spare hamper place at x 31; a laundry cart stands at the left. Adam, in his
// vest, starts at x -2. Crouching before a machine or in a gap between two splits the frame:
// the right panel shows the close-up camera's picture (the machine's front with its button, or
// the gap with its coin), filmed far below the laundromat.
//
// The flow runs the five level states: the graph moves "Introduction" to "Interaction" after
// 1 s and "End" to "Exit" after 3 s; Adam's machine (40 s) ends the level through the main
// actor. Layout: see scenes/L048/L048Scene.h. No art exists: every picture is a stand-in named
// after what it shows.
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/L048/Container/ViewController/LaundryViewControllers.h"
#include "Codes/Levels/L048/Gameplay/LaundryCart.h"
#include "Codes/Levels/L048/L048LevelFlow.h"
#include "Codes/Levels/L048/WaitForLaundryMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/animator/AnimationClip.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/camera/CameraPipeline.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "scenes/L048/L048Scene.h"
#include "scenes/Templates/FreeWalker.h"
#include "scenes/Templates/HintBubble.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/SkeletonFigure.h"
#include "scenes/Templates/WalkSpot.h"

namespace {

using namespace Codes::Levels::L048;
using namespace Codes::Levels::L048::Container::ViewController;
using namespace Scenes::L048;
using namespace Scenes::Templates::BuilderNames;
using Codes::Modules::InteractableSystem::Core::InteractableMoveTarget;
using P = engine::AnimatedProperty;

constexpr const char* kMiddle = Brinvale::Constants::SortingLayerName::Middle;
const Color kInk(0.1f, 0.1f, 0.14f, 1);
const Color kDisplayDark(0.08f, 0.12f, 0.1f, 1);

engine::SpriteRenderer& L048Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                                 const Color& color) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order, kMiddle);
}

engine::WorldText& L048Label(const std::string& name, engine::Transform* parent, const Vector3& at, const std::string& text, float size,
                             const Vector2& box, int order, const Color& color) {
    auto& label = Scenes::Templates::Label(name, parent, at, text, size, box, order, color);
    label.SetSortingLayerName(kMiddle);
    return label;
}

using Scenes::Templates::TriggeredStates;

InteractableMoveTarget& L048Spot(const std::string& name, float x, float speed = 5.0f) {
    auto& spot = Scenes::Templates::WalkSpot(name, {x, kFloorY, 0}, {.speed = speed});
    // A mark Adam's reach meets when he stands on the spot (what a scripted walk aims at).
    auto& mark = Scenes::Templates::Trigger(spot.gameObject(), {0.4f, 0.6f});
    mark.SetOffset({0, 1.6f});
    return spot;
}

// One drawing of a machine: the body with its wobble, the door ring, the drum spinning on its
// hinge with the ten laundry looks, the timer display.
struct MachineParts {
    WashingMachine* view = nullptr;
    IdleScaleControlWithPhaseOffset* wobble = nullptr;
    engine::Transform* body = nullptr;
    engine::Transform* clothes = nullptr;
    engine::Transform* door = nullptr;
};

const Color kOwnerColors[kLaundryOwnerCount] = {{0.95f, 0.95f, 0.9f, 1}, {0.9f, 0.3f, 0.3f, 1}, {0.3f, 0.3f, 0.9f, 1}, {0.3f, 0.8f, 0.8f, 1},
                                                {1.0f, 0.6f, 0.2f, 1},  {0.15f, 0.15f, 0.15f, 1}, {0.6f, 0.8f, 0.4f, 1}, {0.8f, 0.6f, 0.8f, 1},
                                                {0.7f, 0.7f, 0.5f, 1},  {0.4f, 0.5f, 0.6f, 1}};
const char* kOwnerNames[kLaundryOwnerCount] = {"adam", "stripe", "music", "miku", "fish", "black", "generic0", "generic1", "generic2", "shark"};

MachineParts L048Machine(const std::string& name, engine::Transform* parent, const Vector3& at, float scale, int order) {
    MachineParts parts;
    auto& root = Place(name, parent, at);
    auto& body = Place(name + "Body", &root.transform(), {0, 0, 0});
    body.transform().SetLocalScale({scale, scale, 1});
    parts.body = &body.transform();
    auto* b = &body.transform();
    L048Prop("l048_machine_body_white", b, {0, 0, 0}, {kMachineWidth, kMachineHeight}, order, Color(0.9f, 0.92f, 0.94f, 1));
    L048Prop("l048_machine_panel_grey", b, {0, kMachineHeight / 2 - 0.45f, 0}, {kMachineWidth, 0.9f}, order + 1, Color(0.62f, 0.66f, 0.7f, 1));
    L048Prop("l048_machine_door_ring_steel", b, {0, -0.35f, 0}, {2.1f, 2.1f}, order + 1, Color(0.55f, 0.58f, 0.62f, 1));
    auto& drum = Place(name + "Drum", b, {0, -0.35f, 0});
    auto& drumBody = drum.AddComponent<engine::Rigidbody2D>();
    drumBody.SetGravityScale(0);
    auto& hinge = drum.AddComponent<engine::HingeJoint2D>();
    hinge.SetUseMotor(true);
    engine::JointMotor2D motor;
    motor.motorSpeed = 240.0f;
    motor.maxMotorTorque = 10000.0f;
    hinge.SetMotor(motor);
    L048Prop("l048_machine_drum_glass_blue", &drum.transform(), {0, 0, 0}, {1.7f, 1.7f}, order + 2, Color(0.55f, 0.72f, 0.85f, 1));
    auto& clothes = Place(name + "Clothes", &drum.transform(), {0, 0, 0});
    parts.clothes = &clothes.transform();
    auto& machine = root.AddComponent<WashingMachine>();
    auto& laundry = clothes.AddComponent<Laundry>();
    machine.laundry = &laundry;
    for (int i = 0; i < kLaundryOwnerCount; ++i) {
        auto& look = Place(name + "Look" + std::to_string(i), &clothes.transform(), {0, 0, 0});
        L048Prop(std::string("l048_laundry_") + kOwnerNames[i], &look.transform(), {0.3f, -0.3f, 0}, {0.8f, 0.6f}, order + 3, kOwnerColors[i]);
        L048Prop(std::string("l048_laundry_") + kOwnerNames[i], &look.transform(), {-0.35f, 0.25f, 0}, {0.6f, 0.5f}, order + 3, kOwnerColors[i]);
        laundry.laundryLooks.push_back(&look.transform());
    }
    parts.door = &L048Prop("l048_machine_door_glass", b, {0, -0.35f, 0}, {1.8f, 1.8f}, order + 4, Color(0.8f, 0.9f, 1.0f, 0.25f)).transform();
    // The countdown's green digits light up in the panel's dark display window, as a machine's do.
    L048Prop("l048_machine_display_dark", b, {0.4f, kMachineHeight / 2 - 0.45f, 0}, {1.7f, 0.7f}, order + 2, kDisplayDark);
    auto& text = L048Label(name + "Timer", b, {0.4f, kMachineHeight / 2 - 0.45f, 0}, "--:--", 5.0f, {1.6f, 0.6f}, order + 5,
                                          Color(0.1f, 0.9f, 0.3f, 1));
    auto& wobble = body.AddComponent<IdleScaleControlWithPhaseOffset>();
    wobble.scaleIntensity = {0.01f * scale, 0.015f * scale, 0};
    parts.wobble = &wobble;
    machine.timerText = &text;
    machine.scaleControl = &wobble;
    machine.laundryHingeJoint = &hinge;
    parts.view = &machine;
    return parts;
}

engine::Animator& L048PushButton(engine::Transform* parent, const Vector3& at, int order) {
    auto& button = Place("PushButton", parent, at);
    L048Prop("l048_machine_start_button_red", &button.transform(), {0, 0, 0}, {0.8f, 0.8f}, order, Color(0.9f, 0.2f, 0.2f, 1));
    auto idle = Clip("Idle", 1.0f, true);
    auto push = Clip("Push", 0.4f, false);
    push->SetCurve("", P::LocalScaleX, {{0, 1}, {0.15f, 0.8f}, {0.4f, 1}});
    push->SetCurve("", P::LocalScaleY, {{0, 1}, {0.15f, 0.8f}, {0.4f, 1}});
    auto& animator = button.AddComponent<engine::Animator>();
    animator.SetController(TriggeredStates("L048PushButton", {idle, push}, {{"Push", "Push"}}));
    return animator;
}

struct ZoneCommon {
    std::vector<HamperSlotController*> slots;
    std::vector<MachineCrouchZoneController*> machineZones;
    engine::Transform* world = nullptr;
    engine::Transform* closeUps = nullptr;
};

engine::BoxCollider2D& L048ZoneArea(engine::GameObject& go) {
    auto& box = Scenes::Templates::Trigger(go, {kZoneWidth, 0.8f});
    return box;
}

template <class TZone>
TZone& L048MachineZone(ZoneCommon& c, int id, HamperSlotController& slot) {
    const float x = kMachineX[id - 1];
    // The main view's machine and its slap target.
    auto main = L048Machine("Machine" + std::to_string(id), c.world, {x, kMachineY, 0}, 1.0f, 10);
    auto& touch = Scenes::Templates::Touchable<LaundryMachineInteractable>(*main.body, {kMachineWidth, kMachineHeight}, {0, 0, 0}, "Push",
                                                                           "Machine" + std::to_string(id) + "Touch");
    touch.interactableMoveTarget = &L048Spot("Machine" + std::to_string(id) + "SlapSpot", x + 1.2f, 6.0f);
    // The close-up: the machine's front, big, with its button.
    const Vector3 cu{kCloseUpSpacing * static_cast<float>(id - 1), kCloseUpY, 0};
    auto close = L048Machine("CloseUpMachine" + std::to_string(id), c.closeUps, cu + Vector3{0, -1.0f, 0}, 3.0f, 10);
    auto& zoneObject = Place("Zone" + std::to_string(id), c.world, {x, kZoneY, 0});
    L048ZoneArea(zoneObject);
    auto& zone = zoneObject.template AddComponent<TZone>();
    zone.machineId = id;
    zone.moveTarget = &L048Spot("Zone" + std::to_string(id) + "Spot", x);
    zone.camTargetTransform = &Place("Zone" + std::to_string(id) + "CamTarget", c.closeUps, cu).transform();
    zone.machine = close.view;
    zone.mainMachine = main.view;
    zone.mainMachineTransform = main.body;
    zone.machineInteractable = &touch;
    zone.hamperSlot = &slot;
    zone.pushButtonAnimator = &L048PushButton(close.body, {-0.9f, kMachineHeight / 2 - 0.45f, 0}, 16);
    zone.coinGlimmer = &L048Prop("l048_coin_glint_yellow", c.world, {x - (kMachineX[1] - kMachineX[0]) / 2, kFloorY + 0.1f, 0}, {0.35f, 0.2f}, 20, Color(1.0f, 0.9f, 0.3f, 1));
    zone.idleScales = {main.wobble, close.wobble};
    c.machineZones.push_back(&zone);
    return zone;
}

template <class TGap>
TGap& L048GapZone(ZoneCommon& c, int leftId, int rightId) {
    const float x = (kMachineX[leftId - 1] + kMachineX[rightId - 1]) / 2;
    const Vector3 cu{kCloseUpSpacing * (static_cast<float>(leftId) - 0.5f), kCloseUpY, 0};
    // The gap's close-up: the two machines' sides, the floor between them and, on it, the coin.
    auto left = L048Machine("GapLeft" + std::to_string(leftId), c.closeUps, cu + Vector3{-4.2f, -1.0f, 0}, 2.6f, 10);
    auto right = L048Machine("GapRight" + std::to_string(rightId), c.closeUps, cu + Vector3{4.2f, -1.0f, 0}, 2.6f, 10);
    L048Prop("l048_gap_floor_dark", c.closeUps, cu + Vector3{0, -6.0f, 0}, {4.0f, 2.0f}, 9, Color(0.3f, 0.28f, 0.26f, 1));
    auto& coin = Place("GapCoin" + std::to_string(leftId), c.closeUps, cu + Vector3{0, -5.6f, 0});
    L048Prop("l048_coin_gold", &coin.transform(), {0, 0, 0}, {0.9f, 0.5f}, 30, Color(1.0f, 0.82f, 0.2f, 1));
    auto hasCoin = Clip("WithCoin", 1.0f, true);
    hasCoin->SetCurve("", P::LocalScaleX, {{0, 1}, {1, 1}});
    // The hand takes the coin; one state per trigger (the coins Adam already holds).
    std::vector<std::shared_ptr<engine::AnimationClip>> states{hasCoin};
    for (const char* n : {"PickedFirst", "PickedSecond", "PickedThird", "PickedFourth"}) {
        auto picked = Clip(n, 1.2f, false);
        picked->SetCurve("", P::LocalScaleX, {{0, 1}, {1.0f, 1}, {1.2f, 0}});
        states.push_back(picked);
    }
    auto c2 = TriggeredStates("L048GapCoin", states,
                             {{"PickUpFirst", "PickedFirst"}, {"PickUpSecond", "PickedSecond"}, {"PickUpThird", "PickedThird"},
                              {"PickUpFourth", "PickedFourth"}},
                             {"HasCoin"});
    auto& animator = coin.AddComponent<engine::Animator>();
    animator.SetController(c2);
    auto& zoneObject = Place("Gap" + std::to_string(leftId), c.world, {x, kZoneY, 0});
    L048ZoneArea(zoneObject);
    auto& zone = zoneObject.template AddComponent<TGap>();
    zone.machineId = rightId;
    zone.leftMachineId = leftId;
    zone.moveTarget = &L048Spot("Gap" + std::to_string(leftId) + "Spot", x);
    zone.camTargetTransform = &Place("Gap" + std::to_string(leftId) + "CamTarget", c.closeUps, cu).transform();
    zone.machine = right.view;
    zone.leftMachine = left.view;
    zone.pickUpCoinAnimator = &animator;
    zone.leftMachineIdleScale = left.wobble;
    zone.mainMachineIdleScale = right.wobble;
    if constexpr (std::is_same_v<TGap, BrokenMachineGapCrouchZoneController>) {
        zone.clothes = left.clothes;
        zone.closedDoor = left.door;
        zone.openedDoor = &L048Prop("l048_broken_door_open_grey", left.body, {-1.5f, -0.35f, 0}, {0.4f, 1.9f}, 15, Color(0.5f, 0.5f, 0.55f, 1)).transform();
    }
    return zone;
}

HamperSlotController& L048Slot(ZoneCommon& c, int index, float x, int ownerOrNone) {
    auto& slotObject = Place("HamperSlot" + std::to_string(index), c.world, {x, kSlotY, 0});
    Scenes::Templates::Trigger(slotObject, {kZoneWidth, 0.6f});
    auto& slot = slotObject.AddComponent<HamperSlotController>();
    auto& holder = Place("HamperSlot" + std::to_string(index) + "Holder", c.world, {x, kFloorY + 0.9f, 0});
    slot.hamperContainer = &holder.transform();
    slot.moveTarget = &L048Spot("HamperSlot" + std::to_string(index) + "Spot", x);
    if (ownerOrNone >= 0) {
        auto& hamperObject = Place("Hamper_" + std::string(kOwnerNames[ownerOrNone]), &holder.transform(), {0, 0, 0});
        L048Prop("l048_hamper_basket_wicker", &hamperObject.transform(), {0, 0, 0}, {1.3f, 0.9f}, 40, Color(0.78f, 0.62f, 0.38f, 1));
        L048Prop(std::string("l048_hamper_laundry_") + kOwnerNames[ownerOrNone], &hamperObject.transform(), {0, 0.45f, 0}, {1.1f, 0.3f}, 41,
                 kOwnerColors[ownerOrNone]);
        auto& item = hamperObject.AddComponent<HamperItem>();
        item.owner = static_cast<ELaundryOwner>(ownerOrNone);
        slot.initialHamper = &item;
    }
    c.slots.push_back(&slot);
    return slot;
}

// The flow with the five level states.
L048LevelFlow& BuildFlow() {
    auto& flowObject = engine::GameObject::Create("L048LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 1.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L048LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L048_A0", "L048_A1", "L048_A2", "L048_A3", "L048_A4"});
    return flow;
}

// The machine table (made before any zone starts).
void BuildMachineTable() {
    auto& table = engine::GameObject::Create("MachineDataAccess").AddComponent<MachineDataAccess>();
    table.machineDataList = {{1, 40.0f, EMachineType::AdamMachine, ELaundryOwner::Adam, false, 0.0f},
                             {2, 900.0f, EMachineType::NormalMachine, ELaundryOwner::Stripe, true, 0.5f},
                             {3, 900.0f, EMachineType::BrokenMachine, ELaundryOwner::Music, true, 1.0f},
                             {4, 900.0f, EMachineType::NormalMachine, ELaundryOwner::Fish, true, 1.5f},
                             {5, 9999.0f, EMachineType::SpecialMachine, ELaundryOwner::Black, true, 2.0f}};
    MachineDataAccess::Fill(table.machineDataList);
}

// Adam in his vest: a free walker with his reach, his hamper holder and his skeleton.
engine::GameObject& BuildAdam() {
    auto& adam = Place("Adam", nullptr, {kAdamStartX, kFloorY, 0});
    adam.SetLayer(Brinvale::Constants::LayerId::Player);
    auto [body, input, mover] = Scenes::Templates::AddFreeWalker(adam);
    auto& adamCollider = adam.AddComponent<engine::CircleCollider2D>();
    adamCollider.SetRadius(0.4f);
    adamCollider.SetOffset({0, 0.4f});
    auto& interactor = Scenes::Templates::AddReachOnChild(adam, {0, 1.6f, 0}, 0.6f, 4.2f);
    L048Prop("l048_adam_shadow", &adam.transform(), {0, 0.02f, 0}, {1.4f, 0.3f}, 49, Color(0, 0, 0, 0.25f));
    auto& slotTop = Place("AdamSlotTop", &adam.transform(), {0, 4.0f, 0});
    slotTop.SetActive(false);
    using AdamSpine = Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController;
    auto* spine = Scenes::Templates::SkeletonFigure<AdamSpine>(
        adam, {.level = "L048", .skeleton = "AdamLaundry_SkeletonData", .skin = WaitForLaundryMainActorController::kSkin, .sortingOrder = 50,
               .scale = 2.0f, .sortingLayer = kMiddle});
    if (spine) spine->slotTop = &slotTop.transform();
    mover.spineController = spine;
    auto& actor = adam.AddComponent<WaitForLaundryMainActorController>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.interactableActor = &interactor;
    actor.raycastPoint = &Place("AdamRayPoint", &adam.transform(), {0, 2.0f, 0}).transform();
    actor.hamperContainer = &Place("AdamHamperHolder", &adam.transform(), {0, 4.3f, 0}).transform();
    return adam;
}

// The play camera follows Adam through its framing; the introduction's and the ending's look at
// Adam's end of the room (the cart, Adam and the first four machines). Both keep the play
// camera's size: the split's right panel waits just outside a frame of that size.

void BuildVirtualCameras(Scenes::Templates::LevelCameraRig& rig, L048LevelFlow& flow, engine::GameObject& adam) {
    auto& introCam = Scenes::Templates::AddVirtualCamera(rig, "VcamIntroduction", {9, 0.5f, -10}, 9.0f);
    introCam.SetPriority(30);
    auto& playCam = Scenes::Templates::AddVirtualCamera(rig, "VcamInteraction", {kAdamStartX, 0.5f, -10}, 9.0f);
    playCam.SetPriority(20);
    playCam.SetFollow(&adam.transform());
    auto& framing = playCam.AddPipelineComponent<engine::FramingTransposer>();
    framing.SetTrackedObjectOffset({0, 5.5f, 0});
    framing.SetXDamping(1.0f);
    auto profile = std::make_shared<engine::NoiseProfile>();
    profile->positionX = {{9.0f, 0.012f}, {17.0f, 0.006f}};
    profile->positionY = {{7.0f, 0.012f}, {15.0f, 0.006f}};
    auto& noise = playCam.AddPipelineComponent<engine::MultiChannelNoise>();
    noise.SetProfile(profile);
    noise.SetAmplitudeGain(0);
    auto& endCam = Scenes::Templates::AddVirtualCamera(rig, "VcamEnding", {9, 0.5f, -10}, 9.0f);
    endCam.SetPriority(40);
    flow.introductionCam = &introCam;
    flow.interactionCam = &playCam;
    flow.endingCam = &endCam;
}

// The laundromat's room: wall, floor, sign, windows and the two ends Adam walks between.
engine::Transform* BuildLaundromat() {
    auto& world = engine::GameObject::Create("Laundromat");
    auto* w = &world.transform();
    L048Prop("l048_wall_mint_tiles", w, {14, 4.0f, 0}, {80, 20}, -60, Color(0.72f, 0.86f, 0.8f, 1));
    L048Prop("l048_floor_checker_grey", w, {14, -8.5f, 0}, {80, 9}, -59, Color(0.62f, 0.62f, 0.66f, 1));
    L048Prop("l048_wall_skirting_dark", w, {14, -4.1f, 0}, {80, 0.3f}, -58, Color(0.35f, 0.4f, 0.42f, 1));
    // The sign over the first two machines: whole in the view at the left wall and in the
    // introduction's and the ending's, wholly out of it at the right wall.
    L048Label("LaundromatSign", w, {3.5f, 2.4f, 0}, "COIN LAUNDRY", 9.0f, {10, 1.4f}, -50, Color(0.15f, 0.35f, 0.5f, 1));
    L048Prop("l048_window_daylight", w, {-5.5f, 3.0f, 0}, {4, 3}, -55, Color(0.85f, 0.95f, 1.0f, 1));
    L048Prop("l048_window_daylight", w, {34.5f, 3.0f, 0}, {4, 3}, -55, Color(0.85f, 0.95f, 1.0f, 1));
    // The ends of the laundromat: Adam walks between them.
    for (float x : {kLeftWallX, kRightWallX}) {
        auto& end = Place(x < 0 ? "LeftEnd" : "RightEnd", w, {x, kFloorY, 0});
        end.AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 6.0f});
    }
    return w;
}

// The cart at the left, by the window, on wheels: Adam walking into it pushes it along the
// floor (its body floats, slowed by its drag) and its wheels turn with it. Its look is drawn
// behind Adam; while he stands at it the cart's own group draws it in front of him, so he
// seems to stand behind the cart he pushes.
void BuildLaundryCart(engine::Transform* w) {
    auto& cart = Place("LaundryCart", w, {-5.0f, kFloorY + 0.9f, 0});
    auto& cartBody = Scenes::Templates::FloatingBody(cart, 3.0f);
    cartBody.SetConstraints(engine::RigidbodyConstraints2D::FreezeRotation);
    cart.AddComponent<engine::BoxCollider2D>().SetSize({1.8f, 1.6f});
    auto& cartFront = cart.AddComponent<engine::SortingGroup>();
    cartFront.SetSortingLayerName(kMiddle);
    cartFront.SetSortingOrder(60);
    auto& cartLook = Place("CartLook", &cart.transform(), {0, 0, 0});
    auto& cartBehind = cartLook.AddComponent<engine::SortingGroup>();
    cartBehind.SetSortingLayerName(kMiddle);
    cartBehind.SetSortingOrder(5);
    L048Prop("l048_laundry_cart_blue", &cartLook.transform(), {0, 0, 0}, {2.2f, 1.4f}, 0, Color(0.3f, 0.45f, 0.75f, 1));
    auto& laundryCart = cart.AddComponent<Codes::Levels::L048::Gameplay::LaundryCart>();
    for (float x : {-0.8f, 0.8f}) {
        auto& wheel = Place("CartWheel", &cartLook.transform(), {x, -0.85f, 0});
        L048Prop("l048_cart_wheel_black", &wheel.transform(), {0, 0, 0}, {0.4f, 0.4f}, 1, kInk);
        L048Prop("l048_cart_wheel_spoke_grey", &wheel.transform(), {0, 0, 0}, {0.4f, 0.08f}, 2, Color(0.75f, 0.75f, 0.78f, 1));
        laundryCart.wheels.push_back(&wheel.transform());
    }
    auto& cartArea = Place("CartFrontArea", &cart.transform(), {0, 0, 0});
    cartArea.SetLayer(Brinvale::Constants::LayerId::IgnoreRaycast);
    laundryCart.cartRigidbody = &cartBody;
    laundryCart.alternateSortingPoint = &cartFront;
    laundryCart.altSortingTrigger = &Scenes::Templates::Trigger(cartArea, {3.4f, 2.0f});
    laundryCart.wheelSpinSpeed = -286.0f;  // a wheel of radius 0.2 rolls with the cart
    laundryCart.enableDynamicSorting = true;
}

// The broken machine's doors, laundry and burst.
void DressBrokenMachine(BrokenMachineCrouchZoneController& broken) {
    auto* mainBody = broken.mainMachineTransform.get();
    auto& closedDoor = L048Prop("l048_broken_door_closed_grey", mainBody, {0, -0.35f, 0}, {1.9f, 1.9f}, 15, Color(0.5f, 0.5f, 0.55f, 0.6f));
    auto& openDoor = L048Prop("l048_broken_door_open_grey", mainBody, {-1.5f, -0.35f, 0}, {0.4f, 1.9f}, 15, Color(0.5f, 0.5f, 0.55f, 1));
    broken.mainClosedDoor = &closedDoor.transform();
    broken.mainOpenDoor = &openDoor.transform();
    auto* closeBody = broken.machine->transform().Find("CloseUpMachine3Body");
    auto& cuClosed = L048Prop("l048_broken_door_closed_grey", closeBody, {0, -0.35f, 0}, {1.9f, 1.9f}, 15, Color(0.5f, 0.5f, 0.55f, 0.6f));
    auto& cuOpen = L048Prop("l048_broken_door_open_grey", closeBody, {-1.5f, -0.35f, 0}, {0.4f, 1.9f}, 15, Color(0.5f, 0.5f, 0.55f, 1));
    broken.closeUpClosedDoor = &cuClosed.transform();
    broken.closeUpOpenDoor = &cuOpen.transform();
    broken.mainClotheGroup = &broken.mainMachine->transform().Find("Machine3Body")->Find("Machine3Drum")->Find("Machine3Clothes")->transform();
    broken.closeUpClotheGroup = &closeBody->Find("CloseUpMachine3Drum")->Find("CloseUpMachine3Clothes")->transform();
    // The burst: made under the zone when the machine explodes, at the main view's drum.
    broken.explosionParticles = std::make_shared<engine::Prefab>("L048Explosion", [](engine::GameObject& burst) {
        burst.transform().SetLocalPosition({0, kMachineY - kZoneY, 0});
        auto& ps = burst.AddComponent<engine::ParticleSystem>();
        ps.main.loop = false;
        ps.main.duration = 0.3f;
        ps.main.startLifetime = 0.8f;
        ps.main.startSpeed = 6.0f;
        ps.main.startSize = 0.35f;
        ps.main.startColor = Color(0.95f, 0.95f, 0.9f, 1);
        ps.main.maxParticles = 40;
        ps.emission.rateOverTime = 120.0f;
        ps.shape.shapeType = engine::ParticleSystemShapeType::Circle;
        ps.shape.radius = 0.6f;
        ps.renderer().SetSortingLayerName(kMiddle);
        ps.renderer().SetSortingOrder(60);
    });
}

// The coin machine's price displays and coin slot.
void DressCoinMachine(SpecialMachineCrouchZoneController& special, engine::Transform* closeUps) {
    auto* mainBody = special.mainMachineTransform.get();
    // The price lights up in a dark display window of its own, left of the countdown's.
    L048Prop("l048_machine_display_dark", mainBody, {-1.0f, kMachineHeight / 2 - 0.45f, 0}, {1.0f, 0.55f}, 15, kDisplayDark);
    special.mainPriceText = &L048Label("CoinMachinePrice", mainBody, {-1.0f, kMachineHeight / 2 - 0.45f, 0}, "$1.00", 3.0f,
                                                      {1.0f, 0.5f}, 16, Color(1.0f, 0.85f, 0.2f, 1));
    auto* closeBody = special.machine->transform().Find("CloseUpMachine5Body");
    special.closeUpPriceText = &L048Label("CoinMachineCloseUpPrice", closeBody, {0.2f, 1.0f, 0}, "$1.00", 4.0f, {1.2f, 0.5f}, 16,
                                                         Color(1.0f, 0.85f, 0.2f, 1));
    auto& slotObject = Place("CoinSlot", closeBody, {0.9f, 0.6f, 0});
    L048Prop("l048_coin_slot_black", &slotObject.transform(), {0, 0, 0}, {0.3f, 0.5f}, 16, kInk);
    auto none = Clip("Idle", 1.0f, true);
    auto insert = Clip("Insert", 0.5f, false);
    insert->SetCurve("", P::LocalScaleY, {{0, 1}, {0.25f, 1.3f}, {0.5f, 1}});
    auto& animator = slotObject.AddComponent<engine::Animator>();
    animator.SetController(TriggeredStates("L048CoinSlot", {none, insert},
                                          {{"InsertNone", "Insert"}, {"InsertFirst", "Insert"}, {"InsertSecond", "Insert"},
                                           {"InsertThird", "Insert"}, {"InsertFourth", "Insert"}}));
    special.insertCoinAnimator = &animator;
    const Vector3 cu{kCloseUpSpacing * 4.0f, kCloseUpY, 0};
    special.insertCoinCamTarget = &Place("CoinMachineCoinCamTarget", closeUps, cu + Vector3{1.5f, 1.0f, 0}).transform();
    special.toggleMachineCamTarget = &Place("CoinMachineButtonCamTarget", closeUps, cu + Vector3{-1.5f, 1.0f, 0}).transform();
}

// The row of machines: the hamper slots, each machine's and each gap's crouch zone (their
// close-ups far below, on their own backdrop), and the two achievement checks.
void BuildMachineRow(engine::Transform* w) {
    auto& closeUps = Place("CloseUps", nullptr, {0, 0, 0});
    L048Prop("l048_closeup_floor_tiles", &closeUps.transform(), {40, kCloseUpY - 7.5f, 0}, {120, 4}, -10, Color(0.5f, 0.5f, 0.55f, 1));
    L048Prop("l048_closeup_wall_mint", &closeUps.transform(), {40, kCloseUpY + 2.0f, 0}, {120, 16}, -11, Color(0.66f, 0.8f, 0.75f, 1));

    ZoneCommon c;
    c.world = w;
    c.closeUps = &closeUps.transform();
    auto& slot1 = L048Slot(c, 1, kMachineX[0], static_cast<int>(ELaundryOwner::Adam));
    auto& slot2 = L048Slot(c, 2, kMachineX[1], static_cast<int>(ELaundryOwner::Fish));
    auto& slot3 = L048Slot(c, 3, kMachineX[2], static_cast<int>(ELaundryOwner::Music));
    auto& slot4 = L048Slot(c, 4, kMachineX[3], static_cast<int>(ELaundryOwner::Stripe));
    auto& slot5 = L048Slot(c, 5, kMachineX[4], static_cast<int>(ELaundryOwner::Black));
    L048Slot(c, 6, kSpareSlotX, -1);
    L048MachineZone<AdamMachineCrouchZoneController>(c, 1, slot1);
    auto& zone2 = L048MachineZone<MachineCrouchZoneController>(c, 2, slot2);
    auto& broken = L048MachineZone<BrokenMachineCrouchZoneController>(c, 3, slot3);
    auto& zone4 = L048MachineZone<MachineCrouchZoneController>(c, 4, slot4);
    auto& special = L048MachineZone<SpecialMachineCrouchZoneController>(c, 5, slot5);
    L048GapZone<GapCrouchZoneController>(c, 1, 2);
    L048GapZone<GapCrouchZoneController>(c, 2, 3);
    L048GapZone<BrokenMachineGapCrouchZoneController>(c, 3, 4);
    L048GapZone<GapCrouchZoneController>(c, 4, 5);
    DressBrokenMachine(broken);
    DressCoinMachine(special, &closeUps.transform());

    // The two achievement checks.
    auto& checks = engine::GameObject::Create("AchievementChecks");
    checks.AddComponent<HamperCheckController>().targetHamperSlots = {&slot2, &slot4};
    checks.AddComponent<MachineCheckController>().machines = {&zone2, &broken, &zone4};
}

// The close-up camera and the split's right panel showing its picture.
void BuildCloseUpView(Scenes::Templates::LevelCameraRig& rig, L048LevelFlow& flow) {
    auto picture = std::make_shared<engine::RenderTexture>(static_cast<int>(30.0f * kCloseUpPictureWidth), static_cast<int>(30.0f * 17.0f), 16);
    picture->name = "L048CloseUp";
    auto& camObject = Place("CloseUpCamera", nullptr, {0, kCloseUpY, -10});
    auto& cam = camObject.AddComponent<engine::Camera>();
    cam.SetOrthographicSize(8.5f);
    cam.SetBackgroundColor(Color(0.66f, 0.8f, 0.75f, 1));
    cam.SetCullingMask(rig.camera->cullingMask());
    cam.SetDepth(-10);
    cam.SetTargetTexture(picture);
    camObject.AddComponent<RenderTextureCamController>();
    auto& panel = Place("CloseUpPanel", &rig.camera->transform(), {kCloseUpPictureEndX, 0, 10});
    auto& pictureObject = Scenes::Templates::CameraPicture("CloseUpPicture", "CloseUpImage", &panel.transform(), {kCloseUpPictureWidth, 17.0f}, picture, 500, Scenes::Templates::kPageSortingLayer);
    auto& viewPanel = panel.AddComponent<::ViewPanel>();
    viewPanel.size = {kCloseUpPictureWidth, 17.0f};
    viewPanel.content.push_back(&pictureObject.transform());
    viewPanel.camera = &cam;
    flow.cutsceneControl.cutscene1 = &panel.transform();
    flow.cutsceneControl.cutscene1SplitX = kCloseUpPictureSplitX;
    flow.cutsceneControl.cutscene1EndX = kCloseUpPictureEndX;
    auto& empty = Place("SecondView", &rig.camera->transform(), {0, 0, 10});
    flow.cutsceneControl.cutscene2 = &empty.transform();
    flow.cutsceneControl.cutscene2SplitX = 0.0f;
    flow.cutsceneControl.cutscene2EndX = 0.0f;
}

void BuildLevel() {
    auto& flow = BuildFlow();
    BuildMachineTable();
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.86f, 0.9f, 0.92f, 1));
    rig.frame->tilt = 0.0f;
    Scenes::Templates::AddLevelPage(rig, flow);
    auto& adam = BuildAdam();
    BuildVirtualCameras(rig, flow, adam);
    auto* laundromat = BuildLaundromat();
    BuildLaundryCart(laundromat);
    BuildMachineRow(laundromat);
    BuildCloseUpView(rig, flow);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L048") { BuildLevel(); }
