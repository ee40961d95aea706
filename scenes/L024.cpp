// "L024": hide and seek. Adam is the seeker: he stands in the middle of the yard with his hands
// over his eyes and counts aloud while Peter, Dylan and Jessi hide behind the bushes round him
// (each has two spots), a cat lurks behind the bin, a ball lies behind the fence and a Medusa
// waits behind the rock at his back. Before "Interaction" the frame shows Adam's figure in the garden with his friends, who
// run off to hide; at "Interaction" the frame splits: on the left Adam's own view of the yard
// (the eye camera's picture behind his hands, the dark mask and the eyelids), on the right his
// figure with the countdown bubble and the friends' icons over it. At "End" the figure fills the
// frame again and puts its hands down.
//
// The graph moves "Introduction" to "Interaction" after kIntroductionTime and "End" to "Exit"
// after kEndToExit (no code does either); the countdown bubble moves the level to "End".
//
// Layout: see scenes/L024/L024Scene.h. No art exists: every picture is a stand-in named after
// what it shows; Adam's figure and the children are skeletons drawn with stand-in parts.
#include <cmath>
#include <memory>
#include <string>

#include "Codes/Levels/Common/Characters/Spine/UnitDefaultSpineController.h"
#include "Codes/Levels/Common/Rendering/ViewMarks.h"
#include "Codes/Levels/Common/Utils/SpineUtils/OverrideSpineMaterial.h"
#include "Codes/Levels/Common/Vfx/SurpriseVfxControl.h"
#include "Codes/Levels/L024/Container/ViewController/AdamRightController.h"
#include "Codes/Levels/L024/Container/ViewController/CountDownTalkingBubbleControl.h"
#include "Codes/Levels/L024/Container/ViewController/FriendsControllers.h"
#include "Codes/Levels/L024/EditorUtility/FaceTargetTools.h"
#include "Codes/Levels/L024/Gameplay/HidingObjects.h"
#include "Codes/Levels/L024/L024LevelFlow.h"
#include "Codes/Levels/L024/WaitInHideSeekMainActor.h"
#include "Codes/Modules/InputSystem/GameInput.h"
#include "engine/animator/AnimationClip.h"
#include "engine/animator/Animator.h"
#include "engine/animator/AnimatorController.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/text/WorldText.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/scene/RectTransform.h"
#include "scenes/L024/L024Scene.h"
#include "scenes/Templates/LevelScene.h"
#include "scenes/Templates/SkeletonFigure.h"

namespace {

using namespace Codes::Levels::L024;
using namespace Codes::Levels::L024::Container;
using namespace Codes::Levels::L024::Container::ViewController;
using namespace Codes::Levels::L024::Gameplay;
using namespace Scenes::L024;
using namespace Scenes::Templates::BuilderNames;
using Spine = Codes::Levels::Common::Characters::Spine::UnitDefaultSpineController;

const Color kInk{0.12f, 0.1f, 0.14f, 1};

// The point on the ground `distance` from Adam in the direction `yaw`.
Vector3 Around(float yaw, float distance, float height = 0.0f) {
    const float y = yaw * engine::Mathf::Deg2Rad;
    return {distance * std::sin(y), height, distance * std::cos(y)};
}

// Puts `go` and everything below it on `layer`.
void SetLayerBelow(engine::GameObject& go, int layer) {
    go.SetLayer(layer);
    for (int i = 0; i < go.transform().childCount(); ++i) SetLayerBelow(go.transform().GetChild(i)->gameObject(), layer);
}

// A skeletal figure of the level (the Look child of `owner`).
Spine* Figure(engine::GameObject& owner, const char* skeleton, const char* skin, int order, float scale, const char* clip) {
    return Scenes::Templates::SkeletonFigure<Spine>(
        owner, {.level = "L024", .skeleton = skeleton, .skin = skin, .sortingOrder = order, .scale = scale, .clip = clip, .configKey = nullptr});
}

// A flat area of one colour (the garden's wall and grass), `size` in world units.
engine::SpriteRenderer& Plain(const std::string& name, engine::Transform* parent, const Vector3& at, const engine::Vector2& size,
                              const Color& color, int order) {
    return Scenes::Templates::PlainArea(name, parent, at, size, color, order);
}

// A sprite with a material of its own that carries `property` at `value` (a material effect).
engine::SpriteRenderer& EffectProp(const std::string& name, engine::Transform* parent, const Vector3& at, const engine::Vector2& size,
                                   int order, const char* property, float value) {
    auto& r = AddProp(name, parent, at, size, order);
    auto material = std::make_shared<engine::Material>();
    material->name = name;
    material->SetFloat(property, value);
    r.SetMaterial(material);
    return r;
}

engine::ParticleSystem& StoneChips(const std::string& name, engine::Transform* parent, const Vector3& at, int order) {
    auto& go = engine::GameObject::Create(name, parent);
    go.transform().SetLocalPosition(at);
    auto& ps = go.AddComponent<engine::ParticleSystem>();
    ps.main.playOnAwake = false;
    ps.main.loop = false;
    ps.main.startColor = Color(0.55f, 0.55f, 0.55f, 1);
    ps.renderer().SetSortingOrder(order);
    return ps;
}

// The surprise mark over a friend.
SurpriseVfxControl& SurpriseMark(engine::Transform& parent, const Vector3& at) {
    auto& go = Place("SurpriseMark", &parent, at);
    auto& mark = go.AddComponent<SurpriseVfxControl>();
    mark.bubble = &AddProp("l024_surprise_bubble_white", &go.transform(), {0, 0, 0}, {1.1f, 1.1f}, 30).transform();
    mark.exclamation = &AddProp("l024_surprise_mark_red", &go.transform(), {0, 0, -0.05f}, {0.3f, 0.8f}, 31).transform();
    mark.bubble->SetLocalScale({0, 0, 0});
    mark.exclamation->SetLocalScale({0, 0, 0});
    return mark;
}

// A yard object at `yaw` round Adam, turned so that its face looks at him.
engine::GameObject& AroundAdam(const std::string& name, engine::Transform* parent, float yaw, float distance, float height = 0.0f) {
    auto& go = Place(name, parent, Around(yaw, distance, height));
    go.transform().SetLocalRotation(engine::Quaternion::Euler(0, yaw, 0));
    return go;
}

// One friend's spot: the bush in front, the friend behind it (its peeking pose at the pose
// root, its hiding pose lower down), the mark circle beside it and the surprise mark above.
HidingObjectFriend& FriendSpot(engine::Transform& group, EFriend who, int index, float yaw, const Color& circleColor) {
    const std::string name = std::string(EngineEnumName(who)) + std::to_string(index);
    auto& spot = AroundAdam(name, &group, yaw, kSpotDistance);
    AddProp("l024_bush_green", &spot.transform(), {0, 0.8f, -0.4f}, {3.0f, 1.6f}, 10).SetColor(Color(0.3f, 0.6f, 0.3f, 1));
    auto& poseRoot = Place("Pose", &spot.transform(), {0, 0, 0});
    auto& hideMark = Place("HideMark", &poseRoot.transform(), {0, -1.6f, 0});
    auto* spine = Figure(poseRoot, "HideSeekKid_SkeletonData", EngineEnumName(who), 5, 1.0f, "Idle");
    auto& mark = Place("VisiblePoint", &spot.transform(), {0, 1.9f, 0});
    // The hiding place: the bush with the friend peeking over it and the lawn either side where
    // it looks out, what a look at the spot lands on (its edges 14 degrees either side of the
    // friend, seen from Adam). It lies on the yard's layer, so it never blocks the friends' sight.
    auto& body = spot.AddComponent<engine::BoxCollider>();
    body.SetCenter({0, 1.2f, -0.2f});
    body.SetSize({5.0f, 2.4f, 0.4f});
    body.SetIsTrigger(true);
    auto& friendObject = spot.AddComponent<HidingObjectFriend>();
    friendObject.friendType = who;
    friendObject.visiblePointMark = &mark.transform();
    friendObject.raycastLayer = 1 << kBlockerLayer;
    friendObject.hideMark = &hideMark.transform();
    friendObject.hideTimeRange = {6.0f, 9.0f};
    friendObject.showTimeRange = {3.0f, 4.0f};
    friendObject.clipMaterial = std::make_shared<engine::Material>();
    friendObject.clipMaterial->name = "l024_friend_clip";
    friendObject.circle = &EffectProp("l024_mark_circle", &spot.transform(), {1.9f, 2.2f, 0}, {0.7f, 0.7f}, 12, "_Fill", 0.0f);
    friendObject.circle->SetColor(circleColor);
    friendObject.surpriseVfxControl = &SurpriseMark(spot.transform(), {0, 3.3f, -0.1f});
    if (spine) {
        friendObject.spine = spine;
        auto* animation = spine->gameObject().GetComponent<engine::SkeletonAnimation>();
        auto& over = spine->gameObject().AddComponent<Codes::Levels::Common::Utils::SpineUtils::OverrideSpineMaterial>();
        over.autoOverrideInStart = false;
        over._skeletonAnimation = animation;
        if (animation) over.originalMaterial = animation->sharedMaterial();
    }
    return friendObject;
}

// A hider's animator: its "Body" child down at `hiddenY` until the bool "IsShowing", then up at
// `showingY`.
std::shared_ptr<engine::AnimatorController> ShowingController(const char* name, float hiddenY, float showingY) {
    using P = engine::AnimatedProperty;
    auto controller = std::make_shared<engine::AnimatorController>(name);
    controller->AddParameter("IsShowing", engine::AnimatorControllerParameterType::Bool);
    auto& layer = controller->AddLayer("Base Layer");
    auto hidden = std::make_shared<engine::AnimationClip>("Hidden", 1.0f, true);
    hidden->SetCurve("Body", P::LocalPositionY, {{0, hiddenY}, {1, hiddenY}});
    auto showing = std::make_shared<engine::AnimationClip>("Showing", 1.0f, true);
    showing->SetCurve("Body", P::LocalPositionY, {{0, showingY}, {1, showingY}});
    auto& h = layer.AddState("Hidden", hidden);
    auto& s = layer.AddState("Showing", showing);
    h.AddTransition("Showing").If("IsShowing").duration = 0.3f;
    s.AddTransition("Hidden").IfNot("IsShowing").duration = 0.3f;
    return controller;
}

std::shared_ptr<engine::AnimatorController> BubbleController() {
    using P = engine::AnimatedProperty;
    auto controller = std::make_shared<engine::AnimatorController>("L024CountBubble");
    controller->AddParameter("IsOn", engine::AnimatorControllerParameterType::Bool);
    controller->AddParameter("Shake", engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    auto scaled = [](const char* name, float scale) {
        auto clip = std::make_shared<engine::AnimationClip>(name, 1.0f, true);
        clip->SetCurve("Pivot", P::LocalScaleX, {{0, scale}, {1, scale}});
        clip->SetCurve("Pivot", P::LocalScaleY, {{0, scale}, {1, scale}});
        clip->SetCurve("Pivot", P::LocalRotationZ, {{0, 0}, {1, 0}});
        return clip;
    };
    auto shake = std::make_shared<engine::AnimationClip>("Shake", 0.3f, false);
    shake->SetCurve("Pivot", P::LocalScaleX, {{0, 1}, {0.3f, 1}});
    shake->SetCurve("Pivot", P::LocalScaleY, {{0, 1}, {0.3f, 1}});
    shake->SetCurve("Pivot", P::LocalRotationZ, {{0, 0}, {0.08f, 6}, {0.16f, -6}, {0.24f, 3}, {0.3f, 0}});
    auto& off = layer.AddState("Off", scaled("Off", 0.0f));
    auto& on = layer.AddState("On", scaled("On", 1.0f));
    auto& shaking = layer.AddState("Shake", shake);
    off.AddTransition("On").If("IsOn").duration = 0.2f;
    on.AddTransition("Off").IfNot("IsOn").duration = 0.2f;
    on.AddTransition("Shake").If("Shake");
    shaking.AddTransition("Off").IfNot("IsOn").duration = 0.2f;
    auto& back = shaking.AddTransition("On");
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    return controller;
}

std::shared_ptr<engine::AnimatorController> IntroFriendsController() {
    using P = engine::AnimatedProperty;
    auto controller = std::make_shared<engine::AnimatorController>("L024IntroFriends");
    controller->AddParameter("Hide", engine::AnimatorControllerParameterType::Trigger);
    auto& layer = controller->AddLayer("Base Layer");
    auto standing = std::make_shared<engine::AnimationClip>("Standing", 1.0f, true);
    auto run = std::make_shared<engine::AnimationClip>("Hide", 1.5f, false);
    const struct {
        const char* path;
        float from, to;
    } kids[] = {{"Peter", -4.0f, -20.0f}, {"Dylan", 4.0f, 20.0f}, {"Jessi", 6.0f, 22.0f}};
    for (const auto& k : kids) {
        standing->SetCurve(k.path, P::LocalPositionX, {{0, k.from}, {1, k.from}});
        run->SetCurve(k.path, P::LocalPositionX, {{0, k.from}, {1.5f, k.to}});
    }
    auto hidden = std::make_shared<engine::AnimationClip>("Hidden", 1.0f, true);
    for (const auto& k : kids) hidden->SetCurve(k.path, P::LocalPositionX, {{0, k.to}, {1, k.to}});
    layer.AddState("Standing", standing);
    auto& running = layer.AddState("Hide", run);
    layer.AddState("Hidden", hidden);
    layer.AddAnyStateTransition("Hide").If("Hide");
    auto& done = running.AddTransition("Hidden");
    done.hasExitTime = true;
    done.exitTime = 1.0f;
    return controller;
}

// The three friends: who, their two hiding spots' yaws and their colour.
struct FriendLook {
    EFriend who;
    const float* yaws;
    Color color;
};
const FriendLook kFriends[] = {{EFriend::Peter, kPeterSpots, Color(0.2f, 0.45f, 0.9f, 1)},
                          {EFriend::Dylan, kDylanSpots, Color(0.95f, 0.55f, 0.15f, 1)},
                          {EFriend::Jessi, kJessiSpots, Color(0.88f, 0.3f, 0.62f, 1)}};

// Where Adam's hands cover his eyes, and where they are as he peeks: each hand (6 x 8.5,
// turned 20 degrees) stays inside the view's panel.
const Vector3 kLeftCover{-2.6f, -1.2f, 0}, kRightCover{2.6f, -1.2f, 0};
const Vector3 kLeftPeek{-6.6f, -5.2f, 0}, kRightPeek{6.6f, -5.2f, 0};

// The camera and the page.
Scenes::Templates::LevelCameraRig BuildCameraRig(L024LevelFlow& flow) {
    auto rig = Scenes::Templates::AddLevelCameraRig(9.0f, Color(0.95f, 0.93f, 0.86f, 1));
    rig.camera->SetCullingMask(rig.camera->cullingMask() & ~(1 << kYardLayer));
    // An upright gutter: the two panels are upright strips (see kViewSplitX and kFigureSplitX).
    rig.frame->tilt = 0.0f;
    // The title lies on the garden's evening wall at the start and the end, and over the dark view
    // behind Adam's hands (or the yard's fence as he peeks) while he counts: a light ink reads on
    // all of them. The page number stands on the light grass, in the dark ink.
    Scenes::Templates::AddLevelPage(rig, flow, {.titleColor = {0.96f, 0.94f, 0.86f, 1}});
    Scenes::Templates::AddVirtualCamera(rig, "VcamMain", {0, 0, -10}, 9.0f);
    return rig;
}

// The lawn is the eye camera's background below the sky, which hangs round the yard, and the
// fence round the lawn: a ring of twelve panels each, turned by the authors' face-target tool
// to face a point above Adam at their own height (so they stand upright), their pictures
// turned half round inside them so that their fronts look at him.
void BuildYardRings(engine::GameObject& yard) {
    auto ring = [&](const char* name, float distance, float height, const char* picture, const engine::Vector2& size, int order,
                    const Color& color) {
        auto& group = Place(name, &yard.transform(), {0, 0, 0});
        auto& facePoint = Place(std::string(name) + "FacePoint", &yard.transform(), {0, height, 0});
        for (int i = 0; i < 12; ++i) {
            auto& panel = Place(name + std::to_string(i), &group.transform(), Around(i * 30.0f, distance, height));
            auto& front = Place("Front", &panel.transform(), {0, 0, 0});
            front.transform().SetLocalRotation(engine::Quaternion::Euler(0, 180, 0));
            AddPicture(front, picture, size, order).SetColor(color);
        }
        group.AddComponent<EditorUtility::MakeAllChildrenFaceTarget>().target = &facePoint.transform();
    };
    ring("Sky", 40.0f, 26.3f, "l024_sky_blue", {22.0f, 50.0f}, -60, Color(0.62f, 0.8f, 0.95f, 1));
    ring("Fence", 18.0f, 1.3f, "l024_fence_wood", {9.8f, 2.6f}, -40, Color(0.72f, 0.52f, 0.32f, 1));
    yard.AddComponent<EditorUtility::EverythingFaceTarget>().FaceTarget();
}

// The tree that blocks Adam's sight, its trunk a box on the blocking layer.
engine::GameObject& BuildTree(engine::GameObject& yard) {
    auto& tree = AroundAdam("Tree", &yard.transform(), kTreeYaw, kTreeDistance);
    AddProp("l024_tree_trunk_brown", &tree.transform(), {0, 2.0f, 0}, {0.8f, 4.0f}, 8).SetColor(Color(0.45f, 0.3f, 0.18f, 1));
    AddProp("l024_tree_crown_darkgreen", &tree.transform(), {0, 4.8f, 0}, {3.4f, 2.8f}, 9).SetColor(Color(0.2f, 0.45f, 0.22f, 1));
    auto& trunk = Place("TrunkBlocker", &tree.transform(), {0, 2.0f, 0});
    trunk.AddComponent<VisionBlocker>();
    auto& trunkBox = trunk.AddComponent<engine::BoxCollider>();
    trunkBox.SetSize({0.8f, 4.0f, 0.8f});
    trunk.SetLayer(kBlockerLayer);
    return trunk;
}

// The friends' spots, one group of two for each.
void BuildFriendSpots(engine::GameObject& yard) {
    for (const auto& f : kFriends) {
        auto& group = Place(std::string(EngineEnumName(f.who)) + "Spots", &yard.transform(), {0, 0, 0});
        for (int i = 0; i < 2; ++i) FriendSpot(group.transform(), f.who, i, f.yaws[i], f.color);
        group.AddComponent<HidingSpotsController>().friendType = f.who;
    }
}

// The cat behind the bin: it comes out once Adam sees the bin.
void BuildCat(engine::GameObject& yard) {
    auto& bin = AroundAdam("CatBehindBin", &yard.transform(), kCatYaw, 9.0f);
    AddProp("l024_bin_grey", &bin.transform(), {0, 0.7f, -0.3f}, {1.4f, 1.4f}, 10).SetColor(Color(0.55f, 0.58f, 0.6f, 1));
    auto& catHide = Place("CatHidePos", &bin.transform(), {0.3f, -1.0f, 0});
    auto& cat = Place("Cat", &bin.transform(), {0.3f, -1.0f, 0});
    AddProp("l024_cat_black", &cat.transform(), {0, 1.6f, 0}, {0.9f, 0.7f}, 6).SetColor(Color(0.15f, 0.15f, 0.18f, 1));
    auto& catMark = Place("VisiblePoint", &bin.transform(), {0, 1.4f, 0});
    auto& catHider = bin.AddComponent<HidingObjectSimpleMovement>();
    catHider.movableObject = &cat.transform();
    catHider.hidePosMark = &catHide.transform();
    catHider.visiblePointMark = &catMark.transform();
    catHider.raycastLayer = 1 << kBlockerLayer;
}

// The ball behind the fence, whose animator would bounce it up into view once Adam had gazed
// at it; a gaze needs the prop out of hiding and nothing ever brings this one out, so it stays
// down (see HidingObjectSimpleAnimator).
void BuildBall(engine::GameObject& yard) {
    auto& ball = AroundAdam("BallBehindFence", &yard.transform(), kBallYaw, 17.0f);
    auto& ballBody = Place("Body", &ball.transform(), {0, -1.0f, 0});
    AddProp("l024_ball_red", &ballBody.transform(), {0, 0.4f, 0}, {0.8f, 0.8f}, 6).SetColor(Color(0.85f, 0.2f, 0.2f, 1));
    auto& ballMark = Place("VisiblePoint", &ball.transform(), {0, 1.0f, 0});
    auto& ballAnimator = ball.AddComponent<engine::Animator>();
    ballAnimator.SetController(ShowingController("L024Ball", -1.0f, 0.6f));
    auto& ballHider = ball.AddComponent<HidingObjectSimpleAnimator>();
    ballHider.animator = &ballAnimator;
    ballHider.visiblePointMark = &ballMark.transform();
    ballHider.raycastLayer = 1 << kBlockerLayer;
}

// The Medusa behind the rock at Adam's back.
void BuildMedusa(engine::GameObject& yard) {
    auto& medusaObject = AroundAdam("Medusa", &yard.transform(), kMedusaYaw, kSpotDistance, 0.8f);
    AddPicture(medusaObject, "l024_medusa_rock_grey", {3.2f, 1.6f}, 10).SetColor(Color(0.5f, 0.5f, 0.52f, 1));
    auto& medusaBody = Place("Body", &medusaObject.transform(), {0, -2.6f, 0.2f});
    auto* medusaSpine = Figure(medusaBody, "HideSeekKid_SkeletonData", "Medusa", 5, 1.1f, "Idle");
    auto& medusaMark = Place("VisiblePoint", &medusaObject.transform(), {0, 1.2f, 0});
    auto& medusaAnimator = medusaObject.AddComponent<engine::Animator>();
    medusaAnimator.SetController(ShowingController("L024Medusa", -2.6f, 0.0f));
    auto& medusa = medusaObject.AddComponent<HidingObjectMedusa>();
    medusa.spine = medusaSpine;
    medusa._animator = &medusaAnimator;
    medusa.visiblePointMark = &medusaMark.transform();
    medusa.raycastLayer = 1 << kBlockerLayer;
}

// The yard and what hides in it.
struct Yard {
    engine::GameObject* root = nullptr;
    engine::GameObject* trunk = nullptr;
};

// The yard, seen only by Adam's eye camera.
Yard BuildYard() {
    auto& yard = Place("Yard", nullptr, kYardCentre);
    BuildYardRings(yard);
    auto& trunk = BuildTree(yard);

    BuildFriendSpots(yard);

    BuildCat(yard);

    BuildBall(yard);

    BuildMedusa(yard);
    return {&yard, &trunk};
}

// Adam's head: the eye camera on its pivots, and the picture it films into.
struct AdamHead {
    engine::GameObject* adam = nullptr;
    Codes::Modules::InputSystem::GameInput* input = nullptr;
    engine::Transform* follow = nullptr;
    engine::Transform* pivot = nullptr;
    engine::Transform* eye = nullptr;
    engine::Camera* eyeCamera = nullptr;
    std::shared_ptr<engine::RenderTexture> viewPicture;
};

// Adam: his head turns the eye camera.
AdamHead BuildAdam(const Yard& yardParts) {
    auto& yard = *yardParts.root;
    auto& trunk = *yardParts.trunk;
    auto& adam = Place("Adam", nullptr, kEye);
    auto& input = adam.AddComponent<Codes::Modules::InputSystem::GameInput>();
    auto& follow = Place("CameraPivotFollowTarget", &adam.transform(), {0, 0, 0});
    auto& pivot = Place("CameraPivot", &adam.transform(), {0, 0, 0});
    auto& eye = Place("CameraOffsetPivot", &pivot.transform(), {0, 0, 0});
    auto viewPicture = std::make_shared<engine::RenderTexture>(512, 390, 16);
    viewPicture->name = "L024EyeView";
    auto& eyeCamera = eye.AddComponent<engine::Camera>();
    eyeCamera.SetOrthographic(false);
    eyeCamera.SetFieldOfView(50.0f);
    eyeCamera.SetNearClipPlane(0.3f);
    eyeCamera.SetFarClipPlane(200.0f);
    eyeCamera.SetBackgroundColor(Color(0.42f, 0.68f, 0.36f, 1));
    eyeCamera.SetCullingMask(1 << kYardLayer);
    eyeCamera.SetDepth(-10);
    eyeCamera.SetTargetTexture(viewPicture);
    // The far hills, fixed to the view, slide across as the head turns.
    auto& hills = Place("FarHills", &pivot.transform(), {0, 1.5f, 60});
    AddProp("l024_far_hills_blue", &hills.transform(), {209, 0, 0}, {490, 7}, -45).SetColor(Color(0.5f, 0.62f, 0.78f, 1));
    auto& sync = hills.AddComponent<BgGroupSyncWithRotation>();
    sync.syncTarget = &pivot.transform();
    sync.syncRangeX = {0.0f, -418.0f};
    SetLayerBelow(yard, kYardLayer);
    trunk.SetLayer(kBlockerLayer);
    SetLayerBelow(adam, kYardLayer);
    return {&adam, &input, &follow.transform(), &pivot.transform(), &eye.transform(), &eyeCamera, viewPicture};
}

// Adam's view: its panel, the mask and the lids over it, and his two hands.
struct AdamView {
    engine::GameObject* view = nullptr;
    engine::SpriteRenderer* mask = nullptr;
    engine::SpriteRenderer* eyelid = nullptr;
    engine::GameObject* leftHand = nullptr;
    engine::GameObject* rightHand = nullptr;
};

// Adam's view on the left panel: the eye camera's picture, his hands, the mask, the lids.
AdamView BuildView(Scenes::Templates::LevelCameraRig& rig, engine::GameObject& yard, const AdamHead& head) {
    auto& view = Place("AdamView", &rig.camera->transform(), {kViewEndX, 0, 10});
    Scenes::Templates::CameraPicture("ViewPicture", "ViewPictureImage", &view.transform(), {kViewWidth, 17.0f}, head.viewPicture, -20);
    // The panel shows the yard as the eye camera films it; the friends and the hiders in it are
    // what the player looks for.
    auto& viewPanel = view.AddComponent<ViewPanel>();
    viewPanel.size = {kViewWidth, 17.0f};
    viewPanel.content.push_back(&yard.transform());
    viewPanel.camera = head.eyeCamera;
    for (auto* hider : yard.GetComponentsInChildren<HidingObjectBase>(true))
        hider->gameObject().AddComponent<ViewTarget>();
    auto& mask = AddProp("l024_view_mask_black", &view.transform(), {0, 0, 0}, {kViewWidth, 17.0f}, 100);
    auto& eyelid = EffectProp("l024_eyelid_skin", &view.transform(), {0, 0, 0}, {kViewWidth, 17.0f}, 110, "_EyeOpen", 1.0f);
    eyelid.SetColor(Color(0.55f, 0.35f, 0.3f, 1));
    auto& leftHand = Place("LeftHand", &view.transform(), kLeftCover);
    EffectProp("l024_hand_left_skin", &leftHand.transform(), {0, 0, 0}, {6.0f, 8.5f}, 120, "_Blend", 0.0f);
    auto& rightHand = Place("RightHand", &view.transform(), kRightCover);
    EffectProp("l024_hand_right_skin", &rightHand.transform(), {0, 0, 0}, {6.0f, 8.5f}, 120, "_Blend", 0.0f);
    return {&view, &mask, &eyelid, &leftHand, &rightHand};
}

// The countdown bubble beside Adam's head.
void BuildCountdownBubble(engine::GameObject& figurePanel) {
    auto& bubbleObject = Place("CountDownBubble", &figurePanel.transform(), {2.4f, 1.45f, 0});
    auto& bubblePivot = Place("Pivot", &bubbleObject.transform(), {0, 0, 0});
    bubblePivot.transform().SetLocalScale({0, 0, 1});
    AddProp("l024_bubble_outline_ink", &bubblePivot.transform(), {0, 0, 0}, {3.5f, 2.1f}, -42).SetColor(kInk);
    AddProp("l024_bubble_paper_white", &bubblePivot.transform(), {0, 0, 0}, {3.3f, 1.9f}, -41).SetColor(Color(1, 1, 1, 1));
    auto& cornerOutline = EffectProp("l024_bubble_corner_outline_ink", &bubblePivot.transform(), {-1.0f, -1.1f, 0}, {0.8f, 0.8f}, -42,
                                     "_SampleValue", 0.5f);
    cornerOutline.SetColor(kInk);
    auto& corner = EffectProp("l024_bubble_corner_white", &bubblePivot.transform(), {-1.0f, -1.0f, 0}, {0.6f, 0.6f}, -41, "_SampleValue", 0.5f);
    auto& textObject = Place("CountDownText", &bubblePivot.transform(), {0, 0, 0});
    auto& text = textObject.AddComponent<engine::WorldText>();
    text.SetText("Ready?");
    text.SetFontSize(14);
    text.SetColor(kInk);
    text.SetAlignment(engine::HorizontalAlignment::Center, engine::VerticalAlignment::Middle);
    text.SetRectSize({3.2f, 1.8f});
    // "Ready?" and "10..." keep to one line inside the bubble, shrinking to fit.
    text.SetEnableWordWrapping(false);
    text.SetFontSizeMax(14);
    text.SetFontSizeMin(7);
    text.SetEnableAutoSizing(true);
    text.SetSortingOrder(-39);
    auto& bubbleAnimator = bubbleObject.AddComponent<engine::Animator>();
    bubbleAnimator.SetController(BubbleController());
    auto& bubble = bubbleObject.AddComponent<CountDownTalkingBubbleControl>();
    bubble.countDownText = &text;
    bubble.bubbleCorner = &corner;
    bubble.bubbleCornerOutline = &cornerOutline;
    bubble.bubbleCornerSampleValue = 0.4f;
    bubble.bubbleCornerOutlineSampleValue = 0.3f;
}

// Adam's figure on the right panel and its controller.
struct AdamFigure {
    engine::GameObject* panel = nullptr;
    AdamRightController* controller = nullptr;
};

// Adam's figure on the right panel, with the bubble, the icons and the friends' start.
AdamFigure BuildFigurePanel(Scenes::Templates::LevelCameraRig& rig) {
    auto& figurePanel = Place("AdamFigurePanel", &rig.camera->transform(), {kFigureEndX, 0, 10});
    Plain("GardenWallEveningSlate", &figurePanel.transform(), {0, 2.0f, 0}, {31.0f, 13.0f}, Color(0.38f, 0.45f, 0.56f, 1), -100);
    Plain("GardenGrassLightGreen", &figurePanel.transform(), {0, -6.5f, 0}, {31.0f, 4.0f}, Color(0.72f, 0.88f, 0.6f, 1), -99);
    auto& figureObject = Place("AdamFigure", &figurePanel.transform(), {0, -7.5f, 0});
    auto* figureSpine = Figure(figureObject, "AdamHideSeek_SkeletonData", AdamRightController::kNormalSkin, -60, 3.0f, "Idle_HandsDown");
    figureObject.AddComponent<ViewTarget>();  // the seeker seen from outside, the ending's subject
    auto& figure = figureObject.AddComponent<AdamRightController>();
    figure.spine = figureSpine;
    figure.stoneParticle = &StoneChips("FigureStoneChips", &figureObject.transform(), {0, 4.0f, 0}, -55);
    // Below the pause menu's top sticker bar (it hangs about 190 units into the frame, its tilted
    // stickers' boxes lower) and above the bubble.
    auto& icons = Place("IconsPivot", &figurePanel.transform(), {0, 3.3f, 0});
    figure.pivot = &icons.transform();
    for (int i = 0; i < 3; ++i) {
        const auto& f = kFriends[i];
        auto& iconObject = Place(std::string("Icon") + EngineEnumName(f.who), &icons.transform(), {-2.2f + 2.2f * static_cast<float>(i), 0, 0});
        AddProp("l024_icon_ring_ink", &iconObject.transform(), {0, 0, 0}, {1.3f, 1.3f}, -50).SetColor(kInk);
        auto& fill = EffectProp("l024_icon_fill", &iconObject.transform(), {0, 0, 0}, {1.05f, 1.05f}, -49, "_Fill", 0.0f);
        fill.SetColor(f.color);
        auto& icon = iconObject.AddComponent<FriendsIconController>();
        icon.friendType = f.who;
        icon.circle = &fill;
        iconObject.AddComponent<ViewTarget>();  // which friends are marked
    }
    // The friends seen at the start, who run off to hide.
    auto& introGroup = Place("IntroFriends", &figurePanel.transform(), {0, -7.5f, 0});
    for (const auto& f : kFriends) {
        auto& kid = Place(EngineEnumName(f.who), &introGroup.transform(), {0, 0, 0});
        Figure(kid, "HideSeekKid_SkeletonData", EngineEnumName(f.who), -62, 2.4f, "Idle");
        kid.AddComponent<ViewTarget>();  // a friend running off to hide
    }
    auto& introAnimator = introGroup.AddComponent<engine::Animator>();
    introAnimator.SetController(IntroFriendsController());
    introGroup.AddComponent<IntroFriendsGroupController>().animator = &introAnimator;
    BuildCountdownBubble(figurePanel);
    return {&figurePanel, &figure};
}

// Adam the seeker.
void BuildSeeker(const AdamHead& head, const AdamView& view, AdamRightController& figure) {
    auto& actor = head.adam->AddComponent<WaitInHideSeekMainActor>();
    actor.inputController = head.input;
    actor.cameraPivot = head.pivot;
    actor.cameraPivotFollowTarget = head.follow;
    actor.cameraOffsetPivot = head.eye;
    actor.leftHand = &view.leftHand->transform();
    actor.rightHand = &view.rightHand->transform();
    actor.blackMaskSpriteRenderer = view.mask;
    actor.eyelid = view.eyelid;
    actor.adamRightController = &figure;
    actor.stoneParticleLeft = &StoneChips("StoneChipsLeft", &view.leftHand->transform(), {0, 2.0f, 0}, 125);
    actor.stoneParticleRight = &StoneChips("StoneChipsRight", &view.rightHand->transform(), {0, 2.0f, 0}, 125);
    actor.leftHandPosition = kLeftCover;
    actor.rightHandPosition = kRightCover;
    actor.leftHandRotation = {0, 0, 0};
    actor.rightHandRotation = {0, 0, 0};
    actor.leftHandPositionWhenPeeking = kLeftPeek;
    actor.rightHandPositionWhenPeeking = kRightPeek;
    actor.leftHandRotationWhenPeeking = {0, 0, 20};
    actor.rightHandRotationWhenPeeking = {0, 0, 340};
    actor.maskColor = Color(0.05f, 0.04f, 0.06f, 0.82f);
    actor.maskColorWhenPeeking = Color(0.05f, 0.04f, 0.06f, 0.25f);
    actor.handColor = Color(0.93f, 0.76f, 0.6f, 1);
    actor.handColorWhenPeeking = Color(0.93f, 0.76f, 0.6f, 1);
    view.mask->SetColor(actor.maskColor);
    view.leftHand->GetComponentInChildren<engine::SpriteRenderer>()->SetColor(actor.handColor);
    view.rightHand->GetComponentInChildren<engine::SpriteRenderer>()->SetColor(actor.handColor);
}

}  // namespace

MOMENTS_LEVEL_SCENE("L024") {
    // ---- the flow
    auto& flowObject = engine::GameObject::Create("L024LevelFlow");
    Scenes::Templates::AddLevelGraph(flowObject, {.introductionToInteraction = kIntroductionTime, .endToExit = kEndToExit});
    auto& flow = flowObject.AddComponent<L024LevelFlow>();
    Scenes::Templates::ConfigureLevelFlow(flow, {"L024_A0", "L024_A1", "L024_A2"});

    auto rig = BuildCameraRig(flow);
    const Yard yard = BuildYard();
    const AdamHead head = BuildAdam(yard);
    const AdamView view = BuildView(rig, *yard.root, head);
    const AdamFigure figure = BuildFigurePanel(rig);

    flow.cutsceneControl.cutscene1 = &view.view->transform();
    flow.cutsceneControl.cutscene1SplitX = kViewSplitX;
    flow.cutsceneControl.cutscene1EndX = kViewEndX;
    flow.cutsceneControl.cutscene2 = &figure.panel->transform();
    flow.cutsceneControl.cutscene2SplitX = kFigureSplitX;
    flow.cutsceneControl.cutscene2EndX = kFigureEndX;
    BuildSeeker(head, view, *figure.controller);
}
