// "L012": the goalkeeper. Adam stands in the goal of a school soccer field and sees it through
// his own eyes: the field camera (perspective, at his eye height) draws the field into a
// picture that fills the level's view (a world-space canvas's raw image behind everything the
// level's camera draws); his two hands, the water gun's grip, the reticle and the
// gun's spray hang in front of it on the level's own camera. Around him on the field: Jessi to
// the left and Anderson to the right (the friends he can wave at), the rival with the ball
// straight ahead, the other players running about (the playground), a water gun lying on the
// grass by the goal, and clouds in the sky: a gun-shaped one up to the right (the cloud gun,
// which starts the daydream) and a special one up to the left (stared at, it runs off). In the
// daydream the targets show up in the sky ahead and the board (a cloud rider with the time bar
// and the score) trails above the view.
//
// The flow's graph moves "Introduction" to "Interaction" at once and "End" to "Exit" 3 s after
// the main actor's "End" (the ball's flight and Adam's catch or fall play meanwhile).
//
// Layout (field units, metres): Adam's eyes at (0, 1.6, 0) looking along +z; the field's grass
// from x -48 to 48 and z 0 to 96; directions below are yaw (right of straight ahead) and pitch
// (up) in degrees from the eyes. No art exists: every picture is a stand-in named after what it
// shows, and the friends are skeletons drawn with stand-in parts.
#include <cmath>
#include <memory>
#include <string>
#include <tuple>

#include "Brinvale/Constants/LayerConstants.h"
#include "Brinvale/Constants/SortingLayerConstants.h"
#include "Codes/Debugger/ViewSteeredPart.h"
#include "Codes/Levels/L012/Container/ViewController/FieldControllers.h"
#include "Codes/Levels/L012/Container/ViewController/ShootGame.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/L012/Container/ViewController/ShootTarget/ShootTargets.h"
#include "Codes/Levels/L012/GoalkeeperMainActorController.h"
#include "Codes/Levels/L012/L012LevelFlow.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/postfx/Volume.h"
#include "engine/scene/Prefab.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/text/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "scenes/Templates/LevelScene.h"

namespace {

using namespace Codes::Levels::L012;
using namespace Codes::Levels::L012::Container;
using namespace Codes::Levels::L012::Container::ViewController;
using namespace Codes::Levels::L012::Container::ViewController::ShootTarget;
using namespace Scenes::Templates::BuilderNames;
using Spine = Codes::Levels::Common::Characters::Spine::UnitDefaultSpineController;

// The field's layers: what the field camera draws, the objects Adam can wave at, and the targets
// of the daydream. The level's own camera draws none of them.
constexpr int kFieldLayer = 8;
constexpr int kWaveLayer = 9;
constexpr int kTargetLayer = 11;
constexpr int kFieldMask = (1 << kFieldLayer) | (1 << kWaveLayer) | (1 << kTargetLayer);

const engine::Vector3 kEye{0, 1.6f, 0};

// The point `distance` from the eyes in the direction (yaw, pitch).
// Where the clouds the player looks for stand (degrees from the eyes). Looking straight ahead
// (the field camera's 50 degrees high, 16:9) they lie in the picture, the gun below the sticker
// bar's stickers and the special cloud below the level's title.
constexpr float kCloudGunYaw = 30.0f, kCloudGunPitch = 6.0f;
constexpr float kSpecialCloudYaw = -28.0f, kSpecialCloudPitch = 6.0f;

engine::Vector3 At(float yaw, float pitch, float distance) {
    const float y = yaw * engine::Mathf::Deg2Rad, p = pitch * engine::Mathf::Deg2Rad;
    return kEye + engine::Vector3(std::cos(p) * std::sin(y), std::sin(p), std::cos(p) * std::cos(y)) * distance;
}
// The same on the grass (height 0).
engine::Vector3 OnGrass(float yaw, float distance) {
    engine::Vector3 p = At(yaw, 0, distance);
    p.y = 0;
    return p;
}

void SetLayerBelow(engine::GameObject& go, int layer) {
    go.SetLayer(layer);
    for (int i = 0; i < go.transform().childCount(); ++i) SetLayerBelow(go.transform().GetChild(i)->gameObject(), layer);
}

// A picture standing upright on the field, turned to face the eyes.
engine::SpriteRenderer& Standing(const std::string& name, engine::Transform* parent, const engine::Vector3& at,
                                 const engine::Vector2& size, int order = 0) {
    auto& sprite = AddProp(name, parent, at, size, order);
    engine::Vector3 away = sprite.transform().position() - kEye;
    away.y = 0;
    if (away.sqrMagnitude() > 1e-6f) sprite.transform().SetRotation(engine::Quaternion::LookRotation(away));
    return sprite;
}

engine::SphereCollider& Sphere(engine::GameObject& go, float radius, const engine::Vector3& center = {}) {
    auto& c = go.AddComponent<engine::SphereCollider>();
    c.SetRadius(radius);
    c.SetCenter(center);
    c.SetIsTrigger(true);
    return c;
}

// A skeletal friend on the grass, turned to face the eyes; null (with a stand-in picture and an
// error line) when the skeleton cannot be read.
Spine* Friend(engine::GameObject& owner, const char* skin) {
    auto& look = Place("Look", &owner.transform(), {0, 0, 0});
    look.transform().SetLocalScale({1.3f, 1.3f, 1});
    try {
        auto& animation = look.AddComponent<engine::SkeletonAnimation>();
        animation.SetSkeletonData(engine::SkeletonData::Load("SoccerFriend_SkeletonData"));
        animation.SetInitialSkin(skin);
        animation.SetInitialAnimation("Idle", true);
        auto& controller = look.AddComponent<Spine>();
        controller.skeletonAnimation = &animation;
        controller.spineCharacterConfigDataKey = "Default";
        return &controller;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("L012: a friend is drawn as a stand-in: ") + e.what());
        AddProp(std::string("l012_") + skin, &look.transform(), {0, 1.0f, 0}, {0.9f, 2.0f});
        return nullptr;
    }
}

// The hands: a state per trigger of the main actor, each back to "Idle" when done but the catch.
std::shared_ptr<engine::AnimatorController> HandsController() {
    using engine::AnimatedProperty;
    auto controller = std::make_shared<engine::AnimatorController>("L012Hands");
    auto& layer = controller->AddLayer("Base Layer");
    auto idle = Clip("Idle", 2.0f, true);
    idle->SetCurve("LeftHand", AnimatedProperty::LocalPositionY, {{0.0f, -6.6f}, {1.0f, -6.45f}, {2.0f, -6.6f}});
    idle->SetCurve("RightHand", AnimatedProperty::LocalPositionY, {{0.0f, -6.6f}, {1.0f, -6.45f}, {2.0f, -6.6f}});
    layer.AddState("Idle", idle);
    struct Move {
        const char* trigger;
        float length;
        const char* path;
        AnimatedProperty property;
        std::vector<engine::Keyframe> keys;
        bool back;
    };
    const Move moves[] = {
        {"Wave", 0.6f, "RightHand", AnimatedProperty::LocalRotationZ, {{0.0f, 0.0f}, {0.15f, 25.0f}, {0.3f, -15.0f}, {0.45f, 25.0f}, {0.6f, 0.0f}}, true},
        {"GrabGun", 0.3f, "RightHand", AnimatedProperty::LocalPositionY, {{0.0f, -6.6f}, {0.15f, -5.2f}, {0.3f, -6.6f}}, true},
        {"ReleaseGun", 0.3f, "LeftHand", AnimatedProperty::LocalPositionY, {{0.0f, -8.0f}, {0.3f, -6.6f}}, true},
        {"Shoot", 0.1f, "WaterGunHandle", AnimatedProperty::LocalRotationZ, {{0.0f, 0.0f}, {0.04f, 6.0f}, {0.1f, 0.0f}}, true},
        {"TryCatch", 0.4f, "LeftHand", AnimatedProperty::LocalPositionX, {{0.0f, -8.5f}, {0.2f, -10.5f}, {0.4f, -8.5f}}, true},
        {"Catch", 0.5f, "RightHand", AnimatedProperty::LocalPositionX, {{0.0f, 8.5f}, {0.5f, 2.0f}}, false},
        {"Hit", 0.6f, "LeftHand", AnimatedProperty::LocalPositionY, {{0.0f, -6.6f}, {0.6f, -9.5f}}, false},
    };
    for (const Move& m : moves) {
        controller->AddParameter(m.trigger, engine::AnimatorControllerParameterType::Trigger);
        auto clip = Clip(m.trigger, m.length, false);
        clip->SetCurve(m.path, m.property, m.keys);
        if (std::string(m.trigger) == "Catch")
            clip->SetCurve("LeftHand", AnimatedProperty::LocalPositionX, {{0.0f, -8.5f}, {0.5f, -2.0f}});
        auto& state = layer.AddState(m.trigger, clip);
        layer.AddAnyStateTransition(m.trigger).If(m.trigger).duration = 0.0f;
        if (m.back) {
            auto& back = state.AddTransition("Idle");
            back.hasExitTime = true;
            back.exitTime = 1.0f;
            back.duration = 0.0f;
        }
    }
    return controller;
}

std::shared_ptr<engine::AnimatorController> ReticleController() {
    using engine::AnimatedProperty;
    auto controller = std::make_shared<engine::AnimatorController>("L012Reticle");
    controller->AddParameter("IsLock", engine::AnimatorControllerParameterType::Bool);
    controller->AddParameter("Shoot", engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    auto free = Clip("Free", 1.0f, true);
    free->SetCurve("Ring", AnimatedProperty::LocalScaleX, {{0.0f, 1.0f}, {1.0f, 1.0f}});
    free->SetCurve("Ring", AnimatedProperty::LocalScaleY, {{0.0f, 1.0f}, {1.0f, 1.0f}});
    free->SetCurve("Lock", AnimatedProperty::Active, {{0.0f, 0.0f}, {1.0f, 0.0f}});
    auto& freeState = layer.AddState("Free", free);
    auto locked = Clip("Locked", 1.0f, true);
    locked->SetCurve("Ring", AnimatedProperty::LocalScaleX, {{0.0f, 0.75f}, {1.0f, 0.75f}});
    locked->SetCurve("Ring", AnimatedProperty::LocalScaleY, {{0.0f, 0.75f}, {1.0f, 0.75f}});
    locked->SetCurve("Lock", AnimatedProperty::Active, {{0.0f, 1.0f}, {1.0f, 1.0f}});
    auto& lockedState = layer.AddState("Locked", locked);
    auto shoot = Clip("Shoot", 0.1f, false);
    shoot->SetCurve("Ring", AnimatedProperty::LocalScaleX, {{0.0f, 1.3f}, {0.1f, 1.0f}});
    shoot->SetCurve("Ring", AnimatedProperty::LocalScaleY, {{0.0f, 1.3f}, {0.1f, 1.0f}});
    auto& shootState = layer.AddState("Shoot", shoot);
    freeState.AddTransition("Locked").If("IsLock").duration = 0.0f;
    lockedState.AddTransition("Free").IfNot("IsLock").duration = 0.0f;
    layer.AddAnyStateTransition("Shoot").If("Shoot").duration = 0.0f;
    auto& back = shootState.AddTransition("Free");
    back.hasExitTime = true;
    back.duration = 0.0f;
    return controller;
}

std::shared_ptr<engine::AnimatorController> CloudController() {
    using engine::AnimatedProperty;
    auto controller = std::make_shared<engine::AnimatorController>("L012SpecialCloud");
    controller->AddParameter("IsFocusing", engine::AnimatorControllerParameterType::Bool);
    controller->AddParameter("Run", engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    auto idle = Clip("Idle", 1.0f, true);
    idle->SetCurve("Puff", AnimatedProperty::LocalScaleX, {{0.0f, 1.0f}, {1.0f, 1.0f}});
    auto& idleState = layer.AddState("Idle", idle);
    auto focus = Clip("Focus", 0.8f, true);
    focus->SetCurve("Puff", AnimatedProperty::LocalScaleX, {{0.0f, 1.0f}, {0.4f, 1.12f}, {0.8f, 1.0f}});
    auto& focusState = layer.AddState("Focus", focus);
    auto run = Clip("Run", 4.0f, false);
    run->SetCurve("Puff", AnimatedProperty::LocalPositionX, {{0.0f, 0.0f}, {4.0f, -40.0f}});
    run->SetCurve("Puff", AnimatedProperty::LocalPositionY, {{0.0f, 0.0f}, {2.0f, 3.0f}, {4.0f, 0.0f}});
    layer.AddState("Run", run);
    idleState.AddTransition("Focus").If("IsFocusing").duration = 0.0f;
    focusState.AddTransition("Idle").IfNot("IsFocusing").duration = 0.0f;
    layer.AddAnyStateTransition("Run").If("Run").duration = 0.0f;
    return controller;
}

// The other players: running about while the game goes on. The friends' last kick fires
// "LastShot": its short state raises the playground's one TryShoot, whose shot (the catchable
// one or the low one) sends the playground's ball at the goal and raises AdamCatch or HitAdam
// as the rival's ball reaches Adam (0.4 s run-up and 1 s flight after the kick).
std::shared_ptr<engine::AnimatorController> PlaygroundController() {
    using engine::AnimatedProperty;
    constexpr float kTryShootAt = 0.05f;
    constexpr float kBallArrives = 1.4f - kTryShootAt;
    auto controller = std::make_shared<engine::AnimatorController>("L012Playground");
    controller->AddParameter(SoccerFriendsController::kLastShotTrigger, engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    auto idle = Clip("ANM_SoccerPlayground_Idle", 4.0f, true);
    idle->SetCurve("PlayerA", AnimatedProperty::LocalPositionX, {{0.0f, -6.0f}, {2.0f, -2.0f}, {4.0f, -6.0f}});
    idle->SetCurve("PlayerB", AnimatedProperty::LocalPositionX, {{0.0f, 5.0f}, {2.0f, 1.0f}, {4.0f, 5.0f}});
    idle->SetCurve("PlaygroundBall", AnimatedProperty::LocalPositionX, {{0.0f, -5.0f}, {2.0f, 0.0f}, {4.0f, -5.0f}});
    idle->SetCurve("PlaygroundBall", AnimatedProperty::LocalPositionZ, {{0.0f, 0.0f}, {4.0f, 0.0f}});
    layer.AddState("ANM_SoccerPlayground_Idle", idle);
    auto lastShot = Clip("ANM_SoccerPlayground_LastShot", 0.2f, false);
    lastShot->SetCurve("PlaygroundBall", AnimatedProperty::LocalPositionX, {{0.0f, 0.0f}, {0.2f, 0.0f}});
    lastShot->AddEvent(kTryShootAt, "TryShoot");
    layer.AddState("ANM_SoccerPlayground_LastShot", lastShot);
    layer.AddAnyStateTransition("ANM_SoccerPlayground_LastShot").If(SoccerFriendsController::kLastShotTrigger).duration = 0.0f;
    for (const char* name : {SoccerPlaygroundController::kShootStateName, SoccerPlaygroundController::kShootDownStateName}) {
        const bool low = std::string(name) == SoccerPlaygroundController::kShootDownStateName;
        auto shot = Clip(name, 3.0f, false);
        shot->SetCurve("PlaygroundBall", AnimatedProperty::LocalPositionX,
                       {{0.0f, 0.0f}, {kBallArrives, low ? 4.0f : 0.0f}, {3.0f, 0.0f}});
        shot->SetCurve("PlaygroundBall", AnimatedProperty::LocalPositionZ, {{0.0f, 0.0f}, {kBallArrives, -14.0f}, {3.0f, 0.0f}});
        shot->AddEvent(kBallArrives, low ? "HitAdam" : "AdamCatch");
        auto& state = layer.AddState(name, shot);
        auto& back = state.AddTransition("ANM_SoccerPlayground_Idle");
        back.hasExitTime = true;
        back.duration = 0.0f;
    }
    return controller;
}

// The balloon target: bobbing and drifting across the sky for 8 s, over and over.
std::shared_ptr<engine::AnimatorController> BalloonController() {
    using engine::AnimatedProperty;
    auto controller = std::make_shared<engine::AnimatorController>("L012Balloon");
    auto& layer = controller->AddLayer("Base Layer");
    auto drift = Clip("Drift", 8.0f, true);
    drift->SetCurve("Body", AnimatedProperty::LocalPositionY, {{0.0f, 0.0f}, {2.0f, 0.6f}, {4.0f, 0.0f}, {6.0f, 0.6f}, {8.0f, 0.0f}});
    drift->SetCurve("Body", AnimatedProperty::LocalPositionX, {{0.0f, 0.0f}, {4.0f, 1.5f}, {8.0f, 0.0f}});
    layer.AddState("Drift", drift);
    return controller;
}

// The flock: two birds switched on 0.5 s into each 6 s loop and off for its last half second,
// gliding side to side meanwhile.
std::shared_ptr<engine::AnimatorController> FlockController() {
    using engine::AnimatedProperty;
    auto controller = std::make_shared<engine::AnimatorController>("L012Flock");
    auto& layer = controller->AddLayer("Base Layer");
    auto glide = Clip("Glide", 6.0f, true);
    for (const char* bird : {"TargetBirdA", "TargetBirdB"}) {
        glide->SetCurve(bird, AnimatedProperty::Active, {{0.0f, 0.0f}, {0.5f, 1.0f}, {5.5f, 0.0f}});
    }
    glide->SetCurve("TargetBirdA", AnimatedProperty::LocalPositionY, {{0.0f, 0.0f}, {3.0f, 0.8f}, {6.0f, 0.0f}});
    glide->SetCurve("TargetBirdB", AnimatedProperty::LocalPositionY, {{0.0f, 0.8f}, {3.0f, 0.0f}, {6.0f, 0.8f}});
    layer.AddState("Glide", glide);
    return controller;
}

engine::ParticleSystem& Burst(const std::string& name, engine::Transform* parent, const engine::Color& color, int order) {
    auto& ps = Place(name, parent, {0, 0, 0}).AddComponent<engine::ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.loop = false;
    ps.main.duration = 0.2f;
    ps.main.startLifetime = engine::MinMaxCurve(0.3f, 0.5f);
    ps.main.startSpeed = engine::MinMaxCurve(2.0f, 4.0f);
    ps.main.startSize = engine::MinMaxCurve(0.2f, 0.4f);
    ps.main.startColor = color;
    ps.main.maxParticles = 30;
    ps.emission.rateOverTime = 120.0f;
    ps.shape.shapeType = engine::ParticleSystemShapeType::Circle;
    ps.shape.radius = 0.4f;
    ps.gameObject().AddComponent<engine::ParticleSystemRenderer>().SetSortingOrder(order);
    return ps;
}

// The spray of one shot, copied at the muzzle.
std::shared_ptr<engine::Prefab> FireEffect() {
    constexpr const char* kName = "L012/WaterGunFire";
    if (auto found = engine::Prefab::Find(kName)) return found;
    return engine::Prefab::Register(kName, [](engine::GameObject& root) {
        auto& ps = root.AddComponent<engine::ParticleSystem>();
        ps.main.loop = false;
        ps.main.duration = 0.12f;
        ps.main.startLifetime = engine::MinMaxCurve(0.15f, 0.3f);
        ps.main.startSpeed = engine::MinMaxCurve(8.0f, 12.0f);
        ps.main.startSize = engine::MinMaxCurve(0.25f, 0.45f);
        ps.main.startColor = engine::Color(0.55f, 0.8f, 1.0f, 1);
        ps.main.maxParticles = 20;
        ps.emission.rateOverTime = 150.0f;
        ps.shape.shapeType = engine::ParticleSystemShapeType::Cone;
        ps.shape.angle = 12.0f;
        ps.shape.radius = 0.1f;
        ps.gameObject().AddComponent<engine::ParticleSystemRenderer>().SetSortingOrder(560);
    });
}

// The daydream's colour grade: a lookup strip of 16 slices of 16 x 16 that turns every colour
// to a shade of dreamy pink by its lightness.
std::shared_ptr<engine::Texture2D> DaydreamLookup() {
    return Scenes::Templates::PaintedPicture("l012_daydream_lookup", 256, 16, [](int x, int y, int, int) {
        const float r = (x % 16) / 15.0f, g = y / 15.0f, b = (x / 16) / 15.0f;
        const float light = 0.3f * r + 0.59f * g + 0.11f * b;
        return engine::Color(0.4f + 0.6f * light, 0.15f + 0.55f * light, 0.45f + 0.5f * light, 1);
    });
}

// What the parts of the scene hand to each other while it is built.
struct L012Scene {
    L012LevelFlow* flow = nullptr;
    engine::GameObject* view = nullptr;
    std::shared_ptr<engine::RenderTexture> fieldPicture;
    engine::GameObject* shootPoint = nullptr;
    engine::Animator* handsAnimator = nullptr;
    engine::Animator* reticleAnimator = nullptr;
    engine::GameObject* field = nullptr;
    engine::GameObject* jessi = nullptr;
    engine::GameObject* anderson = nullptr;
    engine::GameObject* cloudGun = nullptr;
    engine::GameObject* special = nullptr;
    SpecialCloudController* cloud = nullptr;
    SoccerPlaygroundController* playgroundController = nullptr;
    SoccerFriendsController* soccerFriends = nullptr;
    engine::GameObject* targets = nullptr;
    engine::GameObject* adam = nullptr;
    Codes::Modules::InputSystem::GameInput* input = nullptr;
    engine::GameObject* pivot = nullptr;
    engine::GameObject* viewRig = nullptr;
    engine::Camera* fieldCamera = nullptr;
    std::shared_ptr<engine::postfx::Profile> profile;
    engine::GameObject* board = nullptr;
    LakituController* lakitu = nullptr;
    engine::WorldText* targetText = nullptr;
};

void BuildFlow(L012Scene& scene) {
    auto& flowObject = engine::GameObject::Create("L012LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = 0.0f, .endToExit = 3.0f});
    auto& flow = flowObject.AddComponent<L012LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L012_A0", "L012_A1", "L012_A2", "L012_A3"});
    scene.flow = &flow;
}

// The level's camera: the page, the picture of the field and what hangs before it.
void BuildPageAndView(L012Scene& scene) {
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, engine::Color(0.95f, 0.94f, 0.88f, 1));
    rig.camera->SetCullingMask(rig.camera->cullingMask() & ~kFieldMask);
    rig.frame->width = 31.0f;
    rig.frame->height = 17.0f;
    Scenes::Templates::AddLevelTexts(rig, *scene.flow, {.titleColor = {0.1f, 0.15f, 0.1f, 1}, .pageColor = {0.1f, 0.15f, 0.1f, 1}});
    Scenes::Templates::AddVirtualCamera(rig, "VcamMain", {0, 0, -10}, 9.0f);
    // The field camera draws the field into a picture that the level's camera shows across its
    // view, behind everything else it draws.
    auto& view = Place("EyeView", &rig.camera->transform(), {0, 0, 10});
    auto fieldPicture = std::make_shared<engine::RenderTexture>(640, 360, 16);
    fieldPicture->name = "L012FieldView";
    Scenes::Templates::CameraPicture("FieldPicture", "FieldPictureImage", &view.transform(), {32, 18}, fieldPicture, -30);
    scene.view = &view;
    scene.fieldPicture = fieldPicture;
}

// The hands, the gun's grip and the muzzle.
void BuildHands(L012Scene& scene) {
    auto& view = *scene.view;
    auto& hands = Place("Hands", &view.transform(), {0, 0, 0});
    auto& leftHand = AddProp("l012_hand_left_glove_yellow", &hands.transform(), {-8.5f, -6.6f, 0}, {3.4f, 3.4f}, 500);
    leftHand.gameObject().SetName("LeftHand");
    auto& rightHand = AddProp("l012_hand_right_glove_yellow", &hands.transform(), {8.5f, -6.6f, 0}, {3.4f, 3.4f}, 500);
    rightHand.gameObject().SetName("RightHand");
    auto& gunHandle = AddProp("l012_water_gun_grip_orange", &hands.transform(), {3.5f, -6.0f, 0}, {4.5f, 3.2f}, 505);
    gunHandle.gameObject().SetName("WaterGunHandle");
    auto& shootPoint = Place("ShootPoint", &gunHandle.transform(), {-1.4f, 1.3f, 0});
    auto& handsAnimator = hands.AddComponent<engine::Animator>();
    handsAnimator.SetController(HandsController());
    auto& handsController = hands.AddComponent<GoalkeeperHandsController>();
    handsController.leftHand = &leftHand;
    handsController.rightHand = &rightHand;
    handsController.waterGunHandle = &gunHandle;
    gunHandle.gameObject().SetActive(false);
    scene.shootPoint = &shootPoint;
    scene.handsAnimator = &handsAnimator;
}

// The reticle in the middle of the view, shown while a game runs.
void BuildReticle(L012Scene& scene) {
    auto& reticle = Place("Reticle", &scene.view->transform(), {0, 0, 0});
    AddProp("l012_reticle_ring_white", &reticle.transform(), {0, 0, 0}, {1.4f, 1.4f}, 600).gameObject().SetName("Ring");
    AddProp("l012_reticle_lock_red", &reticle.transform(), {0, 0, 0}, {0.5f, 0.5f}, 601).gameObject().SetName("Lock");
    auto& reticleAnimator = reticle.AddComponent<engine::Animator>();
    reticleAnimator.SetController(ReticleController());
    reticle.SetActive(false);
    scene.reticleAnimator = &reticleAnimator;
}

// The field's ground and what stands far off: the grass, the goals, the school, the trees and
// the clouds.
void BuildFieldScenery(L012Scene& scene) {
    auto& field = engine::GameObject::Create("Field");
    scene.field = &field;
    // The grass: green patches, smaller nearer the eyes (a patch with a corner behind the eyes
    // is not drawn, so the ones beside Adam's feet stay small enough to vanish only out of view),
    // every other one a shade darker, like mown stripes.
    int patches = 0;
    auto grassTile = [&](float x, float z, float size) {
        auto& tile = AddProp("l012_green_grass", &field.transform(), {x, 0, z}, {size, size}, -50);
        if (++patches % 2) tile.SetColor(engine::Color(0.82f, 0.88f, 0.8f, 1));
        tile.transform().SetRotation(engine::Quaternion::Euler(90, 0, 0));
    };
    for (int i = 0; i < 24; ++i)
        for (int j = 0; j < 2; ++j) grassTile(-46.0f + 4.0f * i, 2.4f + 4.0f * j, 4.0f);
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 2; ++j) grassTile(-44.0f + 8.0f * i, 12.4f + 8.0f * j, 8.0f);
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 5; ++j) grassTile(-40.0f + 16.0f * i, 32.4f + 16.0f * j, 16.0f);
    for (float x : {-3.66f, 3.66f}) Standing("l012_goal_post_white", &field.transform(), {x, 1.22f, 0.6f}, {0.15f, 2.44f}, 5);
    Standing("l012_far_goal_white", &field.transform(), {0, 1.2f, 90}, {7.3f, 2.4f}, -40);
    Standing("l012_school_building_far", &field.transform(), {-30, 6, 95}, {40, 12}, -45);
    Standing("l012_trees_far_green", &field.transform(), {30, 5, 95}, {36, 10}, -45);
    for (int i = 0; i < 5; ++i) {
        const float yaw = -50.0f + 25.0f * i;
        if (i == 1 || i == 3) continue;
        Standing("l012_cloud_white", &field.transform(), At(yaw, 26.0f - 4.0f * (i % 2), 60), {10, 4}, -30);
    }
    // The clouds higher up, what his view passes and ends on when the ball knocks him onto his
    // back (it tumbles up from straight ahead to straight up); each faces the eyes.
    for (const auto& [yaw, pitch, size] :
         {std::tuple{-22.0f, 44.0f, engine::Vector2{16, 6}}, std::tuple{18.0f, 52.0f, engine::Vector2{18, 7}},
          std::tuple{-8.0f, 64.0f, engine::Vector2{20, 8}}, std::tuple{0.0f, 84.0f, engine::Vector2{22, 9}},
          std::tuple{140.0f, 66.0f, engine::Vector2{20, 8}}, std::tuple{-120.0f, 70.0f, engine::Vector2{18, 8}},
          std::tuple{60.0f, 64.0f, engine::Vector2{20, 8}}}) {
        auto& cloud = AddProp("l012_cloud_white", &field.transform(), At(yaw, pitch, 50), size, -30);
        cloud.transform().SetRotation(engine::Quaternion::LookRotation(cloud.transform().position() - kEye, engine::Vector3(0, 0, 1)));
    }
}

// The water gun lying by the goal (shown while Adam keeps the goal), the friends Adam can wave
// at and Jessi's close-up.
void BuildFriends(L012Scene& scene) {
    auto& field = *scene.field;
    auto& waterGun = Standing("l012_water_gun_lying_orange", &field.transform(), OnGrass(-14.0f, 3.0f) + engine::Vector3(0, 0.15f, 0),
                              {0.9f, 0.45f}, 6);
    waterGun.gameObject().AddComponent<WaterGunController>();

    // The friends Adam can wave at.
    auto& jessi = Place("Jessi", &field.transform(), OnGrass(-32.0f, 18.0f));
    jessi.transform().SetRotation(engine::Quaternion::LookRotation(jessi.transform().position() - engine::Vector3(0, 0, 0)));
    auto& jessiTarget = jessi.AddComponent<JessiTarget>();
    jessiTarget.spine = Friend(jessi, "Jessi");
    Sphere(jessi, 1.1f, {0, 1.2f, 0});
    auto& anderson = Place("Anderson", &field.transform(), OnGrass(28.0f, 20.0f));
    anderson.transform().SetRotation(engine::Quaternion::LookRotation(anderson.transform().position()));
    auto& andersonTarget = anderson.AddComponent<AndersonTarget>();
    andersonTarget.spine = Friend(anderson, "Anderson");
    Sphere(anderson, 1.1f, {0, 1.2f, 0});

    // Jessi's close-up beside her: blushing once Adam has looked her way long enough.
    auto& closeUp = Standing("l012_jessi_closeup_face", &field.transform(), OnGrass(-40.0f, 18.0f) + engine::Vector3(0, 4.0f, 0),
                             {2.4f, 2.4f}, 8);
    auto& jessiFace = closeUp.gameObject().AddComponent<JessiController>();
    jessiFace.defaultSprite = closeUp.sprite();
    jessiFace.blushSprite = engine::Sprite::CreatePlaceholder("l012_jessi_closeup_blush_pink", {240, 240});
    jessiFace.spriteRenderer = &closeUp;
    jessiFace.jessiIdleScale = &closeUp.gameObject().AddComponent<Codes::Levels::Common::IdleScaleControl>();
    scene.jessi = &jessi;
    scene.anderson = &anderson;
}

// The two clouds that answer Adam's look: the cloud gun and the special cloud.
void BuildSkyClouds(L012Scene& scene) {
    auto& field = *scene.field;
    // The cloud gun: a gun-shaped cloud up to the right; pointing at it starts the daydream. Low
    // enough over the horizon that, looking straight ahead, it shows below the sticker bar in the
    // view's top-right corner.
    auto& cloudGun = Standing("l012_cloud_gun_shaped_cloud", &field.transform(), At(kCloudGunYaw, kCloudGunPitch, 40), {5.5f, 3.0f}, -20);
    cloudGun.gameObject().SetName("CloudGun");
    cloudGun.gameObject().AddComponent<CloudGunTarget>();
    Sphere(cloudGun.gameObject(), 2.2f);

    // The special cloud up to the left (below the level's title, looking straight ahead): stared
    // at for 10 s it runs off.
    auto& special = Place("SpecialCloud", &field.transform(), At(kSpecialCloudYaw, kSpecialCloudPitch, 45));
    auto& puff = Standing("l012_special_cloud_smiling", &special.transform(), {0, 0, 0}, {6, 3.5f}, -20);
    puff.gameObject().SetName("Puff");
    Sphere(special, 1.2f);
    auto& cloud = special.AddComponent<SpecialCloudController>();
    auto& cloudAnimator = special.AddComponent<engine::Animator>();
    cloudAnimator.SetController(CloudController());
    cloud.animator = &cloudAnimator;
    scene.cloudGun = &cloudGun.gameObject();
    scene.special = &special;
    scene.cloud = &cloud;
}

// The game on the field and the rival with the ball.
void BuildSoccer(L012Scene& scene) {
    auto& field = *scene.field;
    auto& playground = Place("SoccerPlayground", &field.transform(), OnGrass(0, 30.0f));
    Standing("l012_player_red_shirt", &playground.transform(), {-6, 0.9f, 0}, {0.8f, 1.8f})
        .gameObject()
        .SetName("PlayerA");
    Standing("l012_player_blue_shirt", &playground.transform(), {5, 0.9f, 0}, {0.8f, 1.8f})
        .gameObject()
        .SetName("PlayerB");
    auto& playBall = Standing("l012_playground_ball_grey", &playground.transform(), {-5, 0.2f, 0},
                              {0.4f, 0.4f}, 2);
    playBall.gameObject().SetName("PlaygroundBall");
    auto& playBallSpin = playBall.gameObject().AddComponent<Codes::Levels::Common::TweenAnim::IdleRotateControl>();
    playBallSpin.rotationSpeed = {0, 0, -360};
    auto& playgroundAnimator = playground.AddComponent<engine::Animator>();
    playgroundAnimator.SetController(PlaygroundController());
    auto& playgroundController = playground.AddComponent<SoccerPlaygroundController>();
    playgroundController.soccerRotater = &playBallSpin;

    auto& friends = Place("SoccerFriends", &field.transform(), {0, 0, 0});
    auto& rival = Standing("l012_rival_kicker_purple", &friends.transform(), {1.0f, 0.95f, 22.0f}, {1.0f, 1.9f}, 1);
    rival.gameObject().SetName("Rival");
    Sphere(rival.gameObject(), 0.9f);
    auto& ball = Standing("l012_soccer_ball_black_white", &friends.transform(), {0.2f, 0.22f, 21.5f}, {0.45f, 0.45f}, 3);
    ball.gameObject().SetName("Ball");
    auto& ballSpin = ball.gameObject().AddComponent<Codes::Levels::Common::TweenAnim::IdleRotateControl>();
    ballSpin.rotationSpeed = {0, 0, 540};
    auto& soccerFriends = friends.AddComponent<SoccerFriendsController>();
    soccerFriends.rival = &rival.transform();
    soccerFriends.ball = &ball.transform();
    soccerFriends.ballRotater = &ballSpin;
    soccerFriends.playgroundAnimator = &playgroundAnimator;
    scene.playgroundController = &playgroundController;
    scene.soccerFriends = &soccerFriends;
}

// The daydream's targets in the sky ahead: the balloon and the flock of two birds.
void BuildTargets(L012Scene& scene) {
    auto& targets = Place("Targets", &scene.field->transform(), {0, 0, 0});
    scene.targets = &targets;
    auto& balloon = Place("TargetBalloon", &targets.transform(), At(-12.0f, 14.0f, 25));
    auto& balloonBody = Standing("l012_target_balloon_red", &balloon.transform(), {0, 0, 0}, {1.8f, 2.2f}, 10);
    balloonBody.gameObject().SetName("Body");
    auto& balloonAnimator = balloon.AddComponent<engine::Animator>();
    balloonAnimator.SetController(BalloonController());
    auto& balloonTarget = balloon.AddComponent<ShootTargetAnimator>();
    balloonTarget.animator = &balloonAnimator;
    balloonTarget.targetBody = &balloonBody.transform();
    balloonTarget.collider = &Sphere(balloonBody.gameObject(), 1.3f);
    balloonTarget.score = 100;
    balloonTarget.time = 5;
    balloonTarget.spawnDelay = 0.5f;
    balloonTarget.hitPoof = &Burst("BalloonPoof", &targets.transform(), engine::Color(1.0f, 0.5f, 0.5f, 1), 12);
    balloonBody.gameObject().SetActive(false);

    auto& flock = Place("TargetFlock", &targets.transform(), At(12.0f, 15.0f, 26));
    auto& flockAnimator = flock.AddComponent<engine::Animator>();
    flockAnimator.SetController(FlockController());
    auto& flockGroup = flock.AddComponent<AnimatorGroupForTargets>();
    flockGroup.groupAnimator = &flockAnimator;
    flockGroup.spawnDelay = 1.0f;
    int k = 0;
    for (const char* name : {"TargetBirdA", "TargetBirdB"}) {
        auto& bird = Place(name, &flock.transform(), {k == 0 ? -2.5f : 2.5f, 0, 0});
        auto& birdBody = Standing(k == 0 ? "l012_target_bird_yellow" : "l012_target_bird_green", &bird.transform(), {0, 0, 0},
                                  {1.8f, 1.4f}, 10);
        auto& target = bird.AddComponent<ShootTargetInAnimatorGroup>();
        target.targetBody = &birdBody.transform();
        target.collider = &Sphere(birdBody.gameObject(), 1.2f);
        target.score = 100;
        target.hitPoof = &Burst(std::string(name) + "Poof", &targets.transform(), engine::Color(1.0f, 0.95f, 0.5f, 1), 12);
        bird.SetActive(false);
        ++k;
    }
}

// Adam in goal: his eyes turn the view; the field camera below them.
void BuildAdam(L012Scene& scene) {
    auto& adam = Place("Adam", nullptr, kEye);
    adam.SetLayer(Brinvale::Constants::LayerId::Player);
    auto& input = adam.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& pivot = Place("ViewPivot", &adam.transform(), {0, 0, 0});
    auto& viewRig = Place("ViewRig", &pivot.transform(), {0, 0, 0});
    auto& cameraObject = Place("FieldCamera", &viewRig.transform(), {0, 0, 0});
    auto& fieldCamera = cameraObject.AddComponent<engine::Camera>();
    fieldCamera.SetOrthographic(false);
    fieldCamera.SetFieldOfView(50.0f);
    fieldCamera.SetNearClipPlane(0.3f);
    fieldCamera.SetFarClipPlane(200.0f);
    fieldCamera.SetBackgroundColor(engine::Color(0.55f, 0.78f, 0.96f, 1));
    fieldCamera.SetCullingMask(kFieldMask);
    fieldCamera.SetDepth(-10);
    fieldCamera.SetTargetTexture(scene.fieldPicture);
    auto& face = Place("AdamFace", &adam.transform(), {0, -0.1f, 1.1f});
    scene.soccerFriends->adamFace = &face.transform();
    scene.playgroundController->vcamMain = &viewRig.transform();
    scene.cloud->sceneRtCameraMain = &fieldCamera;
    scene.adam = &adam;
    scene.input = &input;
    scene.pivot = &pivot;
    scene.viewRig = &viewRig;
    scene.fieldCamera = &fieldCamera;
}

// The daydream's look on the field camera.
void BuildDaydreamLook(L012Scene& scene) {
    auto profile = std::make_shared<engine::postfx::Profile>();
    profile->name = "L012DaydreamProfile";
    auto& lookup = profile->Add<engine::postfx::ColorLookup>();
    lookup.texture = DaydreamLookup();
    profile->Add<engine::postfx::RadialBlur>().samples = 6;
    auto& volumeObject = Place("DaydreamVolume", &scene.field->transform(), {0, 0, 0});
    volumeObject.AddComponent<engine::postfx::Volume>().SetProfile(profile);
    scene.profile = profile;
}

// The board: a cloud rider with the time bar and the score, trailing above the view.
void BuildBoard(L012Scene& scene) {
    auto& anchor = Place("LakituAnchor", &scene.viewRig->transform(), {0, 3.4f, 14});
    auto& board = Place("Lakitu", &scene.field->transform(), anchor.transform().position());
    board.transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    AddProp("l012_lakitu_cloud_rider", &board.transform(), {-7.2f, 0.3f, 0}, {2.6f, 2.6f}, 30);
    auto& timeBar = Place("TimeContainer", &board.transform(), {0, 0.6f, 0});
    AddProp("l012_time_bar_back_dark", &timeBar.transform(), {0, 0, 0}, {11.2f, 0.9f}, 31);
    auto& fillPivot = Place("TimeBarFillPivot", &timeBar.transform(), {0, 0, 0});
    auto& fill = AddProp("l012_time_bar_fill_cyan", &fillPivot.transform(), {0, 0, 0}, {10.84f, 0.6f}, 32);
    fill.SetDrawMode(engine::SpriteDrawMode::Sliced);
    fill.SetSize({10.84f, 0.6f});
    auto text = [&](const char* name, const engine::Vector3& at, float size) -> engine::WorldText& {
        auto& go = Place(name, &board.transform(), at);
        auto& t = go.AddComponent<engine::WorldText>();
        t.SetPivot({0.5f, 0.5f});
        t.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
        t.SetRectSize({6, 2});
        t.SetFontSize(size);
        t.SetColor(engine::Color(0.1f, 0.1f, 0.3f, 1));
        t.SetSortingOrder(33);
        return t;
    };
    auto& lakitu = board.AddComponent<LakituController>();
    lakitu.target = &anchor.transform();
    lakitu.timeBarFill = &fill;
    lakitu.timeContainer = &timeBar.transform();
    lakitu.scoreText = &text("ScoreText", {0, -1.0f, 0}, 14.0f);
    auto& targetText = text("TargetText", {5.0f, -1.0f, 0}, 10.0f);
    scene.board = &board;
    scene.lakitu = &lakitu;
    scene.targetText = &targetText;
}

// The shooting game, and Adam's own controller that starts it.
void BuildShootGame(L012Scene& scene) {
    auto& game = Place("ShootGame", nullptr, {0, 0, 0}).AddComponent<ShootGameController>();
    game.lakituController = scene.lakitu;
    game.sceneRtCameraMain = scene.fieldCamera;
    game.reticleAnimator = scene.reticleAnimator;
    game.shootPoint = &scene.shootPoint->transform();
    game.daydreamProfile = scene.profile;
    game.fireEffectTemplate = FireEffect();
    game.targetText = scene.targetText;
    game.targetLayerMask = 1 << kTargetLayer;

    auto& actor = scene.adam->AddComponent<GoalkeeperMainActorController>();
    actor.inputController = scene.input;
    actor.viewPivot = &scene.pivot->transform();
    actor.sceneRtCameraMain = scene.fieldCamera;
    actor.handsAnimator = scene.handsAnimator;
    actor.shootGameController = &game;
    actor.waveLayerMask = 1 << kWaveLayer;
}

// Everything of the field on the field's layers; what Adam waves at and the targets on theirs.
// The picture shows the field as the field camera films it; what Adam turns his eyes to (the
// friends he waves at, the cloud gun, the special cloud) and the game's targets are what the
// player must see.
void BuildLayersAndViewMarks(L012Scene& scene) {
    auto& field = *scene.field;
    auto& adam = *scene.adam;
    auto& targets = *scene.targets;
    SetLayerBelow(field, kFieldLayer);
    SetLayerBelow(adam, kFieldLayer);
    adam.SetLayer(Brinvale::Constants::LayerId::Player);
    for (auto* go : {scene.jessi, scene.anderson, scene.cloudGun}) go->SetLayer(kWaveLayer);
    for (auto* c : targets.GetComponentsInChildren<engine::SphereCollider>(true)) c->gameObject().SetLayer(kTargetLayer);
    auto& fieldPanel = scene.view->AddComponent<ViewPanel>();
    fieldPanel.size = {32, 18};
    fieldPanel.content.push_back(&field.transform());
    fieldPanel.camera = scene.fieldCamera;
    for (auto* go : {scene.jessi, scene.anderson, scene.cloudGun, scene.special})
        go->AddComponent<ViewTarget>();
    // Adam is the eyes the field is filmed from: what the player sees of him is his hands (and
    // the gun's grip in them), put before the picture as he turns it.
    adam.AddComponent<Codes::Debugger::ViewSteeredPart>().shownPart = &scene.handsAnimator->gameObject();
    for (auto* target : targets.GetComponentsInChildren<ShootTargetBase>(true))
        if (!dynamic_cast<AnimatorGroupForTargets*>(target)) target->gameObject().AddComponent<ViewTarget>();
}

}  // namespace

MOMENTS_LEVEL_SCENE("L012") {
    L012Scene parts;
    BuildFlow(parts);
    BuildPageAndView(parts);
    BuildHands(parts);
    BuildReticle(parts);
    BuildFieldScenery(parts);
    BuildFriends(parts);
    BuildSkyClouds(parts);
    BuildSoccer(parts);
    BuildTargets(parts);
    BuildAdam(parts);
    BuildDaydreamLook(parts);
    BuildBoard(parts);
    BuildShootGame(parts);
    BuildLayersAndViewMarks(parts);
    parts.board->SetActive(false);
}
