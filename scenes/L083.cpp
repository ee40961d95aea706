// "L083": a scolding. A child's room seen from the side: small Adam sits on the floor at the
// left, the wine cabinet beside him with a vase on its top, the doorway to the hall behind him;
// in the middle Vickey stands scolding, and at the right Julia lies on her mat. Vickey's look
// goes to Adam and to Julia in turn; her face reddens with her anger, a vein pulses over her
// head after each rise and puffs rise from her at full anger. The player crawls Adam about and
// makes him bow: bows on the same spot crack the floor into a crater; bumping the cabinet drops
// the vase onto his head and stuns him into his own head; crawling out through the doorway
// plays his escape. When her anger has run out, Julia sits up and the level ends.
//
// The page opens on the intro panel (Adam asleep in his cradle, snoring): the cradle wakes him
// and the frame slides over to the room. The head-space and escape panels take the whole frame
// while Adam is in his head or escaping. Inside his head a scolding mouth pours words along a
// path straight into his right ear; the cursor moves the little angel from N1 onto N0, whose
// mirror then turns the path up into the brain: the head-space level is solved and he is back in
// the room.
//
// The graph has no move from "Introduction" (the flow triggers "Interaction" after the intro
// split) and moves "End" to "Exit" after 3 s.
//
// Layout: see scenes/L083/L083Scene.h. No art exists: every picture is a stand-in named after
// what it shows.
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/Characters/Spine/TableAnimSpineController.h"
#include "Codes/Levels/Common/FrameOutline/FrameOutlineGroupControl.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/Common/Characters/Mover/SmoothMoverController.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/Common/Utils/SpineUtils/OverrideSpineMaterial.h"
#include "Codes/Levels/L083/Container/ViewController/HeadSpace/HeadSpaceControllers.h"
#include "Codes/Levels/L083/Container/ViewController/HeadSpace/HeadSpaceCursorController.h"
#include "Codes/Levels/L083/Gameplay/HeadSpace/HeadSpaceGameplay.h"
#include "Codes/Levels/L083/Container/ViewController/RoomPropControllers.h"
#include "Codes/Levels/L083/Container/ViewController/StoryControllers.h"
#include "Codes/Levels/L083/Container/ViewController/VickeyController.h"
#include "Codes/Levels/L083/Gameplay/Locators.h"
#include "Codes/Levels/L083/Gameplay/WineCabinet.h"
#include "Codes/Levels/L083/L083LevelFlow.h"
#include "Codes/Levels/L083/WaitForScoldingMainActorController.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "engine/camera/CameraPipeline.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Prefab.h"
#include "engine/text/WorldText.h"
#include "engine/scene/GameObject.h"
#include "engine/skeleton/SkeletonBoneLink.h"
#include "scenes/L083/L083Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/MangaBubble.h"
#include "scenes/Templates/PanelMask.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L083;
using namespace Codes::Levels::L083::Container::ViewController;
namespace HS {
using namespace Codes::Levels::L083::Container::ViewController::HeadSpace;
using namespace Codes::Levels::L083::Gameplay::HeadSpace;
}  // namespace HS
using namespace Codes::Levels::L083::Gameplay::Locators;
using namespace Scenes::L083;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using P = engine::AnimatedProperty;

constexpr int kRoomPanel = 1, kCutscenePanel = 2;
const Color kSkin(0.96f, 0.8f, 0.66f, 1);
const Color kInk(0.15f, 0.12f, 0.2f, 1);

const std::shared_ptr<engine::Material>& CutsceneContent() {
    static auto m = Scenes::Templates::PanelContent(kCutscenePanel, "L083CutsceneContent");
    return m;
}

// A flat picture of a cutscene panel: on the "Front" layer, drawn only inside its panel.
engine::SpriteRenderer& PanelProp(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                                  const Color& color) {
    auto& r = PlainArea(name, parent, at, size, color, order, Layer::SortingLayerName::Front);
    r.SetSharedMaterial(CutsceneContent());
    return r;
}

// Every picture under `go` drawn only inside the cutscene panel, on the "Front" layer.
void KeepInPanel(engine::GameObject& go) {
    for (auto* r : go.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        r->SetSharedMaterial(CutsceneContent());
        r->SetSortingLayerName(Layer::SortingLayerName::Front);
    }
}

// One state of a triggered animator: the trigger that enters it (the state's own name) and its
// clip; `back` returns it to "Idle" when its clip has played once.
struct TriggeredState {
    std::shared_ptr<engine::AnimationClip> clip;
    bool back = false;
};

// An animator whose "Idle" state is left for each state by the trigger of the state's name, from
// any state; bools and ints as further parameters.
// `configure` adds what else the layer needs (a state's behaviour) before the animator takes it.
engine::AnimatorController& States(engine::GameObject& go, const std::string& name, std::shared_ptr<engine::AnimationClip> idle,
                                   const std::vector<TriggeredState>& states,
                                   const std::function<void(engine::AnimatorControllerLayer&)>& configure = {}) {
    auto controller = std::make_shared<engine::AnimatorController>(name);
    auto& layer = controller->AddLayer("Base Layer");
    layer.AddState("Idle", std::move(idle));
    for (const auto& s : states) {
        controller->AddParameter(s.clip->name, engine::AnimatorControllerParameterType::Trigger);
        auto& state = layer.AddState(s.clip->name, s.clip);
        if (s.back) {
            auto& t = state.AddTransition("Idle");
            t.hasExitTime = true;
            t.exitTime = 1.0f;
        }
        auto& any = layer.AddAnyStateTransition(s.clip->name).If(s.clip->name);
        any.canTransitionToSelf = false;
    }
    if (configure) configure(layer);
    go.AddComponent<engine::Animator>().SetController(controller);
    return *controller;
}

std::shared_ptr<engine::AnimationClip> Held(const std::string& name, const std::string& path, P property, float value) {
    auto clip = Clip(name, 0.5f, false);
    clip->SetCurve(path, property, {{0.0f, value}, {0.5f, value}});
    return clip;
}

// A small particle effect of round dots.
engine::ParticleSystem& Dots(const std::string& name, engine::Transform* parent, const Vector3& at, const Color& color, float speed,
                             float size, bool playing, int order, const char* layer = nullptr) {
    auto& go = Place(name, parent, at);
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    ps.main.playOnAwake = playing;
    ps.main.loop = playing;
    ps.main.duration = 1.0f;
    ps.main.startLifetime = engine::MinMaxCurve(0.5f, 0.9f);
    ps.main.startSpeed = engine::MinMaxCurve(speed * 0.5f, speed);
    ps.main.startSize = engine::MinMaxCurve(size * 0.6f, size);
    ps.main.startColor = color;
    ps.main.maxParticles = 24;
    ps.emission.rateOverTime = playing ? 6.0f : 24.0f;
    ps.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps.shape.radius = 0.3f;
    auto& r = go.AddComponent<engine::ParticleSystemRenderer>();
    if (layer) r.SetSortingLayerName(layer);
    r.SetSortingOrder(order);
    return ps;
}

// ---------------------------------------------------------------- the room

void BuildRoom(engine::Transform* room) {
    PlainArea("l083_wall_pale_yellow", room, {0, 3.0f, 0}, {40, 16}, Color(0.95f, 0.9f, 0.74f, 1), -50);
    PlainArea("l083_skirting_white", room, {0, kFloorBack + 0.3f, 0}, {40, 0.5f}, Color(0.98f, 0.97f, 0.93f, 1), -48);
    PlainArea("l083_floor_wood", room, {0, -8.0f, 0}, {40, 7.2f}, Color(0.72f, 0.52f, 0.34f, 1), -49);
    PlainArea("l083_window_sky", room, {4.0f, 4.2f, 0}, {5.0f, 4.0f}, Color(0.62f, 0.8f, 0.95f, 1), -47);
    PlainArea("l083_window_frame_white", room, {4.0f, 4.2f, 0}, {5.4f, 4.4f}, Color(0.98f, 0.98f, 0.98f, 1), -48);
    // The doorway to the hall, Adam's way out, and its trigger on the floor before it.
    PlainArea("l083_doorway_dark_hall", room, {kEscapeTrigger.x - 0.6f, -1.6f, 0}, {2.6f, 6.2f}, Color(0.36f, 0.3f, 0.26f, 1), -46)
        .gameObject()
        .AddComponent<ViewTarget>();
    auto& escape = Place("EscapeTrigger", room, kEscapeTrigger);
    Trigger(escape, {0.4f, 3.2f});
    escape.AddComponent<EscapeTriggerLocator>();

    // The floor the vase shatters on when it misses Adam: a trigger the item's own trigger meets,
    // and below it the line that stops the falling item (on a layer only the item meets).
    auto& floor = Place("Floor", room, {0, kFloorStopY - 0.4f, 0});
    Trigger(floor, {40, 0.8f});
    floor.AddComponent<FloorLocator>();
    auto& stop = Place("FloorStop", room, {0, kFloorStopY - 0.9f, 0});
    stop.SetLayer(Layer::LayerId::TableTopStuffOnly);
    stop.AddComponent<engine::BoxCollider2D>().SetSize({40, 1.0f});
    Scenes::Templates::FloorEdges(room, kFloorLeft, kFloorRight, kFloorFront, kFloorBack, Layer::LayerId::Default);
}

void BuildCabinet(engine::Transform* room) {
    auto& cabinet = Place("WineCabinet", room, {kCabinetX, kFloorBack, 0});
    auto* c = &cabinet.transform();
    auto& shelf = Place("Shelf", c, {0, 0, 0});
    PlainArea("l083_cabinet_wood_dark", &shelf.transform(), {0, 3.0f, 0}, {2.8f, 6.0f}, Color(0.45f, 0.28f, 0.18f, 1), -30);
    for (int i = 0; i < 3; ++i)
        PlainArea("l083_cabinet_bottle_green_" + std::to_string(i), &shelf.transform(), {-0.8f + 0.8f * static_cast<float>(i), 1.6f, 0}, {0.35f, 1.2f},
                  Color(0.2f, 0.45f, 0.25f, 1), -29);
    PlainArea("l083_cabinet_glass_pale", &shelf.transform(), {0, 3.9f, 0}, {2.2f, 2.6f}, Color(0.8f, 0.9f, 0.92f, 1), -29);
    auto wobble = Clip("Wobble", 1.0f, false);
    wobble->SetCurve("Shelf", P::LocalRotationZ, {{0.0f, 0.0f}, {0.2f, 4.0f}, {0.45f, -4.0f}, {0.7f, 2.5f}, {1.0f, 0.0f}});
    auto& animatorObject = cabinet;
    States(animatorObject, "L083Shelf", Clip("ShelfIdle", 1.0f, true), {{wobble, true}}, [](engine::AnimatorControllerLayer& layer) {
        layer.FindState("Wobble")->AddBehaviour<Codes::Levels::L083::Gameplay::WineCabinetAnimatorStateBehavior>();
    });
    auto& bump = Place("CabinetBump", room, kBumpTrigger);
    Trigger(bump, {0.6f, 3.2f});
    auto& wine = cabinet.AddComponent<Codes::Levels::L083::Gameplay::WineCabinet>();
    cabinet.AddComponent<ViewTarget>();  // what Adam bumps to bring the vase down
    wine.bumpTrigger = bump.GetComponent<engine::BoxCollider2D>();
    wine.shelfAnimator = cabinet.GetComponent<engine::Animator>();

    // The vase on the cabinet's top: resting, physics off, until the first wobble drops it.
    auto& item = Place("FallingVase", room, kFallingItem);
    item.AddComponent<ViewTarget>();  // resting on the cabinet, physics off, until it drops
    item.SetLayer(Layer::LayerId::TableTopStuffOnly);
    auto& body = item.AddComponent<engine::Rigidbody2D>();
    body.SetFreezeRotation(true);
    item.AddComponent<engine::BoxCollider2D>().SetSize({0.9f, 1.2f});
    auto& whole = Place("VaseWhole", &item.transform(), {0, 0, 0});
    PlainArea("l083_vase_blue", &whole.transform(), {0, 0, 0}, {0.9f, 1.2f}, Color(0.25f, 0.4f, 0.8f, 1), 40);
    auto& shards = Place("VaseShards", &item.transform(), {0, -0.3f, 0});
    for (int i = 0; i < 3; ++i)
        PlainArea("l083_vase_shard_blue_" + std::to_string(i), &shards.transform(), {-0.5f + 0.5f * static_cast<float>(i), 0, 0}, {0.35f, 0.25f},
                  Color(0.25f, 0.4f, 0.8f, 1), 40);
    shards.SetActive(false);
    auto vaseController = std::make_shared<engine::AnimatorController>("L083Vase");
    vaseController->AddParameter("Shattered", engine::AnimatorControllerParameterType::Bool);
    auto& vaseLayer = vaseController->AddLayer("Base Layer");
    vaseLayer.AddState("Whole", Clip("VaseWholeIdle", 1.0f, true));
    auto shattered = Clip("VaseShattered", 0.5f, false);
    shattered->SetCurve("VaseWhole", P::Active, {{0.0f, 0.0f}, {0.5f, 0.0f}});
    shattered->SetCurve("VaseShards", P::Active, {{0.0f, 1.0f}, {0.5f, 1.0f}});
    vaseLayer.AddState("Shattered", shattered);
    vaseLayer.FindState("Whole")->AddTransition("Shattered").If("Shattered");
    auto& vaseAnimator = item.AddComponent<engine::Animator>();
    vaseAnimator.SetController(vaseController);
    auto& impact = Place("VaseImpact", &item.transform(), {0, 0, 0});
    Trigger(impact, {0.9f, 1.2f});
    auto& falling = item.AddComponent<FallingItemController>();
    falling.itemRigidbody = &body;
    falling.impactTrigger = impact.GetComponent<engine::BoxCollider2D>();
    falling.boulderAnimator = &vaseAnimator;
    falling.shatterParticles = &Dots("VaseShatterDust", &item.transform(), {0, -0.2f, 0}, Color(0.55f, 0.65f, 0.9f, 1), 3.0f, 0.25f, false, 41);
}

void BuildCrackZone(engine::Transform* room) {
    const Vector3 at = kAdamHome + kImpactOffset;
    auto& zoneObject = Place("CrackZone", room, at);
    auto& marks = Place("CrackMarks", &zoneObject.transform(), {0, -0.4f, 0});
    const char* names[] = {"Crack1", "Crack2", "Crack3", "Crater"};
    for (int i = 0; i < 4; ++i) {
        auto& mark = Place(names[i], &marks.transform(), {0, 0, 0});
        const float w = i < 3 ? 0.6f + 0.4f * static_cast<float>(i) : 2.2f;
        PlainArea(std::string("l083_floor_") + (i < 3 ? "crack_dark_" : "crater_dark_") + std::to_string(i), &mark.transform(), {0, 0, 0},
                  {w, i < 3 ? 0.12f : 0.7f}, Color(0.25f, 0.16f, 0.1f, 1), -44 + i);
        mark.SetActive(false);
    }
    auto controller = std::make_shared<engine::AnimatorController>("L083Cracks");
    controller->AddParameter("CrackCount", engine::AnimatorControllerParameterType::Int);
    auto& layer = controller->AddLayer("Base Layer");
    layer.AddState("Crack0", Clip("Crack0", 1.0f, true));
    for (int n = 1; n <= 4; ++n) {
        auto clip = Clip("Crack" + std::to_string(n), 0.5f, false);
        for (int i = 0; i < 4; ++i) {
            const float on = (n < 4 ? i < n : i == 3) ? 1.0f : 0.0f;
            clip->SetCurve(std::string("CrackMarks/") + names[i], P::Active, {{0.0f, on}, {0.5f, on}});
        }
        layer.AddState(clip->name, clip);
        auto& any = layer.AddAnyStateTransition(clip->name).AddCondition(engine::AnimatorConditionMode::Equals, static_cast<float>(n), "CrackCount");
        any.canTransitionToSelf = false;
    }
    auto& animator = zoneObject.AddComponent<engine::Animator>();
    animator.SetController(controller);
    auto& check = Place("CrackCheckZone", &zoneObject.transform(), {0, 0, 0});
    Trigger(check, {1.6f, 1.4f});
    auto& crack = zoneObject.AddComponent<CrackZoneController>();
    crack.crackAnimator = &animator;
    crack.checkZone = check.GetComponent<engine::BoxCollider2D>();
    crack.crackParticles = &Dots("CrackDust", &zoneObject.transform(), {0, -0.3f, 0}, Color(0.8f, 0.7f, 0.55f, 1), 2.0f, 0.2f, false, 35);
    crack.craterParticles = &Dots("CraterDust", &zoneObject.transform(), {0, -0.3f, 0}, Color(0.6f, 0.5f, 0.4f, 1), 4.0f, 0.4f, false, 35);
}

// ---------------------------------------------------------------- Adam

WaitForScoldingMainActorController& BuildAdam() {
    auto& adam = Place("Adam", nullptr, kAdamHome);
    adam.SetLayer(Layer::LayerId::Player);
    auto parts = Scenes::Templates::WalkingPlayer(adam, 0.4f);
    parts.mover.SetMoveSpeed(kAdamCrawlSpeed);
    auto& feet = Place("AdamFeet", &adam.transform(), {0, 0, 0});
    feet.SetLayer(Layer::LayerId::Player);
    feet.AddComponent<engine::CircleCollider2D>().SetRadius(0.25f);
    auto* spine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController>(
        adam, {.level = "L083", .skeleton = "AdamBabyCrawl_SkeletonData", .skin = "Normal", .sortingOrder = 30, .scale = 1.7f});
    parts.mover.spineController = spine;
    auto& actor = adam.AddComponent<WaitForScoldingMainActorController>();
    actor.inputController = &parts.input;
    actor.moverController = &parts.mover;
    actor.interactableActor = &parts.interactor;
    actor.adamRigidBody = &parts.body;
    actor.bodyCollider = &parts.collider;

    // The head: followed from the skeleton's head bone; the head collider on it; the end look
    // turns the head bone from an object that follows the body.
    engine::Transform* look = spine ? &spine->transform() : &adam.transform();
    auto& head = Place("HeadBone", look, {0, 2.0f, 0});
    if (spine) head.AddComponent<engine::SkeletonBoneLink>().SetBone("head");
    auto& headCollider = Place("AdamHead", &head.transform(), {0.3f, 0, 0});
    headCollider.SetLayer(Layer::LayerId::Player);
    auto& headCircle = headCollider.AddComponent<engine::CircleCollider2D>();
    headCircle.SetRadius(0.45f);
    headCircle.SetIsTrigger(true);
    headCollider.AddComponent<AdamHeadLocator>();
    actor.headBone = &head.transform();
    auto& bodyBone = Place("BodyBone", look, {0, 1.0f, 0});
    if (spine) bodyBone.AddComponent<engine::SkeletonBoneLink>().SetBone("body");
    auto& headOverride = Place("HeadBoneOverride", &bodyBone.transform(), {0, 0, 0});
    if (spine) {
        auto& link = headOverride.AddComponent<engine::SkeletonBoneLink>();
        link.SetBone("head");
        link.SetMode(engine::SkeletonBoneLinkMode::Override);
        link.overridePosition = false;
    }
    actor.headBoneOverride = &headOverride.transform();

    // The bow's impact on the floor ahead of him: shown in the second half of each bow.
    auto& impact = Place("BowImpact", &adam.transform(), kImpactOffset);
    impact.SetLayer(Layer::LayerId::Player);
    Trigger(impact, {0.8f, 0.6f});
    impact.AddComponent<AdamImpactLocator>();
    impact.SetActive(false);
    actor.impactCollider = impact.GetComponent<engine::BoxCollider2D>();

    // The stun ring spinning over his head, and the stagger's stars.
    auto& ring = Place("StunRing", &adam.transform(), {-1.0f, 2.8f, 0});
    auto& ringPicture = Place("StunRingPicture", &ring.transform(), {0, 0, 0});
    for (int i = 0; i < 3; ++i)
        PlainArea("l083_stun_ring_star_yellow_" + std::to_string(i), &ringPicture.transform(), {-0.6f + 0.6f * static_cast<float>(i), 0.1f * static_cast<float>(i % 2), 0},
                  {0.3f, 0.3f}, Color(1.0f, 0.85f, 0.2f, 1), 36);
    ringPicture.SetActive(false);
    auto spin = Clip("Spin", 2.0f, false);
    spin->SetCurve("StunRingPicture", P::Active, {{0.0f, 1.0f}, {2.0f, 1.0f}});
    spin->SetCurve("StunRingPicture", P::LocalRotationZ, {{0.0f, 0.0f}, {2.0f, 720.0f}});
    States(ring, "L083StunRing", Held("StunRingIdle", "StunRingPicture", P::Active, 0.0f), {{spin, true}});
    actor.stunRingAnimator = ring.GetComponent<engine::Animator>();
    auto& stagger = Place("Stagger", &adam.transform(), {-0.2f, 2.3f, 0});
    auto& staggerPicture = Place("StaggerPicture", &stagger.transform(), {0, 0, 0});
    PlainArea("l083_stagger_lines_white", &staggerPicture.transform(), {0, 0, 0}, {0.9f, 0.15f}, Color(1, 1, 1, 1), 36);
    staggerPicture.SetActive(false);
    auto staggerClip = Clip("Stagger", 1.0f, false);
    staggerClip->SetCurve("StaggerPicture", P::Active, {{0.0f, 1.0f}, {1.0f, 1.0f}});
    staggerClip->SetCurve("StaggerPicture", P::LocalPositionX, {{0.0f, 0.0f}, {0.25f, 0.3f}, {0.5f, -0.3f}, {1.0f, 0.0f}});
    States(stagger, "L083Stagger", Held("StaggerIdle", "StaggerPicture", P::Active, 0.0f), {{staggerClip, true}});
    actor.staggerAnimator = stagger.GetComponent<engine::Animator>();
    return actor;
}

// ---------------------------------------------------------------- Vickey and Julia

void BuildVickey(engine::Transform* room) {
    auto& vickeyObject = Place("Vickey", room, kVickey);
    auto& punch = Place("VickeyPunchPoint", &vickeyObject.transform(), {0, 0, 0});
    auto* spine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::TableAnimSpineController>(
        punch, {.level = "L083", .skeleton = "VickeyScolding_SkeletonData", .skin = "Check", .sortingOrder = 20, .scale = 2.9f});
    auto& vessel = Place("AngerVessel", &vickeyObject.transform(), {-0.9f, 6.2f, 0});
    auto& vesselPicture = Place("AngerVesselPicture", &vessel.transform(), {0, 0, 0});
    PlainArea("l083_anger_vein_red", &vesselPicture.transform(), {-0.18f, 0, 0}, {0.2f, 0.6f}, Color(0.85f, 0.1f, 0.1f, 1), 26);
    PlainArea("l083_anger_vein_red_cross", &vesselPicture.transform(), {0.1f, 0, 0}, {0.6f, 0.2f}, Color(0.85f, 0.1f, 0.1f, 1), 26);
    vesselPicture.SetActive(false);
    auto vesselController = std::make_shared<engine::AnimatorController>("L083Vessel");
    vesselController->AddParameter("Pulse", engine::AnimatorControllerParameterType::Bool);
    auto& layer = vesselController->AddLayer("Base Layer");
    layer.AddState("Idle", Held("VesselIdle", "AngerVesselPicture", P::Active, 0.0f));
    auto pulse = Clip("Pulse", 0.4f, true);
    pulse->SetCurve("AngerVesselPicture", P::Active, {{0.0f, 1.0f}, {0.4f, 1.0f}});
    pulse->SetCurve("AngerVesselPicture", P::LocalScaleX, {{0.0f, 1.0f}, {0.2f, 1.3f}, {0.4f, 1.0f}});
    pulse->SetCurve("AngerVesselPicture", P::LocalScaleY, {{0.0f, 1.0f}, {0.2f, 1.3f}, {0.4f, 1.0f}});
    layer.AddState("Pulse", pulse);
    layer.FindState("Idle")->AddTransition("Pulse").If("Pulse");
    layer.FindState("Pulse")->AddTransition("Idle").IfNot("Pulse");
    auto& vesselAnimator = vessel.AddComponent<engine::Animator>();
    vesselAnimator.SetController(vesselController);

    vickeyObject.AddComponent<ViewTarget>();  // the scolding the player waits out
    auto& vickey = vickeyObject.AddComponent<VickeyController>();
    vickey.vickeySpine = spine;
    vickey.angerPoofs = &Dots("AngerPoofs", &vickeyObject.transform(), {0, 5.6f, 0}, Color(0.55f, 0.5f, 0.5f, 1), 2.5f, 0.5f, false, 27);
    vickey.vesselAnimator = &vesselAnimator;
    vickey.punchPoint = &punch.transform();
}

void BuildJulia(engine::Transform* room) {
    auto& juliaObject = Place("Julia", room, kJulia);
    juliaObject.AddComponent<ViewTarget>();  // she sits up at the end
    PlainArea("l083_julia_mat_pink", &juliaObject.transform(), {0, -0.4f, 0}, {4.0f, 0.5f}, Color(0.95f, 0.6f, 0.7f, 1), 10);
    auto& body = Place("JuliaBody", &juliaObject.transform(), {0, 0, 0});
    PlainArea("l083_julia_dress_lilac", &body.transform(), {0, 0.8f, 0}, {1.0f, 1.6f}, Color(0.75f, 0.6f, 0.9f, 1), 11);
    PlainArea("l083_julia_head_skin", &body.transform(), {0, 2.0f, 0}, {0.9f, 0.9f}, kSkin, 12);
    PlainArea("l083_julia_hair_brown", &body.transform(), {0, 2.4f, 0}, {1.0f, 0.3f}, Color(0.45f, 0.3f, 0.2f, 1), 13);
    body.transform().SetLocalEulerAngles({0, 0, -90});
    auto sitUp = Clip("SitUp", 0.6f, false);
    sitUp->SetCurve("JuliaBody", P::LocalRotationZ, {{0.0f, -90.0f}, {0.6f, 0.0f}});
    States(juliaObject, "L083Julia", Held("JuliaLying", "JuliaBody", P::LocalRotationZ, -90.0f), {{sitUp, false}});
    juliaObject.AddComponent<JuliaController>().juliaAnimator = juliaObject.GetComponent<engine::Animator>();
}

// ---------------------------------------------------------------- the cutscene panels

// The intro panel: Adam asleep in his cradle, snoring, until the cradle wakes him.
engine::Transform& BuildIntroPanel(engine::Transform* panels) {
    auto& panel = Place("IntroCutscene", panels, {0, 0, 0});
    auto* p = &panel.transform();
    PanelProp("l083_intro_night_lilac", p, {0, 0, 0}, {36, 20}, 120, Color(0.72f, 0.74f, 0.9f, 1));
    PanelProp("l083_intro_cradle_wood", p, {0, -3.2f, 0}, {9.0f, 3.2f}, 122, Color(0.62f, 0.42f, 0.26f, 1));
    PanelProp("l083_intro_blanket_blue", p, {0, -1.4f, 0}, {7.4f, 1.2f}, 123, Color(0.5f, 0.65f, 0.9f, 1));
    auto& asleep = Place("AdamAsleep", p, {-2.0f, -0.4f, 0});
    PanelProp("l083_intro_adam_head_skin", &asleep.transform(), {0, 0, 0}, {1.6f, 1.4f}, 124, kSkin);
    PanelProp("l083_intro_adam_eyes_closed", &asleep.transform(), {-0.2f, 0.1f, 0}, {0.8f, 0.12f}, 125, kInk);
    auto& awake = Place("AdamAwake", p, {-2.0f, 0.6f, 0});
    PanelProp("l083_intro_adam_head_skin_up", &awake.transform(), {0, 0, 0}, {1.6f, 1.4f}, 124, kSkin);
    PanelProp("l083_intro_adam_eyes_open", &awake.transform(), {-0.3f, 0.1f, 0}, {0.3f, 0.3f}, 125, kInk);
    awake.SetActive(false);
    auto wake = Clip("Wake", 0.5f, false);
    wake->SetCurve("AdamAsleep", P::Active, {{0.0f, 0.0f}, {0.5f, 0.0f}});
    wake->SetCurve("AdamAwake", P::Active, {{0.0f, 1.0f}, {0.5f, 1.0f}});
    auto& cradle = Place("IntroCradle", p, {0, 0, 0});
    States(cradle, "L083Cradle", Clip("CradleSleeping", 1.0f, true), {{wake, false}});
    // (The animator's paths are from its own object: the sleeping and awake heads sit under it.)
    asleep.transform().SetParent(&cradle.transform(), false);
    awake.transform().SetParent(&cradle.transform(), false);
    auto& snore = Dots("Snore", p, {-1.0f, 1.4f, 0}, Color(0.9f, 0.92f, 1.0f, 1), 1.2f, 0.4f, true, 126, Layer::SortingLayerName::Front);
    auto& controller = cradle.AddComponent<IntroCradleController>();
    controller.introAnimator = cradle.GetComponent<engine::Animator>();
    controller.snoreParticles = &snore;
    return *p;
}

// ---------------------------------------------------------------- the head space

// The head space's two physics layers: what the word paths' rays meet (mirrors, tridents, the
// skull, the brain's and the ear's ray shapes; it touches nothing), and the contacts of the
// cursor, the nodes, the words and the brain's and ear's openings (they touch only each other).
constexpr int kRayLayer = Layer::LayerId::IgnoreEachOther;
constexpr int kContactLayer = Layer::LayerId::OnlySelfAndWater;
const Color kBone(0.95f, 0.93f, 0.86f, 1);

engine::CircleCollider2D& Circle(engine::GameObject& go, float radius, bool trigger, int layer) {
    go.SetLayer(layer);
    auto& c = go.AddComponent<engine::CircleCollider2D>();
    c.SetRadius(radius);
    c.SetIsTrigger(trigger);
    return c;
}

// A node of the head space (the level controller's template): its icon, its selection trigger,
// the ring that lights while the cursor is over it, and the place a figure stands.
std::shared_ptr<engine::Prefab> NodeTemplate() {
    return std::make_shared<engine::Prefab>("HeadSpaceNode", [](engine::GameObject& root) {
        auto* r = &root.transform();
        auto& icon = PanelProp("l083_head_space_node_pad_lilac", r, {0, -0.55f, 0}, {1.3f, 0.35f}, 140, Color(0.7f, 0.55f, 0.85f, 1));
        // The selection trigger on the node's own object: the cursor knows a node by it.
        auto& selection = Circle(root, 0.6f, true, kContactLayer);
        auto& ringObject = Place("HoverRing", r, {0, 0, 0});
        auto& ringRoot = Place("RingRoot", &ringObject.transform(), {0, 0, 0});
        auto& ringPicture = PanelProp("l083_head_space_hover_ring_white", &ringRoot.transform(), {0, 0, 0}, {1.5f, 1.5f}, 139, Color(1, 1, 1, 1));
        auto& rotate = ringRoot.AddComponent<Codes::Levels::Common::TweenAnim::IdleRotateControl>();
        rotate.rotationSpeed = {0, 0, 90.0f};
        rotate.SetEnabled(false);
        auto& inner = Place("RingInner", &ringObject.transform(), {0, 0, 0});
        PanelProp("l083_head_space_node_dot_violet", &inner.transform(), {0, 0, 0}, {0.5f, 0.5f}, 141, Color(0.5f, 0.3f, 0.7f, 1));
        inner.transform().SetLocalScale({0.3f, 0.3f, 0.3f});
        auto& ring = ringObject.AddComponent<HS::HoverRing>();
        ring.extraScalePoint = &inner.transform();
        ring.ringRoot = &ringRoot.transform();
        ring.ringRenderer = &ringPicture;
        ring.rotateControl = &rotate;
        auto& container = Place("LittleAdamContainer", r, {0, 0, 0});
        auto& node = root.AddComponent<HS::HeadSpaceNode>();
        node.selectionTrigger = &selection;
        node.littleAdamContainer = &container.transform();
        node.hoverRing = &ring;
        node.iconRenderer = &icon;
    });
}

std::shared_ptr<engine::Prefab> WordPathTemplate() {
    return std::make_shared<engine::Prefab>("WordPath", [](engine::GameObject& root) {
        root.AddComponent<HS::WordPath>().raycastMask = 1 << kRayLayer;
    });
}

// A little Adam of the head space: a small Adam with a halo (angel) or horns (devil), bobbing on
// a child while awake, his mirror or trident turned by the reflector.
HS::LittleAdamController& BuildLittleAdam(const std::string& name, engine::Transform* parent, ELittleAdamType type) {
    const bool angel = type == ELittleAdamType::Angel;
    auto& root = Place(name, parent, kFigureStorage);
    auto& floating = Place("Float", &root.transform(), {0, 0, 0});
    auto& floatControl = floating.AddComponent<Codes::Levels::Common::TweenAnim::IdleFloatControl>();
    floatControl.floatIntensity = {0, 0.12f, 0};
    floatControl.floatFrequency = 3.0f;
    auto* spine = Scenes::Templates::SkeletonFigure<Codes::Levels::Common::Characters::Spine::TableAnimSpineController>(
        floating, {.level = "L083", .skeleton = "AdamBabyCrawl_SkeletonData", .skin = "Normal", .sortingOrder = 150, .scale = 0.55f,
                   .at = {0, -0.5f, 0}, .sortingLayer = Layer::SortingLayerName::Front});
    if (angel) {
        PanelProp("l083_head_space_angel_halo_gold", &floating.transform(), {0, 0.95f, 0}, {0.7f, 0.15f}, 152, Color(1.0f, 0.85f, 0.25f, 1));
        PanelProp("l083_head_space_angel_wing_white", &floating.transform(), {-0.55f, 0.1f, 0}, {0.4f, 0.6f}, 149, Color(1, 1, 1, 1));
    } else {
        PanelProp("l083_head_space_devil_horn_red_l", &floating.transform(), {-0.25f, 0.95f, 0}, {0.15f, 0.3f}, 152, Color(0.85f, 0.1f, 0.1f, 1));
        PanelProp("l083_head_space_devil_horn_red_r", &floating.transform(), {0.25f, 0.95f, 0}, {0.15f, 0.3f}, 152, Color(0.85f, 0.1f, 0.1f, 1));
        PanelProp("l083_head_space_devil_tail_red", &floating.transform(), {-0.5f, -0.3f, 0}, {0.5f, 0.1f}, 149, Color(0.85f, 0.1f, 0.1f, 1));
    }
    // The held item on the reflector at the figure's origin: a thin mirror along the reflector's
    // x axis, or a trident across it.
    auto& reflector = Place("Reflector", &root.transform(), {0, 0, 0});
    auto& hand = Place("HeldItem", &reflector.transform(), {0, 0, 0});
    auto& mirror = Place("Mirror", &hand.transform(), {0, 0, 0});
    PanelProp("l083_head_space_mirror_silver", &mirror.transform(), {0, 0, 0}, {1.4f, 0.14f}, 155, Color(0.8f, 0.88f, 0.95f, 1));
    auto& mirrorShape = Place("MirrorCollider", &mirror.transform(), {0, 0, 0});
    mirrorShape.SetLayer(kRayLayer);
    auto& mirrorCollider = mirrorShape.AddComponent<engine::BoxCollider2D>();
    mirrorCollider.SetSize({1.4f, 0.1f});
    mirrorShape.AddComponent<MirrorLocator>();
    auto& trident = Place("Trident", &hand.transform(), {0, 0, 0});
    PanelProp("l083_head_space_trident_shaft_dark_red", &trident.transform(), {0, 0, 0}, {0.12f, 1.3f}, 155, Color(0.5f, 0.1f, 0.1f, 1));
    PanelProp("l083_head_space_trident_prongs_dark_red", &trident.transform(), {0, 0.6f, 0}, {0.6f, 0.12f}, 155, Color(0.5f, 0.1f, 0.1f, 1));
    auto& tridentShape = Place("TridentCollider", &trident.transform(), {0, 0, 0});
    tridentShape.SetLayer(kRayLayer);
    auto& tridentCollider = tridentShape.AddComponent<engine::BoxCollider2D>();
    tridentCollider.SetSize({0.5f, 1.3f});
    tridentShape.AddComponent<TridentLocator>();
    auto& item = hand.AddComponent<HS::LittleAdamHeldItem>();
    item.mirrorGroup = &mirror.transform();
    item.tridentGroup = &trident.transform();
    item.mirrorCollider = &mirrorCollider;
    item.tridentCollider = &tridentCollider;
    item.SetType(angel ? ELittleAdamHeldItemType::Mirror : ELittleAdamHeldItemType::Trident);

    auto& adam = root.AddComponent<HS::LittleAdamController>();
    adam.adamType = type;
    adam.spineController = spine;
    adam.reflectorBone = &reflector.transform();
    adam.floatControl = &floatControl;
    adam.heldItem = &item;
    if (spine) {
        // Drawn inside the head-space panel with a material of the figure's own that carries the
        // tint (the override is the figure's to put in).
        auto* animation = spine->gameObject().GetComponent<engine::SkeletonAnimation>();
        auto& over = spine->gameObject().AddComponent<Codes::Levels::Common::Utils::SpineUtils::OverrideSpineMaterial>();
        over.autoOverrideInStart = false;
        over._skeletonAnimation = animation;
        auto own = std::make_shared<engine::Material>(*CutsceneContent());
        own->name = "l083_little_adam";
        if (animation) animation->SetSharedMaterial(own);
        over.originalMaterial = own;
        auto tinted = std::make_shared<engine::Material>(*own);
        tinted->name = "l083_little_adam_tinted";
        tinted->SetColor("_Tint", Color(1, 1, 1, 1));
        over.replacementMaterial = tinted;
        adam.overrideSpineMaterial = &over;
    }
    return adam;
}

// The background: its intro plays once the frame has split away from the room after a stun.
void BuildHeadSpaceBackground(engine::Transform* p) {
    auto& background = Place("HeadSpaceBackground", p, {0, 0, 0});
    auto& glow = Place("HeadSpaceGlow", &background.transform(), {0, 0, 0});
    PanelProp("l083_head_space_glow_pale_pink", &glow.transform(), {0, 0, 0}, {15.0f, 11.0f}, 111, Color(0.98f, 0.85f, 0.88f, 1));
    glow.transform().SetLocalScale({0.2f, 0.2f, 1});
    auto bgController = std::make_shared<engine::AnimatorController>("L083HeadSpaceBackground");
    bgController->AddParameter("Intro", engine::AnimatorControllerParameterType::Trigger);
    auto& bgLayer = bgController->AddLayer("Base Layer");
    bgLayer.AddState("Idle", Held("HeadSpaceIdle", "HeadSpaceGlow", P::LocalScaleX, 0.2f));
    auto intro = Clip("Intro", 1.0f, false);
    intro->SetCurve("HeadSpaceGlow", P::LocalScaleX, {{0.0f, 0.2f}, {1.0f, 1.0f}});
    intro->SetCurve("HeadSpaceGlow", P::LocalScaleY, {{0.0f, 0.2f}, {1.0f, 1.0f}});
    auto& introState = bgLayer.AddState("Intro", intro);
    introState.AddBehaviour([]() -> std::unique_ptr<engine::StateMachineBehaviour> {
        auto behaviour = std::make_unique<Codes::Levels::L083::Gameplay::HeadSpaceBackgroundAnimatorStateBehavior>();
        behaviour->disrupt = false;
        return behaviour;
    });
    auto loop = Clip("Loop", 1.0f, true);
    loop->SetCurve("HeadSpaceGlow", P::LocalScaleX, {{0.0f, 1.0f}, {1.0f, 1.0f}});
    loop->SetCurve("HeadSpaceGlow", P::LocalScaleY, {{0.0f, 1.0f}, {1.0f, 1.0f}});
    bgLayer.AddState("Loop", loop);
    bgLayer.FindState("Idle")->AddTransition("Intro").If("Intro");
    {
        auto& out = introState.AddTransition("Loop");
        out.hasExitTime = true;
        out.exitTime = 1.0f;
    }
    auto& bgAnimator = background.AddComponent<engine::Animator>();
    bgAnimator.SetController(bgController);
    background.AddComponent<HS::HeadSpaceBackgroundController>().backgroundAnimator = &bgAnimator;
}

// The skull's inside: every ray ends on it.
void BuildHeadSpaceSkull(engine::Transform* p) {
    auto& skull = Place("HeadSpaceSkull", p, {0, 0, 0});
    const float w = kSkullHalfWidth, h = kSkullHalfHeight;
    for (const auto& [name, at, size] : {std::tuple{"SkullTop", Vector3{0, h + 0.3f, 0}, Vector2{2 * w + 1.2f, 0.6f}},
                                         std::tuple{"SkullBottom", Vector3{0, -h - 0.3f, 0}, Vector2{2 * w + 1.2f, 0.6f}},
                                         std::tuple{"SkullLeft", Vector3{-w - 0.3f, 0, 0}, Vector2{0.6f, 2 * h}},
                                         std::tuple{"SkullRight", Vector3{w + 0.3f, 0, 0}, Vector2{0.6f, 2 * h}}}) {
        auto& wall = Place(name, &skull.transform(), at);
        PanelProp(std::string("l083_head_space_skull_bone_") + name, &wall.transform(), {0, 0, 0}, size, 112, kBone);
        wall.SetLayer(kRayLayer);
        wall.AddComponent<engine::BoxCollider2D>().SetSize(size);
        wall.AddComponent<AdamHeadSpaceSkullLocator>();
        // The cursor's walls along the same lines.
        auto& stop = Place(std::string(name) + "CursorStop", &skull.transform(), at);
        stop.SetLayer(kContactLayer);
        stop.AddComponent<engine::BoxCollider2D>().SetSize(size);
    }
}

// The exit, in the lower right corner.
void BuildHeadSpaceExit(engine::Transform* p) {
    auto& exit = Place("HeadSpaceExit", p, kHeadSpaceExit);
    PanelProp("l083_head_space_exit_door_green", &exit.transform(), {0, 0, 0}, {1.8f, 2.0f}, 113, Color(0.3f, 0.7f, 0.4f, 1));
    PanelProp("l083_head_space_exit_arrow_white", &exit.transform(), {0, 0, 0}, {1.0f, 0.3f}, 114, Color(1, 1, 1, 1));
    exit.SetLayer(kContactLayer);
    exit.AddComponent<engine::BoxCollider2D>().SetSize({1.8f, 2.0f});
    exit.GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    exit.AddComponent<ExitHeadSpaceLocator>();
}

// The blabbering mouth at the word source.
HS::BlabberHead& BuildBlabberHead(engine::Transform* g) {
    auto& head = Place("BlabberHead", g, kWordSource + Vector3{-1.2f, 0, 0});
    auto& face = Place("BlabberFace", &head.transform(), {0, 0, 0});
    PanelProp("l083_head_space_scolding_face_red", &face.transform(), {0, 0, 0}, {1.8f, 2.2f}, 120, Color(0.85f, 0.35f, 0.35f, 1));
    auto& mouth = Place("BlabberMouth", &face.transform(), {0.55f, -0.3f, 0});
    PanelProp("l083_head_space_scolding_mouth_dark", &mouth.transform(), {0, 0, 0}, {0.6f, 0.2f}, 121, kInk);
    auto blabber = Clip("Blabbering", 0.3f, true);
    blabber->SetCurve("BlabberFace/BlabberMouth", P::LocalScaleY, {{0.0f, 1.0f}, {0.15f, 3.0f}, {0.3f, 1.0f}});
    auto headController = std::make_shared<engine::AnimatorController>("L083BlabberHead");
    headController->AddParameter("Blabber", engine::AnimatorControllerParameterType::Bool);
    auto& headLayer = headController->AddLayer("Base Layer");
    headLayer.AddState("Quiet", Held("BlabberQuiet", "BlabberFace/BlabberMouth", P::LocalScaleY, 1.0f));
    headLayer.AddState("Blabber", blabber);
    headLayer.FindState("Quiet")->AddTransition("Blabber").If("Blabber");
    headLayer.FindState("Blabber")->AddTransition("Quiet").IfNot("Blabber");
    auto& headAnimator = head.AddComponent<engine::Animator>();
    headAnimator.SetController(headController);
    auto& swing = face.AddComponent<Codes::Levels::Common::TweenAnim::IdleSwingControl>();
    swing.useLocalRotation = true;
    swing.rotateIntensity = {0, 0, 4.0f};
    swing.rotateFrequency = 2.0f;
    auto& blabberHead = head.AddComponent<HS::BlabberHead>();
    blabberHead.blabberAnimator = &headAnimator;
    blabberHead.idleSwing = &swing;
    return blabberHead;
}

// The right ear: its opening (where words enter) about the shape the rays meet.
void BuildRightEar(engine::Transform* g) {
    auto& ear = Place("RightEar", g, kRightEar);
    PanelProp("l083_head_space_right_ear_skin", &ear.transform(), {0.4f, 0, 0}, {1.2f, 2.0f}, 118, kSkin);
    Circle(ear, 0.5f, false, kRayLayer);
    auto& earOpening = Place("EarOpening", &ear.transform(), {0, 0, 0});
    auto& earTrigger = Circle(earOpening, 0.9f, true, kContactLayer);
    auto& rightEar = ear.AddComponent<HS::RightEar>();
    rightEar.earTrigger = &earTrigger;
}

// The brain: its picture grows with the share of paths that reach it.
HS::HeadSpaceBrainController& BuildHeadSpaceBrain(engine::Transform* g) {
    auto& brainObject = Place("Brain", g, kBrain);
    Circle(brainObject, 0.8f, false, kRayLayer);
    auto& outline = PanelProp("l083_head_space_brain_outline_white", &brainObject.transform(), {0, 0, 0}, {2.6f, 2.0f}, 116, Color(1, 1, 1, 0.6f));
    auto& scalePoint = Place("BrainScalePoint", &brainObject.transform(), {0, 0, 0});
    auto& punchPoint = Place("BrainPunchPoint", &scalePoint.transform(), {0, 0, 0});
    PanelProp("l083_head_space_brain_pink", &punchPoint.transform(), {0, 0, 0}, {2.2f, 1.7f}, 117, Color(0.95f, 0.55f, 0.65f, 1));
    auto& brainOpening = Place("BrainOpening", &brainObject.transform(), {0, 0, 0});
    auto& brainTrigger = Circle(brainOpening, 1.2f, true, kContactLayer);
    auto& brain = brainObject.AddComponent<HS::HeadSpaceBrainController>();
    brain.brainPunchPoint = &punchPoint.transform();
    brain.brainScalePoint = &scalePoint.transform();
    brain.brainTrigger = &brainTrigger;
    brain.maxSizeBrain = &outline;
    return brain;
}

// The words: a pool of six at the word source.
HS::HeadSpaceWordEmitterController& BuildWordEmitter(engine::Transform* g, HS::BlabberHead& blabberHead) {
    auto& emitterObject = Place("WordEmitter", g, {0, 0, 0});
    auto& source = Place("WordSource", g, kWordSource);
    auto& paths = Place("WordPaths", g, {0, 0, 0});
    auto& pool = Place("Words", g, kWordSource);
    auto& emitter = emitterObject.AddComponent<HS::HeadSpaceWordEmitterController>();
    emitter.wordPathPrefab = WordPathTemplate();
    emitter.wordPathContainer = &paths.transform();
    emitter.wordSource = &source.transform();
    emitter.blabberHead = &blabberHead;
    emitter.wordOffsets = {{0, 0, 0}};
    for (int i = 0; i < 6; ++i) {
        auto& wordObject = Place("Word" + std::to_string(i), &pool.transform(), {0, 0, 0});
        auto& body = wordObject.AddComponent<engine::Rigidbody2D>();
        body.SetBodyType(engine::RigidbodyType2D::Kinematic);
        Circle(wordObject, 0.2f, true, kContactLayer);
        auto& pivot = Place("WordPivot", &wordObject.transform(), {0, 0, 0});
        auto& spin = Place("WordSpin", &pivot.transform(), {0, 0, 0});
        auto& rotate = spin.AddComponent<Codes::Levels::Common::TweenAnim::IdleRotateControl>();
        rotate.rotationSpeed = {0, 0, 240.0f};
        auto& text = Label("WordText", &spin.transform(), {0, 0, 0}, "BLAH", 7.0f, {1.0f, 1.0f}, 160, Color(0.55f, 0.05f, 0.1f, 0));
        text.SetSortingLayerName(Layer::SortingLayerName::Front);
        auto& trail = wordObject.AddComponent<engine::TrailRenderer>();
        trail.SetTime(0.3f);
        trail.SetStartWidth(0.15f);
        trail.SetEndWidth(0.0f);
        trail.SetStartColor(Color(0.9f, 0.3f, 0.4f, 0.8f));
        trail.SetEndColor(Color(0.9f, 0.3f, 0.4f, 0));
        trail.SetSortingLayerName(Layer::SortingLayerName::Front);
        trail.SetSortingOrder(158);
        auto& word = wordObject.AddComponent<HS::BouncingWordController>();
        word.wordPivot = &pivot.transform();
        word.wordText = &text;
        word.poofParticles = &Dots("WordPoof", &wordObject.transform(), {0, 0, 0}, Color(0.9f, 0.8f, 0.85f, 1), 1.5f, 0.2f, false, 159,
                                   Layer::SortingLayerName::Front);
        word.rotateControl = &rotate;
        word.trail = &trail;
        emitter.bouncingWords.emplace_back(&word);
    }
    return emitter;
}

// The little Adams (two angels and a devil, waiting at the storage point) and the level
// controller with its one head-space level: the path straight to the right meets nothing but
// the ear until N1's angel (its mirror at 45 degrees) stands on N0 and turns it up into the brain.
void BuildHeadSpaceLevel(engine::GameObject& game, HS::HeadSpaceWordEmitterController& emitter, HS::HeadSpaceBrainController& brain) {
    auto* g = &game.transform();
    auto& figures = Place("LittleAdams", g, {0, 0, 0});
    auto& storage = Place("LittleAdamStorage", &figures.transform(), kFigureStorage);
    auto& angel0 = BuildLittleAdam("Angel0", &figures.transform(), ELittleAdamType::Angel);
    auto& angel1 = BuildLittleAdam("Angel1", &figures.transform(), ELittleAdamType::Angel);
    auto& devil0 = BuildLittleAdam("Devil0", &figures.transform(), ELittleAdamType::Devil);

    auto& n0 = Place("NodeTarget0", g, kNode0);
    auto& n1 = Place("NodeTarget1", g, kNode1);
    auto& nodes = Place("Nodes", g, {0, 0, 0});
    auto& levelController = game.AddComponent<HS::HeadSpaceLevelController>();
    levelController.wordEmitter = &emitter;
    levelController.brain = &brain;
    levelController.nodePrefab = NodeTemplate();
    levelController.nodeContainer = &nodes.transform();
    levelController.angelPool = {&angel0, &angel1};
    levelController.devilPool = {&devil0};
    levelController.storagePoint = &storage.transform();
    levelController.levels = {{.nodeData = {{.nodeTarget = &n0.transform()},
                                            {.nodeTarget = &n1.transform(),
                                             .hasInitialLittleAdam = true,
                                             .littleAdamType = ELittleAdamType::Angel,
                                             .itemType = ELittleAdamHeldItemType::Mirror,
                                             .initialLittleAdamReflectorAngle = kNode1MirrorAngle}},
                               .wordPathAngles = {0.0f}}};
}

// The cursor, starting over N1; the move input steers it while Adam is in his head.
void BuildHeadSpaceCursor(engine::Transform* p) {
    auto& cursorObject = Place("HeadSpaceCursor", p, kNode1);
    cursorObject.SetLayer(kContactLayer);
    auto& cursorBody = Scenes::Templates::FloatingBody(cursorObject);
    cursorObject.AddComponent<engine::CircleCollider2D>().SetRadius(0.2f);
    auto& area = Place("SelectionArea", &cursorObject.transform(), {0, 0, 0});
    auto& areaTrigger = Circle(area, 0.15f, true, kContactLayer);
    auto& mover = cursorObject.AddComponent<Codes::Levels::Common::Characters::Mover::SmoothMoverController>();
    mover.SetMoveSpeed(kCursorSpeed);
    mover.rb2d = &cursorBody;
    auto& cursorPicture = PanelProp("l083_head_space_cursor_hand_white", &cursorObject.transform(), {0, 0, 0}, {0.7f, 0.7f}, 170, Color(1, 1, 1, 0));
    auto& cursor = cursorObject.AddComponent<HS::HeadSpaceCursorController>();
    cursor.selectionArea = &areaTrigger;
    cursor.smoothMover = &mover;
    cursor.cursorRenderer = &cursorPicture;
    cursor.emptyHoverIcon = Scenes::Templates::Picture("l083_cursor_pointer_white", {0.7f, 0.7f});
    cursor.selectNodeIcon = Scenes::Templates::Picture("l083_cursor_hand_open_yellow", {0.7f, 0.7f});
    cursor.moveLittleAdamIcon = Scenes::Templates::Picture("l083_cursor_hand_carry_orange", {0.7f, 0.7f});
    cursor.exitHeadSpaceIcon = Scenes::Templates::Picture("l083_cursor_door_green", {0.7f, 0.7f});
    cursorPicture.SetSprite(cursor.emptyHoverIcon);
}

// The head space inside Adam's head: the skull's inside, the blabbering mouth at the left pouring
// the scolding in as words, the right ear at the right, the brain above, two nodes and the
// little Adams that stand on them, the cursor and the exit.
engine::Transform& BuildHeadSpacePanel(engine::Transform* panels, L083LevelFlow& flow) {
    for (int layer = 0; layer < 32; ++layer) {
        engine::Physics2D::IgnoreLayerCollision(kRayLayer, layer, true);
        engine::Physics2D::IgnoreLayerCollision(kContactLayer, layer, layer != kContactLayer);
    }
    auto& panel = Place("HeadSpaceCutscene", panels, {0, 0, 0});
    // The head space is a view of its own while the level's flow stays in "Interaction".
    panel.AddComponent<ViewMoment>();
    auto* p = &panel.transform();
    PanelProp("l083_head_space_pink", p, {0, 0, 0}, {36, 20}, 110, Color(0.93f, 0.72f, 0.78f, 1));
    auto& inside = Place("HeadSpaceInside", p, {0, -kHeadSpaceDrop, 0});
    auto* in = &inside.transform();

    BuildHeadSpaceBackground(in);
    BuildHeadSpaceSkull(in);
    BuildHeadSpaceExit(in);

    // The puzzle, under the level controller's object (hidden with it once Adam is back in the room).
    auto& game = Place("HeadSpaceGame", in, {0, 0, 0});
    auto* g = &game.transform();
    auto& blabberHead = BuildBlabberHead(g);
    BuildRightEar(g);
    auto& brain = BuildHeadSpaceBrain(g);
    auto& emitter = BuildWordEmitter(g, blabberHead);
    BuildHeadSpaceLevel(game, emitter, brain);
    BuildHeadSpaceCursor(in);
    KeepInPanel(panel);
    (void)flow;
    return *p;
}

// The escape: Adam crawling out through the hall, Vickey's anger bubble.
engine::Transform& BuildEscapePanel(engine::Transform* panels) {
    auto& panel = Place("EscapeCutscene", panels, {0, 0, 0});
    auto* p = &panel.transform();
    PanelProp("l083_escape_hall_beige", p, {0, 0, 0}, {36, 20}, 115, Color(0.85f, 0.78f, 0.66f, 1));
    PanelProp("l083_escape_hall_floor", p, {0, -6.5f, 0}, {36, 5.0f}, 116, Color(0.6f, 0.45f, 0.3f, 1));
    PanelProp("l083_escape_front_door_brown", p, {-11.0f, -1.5f, 0}, {3.6f, 7.0f}, 116, Color(0.5f, 0.32f, 0.2f, 1));
    auto& escaper = Place("EscapingAdam", p, {3.0f, -5.0f, 0});
    auto& figure = Place("EscapingAdamFigure", &escaper.transform(), {0, 0, 0});
    PanelProp("l083_escape_adam_body_white", &figure.transform(), {0, 0, 0}, {2.0f, 1.2f}, 118, Color(1.0f, 0.96f, 0.88f, 1));
    PanelProp("l083_escape_adam_head_skin", &figure.transform(), {-1.3f, 0.5f, 0}, {1.2f, 1.1f}, 119, kSkin);
    auto escapeClip = Clip("Escape", 2.0f, false);
    escapeClip->SetCurve("EscapingAdamFigure", P::LocalPositionX, {{0.0f, 0.0f}, {2.0f, -11.0f}});
    auto reset = Clip("Reset", 0.2f, false);
    reset->SetCurve("EscapingAdamFigure", P::LocalPositionX, {{0.0f, 0.0f}, {0.2f, 0.0f}});
    States(escaper, "L083Escape", Clip("EscapeIdle", 1.0f, true), {{escapeClip, false}, {reset, true}});
    auto& bubble = Scenes::Templates::MangaBubble("AngerBubble", p, {5.0f, 1.2f, 0}, {7.0f, 3.0f}, 130,
                                                  {.prefix = "l083_anger", .ink = Color(0.75f, 0.1f, 0.1f, 1), .sortingLayer = "Front"});
    PlainArea("l083_anger_bubble_mark_red", bubble.InBubbleContainer(), {0, 0.2f, 0}, {0.5f, 1.6f}, Color(0.8f, 0.1f, 0.1f, 1), 133);
    PlainArea("l083_anger_bubble_dot_red", bubble.InBubbleContainer(), {0, -1.0f, 0}, {0.5f, 0.5f}, Color(0.8f, 0.1f, 0.1f, 1), 133);
    KeepInPanel(panel);
    auto& escape = panel.AddComponent<EscapeController>();
    escape.escapeAnimator = escaper.GetComponent<engine::Animator>();
    escape.angerBubble = &bubble;
    return *p;
}

void BuildLevel() {
    // The rows below (and the head space's ray and contact rows) hold for this level only: the
    // flow puts the ones before back when it goes.
    const auto collisionMasksBefore = L083LevelFlow::CurrentCollisionMasks();
    for (int layer = 0; layer < 32; ++layer)
        engine::Physics2D::IgnoreLayerCollision(Layer::LayerId::TableTopStuffOnly, layer, layer != Layer::LayerId::TableTopStuffOnly);

    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L083LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L083LevelFlow>();
    flow.collisionMasksBefore = collisionMasksBefore;
    flow.collisionMasksKept = true;
    Scenes::Templates::ConfigureLevelFlow(flow, {"L083_A0", "L083_A1", "L083_A2", "L083_A3"});

    // ---- the camera, the page and the two panels (the cutscenes on the right)
    auto rig = Scenes::Templates::AddLevelCameraRig(kRoomCameraSize, Color(0.93f, 0.92f, 0.88f, 1));
    rig.frame->tilt = 0.25f;
    rig.frame->maskMeshL = &Scenes::Templates::PanelMask("MaskMeshL", false, rig.frame->transform(), kRoomPanel);
    rig.frame->maskMeshR = &Scenes::Templates::PanelMask("MaskMeshR", true, rig.frame->transform(), kCutscenePanel);
    Scenes::Templates::AddLevelPage(rig, flow);
    // The page opens on the intro panel, whole.
    rig.frame->SetClipValue(0.0f);
    auto& roomCam = Scenes::Templates::AddVirtualCamera(rig, "VcamRoom", kRoomCamera, kRoomCameraSize);
    roomCam.SetPriority(10);
    auto profile = std::make_shared<engine::NoiseProfile>();
    profile->positionX = {{2.1f, 0.25f}, {5.3f, 0.1f}};
    profile->positionY = {{1.7f, 0.25f}, {4.9f, 0.1f}};
    auto& noise = roomCam.AddPipelineComponent<engine::MultiChannelNoise>();
    noise.SetProfile(profile);
    noise.SetAmplitudeGain(0);
    noise.SetFrequencyGain(0);
    auto& endingCam = Scenes::Templates::AddVirtualCamera(rig, "VcamEnding", kEndingCamera, kEndingCameraSize);
    endingCam.SetPriority(20);
    endingCam.gameObject().SetActive(false);
    flow.interactionCam = &roomCam;
    flow.endingCam = &endingCam;

    // ---- the room and what is in it
    auto& room = engine::GameObject::Create("Room");
    auto* roomT = &room.transform();
    BuildRoom(roomT);
    BuildCabinet(roomT);
    BuildCrackZone(roomT);
    BuildVickey(roomT);
    BuildJulia(roomT);
    BuildAdam();

    // ---- the cutscene panels, lined up with the room camera's place at rest
    auto& panels = Place("CutscenePanels", nullptr, {kRoomCamera.x, kRoomCamera.y, 0});
    auto& manager = panels.AddComponent<CutsceneManagerController>();
    manager.interactionCam = &roomCam;
    manager.introCutscene = &BuildIntroPanel(&panels.transform());
    manager.headSpaceCutscene = &BuildHeadSpacePanel(&panels.transform(), flow);
    manager.escapeCutscene = &BuildEscapePanel(&panels.transform());
    // The panels are the cutscene view of every split; the level's splits are all single-frame,
    // so the view stays at its place (the move still takes the split's time).
    flow.cutsceneControl.cutscene1 = &panels.transform();
    flow.cutsceneControl.cutscene1EndX = kRoomCamera.x;
}

}  // namespace

MOMENTS_LEVEL_SCENE("L083") { BuildLevel(); }
