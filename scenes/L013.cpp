// "L013": the school award ceremony in the gym hall. The stage runs across the top of the view
// (the principal and the podium on its left, the award spot in the middle, the winner platform
// on its right); below it the hall floor with the audience benches, where two nominees sit with
// their backs to the camera and Adam stands in his gym clothes. The stage spotlight's beam rests
// above the floor and searches the hall three times: it calls the left nominee, then the right
// one, and on the third search it looks for Adam on the award spot. The audience sits on the two
// benches (four special members among the back bench), a fence with a gate closes off the hall's
// right corner, a door on the stage's left leads up to the catwalk along the back of the stage,
// where the light's grab point hangs; riding the light, the catwalk's view shows in the lower
// right panel (scenes/L013/L013Hall.cpp). The celebration shows at "End".
//
// The flow runs the five level states: "Entry" goes to "Introduction" on the load, the graph moves
// "Introduction" to "Interaction" at once and "End" to "Exit" after kEndToExit seconds; Adam's
// podium walk sends "End".
//
// Layout (world units; the view is 32 x 18 around the origin, the frame 31 x 17): the stage from
// y 0.4 up, its front edge at y 0.4; the award spot at (0, 1.6); the podium at (-3.5, 2.6); the
// winner platform from x 4.5 to 8.5 at y 1; the benches at y -3.2; Adam starts at (0, -6); the doors at
// x -11.5 (the stage's at y 1.6, the catwalk's at y 5.4); the catwalk's walkway at y 4.4 from x
// -12.5 to 3.5 with the grab point at x 0.5; the special members at x -10, -2.5, 2.5 and 10 on
// the back bench; the fence at x 13. The beam rests
// at (0, -1); the searches start at (-9, -3), (1.5, -3) and (-2.5, 1.6) and sweep onto the left
// nominee (-6, -3), the right nominee (4.5, -3) and the award spot. No art exists: every picture
// is a stand-in named after what it shows, the figures are skeletons drawn with stand-in parts.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Mover/DefaultSpineFreeMoverController.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/Common/Utils/SpineUtils/OverrideSpineMaterial.h"
#include "Codes/Levels/L013/Container/ViewController/CeremonyStageControllers.h"
#include "Codes/Levels/L013/Container/ViewController/NomineeController.h"
#include "Codes/Levels/L013/Container/ViewController/PrincipalController.h"
#include "Codes/Levels/L013/Container/ViewController/SpotlightController.h"
#include "Codes/Levels/L013/Gameplay/SpotlightTriggerLocator.h"
#include "Codes/Levels/L013/Interaction/WaitForAwardInteractables.h"
#include "Codes/Levels/L013/L013LevelFlow.h"
#include "Codes/Levels/L013/WaitForAwardMainActorController.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "Codes/Modules/InteractableSystem/Actors/InteractableActor.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/camera/CameraPipeline.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavAgent2D.h"
#include "engine/navigation/NavMap2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "scenes/Templates/HintBubble.h"
#include "scenes/L013/L013Hall.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PlayerHand.h"

namespace {

using namespace Codes::Levels::L013;
using namespace Codes::Levels::L013::Container;
using namespace Codes::Levels::L013::Container::ViewController;
using namespace Codes::Levels::L013::Gameplay;
using namespace Codes::Levels::L013::Interaction;
using namespace Scenes::Templates::BuilderNames;
using TableSpine = Codes::Levels::Common::Characters::Spine::TableAnimSpineController;

constexpr float kEndToExit = 3.0f;
// The figures' feet lie this far below their object's origin.
constexpr float kFeet = -1.0f;
constexpr float kBenchY = -3.2f;
const engine::Vector3 kBeamHome{0, -1.0f, 0};
const engine::Vector3 kAwardSpot{0, 1.6f, 0};
const engine::Vector3 kNomineeSeat[2] = {{-6.0f, kBenchY, 0}, {4.5f, kBenchY, 0}};
// Adam's feet on the hall floor: a small solid circle just under his drawn feet, on the catwalk's
// layer (it meets only itself and water), held by the hall's walls. Below the drawn feet it stays
// clear of the catwalk's door and light while he walks up there.
constexpr float kFeetCircleY = kFeet - 0.25f;
constexpr float kFeetCircleRadius = 0.1f;
// Where the feet circle may go on the floor and the stage: the whole of Adam stays in the frame,
// and the stage ends under the catwalk (his feet on the catwalk stand above the top wall).
constexpr float kHallFeetLeft = -14.5f, kHallFeetRight = 14.5f, kHallFeetBottom = -8.0f, kHallFeetTop = 2.5f;
const engine::Vector3 kSearchStart[3] = {{-9.0f, -3.0f, 0}, {1.5f, -3.0f, 0}, {-2.5f, 1.6f, 0}};
// Each sweep ends where its search calls: on the nominee's body, on the award spot.
const engine::Vector3 kSearchEnd[3] = {{-6.0f, kBenchY + 0.2f, 0}, {4.5f, kBenchY + 0.2f, 0}, {0.0f, 1.6f, 0}};
constexpr float kSweepTime = 2.0f;

std::shared_ptr<const engine::SkeletonData> Skeleton(const char* name) {
    try {
        return engine::SkeletonData::Load(name);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("L013: a figure is drawn as a stand-in: ") + e.what());
        return nullptr;
    }
}

// A skeleton on a new child `name` of `owner`, its feet at the owner's kFeet.
engine::SkeletonAnimation* Skin(engine::GameObject& owner, const std::string& name, const char* skeleton, const char* skin,
                                const char* clip, int sortingOrder, float scale = 1.3f) {
    auto data = Skeleton(skeleton);
    auto& look = Place(name, &owner.transform(), {0, kFeet, 0});
    look.transform().SetLocalScale({scale, scale, 1});
    if (!data) {
        AddProp(std::string("l013_") + skin, &look.transform(), {0, 1.0f, 0}, {0.9f, 2.0f}, sortingOrder);
        return nullptr;
    }
    auto& animation = look.AddComponent<engine::SkeletonAnimation>();
    animation.SetSkeletonData(data);
    animation.SetInitialSkin(skin);
    animation.SetInitialAnimation(clip, true);
    animation.SetSortingLayerName(Brinvale::Constants::SortingLayerName::Default);
    animation.SetSortingOrder(sortingOrder);
    return &animation;
}

template <class TController>
TController* Figure(engine::GameObject& owner, const char* skeleton, const char* skin, int sortingOrder, const char* clip = "Idle") {
    auto* animation = Skin(owner, "Look", skeleton, skin, clip, sortingOrder);
    if (!animation) return nullptr;
    auto& controller = animation->gameObject().AddComponent<TController>();
    controller.skeletonAnimation = animation;
    controller.spineCharacterConfigDataKey = "Default";
    return &controller;
}

engine::Rigidbody2D& FloatingBody(engine::GameObject& go, float drag = 0.0f) {
    auto& body = go.AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0);
    body.SetFreezeRotation(true);
    body.SetDrag(drag);
    return body;
}

engine::SpringJoint2D& HomeSpring(engine::GameObject& go, const engine::Vector3& at) {
    auto& spring = go.AddComponent<engine::SpringJoint2D>();
    spring.SetAutoConfigureConnectedAnchor(false);
    spring.SetConnectedAnchor({at.x, at.y});
    spring.SetAutoConfigureDistance(false);
    spring.SetDistance(0.05f);
    spring.SetFrequency(3);
    spring.SetDampingRatio(1);
    return spring;
}

engine::Transform& Point(const std::string& name, engine::Transform* parent, const engine::Vector3& p) {
    return Place(name, parent, p).transform();
}

// The spotlight's animation: a resting state that writes nothing, one sweep per search (the beam
// from the search's start to where it calls), a standing state and the return sweep, which moves
// nothing (the beam goes home by its own tween afterwards).
std::shared_ptr<engine::AnimatorController> SpotlightAnimation() {
    auto controller = std::make_shared<engine::AnimatorController>("L013StageSpotlight");
    for (const char* t : {"DoMove1", "DoMove2", "DoMove3"}) controller->AddParameter(t, engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    auto& rest = layer.AddState("Rest");
    auto still = [](const char* name, float length) {
        auto clip = std::make_shared<engine::AnimationClip>(name, length, false);
        clip->SetCurve("SweepMarker", engine::AnimatedProperty::LocalPositionZ, {{0.0f, 0.0f}, {length, 0.0f}});
        return clip;
    };
    auto& hold = layer.AddState("Stand", still("Stand", 0.1f));
    auto& back = layer.AddState("ReturnSweep", still("ReturnSweep", 1.0f));
    back.AddBehaviour<SpotlightAnimatorStateBehavior>(true);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "DoMove" + std::to_string(i + 1);
        auto sweep = std::make_shared<engine::AnimationClip>(name, kSweepTime, false);
        const engine::Vector3 a = kSearchStart[i], b = kSearchEnd[i];
        // Along, past the mark and back onto it.
        const engine::Vector3 over = b + (b - a) * 0.25f;
        sweep->SetCurve("Beam", engine::AnimatedProperty::LocalPositionX, {{0.0f, a.x}, {kSweepTime * 0.7f, over.x}, {kSweepTime, b.x}});
        sweep->SetCurve("Beam", engine::AnimatedProperty::LocalPositionY, {{0.0f, a.y}, {kSweepTime * 0.7f, over.y}, {kSweepTime, b.y}});
        auto& state = layer.AddState(name, sweep);
        state.AddBehaviour<SpotlightAnimatorStateBehavior>(false);
        rest.AddTransition(name).If(name).duration = 0.0f;
        auto& out = state.AddTransition("Stand");
        out.hasExitTime = true;
        out.exitTime = 1.0f;
        out.duration = 0.0f;
    }
    auto& toBack = hold.AddTransition("ReturnSweep");
    toBack.hasExitTime = true;
    toBack.exitTime = 1.0f;
    toBack.duration = 0.0f;
    auto& toRest = back.AddTransition("Rest");
    toRest.hasExitTime = true;
    toRest.exitTime = 1.0f;
    toRest.duration = 0.0f;
    return controller;
}

// The podium's animation: each drop trigger lifts the lid and leads to the pull-out, whose exit
// shows the trophy.
std::shared_ptr<engine::AnimatorController> PodiumAnimation() {
    auto controller = std::make_shared<engine::AnimatorController>("L013Podium");
    auto& layer = controller->AddLayer("Base Layer");
    auto& idle = layer.AddState("Closed");
    auto pull = std::make_shared<engine::AnimationClip>("PullOut", 0.5f, false);
    pull->SetCurve("Lid", engine::AnimatedProperty::LocalPositionY, {{0.0f, 0.9f}, {0.5f, 0.75f}});
    auto& pullOut = layer.AddState("PullOut", pull);
    pullOut.AddBehaviour<PodiumAnimatorStateBehavior>();
    auto& close = pullOut.AddTransition("Closed");
    close.hasExitTime = true;
    close.exitTime = 1.0f;
    close.duration = 0.0f;
    for (const char* t : {"DropBronze", "DropSilver", "DropGold"}) {
        controller->AddParameter(t, engine::AnimatorControllerParameterType::Trigger);
        auto drop = std::make_shared<engine::AnimationClip>(t, 0.8f, false);
        drop->SetCurve("Lid", engine::AnimatedProperty::LocalPositionY, {{0.0f, 0.75f}, {0.8f, 0.9f}});
        auto& state = layer.AddState(t, drop);
        idle.AddTransition(t).If(t).duration = 0.0f;
        auto& next = state.AddTransition("PullOut");
        next.hasExitTime = true;
        next.exitTime = 1.0f;
        next.duration = 0.0f;
    }
    return controller;
}

// The light's cone hangs from the lamp's track under the catwalk down to its pool, wherever the
// beam stands: it is stretched each frame between the two (a cone from above the frame's top
// would run behind the goal title).
constexpr float kConeTopY = Scenes::L013::kCatwalkFeetY + 0.6f;
constexpr float kConeLength = 12.0f;  // the cone picture's height

class BeamCone : public engine::Component {
public:
    ENGINE_TYPE_NAME(BeamCone)

    engine::Transform* beam = nullptr;

    void LateUpdate() override {
        if (!beam) return;
        const float length = std::max(0.5f, kConeTopY - beam->position().y);
        transform().SetLocalPosition({0, length * 0.5f, 0});
        transform().SetLocalScale({1, length / kConeLength, 1});
    }
};

SpotlightController& StageSpotlight() {
    auto& root = engine::GameObject::Create("StageSpotlight");
    auto& spotlight = root.AddComponent<SpotlightController>();
    Place("SweepMarker", &root.transform(), {0, 0, 0});
    auto& beam = Place("Beam", &root.transform(), kBeamHome);
    auto& body = FloatingBody(beam, 3.0f);
    spotlight.lightRigidbody = &body;
    spotlight.lightLocator = &beam.transform();
    // The pool of light on the floor and the cone from the lamp above it.
    AddProp("l013_spotlight_pool_yellow", &beam.transform(), {0, 0, 0}, {2.6f, 1.0f}, 12);
    auto& cone = AddProp("l013_spotlight_cone_light", &beam.transform(), {0, 6.0f, 0}, {5.0f, kConeLength}, 11);
    cone.gameObject().AddComponent<BeamCone>().beam = &beam.transform();
    cone.SetSharedMaterial(std::make_shared<engine::Material>());
    cone.material()->SetFloat("_EllipseWidth", 0.5f);
    auto color = cone.color();
    color.a = 0.45f;
    cone.SetColor(color);
    spotlight.coneRenderer = &cone;
    auto& main = Place("MainTrigger", &beam.transform(), {0, 0, 0});
    auto& mainCollider = main.AddComponent<engine::CircleCollider2D>();
    mainCollider.SetRadius(1.0f);
    mainCollider.SetIsTrigger(true);
    main.AddComponent<SpotlightTriggerLocator>().ownerSpotlight = &spotlight;
    spotlight.mainSpotlightTrigger = &mainCollider;
    auto& weak = Place("WeakTrigger", &beam.transform(), {0, 0, 0});
    auto& weakCollider = weak.AddComponent<engine::CircleCollider2D>();
    weakCollider.SetRadius(0.5f);
    weakCollider.SetIsTrigger(true);
    // The weak trigger carries no SpotlightTriggerLocator: a member startles at the touch of any
    // marked trigger, and the steered beam must hover over one before it finds it. Only the main
    // trigger, shown by the lock-on, finds members (and calls nominees and Adam).
    spotlight.weakSpotlightTrigger = &weakCollider;
    for (int i = 0; i < 3; ++i)
        spotlight.moveStartPos.emplace_back(&Point("SearchStart" + std::to_string(i + 1), &root.transform(), kSearchStart[i]));
    auto& animator = root.AddComponent<engine::Animator>();
    animator.SetController(SpotlightAnimation());
    spotlight.spotlightAnimator = &animator;
    spotlight.tweenSpeed = 8.0f;
    spotlight.adamControlXBounds = {-14.0f, 14.0f};
    spotlight.adamControlYBounds = {-7.5f, 3.5f};
    spotlight.baseFollowOffset = {0, 0.2f, 0};
    return spotlight;
}

TrophyInteractable& Trophy(const std::string& name, engine::Transform& podium, float x, ETrophyType type, const char* picture) {
    auto& go = Place(name, &podium, {x, 1.35f, 0});
    auto& trigger = Scenes::Templates::Trigger(go, {0.8f, 0.9f});
    auto& sprite = AddProp(picture, &go.transform(), {0, 0.1f, 0}, {0.5f, 0.7f}, 9);
    auto& trophy = go.AddComponent<TrophyInteractable>();
    trophy.trophyType = type;
    trophy.interactionTrigger = &trigger;
    trophy.trophyRenderer = &sprite;
    trophy.hintIconKeyName = "Grab";
    return trophy;
}

PodiumController& Podium() {
    auto& go = Place("Podium", nullptr, {-3.5f, 2.6f, 0});
    AddProp("l013_podium_wood", &go.transform(), {0, 0, 0}, {2.2f, 1.8f}, 6);
    AddProp("l013_podium_lid", &go.transform(), {0, 0.75f, 0}, {2.3f, 0.25f}, 7).gameObject().SetName("Lid");
    auto& podium = go.AddComponent<PodiumController>();
    auto& animator = go.AddComponent<engine::Animator>();
    animator.SetController(PodiumAnimation());
    podium.trophyAnimator = &animator;
    podium.bronzeTrophy = &Trophy("BronzeTrophy", go.transform(), -0.6f, ETrophyType::Bronze, "l013_trophy_bronze");
    podium.silverTrophy = &Trophy("SilverTrophy", go.transform(), 0.0f, ETrophyType::Silver, "l013_trophy_silver");
    podium.goldTrophy = &Trophy("GoldTrophy", go.transform(), 0.6f, ETrophyType::Gold, "l013_trophy_gold");
    return podium;
}

WinnerPlatformController& WinnerPlatform() {
    // Low on the stage, at its front edge: the winners' raised trophies stay below the sticker bar.
    auto& go = Place("WinnerPlatform", nullptr, {6.5f, 1.0f, 0});
    AddProp("l013_winner_platform_blue", &go.transform(), {0, 0, 0}, {4.0f, 1.0f}, 4);
    auto& platform = go.AddComponent<WinnerPlatformController>();
    for (int i = 0; i < 3; ++i) {
        const float x = -1.3f + 1.3f * i;
        platform.walkTargets.emplace_back(&Point("WalkTarget" + std::to_string(i + 1), &go.transform(), {x, -1.0f, 0}));
        platform.jumpTargets.emplace_back(&Point("JumpTarget" + std::to_string(i + 1), &go.transform(), {x, -0.1f, 0}));
        platform.platformOffsets.push_back(0.5f);
    }
    platform.nomineeContainer = &Point("Winners", &go.transform(), {0, 0, 0});
    return platform;
}

NomineeController& Nominee(const std::string& name, const engine::Vector3& seat, const char* skin, const char* backSkin,
                           engine::Transform& podiumTarget) {
    auto& go = Place(name, nullptr, seat);
    FloatingBody(go);
    auto& nominee = go.AddComponent<NomineeController>();
    nominee.springJoint = &HomeSpring(go, seat);
    nominee.navAgent = &go.AddComponent<engine::NavAgent2D>();
    nominee.navAgent->SetMaxSpeed(4.0f);
    auto& figure = Place("Figure", &go.transform(), {0, 0, 0});
    auto* back = Skin(figure, "BackSkeleton", "Nominee_SkeletonData", backSkin, "Idle_Back", 20);
    auto* front = Skin(figure, "WalkSkeleton", "Nominee_SkeletonData", skin, "Idle", 20);
    nominee.backSkeleton = back;
    nominee.walkSkeleton = front;
    if (back) {
        auto& spine = figure.AddComponent<TableSpine>();
        spine.skeletonAnimation = back;
        spine.spineCharacterConfigDataKey = "Default";
        nominee.spineController = &spine;
    }
    auto& swing = figure.AddComponent<Codes::Levels::Common::TweenAnim::IdleSwingControl>();
    swing.useLocalRotation = true;
    swing.rotateIntensity = {0, 0, 8};
    swing.rotateFrequency = 6;
    nominee.idleSwing = &swing;
    // The body on the nominee's own object: the spotlight recognises a nominee by it.
    auto& capsule = go.AddComponent<engine::CapsuleCollider2D>();
    capsule.SetSize({0.8f, 2.0f});
    capsule.SetIsTrigger(true);
    nominee.bodyCollider = &capsule;
    nominee.takeTrophyTrigger = &Area("TakeTrophyTrigger", &go.transform(), {0, 1.5f, 0}, {2.4f, 3.0f});
    nominee.podiumTarget = &podiumTarget;
    nominee.trophyContainer = front ? &Point("TrophyHold", &front->transform(), {0, 1.9f, 0}) : &Point("TrophyHold", &go.transform(), {0, 2.0f, 0});
    nominee.shadow = &AddProp("l013_shadow_grey", &go.transform(), {0, kFeet, 0}, {1.2f, 0.35f}, 3).transform();
    return nominee;
}

PrincipalController& Principal() {
    const engine::Vector3 home{-6.5f, 2.0f, 0};
    auto& go = Place("Principal", nullptr, home);
    FloatingBody(go);
    auto& principal = go.AddComponent<PrincipalController>();
    principal.springJoint = &HomeSpring(go, home);
    principal.polyNavAgent = &go.AddComponent<engine::NavAgent2D>();
    principal.polyNavAgent->SetMaxSpeed(3.0f);
    principal.spineController = Figure<TableSpine>(go, "Principal_SkeletonData", "Principal", 8);
    if (auto* spine = principal.spineController.get()) spine->SetFaceDirection(TableSpine::Direction::Left);
    principal.bodyCollider = &Area("PrincipalBody", &go.transform(), {0, 0, 0}, {0.9f, 2.2f});
    principal.reclaimTrophyTrigger = &Area("ReclaimTrophyTrigger", &go.transform(), {0, 0, 0}, {1.6f, 2.4f});
    principal.trophyContainer = &Point("TrophyHold", &go.transform(), {0.5f, 0.6f, 0});
    return principal;
}

void Hall() {
    auto& hall = engine::GameObject::Create("GymHall");
    AddProp("l013_hall_back_wall_cream", &hall.transform(), {0, 7.0f, 0}, {31, 4.0f}, -40);
    // On the back of the stage, under the catwalk: clear of the title and the sticker bar.
    AddProp("l013_award_banner_red", &hall.transform(), {1.0f, 3.5f, 0}, {6.0f, 1.0f}, -36);
    AddProp("l013_stage_curtain_left_purple", &hall.transform(), {-13.5f, 5.5f, 0}, {4, 7}, -38);
    AddProp("l013_stage_curtain_right_purple", &hall.transform(), {13.5f, 5.5f, 0}, {4, 7}, -38);
    AddProp("l013_stage_floor_wood", &hall.transform(), {0, 2.7f, 0}, {31, 4.6f}, -37);
    AddProp("l013_stage_front_edge_brown", &hall.transform(), {0, 0.3f, 0}, {31, 0.5f}, -36);
    AddProp("l013_hall_floor_gym_green", &hall.transform(), {0, -4.5f, 0}, {31, 9.0f}, -40);
    for (float y : {kBenchY - 0.9f, kBenchY - 3.4f})
        AddProp("l013_audience_bench_tan", &hall.transform(), {0, y, 0}, {26, 0.5f}, -30);
    AddProp("l013_award_spot_tape_yellow", &hall.transform(), kAwardSpot + engine::Vector3(0, -0.9f, 0), {1.6f, 0.3f}, -35);
    // Smaller than the beam's call trigger: wherever Adam touches the spot, the light standing on
    // it touches him.
    auto& spot = Area("AwardSpot", nullptr, kAwardSpot, {1.0f, 0.8f});
    spot.gameObject().AddComponent<AdamDesignatedStagePosLocator>();
    // The walkable hall: the floor and the stage, for the nominees and the principal.
    auto& map = Place("HallNavMap", nullptr, {0, 0, 0}).AddComponent<engine::NavMap2D>();
    map.SetOutline({{{-15.0f, -8.0f}, {15.0f, -8.0f}, {15.0f, 4.5f}, {-15.0f, 4.5f}}});
    // The hall's walls for Adam's feet (the catwalk's layer: nothing else of the hall meets
    // them). The sides reach up past the catwalk; the top wall's upper face lies under the feet
    // circle of Adam on the catwalk, so it holds him on the floor below and on the walkway above.
    const float r = kFeetCircleRadius;
    const float left = kHallFeetLeft - r, right = kHallFeetRight + r, bottom = kHallFeetBottom - r, top = kHallFeetTop + r;
    const float topWallHeight = (Scenes::L013::kCatwalkFeetY + kFeetCircleY - kFeet) - 2 * r - top;
    for (const auto& [name, at, size] :
         {std::tuple{"HallWallLeft", engine::Vector3{left - 0.5f, 0, 0}, engine::Vector2{1, 20}},
          std::tuple{"HallWallRight", engine::Vector3{right + 0.5f, 0, 0}, engine::Vector2{1, 20}},
          std::tuple{"HallWallFront", engine::Vector3{0, bottom - 0.5f, 0}, engine::Vector2{right - left + 2, 1}},
          std::tuple{"HallWallStageBack", engine::Vector3{0, top + topWallHeight / 2, 0}, engine::Vector2{right - left + 2, topWallHeight}}}) {
        auto& wall = Place(name, &hall.transform(), at);
        wall.SetLayer(Brinvale::Constants::LayerId::OnlySelfAndWater);
        wall.AddComponent<engine::BoxCollider2D>().SetSize(size);
    }
}

}  // namespace

MOMENTS_LEVEL_SCENE("L013") {
    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L013LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 0.0f, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L013LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L013_A0", "L013_A1", "L013_A2", "L013_A3"});

    // ---- cameras
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, engine::Color(0.93f, 0.9f, 0.82f, 1));
    Scenes::Templates::AddLevelPage(rig, flow, {.titleColor = {0.2f, 0.1f, 0.12f, 1}, .pageColor = {0.2f, 0.1f, 0.12f, 1}});
    auto& mainCam = Scenes::Templates::AddVirtualCamera(rig, "VcamHall", {0, 0, -10}, 9.0f);
    auto profile = std::make_shared<engine::NoiseProfile>();
    profile->positionX = {{2.1f, 0.25f}, {5.3f, 0.1f}};
    profile->positionY = {{1.7f, 0.25f}, {4.9f, 0.1f}};
    auto& noise = mainCam.AddPipelineComponent<engine::MultiChannelNoise>();
    noise.SetProfile(profile);
    noise.SetAmplitudeGain(0);
    noise.SetFrequencyGain(0);
    flow.mainCam = &mainCam;

    // ---- the hall, the stage and the ceremony
    Scenes::L013::SetCatwalkLayerRules();
    Hall();
    auto& spotlight = StageSpotlight();
    // The catwalk's view is the right panel while Adam rides the light (the 0.75 split); at
    // every other split it waits off to the right.
    flow.cutsceneControl.cutscene2 = &Scenes::L013::BuildCatwalk(rig.camera->transform(), spotlight);
    flow.cutsceneControl.cutscene2SplitX = 11.5f;
    flow.cutsceneControl.cutscene2EndX = 40.0f;
    Scenes::L013::BuildAudience();
    Scenes::L013::BuildFence();
    Scenes::L013::BuildCelebration();
    auto& podium = Podium();
    (void)podium;
    WinnerPlatform();
    Principal();
    auto& podiumTarget = Point("NomineePodiumTarget", nullptr, {-3.5f, 1.9f, 0});
    Nominee("NomineeAnn", kNomineeSeat[0], "Nominee_Ann", "Nominee_Ann_Back", podiumTarget);
    Nominee("NomineeBen", kNomineeSeat[1], "Nominee_Ben", "Nominee_Ben_Back", podiumTarget);

    // ---- Adam
    auto& adam = Place("Adam", nullptr, {0, -6.0f, 0});
    // One trigger: the award spot, the light and what Adam can touch all meet it.
    auto [body, adamCollider, input, mover, interactor] = Scenes::Templates::WalkingPlayer(adam, 0.6f);
    auto& feet = Place("AdamFeet", &adam.transform(), {0, kFeetCircleY, 0});
    feet.SetLayer(Brinvale::Constants::LayerId::OnlySelfAndWater);
    feet.AddComponent<engine::CircleCollider2D>().SetRadius(kFeetCircleRadius);
    auto& group = adam.AddComponent<engine::SortingGroup>();
    auto* adamSpine = Figure<Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController>(
        adam, "AdamGym_SkeletonData", "Adam_Young_Gym", 25);
    mover.spineController = adamSpine;
    auto& actor = adam.AddComponent<WaitForAwardMainActorController>();
    actor.inputController = &input;
    actor.moverController = &mover;
    actor.interactableActor = &interactor;
    actor.adamSortingGroup = &group;
    actor.shadow = &AddProp("l013_shadow_grey", &adam.transform(), {0, kFeet, 0}, {1.2f, 0.35f}, 2).transform();
    if (adamSpine)
        actor.overrideSpineMaterial =
            &adamSpine->gameObject().AddComponent<Codes::Levels::Common::Utils::SpineUtils::OverrideSpineMaterial>();
    actor.lightLocator = spotlight.lightLocator;
    actor.podiumWalkTarget = &Point("AdamPodiumTarget", nullptr, {-2.0f, 1.4f, 0});
    actor.trophyContainer = &Point("TrophyHold", &adam.transform(), {0, 1.7f, 0});
    actor.dropPoints.emplace_back(&Point("DropPointLeft", nullptr, {-8, -6, 0}));
    actor.dropPoints.emplace_back(&Point("DropPointMiddle", nullptr, {0, -5, 0}));
    actor.dropPoints.emplace_back(&Point("DropPointRight", nullptr, {8, -6, 0}));
}
