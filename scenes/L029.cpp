// "L029": the New Year countdown in the crowd. Night; a street seen from the side with the tower
// and its big screen and clock at the back, a crowd of figures, Adam in winter clothes with his
// friends Jessi, Peter and Dylan, the clear-view zone (a light patch on the pavement) and the
// open sewer. The frame is a pair of panels: the left one (split 1) shows the street while Adam
// walks; the right one (split near 0) the looking view — Adam from behind among the crowd's
// heads, the tower over them — and, from his fall on, the sewer with its ladder.
//
// The flow runs the five level states. The shared transition takes "Entry" to "Introduction";
// the flow itself moves to "Interaction" after its intro split and to "End" when the countdown
// tells it to; the graph moves "End" to "Exit" (kEndToExit later, after midnight's fireworks).
//
// "L029Long" is the same level with a short countdown (10 s) that starts 40 s after the scene,
// so it ends at 47 s instead of 87 s (time for a walk into the sewer and the climb out first).
//
// Layout: see scenes/L029/L029Scene.h. No art exists: every picture is a stand-in named after
// what it shows; Adam and the friends are skeletons drawn with stand-in parts.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Levels/Common/Characters/Spine/AdamDefaultSpineController.h"
#include "Codes/Levels/Common/FrameOutline/MaskMeshControl.h"
#include "Codes/Levels/Common/TweenAnim/IdleMotionControls.h"
#include "Codes/Levels/L029/Container/ViewController/AdamFriendControllers.h"
#include "Codes/Levels/L029/Container/ViewController/CountdownControllers.h"
#include "Codes/Levels/L029/Container/ViewController/LookingControllers.h"
#include "Codes/Levels/L029/L029LevelFlow.h"
#include "Codes/Levels/L029/WaitForCountdownMainActorController.h"
#include "Codes/Modules/InteractableSystem/Core/InteractableMoveTarget.h"
#include "engine/animator/AnimationClip.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/WorldText.h"
#include "scenes/L029/L029Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/PanelMask.h"
#include "scenes/Templates/PlayerHand.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L029;
using namespace Codes::Levels::L029::Container;
using namespace Codes::Levels::L029::Container::ViewController;
using namespace Scenes::L029;
using Codes::Modules::InteractableSystem::Core::InteractableMoveTarget;
using namespace Scenes::Templates::BuilderNames;
namespace Layer = Brinvale::Constants;
using Spine = Codes::Levels::Common::Characters::Spine::AdamDefaultSpineController;

constexpr float kEndToExit = 7.0f;
constexpr int kStreetPanel = 1, kLookPanel = 2;

// ---- the two panels: masks that mark a panel's pixels, and content drawn only inside one

const std::shared_ptr<engine::Material>& LookContent() {
    static auto m = Scenes::Templates::PanelContent(kLookPanel, "L029LookContent");
    return m;
}

// A stand-in picture of the looking panel (on the "Front" layer, drawn only in that panel).
engine::SpriteRenderer& LookProp(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                                 const Color& color = Color::white()) {
    auto& r = AddProp(name, parent, at, size, order);
    r.SetSharedMaterial(LookContent());
    r.SetSortingLayerName(Brinvale::Constants::SortingLayerName::Front);
    r.SetColor(color);
    return r;
}

engine::SpriteRenderer& Prop(const std::string& name, engine::Transform* parent, const Vector3& at, const Vector2& size, int order,
                             const Color& color = Color::white()) {
    auto& r = AddProp(name, parent, at, size, order);
    r.SetColor(color);
    return r;
}

// An animator whose triggers each lead, from any state, to a state that shows its own child
// (named after the trigger) and hides the others.
engine::Animator& ShowingAnimator(engine::GameObject& go, const std::string& name, const std::vector<const char*>& triggers) {
    auto controller = std::make_shared<engine::AnimatorController>(name);
    auto& layer = controller->AddLayer("Base Layer");
    auto rest = std::make_shared<engine::AnimationClip>(name + "_Rest", 1.0f, true);
    for (const char* t : triggers) rest->SetCurve(t, engine::AnimatedProperty::Active, {{0, 0}, {1, 0}});
    auto& first = layer.AddState(name + "_Rest", rest);
    std::vector<decltype(&first)> states{&first};
    for (const char* t : triggers) {
        controller->AddParameter(t, engine::AnimatorControllerParameterType::Trigger);
        auto clip = std::make_shared<engine::AnimationClip>(name + "_" + t, 1.0f, true);
        for (const char* other : triggers) clip->SetCurve(other, engine::AnimatedProperty::Active, {{0, other == t ? 1.0f : 0.0f}, {1, other == t ? 1.0f : 0.0f}});
        states.push_back(&layer.AddState(name + "_" + t, clip));
    }
    for (auto* from : states)
        for (const char* t : triggers) from->AddTransition(name + "_" + t).If(t);
    auto& animator = go.AddComponent<engine::Animator>();
    animator.SetController(controller);
    return animator;
}

engine::ParticleSystem& Burst(engine::GameObject& go, const Color& color, int count, float speed, float size, int order) {
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    ps.main.loop = false;
    ps.main.playOnAwake = false;
    ps.main.duration = 0.8f;
    ps.main.startLifetime = 0.8f;
    ps.main.startSpeed = speed;
    ps.main.startSize = size;
    ps.main.startColor = color;
    ps.main.maxParticles = count * 2;
    ps.emission.rateOverTime = 0.0f;
    ps.emission.bursts.push_back({0.0f, static_cast<float>(count)});
    ps.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps.shape.radius = 0.2f;
    ps.renderer().SetSortingOrder(order);
    return ps;
}

// A skeletal figure whose renderer has a material of its own (the sink's clip values).
Spine* Figure(engine::GameObject& owner, const char* skin, int order, engine::Renderer*& renderer) {
    auto* spine = Scenes::Templates::SkeletonFigure<Spine>(
        owner, {.level = "L029", .skeleton = "AdamWinter_SkeletonData", .skin = skin, .sortingOrder = order, .scale = 2.0f});
    renderer = nullptr;
    if (spine) {
        renderer = spine->gameObject().GetComponent<engine::SkeletonAnimation>();
        if (renderer) {
            auto m = std::make_shared<engine::Material>();
            m->SetFloat("_TopToBottom", 0.0f);
            renderer->SetMaterial(m);
        }
    }
    return spine;
}

// Adam's three friends: who, their winter skin, and where they stand at the start.
struct FriendSpec {
    const char* name;
    const char* skin;
    EAdamFriend which;
    float x;
};
const FriendSpec kFriends[] = {{"Jessi", "Jessi_Winter", EAdamFriend::Jessi, kJessiX},
                               {"Peter", "Peter_Winter", EAdamFriend::Peter, kPeterX},
                               {"Dylan", "Dylan_Winter", EAdamFriend::Dylan, kDylanX}};
// Their colours in the looking view and in the sewer.
const Color kFriendColors[] = {Color(0.91f, 0.12f, 0.55f, 1), Color(0.15f, 0.68f, 0.38f, 1), Color(0.95f, 0.61f, 0.07f, 1)};

// Who meets whom on the street.
void SetUpCollisions() {
    // The actors' triggers meet the street's zones (on Default); the adjacency trigger meets the
    // friends alone; nobody pushes anybody.
    const int player = Layer::LayerId::Player;
    const int def = Layer::LayerId::Default;
    for (int a : {player, kFriendLayer, kAdjacencyLayer})
        for (int b : {player, kFriendLayer, kAdjacencyLayer}) engine::Physics2D::IgnoreLayerCollision(a, b, true);
    engine::Physics2D::IgnoreLayerCollision(player, def, false);
    engine::Physics2D::IgnoreLayerCollision(kFriendLayer, def, false);
    engine::Physics2D::IgnoreLayerCollision(kAdjacencyLayer, def, true);
    engine::Physics2D::IgnoreLayerCollision(kAdjacencyLayer, kFriendLayer, false);
    // The street's end walls meet Adam and the friends' solid cores alone; the cores meet
    // nothing else (the friends' triggers keep meeting the street's zones).
    for (int layer = 0; layer < 32; ++layer) {
        engine::Physics2D::IgnoreLayerCollision(kStreetEndLayer, layer, layer != player && layer != kFriendCoreLayer);
        engine::Physics2D::IgnoreLayerCollision(kFriendCoreLayer, layer, layer != kStreetEndLayer);
    }
}

// The camera, the page and the two panels, with the street's and the tower's cameras.
Scenes::Templates::LevelCameraRig BuildCameraRig(L029LevelFlow& flow) {
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.1f, 0.12f, 0.25f, 1));
    rig.frame->maskMeshL = &Scenes::Templates::PanelMask("MaskMeshL", false, rig.frame->transform(), kStreetPanel);
    rig.frame->maskMeshR = &Scenes::Templates::PanelMask("MaskMeshR", true, rig.frame->transform(), kLookPanel);
    Scenes::Templates::AddLevelPage(rig, flow, {.titleColor = Color(0.9f, 0.9f, 0.95f, 1), .pageColor = Color(0.9f, 0.9f, 0.95f, 1)});
    rig.frame->SetClipValue(0.0001f);
    auto& streetCam = Scenes::Templates::AddVirtualCamera(rig, "VcamStreet", {0, kViewCentreY, -10}, 9.0f);
    streetCam.SetPriority(10);
    // The tower camera keeps the street camera's size: the looking view, which fills the frame
    // until the intro split and hangs before the camera, is laid out for that size (a closer
    // camera magnified it, its tower and screen under the title).
    auto& towerCam = Scenes::Templates::AddVirtualCamera(rig, "VcamTower", {kTower.x + 2.0f, 6.0f, -10}, 9.0f);
    towerCam.SetPriority(20);
    flow.towerCam = &towerCam.gameObject();
    return rig;
}

// The street at night: its sky, its pavement and the marks on it.
engine::GameObject& BuildStreet() {
    auto& street = engine::GameObject::Create("Street");
    Scenes::Templates::PlainArea("l029_night_sky_navy", &street.transform(), {0, 9, 0}, {40, 20}, Color(0.08f, 0.1f, 0.28f, 1), -60);
    Scenes::Templates::PlainArea("l029_pavement_grey", &street.transform(), {0, -2.5f, 0}, {40, 5}, Color(0.45f, 0.45f, 0.5f, 1), -50);
    Prop("l029_clear_view_patch_pale", &street.transform(), {(kClearViewFrom + kClearViewTo) / 2, 0.05f, 0}, {2, 0.3f}, -40,
         Color(0.95f, 0.95f, 0.7f, 1));
    Prop("l029_sewer_hole_black", &street.transform(), {kSewerFallX, 0.05f, 0}, {1.2f, 0.4f}, -40, Color(0.05f, 0.05f, 0.05f, 1));
    return street;
}

// The tower: its screen, the countdown digits and the clock. It ends (y 11) below the band of
// the level's title and stickers at the top of the frame, so the title stands on the sky.
void BuildTower(engine::GameObject& street, float startCountdownDelay, float countdownTime, std::vector<float> cheerIntervals) {
    auto& tower = Place("Tower", &street.transform(), kTower);
    Prop("l029_tower_concrete", &tower.transform(), {0, 5.5f, 0}, {6, 11}, -45, Color(0.35f, 0.35f, 0.42f, 1));
    auto& screen = Place("Screen", &tower.transform(), {0, 8.5f, 0});
    Prop("l029_screen_dark", &screen.transform(), {0, 0, 0}, {5, 3}, -44, Color(0.1f, 0.1f, 0.12f, 1));
    for (auto [child, color] : {std::pair{"StartAd", Color(0.2f, 0.7f, 0.9f, 1)}, std::pair{"StartCountdown", Color(0.1f, 0.2f, 0.5f, 1)},
                                std::pair{"NewYear", Color(0.95f, 0.8f, 0.2f, 1)}}) {
        auto& show = Place(child, &screen.transform(), {0, 0, 0});
        Prop(std::string("l029_screen_") + child, &show.transform(), {0, 0, 0}, {4.8f, 2.8f}, -43, color);
    }
    auto& screenAnimator = ShowingAnimator(screen, "L029Screen", {"StartAd", "StartCountdown", "NewYear"});
    auto& digits = Place("CountdownText", &screen.transform(), {0, 0, 0});
    auto& text = digits.AddComponent<engine::WorldText>();
    text.SetFontSize(20.0f);
    text.SetColor(Color(1, 1, 1, 1));
    text.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    text.SetSortingOrder(-42);
    auto& clock = Place("Clock", &tower.transform(), {0, 4.8f, 0});
    Prop("l029_clock_face_ivory", &clock.transform(), {0, 0, 0}, {2, 2}, -44, Color(0.95f, 0.93f, 0.85f, 1));
    auto& hand = Place("MinuteHandPivot", &clock.transform(), {0, 0, 0});
    Prop("l029_minute_hand_black", &hand.transform(), {0, 0.45f, 0}, {0.12f, 0.9f}, -43, Color(0.05f, 0.05f, 0.05f, 1));
    auto& lights = Place("Lights", &tower.transform(), {0, 10.6f, 0});
    auto& show = Place("Show", &lights.transform(), {0, 0, 0});
    Prop("l029_light_show_magenta", &show.transform(), {0, 0, 0}, {8, 1.0f}, -44, Color(1, 0.3f, 0.8f, 1));
    auto& lightAnimator = ShowingAnimator(lights, "L029Lights", {"Show"});
    auto& endingObject = Place("EndingParticles", &tower.transform(), {0, 10.5f, 0});
    auto& ending = Burst(endingObject, Color(1, 0.9f, 0.4f, 1), 30, 5.0f, 0.3f, -30);
    auto& countdown = tower.AddComponent<CountdownController>();
    countdown.countdownText = &text;
    countdown.endingParticles = {&ending};
    countdown.minuteHandPivot = &hand.transform();
    countdown.lightAnimator = &lightAnimator;
    countdown.screenAnimator = &screenAnimator;
    countdown.startCountdownDelay = startCountdownDelay;
    countdown.countdownTime = countdownTime;
    countdown.cheerIntervals = std::move(cheerIntervals);
}

// The crowd on the street: figures that cheer.
void BuildCrowd(engine::GameObject& street) {
    auto& crowd = Place("Crowd", &street.transform(), {0, 0, 0});
    const float crowdX[] = {-13, -11, -8, -5.5f, -1, 1, 4.5f, 8.5f, 10.5f, 13};
    for (int i = 0; i < 10; ++i) {
        auto& figure = Place("CrowdFigure" + std::to_string(i), &crowd.transform(), {crowdX[i], 0, 0});
        auto& body = Prop("l029_crowd_coat_" + std::to_string(i % 3), &figure.transform(), {0, 1.8f, 0}, {1.2f, 3.6f}, -20,
                          Color(0.3f + 0.15f * static_cast<float>(i % 3), 0.25f, 0.35f, 1));
        auto& swing = body.gameObject().AddComponent<Codes::Levels::Common::TweenAnim::IdleSwingControl>();
        swing.useLocalRotation = true;
        swing.rotateIntensity = {0, 0, 6.0f};
        auto& cheer = figure.AddComponent<CrowdFigureController>();
        cheer.swingControl = &swing;
    }
}

// The fireworks: five rockets in two bursts to three points over the tower. They go up in the
// looking view (midnight comes after "End", which looks over the crowd to the tower), drawn
// over its sky: the group moves there once that view is built (BuildLookingView), keeping these
// places, which are the looking view's own (the rockets rise from behind the crowd's heads, the
// bursts stay under the band of the title and the stickers).
engine::GameObject& BuildFireworks(engine::GameObject& street) {
    auto& sky = Place("Fireworks", &street.transform(), {0, 0, 0});
    std::vector<engine::Ref<engine::Transform>> targets;
    for (const Vector3& at : {Vector3{-9, 3.2f, 0}, Vector3{-4.5f, 4.2f, 0}, Vector3{5, 3.6f, 0}})
        targets.emplace_back(&Place("FireworkTarget", &sky.transform(), at).transform());
    const Color colors[] = {Color(1, 0.3f, 0.3f, 1), Color(0.3f, 1, 0.4f, 1), Color(0.4f, 0.6f, 1, 1), Color(1, 0.9f, 0.3f, 1),
                            Color(1, 0.4f, 1, 1)};
    for (int id = 1; id <= 5; ++id) {
        auto& rocket = Place("Rocket" + std::to_string(id), &sky.transform(), {-10.0f + 3.0f * static_cast<float>(id), -4.5f, 0});
        auto& trailObject = Place("Trail", &rocket.transform(), {0, 0, 0});
        auto& trail = trailObject.AddComponent<engine::ParticleSystem>();
        trail.main.playOnAwake = false;
        trail.main.loop = true;
        trail.main.startLifetime = 0.4f;
        trail.main.startSpeed = 0.5f;
        trail.main.startSize = 0.15f;
        trail.main.maxParticles = 24;
        trail.emission.rateOverTime = 30.0f;
        trail.renderer().SetSortingLayerName(Brinvale::Constants::SortingLayerName::Front);
        trail.renderer().SetSortingOrder(102);
        auto& blastObject = Place("Detonate", &rocket.transform(), {0, 0, 0});
        auto& blast = Burst(blastObject, Color::white(), 40, 4.0f, 0.25f, 102);
        blast.renderer().SetSortingLayerName(Brinvale::Constants::SortingLayerName::Front);
        auto& fw = rocket.AddComponent<FireworkController>();
        fw.fireworkId = id;
        fw.detonateParticles = &blast;
        fw.trailParticles = &trail;
        fw.detonateColor = colors[id - 1];
        fw.trailColor = Color(1, 0.85f, 0.6f, 1);
    }
    auto& launcher = sky.AddComponent<FireworkLauncherController>();
    launcher.burstOrders = {{{1, 2, 3}, targets}, {{4, 5, 1, 2, 3}, targets}};
    return sky;
}

// The street's zones, and its two ends: walls (on Default) that keep Adam and his friends in
// the view.
void BuildStreetZones(engine::GameObject& street) {
    auto& clear = Scenes::Templates::Area("ClearViewZone", &street.transform(), {(kClearViewFrom + kClearViewTo) / 2, 1.0f, 0},
                                          {kClearViewTo - kClearViewFrom, 2.0f});
    clear.gameObject().AddComponent<Gameplay::ClearViewTriggerLocator>();
    auto& sewerArea = Scenes::Templates::Area("SewerFallTrigger", &street.transform(), {(kSewerFrom + kSewerTo) / 2, 1.0f, 0},
                                              {kSewerTo - kSewerFrom, 2.0f});
    auto& fallPoint = Place("SewerFallPoint", &street.transform(), {kSewerFallX, 0, 0});
    auto& fallTarget = fallPoint.AddComponent<InteractableMoveTarget>();
    fallTarget.moveTarget = &fallPoint.transform();
    fallTarget.moveSpeed = 3.0f;
    sewerArea.gameObject().AddComponent<Gameplay::SewerFallTriggerLocator>().moveTarget = &fallTarget;

    for (float side : {-1.0f, 1.0f}) {
        auto& wall = Place(side < 0 ? "StreetEndLeft" : "StreetEndRight", &street.transform(), {side * (kStreetEndX + 0.5f), 4.0f, 0});
        wall.SetLayer(kStreetEndLayer);
        wall.AddComponent<engine::BoxCollider2D>().SetSize({1.0f, 12.0f});
    }
}

// Adam, walking on the street, with the trigger that finds his friends beside him.
Scenes::Templates::WalkingPlayerParts BuildAdam() {
    auto& adam = Place("Adam", nullptr, kAdamStart);
    auto parts = Scenes::Templates::WalkingPlayer(adam, 0.4f);
    parts.collider.SetOffset({0, 1.0f});
    engine::Renderer* adamRenderer = nullptr;
    auto* adamSpine = Figure(adam, WaitForCountdownMainActorController::kWalkSkin, 40, adamRenderer);
    parts.mover.spineController = adamSpine;
    auto& capsule = adam.AddComponent<engine::CapsuleCollider2D>();
    capsule.SetSize({0.9f, 3.4f});
    capsule.SetOffset({0, 1.7f});
    auto& adjacency = Place("FriendAdjacency", &adam.transform(), {0, 0, 0});
    adjacency.SetLayer(kAdjacencyLayer);
    auto& adjacencyBox = Scenes::Templates::Trigger(adjacency, {8.0f, 2.0f});
    adjacencyBox.SetOffset({0, 1.0f});
    auto& exitPos = Place("SewerExitPos", nullptr, {kSewerTo + 1.5f, 0, 0});
    auto& actor = adam.AddComponent<WaitForCountdownMainActorController>();
    actor.inputController = &parts.input;
    actor.moverController = &parts.mover;
    actor.interactableActor = &parts.interactor;
    actor.meshRenderer = adamRenderer;
    actor.capsuleCollider2D = &capsule;
    actor.sewerExitPos = &exitPos.transform();
    actor.friendAdjacencyTrigger = &adjacencyBox;
    return parts;
}

// The friends, walking with Adam's input.
void BuildFriends(const Scenes::Templates::WalkingPlayerParts& parts) {
    for (const auto& f : kFriends) {
        auto& go = Place(f.name, nullptr, {f.x, 0, 0});
        go.SetLayer(kFriendLayer);
        auto& body = Scenes::Templates::FloatingBody(go, 4.0f);
        body.SetFreezeRotation(true);
        auto& friendCapsule = go.AddComponent<engine::CapsuleCollider2D>();
        friendCapsule.SetSize({0.5f, 2.0f});
        friendCapsule.SetOffset({0, 1.0f});
        friendCapsule.SetIsTrigger(true);
        // A small solid core that the street's end walls stop (on a layer that meets them alone).
        auto& coreObject = Place("Core", &go.transform(), {0, 1.0f, 0});
        coreObject.SetLayer(kFriendCoreLayer);
        coreObject.AddComponent<engine::CircleCollider2D>().SetRadius(0.25f);
        auto& mover = go.AddComponent<Codes::Levels::Common::Characters::Mover::DefaultSpineFreeMoverController>();
        mover.rb2d = &body;
        mover.moveSpeed = parts.mover.moveSpeed;
        engine::Renderer* r = nullptr;
        auto* spine = Figure(go, f.skin, 38, r);
        mover.spineController = spine;
        auto& controller = go.AddComponent<AdamFriendController>();
        controller.inputController = &parts.input;
        controller.moverController = &mover;
        controller.animSpineController = spine;
        controller.meshRenderer = r;
        controller.capsuleCollider2D = &friendCapsule;
        controller.adamFriend = f.which;
    }
}

// The looking view, hung before the camera in the right panel; the fireworks move into it.
void BuildLookingView(Scenes::Templates::LevelCameraRig& rig, L029LevelFlow& flow, engine::GameObject& sky) {
    auto& lookRoot = Place("LookingView", &rig.camera->transform(), {0, 0, 10});
    auto& jump = Place("JumpGroup", &lookRoot.transform(), {0, 0, 0});
    auto& move = Place("MoveGroup", &jump.transform(), {0, 0, 0});
    LookProp("l029_look_sky_navy", &move.transform(), {0, 2, 0}, {40, 24}, 100, Color(0.12f, 0.14f, 0.35f, 1));
    // The tower ends 4 below the view's top edge, clear under the title (which grows at "End"),
    // its screen below that.
    LookProp("l029_look_tower_grey", &move.transform(), {0, -0.5f, 0}, {5, 11}, 101, Color(0.4f, 0.4f, 0.48f, 1));
    LookProp("l029_look_screen_blue", &move.transform(), {0, 2.5f, 0}, {4, 2.4f}, 102, Color(0.2f, 0.5f, 0.9f, 1));
    auto& crowdGroup = Place("CrowdGroup", &move.transform(), {0, -6.5f, 0});
    for (int i = 0; i < 9; ++i)
        LookProp("l029_look_head_" + std::to_string(i % 3), &crowdGroup.transform(), {-12.0f + 3.0f * static_cast<float>(i), 0, 0},
                 {2.6f, 3.4f}, 103, Color(0.25f + 0.1f * static_cast<float>(i % 3), 0.2f, 0.22f, 1));
    auto& friendGroup = Place("FriendGroup", &lookRoot.transform(), {0, -7.0f, 0});
    engine::Transform* roots[3];
    engine::SpriteRenderer* sprites[3];
    for (int i = 0; i < 3; ++i) {
        auto& root = Place(std::string("Look") + kFriends[i].name, &friendGroup.transform(), {0, 0, 0});
        roots[i] = &root.transform();
        sprites[i] = &LookProp(std::string("l029_look_friend_") + kFriends[i].name, &root.transform(), {0, 1, 0}, {2.2f, 4}, 104, kFriendColors[i]);
    }
    LookProp("l029_look_adam_back_red", &lookRoot.transform(), {0, -6, 0}, {3, 5}, 105, Color(0.75f, 0.22f, 0.17f, 1));
    sky.transform().SetParent(&move.transform(), false);
    // The split moves the looking view's root along x to where it already is: the split lasts
    // its time (the flow's splits are awaited), the view itself stays put in its panel.
    flow.cutsceneControl.cutscene1 = &lookRoot.transform();
    flow.cutsceneControl.cutscene1SplitX = 0.0f;
    flow.cutsceneControl.cutscene1EndX = 0.0f;
    auto& looking = lookRoot.AddComponent<LookingController>();
    looking.jumpGroup = &jump.transform();
    looking.moveGroup = &move.transform();
    looking.crowdGroup = &crowdGroup.transform();
    looking.friendGroup = &friendGroup.transform();
    looking.lookRotation = 4.0f;
    looking.lookXDist = 4.0f;
    looking.lookYDist = 0.6f;
    looking.lookTweenTime = 0.3f;
    looking.shiftMult = 0.3f;
    looking.clearViewCrowdY = -10.0f;
    auto& friendLook = lookRoot.AddComponent<AdamFriendInLookingController>();
    friendLook.jessiRoot = roots[0];
    friendLook.peterRoot = roots[1];
    friendLook.dylanRoot = roots[2];
    friendLook.jessiRenderer = sprites[0];
    friendLook.peterRenderer = sprites[1];
    friendLook.dylanRenderer = sprites[2];
}

// The sewer, hung before the looking view in the same panel.
void BuildSewer(Scenes::Templates::LevelCameraRig& rig) {
    auto& sewer = Place("Sewer", &rig.camera->transform(), {0, 0, 9});
    auto& sewerView = Place("SewerView", &sewer.transform(), {0, 0, 0});
    LookProp("l029_sewer_wall_moss", &sewerView.transform(), {0, 0, 0}, {40, 24}, 200, Color(0.2f, 0.28f, 0.18f, 1));
    LookProp("l029_sewer_water_murky", &sewerView.transform(), {0, -7, 0}, {40, 4}, 201, Color(0.25f, 0.35f, 0.3f, 1));
    auto& ladderSpot = Place("Ladder", &sewerView.transform(), {5, 0, 0});
    LookProp("l029_sewer_ladder_rust", &ladderSpot.transform(), {0, 0, 0}, {1.6f, 14}, 202, Color(0.55f, 0.3f, 0.15f, 1));
    auto& sewerAdam = Place("SewerAdam", &sewerView.transform(), {-4, -4, 0});
    LookProp("l029_sewer_adam_red", &sewerAdam.transform(), {0, 0, 0}, {1.6f, 3.4f}, 205, Color(0.75f, 0.22f, 0.17f, 1));
    auto sewerController = std::make_shared<engine::AnimatorController>("L029Sewer");
    auto& sewerLayer = sewerController->AddLayer("Base Layer");
    auto clipAt = [&](const char* n, float fromX, float toX, float fromY, float toY, float len) {
        auto c = std::make_shared<engine::AnimationClip>(std::string("L029Sewer_") + n, len, false);
        c->SetCurve("SewerView/SewerAdam", engine::AnimatedProperty::LocalPositionX, {{0, fromX}, {len, toX}});
        c->SetCurve("SewerView/SewerAdam", engine::AnimatedProperty::LocalPositionY, {{0, fromY}, {len, toY}});
        return c;
    };
    auto& farState = sewerLayer.AddState("Far", clipAt("Far", -4, -4, -4, -4, 1));
    auto& approach = sewerLayer.AddState("Approach", clipAt("Approach", -4, 4, -4, -4, 2.5f));
    auto& backpedal = sewerLayer.AddState("Backpedal", clipAt("Backpedal", 4, -4, -4, -4, 3));
    auto& climb = sewerLayer.AddState("Climb", clipAt("Climb", 4, 4, -4, 8, 4.5f));
    for (const char* t : {SewerController::kReset, SewerController::kApproachLadder, SewerController::kBackpedal, SewerController::kClimbLadder})
        sewerController->AddParameter(t, engine::AnimatorControllerParameterType::Trigger);
    for (auto* s : {&farState, &approach, &backpedal, &climb}) {
        s->AddTransition("Far").If(SewerController::kReset);
        s->AddTransition("Approach").If(SewerController::kApproachLadder);
        s->AddTransition("Backpedal").If(SewerController::kBackpedal);
        s->AddTransition("Climb").If(SewerController::kClimbLadder);
    }
    auto& sewerAnimator = sewer.AddComponent<engine::Animator>();
    sewerAnimator.SetController(sewerController);
    engine::Transform* banished[3];
    for (int i = 0; i < 3; ++i) {
        auto& b = Place(std::string("Banished") + kFriends[i].name, &sewerView.transform(), {-9.0f + 1.8f * static_cast<float>(i), -5, 0});
        LookProp(std::string("l029_sewer_friend_") + kFriends[i].name, &b.transform(), {0, 0, 0}, {1.4f, 3}, 204, kFriendColors[i]);
        banished[i] = &b.transform();
    }
    auto& sewerControl = sewer.AddComponent<SewerController>();
    sewerControl.sewerAnimator = &sewerAnimator;
    sewerControl.sewerView = &sewerView;
    sewerControl.banishedJessi = banished[0];
    sewerControl.banishedPeter = banished[1];
    sewerControl.banishedDylan = banished[2];
}

void BuildLevel(float startCountdownDelay, float countdownTime, std::vector<float> cheerIntervals) {
    SetUpCollisions();

    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L029LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = -1.0f, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L029LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L029_A0", "L029_A1", "L029_A2"});

    auto rig = BuildCameraRig(flow);
    auto& street = BuildStreet();
    BuildTower(street, startCountdownDelay, countdownTime, std::move(cheerIntervals));
    BuildCrowd(street);
    auto& sky = BuildFireworks(street);
    BuildStreetZones(street);
    const auto parts = BuildAdam();
    BuildFriends(parts);
    BuildLookingView(rig, flow, sky);
    BuildSewer(rig);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L029") { BuildLevel(kStartCountdownDelay, kCountdownTime, {30.0f, 20.0f, 20.0f}); }

MOMENTS_LEVEL_VARIANT("L029Long", "L029") { BuildLevel(kShortStartCountdownDelay, kShortCountdownTime, {5.0f, 3.0f, 3.0f}); }
