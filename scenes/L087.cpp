// "L087": Adam waits for the bus at a snowy stop. The shelter and a log stand at the left of the
// pavement, an icy patch with a suitcase and a snowman at the right, the road beyond the camera
// field. Using the log walks Adam to it and splits the frame: the right panel shows his two
// hands rubbing a stick (a panel hung under the level camera, drawn only inside that panel).
// Smoke rises at the log, then the fire burns where the log lay, the hands draw away and the
// frame joins again; the bus comes 5 s later: it drives in along the road from the right and
// stops at the shelter as "End" begins.
//
// The flow's graph (no code of the level moves it): "Introduction" to "Interaction" after 3 s;
// "Interaction" to "End" 5 s after the fire burns with the screen joined again; "End" to "Exit"
// after 3 s. Doing nothing never ends the level.
//
// Layout: see scenes/L087/L087Scene.h.
#include <memory>
#include <string>

#include "Brinvale/Constants/LayerConstants.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultHandMoverController.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/MiscItem/MovingCarItem.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/L087/AdamSetFireMainActorController.h"
#include "Codes/Levels/L087/AdamWaitingForBusMainActorController.h"
#include "Codes/Levels/L087/Container/ViewController/FireControllers.h"
#include "Codes/Levels/L087/Gameplay/CameraDetectorField.h"
#include "Codes/Levels/L087/Gameplay/SuitcaseOnIce.h"
#include "Codes/Levels/L087/Interaction/LogInteractable.h"
#include "Codes/Levels/L087/L087MainLevelFlow.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "MorvLib/FStateMachine/FiniteStateMachineOwner.h"
#include "MorvLib/FStateMachine/LevelState.h"
#include "engine/graph/Tasks.h"
#include "engine/animator/AnimationClip.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "scenes/L087/L087Scene.h"
#include "scenes/Templates/FreeWalker.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PanelMask.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"
#include "scenes/Templates/WalkSpot.h"

namespace {

using namespace Codes::Levels::L087;
using namespace Codes::Levels::L087::Container::ViewController;
using namespace Codes::Levels::L087::Gameplay;
using namespace Codes::Levels::L087::Interaction;
using namespace Scenes::L087;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using P = engine::AnimatedProperty;
using AdamSpine = Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController;

constexpr const char* kBack = Layer::SortingLayerName::Background;
constexpr const char* kMiddle = Layer::SortingLayerName::Middle;
// The suitcase, the ice and the snowman meet each other only.
constexpr int kIceLayer = Layer::LayerId::L087IceSuitcase;

engine::SpriteRenderer& Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                             const Color& color, const char* layer = kMiddle) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order, layer);
}

// The close-up draws only inside the frame's right panel (its mask marks the panel's pixels): what
// of it moves past the panel (the hands and the stick drawing away) is not seen in the street.
constexpr int kHandsPanel = 1;
const std::shared_ptr<engine::Material>& HandsContent() {
    static auto m = Scenes::Templates::PanelContent(kHandsPanel, "L087HandsContent");
    return m;
}
engine::SpriteRenderer& HandsProp(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                                  const Color& color) {
    auto& r = Prop(name, parent, at, size, order, color, Scenes::Templates::kPageSortingLayer);
    r.SetSharedMaterial(HandsContent());
    return r;
}

engine::ParticleSystem& Particles(const std::string& name, engine::Transform* parent, const Vector3& at, const Color& color,
                                  float size, float speed, float rate, int order) {
    auto& go = Place(name, parent, at);
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.loop = true;
    ps.main.duration = 1.0f;
    ps.main.startLifetime = 1.0f;
    ps.main.startSpeed = speed;
    ps.main.startSize = size;
    ps.main.startColor = color;
    ps.main.maxParticles = 40;
    ps.emission.rateOverTime = rate;
    ps.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps.shape.radius = 0.4f;
    ps.renderer().SetSortingLayerName(kMiddle);
    ps.renderer().SetSortingOrder(order);
    return ps;
}

// ---------------------------------------------------------------- the stop

// The bus: parked on the road out of sight at the right until it is called to the stop. It runs
// on the road, behind the shelter, the sign and everything on the pavement.
Codes::Levels::Common::MiscItem::MovingCarItem& BuildBus(engine::Transform* street) {
    auto& go = Place("Bus", street, kBusParked);
    // The car animator's driving clip rocks the "Body" child; the wheels stay on the road.
    auto* b = &Place("Body", &go.transform(), {0, 0, 0}).transform();
    Prop("l087_bus_body_green", b, {0, 2.2f, 0}, {kBusLength, 3.6f}, -52, Color(0.15f, 0.45f, 0.35f, 1), kBack);
    Prop("l087_bus_roof_snow", b, {0, 4.1f, 0}, {kBusLength - 0.4f, 0.3f}, -51, Color(0.95f, 0.96f, 0.98f, 1), kBack);
    for (int i = 0; i < 4; ++i)
        Prop("l087_bus_window_light", b, {-3.9f + 2.2f * static_cast<float>(i), 2.9f, 0}, {1.6f, 1.2f}, -51, Color(0.85f, 0.92f, 0.95f, 1),
             kBack);
    Prop("l087_bus_door_dark", b, {4.3f, 2.0f, 0}, {1.0f, 2.8f}, -51, Color(0.2f, 0.25f, 0.28f, 1), kBack);
    go.AddComponent<engine::Animator>().SetController(Scenes::Templates::MovingCarAnimatorController());
    auto& bus = go.AddComponent<Codes::Levels::Common::MiscItem::MovingCarItem>();
    for (float x : {-kBusLength * 0.3f, kBusLength * 0.3f}) {
        auto& wheel = Prop("l087_bus_wheel_black", &go.transform(), {x, 0.4f, 0}, {0.9f, 0.9f}, -50, Color(0.1f, 0.1f, 0.12f, 1), kBack);
        bus.wheels.emplace_back(&wheel.transform());
    }
    return bus;
}


void BuildStreet(engine::Transform* street) {
    const Color snow(0.95f, 0.96f, 0.98f, 1);
    Prop("l087_sky_winter_grey", street, {12.0f, 4.0f, 0}, {80.0f, 22.0f}, -60, Color(0.62f, 0.7f, 0.82f, 1), kBack);
    Prop("l087_houses_far_blue", street, {12.0f, 0.5f, 0}, {80.0f, 3.0f}, -58, Color(0.56f, 0.62f, 0.72f, 1), kBack);
    Prop("l087_road_dark", street, {12.0f, -1.6f, 0}, {80.0f, 2.4f}, -57, Color(0.36f, 0.37f, 0.4f, 1), kBack);
    Prop("l087_kerb_grey", street, {12.0f, -2.9f, 0}, {80.0f, 0.3f}, -56, Color(0.6f, 0.6f, 0.62f, 1), kBack);
    Prop("l087_pavement_snow", street, {12.0f, -7.0f, 0}, {80.0f, 8.2f}, -55, snow, kBack);
    // The shelter: its roof, back wall and the bus sign on its post.
    auto& shelter = Place("BusShelter", street, kShelter);
    auto* s = &shelter.transform();
    Prop("l087_shelter_glass_blue", s, {0, 3.0f, 0}, {5.0f, 5.2f}, -40, Color(0.7f, 0.82f, 0.9f, 0.6f));
    Prop("l087_shelter_roof_red", s, {0, 5.8f, 0}, {5.8f, 0.5f}, -39, Color(0.7f, 0.2f, 0.2f, 1));
    Prop("l087_shelter_roof_snow", s, {0, 6.15f, 0}, {5.8f, 0.25f}, -38, snow);
    Prop("l087_shelter_bench_wood", s, {0, 1.1f, 0}, {3.6f, 0.3f}, -37, Color(0.5f, 0.34f, 0.2f, 1));
    Prop("l087_bus_sign_post", s, {3.4f, 2.6f, 0}, {0.2f, 5.2f}, -36, Color(0.3f, 0.3f, 0.34f, 1));
    Prop("l087_bus_sign_yellow", s, {3.4f, 5.2f, 0}, {1.2f, 1.2f}, -35, Color(0.95f, 0.8f, 0.15f, 1));
    // On the sign's own sorting layer, so the word is drawn over the sign rather than under it.
    Scenes::Templates::Label("BusSignText", s, {3.4f, 5.2f, 0}, "BUS", 5.5f, {1.2f, 1.0f}, -34, Color(0.15f, 0.15f, 0.2f, 1))
        .SetSortingLayerName(kMiddle);
    // Further right: a lamp post and a tree by the road.
    Prop("l087_lamp_post_dark", street, {20.0f, -0.5f, 0}, {0.25f, 8.0f}, -36, Color(0.22f, 0.22f, 0.26f, 1));
    Prop("l087_lamp_light_yellow", street, {20.0f, 3.6f, 0}, {0.8f, 0.5f}, -35, Color(1.0f, 0.92f, 0.6f, 1));
    Prop("l087_tree_trunk_brown", street, {30.0f, -1.0f, 0}, {0.7f, 5.0f}, -36, Color(0.4f, 0.28f, 0.2f, 1));
    Prop("l087_tree_crown_snow", street, {30.0f, 2.4f, 0}, {4.0f, 3.4f}, -35, Color(0.88f, 0.92f, 0.95f, 1));
}

// The log with its walk-to spot, and the fire that replaces it: two flames and the smoke.
LogInteractable& BuildLog(engine::Transform* street) {
    auto& logObject = Place("Log", street, kLog);
    logObject.SetLayer(Layer::LayerId::Interactables);
    Prop("l087_log_bark_brown", &logObject.transform(), {0, 0.35f, 0}, {2.4f, 0.7f}, 10, Color(0.45f, 0.3f, 0.18f, 1));
    Prop("l087_log_snow_cap", &logObject.transform(), {0, 0.75f, 0}, {2.2f, 0.15f}, 11, Color(0.96f, 0.97f, 1.0f, 1));
    Trigger(logObject, {2.6f, 2.0f}).SetOffset({0, 0.5f});
    auto& log = logObject.AddComponent<LogInteractable>();
    log.isEnableTargetMove = true;
    log.hintIconKeyName = "Touch";
    using Face = Codes::Modules::InteractableSystem::Core::InteractableMoveTarget::EFaceDirection;
    log.interactableMoveTarget = &Scenes::Templates::WalkSpot("LogSpot", kLogSpot, {.face = Face::Left, .endFace = Face::Left});

    auto& fireObject = Place("Fire", street, kLog);
    auto& fire = fireObject.AddComponent<FireParticleController>();
    auto& flames1 = Particles("FireParticle1", &fireObject.transform(), {-0.3f, 0.5f, 0}, Color(1.0f, 0.55f, 0.1f, 1), 0.5f, 1.4f, 30, 14);
    auto& flames2 = Particles("FireParticle2", &fireObject.transform(), {0.3f, 0.6f, 0}, Color(1.0f, 0.85f, 0.2f, 1), 0.35f, 1.8f, 24, 15);
    for (auto* flames : {&flames1, &flames2}) {
        flames->main.playOnAwake = true;
        flames->gameObject().SetActive(false);
    }
    auto& embers = Place("FireEmbers", &flames1.transform(), {0.3f, -0.3f, 0});
    Prop("l087_fire_embers_orange", &embers.transform(), {0, 0, 0}, {2.0f, 0.5f}, 13, Color(0.9f, 0.35f, 0.1f, 1));
    auto& smoke = Particles("SmokeParticle", &fireObject.transform(), {0, 1.0f, 0}, Color(0.55f, 0.55f, 0.58f, 0.8f), 0.7f, 1.2f, 12, 12);
    smoke.main.startLifetime = 2.0f;
    fire.fireParticle1 = &flames1;
    fire.fireParticle2 = &flames2;
    fire.smokeParticle = &smoke;
    fire.logInteractionComponent = &log;
    return log;
}

// The ice, the suitcase on it and the snowman in its way.
void BuildIce(engine::Transform* street) {
    for (int layer = 0; layer < 32; ++layer) engine::Physics2D::IgnoreLayerCollision(kIceLayer, layer, layer != kIceLayer);
    const float width = kIceRight - kIceLeft;
    auto& ice = Place("IceField", street, {(kIceLeft + kIceRight) / 2, kGroundY, 0});
    ice.SetLayer(kIceLayer);
    Prop("l087_ice_pale_cyan", &ice.transform(), {0, 0, 0}, {width, 1.6f}, -30, Color(0.72f, 0.9f, 0.98f, 1));
    Trigger(ice, {width, 1.6f});
    ice.AddComponent<ForceFieldOnIceController>();

    auto& snowmanObject = Place("Snowman", street, kSnowman);
    snowmanObject.SetLayer(kIceLayer);
    auto& look = Place("SnowmanLook", &snowmanObject.transform(), {0, 0, 0});
    Prop("l087_snowman_body_white", &look.transform(), {0, 1.0f, 0}, {1.8f, 1.8f}, 5, Color(0.99f, 0.99f, 1.0f, 1));
    Prop("l087_snowman_head_white", &look.transform(), {0, 2.5f, 0}, {1.2f, 1.2f}, 6, Color(0.99f, 0.99f, 1.0f, 1));
    Prop("l087_snowman_nose_orange", &look.transform(), {0.55f, 2.5f, 0}, {0.5f, 0.16f}, 7, Color(0.95f, 0.5f, 0.1f, 1));
    Prop("l087_snowman_hat_black", &look.transform(), {0, 3.25f, 0}, {0.9f, 0.5f}, 7, Color(0.1f, 0.1f, 0.12f, 1));
    Trigger(snowmanObject, {1.6f, 1.6f}).SetOffset({0, 0.6f});
    auto stand = Clip("Stand", 1.0f, true);
    stand->SetCurve("SnowmanLook", P::LocalRotationZ, {{0, 0}, {1, 0}});
    // The three hits, played from the gentlest: a shake, a tilt, a topple.
    auto shake = Clip("Shake", 0.6f, false);
    shake->SetCurve("SnowmanLook", P::LocalRotationZ, {{0, 0}, {0.15f, 6}, {0.3f, -6}, {0.45f, 3}, {0.6f, 0}});
    auto tilt = Clip("Tilt", 0.6f, false);
    tilt->SetCurve("SnowmanLook", P::LocalRotationZ, {{0, 0}, {0.3f, 14}, {0.6f, 10}});
    auto topple = Clip("Topple", 0.6f, false);
    topple->SetCurve("SnowmanLook", P::LocalRotationZ, {{0, 10}, {0.6f, 80}});
    auto& animator = snowmanObject.AddComponent<engine::Animator>();
    animator.SetController(Scenes::Templates::TriggeredStates("L087Snowman", {stand, shake, tilt, topple}, {}));
    auto& snowman = snowmanObject.AddComponent<HitSnowman>();
    snowman.hitEffectAnimator = &animator;
    snowman.animatorNames = {"Topple", "Tilt", "Shake"};

    auto& suitcaseObject = Place("Suitcase", street, kSuitcase);
    suitcaseObject.SetLayer(kIceLayer);
    Prop("l087_suitcase_red", &suitcaseObject.transform(), {0, 0, 0}, {1.4f, 1.0f}, 8, Color(0.75f, 0.15f, 0.2f, 1));
    Prop("l087_suitcase_handle_dark", &suitcaseObject.transform(), {0, 0.6f, 0}, {0.5f, 0.2f}, 8, Color(0.2f, 0.1f, 0.1f, 1));
    auto& body = FloatingBody(suitcaseObject, 3.0f);
    suitcaseObject.AddComponent<engine::BoxCollider2D>().SetSize({1.4f, 1.0f});
    suitcaseObject.AddComponent<SuitcaseDetector>();
    auto& push = suitcaseObject.AddComponent<SuitcaseForceController>();
    push.rb2d = &body;
    push.pushingForce = 600.0f;
    push.suitcaseMinVelocity = 1.0f;
}

// Adam on the pavement: his free walk, his reach, the skeleton with the two skins; his own
// circle carries the camera detector.
AdamWaitingForBusMainActorController& BuildAdam(engine::Transform* street) {
    auto& adam = Place("Adam", street, kAdamStart);
    adam.SetLayer(Layer::LayerId::Player);
    auto [body, input, mover] = Scenes::Templates::AddFreeWalker(adam);
    auto& own = adam.AddComponent<engine::CircleCollider2D>();
    own.SetRadius(0.4f);
    own.SetOffset({0, 0.4f});
    adam.AddComponent<CameraDetector>();
    auto& interactor = Scenes::Templates::AddReachOnChild(adam, {0, 1.2f, 0}, 1.4f, 4.2f);
    auto* spine = Scenes::Templates::SkeletonFigure<AdamSpine>(
        adam, {.level = "L087", .skeleton = "AdamBusStop_SkeletonData", .skin = AdamWaitingForBusMainActorController::kWinterSkin,
               .sortingOrder = 20, .scale = 1.6f, .sortingLayer = kMiddle});
    mover.spineController = spine;
    auto& actor = adam.AddComponent<AdamWaitingForBusMainActorController>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.interactableActor = &interactor;
    Scenes::Templates::FloorEdges(street, kFloorLeft, kFloorRight, kGroundY - 1.6f, kGroundY + 0.8f, Layer::LayerId::Player);
    return actor;
}

// The close-up of the hands: two mittens and the stick between them on a log, on a panel that
// hangs under the level camera (drawn on the page's layer, above the street) and slides into the
// frame's right half as the frame splits.
void BuildHands(Scenes::Templates::LevelCameraRig& rig, L087MainLevelFlow& flow) {
    rig.frame->maskMeshR = &Scenes::Templates::PanelMask("MaskMeshR", true, rig.frame->transform(), kHandsPanel);
    auto& panel = Place("HandsCloseUpPanel", &rig.camera->transform(), {kCloseUpEndX, 0, 10});
    HandsProp("l087_closeup_sky", &panel.transform(), {0, 0, 0}, {kCloseUpWidth, kCloseUpHeight}, 500, Color(0.8f, 0.85f, 0.92f, 1));
    HandsProp("l087_closeup_snow", &panel.transform(), {0, -5.5f, 0}, {kCloseUpWidth, 6.0f}, 501, Color(0.95f, 0.96f, 0.99f, 1));
    auto& handsRig = Place("HandsCloseUp", &panel.transform(), {0, -1.0f, 0});
    handsRig.transform().SetLocalScale({kHandsScale, kHandsScale, 1});
    auto* h = &handsRig.transform();
    HandsProp("l087_closeup_log_brown", h, {0, -1.4f, 0}, {5.0f, 0.9f}, 502, Color(0.45f, 0.3f, 0.18f, 1));

    auto& stickObject = Place("Stick", h, {0, -0.2f, 0});
    auto& stickLook = Place("StickLook", &stickObject.transform(), {0, 0, 0});
    HandsProp("l087_stick_wood", &stickLook.transform(), {0, 0, 0}, {0.25f, 2.4f}, 505, Color(0.6f, 0.42f, 0.24f, 1));
    HandsProp("l087_stick_tip_dark", &stickLook.transform(), {0.06f, -1.0f, 0}, {0.12f, 0.3f}, 506, Color(0.25f, 0.16f, 0.1f, 1));
    auto idle = Clip("Idle", 1.0f, true);
    idle->SetCurve("StickLook", P::LocalScaleX, {{0, 1}, {1, 1}});
    auto rotate = Clip("Rotate", 0.3f, true);
    rotate->SetCurve("StickLook", P::LocalScaleX, {{0, 1}, {0.075f, -1}, {0.15f, 1}, {0.225f, -1}, {0.3f, 1}});
    auto& stickAnimator = stickObject.AddComponent<engine::Animator>();
    stickAnimator.SetController(Scenes::Templates::TriggeredStates("L087Stick", {idle, rotate}, {}));
    auto& stick = stickObject.AddComponent<StickAnimationController>();
    stick.stickAnimator = &stickAnimator;
    stick.stickIdleAnimationName = "Idle";
    stick.stickRotateAnimationName = "Rotate";

    // The left hand rests at local x 0 of its own rig, so its screen range and its rubbing zone
    // are the same; the right hand mirrors it.
    auto& leftRest = Place("LeftHandRest", h, {-0.55f, 0, 0});
    auto& leftObject = Place("LeftHand", &leftRest.transform(), {0, 0, 0});
    auto hand = Scenes::Templates::PlayerHand(leftObject, {.tipRadius = 0.2f, .moveSpeed = 200.0f});
    HandsProp("l087_mitten_left_green", &leftObject.transform(), {-0.4f, 0, 0}, {1.0f, 1.2f}, 508, Color(0.2f, 0.55f, 0.35f, 1));
    HandsProp("l087_sleeve_left_red", &leftObject.transform(), {-1.5f, -0.2f, 0}, {1.4f, 0.9f}, 507, Color(0.55f, 0.23f, 0.18f, 1));
    auto& rightObject = Place("RightHand", h, {0.55f, 0, 0});
    HandsProp("l087_mitten_right_green", &rightObject.transform(), {0.4f, 0, 0}, {1.0f, 1.2f}, 508, Color(0.2f, 0.55f, 0.35f, 1));
    HandsProp("l087_sleeve_right_red", &rightObject.transform(), {1.5f, -0.2f, 0}, {1.4f, 0.9f}, 507, Color(0.55f, 0.23f, 0.18f, 1));
    auto& hands = leftObject.AddComponent<AdamSetFireMainActorController>();
    hands.isSetMainActor = false;
    hands.inputController = &hand.input;
    hands.moverController = &hand.mover;
    hands.interactableActor = &hand.interactor;
    hands.rigidBody = &hand.body;
    hands.screenXRange = {-1.0f, 1.0f};
    hands.screenYRange = {0.0f, 0.0f};
    hands.firePower = 0.0f;
    hands.firePowerMax = 5.0f;
    hands.firePowerIncreaseSpeed = 2.0f;
    hands.firePowerDecreaseSpeed = 1.0f;
    hands.fireIsSetTimer = 1.0f;
    hands.handLeaveSpeed = 3.0f;
    hands.leftHand = &leftObject.transform();
    hands.rightHand = &rightObject.transform();
    hands.stick = &stickObject.transform();

    auto& view = panel.AddComponent<ViewPanel>();
    view.size = {kCloseUpWidth, kCloseUpHeight};
    view.content.emplace_back(&leftObject.transform());
    flow.cutsceneControl.cutscene1 = &panel.transform();
    flow.cutsceneControl.cutscene1SplitX = kCloseUpSplitX;
    flow.cutsceneControl.cutscene1EndX = kCloseUpEndX;
    auto& empty = Place("SecondView", &rig.camera->transform(), {0, 0, 10});
    flow.cutsceneControl.cutscene2 = &empty.transform();
    flow.cutsceneControl.cutscene2SplitX = 0.0f;
    flow.cutsceneControl.cutscene2EndX = 0.0f;
}

// The graph's move out of "Interaction": once the fire burns and the screen is joined again, the
// bus comes kBusComesAfter seconds later: it sets off then and drives those seconds to the stop.
void AddBusComes(engine::GameObject& flowObject, Scenes::Templates::LevelStates& states,
                 Codes::Levels::Common::MiscItem::MovingCarItem& bus) {
    auto* interaction = states.interaction;
    auto since = std::make_shared<float>(-1.0f);
    auto& fsm = *flowObject.GetComponent<MorvLib::FStateMachine::FiniteStateMachineOwner>()->graph();
    fsm.Connect(*interaction, *states.end)
        ->SetCondition(std::make_unique<engine::FunctionCondition>([interaction, since, &bus](auto*, auto*) {
            auto* model = Codes::Levels::L087::Container::WaitingForBusContainer::LiveModel();
            const bool ready = model && model->SetFireState.Value() == ESetFireState::Fire &&
                               model->ViewState.Value() == EViewState::NotSplit;
            if (!ready) {
                *since = -1.0f;
                return false;
            }
            if (*since < 0) {
                *since = interaction->elapsedTime();
                bus.MoveTo(kBusAtStop, kBusComesAfter, bus.wheelSpeed);
            }
            return interaction->elapsedTime() + 1e-6f >= *since + kBusComesAfter;
        }));
}

}  // namespace

MOMENTS_LEVEL_SCENE("L087") {
    engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::Player, Layer::LayerId::Interactables, false);
    auto& flowObject = engine::GameObject::Create("L087MainLevelFlow");
    auto states = Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroductionTime, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L087MainLevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {});

    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.72f, 0.78f, 0.86f, 1));
    rig.frame->tilt = 0.0f;
    Scenes::Templates::AddLevelPage(rig, flow);
    // The left panel keeps the level camera's picture where it stands (the log and Adam lie in
    // the left half of the left camera's view).
    Scenes::Templates::ShootFromLevelCamera(flow, rig);

    auto& street = Place("BusStop", nullptr, {0, 0, 0});
    BuildStreet(&street.transform());
    AddBusComes(flowObject, states, BuildBus(&street.transform()));
    BuildLog(&street.transform());
    BuildIce(&street.transform());
    BuildAdam(&street.transform());
    BuildHands(rig, flow);

    auto& left = Scenes::Templates::AddVirtualCamera(rig, "VcamLeft", kLeftCamera, 9.0f);
    left.SetPriority(10);
    auto& right = Scenes::Templates::AddVirtualCamera(rig, "VcamRight", kRightCamera, 9.0f);
    right.SetPriority(10);
    right.gameObject().SetActive(false);
    auto& fieldObject = Area("CameraDetectorField", &street.transform(),
                             {(kCameraFieldLeft + kCameraFieldRight) / 2, kGroundY, 0}, {kCameraFieldRight - kCameraFieldLeft, 8.0f});
    fieldObject.gameObject().SetLayer(Layer::LayerId::Player);
    auto& field = fieldObject.gameObject().AddComponent<CameraDetectorField>();
    field.virtualCameraLeft = &left;
    field.virtualCameraRight = &right;
}
